// From a reel's stop to the next spin: the landing highlights, the scoring, the lines drawn one by one, the
// count and what follows it.
#include "titles/virerozedeviviz/machine.h"

#include <cmath>

#include "slot/utils.h"

namespace virerozedeviviz {

using namespace engine;

namespace {

constexpr int kBeforeResult = 4;  // frames: the first more than 50 ms on
constexpr float kBetweenLines = 0.06f;
constexpr int kBeforeCount = 20;
constexpr int kRestAfterWin = 1'000;  // ms
constexpr float kBeforeEffectStops = 1;
constexpr int kWinSoundTicks = 3;
constexpr int kFirstCheckedReels = 3;
// The reel of each scatter highlight and what it takes there; the same for the tridents.
constexpr std::array<std::pair<int, int>, 3> kScatterShows{{{0, 1}, {2, 2}, {4, 3}}};
constexpr std::array<std::pair<int, int>, 3> kTridentShows{{{1, 1}, {2, 2}, {3, 3}}};

// The frames from now until a time has come.
int framesFor(float seconds) {
    constexpr float kTolerance = 1e-3f;
    return static_cast<int>(std::ceil(seconds * engine::kFramesPerSecond - kTolerance));
}

}  // namespace

// Each reel's landing as the reels still moving drop to the stop countdown, 4 down to 0; then the score.
void CVirerozeDeviviz::StoppedSpin() {
    while (m_StopCountdown >= 0 && m_MovingReelCount <= m_StopCountdown) {
        const int stopped = kReels - m_StopCountdown--;
        const int scatters = Scatter_CountFunc(stopped);
        const int tridents = Trident_CountFunc(stopped);
        if (stopped == kFirstCheckedReels) {
            if (scatters < 2) m_ScatterHighlights[0]->setVisible(false);
            if (tridents < 2) m_TridentHighlights[0]->setVisible(false);
        }
        PlayInstanceSound("reel_stop.mp3");
    }
    if (m_StepsLeft == 0 && m_SpinMusic != kNoMusic)
        core::sound().StopInstanceSound(std::exchange(m_SpinMusic, kNoMusic));
    CSlotBaseExt50r120::StoppedSpin();
}

// Those under a trident wild don't count.
int CVirerozeDeviviz::Scatter_CountFunc(int reels) {
    int scatters = 0;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = 0; row < kRows; ++row)
            scatters += m_Window[reel][row] == Scatter && !IsCoveredByTrident({reel, row});
    }
    EnableScatterEffect(reels - 1, scatters);
    return scatters;
}

int CVirerozeDeviviz::Trident_CountFunc(int reels) {
    const int tridents = m_Window.count(Trident, reels);
    EnableTridentEffect(reels - 1, tridents);
    return tridents;
}

void CVirerozeDeviviz::EnableScatterEffect(int reel, int count) {
    const auto show = std::ranges::find(kScatterShows, reel, &std::pair<int, int>::first);
    if (show == kScatterShows.end() || count < show->second ||
        m_Window.count(Scatter, reel + 1) == m_Window.count(Scatter, reel))
        return;
    const auto index = static_cast<std::size_t>(show - kScatterShows.begin());
    for (int row = 0; row < kRows; ++row) {
        CSlotIcon* icon = IconAt({reel, row});
        if (m_Window[reel][row] == Scatter && icon && icon->isVisible()) icon->StartAnimationOnce();
    }
    m_ScatterHighlights[index]->setVisible(true);
    m_ScatterEffects[index]->setVisible(true);
    m_ScatterEffects[index]->play(CVirerozeDevivizReelEffect::ScatterKind);
    PlayInstanceSound("scatter_appear.mp3");
}

void CVirerozeDeviviz::EnableTridentEffect(int reel, int count) {
    const auto show = std::ranges::find(kTridentShows, reel, &std::pair<int, int>::first);
    if (show == kTridentShows.end() || count < show->second ||
        m_Window.count(Trident, reel + 1) == m_Window.count(Trident, reel))
        return;
    const auto index = static_cast<std::size_t>(show - kTridentShows.begin());
    for (int row = 0; row < kRows; ++row) {
        CSlotIcon* icon = IconAt({reel, row});
        if (m_Window[reel][row] == Trident && icon && icon->isVisible()) icon->StartAnimationOnce();
    }
    m_TridentHighlights[index]->setVisible(true);
    m_TridentEffects[index]->setVisible(true);
    m_TridentEffects[index]->play(CVirerozeDevivizReelEffect::TridentKind);
    PlayInstanceSound("bonus_appear.mp3");
}

// Everything is decided and the win captured here, so that leaving during the show loses nothing.
void CVirerozeDeviviz::CalculateScore() {
    m_CountedWin = m_LinePayout = m_MultiplierExtra = 0;
    m_CountUp = {};
    ChangeValue();
    m_ScatterCount = m_TridentCount = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int id = m_Window[reel][row];
            m_ScatterCount += id == Scatter && !IsCoveredByTrident({reel, row});
            m_TridentCount += id == Trident;
        }
    }
    SecondCalculate_Score();
    // The show keeps its own time: a popup that opens over it holds none of its beats.
    m_Steps.waitFrames(kBeforeResult).runsOn().then([this] { showPayline(); }).runsOn();
}

// The respin's stacks stand over whatever landed.
void CVirerozeDeviviz::ChangeValue() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_TridentWild[reel][row] > 0) m_Window[reel][row] = m_TridentWild[reel][row];
        }
    }
}

void CVirerozeDeviviz::SecondCalculate_Score() {
    m_HitList.clear();
    m_WinLines.clear();
    CalculatePayout(false);
    m_LastWin = m_LinePayout + m_MultiplierExtra;
    TraceSpin(PlayedWindow(), m_LastWin);
    m_IsJackpotSpin = m_IsJackpotWin;
    m_IsBonusPaid = m_LinePayout > 0;
    m_IsFeatureTrigger = m_ScatterCount >= kScatterThreshold || m_TridentCount >= kTridentsForRespin;
    LastDisplayReel();
    ScoreWin(m_LastWin);
    CheckButtonStatus();
}

// The line pays before their tridents' multipliers, whose part is kept apart as the multiplier extra.
Money CVirerozeDeviviz::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, kLinePays, checkOnly);
    if (checkOnly) return wins.pay() * m_LineBet;
    m_LinePayout = wins.pay() * m_LineBet;
    m_MultiplierExtra = wins.extra() * m_LineBet;
    return m_LinePayout;
}

Money CVirerozeDeviviz::getPayOut(slot::Line line, int count) const {
    return kLinePays({paysAs(line[0]), count}, line) * m_LineBet;
}

// The tall symbol's parts as what they count as.
slot::Window CVirerozeDeviviz::PlayedWindow() const {
    slot::Window played = m_Window;
    for (int reel = 0; reel < played.reels(); ++reel) {
        for (int row = 0; row < played.rows(); ++row)
            played[reel][row] = paysAs(played[reel][row]) == High ? High : played[reel][row];
    }
    return played;
}

void CVirerozeDeviviz::showPayline() { ShowPayoutResult(); }

void CVirerozeDeviviz::ShowPayoutResult() {
    m_IsSpecialMode = false;
    m_IsRespinMode = false;
    if (!m_FreeSpinMode) m_IsFeatureTrigger = false;
    m_LastStopTime = slot::nowMs() + (m_LinePayout > 0 ? 2 * kRestAfterWin : 0);
    m_LinesShown = 0;
    // One line every 0.06 s, the first 0.06 s from now: each on the first frame at or past its time, so that
    // the frames' rounding does not add up over many lines.
    for (int line = 1, drawnAt = 0; line <= std::ssize(m_WinLines); ++line) {
        const int due = framesFor(kBetweenLines * static_cast<float>(line));
        m_Steps.waitFrames(due - drawnAt).runsOn().then([this] { DelayedDrawBettingLine(); }).runsOn();
        drawnAt = due;
    }
    if (m_LinePayout > 0) {
        m_Steps.waitFrames(kBeforeCount).runsOn().then([this] { CheckMultiAdjust(); }).runsOn();
        // A frame's count comes before the check that starts it: the first chips move a frame later.
        m_Steps.waitFrames(1)
            .runsOn()
            .until([this] { return IncreaseMultiMoney(); })
            .runsOn()
            .then([this] { FinishCount(); })
            .runsOn();
    } else {
        StopTridentMusic();
        // A jackpot that the lines pay nothing beside opens now; its line is drawn beneath it.
        if (m_IsJackpotWin) {
            core::sound().SetBackgGroundVolume(false);
            core::sound().StopAllInstanceSound();
            DisplayJackpotWin();
        }
    }
    if (m_ScatterCount >= kScatterThreshold) m_IsWheelBonusPending = true;
    if (m_TridentCount >= kTridentsForRespin)
        m_IsTridentPending = m_IsFeatureBusy = m_IsRespinMode = m_IsSpecialMode = true;
    stopBonusReel();
    // The rest runs from the last stop time that the show set. It goes on under any popup but the spin's own
    // big win's or jackpot's, whose close it waits for.
    const bool ownPopup =
        m_IsJackpotWin || (!m_IsJackpotSpin && CheckBigHitMission(m_LinePayout + m_MultiplierExtra));
    m_Steps.then([this] {
        CheckAndDispalyBalance();
        SettleWin();
        const std::int64_t rest = m_LastStopTime;
        EndSpin();
        m_LastStopTime = rest;
    });
    m_Steps.runsOn(!ownPopup);
    goBonus();  // as the frame step would after the display, in this same frame, its steps after the spin's
}

void CVirerozeDeviviz::DelayedDrawBettingLine() {
    if (m_LinesShown >= std::ssize(m_WinLines)) return;
    DrawBettingLine(m_WinLines[m_LinesShown++]);
    PlayInstanceSound("line_hit.mp3");
    m_LastStopTime = slot::nowMs();
    if (m_LinesShown == std::ssize(m_WinLines) && m_LinePayout > 0) StopTridentMusic();
}

// The count begins. A jackpot's popup stands in for the big win's, and counts in one tick.
void CVirerozeDeviviz::CheckMultiAdjust() {
    const Money win = m_LinePayout + m_MultiplierExtra;
    m_CountUp = {.shown = 0, .pending = win};
    calCoinDesc(m_IsJackpotSpin);
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(win);
    if (m_IsBigHitMission) {
        SoundBigWin();
        playBigwinEffect();
    } else if (m_IsJackpotWin) {
        core::sound().SetBackgGroundVolume(false);
        core::sound().StopAllInstanceSound();
        DisplayJackpotWin();
    }
}

void CVirerozeDeviviz::calCoinDesc(bool jackpot) {
    m_CountUp.step = countStep(m_CountUp.pending, TotalBet(), jackpot);
}

// One tick; true once all is counted.
bool CVirerozeDeviviz::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return true;
    m_LastStopTime = slot::nowMs();
    if (m_WinSoundTick % kWinSoundTicks == 0 && !m_IsJackpotSpin) playWinSound();
    m_WinSoundTick = m_WinSoundTick % kWinSoundTicks + 1;
    m_CountUp.tick();
    m_CountedWin = m_CountUp.shown;
    m_BonusStage >= 101 ? displayEndBonusMoney(m_CountedWin) : DisplayWinMoney(m_CountedWin);
    return !m_CountUp.running();
}

void CVirerozeDeviviz::FinishCount() {
    m_BonusStage >= 101 ? displayEndBonusMoney(m_CountedWin) : DisplayWinMoney(m_CountedWin);
    m_LastStopTime = slot::nowMs() + kRestAfterWin;
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(m_CountedWin);
    if (m_IsBigHitMission) {
        ShareBigHitWithSound(m_CountedWin);
        m_LastStopTime += kRestAfterWin;
    } else {
        CheckAndDispalyBalance();
    }
    scheduleOnce(&CVirerozeDeviviz::stopBigwinEffect, kBeforeEffectStops);
}

// The popup, and the balance a moment into it whether or not it is still open.
void CVirerozeDeviviz::ShareBigHitWithSound(Money amount) {
    PlayInstanceSound("bigwin2.mp3");
    ShareBigHit(amount / m_LineBet);
    scheduleOnce(&CVirerozeDeviviz::ProcessBigWinBalance, kBigWinCreditSeconds);
}

void CVirerozeDeviviz::CheckAndDispalyBalance() {
    if (std::exchange(m_IsBonusPaid, false)) SettleWin();
}

void CVirerozeDeviviz::SoundBigWin() {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("bigwin.mp3");
}

void CVirerozeDeviviz::playBigwinEffect() {
    if (!m_Coins[0]) {
        for (int side = 0; side < 2; ++side) {
            const Ref<CObjectSlot> coin = CObjectSlot::create(m_Folder, "coin");
            if (side == 1) coin->setScaleX(-1);
            // Over the whole machine, its win counter and panels included.
            m_Coins[side] = addAt(coin, m_Layout.box(side == 0 ? "coinLeft" : "coinRight").center(),
                                  slot::kTopBarDepth + 1);
        }
    }
    for (CObjectSlot* coin : m_Coins) {
        coin->setVisible(true);
        coin->StartAnimation(true, CSlotIcon::kOnceFrame);
    }
}

// Hidden as well as stopped: a stopped coin shows its still picture, which would stay over the reels.
void CVirerozeDeviviz::stopBigwinEffect() {
    for (CObjectSlot* coin : m_Coins) {
        if (!coin) continue;
        coin->StopAnimation();
        coin->setVisible(false);
    }
    CMiscFunc::PurgeMemoryLite();
}

void CVirerozeDeviviz::displayEndBonusMoney(Money amount) {
    m_BonusPayout->setVisible(true);
    m_BonusPayout->MakeMoneySprite(amount);
}

void CVirerozeDeviviz::stopBonusReel() {
    for (const auto& sprites : {m_ScatterHighlights, m_TridentHighlights}) {
        for (Sprite* sprite : sprites) sprite->setVisible(false);
    }
    for (const auto& effects : {m_ScatterEffects, m_TridentEffects}) {
        for (CVirerozeDevivizReelEffect* effect : effects) {
            effect->stop();
            effect->setVisible(false);
        }
    }
    stopScatter();
    stopTrident();
}

void CVirerozeDeviviz::stopScatter() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.m_Id == Scatter && icon.parent() == m_IconLayer) icon.StopAnimation();
    });
}

void CVirerozeDeviviz::stopTrident() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.m_Id == Trident && icon.parent() == m_IconLayer) icon.StopAnimation();
    });
}

void CVirerozeDeviviz::playWinSound() { PlayInstanceSound("win.mp3"); }

}  // namespace virerozedeviviz
