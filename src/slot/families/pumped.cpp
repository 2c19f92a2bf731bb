#include "slot/families/pumped.h"

using namespace engine;

namespace {

constexpr float kBeforePayout = 0.05f;
constexpr int kMultiAdjustFrames = 80;  // from the scoring to the multipliers' count
constexpr int kPayoutFrames = 3;        // of those, before the payout display
constexpr int kBalanceAfterWin = 900;   // ms past the scoring
constexpr float kSwollenFor = 1.5f;
constexpr float kBigWinCredit = 1.5f;

constexpr int kJackpotTextSize = 25;
constexpr float kBetTextScale = 0.9f;

// From just inside the window's left edge over the middle of each reel to just inside its right one.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {110, 185, 340, 485, 630, 775, 850},
                                                std::array<float, 4>{130, 250, 365, 485});

}  // namespace

void CSlotBasePumped::InitPost() {
    CSlotBaseExt40::InitPost();
    m_JackpotText->SetFontSize(kJackpotTextSize);
    m_LineBetText->setScale(kBetTextScale);
    m_TotalBetText->setScale(kBetTextScale);
}

void CSlotBasePumped::makeWinLineDrawer() {
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CSlotBasePumped::OnReelLanded(int reel) {
    CSlotBaseExt40::OnReelLanded(reel);
    if (m_Window.count(slot::kScatterSymbol, reel + 1) >= ScattersToSound(reel)) {
        for (int row = 0; row < m_Window.rows(); ++row) {
            if (m_Window[reel][row] == slot::kScatterSymbol) PlayInstanceSound("scatter_appear.mp3");
        }
    }
    PlayInstanceSound("reel_stop.mp3");
}

void CSlotBasePumped::ClearColorTranform(bool bright) {
    SetReelOpacity(bright ? kOpaque : kDimmed);
    ChangeColorTranformFixIcon(bright);
}

void CSlotBasePumped::ChangeColorTranformFixIcon(bool bright) {
    for (const auto& sprite : m_FixedLayer->children()) sprite->setOpacity(bright ? kOpaque : kDimmed);
}

void CSlotBasePumped::play_SpecificIcon3(int id, int mode) {
    ClearColorTranform(false);
    for (const slot::Cell cell : m_Window.find(id)) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon) continue;
        icon->setOpacity(kOpaque);
        mode == 0 ? icon->StartAnimationOnce() : icon->StartIncreaseAnimation();
    }
}

void CSlotBasePumped::ScoreSpinLines() {
    m_ScoreTime = slot::nowMs();
    m_MultiplierExtra = 0;
    m_HitList.clear();
    m_WinLines.clear();
    CalculatePayout(false);
    m_LastWin = m_LinePay + m_MultiplierExtra;
    TraceSpin(PlayedWindow(), m_LastWin);  // with what the multipliers add
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    m_IsBalancePending = m_LinePay > 0;
    // A jackpot's popup stands in for the big win's, and credits the spin's win with the jackpot.
    m_IsJackpotSpin = m_IsJackpotWin;
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(m_LastWin);
}

// The payout display, the multipliers' count and the big win after it keep their times under a popup.
void CSlotBasePumped::showPayline() {
    m_Steps.timed(kBeforePayout, [this] { ShowPayoutResult(); });
}

void CSlotBasePumped::ShowPayoutResult() {
    const bool multiplied = m_MultiplierExtra > 0;
    m_RestUntil = slot::nowMs() + RestAfterPayout();
    if (m_IsJackpotWin) DisplayJackpotWin();
    showWinBettingLine();
    DisplayWinMoney(m_LinePay);
    KeepWinClearOfHits();
    AwardFreeSpinsOfSpin();
    if (m_IsBonusEntry) m_EntryDueAt = slot::nowMs();
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
        m_IsBonusEndRequest = true;
        m_IsAuto = false;
    }
    if (m_IsBigHitMission && !multiplied) ShareBigHitWithSound();
    OnPayoutShown();
    if (m_IsBonusEntry && !(multiplied && TimesEntryFromCount())) EnterWhenDue();
    if (multiplied) CheckMultiAdjust();
    FinishSpin();
}

void CSlotBasePumped::CheckMultiAdjust() {
    CountFeature("multiplier");
    m_Steps.waitFrames(kMultiAdjustFrames - kPayoutFrames)
        .runsOn()
        .then([this] {
            ClearBettingLine();
            m_CountUp = {.shown = m_LinePay, .pending = m_MultiplierExtra};
            m_Pulse = {.target = kSwollen, .stopsOnTarget = true};
            m_IsMultiHitFinished = false;
        })
        .runsOn()
        .waitFrames(1)  // a frame counts before the check that starts the count: its first chips move next
        .runsOn()
        .until([this] { return IncreaseMultiMoney(); })
        .runsOn()
        .then([this] { FinishMultiMoney(); })
        .runsOn();
}

bool CSlotBasePumped::IncreaseMultiMoney() { return TickCountUp(); }

void CSlotBasePumped::FinishMultiMoney() {
    showWinBettingLine();
    DisplayWinMoney(m_CountUp.shown);
    KeepWinClearOfHits();
    if (m_IsBonusEntry && TimesEntryFromCount()) {
        m_EntryDueAt = slot::nowMs();
        EnterWhenDue();
    }
    OnExtraCounted();
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(m_CountUp.shown);
    if (m_IsBigHitMission) m_Steps.timed(BeforeBigWin(), [this] { ShareBigHitWithSound(); });
}

void CSlotBasePumped::PumpWinCounter() {
    if (!m_Pulse.running()) return;
    if (!m_WinCounter->isVisible()) return EndPump();
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (m_Pulse.running()) return;
    swelling ? OnPumpPeak() : EndPump();
}

void CSlotBasePumped::OnPumpPeak() {
    m_WinCounter->setScaleWithAlign(static_cast<float>(kSwollen));
    ShowPumpPeak();
    after(kSwollenFor, [this](float) { m_Pulse.target = 1; });
}

void CSlotBasePumped::EndPump() {
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    OnPumpEnded();
    m_IsMultiHitFinished = true;
}

void CSlotBasePumped::CheckAndDispalyBalance() {
    m_IsBalancePending = false;
    SettleWin();
}

void CSlotBasePumped::ShareBigHitWithSound() {
    PlayInstanceSound("bigwin.mp3");
    m_IsBalancePending = false;
    ShareBigHitAndSettle(m_LastWin, kBigWinCredit);
}

void CSlotBasePumped::FinishSpin() {
    const bool runsOn = IsBonusWayDue() || OwnStepFollows();
    if (m_IsBalancePending) {
        const int delay = m_MultiplierExtra > 0 ? BalanceAfterExtra() : kBalanceAfterWin;
        // At its time from the scoring, even while the multipliers still count; a big win is paid by its
        // popup.
        if (!m_IsBigHitMission) {
            const auto left = std::max<std::int64_t>(delay - (slot::nowMs() - m_ScoreTime), 0);
            after(static_cast<float>(left) / 1000, [this](float) {
                if (m_IsBalancePending) CheckAndDispalyBalance();
            });
        }
        m_Steps.until([this, delay] { return slot::nowMs() - m_ScoreTime >= delay; }).runsOn(runsOn);
    }
    // A big win's or the jackpot's popup still holds it.
    if (runsOn) m_Steps.until([this] { return !m_IsBigHitMission && !m_IsJackpotWin; }).runsOn();
    m_Steps
        .then([this] {
            CheckAndDispalyBalance();
            AfterBalance();
        })
        .runsOn(runsOn);
}

void CSlotBasePumped::EnterWhenDue() {
    if (EntersWhenDue() && m_BonusSequence == Sequence::None) GoToBonusGame();
}

void CSlotBasePumped::EnterOrLeaveBonus() {
    if (std::exchange(m_IsBonusEntry, false)) {
        // Begun already where the title enters as its entry falls due.
        if (m_BonusSequence != Sequence::Entry) GoToBonusGame();
        ProcessStartBonusGame();
    } else if (std::exchange(m_IsBonusEndRequest, false)) {
        ProcessEndBonusGame();
    }
    m_Steps.then([this] {
        // The rest runs from the last stop time that the payout display or the free spins' way set.
        const std::int64_t stopped = std::max(m_LastStopTime, m_RestUntil);
        EndSpin();
        m_LastStopTime = stopped;
        OnSpinEnded();
    });
}

void CSlotBasePumped::ShowCongratulations(Vec2 at) {
    if (!m_Congratulations)
        m_Congratulations = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")), at,
                                                  slot::kWinPlateDepth);
    m_Congratulations->setVisible(true);
    m_SpinButton->setVisible(false);
    m_AutoButton->setVisible(false);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_ending.mp3");
}

void CSlotBasePumped::HideCongratulations() {
    m_Congratulations->setVisible(false);
    hideWinCoin();
    m_LastStopTime = slot::nowMs();
    m_IsFreeSpinTrigger = false;
    DisplayBonusEnd();
    StopReel();
}

bool CSlotBasePumped::IsPastSpinGuard() const { return slot::nowMs() - m_LastStopTime > kSpinGuardMs; }

Vec2 CSlotBasePumped::CellCorner(slot::Cell cell) const {
    return m_Layout.cellInWindow(cell) - m_Layout.cell.center();
}
