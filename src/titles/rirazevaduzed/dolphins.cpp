// The scoring of a spin and its golden dolphins: two dolphins in view are fixed, then a swimming dolphin
// turns one further cell after another wild, and the whole window is paid again each time. Where the dolphins
// go is drawn as the spin is scored, so the spin's whole win is known, reported and safe from then on; the
// show only plays it out.
#include <cinttypes>

#include "hud/game_top.h"
#include "titles/rirazevaduzed/machine.h"

namespace rirazevaduzed {

using namespace engine;

namespace {

constexpr int kScoreDelayMs = 500;
constexpr int kTriggerDelayMs = 1500;
constexpr int kSequenceEndDelayMs = 1000;
constexpr std::int64_t kResumeAfterWinMs = 2500;
constexpr std::int64_t kResumeAfterLossMs = 1000;
constexpr int kCreditDelayMs = 1500;
constexpr int kFreeSpinDelayMs = 1000;
constexpr float kHitPause = 2;       // after a line win, before the dolphins are shown
constexpr float kStepPause = 2;      // between the hits, the fixing and the first swim
constexpr float kPayPause = 1.8f;    // after a pay of nothing, before the next swim
constexpr float kAddedPause = 3.8f;  // after a pay, whose amount is counted in meanwhile
constexpr float kLabelDrop = 70;
constexpr int kFixDepth = slot::kReelsDepth;

}  // namespace

void CRirazeVaduzed::BuildFixedIcons() { m_FixLayer = AddWindowLayer(kFixDepth); }

void CRirazeVaduzed::CalculateScore() {
    m_Scoring = true;
    m_AutoDelay = kScoreDelayMs;
    m_ReelStatusTimer = 0;
    m_LastStopTime = slot::nowMs();
    // A free spin's bonus dolphin counts as a dolphin where it stands.
    if (m_FreeSpinMode) copyToPlayLine();
    m_TotalWin = EvaluateSpin();
    m_LastWin = m_TotalWin;
    m_PrevTotalWin = m_TotalWin;
    RedisplayReel();
    showWinBettingLine();
    DisplayWinMoney(m_TotalWin);
    KeepWinClearOfHits();

    if (m_Window.count(Dolphin) < kDolphinsToStart) {
        if (m_Window.count(Scatter) >= kScattersToTrigger) {
            m_ScatterPending = m_InBonus = true;
            AwaitFreeSpins();
            m_AutoDelay += kTriggerDelayMs;
        }
        ScoreWin(m_TotalWin);
        endCalculateScore();
        return;
    }
    logInfo("start rirazevaduzed effect");
    PlanDolphins();
    m_LastWin = m_TotalWin;
    ScoreWin(m_TotalWin);
    if (m_PrevTotalWin > 0) m_ReelStatusTimer += kHitPause;
    // The dolphins' show is timed from the score and goes on under a popup.
    m_Steps.timed(m_ReelStatusTimer, [this] { hitRirazeVaduzed(); })
        .timed(kStepPause, [this] { startRirazeVaduzed(); })
        .timed(kStepPause, [this] { addDolphin(); })
        .timed(m_AddDelay, [this] { CalculateScoreRirazeVaduzed(); });
}

// Each dolphin goes to a cell that is neither wild nor fixed, until the sequence has its fixed cells; the
// window with all of them standing as dolphins is paid again after each.
void CRirazeVaduzed::PlanDolphins() {
    slot::Window window = m_Window;
    std::vector<Cell> fixed = window.find(Dolphin);
    const int enough = m_FreeSpinMode ? kFixedToEndInFreeSpins : kFixedToEnd;
    bool jackpot = m_IsJackpotWin;
    m_Added.clear();
    m_AddedShown = 0;
    do {
        const std::vector<Cell> cells = freeCells(window, fixed);
        if (cells.empty()) break;
        const Cell cell = cells[CMiscFunc::GetRandomIntUnder(static_cast<int>(cells.size()))];
        fixed.push_back(cell);
        window[cell] = Dolphin;
        Added& added =
            m_Added.emplace_back(Added{cell, 0, evaluate(window, ActiveLines(), m_IsPartyMachine)});
        added.pay = added.wins.pay() * m_LineBet;
        jackpot |= slot::hasJackpotLine(window, ActiveLines(), m_IsPartyMachine, m_JackpotSymbol);
        m_TotalWin += added.pay;
    } while (std::ssize(fixed) < enough);
    m_IsJackpotWin = jackpot;
}

void CRirazeVaduzed::hitRirazeVaduzed() {
    ClearBettingLine();
    m_HitList = m_Window.find(Dolphin);
    RedisplayReel();
}

void CRirazeVaduzed::startRirazeVaduzed() {
    m_FixedCells.clear();
    m_DimReels = true;
    m_DolphinSequence = true;
    CountFeature("golden_dolphins");
    m_HitList.clear();
    hideAllLinesAndNumber();
    for (const Cell cell : m_Window.find(Dolphin)) fixRirazeVaduzedIcon(cell.reel, cell.row, true);
    copyToPlayLine();
    RedisplayReel();
    for (const Cell cell : m_FixedCells)
        fixRirazeVaduzedIcon(m_FixLayer, m_FixedCellIcons[cell.reel][cell.row]);
    PlayInstanceSound("GoldenFishAppear1.mp3");
    m_DimReels = false;
}

// The next dolphin of those decided when the spin was scored.
void CRirazeVaduzed::addDolphin() {
    if (m_AddedShown >= m_Added.size()) return;
    m_HitList.clear();
    hideAllLinesAndNumber();
    m_DimReels = true;
    const Cell cell = m_Added[m_AddedShown].cell;
    showFixIcon();
    addDolphin(cell.reel, cell.row);
}

void CRirazeVaduzed::addDolphin(int reel, int row) {
    RedisplayReel();
    m_DolphinEffect->startMove(reel, row, m_Layout.cellCentre({reel, row}) - m_Layout.cell.center());
    static constexpr const char* kSplashes[]{"GoldenFishAppear2_1.mp3", "GoldenFishAppear2_2.mp3",
                                             "GoldenFishAppear2_3.mp3"};
    PlayInstanceSound(kSplashes[CMiscFunc::GetRandomIntUnder(3)]);
    fixRirazeVaduzedIcon(reel, row, false);
    m_DimReels = false;
    CSlotIcon* icon = m_FixedCellIcons[reel][row];
    icon->runAction(sequence(delay(m_DolphinEffect->m_MoveTime),
                             call([this, icon](Node* node) { fixRirazeVaduzedIcon(node, icon); })));
}

// A dolphin that landed keeps its own picture; a cell that a dolphin turned wild shows the change.
void CRirazeVaduzed::fixRirazeVaduzedIcon(int reel, int row, bool windowDolphin) {
    const int id = windowDolphin ? FixedDolphin : WildTransform;
    CSlotIcon*& icon = m_FixedCellIcons[reel][row];
    if (icon && icon->m_Id != id) std::exchange(icon, nullptr)->removeFromParent();
    if (!icon) icon = m_FixLayer->addChild(CreateNewIconById(id));
    icon->stopAllActions();
    icon->StopAnimation();
    icon->setVisible(false);
    reelIconSetting(*icon, *m_FixLayer, {reel, row});
    const Cell cell{reel, row};
    if (std::ranges::find(m_FixedCells, cell) == m_FixedCells.end()) m_FixedCells.push_back(cell);
}

void CRirazeVaduzed::fixRirazeVaduzedIcon(Node* /*node*/, CSlotIcon* icon) {
    if (!icon) return;
    icon->setVisible(true);
    icon->StartAnimationOnce(CSlotIcon::kOnceFrame);
}

void CRirazeVaduzed::showFixIcon() {
    for (const Cell cell : m_FixedCells) {
        if (CSlotIcon* icon = m_FixedCellIcons[cell.reel][cell.row]) icon->setVisible(true);
    }
}

// One dolphin more: the whole window is paid again, and what it pays is counted in on top.
void CRirazeVaduzed::CalculateScoreRirazeVaduzed() {
    const Added& added = m_Added.at(m_AddedShown++);
    m_AutoDelay = kScoreDelayMs;
    m_ReelStatusTimer = 1;
    m_LastStopTime = slot::nowMs();
    copyToPlayLine();
    const bool jackpot = m_IsJackpotWin;
    LogLineAwards(added.wins);
    RecordWins(added.wins);
    m_IsJackpotWin = jackpot;
    RedisplayReel();
    showWinBettingLine();
    float pause = kPayPause;
    if (added.pay > 0) {
        // The counter stands with the spin's win so far, nothing as it may be, for the pay to drop onto.
        m_WinCounter->MakeMoneySprite(m_PrevTotalWin);
        m_WinCounter->setVisible(true);
        // The added pay drops onto the counter, where the spin's win put it.
        m_AddedWinLabel->setPositionY(m_WinCounter->position().y + kLabelDrop);
        m_StepWin = added.pay;
        m_AddedWinLabel->MakeMoneySprite(added.pay);
        m_AddedWinLabel->setVisible(true);
        m_AddedWinLabel->runAction(sequence(delay(0.5f), moveBy(0.3f, {0, -kLabelDrop}), hide(),
                                            call([this](Node*) { bonusCoinAnimation(); }),
                                            moveBy(0.1f, {0, kLabelDrop})));
        logInfo("before plus : %" PRId64 ", %" PRId64, m_PrevTotalWin, added.pay);
        logInfo("after plus : %" PRId64, m_PrevTotalWin + added.pay);
        pause = kAddedPause;
    }
    if (m_AddedShown >= m_Added.size()) {
        m_AutoDelay += kSequenceEndDelayMs;
        m_ReelStatusTimer += 1;
        // The machine goes on so long after the end of the result, alongside its credit and its popup, and
        // under any popup: a popup that has stood longer holds it only until its close has been handled.
        const std::int64_t resumesAt =
            slot::nowMs() + (m_TotalWin > 0 ? kResumeAfterWinMs : kResumeAfterLossMs);
        endCalculateScore();
        m_Steps.until([this, resumesAt] { return slot::nowMs() >= resumesAt && !m_IsBigHitMission; })
            .runsOn()
            .then([this] { setSchedulerOn(); })
            .runsOn();
        return;
    }
    m_Steps.timed(pause, [this] { addDolphin(); }).timed(m_AddDelay, [this] {
        CalculateScoreRirazeVaduzed();
    });
}

// The counter counts the added pay in from what it showed.
void CRirazeVaduzed::bonusCoinAnimation() {
    m_WinCounter->setVisible(true);
    m_WinCounter->StartIncreaseAnimation(m_PrevTotalWin, m_StepWin, false, 0.001f);
    m_PrevTotalWin += m_StepWin;
}

// The spin's win, reported as it was scored, reaches the balance; a jackpot or a big win shows its popup.
void CRirazeVaduzed::endCalculateScore() {
    for (const Cell cell : m_FixedCells) {
        if (CSlotIcon* icon = m_FixedCellIcons[cell.reel][cell.row]) {
            icon->stopAllActions();
            icon->setVisible(false);
        }
    }
    m_FixedCells.clear();
    m_Held.clear();
    m_IsBigHitMission = CheckBigHitMission(m_TotalWin);
    // The timer runs on past each step of the result it schedules.
    float& after = m_ReelStatusTimer;
    if (m_IsJackpotWin) {
        m_AutoDelay += kCreditDelayMs;
        const float credit = m_TotalWin > 0 ? 0.5f : 0;
        if (m_TotalWin > 0) {
            m_AutoDelay += kCreditDelayMs;
            logInfo("m_ReelStatusTimer %f", m_ReelStatusTimer);
        }
        m_Steps.timed(credit, [this] { increaseMoney(); }).timed(after + 1 - credit, [this] {
            DisplayJackpotWin();
        });
        if (m_TotalWin > 0) after += 1.5f;
        m_IsBigHitMission = false;  // no big win beside a jackpot
    } else {
        const bool big = m_IsBigHitMission;
        if (big) {
            m_AutoDelay += kCreditDelayMs;
            after += 0.5f;
            m_PendingBigWin = m_TotalWin / m_LineBet;
        }
        if (m_TotalWin > 0) {
            m_AutoDelay += kCreditDelayMs;
            logInfo("m_ReelStatusTimer %f", m_ReelStatusTimer);
            m_Steps.timed(after, [this, big] {
                increaseMoney();
                if (big) showBigHitPopup();
            });
            after += 1;
        }
    }
    m_DolphinSequence = false;
    if (m_FreeSpinMode) {
        after += 0.5f;
        m_FreeSpinWin += m_TotalWin;
        if (m_TotalWin > 0) {
            --m_FreeSpinLeft;
            updateBonusCount();
        }
        m_AutoDelay += kFreeSpinDelayMs;
        if (m_FreeSpinLeft > 0) {
            m_BonusDolphinPending = true;
        } else {
            m_BonusEndPending = true;
            EndFreeSpins(AutoPlay::AsItWas);  // auto-play comes back with the base game
        }
    }
    m_Scoring = false;
    EndSpin();
}

void CRirazeVaduzed::showBigHitPopup() {
    m_AutoDelay += kCreditDelayMs;
    ShareBigHit(m_PendingBigWin);
}

// The steps that wait behind a result come first, each once auto-play's delay has passed.
void CRirazeVaduzed::OnEnterFrame() {
    if (CheckPopupList() || !m_IsLogin) return;
    const bool ready = IsElapsed() && !IsBusy();
    if (ready && !m_IsBigHitMission && m_BonusDolphinPending && !m_BonusEndPending) {
        m_BonusDolphinPending = false;
        addBonusDolphin();
        m_Steps.wait(m_AddDelay).runsOn().then([this] { setSchedulerOn(); }).runsOn();
        return;
    }
    if (ready && m_ScatterPending) {
        m_ScatterPending = false;
        scatterIconPlay();
        return;
    }
    if (ready && m_BonusEndPending) {
        logInfo("start Riraze Vaduzed, m_ReelStatusTimer : %f", m_ReelStatusTimer);
        CheckButtonStatus();
        m_BonusEndPending = false;
        showBonusOutro();
        return;
    }
    if (ready && !m_IdleRefreshDone) {
        m_IdleRefreshDone = true;
        CheckButtonStatus();
        return;
    }
    CSlotBase::OnEnterFrame();
}

// While the free spins' entry or the next bonus dolphin waits, nothing can be touched; otherwise the spin
// button stays lit, but in free spins that are not over.
void CRirazeVaduzed::CheckButtonStatus() {
    CSlotBase::CheckButtonStatus();
    if (!m_ScatterPending && !m_BonusDolphinPending) {
        if (!m_FreeSpinMode || m_BonusEndPending) m_SpinButton->setEnabled(true);
        return;
    }
    m_SpinButton->setEnabled(false);
    m_AutoButton->setEnabled(false);
    m_PayTableButton->setEnabled(false);
    m_TopBar->TopEnable(false);
}

}  // namespace rirazevaduzed
