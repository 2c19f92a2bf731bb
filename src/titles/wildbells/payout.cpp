#include "titles/wildbells/machine.h"

namespace wildbells {

using namespace engine;

namespace {

constexpr int kDimmed = 51;
constexpr engine::Color kDimColour{204, 204, 204};
constexpr float kFrame = 1 / 60.0f;
// The bells: their show begins 10 frames after the score, the first 20 frames later, one every 100 frames.
constexpr int kBellsAfter = 10;
constexpr int kFirstBellAfter = 20;
constexpr int kMultiplyInterval = 100;
constexpr double kPumpTarget = 1.35;
constexpr float kPumpAfter = 0.1f;    // from the bell
constexpr float kShrinkAfter = 0.6f;  // from the top of the pulse
constexpr float kBalanceAfter = 0.7f;
constexpr int kWinShownMs = 1900;  // more of auto-play's delay after a win
// The line cycle: 35 frames after all the hits are shown, each line in turn waits 120 frames, plays 110 and
// rests; after the last, all of them again for 30 frames, and round again.
constexpr int kCycleAfter = 35;
constexpr int kHitLineShowDelay = 120;
constexpr int kHitLineStepDelay = 110;
constexpr int kAllLinesShown = 30;
constexpr float kHitFrame = 0.07f;  // a seven's or bell's frames, played once
constexpr int kHitDepth = slot::kReelsDepth + 1;

const char* bellAnimation(int symbol) {
    return symbol == BellX2 ? "wild bells_bell_x2" : "wild bells_bell_x3";
}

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
    for (const stHitLineInfo& win : wins.lines) RecordWonLine(win.line);
    return wins.total() * m_LineBet;
}

void CWildBell::CalculateScore() {
    core::sound().StopAllEffect();
    const Money total = EvaluateSpin();
    m_LineWinTotal = m_Wins.lineWin * m_LineBet;
    m_MultiplyAward = m_Wins.multiplyAward * m_LineBet;
    m_TotalMultiply = m_Wins.totalMultiply;
    m_ScoredWin = total;
    m_LastWin = total;
    CaptureWin(total);  // the player's from here on
    LastDisplayReel(total > 0);
    if (m_LineWinTotal > 0) {
        DisplayWinMoney(m_LineWinTotal);
        PlayInstanceSound("win.mp3");
        m_AutoDelay += kWinShownMs;
    }
    if (total > 0) ProcessHitLinePlay();
    m_Steps.then([this] { DisplayTotalPayout(); }).runsOn();
}

void CWildBell::LastDisplayReel(bool won) {
    clearDisplayReel2();  // the landings' greetings go with the display they greeted
    DisplayWindow(won ? kDimmed : kOpaque);
    if (won) ClearColorTranform(false);
}

void CWildBell::ClearColorTranform(bool bright) {
    if (bright) SetReelOpacity(kOpaque);
    for (const auto& icon : m_IconLayer->children()) {
        if (bright || icon->opacity() == kDimmed) icon->setColor(bright ? kWhite : kDimColour);
    }
    if (bright) m_IconPool.forEach([](CSlotIcon& icon) { icon.setColor(kWhite); });
}

// The winning cells and lines all at once; then the multiplying bells one by one, or the line cycle.
void CWildBell::ProcessHitLinePlay() {
    ShowAllHits();
    if (m_MultiplyAward > 0) {
        RunMultiplyHit();
    } else {
        m_HitLayer->runAction(sequence(delay(kCycleAfter * kFrame), call([this] { RunHitLine(); })));
    }
}

void CWildBell::ShowAllHits(int phase) {
    SetHitLineStatus(phase);
    for (const Cell cell : m_HitList) PlayHit(cell, true);
}

// A hit's symbol plays once, or shows still, over the dimmed ones; or, off the line in turn, dimmed itself.
void CWildBell::PlayHit(Cell cell, bool plays, bool dimmed) {
    CSlotIcon* icon = IconAt(cell);
    if (!icon) return;
    icon->setOpacity(dimmed ? kDimmed : kOpaque);
    icon->setColor(dimmed ? kDimColour : kWhite);
    icon->StopAnimation();
    if (plays) AnimateIcon(*icon);
}

void CWildBell::AnimateIcon(CSlotIcon& icon) {
    if (icon.m_Id == Seven || isBell(icon.m_Id)) return icon.StartAnimationOnce(kHitFrame);
    CSlotBaseThreeReels::AnimateIcon(icon);
}

// The bells' shares count into the win as each bell shows; the result follows the count. A bell's mark after
// the last brings all the hits back, and the line cycle 35 frames after it, whatever the count still takes.
void CWildBell::RunMultiplyHit() {
    std::vector<int> multipliers;
    for (const stWildbellMultiInfo& bell : m_Wins.bells) multipliers.push_back(multiplierOf(bell.symbol));
    const std::vector<Money> shares = bellShares(m_MultiplyAward, m_TotalMultiply, multipliers);
    m_CountUp = {.shown = m_LineWinTotal};
    // The bells keep their frames under a popup, as does the count of their shares.
    m_Steps.waitFrames(kBellsAfter).runsOn().then([this] { SetHitLineStatus(kBells); }).runsOn();
    for (int i = 0; i < std::ssize(shares); ++i) {
        // The shares shown so far count on while the next bell waits.
        m_Steps
            .until([this, frames = i == 0 ? kFirstBellAfter : kMultiplyInterval]() mutable {
                IncreaseMultiMoney();
                return frames-- <= 0;
            })
            .runsOn();
        m_Steps.then([this, i, share = shares[i]] { DisplayHitMultiply(i, share); }).runsOn();
    }
    m_Steps
        .then([this] {
            // The mark after the last bell clears them and starts the hits' show over: all the hits again
            // in the next frame, and the line cycle 35 frames from the mark, as from the score.
            m_HitLayer->runAction(sequence(delay(kMultiplyInterval * kFrame),
                                           call([this] { clearDisplayReel2(); }), delay(kFrame),
                                           call([this] { ShowAllHits(); }), delay((kCycleAfter - 1) * kFrame),
                                           call([this] { RunHitLine(); })));
        })
        .runsOn();
    m_Steps
        .until([this] {
            IncreaseMultiMoney();
            return !m_CountUp.running();
        })
        .runsOn();
}

void CWildBell::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return;
    m_CountUp.tick();
    DisplayWinMoney(m_CountUp.shown);
}

// The counter's pulse runs on by itself, under the count and after it, and under a popup too.
void CWildBell::OnEnterFrame() {
    CSlotBaseThreeReels::OnEnterFrame();
    winCoin_Pumping();
}

void CWildBell::winCoin_Pumping() {
    if (!m_Pulse.running() || !m_WinCounter->isVisible()) return;
    const bool swelling = m_Pulse.target > 1;
    CSlotBaseThreeReels::winCoin_Pumping();
    if (swelling && !m_Pulse.running())
        m_HitLayer->runAction(sequence(delay(kShrinkAfter), call([this] { winCoin_Pumping2(); })));
}

// The swell tops on the step that comes to its target: the counter's single-precision scale would otherwise
// fall a hair short of it and take another frame.
void CWildBell::setPumpingEffect() { m_Pulse = {.target = kPumpTarget, .stopsOnTarget = true}; }

void CWildBell::winCoin_Pumping2() { m_Pulse.target = 1; }

// The winning lines take turns, each alone while its hits play, then all together, until the next spin.
void CWildBell::RunHitLine() {
    SetHitLineStatus(kLineCycle);
    if (m_WinLines.empty()) return;
    Actions cycle;
    for (const int line : m_WinLines) {
        cycle.push_back(delay(kHitLineShowDelay * kFrame));
        cycle.push_back(call([this, line] {
            ClearBettingLine();
            DrawBettingLine(line);
            for (const Cell cell : m_HitList) {
                const bool onLine = cell.row == GetYIndexByBetLine(line, cell.reel);
                PlayHit(cell, onLine, !onLine);
            }
        }));
        cycle.push_back(delay(kHitLineStepDelay * kFrame));
        cycle.push_back(call([this, line] {
            for (const Cell cell : m_HitList) {
                if (cell.row == GetYIndexByBetLine(line, cell.reel)) PlayHit(cell, false);
            }
        }));
    }
    // The last line's turn ends; all of them show from the next frame.
    cycle.push_back(delay(kFrame));
    cycle.push_back(call([this] { ShowAllHits(kAllLinesAgain); }));
    // Their 30 frames count the one they show in: the next round starts in the 30th.
    cycle.push_back(delay((kAllLinesShown - 1) * kFrame));
    m_HitLayer->runAction(repeatForever(sequence(cycle)));
}

void CWildBell::SetHitLineStatus(int phase) {
    m_HitPhase = phase;
    if (phase == kNoHits) {
        m_HitLayer->stopAllActions();
        clearDisplayReel2();
    } else if (phase == kAllLines || phase == kAllLinesAgain) {
        for (const int line : m_WinLines) DrawBettingLine(line);
    }
}

// The bell's animation over its cell, and its share counted into the win.
void CWildBell::DisplayHitMultiply(int index, Money share) {
    const Cell cell = m_Wins.bells[index].cell();
    m_ShownBells = index + 1;
    const int symbol = m_Wins.bells[index].symbol;
    const Ref<CSlotIconCcbi2> effect =
        CSlotIconCcbi2::create(m_Folder, bellAnimation(symbol), symbol, m_Layout.cell);
    m_HitLayer->addAt(effect, m_Layout.cellCentre(cell) - m_Layout.window.origin() - m_Layout.cell.center(),
                      kHitDepth);
    effect->StartAnimation();
    PlayInstanceSound("showMulti.mp3");
    m_CountUp.add(share);
    m_HitLayer->runAction(sequence(delay(kPumpAfter), call([this] { setPumpingEffect(); })));
}

void CWildBell::clearDisplayReel2() { m_HitLayer->removeAllChildren(); }

// The report and the balance, a big win's popup first.
// The spin counts as ended from here, whatever the balance and a popup still take.
void CWildBell::DisplayTotalPayout() {
    const std::int64_t settledAt = slot::nowMs();
    m_ShownBells = 0;
    const Money total = m_ScoredWin;
    ReportWin();
    if (total > 0) DisplayWinMoney(total);
    if (total > 0 && CheckBigHitMission(total)) {
        ShareBigHitWithSound(total);
    } else if (total > 0) {
        m_Steps.timed(kBalanceAfter, [this] { DelayDisplayBalance(); });
    }
    m_Steps.then([this, settledAt] { EndSpinEarly(static_cast<int>(slot::nowMs() - settledAt)); }).runsOn();
}

void CWildBell::ShareBigHitWithSound(Money win) {
    ShareBigHit(win / m_LineBet);
    after(kBigWinCreditSeconds, [this] { ProcessBigWinBalance(); });
}

void CWildBell::ProcessBigWinBalance() { SettleWin(); }

void CWildBell::DelayDisplayBalance() { SettleWin(); }

}  // namespace wildbells
