// From the reels' stop to the next spin: the lines, the stacked wilds' count, the credit and what follows.
#include "titles/zidirivuver/machine.h"

#include "engine/format.h"

namespace zidirivuver {

using namespace engine;

namespace {

constexpr int kToResult = 4;  // frames: the first more than 50 ms on
// ms after scoring, on a fixed beat whatever each portion takes to count
constexpr int kFirstLabel = 1'500;
constexpr int kBetweenLabels = 600;
constexpr int kLabelToCount = 200;
constexpr int kLinesClearedAt = 80;  // frames of the multiplier phase
constexpr double kPulsePeak = 1.5;
constexpr float kPeakHeld = 0.2f;
constexpr float kBeforeBigWin = 0.3f;
constexpr float kPlainCredit = 0.9f;  // after scoring, however long the count
constexpr float kMultipliedCredit = 3;
constexpr int kRestAfterWin = 1'000;
constexpr int kRestAfterMultiplied = 3'000;
constexpr int kAutoDelay = 500;
constexpr int kAutoDelayAfterWin = 1'500;
constexpr float kLabelFrame = 0.15f;
constexpr float kHitFrame = 0.08f;

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CZidirIvuver::CalculateScore() {
    m_ScoreTime = slot::nowMs();
    m_ShownWin = m_Award = m_MultiplyAward = 0;
    m_MultiplierFrame = 0;
    m_PumpParts.clear();
    m_PumpIndex = 0;
    ChangeValue();
    m_ScatterCount = m_Window.count(Scatter);
    m_BonusSymbolCount = m_Window.count(Bonus);
    for (int row = 0; row < m_Window.rows(); ++row) {
        if (m_Window.shows({0, row}) && m_Window[0][row] == Bonus) m_BonusRowFirst = row;
        if (m_Window.shows({kLastReel, row}) && m_Window[kLastReel][row] == Bonus) m_BonusRowLast = row;
    }
    SecondCalculate_Score();
}

// The magic area's cells read as wilds, whatever the strips show under them.
void CZidirIvuver::ChangeValue() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            if (m_MagicWildCells[reel][row] > 0) m_Window[reel][row] = m_MagicWildCells[reel][row];
        }
    }
}

void CZidirIvuver::SecondCalculate_Score() {
    m_LastWin = EvaluateSpin();
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    m_AutoDelay = kAutoDelay;
    m_BalancePending = m_Award > 0;
    if (m_MultiplyAward > 0) {
        m_MultiplierFrame = 1;
        m_AutoDelay += kAutoDelayAfterWin;
    }
    const auto log = [this](const char* what) {
        checkSoundResources(format("num %d : %s %lld/award:%lld/m_MultiplyAward:%lld%d", m_Title.gameType,
                                   what, static_cast<long long>(TotalBet()), static_cast<long long>(m_Award),
                                   static_cast<long long>(m_MultiplyAward), m_FreeSpinMode ? 1 : 0));
    };
    log("endCalCulate");
    m_ShownWin = m_Award;
    // A jackpot's popup stands in for the big win's: the line win then reaches the balance on its own timer.
    m_IsJackpotSpin = m_IsJackpotWin;
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(m_LastWin);
    m_BonusComing = m_ScatterCount >= kScatterThreshold || m_BonusSymbolCount >= kBonusSymbolsForMagic;
    CheckButtonStatus();
    LastDisplayReel();
    if (m_Award > 0 && m_MultiplyAward == 0) {
        DisplayWinMoney(m_Award);
        playWinSound();
        m_AutoDelay += kAutoDelayAfterWin;
    }
    log("winmoneySend");
    if (m_BalancePending && !m_IsBigHitMission) {
        scheduleOnce(&CZidirIvuver::DelayDisplayBalance,
                     m_MultiplyAward > 0 ? kMultipliedCredit : kPlainCredit);
    }

    // The result, the stacked wilds' count and the credit keep their times under a popup; the free spins,
    // the magic spin and the next spin wait for it to close.
    m_Steps.waitFrames(kToResult).runsOn().then([this] { showPayline(); }).runsOn();
    if (m_MultiplyAward > 0) {
        CountFeature("multiplier");
        // Every frame the count moves once, and then come the labels and the portions whose beat it is, so
        // that a portion's first step is counted in the frame after it starts.
        const auto due = [this](std::size_t part, int after) {
            return slot::nowMs() - m_ScoreTime >=
                   kFirstLabel + after + kBetweenLabels * static_cast<int>(part);
        };
        m_Steps
            .until([this, due, labels = std::size_t{0}, portions = std::size_t{0}]() mutable {
                if (IncreaseMultiMoney()) return true;
                if (labels < m_PumpParts.size() && due(labels, 0)) {
                    playPumpingStack();
                    ++labels;
                }
                if (portions < m_PumpParts.size() && due(portions, kLabelToCount)) {
                    setPumpingEffect();
                    ++portions;
                }
                return m_PumpParts.empty();
            })
            .runsOn();
    }
    m_Steps
        .then([this] {
            // A big win has its popup from the result (ShowPayoutResult), or 0.3 s after its multipliers'
            // count (IncreaseMultiMoney).
            if (m_IsBigHitMission) return;
            // The timer set at scoring has credited it by now, unless a popup stood in its way.
            if (!m_BalancePending) return;
            const int after =
                static_cast<int>((m_MultiplyAward > 0 ? kMultipliedCredit : kPlainCredit) * 1'000);
            m_Steps.until([this, after] { return slot::nowMs() - m_ScoreTime >= after; })
                .runsOn()
                .then([this] { DelayDisplayBalance(); })
                .runsOn();
        })
        .runsOn();
    m_Steps.then([this] { AfterResult(); }).runsOn();
}

// The window as it pays: the hits play and the rest is dimmed; stacked wilds show their effect instead.
void CZidirIvuver::LastDisplayReel() {
    DisplayWindow();
    if (m_Award > 0) {
        for (int reel = 0; reel < m_Window.reels(); ++reel) {
            for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
                if (!IsHit({reel, row})) ChangeColorTranform(IconAt({reel, row}), false);
            }
        }
    }
    bool singleWild = false;
    for (const Cell cell : m_HitList) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon || m_Award <= 0) continue;
        if (m_HitWildCells[cell.reel][cell.row] >= 2) {
            icon->StopAnimation();
        } else if (m_Window[cell] == Wild) {
            singleWild = true;
            // A fixed wild loops at its own pace, slower than the other winning symbols.
            if (m_Held.isHeld(cell)) {
                icon->StopAnimation();
                icon->StartAnimation();
            }
        }
    }
    if (singleWild) playSingleWildHitSound();
    hitWildMulti();
}

// The stacked wilds light up; their labels and portions of the extra win follow one by one.
void CZidirIvuver::hitWildMulti() {
    m_PumpIndex = 0;
    m_StackIcons.clear();
    m_PumpParts.clear();
    for (const auto& child : std::vector(m_FixedWildLayer->children())) {
        auto* glow = dynamic_cast<CSlotIcon*>(child.get());
        if (!glow || glow->m_Id != MagicGlow) continue;
        if (CSlotIcon* hit = GetIconObjectByID(MagicHit, false, true)) {
            hit->setPosition(glow->position());
            hit->StartAnimationOnce(kHitFrame);
            glow->removeFromParent();
        }
    }
    if (m_MultiplyAward <= 0) return;
    const std::vector<StackedWild> stacks = stackedWilds(m_HitWildCells);
    for (const StackedWild& stack : stacks) {
        CSlotIcon* icon = PlaceOnFixedLayer(stack.height * 100, stack.cell, stack.height);
        if (icon) icon->StartAnimationOnce(kHitFrame);
        m_StackIcons.push_back(icon);  // null if it could not be made: its portion still counts
    }
    m_PumpParts = slot::shareOut(m_MultiplyAward, static_cast<int>(stacks.size()));
    PlayInstanceSound("multi_wild_sum.mp3");
}

void CZidirIvuver::playPumpingStack() {
    if (m_PumpIndex >= m_StackIcons.size()) return;
    CSlotIcon* hit = m_StackIcons[m_PumpIndex];
    if (!hit || !isContain(m_FixedWildLayer, hit)) return;
    if (CSlotIcon* label = GetIconObjectByID(hit->m_Id + 1, false, true)) {
        label->setPosition(hit->position());
        label->StartAnimationOnce(kLabelFrame);
        hit->removeFromParent();
        m_StackIcons[m_PumpIndex] = label;
    }
}

void CZidirIvuver::setPumpingEffect() {
    if (m_PumpIndex < m_PumpParts.size()) {
        // The portion takes the count over from where it stands: what the one before had still to count
        // comes with the whole win after the last.
        m_CountUp = {.shown = m_ShownWin, .pending = m_PumpParts[m_PumpIndex]};
        ++m_PumpIndex;
    }
    m_Pulse.target = kPulsePeak;
}

// One frame of the portion's count, by leading digit. When the last portion has counted, the lines show
// again with the whole win, and it returns true.
bool CZidirIvuver::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return false;
    m_CountUp.tick();
    m_ShownWin = m_CountUp.shown;
    DisplayWinMoney(m_ShownWin);
    if (m_CountUp.running() || m_PumpIndex < m_PumpParts.size()) return false;
    for (const int line : m_WinLines) DrawBettingLine(line);
    m_ShownWin = m_Award + m_MultiplyAward;
    DisplayWinMoney(m_ShownWin);
    // Judged by the spin, not the jackpot-hit flag, which the jackpot's popup clears as it closes.
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(m_ShownWin);
    if (m_IsBigHitMission) m_Steps.timed(kBeforeBigWin, [this] { delayShareBigHitWithSound(); });
    return true;
}

// Every frame: the lines step aside while the multipliers count, on the frame that finds the count at its
// end.
void CZidirIvuver::CheckMultiAdjust() {
    if (m_MultiplierFrame < 1) return;
    if (m_MultiplierFrame < kLinesClearedAt) {
        ++m_MultiplierFrame;
        return;
    }
    ClearBettingLine();
    m_MultiplierFrame = 0;
}

// Every frame while the counter shows: it swells to the peak with a pump of coins, and shrinks back a moment
// later.
void CZidirIvuver::winCoin_Pumping() {
    if (!m_WinCounter->isVisible()) return;
    const bool swelling = m_Pulse.target > 1;
    CSlotBaseExt40::winCoin_Pumping();
    if (!swelling || m_Pulse.running()) return;
    PlayInstanceSound("multi_money_pumping.mp3");
    scheduleOnce(&CZidirIvuver::winCoin_Pumping2, kPeakHeld);
}

void CZidirIvuver::winCoin_Pumping2() { m_Pulse.target = 1; }

void CZidirIvuver::CheckAndDispalyBalance() {
    if (!m_BalancePending) return;
    SettleWin();
    m_BalancePending = false;
}

void CZidirIvuver::DelayDisplayBalance() { CheckAndDispalyBalance(); }

void CZidirIvuver::ProcessBigWinBalance() { CheckAndDispalyBalance(); }

// The big win's popup comes at once; the balance follows on its own timer, whether or not it still shows.
void CZidirIvuver::ShareBigHitWithSound(Money win) {
    SoundBigWin(true);
    ShareBigHit(win / m_LineBet);
    scheduleOnce(&CZidirIvuver::ProcessBigWinBalance, kBigWinCreditSeconds);
}

void CZidirIvuver::delayShareBigHitWithSound() { ShareBigHitWithSound(m_ShownWin); }

// The result shows on the first frame more than 50 ms after the stop.
void CZidirIvuver::showPayline() { ShowPayoutResult(); }

void CZidirIvuver::ShowPayoutResult() {
    m_IsSpecialMode = false;
    m_MagicMode = 0;
    if (!m_FreeSpinMode) m_BonusComing = false;
    const int rest = m_Award <= 0 ? 0 : m_MultiplyAward > 0 ? kRestAfterMultiplied : kRestAfterWin;
    m_LastStopTime = slot::nowMs() + rest;
    showWinBettingLine();
    DisplayWinMoney(m_Award);
    if (m_IsJackpotWin) DisplayJackpotWin();
    if (m_ScatterCount >= kScatterThreshold && !m_FreeSpinsAwarded) {
        m_FreeSpinsAwarded = true;
        m_FreeSpinsAwardedAt = slot::nowMs();  // the entry waits two seconds from here
        m_IsAutoBeforeBonus = m_IsAuto;        // what comes back after them, whatever a tap does meanwhile
        m_FreeSpinsToAward = m_ScatterCount >= kMaxScatterCount ? kFreeSpinsForFive : kFreeSpinsForFour;
    }
    if (m_FreeSpinMode && m_FreeSpinLeft < 1) {
        m_FreeSpinsEnded = true;
        m_IsAuto = false;
    }
    if (m_IsBigHitMission && !m_IsJackpotWin && m_MultiplyAward == 0) ShareBigHitWithSound(m_Award);
    if (m_BonusSymbolCount >= kBonusSymbolsForMagic) {
        m_MagicPending = m_MagicBusy = true;
        m_MagicMode = 1;
        m_IsSpecialMode = true;
    }
    CheckButtonStatus();
}

// Free spins begin, the magic staff comes, or the free spins end; then the machine is free.
void CZidirIvuver::AfterResult() {
    goBonus();
    if (m_MagicPending) m_Steps.until([this] { return CheckMagicWild(); }).runsOn();
    m_Steps.then([this] {
        const bool magicSpinDue = m_IsSpecialMode && !m_MagicBusy;
        // The magic spin starts as soon as its wilds stand, in that frame unless a popup is open; otherwise
        // the rest runs from the last stop time that the result or the free spins' end set.
        if (magicSpinDue) {
            EndSpinEarly(std::max(kLeastRest, m_AutoDelay) + 1);
            if (!CheckPopupList()) RunReel();
            return;
        }
        const std::int64_t stopped = m_LastStopTime;
        EndSpin();
        m_LastStopTime = stopped;
    });
}

void CZidirIvuver::playWinSound() { PlayInstanceSound("win_100.mp3"); }

void CZidirIvuver::playSingleWildHitSound() { PlayInstanceSound("wild_hitting.mp3"); }

void CZidirIvuver::SoundBigWin(bool /*loud*/) { PlayInstanceSound("bigwin.mp3"); }

}  // namespace zidirivuver
