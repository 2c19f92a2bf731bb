#include "titles/wildbells/machine.h"

namespace wildbells {

using namespace engine;

namespace {

constexpr int kDimmed = 51;
constexpr float kFirstBellAfter = 20 / 60.0f;
constexpr float kBellInterval = 100 / 60.0f;
constexpr double kPumpTarget = 1.35;
constexpr float kShrinkAfter = 0.6f;
constexpr float kBalanceAfter = 0.7f;
constexpr int kWinShownMs = 1900;          // more of auto-play's delay after a win
constexpr float kLineShown = 230 / 60.0f;  // a line's slot of the cycle
constexpr float kAllLinesShown = 30 / 60.0f;
constexpr int kHitDepth = slot::kReelsDepth + 1;

const char* bellAnimation(int symbol) { return symbol == BellX2 ? "bell_x2" : "bell_x3"; }

}  // namespace

Money CWildBell::getPayOut(slot::Line line, int count) const { return payOf(line[0], count) * m_LineBet; }

// The nine lines' win with what the bells add to it; the hits, the lines and the bells unless `checkOnly`.
Money CWildBell::CalculatePayout(bool checkOnly) {
    const slot::Window played = PlayedWindow();
    const SpinWins wins = evaluateWindow(played);
    if (checkOnly) return wins.total() * m_LineBet;
    m_Wins = wins;
    m_HitList.clear();
    m_WinLines.clear();
    m_IsJackpotWin = false;
    for (const LineWin& win : wins.lines) RecordWonLine(win.line);
    return wins.total() * m_LineBet;
}

void CWildBell::CalculateScore() {
    core::sound().StopAllEffect();
    const Money total = EvaluateSpin();
    m_LineWinTotal = m_Wins.lineWin * m_LineBet;
    m_MultiplyAward = m_Wins.multiplyAward * m_LineBet;
    m_ScoredWin = total;
    m_LastWin = total;
    CaptureWin(total);  // the player's from here on
    DisplayWindow(total > 0 ? kDimmed : kOpaque);
    if (m_LineWinTotal > 0) {
        DisplayWinMoney(m_LineWinTotal);
        PlayInstanceSound("win.mp3");
        m_AutoDelay += kWinShownMs;
    }
    if (total > 0) ProcessHitLinePlay();
    m_Steps.then([this] { DisplayTotalPayout(); });
}

// The winning cells and lines all at once, then the multiplying bells one by one.
void CWildBell::ProcessHitLinePlay() {
    SetHitLineStatus(kAllLines);
    if (m_MultiplyAward > 0) RunMultiplyHit();
}

void CWildBell::RunMultiplyHit() {
    SetHitLineStatus(kBells);
    std::vector<int> multipliers;
    for (const Cell cell : m_Wins.bells) multipliers.push_back(multiplierOf(m_Window[cell]));
    const std::vector<Money> shares = bellShares(m_MultiplyAward, m_Wins.totalMultiply, multipliers);
    m_CountUp = {.shown = m_LineWinTotal};
    for (int i = 0; i < std::ssize(shares); ++i) {
        m_Steps.wait(i == 0 ? kFirstBellAfter : kBellInterval).then([this, i, share = shares[i]] {
            DisplayHitMultiply(i, share);
        });
    }
    m_Steps.until([this] {
        if (m_CountUp.running()) {
            m_CountUp.tick();
            DisplayWinMoney(m_CountUp.shown);
        }
        winCoin_Pumping();
        return !m_CountUp.running() && !m_Pulse.running();
    });
    m_Steps.then([this] { SetHitLineStatus(kAllLines); });
}

// The winning lines take turns, each alone, then all together, until the next spin.
void CWildBell::RunHitLine() {
    SetHitLineStatus(kLineCycle);
    if (m_WinLines.empty()) return;
    Actions cycle;
    for (const int line : m_WinLines) {
        cycle.push_back(instant([this, line](Node&) {
            ClearBettingLine();
            DrawBettingLine(line);
        }));
        cycle.push_back(delay(kLineShown));
    }
    cycle.push_back(instant([this](Node&) { SetHitLineStatus(kAllLines); }));
    cycle.push_back(delay(kAllLinesShown));
    m_HitLayer->runAction(repeatForever(sequence(cycle)));
}

void CWildBell::SetHitLineStatus(int phase) {
    m_HitPhase = phase;
    if (phase == kNoHits) {
        m_HitLayer->stopAllActions();
        m_HitLayer->removeAllChildren();
    } else if (phase == kAllLines) {
        for (const int line : m_WinLines) DrawBettingLine(line);
    }
}

// The bell's animation over its cell, and its share counted into the win.
void CWildBell::DisplayHitMultiply(int index, Money share) {
    const Cell cell = m_Wins.bells[index];
    m_ShownBells = index + 1;
    const int symbol = m_Window[cell];
    const Ref<CSlotIconCcbi2> effect =
        CSlotIconCcbi2::create(m_Folder, bellAnimation(symbol), symbol, m_Layout.cell);
    m_HitLayer->addAt(effect, m_Layout.cellCentre(cell) - m_Layout.window.origin() - m_Layout.cell.center(),
                      kHitDepth);
    effect->StartAnimation();
    PlayInstanceSound("showMulti.mp3");
    m_CountUp.add(share);
    m_Pulse.target = kPumpTarget;
    after(kShrinkAfter, [this] { m_Pulse.target = 1; });
}

// The report and the balance, a big win's popup first; then the winning lines take turns until the next spin.
// The spin counts as ended from here, whatever the balance and a popup still take.
void CWildBell::DisplayTotalPayout() {
    const std::int64_t settledAt = slot::nowMs();
    m_ShownBells = 0;
    const Money total = m_ScoredWin;
    ReportWin();
    if (total > 0) DisplayWinMoney(total);
    if (total > 0 && CheckBigHitMission(total)) {
        ShareBigHitAndSettle(total);
    } else if (total > 0) {
        m_Steps.wait(kBalanceAfter).then([this] { SettleWin(); });
    }
    m_Steps.then([this, total, settledAt] {
        if (total > 0) RunHitLine();
        EndSpinEarly(static_cast<int>(slot::nowMs() - settledAt));
    });
}

}  // namespace wildbells
