/*
 * Turns a bet choice into a line bet and keeps the jackpot shares in step with it. A choice is
 * multiplied into the room's base bet, ChangeLineBet stores the result, and the shares, the line
 * count and OnBetChanged follow from there. SetJackpotValue reads both the bet and the jackpots,
 * so it has to run after either has changed.
 */
#include <algorithm>
#include <ranges>

#include "core/slot_info_manager.h"
#include "engine/log.h"
#include "popups/machine/bet_select.h"
#include "popups/machine/over_bet.h"
#include "slot/detail.h"
#include "slot/room.h"
#include "ui/popup_manager.h"

namespace slot {

using namespace detail;

void Room::CallBackSetSelectedBet(int choice) { ChooseBet(choice); }

bool Room::ChooseBet(int choice) { return SetLineBet(m_RoomBaseBet * betMultiple(m_BetLevel, choice)); }

bool Room::SetLineBet(Money lineBet) {
    if (!ChangeLineBet(lineBet)) return false;
    CheckOverBet();
    return true;
}

bool Room::ChangeLineBet(Money lineBet) {
    // Refused while the room is busy or the spins are not paid for, so the bet behind a running
    // spin or a series of unpaid spins stays as it was.
    if (IsBusy() || !IsPaidSpin()) return false;
    m_LineBet = lineBet;
    const int fifths = SetJackpotValue();
    UpdateBetLineCount();
    OnBetChanged(fifths);
    return true;
}

engine::Ref<CPopupBase> Room::MakeBetSelectPopup() {
    const bool tiered = IsMultiJackpotSlot();
    const Tiers jackpots = tiered ? player().m_JackpotTier : Tiers{player().m_JackpotAmount};
    const auto popup = CBetSelectPopup::create(m_RoomBaseBet, m_BetLevel, tiered, jackpots);
    popup->SetDelegate(this);
    return popup;
}

void Room::showBetSelectPopup() { ui::popupManager().ShowPopup(MakeBetSelectPopup(), PopupKind::BetSelect); }

void Room::CheckOverBet() {
    if (IsSuperFreeSpin() || !CSlotInfoManager::IsOverBet(Balance(), TotalBet())) return;
    engine::logInfo("Over Bet");
    ui::popupManager().ShowPopup(COverBetWarningPopup::create({&m_Host, [this] { OnClickOverBetQuit(); }}),
                                 PopupKind::OverBetWarning);
}

bool Room::IsMultiJackpotSlot() const {
    return CSlotInfoManager::sharedInstance()->IsMultiJackpotSlot(m_GameSubType);
}

// A super free spin is held to one fifth, whatever its line bet.
int Room::JackpotShareFifths() const {
    return IsSuperFreeSpin() ? 1 : jackpotFifths(m_LineBet, m_RoomBaseBet, m_BetLevel);
}

bool Room::IsOffTheBetSteps() const {
    const auto isStep = [this](int choice) {
        return m_LineBet == m_RoomBaseBet * betMultiple(m_BetLevel, choice);
    };
    return m_BetLevel != kTopBetLevel && !IsSuperFreeSpin() &&
           std::ranges::none_of(std::views::iota(0, kBetChoices), isStep);
}

int Room::SetJackpotValue() {
    const int fifths = JackpotShareFifths();
    player().m_JackpotAmount = m_Jackpot;
    // CaptureJackpot takes these amounts when a jackpot is hit, so they must match the line bet
    // before a spin starts.
    m_JackpotWinnable = jackpotShare(m_Jackpot, fifths);
    std::ranges::transform(m_MultiJackpot, m_TierShares.begin(),
                           [=](Money tier) { return tierShare(tier, fifths); });
    return fifths;
}

void Room::StoreBetStepJackpots(int fixedTotalBets, int shareDivisor) const {
    for (int choice = 0; choice < kBetChoices; ++choice) {
        const Money totalBet = m_RoomBaseBet * betMultiple(m_BetLevel, choice) * m_LineCount;
        // Filled from the back: choice 0 goes to the last place and the highest choice to index 0.
        // Both divisions drop their remainder.
        player().m_JackpotTier[kBetChoices - 1 - choice] =
            totalBet * fixedTotalBets + tierShare(m_MultiJackpot[0], choice + 1) / shareDivisor;
    }
}

}  // namespace slot
