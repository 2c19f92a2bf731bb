// The multiplier wilds: their awards, counted in reel by reel after the line pay, and the respin that holds
// two or more of them with the multipliers they landed with.
#include "titles/dadorur/machine.h"

namespace dadorur {

using namespace engine;

namespace {

constexpr float kAwardSeconds = 2;
constexpr float kWinShownBeforeBonus = 3;  // a line win, before the doors close over it
constexpr float kWinStepAfterCount = 1;    // a multiplied win in free spins, and as it wins them
constexpr int kLockedAfterCountMs = 2000;
constexpr int kLockedAfterBigWinMs = 4000;
constexpr int kMultiImageDepth = 9;
// The held wilds stand on a layer of their own over the effect layer, where the reels draw the held cells:
// on the reel layer beneath it they would be hidden.
constexpr int kFixDepth = slot::kReelsDepth + 1;
constexpr auto everyCell = [](slot::Cell) { return true; };

}  // namespace

void CDadorur::BuildFixIcons() {
    m_FixLayer = AddWindowLayer(kFixDepth);
    // The multipliers pop over all of the cabinet, the lines and the doors among it, and over the win
    // counter.
    m_MultiImages = addAt(Node::create(), m_Layout.window.origin(), kMultiImageDepth);
    for (int reel = 0; reel < kMultiReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Ref<CSlotIcon> icon = CreateNewIconById(HeldWild);
            reelIconSetting(*icon, *m_FixLayer, {reel + kFirstMultiReel, row});
            icon->StopAnimation();
            icon->setVisible(false);
            m_FixIcon[reel][row] = icon.get();
        }
    }
}

void CDadorur::CalculateScore() {
    const bool respin = m_IsSpecialMode;
    const Money lineWin = EvaluateSpin();
    const std::vector<Cell> scatters = m_Window.find(Scatter);
    const bool triggers = std::ssize(scatters) >= kScattersToTrigger && !m_FreeSpinMode;
    if (triggers) m_HitList.insert(m_HitList.end(), scatters.begin(), scatters.end());
    m_FreeSpinAwarded = triggers;

    const Money win = lineWin + m_MultiExtra;
    m_BonusWin = 0;
    const bool lights = m_IsFreeSpin && win > 0;
    if (lights) {
        m_BonusWin = allWinsFactor(++m_FireCount) * win;
    }
    m_LastWin = win + m_BonusWin;
    // A free spin that wins nothing is not reported, in an event either.
    if (m_LastWin > 0 || !m_IsFreeSpin) ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;

    const bool holds = !respin && m_Window.count(MultiWild) >= kWildsToHold;
    m_IsSpecialMode = holds;
    if (holds) {
        m_IsBaseRespin = !m_IsFreeSpin;
        HoldMultiWilds();
    } else {
        m_IsBaseRespin = false;
    }

    DisplayWindow();
    showWinBettingLine();
    if (lineWin > 0) {
        PlayInstanceSound("win.mp3");
        DisplayWinMoney(lineWin);
        KeepWinClearOfHits();
    }
    // The jackpot's popup opens as the reels stop, in free spins too and over a multipliers' count as well;
    // it puts only the jackpot in the balance, the line win follows as the count ends or with the free
    // spin's win step.
    m_IsJackpotSpin = m_IsJackpotWin;
    if (m_IsJackpotWin) DisplayJackpotWin();
    if (holds) ShowHeldWilds(m_IsFreeSpin ? win : lineWin);
    if (m_IsFreeSpin) return DisplayMultiIcon();
    if (triggers && m_MultiExtra > 0)
        return ScoreMultipliedTrigger(lineWin, static_cast<int>(std::ssize(scatters)));
    DisplayMultiIcon();
    m_Steps
        .then([this] {
            EndMultiMode(m_LastWin);
            // After the multipliers' count the reels stay locked a while, longer for a held respin's big
            // win, a popup's time included.
            if (m_FreeSpinMode || m_MultiExtra <= 0) return;
            const std::int64_t due =
                slot::nowMs() +
                (m_IsSpecialMode && m_IsBigHitMission ? kLockedAfterBigWinMs : kLockedAfterCountMs);
            m_Steps.until([due] { return slot::nowMs() >= due; }).runsOn();
        })
        .runsOn();
    if (triggers) {
        // The doors keep their time under a popup; the first free spin waits for its close.
        if (lineWin > 0) m_Steps.wait(kWinShownBeforeBonus).runsOn();
        m_Steps.then([this, count = std::ssize(scatters)] { AwardBonus(static_cast<int>(count)); }).runsOn();
    }
    // Timed from the count's end, under a popup too; only a free spin's start waits for the popup to close.
    m_Steps.then([this] { ModifyReelStatus(m_LastWin); }).runsOn();
}

// The spin that wins the free spins with a multiplied win: its line win goes into the balance at once, and
// the doors close three seconds after the stop, as for any line win. Its multipliers count in beside them on
// their own clock, as a free spin's do: one award every two seconds from a second after the stop, the lines
// back with the last, and a second after the count the multipliers' part in the balance. Only the respin of
// two held wilds can win them so, and it owes no other.
void CDadorur::ScoreMultipliedTrigger(Money lineWin, int scatters) {
    SettlePart(lineWin);
    PopMultipliers();
    const auto awards = std::ranges::count_if(m_ReelMultiAward, [](Money award) { return award != 0; });
    engine::Actions count{delay(kAwardSeconds / 2), call(this, [this] { ClearBettingLine(); })};
    for (int award = 0; award < awards; ++award) {
        if (award == awards - 1) count.push_back(call(this, [this] { DrawAllBettingLine(); }));
        count.push_back(call(this, [this] { DisplayMultiAward(); }));
        count.push_back(delay(kAwardSeconds));
    }
    count.push_back(delay(kWinStepAfterCount));
    count.push_back(call(this, [this] {
        EndMultiMode(m_LastWin);
        ModifyReelStatus(m_LastWin);
    }));
    // Gone with the next spin's multiplier images, which comes after all of it.
    m_MultiImages->addChild(Node::create())->runAction(sequence(std::move(count)));
    m_Steps.wait(kWinShownBeforeBonus).runsOn().then([this, scatters] { AwardBonus(scatters); }).runsOn();
}

bool CDadorur::IsFeatureSpin() const {
    return CSlotBase::IsFeatureSpin() || (m_MultiExtra > 0 && !m_FreeSpinAwarded);
}

// Each held cell stands as a multiplier wild with the multiplier it landed with.
void CDadorur::HoldMultiWilds() {
    for (const Cell cell : m_Window.find(MultiWild)) {
        if (!m_Held.isHeld(cell)) m_Held.hold(cell, MultiWild, MultiplierAt(cell));
    }
}

// Without a line win the held wilds show at once. With one, all show 2K + 2 seconds after the stop, K the
// reels whose multipliers pop: a second after the last of them. The respin waits for them (IsCanAutoRun).
void CDadorur::ShowHeldWilds(Money lineWin) {
    if (lineWin <= 0) return DisplayWildMode(everyCell);
    const auto pops = std::ranges::count_if(m_ReelMultiAward, [](Money award) { return award != 0; });
    for (const Cell cell : m_Held.cells()) {
        m_FixIcon[cell.reel - kFirstMultiReel][cell.row]->runAction(sequence(
            delay(2 * static_cast<float>(pops) + 2),
            call(this, [this, cell] { DisplayWildMode([cell](Cell shown) { return shown == cell; }); })));
    }
}

// The respin waits for the held wilds to have shown.
bool CDadorur::IsCanAutoRun() { return CSlotBase::IsCanAutoRun() && !AreHeldWildsShowing(); }

bool CDadorur::AreHeldWildsShowing() const {
    return m_IsSpecialMode && std::ranges::any_of(m_FixIcon, [](const auto& reel) {
               return std::ranges::any_of(
                   reel, [](const CSlotIcon* icon) { return icon->runningActionCount() > 0; });
           });
}

// Each held wild that shows sounds, and every held wild on show plays its frames once again with it.
void CDadorur::DisplayWildMode(const std::function<bool(Cell)>& shows) {
    int shown = 0;
    for (const Cell cell : m_Held.cells()) {
        CSlotIcon* icon = m_FixIcon[cell.reel - kFirstMultiReel][cell.row];
        if (icon->isVisible() || !shows(cell)) continue;
        icon->setVisible(true);
        ++shown;
    }
    if (shown == 0) return;
    for (int sound = 0; sound < shown; ++sound) PlayInstanceSound("fixWild.mp3");
    for (const Cell cell : m_Held.cells()) {
        CSlotIcon* icon = m_FixIcon[cell.reel - kFirstMultiReel][cell.row];
        if (icon->isVisible()) icon->StartAnimationOnce(CSlotIcon::kOnceFrame);
    }
}

// One award a reel, two seconds apart, each popping its multiplier over the cell that earned it; timed from
// the stop, under a popup too.
// In a free spin, a second after the stop its fire is lit and its multipliers begin to count in; a second
// after they are in, the free spin's win step puts its win in the balance, and a second and a half later the
// next free spin may start, or a second later the free spins end. The next spin waits only for a popup's
// close.
void CDadorur::DisplayMultiIcon() {
    if (!m_IsFreeSpin) {
        if (m_MultiExtra <= 0) return;
        PopMultipliers();
        m_Steps.wait(kAwardSeconds / 2).runsOn();
        return CountMultiAwards();
    }
    constexpr float kResultAfter = 1;
    constexpr float kNextSpinAfter = 1.5f;
    const bool won = m_TotalLineWin + m_MultiExtra > 0;
    PopMultipliers();
    m_Steps.wait(kResultAfter).runsOn();
    if (won) m_Steps.then([this] { DisplayBonusFire(m_FireCount - 1); }).runsOn();
    CountMultiAwards();
    if (won) m_Steps.wait(kWinStepAfterCount).runsOn();
    DisplayBonusWinMoney();
    m_Steps.then([this] { EndMultiMode(m_LastWin); }).runsOn();
    if (m_IsSpecialMode || m_FreeSpinLeft > 1) m_Steps.wait(kNextSpinAfter).runsOn();
    m_Steps.then([this] { ModifyReelStatus(m_LastWin); }).runsOn();
}

void CDadorur::PopMultipliers() {
    if (m_MultiExtra <= 0) return;
    CountFeature("multiplier");
    float after = 0;
    for (int reel = 0; reel < kMultiReels; ++reel) {
        if (m_ReelMultiAward[reel] == 0) continue;
        // At most one of a held wild, which plays on as it pops, and one of a newly landed wild, a reel.
        bool heldPopped = false;
        bool newPopped = false;
        for (const CMultiWildInfo& cell : m_MultiCells) {
            if (cell.m_Reel != reel + kFirstMultiReel) continue;
            CSlotIcon* heldIcon = m_FixIcon[reel][cell.m_Row];
            const bool held = heldIcon->isVisible();
            if (std::exchange(held ? heldPopped : newPopped, true)) continue;
            if (held) heldIcon->StartIncreaseAnimation();
            PopMultiplier({cell.m_Reel, cell.m_Row}, cell.m_Multiplier, after);
        }
        after += kAwardSeconds;
    }
}

// The lines stand aside while the awards count in, one every two seconds. They come back as the count
// ends; in a free spin with its last award, two seconds sooner.
void CDadorur::CountMultiAwards() {
    if (m_MultiExtra <= 0) return;
    const auto awards = std::ranges::count_if(m_ReelMultiAward, [](Money award) { return award != 0; });
    const auto linesBack = m_IsFreeSpin ? awards - 1 : awards;
    m_Steps.then([this] { ClearBettingLine(); }).runsOn();
    for (int award = 0; award < awards; ++award) {
        if (award == linesBack) m_Steps.then([this] { DrawAllBettingLine(); }).runsOn();
        m_Steps.then([this] { DisplayMultiAward(); }).runsOn().wait(kAwardSeconds).runsOn();
    }
    if (linesBack == awards) m_Steps.then([this] { DrawAllBettingLine(); }).runsOn();
}

void CDadorur::PopMultiplier(Cell cell, int multiplier, float after) {
    Sprite* image = m_MultiImages->addAt(Sprite::create(Path(format("multi_0%d.png", multiplier))),
                                         m_Layout.cellInWindow(cell));
    image->setVisible(false);
    image->runAction(sequence(delay(after + 1), scaleTo(0.1f, 0.3f), show(), scaleTo(0.3f, 1), delay(1),
                              scaleTo(0.3f, 0.33f), fadeOut(0.2f)));
}

// The first of the reels with an award left: the counter counts it on from the line pay.
void CDadorur::DisplayMultiAward() {
    for (Money& award : m_ReelMultiAward) {
        if (award == 0) continue;
        m_WinCounter->setVisible(true);
        m_WinCounter->StartIncreaseAnimation(m_TotalLineWin, award, false, 0.02f);
        m_TotalLineWin += award;
        award = 0;
        return;
    }
}

void CDadorur::DrawAllBettingLine() {
    ClearBettingLine();
    for (const int line : m_WinLines) DrawBettingLine(line);
}

// The spin that wins free spins shows no big win of its own: its win is part of theirs, shown at their end.
// Outside the free spins the win reaches the balance here, as its count ends, a big win's popup or not; a
// free spin's is paid by its win step.
void CDadorur::EndMultiMode(Money win) {
    // A jackpot's spin shows no big win, its popup closed by now or not.
    m_IsBigHitMission = !m_IsJackpotSpin && !m_FreeSpinMode && !m_FreeSpinAwarded && CheckBigHitMission(win);
    ShareBigHitOrSettle(win, PlainWin::Later);
    if (!m_IsFreeSpin) SettleWin();
}

void CDadorur::ModifyReelStatus(Money win) {
    SettleWin();
    m_TotalLineWin = m_MultiExtra = 0;
    if (m_IsFreeSpin && !m_IsSpecialMode && --m_FreeSpinLeft <= 0) {
        m_FreeSpinLeft = 0;
        m_Steps.timed(1, [this] { DisplayBonusEnd(); });
    }
    const bool startsFreeSpin = m_IsFreeSpin || m_FreeSpinAwarded || m_FreeSpinMode;
    m_Steps.then([this, win] {
        // A free spin's result, and the entry of the free spins, outlast auto-play's delay, which runs from
        // the reels' stop: the next spin starts at once.
        if (m_IsFreeSpin || m_FreeSpinAwarded) {
            const std::int64_t stoppedAt = m_LastStopTime;
            EndSpin();
            m_LastStopTime = stoppedAt;
            // The spin that won the free spins ends with their entry, five seconds after the sevens have
            // dropped: the first free spin starts in that frame unless a popup holds it. The others, and a
            // free spin's respin, start in the frame its wait ends too, as auto-play takes them, not in the
            // frame after.
            if (m_FreeSpinAwarded ? !CheckPopupList() : m_FreeSpinMode && TakesNextSpin()) RunReel();
            return;
        }
        if (m_FreeSpinMode) return EndSpin();
        // In the base game auto-play's delay runs from the reels' stop, the respin's as well: the next spin
        // starts as soon as the count is over, or a second sooner after a loss.
        const std::int64_t stoppedAt = m_LastStopTime;
        EndSpin();
        const bool haste = win <= 0 && !m_IsSpecialMode;
        m_LastStopTime = std::max<std::int64_t>(stoppedAt - (haste ? kHasteAfterLoss : 0), 1);
        // The frame's driver has looked already and found the reels locked: the respin, or auto-play's next
        // spin, starts now, in the frame they unlock.
        if ((m_IsSpecialMode || m_IsAuto) && TakesNextSpin()) RunReel();
    });
    // The base game's spin ends beneath a popup too.
    m_Steps.runsOn(!startsFreeSpin);
}

}  // namespace dadorur
