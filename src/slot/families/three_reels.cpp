/*
 * Adds blank stops, max-bet play and delayed scoring to the base slot for machines of three reels.
 * RunReel() lets the base start the spin, then settles in m_BlankStops which reels stop on a
 * blank. reelIconSetting() reads that to shift the picture and PlayedWindow() to empty the column
 * of a copy, so both agree until the next spin draws again, and m_Window keeps its symbols.
 */
#include "slot/families/three_reels.h"

void CSlotBaseThreeReels::InitVal() {
    CSlotBase::InitVal();
    m_Window = {kReels, kRows};
    m_TopRoomBaseBet = m_Title.betLevels.bets.back();
}

void CSlotBaseThreeReels::InitPost() {
    CSlotBase::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(kTextSize);
        text->SetColor(text == m_LineBetText ? kLineBetColor : engine::kWhite);
    }
    m_BetList->SetBetFontSize(kTextSize);
}

void CSlotBaseThreeReels::RecordWonLine(int line) {
    for (int reel = 0; reel < kReels; ++reel) {
        // Lines that cross share cells, so a cell already hit is not entered again; the line
        // itself is added unchecked.
        const Cell cell{reel, GetYIndexByBetLine(line, reel)};
        if (!IsHit(cell)) pushBackInHitArray(cell.reel, cell.row);
    }
    m_WinLines.push_back(line);
}

void CSlotBaseThreeReels::HoldLaterReels(int reel, int steps) {
    if (steps <= 0 || m_IsFastSpin) return;
    m_HoldSteps += steps;
    for (int running = reel + 1; running < kReels; ++running) {
        if (IsReelRunning(running)) AimReel(running, m_Targets[running]);
    }
}

void CSlotBaseThreeReels::ScoreAfter(float seconds) {
    m_IsScoreDeferred = true;
    m_Steps.timed(seconds, [this] {
        // Cleared before scoring, so that CalculateScore() already finds the spin no longer
        // deferred.
        m_IsScoreDeferred = false;
        CalculateScore();
    });
}

Money CSlotBaseThreeReels::MaxLineBet() const {
    // With a base bet of 200 the max is 1,000, or 10,000 in the top room.
    return m_RoomBaseBet * (m_RoomBaseBet == m_TopRoomBaseBet ? kTopRoomMaxBets : kMaxBets);
}

bool CSlotBaseThreeReels::IsUpdateBet() const {
    return !m_IsAuto && m_FreeSpinLeft <= 0 && !IsBusy() && !m_FreeSpinMode && !m_IsSpecialMode &&
           !IsSuperFreeSpin() && !m_IsControlsLocked;
}

void CSlotBaseThreeReels::OnMaxBetClick() {
    if (!IsUpdateBet()) return;
    // The spin follows at once: the bet's size is not warned of.
    if (m_LineBet < MaxLineBet()) ChangeLineBet(MaxLineBet());
    // The last choice is marked even if the bet was already at the max or above it.
    m_BetList->SetSelectedBet(slot::kBetChoices - 1);
    UpdateBetLineCount();
    if (CheckCoin()) RunReel();
}

bool CSlotBaseThreeReels::RunReel() {
    // A spin that the base refuses draws nothing, so a scripted set stays queued for the one that
    // starts.
    if (!CSlotBase::RunReel()) return false;
    DrawBlankStops();
    return true;
}

void CSlotBaseThreeReels::DrawBlankStops() {
    if (!m_ScriptedBlanks.empty()) {
        m_BlankStops = m_ScriptedBlanks.front();
        m_ScriptedBlanks.pop_front();
    } else {
        // blankChance is a percentage: at 30, remainders below 30 give a blank.
        for (bool& blank : m_BlankStops)
            blank = CMiscFunc::SafeRandom() % 100 < machine().threeReels.blankChance;
    }
}

void CSlotBaseThreeReels::reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) {
    CSlotBase::reelIconSetting(icon, layer, cell,
                               offset - (IsBlankStop(cell.reel) ? machine().threeReels.blankLift : 0));
}

slot::Window CSlotBaseThreeReels::PlayedWindow() const {
    slot::Window played = m_Window;
    for (int reel = 0; reel < played.reels(); ++reel) {
        if (IsBlankStop(reel)) played[reel].fill(kBlank);
    }
    return played;
}
