// One spin of both sets: the upper set is the framework's and steered, the lower one draws its own jump and
// is never steered. A full sword on an upper reel makes the lower set run on, and turns the lower reel
// beneath it wild. Both sets are scored together, once the lower one has stopped.
#include "core/random.h"
#include "engine/director.h"
#include "slot/utils.h"
#include "titles/riruzavavu/machine.h"

namespace riruzavavu {

namespace {

constexpr int kSwordShowFrames = 190;  // from the frame after the upper set's stop
constexpr int kResultWaitFrames = 50;  // in free spins, from the scoring to the result
constexpr float kOneSetCredit = 1.5f;  // from the result to the balance
constexpr int kBigWinRest = 1000;      // ms more before the next spin after a big win of one set alone

}  // namespace

bool CRiruZavavu::RunReel() {
    for (int reel = 0; reel < kReels; ++reel) m_Offsets2[reel] = slot::coarseDraw(core::random()) % 40;
    if (!CSlotBaseHero::RunReel()) return false;
    // A popup that opens before the next frame leaves the lower set running on the strips of the mode.
    LoadSecondStrips();
    m_WheelMulti1 = m_WheelMulti2 = -1;
    m_CentreShown = 0;
    PlaceMoneyAtHome();
    HideMoney();
    m_Effect2->removeAllChildren();
    m_HitList2.clear();
    m_WinLines2.clear();
    SetReelOpacity(kOpaque);
    // A free spin sets off from the last one's window, stopped and faded, as the family's do.
    if (m_FreeSpinMode) ClearReelDisplaySprite();
    m_Reels2.m_Motion = m_Motion;
    m_Reels2.m_SpinSteps = m_SpinSteps;
    m_Reels2.m_StopStagger = m_StopStagger;
    m_Reels2.StartSteps();
    m_SwordReel.fill(-1);
    m_SwordsMarked = m_Scored = false;
    m_SwordShownAt = 0;
    unschedule("swordShow");
    if (m_FreeSpinMode) {
        ClearBettingLine();
        m_WheelMulti1 = m_MiniWheel1->runWheel();
        m_WheelMulti2 = m_MiniWheel2->runWheel();
    }
    m_Spinning2 = true;
    return true;
}

// While a sword reaches down, from the upper set's stop to the end of its show, a tap is refused: it neither
// hurries the lower set that runs on beneath it nor spins. A tap comes before the frame's own steps, so one
// in the frame whose steps end the show still finds it running.
void CRiruZavavu::OnSpinClick() {
    if (SwordShowing()) return;
    CSlotBaseHero::OnSpinClick();
}

bool CRiruZavavu::SwordShowing() const {
    return m_SwordShownAt != 0 && engine::Director::instance().frameCount() <= m_SwordShownAt;
}

// A coming sword counts as a hit.
bool CRiruZavavu::CheckIfHitReel(const Stops& targets) {
    if (CheckIfKal(targets)) return true;
    m_EvalSet = kUpperSet;
    return CSlotBaseHero::CheckIfHitReel(targets);
}

// The upper set has stopped; it is scored with the lower one, once that has stopped too.
void CRiruZavavu::StoppedSpin() {
    if (m_StepsLeft != 0 || m_Scored) return;
    if (!std::exchange(m_SwordsMarked, true)) {
        // A tap hurries a lower set that runs on only a second after the upper set's stop.
        m_LastStopTime = slot::nowMs();
        for (int reel = 1; reel < kReels; ++reel) m_SwordReel[reel] = isSwordReel(m_Window, reel) ? reel : -1;
        // The sword reaches down in the next frame, while the lower set runs on beneath it; the result may
        // follow in the frame its show ends.
        if (std::ranges::any_of(m_SwordReel, [](int reel) { return reel >= 0; })) {
            m_SwordShownAt = engine::Director::instance().frameCount() + 1 + kSwordShowFrames;
            scheduleOnce("swordShow", 1.0f / engine::kFramesPerSecond, [this](float) { AboutKal(); });
        }
    }
    if (m_Spinning2) return;
    m_Scored = true;
    CSlotBaseHero::StoppedSpin();
}

int CRiruZavavu::Scatter_CountFunc(int reels) {
    if (isSwordReel(m_Window, reels - 1)) PlayInstanceSound(Sound("Wild_Appear"));
    return CSlotBaseHero::Scatter_CountFunc(reels);
}

// A scatter sounds on the first, middle and last reels for as long as three are still possible.
void CRiruZavavu::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode) return;
    if ((reel == 0 && scatters >= 1) || (reel == 2 && scatters >= 2) || (reel == 4 && scatters >= 3)) {
        for (int n = m_Window.countOnReel(Scatter, reel); n > 0; --n) PlayInstanceSound(Sound("scatter"));
    }
}

Money CRiruZavavu::CalculatePayout(bool checkOnly) {
    if (m_EvalSet == kUpperSet) return CSlotBaseHero::CalculatePayout(checkOnly);
    const slot::LineWins wins = slot::evaluateLines(m_Window2, ActiveLines(), machine().lineRules, kPrices);
    if (checkOnly) return wins.total() * m_LineBet;
    m_HitList2.clear();
    m_WinLines2.clear();
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; reel < win.count; ++reel)
            m_HitList2.push_back({reel, GetYIndexByBetLine(win.line, reel)});
        m_WinLines2.push_back(win.line);
    }
    return wins.total() * m_LineBet;
}

// Both sets are read and their whole win captured at once; the show follows.
void CRiruZavavu::CalculateScore() {
    BeginResult();
    m_Window2 = coverSwords(m_Window, m_Window2);
    m_ScatterCount = m_Window.count(Scatter);
    m_EvalSet = kUpperSet;
    m_BaseWin = CalculatePayout(false);
    m_EvalSet = kLowerSet;
    m_BaseWin2 = CalculatePayout(false);
    m_EvalSet = kUpperSet;
    m_IsJackpotWin = m_IsJackpotWin || slot::hasJackpotLine(m_Window2, ActiveLines(), m_IsPartyMachine);
    m_MultiWin = m_FreeSpinMode && m_WheelMulti1 >= 2 ? m_BaseWin * (m_WheelMulti1 - 1) : 0;
    m_MultiWin2 = m_FreeSpinMode && m_WheelMulti2 >= 2 ? m_BaseWin2 * (m_WheelMulti2 - 1) : 0;
    m_MultiplierBonus = m_MultiWin + m_MultiWin2;
    const Money total = m_BaseWin + m_BaseWin2 + m_MultiplierBonus;
    TraceSpin(PlayedWindow(), total);
    ScoreWin(m_LastWin = total);
    if (m_FreeSpinMode) m_BonusPot += total;

    // The result follows in the next frame at the earliest. The result and its show go on under a popup, up
    // to a big win's own popup; the spin's end waits for them to close.
    m_ScoredAt = engine::Director::instance().frameCount();
    m_Steps.waitFrames(m_FreeSpinMode ? kResultWaitFrames : 1).runsOn();
    m_Steps.until([this] { return engine::Director::instance().frameCount() >= m_SwordShownAt; }).runsOn();
    m_Steps.then([this] { SecondCalculate_Score(); }).runsOn();
    m_Steps.until([this] { return ProcessWinShow(); }).runsOn();
    // A big sum's popup is called as the centre's count ends, and the sum is told of in the same frame,
    // beneath it: the rest before the next spin runs from there.
    m_Steps
        .then([this] {
            m_ShowEndedAt = engine::Director::instance().frameCount();
            ShareBigHitWithSound(m_IsJackpotWin);
            if (m_IsBigHitMission && !m_FreeSpinMode && (m_BaseWin > 0) != (m_BaseWin2 > 0))
                m_LastStopTime += kBigWinRest;
            ShowCentreSum();
        })
        .runsOn();
    // Free spins won open once the show is over.
    m_Steps.then([this] {
        goBonus();
        FinishResult(m_LastWin);
    });
}

// The sword of each full reel hangs down over the lower reel beneath it.
void CRiruZavavu::AboutKal() {
    CountFeature("sword");
    const engine::Rect& upper = m_Layout.window;
    const float middle = (upper.y + upper.height + m_Layout.box("window2").y) / 2 - upper.y;
    for (int reel = 1; reel < kReels; ++reel) {
        if (m_SwordReel[reel] < 0) continue;
        PlayAt(*m_EffectLow, SwordReach, {reel, 0}, {0, middle - m_Layout.cellInWindow({reel, 0}).y});
    }
    PlayInstanceSound(Sound("Wild_strech"));
}

// The result pass: both sets are shown with their hits, and the win show begins. Free spins won lock the
// controls and switch auto-play off here, to come back once they are over.
void CRiruZavavu::SecondCalculate_Score() {
    if (CalculateScatterSymbol()) {
        m_ControlsLocked = true;
        LockControls(true);
        HoldAutoPlay(AutoPlay::Off);
    }
    LastDisplayReel();
    LastDisplayReel_2();
    if (m_BaseWin > 0 || m_BaseWin2 > 0) playWinSound();
    m_ShowFrames = 0;
    m_PaylineShown = m_PaylinePending = false;
    m_WheelShowFrames = m_MultiStep = m_MultiStep2 = m_PumpsDone = 0;
    m_CountUp = {.shown = m_BaseWin};
    m_CountUp2 = {.shown = m_BaseWin2};
    m_CentreState = m_MoneyMoveState = m_CoinSoundPhase = 0;
    m_CentreLeft = 0;
    // The win of one set alone is in the balance a moment after it shows.
    if (!m_FreeSpinMode && (m_BaseWin > 0) != (m_BaseWin2 > 0) &&
        !CheckBigHitMission(m_BaseWin + m_BaseWin2)) {
        m_CreditArranged = true;
        DelayDisplayBalance(kOneSetCredit);
    }
}

// Once for each cell, however many lines it lies on.
std::vector<slot::Cell> CRiruZavavu::HitCells(const std::vector<Cell>& hits) {
    std::vector<Cell> cells;
    for (const Cell cell : hits) {
        if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
    }
    return cells;
}

void CRiruZavavu::LastDisplayReel() {
    CSlotBaseHero::LastDisplayReel();
    for (const Cell cell : HitCells(m_HitList)) {
        getHitAction(*m_EffectLow, cell);
        if (m_Window[cell] >= SwordTop) getWildAction(*m_EffectLow, cell);
    }
}

// The lower set shows its own strips, under the swords that hang over it.
void CRiruZavavu::LastDisplayReel_2() {
    DisplayReel_2(m_Reels2.m_ReelPos, {});
    m_Window2 = coverSwords(m_Window, m_Window2);
    if (m_BaseWin2 > 0) {
        SetReelOpacity_2(kFaded);
        m_IconPool2.forEach([](CSlotIcon& icon) {
            if (icon.m_IsAnimating) icon.setOpacity(kOpaque);
        });
    }
    for (const Cell cell : HitCells(m_HitList2)) {
        getHitAction(*m_Effect2, cell);
        if (cell.reel + 1 < kReels && m_SwordReel[cell.reel + 1] >= 0) getWildAction(*m_Effect2, cell);
    }
}

CSlotIcon* CRiruZavavu::getHitAction(engine::Node& layer, Cell cell) {
    return PlayAt(layer, CellHit, cell, {}, true);
}

CSlotIcon* CRiruZavavu::getWildAction(engine::Node& layer, Cell cell) {
    return PlayAt(layer, WildHit, cell, {}, true);
}

// The winning lines of both sets, both wins, the jackpot and the award of free spins.
void CRiruZavavu::ShowPayoutResult() {
    ShowPayoutResult2();
    m_PaylineShown = true;
}

void CRiruZavavu::ShowPayoutResult2() {
    // The upper set's win sounds again with its lines, unless its multiplier is about to be pumped in.
    if (m_BaseWin > 0 && m_MultiStep == 0) playWinSound();
    if (m_IsJackpotWin) DisplayJackpotWin();
    m_WinCounter->setScaleWithAlign(1);
    m_WinMoney2->setScaleWithAlign(1);
    if (m_BaseWin > 0) DisplayWinMoney(m_CountUp.shown);
    if (m_BaseWin2 > 0) {
        m_WinMoney2->MakeMoneySprite(m_CountUp2.shown);
        m_WinMoney2->setVisible(true);
    }
    // Both counters start from nothing.
    if (m_BaseWin > 0 || m_BaseWin2 > 0) MarkWinShown();
    showWinBettingLine();
    for (const int line : m_WinLines2) m_WinLineDrawer2->showLine(line, kLineColour, kLineColour);
    if (!m_FreeSpinMode && m_ScatterCount >= m_FreeSpinScatter && !m_BonusPending) {
        m_BonusPending = true;
    }
    m_LastStopTime = slot::nowMs() - (m_LastWin == 0 ? kHasteAfterLoss : 0);
}

void CRiruZavavu::playWinSound() { PlayInstanceSound(Sound("win")); }

}  // namespace riruzavavu
