/*
 * Holds the machine's table data and carries a spin from its start to its paid result. RunReel
 * draws whether the mini slot is left out, and UpdateReelArray applies that draw when it copies
 * the strips. CalculateScore then prices the window: a mini slot takes the win over through
 * QueueMiniSlot, while other results are shown at once and may queue the small wheels.
 * ShowPayoutResult pays a banked win and times its credit in frames from the payout. The flags and
 * delays that these steps share are reset in InitVal and again as each spin is scored.
 */
#include "titles/zarizidiziro/machine.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <utility>

#include "engine/director.h"

namespace zarizidiziro {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zarizidiziro_jackpot"},
    {Scatter, "icon_zarizidiziro_scatter"},
    {Wild, "icon_zarizidiziro_wild"},
    {Vegas, "icon_zarizidiziro_vegas"},
    {Card, "icon_zarizidiziro_card"},
    {Dice, "icon_zarizidiziro_dice"},
    {Chips, "icon_zarizidiziro_chips"},
    {Cash, "icon_zarizidiziro_money"},
    {Ace, "icon_zarizidiziro_a"},
    {King, "icon_zarizidiziro_k"},
    {Queen, "icon_zarizidiziro_q"},
    {Jack, "icon_zarizidiziro_j"},
    {MiniSlot, "icon_zarizidiziro_minislot"},
    {WheelMarker, "icon_zarizidiziro_smallwheel"},
};

// Reels count from 0, so these are the first, third and fifth.
constexpr int kScatterReels[]{0, 2, 4};
constexpr float kResultDelay = 0.5f;

constexpr slot::MachineData kMachine = CSlotBaseFeatured::withFamily(
    {
        .strips = kDisplayStrips,
        .symbols = kSymbols,
        .pays = &kPays,
        .lineRules = kLineRules,
        .moduli = kModuli,
        .scatterReels = kScatterReels,
        .canFastSpin = true,
        .style = {.lineColor1 = {255, 0, 0, 204},
                  .lineColor2 = {255, 0, 0, 204},
                  .betList = {.normalColor = kWhite, .selectedColor = {253, 228, 15}},
                  .noneAsLastCaption = true},
        // A big win's popup opens with the result, and the balance has the win a second later.
        // Once auto-play's delay has passed and no big win's popup is open, a feature comes after the
        // result's delay, under any other popup too. Each feature logs as it gives play back, at its own
        // time.
        .featured = {.beforeBigWin = 0,
                     .bigWinCredit = 1,
                     .featureRunsOn = true,
                     .pauseRunsOn = true,
                     .dueUnderAPopup = true,
                     .logsPlayBack = false},
    },
    {.autoDelay = Czarizidiziro::kAutoDelayMs});

}  // namespace

// Both tables are static locals, built on the first call. The title keeps a pointer to the pay
// pages, so they must live as long as it does.
const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 12, Wild)},
        .columns = {{1, {1, 2, 3}, 1, 19}, {3, {4}, 2, 19}, {3, slot::numbers(5, 12), 3, 19}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 37,
        .create = slot::sceneOf<Czarizidiziro>,
        .machine = kMachine,
        .preload = {"icon_zarizidiziro_a.png", "icon_zarizidiziro_k.png", "icon_zarizidiziro_q.png",
                    "icon_zarizidiziro_j.png", "icon_zarizidiziro_jackpot.png",
                    "icon_zarizidiziro_scatter.png", "icon_zarizidiziro_wild.png",
                    "icon_zarizidiziro_vegas.png", "icon_zarizidiziro_card.png", "icon_zarizidiziro_dice.png",
                    "icon_zarizidiziro_money.png", "icon_zarizidiziro_chips.png"},
        .defaultRatios = {100, 100},
        .payPages = &kPayPages,
    });
    return kTitle;
}

// Set up only once the object is complete, so that virtual calls made by init() reach this class's
// overrides.
Ref<Czarizidiziro> Czarizidiziro::create(const slot::Title& title) {
    const auto machine = make<Czarizidiziro>(title);
    machine->init();
    return machine;
}

void Czarizidiziro::InitVal() {
    CSlotBaseFeatured::InitVal();
    // Until RunReel makes its first draw, the strips keep their mini slots.
    m_IsMiniSlotAbsent = false;
    m_ResultDelay = 0;
    m_IsMiniSlotMultiplied = false;
    m_LineWinBeforeMiniSlot = 0;
    m_FreeSpinsPending = false;
    m_IsJackpotSpin = false;
}

void Czarizidiziro::InitPost() {
    CSlotBaseFeatured::InitPost();
    // The layer holds each prop from here on, and the members are plain pointers to them. They
    // start hidden, and whichever feature needs one shows it.
    const auto addHidden = [this](const auto& prop) {
        prop->setVisible(false);
        return m_MachineLayer->addChild(prop, kPropDepth);
    };
    // The loop variable is a reference to the pointer, so that the assignment fills the array
    // itself.
    for (ShadedWheel*& wheel : m_SmallWheels)
        wheel = addHidden(make<ShadedWheel>(Path("smallwheel/smallwheel_"), "1.png"));
    m_BigWheel = addHidden(CzarizidiziroBigWheel::create(*this));
    m_MiniSlot = addHidden(CzarizidiziroMiniWheel::create(*this));
}

void Czarizidiziro::UpdateReelArray() {
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kStrips);
    // Changes only this machine's copy; the next call starts again from the full strips. The
    // free-spin strips are used as they are, whatever was drawn.
    if (!m_FreeSpinMode && m_IsMiniSlotAbsent) m_ReelArray.replace(MiniSlot, Jack);
}

bool Czarizidiziro::RunReel() {
    // When the base refuses the spin, the big wheel stays as it was and no new draw is made.
    if (!CSlotBaseFeatured::RunReel()) return false;
    m_BigWheel->setVisible(false);
    m_IsMiniSlotAbsent = drawMiniSlotAbsent(core::random());
    return true;
}

bool Czarizidiziro::CheckIfHitReel(const Stops& targets) {
    // A mini slot makes the window a hit even when no line pays, since its feature will follow.
    return WindowAt(targets).count(MiniSlot) > 0 || CSlotBaseFeatured::CheckIfHitReel(targets);
}

// A check returns the same amount as a real evaluation, but leaves the winning lines out of the
// log.
Money Czarizidiziro::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, slot::JackpotPays{kPays}, checkOnly);
    if (!checkOnly) {
        for (const slot::LineWin& win : wins) {
            if (win.total() > 0)
                logInfo(">>===>> line : %d  icon: %d hitcount: %d award : %" PRId64, win.line, win.symbol,
                        win.count, win.total() * m_LineBet);
        }
    }
    return wins.total() * m_LineBet;
}

Money Czarizidiziro::getPayOut(slot::Line line, int count) const {
    // Clamped so that the slice stays within the line: a negative count gives an empty run, and
    // one too large gives the whole line.
    const slot::Line run = line.first(std::min<std::size_t>(std::max(count, 0), line.size()));
    // A run takes the price of its first symbol that is neither wild nor 0: Wild, Dice, Dice at a
    // count of 3 is priced as three Dice. A run of wilds alone, or an empty one, is priced as
    // Wild.
    const auto paid = std::ranges::find_if(run, [](int symbol) { return symbol != Wild && symbol != 0; });
    const int symbol = paid == run.end() ? Wild : *paid;
    return slot::JackpotPays{kPays}({.symbol = symbol, .count = count}, line) * m_LineBet;
}

void Czarizidiziro::CalculateScore() {
    BeginResult();
    for (int reel = 0; reel < m_Window.reels(); ++reel)
        logInfo("---------- %d %d %d --------------", m_Window[reel][0], m_Window[reel][1],
                m_Window[reel][2]);
    const Money win = EvaluateSpin();
    // Kept for ShowPayoutResult, which may come later in the spin and must still know that the
    // jackpot was won.
    m_IsJackpotSpin = m_IsJackpotWin;
    logInfo("---m_Award =  %" PRId64, win);
    m_ResultDelay = kResultDelay;
    m_IsMiniSlotMultiplied = false;
    // The strips never show a mini slot together with three scatters.
    if (m_Window.count(MiniSlot) > 0) return QueueMiniSlot(win);
    if (win > 0) m_ResultDelay += kCreditDelay;
    ShowResult(win, win);
    // Auto-play waits twice as long after a win, which gives the player time to see it.
    m_AutoDelay = win > 0 ? 2 * kAutoDelayMs : kAutoDelayMs;
    if (HasScatterTrigger()) QueueBonus("small_wheels", [this] { playScatter(); });
    FinishResult(win);
}

// Taking the banked win hands it over to this payout. In free spins it also joins the total that
// showFreeSpinEnd shows and clears.
void Czarizidiziro::ShowPayoutResult(float delay) {
    const Money win = m_LastWin = TakeBankedWin();
    m_LastStopTime = slot::nowMs();
    ScoreWin(win);
    if (m_FreeSpinMode) m_FreeSpinWin += win;
    // A count already running is left to finish, not started again.
    if (!IsWinCounting()) DisplayWinMoney(win);
    // A big win's popup opens with the prize, which is in the balance `delay` later either way.
    // A jackpot's spin opens no big win, for its mini slot neither, though the jackpot's popup has gone.
    m_IsBigHitMission = !m_IsJackpotSpin && CheckBigHitMission(win);
    if (m_IsBigHitMission) ShareBigHitAndSettle(win, delay);
    // Must be noted before WaitFromPayout, which measures from this frame.
    m_PayoutFrame = engine::Director::instance().frameCount();
    WaitFromPayout(delay);
    m_Steps.then([this] { SettleWin(); }).runsOn();
}

void Czarizidiziro::OnFeatureDue() {
    // The exchange clears the flag, so pending free spins are logged once, and ahead of whatever
    // feature is due.
    if (std::exchange(m_FreeSpinsPending, false)) return logInfo("start free spin");
    const std::string& due = DueFeature();
    logInfo(due.empty() ? "end bonus" : due == "mini_slot" ? "start minislot" : "start bonus");
}

// Waits until a frame counted from the payout, not from the call, so waits for the same payout do
// not add up. At 60 frames a second, 0.5 s after frame 100 is frame 130; if that has passed, the
// wait is over at once.
void Czarizidiziro::WaitFromPayout(float seconds) {
    const auto due =
        m_PayoutFrame + static_cast<std::uint64_t>(std::lround(seconds * engine::kFramesPerSecond));
    m_Steps.until([due] { return engine::Director::instance().frameCount() >= due; }).runsOn();
}

void Czarizidiziro::DisplayWinMoney(Money win) {
    if (!m_IsMiniSlotMultiplied) return CSlotBaseFeatured::DisplayWinMoney(win);
    // Each multiplied display lengthens the result's delay, to leave time for the count. The
    // counter starts at the line win and adds the difference: from 200 to a win of 1000 it adds
    // 800.
    m_ResultDelay += kCreditDelay;
    m_WinCounter->StartIncreaseAnimation(m_LineWinBeforeMiniSlot, win - m_LineWinBeforeMiniSlot, false,
                                         0.001f);
}

void Czarizidiziro::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseFeatured::DisplayReel(stops, offsets);
    // With no hits nothing is dimmed; otherwise every cell would be.
    if (m_HitList.empty()) return;
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && !IsHit({reel, row})) icon->setOpacity(kDimmed);
        }
    }
}

CSlotIcon* Czarizidiziro::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    // The base is asked not to animate, because the choice of animation is made below.
    CSlotIcon* icon = CSlotBaseFeatured::GetIconObjectByID(id, false, alwaysNew);
    if (!icon || !animate) return icon;
    icon->m_IsAnimating = true;
    // Scatters and ids from MiniSlot up play their own animation once; the others get the increase
    // animation.
    id == Scatter || id >= MiniSlot ? icon->StartAnimationOnce() : icon->StartIncreaseAnimation();
    return icon;
}

// Gives the point of the box nearest to the cell's centre, each axis on its own. For a box from x
// 100 to 300, a centre at 350 gives 300, and one at 180 stays.
Vec2 Czarizidiziro::NearCell(Cell cell, std::string_view box) const {
    const Rect area = m_Layout.box(box);
    const Vec2 centre = m_Layout.cellCentre(cell);
    return {std::clamp(centre.x, area.x, area.x + area.width),
            std::clamp(centre.y, area.y, area.y + area.height)};
}

}  // namespace zarizidiziro
