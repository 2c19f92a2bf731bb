#include "core/notification_center.h"
#include "slot/families/staged.h"

namespace {

constexpr int kFramesToLines = 4;
constexpr int kAutoDelayMs = 500;
constexpr int kAutoDelayAfterWinMs = 2000;
constexpr int kPauseAfterCountMs = 500;
constexpr float kPayoutEffectSeconds = 1.8f;
constexpr int kBlinksPerHit = 4;
constexpr float kBlinkSeconds = 0.3f;

std::vector<slot::Cell> pointCells(const slot::Window& window) {
    std::vector<slot::Cell> cells;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (slot::isPointSymbol(window[reel][row])) cells.push_back({reel, row});
        }
    }
    return cells;
}

}  // namespace

Money CSlotBaseStaged::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(checkOnly);
    const Money points = CheckJackpot(checkOnly);
    if (!checkOnly) {
        m_HitInfos.clear();
        if (points > 0) m_HitInfos.push_back({.cells = pointCells(m_Window)});
        for (const slot::LineWin& win : wins) {
            HitInfo& hit = m_HitInfos.emplace_back(HitInfo{.line = win.line});
            for (int reel = 0; reel < win.count; ++reel)
                hit.cells.push_back({reel, GetYIndexByBetLine(win.line, reel)});
        }
    }
    return points + wins.total() * m_LineBet;
}

Money CSlotBaseStaged::CheckJackpot(bool checkOnly) {
    const int level = slot::pointLevel(m_Window, m_IsPartyMachine);
    if (!checkOnly) {
        m_IsJackpotWin = machine().prizes.isJackpot(level);
        m_JackpotLevel = m_IsJackpotWin ? level : 0;
    }
    return GetMoney(level);
}

void CSlotBaseStaged::CalculateScore() {
    m_LastWin = EvaluateSpin();
    m_Won = {};
    CaptureWin(m_LastWin);
    // Before the report, which a tutorial's jackpot joins.
    if (m_IsJackpotWin && m_IsEventSpin) ProcessJackpotWin();
    ReportWin();
    if (m_IsJackpotWin) ProcessJackpotWin();
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin + m_Won.share;
    m_IsBigHitMission = !m_IsJackpotWin && !m_FreeSpinMode && CheckBigHitMission(m_LastWin);
    m_AutoDelay = m_LastWin > 0 ? kAutoDelayAfterWinMs : kAutoDelayMs;

    const bool triggered = m_Window.count(slot::kScatterSymbol) >= m_FreeSpinScatter;
    if (triggered) LockControls(true);
    LastDisplayReel();
    if (m_LastWin == 0 && !triggered) StartFeatureAtScore();

    // The result's show is the machine's own frame work: it goes on under a popup. The bonus's start and end
    // wait for a big win's or a jackpot's popup to close (WaitSinceStop), and the title's features as they
    // say.
    m_Steps.waitFrames(kFramesToLines)
        .runsOn()
        .then([this, triggered] {
            showPayline();
            // The bonus takes over as its spins are granted, with these lines: they go out at once. Its
            // intro waits for the count.
            if (!triggered) return;
            ClearBettingLine();
            GoToBonusGame();
        })
        .runsOn();
    if (m_LastWin > 0) CountWin(m_LastWin + m_Won.share + m_Won.myPot);
    m_Steps.then([this] { QueueFeatures(); }).runsOn();
    m_Steps.then([this, triggered] { goBonus(triggered, m_PayoutShownAt); }).runsOn();
}

void CSlotBaseStaged::LastDisplayReel() {
    DisplayWindow();
    m_HitIndex = m_HitBlinks = m_HitPlayCount = 0;
    hitPlay();
}

void CSlotBaseStaged::ProcessJackpotWin() { m_Won = CaptureJackpot(slot::tierOfLevel(m_JackpotLevel)); }

void CSlotBaseStaged::showPayline() { ShowPayoutResult(); }

void CSlotBaseStaged::ShowPayoutResult() {
    m_LastStopTime = m_PayoutShownAt = slot::nowMs();
    showWinBettingLine();
}

void CSlotBaseStaged::CountWin(Money win) {
    m_Steps.waitFrames(m_FramesToCount - kFramesToLines)
        .runsOn()
        .then([this, win] { CheckMultiAdjust(win); })
        .runsOn();
    // The first tick is in the frame after the count's start, which comes after the frame's ticking.
    m_Steps.waitFrames(1).runsOn();
    m_Steps.until([this] { return m_IsCountEndedEarly || IncreaseMultiMoney(); }).runsOn();
    m_Steps
        .then([this, win] {
            if (!std::exchange(m_IsCountEndedEarly, false)) showIncreaseResult(win);
        })
        .runsOn();
}

void CSlotBaseStaged::EndCountNow() {
    if (!m_CountUp.running() || m_IsCountEndedEarly) return;
    m_CountUp.finish();
    m_IsCountEndedEarly = true;
    showIncreaseResult(m_CountedWin);
}

void CSlotBaseStaged::CheckMultiAdjust(Money win) {
    m_CountedWin = win;
    m_IsCountEndedEarly = false;
    calCoinDesc(win);
    OnCountStarted();
}

void CSlotBaseStaged::calCoinDesc(Money win) {
    m_CountUp = {};
    m_CountUp.addOver(win, slot::ticksForWin(win, TotalBet()));
}

bool CSlotBaseStaged::IncreaseMultiMoney() {
    OnCountTick();
    return TickCountUp();
}

void CSlotBaseStaged::showIncreaseResult(Money win) {
    DisplayWinMoney(win);
    if (m_FreeSpinMode) displayBonusPot(m_FreeSpinWin);
    m_LastStopTime = slot::nowMs() + kPauseAfterCountMs;
    CheckAndDispalyBalance();
    OnCountEnded();
    CelebrateWin(win);
}

void CSlotBaseStaged::DisplayWinMoney(Money win) {
    CSlotBase::DisplayWinMoney(win);
    m_WinPlate->setVisible(m_WinCounter->isVisible());
}

void CSlotBaseStaged::hideWinCoin() {
    CSlotBase::hideWinCoin();
    m_WinPlate->setVisible(false);
}

void CSlotBaseStaged::DisplayWinMoneyBG(const std::string& sheet, engine::Callback<> ended, float scale) {
    // Over the win counter, unless the title puts it a place of its own.
    const char* place = m_Layout.has("payoutEffect") ? "payoutEffect" : "winCounter";
    auto* effect = m_MachineLayer->addAt(CObjectSlot::create(m_Folder, sheet), m_Layout.box(place).center(),
                                         slot::kWinEffectDepth);
    effect->setScale(scale);
    const auto play = [this, ended = std::move(ended)](engine::Node* node) {
        auto* shown = static_cast<CObjectSlot*>(node);
        shown->StartAnimation(false, 0.1f);
        shown->runAction(engine::sequence(engine::delay(kPayoutEffectSeconds),
                                          engine::call([this, ended](engine::Node* node) {
                                              stopDisplayWinMoneyBG(*static_cast<CObjectSlot*>(node));
                                              ended();
                                          }),
                                          engine::removeSelf()));
    };
    // Begun in a click, whose frame its actions would take for their first, it plays from the next frame, as
    // it does after a count that ends by itself: its pictures and its 1.8 s keep their times from the click.
    if (m_IsCountEndedEarly) {
        effect->runAction(engine::sequence(engine::delay(engine::kFrameSeconds), engine::call(play)));
    } else {
        play(effect);
    }
}

void CSlotBaseStaged::stopDisplayWinMoneyBG(CObjectSlot& effect) {
    effect.setVisible(false);
    effect.StopAnimation();
}

// The tutorial's wins earn no stars and no big-win popup.
void CSlotBaseStaged::CelebrateWin(Money win) {
    m_IsBigHitMission = !m_IsJackpotWin && !m_IsEventSpin && CheckBigHitMission(win);
    if (m_IsBigHitMission) ShareBigHitWithSound(win);
    if (!m_IsJackpotWin) return;
    if (m_JackpotLevel < slot::kTopLevel && !m_IsEventSpin) {
        SendSpinathonBigwinInfo(win / m_LineBet);
        core::post("USER_SPINATHON_GET_STAR");
    }
    DisplayJackpotWin();
}

void CSlotBaseStaged::ShareBigHitWithSound(Money win) {
    ShareBigHit(win / m_LineBet);
    scheduleOnce(&CSlotBaseStaged::ProcessBigWinBalance, slot::Room::kBigWinCreditSeconds);
}

void CSlotBaseStaged::DisplayJackpotWin() {
    DisplayTierWin(GetMoney(m_JackpotLevel));
    setJackpotInfo();
}

// A trigger in the last bonus spin goes before the bonus's end.
void CSlotBaseStaged::goBonus(bool triggered, std::int64_t grantedAt) {
    m_SpinState = slot::SpinState::Idle;
    if (triggered) {
        ProcessStartBonusGame(grantedAt);
    } else if (m_FreeSpinMode && m_FreeSpinLeft < 1) {
        ProcessEndBonusGame();
    }
}

void CSlotBaseStaged::ClearResult() {
    ClearHits();
    unschedule(&CSlotBaseStaged::PlayWinner);
    unschedule(&CSlotBaseStaged::HideWinner);
    m_WinnerSign = nullptr;
    m_CoveredTier.reset();
}

void CSlotBaseStaged::ClearHits() {
    m_HitInfos.clear();
    m_HitList.clear();
    m_HitLayer->removeAllChildren();
    unschedule(&CSlotBaseStaged::hitPlay);
    unschedule(&CSlotBaseStaged::hitStop);
    // A spin's win is no other spin's to settle.
    unschedule(&CSlotBaseStaged::ProcessBigWinBalance);
    StopReel();
    ClearBettingLine();
    hideWinCoin();
}

void CSlotBaseStaged::hitPlay() {
    if (m_HitInfos.empty()) return;
    const std::vector<Cell>& cells = m_HitInfos[m_HitIndex].cells;
    PlayHitCells(cells, m_HitPlayCount++ == 0);
    scheduleOnce(&CSlotBaseStaged::hitStop, kBlinkSeconds);
}

void CSlotBaseStaged::hitStop() {
    if (m_HitInfos.empty()) return;
    m_HitLayer->removeAllChildren();
    StopHitCells(m_HitInfos[m_HitIndex].cells);
    if (++m_HitBlinks == kBlinksPerHit) {
        m_HitBlinks = 0;
        m_HitIndex = (m_HitIndex + 1) % static_cast<int>(m_HitInfos.size());
    }
    scheduleOnce(&CSlotBaseStaged::hitPlay, kBlinkSeconds);
}

void CSlotBaseStaged::StopHits() {
    m_HitInfos.clear();
    m_HitLayer->removeAllChildren();
    StopReel();
}

void CSlotBaseStaged::PlayHitCells(std::span<const Cell> cells, bool /*firstBlink*/) {
    for (const Cell cell : cells) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StartAnimationOnce();
    }
}
