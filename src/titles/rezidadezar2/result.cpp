// From the reels' stop to the next spin: the lines and the sixth reel's multipliers, the count and what
// follows it.
#include "titles/rezidadezar2/machine.h"

namespace rezidadezar2 {

using namespace engine;

namespace {

constexpr int kCountTicks = 25;  // each part of a win counts up in about this many frames
constexpr float kEffectOff = 0.3f;
constexpr float kBeforeBigWin = 1;
constexpr float kPumpDelay = 0.1f;
constexpr double kPumped = 1.35;
constexpr int kRestAfterWin = 100;  // ms, before auto-play's own delay

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CRezidaDezar2::CalculateScore() {
    m_MultiplyHitRows.clear();
    m_LineWin = m_MultiplyBonusWin = 0;
    m_Wins = {};
    m_ScatterCount = m_Window.count(Scatter);
    if (CalculatePayout(true) != 0 || slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine)) {
        ChangeMultiplyReel();
        SetMultiplyReelPreCalculate();
    }
    m_LastWin = EvaluateSpin();
    ScoreWin(m_LastWin);
    const bool inBonus = m_Mode == Mode::Bonus || m_IsRespinInBonus;
    if (inBonus) m_FreeSpinWin += m_LastWin;
    if (!m_IsSpecialMode && std::ranges::any_of(m_MultiplyHitRows, [this](int row) {
            return m_MultiplyResult[row] > kRespinMark;
        })) {
        m_IsRespinInBonus = m_Mode == Mode::Bonus;
        m_Mode = Mode::Respin;
        m_IsSpecialMode = true;
        PauseFreeSpins();
    }
    if (m_LineWin > 0) RunMultiplyReel();
    if (m_ScatterCount >= kScatterThreshold) m_Mode = Mode::BonusEntry;
    CheckButtonStatus();
    DisplayResult();
}

void CRezidaDezar2::DisplayResult() {
    // The auto-play switch as the bonus is won is the one that comes back at its end.
    if (m_Mode == Mode::BonusEntry && m_BonusEntryCount == 0) m_IsAutoBeforeBonus = m_IsAuto;
    m_EffectLayer->removeAllChildren();
    m_ReelWaitEffect = m_RespinBanner = nullptr;
    LastDisplayReel();
    showWinBettingLine();
    for (const int line : m_WinLines) {
        const auto mover = CRezidaDezar2LineMover::create(m_Folder);
        if (!mover) continue;
        mover->setLinePoints(LinePoints());
        m_LineMovers->addChild(mover);
        mover->scene(line);
    }
    if (!m_WinLines.empty()) playPaylineEffectSound();
    if (m_IsRespinSpin) EndRespin();
    // The last bonus spin's result ends the bonus at once, while its win may still count: auto-play goes off,
    // and the music that plays stays, also the respin's that a restart due later would otherwise replace.
    if (m_Mode == Mode::Bonus && m_FreeSpinLeft <= 0) {
        m_Mode = Mode::BonusEnding;
        m_IsAuto = false;
    }
    if (m_LineWin > 0) {
        m_CountUp = {.pending = m_LineWin};
        calCoinDesc();
        if (!m_IsJackpotWin) playWinCoin();  // the jackpot's popup sounds for it
        m_Steps.until([this] { return !m_CountUp.running() && m_IsMultiplied; });
        m_Steps.then([this] { FinishSpin(); });
    } else {
        FinishSpin();
    }
}

// The window as it pays, its hits lit and the rest dimmed; it stands on the strips until the next spin has
// fixed its outcome. The hits play their own animations over the reels.
void CRezidaDezar2::LastDisplayReel() {
    m_LastWindow = m_Window;
    m_SavedStops = m_ReelPos;
    m_HasLastWindow = true;
    DisplayWindow(m_LastWin > 0 ? kDimmed : kOpaque);
    bool pumped = false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            const int id = m_Window[cell];
            const Ref<CSlotIcon> icon =
                isSymbolHit(reel, row) ? GetIconObjectByIDforScene(isWild(id) ? id + kWonWild : id) : nullptr;
            if (!icon) continue;
            if (CSlotIcon* still = IconAt(cell)) still->setVisible(false);
            icon->setPosition(m_Layout.cellInWindow(cell) - icon->contentSize().center());
            m_EffectLayer->addChild(icon);
            icon->StartIncreaseAnimation(kLoopFrame);
            if (isWild(id) && !std::exchange(pumped, true)) {
                playRespinMultiplyWildPumping();
                scheduleOnce(&CRezidaDezar2::WinCoinPumpingDelay, kPumpDelay);
            }
        }
    }
}

// Every frame: a step of the count, and of the counter's pulse.
void CRezidaDezar2::IncreaseWinMoney() {
    if (!m_CountUp.running()) return;
    if (m_IsJackpotWin) {
        m_CountUp.tick();
    } else {
        TickCountUp();
    }
}

void CRezidaDezar2::calCoinDesc() {
    const Money step = m_CountUp.pending / kCountTicks;
    m_CountUp.step = step > 0 ? step : m_CountUp.pending;
}

// The big win's popup, a second after the count's end: a popup that stands meanwhile does not hold it back.
void CRezidaDezar2::popup_ShareBigHit() {
    m_IsBigWinDue = false;
    if (m_IsBigHitMission) ShareBigHit(m_LastWin / m_LineBet, {this, &CRezidaDezar2::popup_ShareBigHitClose});
}

void CRezidaDezar2::StopReel() {
    CSlotBaseExt40::StopReel();
    for (const auto& child : m_EffectLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->m_IsAnimating = false;
            icon->StopAnimation();
        }
    }
}

void CRezidaDezar2::WinCoinSpritePumping() {
    if (!m_Pulse.running() || !m_WinCounter->isVisible()) return;
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (swelling && !m_Pulse.running()) scheduleOnce(&CRezidaDezar2::WinCoinSpritePumping2, kPumpDelay);
}

void CRezidaDezar2::WinCoinSpritePumping2() { m_Pulse.target = 1; }

void CRezidaDezar2::WinCoinPumpingDelay() {
    m_Pulse.target = kPumped;
    if (!m_PayoutEffect) return;
    m_PayoutEffect->setVisible(true);
    m_PayoutEffect->StartAnimationOnce(kLoopFrame);
}

void CRezidaDezar2::DelayedEffectOff() {
    if (m_PayoutEffect) m_PayoutEffect->setVisible(false);
}

// The count's end credits the win, and a big win's popup follows a second later; a jackpot's popup stands in
// for the big win's and credits the line win with the jackpot as it opens. The machine is free again once
// either has closed. Auto-play's wait counts from here, also while a popup or the bonus's
// entry stands, so that neither adds its own; only the return from the bonus counts it afresh. The first
// stage of a respin or of the bonus's entry or exit counts from here too: the second before a big win's popup
// is part of it.
void CRezidaDezar2::FinishSpin() {
    const std::int64_t restsFrom = slot::nowMs() + (m_LineWin > 0 ? kRestAfterWin : 0);
    m_FramesBeforeBigWin = 0;
    if (m_LineWin > 0) {
        scheduleOnce(&CRezidaDezar2::DelayedEffectOff, kEffectOff);
        m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);
        if (m_IsJackpotWin || m_IsBigHitMission) StopReel();
        if (!m_IsJackpotWin) SettleWin();
        if (m_IsBigHitMission) {
            m_IsBigWinDue = true;
            scheduleOnce(&CRezidaDezar2::popup_ShareBigHit, kBeforeBigWin);
            // The popup comes on its time whatever stands meanwhile; the stages count only the frames after
            // this one that no popup held.
            m_Steps.until([this, first = true]() mutable {
                if (!m_IsBigWinDue) return true;
                if (!std::exchange(first, false)) ++m_FramesBeforeBigWin;
                return false;
            });
        } else {
            ShareBigHitOrSettle(m_LastWin, PlainWin::Later, kBeforeBigWin);
        }
    }
    m_Steps.then([this, restsFrom] {
        const int counted = m_FramesBeforeBigWin;
        SettleWin();
        bool leavesBonus = false;
        if (m_Mode == Mode::BonusEntry) {
            StartBonusEntry(counted);
        } else if (m_Mode == Mode::Respin) {
            StartRespin(counted);
        } else if (m_Mode == Mode::BonusEnding) {
            StartBonusExit(counted);
            leavesBonus = true;
        }
        m_Steps.then([this, restsFrom, leavesBonus] {
            CMiscFunc::PurgeMemoryLite();
            if (m_Mode == Mode::Respin) return RespinProcess_Run();
            EndSpin();
            if (!leavesBonus) m_LastStopTime = restsFrom;
        });
    });
}

}  // namespace rezidadezar2
