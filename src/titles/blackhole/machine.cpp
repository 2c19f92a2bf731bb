#include "titles/blackhole/machine.h"

#include "core/notification_center.h"
#include "engine/clipping.h"
#include "slot/utils.h"

namespace blackhole {

using namespace engine;

namespace {

// On the reels every symbol but the low ones is its still picture; the low ones stand as their still picture
// over their animation file.
constexpr auto kStill = slot::IconKind::Single;
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "SingleIcon/icon_jackpot_01", kStill},
    {Scatter, "SingleIcon/icon_scatter_01", kStill},
    {Mid1, "SingleIcon/icon_mid_01_01", kStill},
    {Mid2, "SingleIcon/icon_mid_02_01", kStill},
    {Mid3, "SingleIcon/icon_mid_03_01", kStill},
    {Mid4, "SingleIcon/icon_mid_04_01", kStill},
    {Low1, "icon_low_01", slot::IconKind::Ccbi2Sprite, "icon_low_01"},
    {Low2, "icon_low_02", slot::IconKind::Ccbi2Sprite, "icon_low_02"},
    {Low3, "icon_low_03", slot::IconKind::Ccbi2Sprite, "icon_low_03"},
    {Low4, "icon_low_04", slot::IconKind::Ccbi2Sprite, "icon_low_04"},
    {BlackHole, "SingleIcon/icon_blackholewild_01", kStill},
    {Planet, "SingleIcon/icon_wild_x1_01", kStill},
    {PlanetX2, "SingleIcon/icon_wild_x2_01", kStill},
    {PlanetX3, "SingleIcon/icon_wild_x3_01", kStill},
    {PlanetX4, "SingleIcon/icon_wild_x4_01", kStill},
    // A winning symbol of the result plays its sheet in its cell, as the result and the black hole's show
    // draw it; the low ones play their animation files as they stand.
    {Jackpot + ZUzirodedo::kLitCode, "icon_jackpot"},
    {Scatter + ZUzirodedo::kLitCode, "icon_scatter"},
    {Mid1 + ZUzirodedo::kLitCode, "icon_mid_01"},
    {Mid2 + ZUzirodedo::kLitCode, "icon_mid_02"},
    {Mid3 + ZUzirodedo::kLitCode, "icon_mid_03"},
    {Mid4 + ZUzirodedo::kLitCode, "icon_mid_04"},
    {BlackHole + ZUzirodedo::kLitCode, "icon_blackholewild_change"},
    {Planet + ZUzirodedo::kLitCode, "icon_wild_x1"},
    {PlanetX2 + ZUzirodedo::kLitCode, "icon_wild_x2"},
    {PlanetX3 + ZUzirodedo::kLitCode, "icon_wild_x3"},
    {PlanetX4 + ZUzirodedo::kLitCode, "icon_wild_x4"},
};

constexpr bool hasLitPicture(int id) {
    return std::ranges::find(kSymbols, id + ZUzirodedo::kLitCode, &slot::SymbolArt::id) != std::end(kSymbols);
}

// What the result and the black hole's show play of the symbols: their frame sheets, the low ones as on the
// reels (the black hole's own is with the scene's art).
constexpr slot::SymbolArt kAnimatedSymbols[]{
    {Jackpot, "icon_jackpot"},
    {Scatter, "icon_scatter"},
    {Mid1, "icon_mid_01"},
    {Mid2, "icon_mid_02"},
    {Mid3, "icon_mid_03"},
    {Mid4, "icon_mid_04"},
    {Low1, "icon_low_01", slot::IconKind::Ccbi2Sprite, "icon_low_01"},
    {Low2, "icon_low_02", slot::IconKind::Ccbi2Sprite, "icon_low_02"},
    {Low3, "icon_low_03", slot::IconKind::Ccbi2Sprite, "icon_low_03"},
    {Low4, "icon_low_04", slot::IconKind::Ccbi2Sprite, "icon_low_04"},
    {Planet, "icon_wild_x1"},
    {PlanetX2, "icon_wild_x2"},
    {PlanetX3, "icon_wild_x3"},
    {PlanetX4, "icon_wild_x4"},
};

// What the result and the black hole's show play, by the ids that they stand for there.
constexpr int kPlanetIn = 111;
constexpr int kBlackHoleEffect = 200;
constexpr int kBonusBlackHole = 999;
constexpr int kScatterAppear = 1000;
constexpr int kHoldMarker = 1001;
constexpr int kPumpingFrames = 12;
constexpr slot::SymbolArt kSceneArt[]{
    {BlackHole, "icon_blackholewild_change"},
    {kPlanetIn, "icon_wild_x1_in"},
    {112, "icon_wild_x2_pumping", slot::IconKind::TwoAni, "icon_wild_x2_pumping_after_loop", kPumpingFrames},
    {113, "icon_wild_x3_pumping", slot::IconKind::TwoAni, "icon_wild_x3_pumping_after_loop", kPumpingFrames},
    {114, "icon_wild_x4_pumping", slot::IconKind::TwoAni, "icon_wild_x4_pumping_after_loop", kPumpingFrames},
    {kBlackHoleEffect, "eff_blackhole"},
    {kBonusBlackHole, "scatter_blackhole"},
    {kScatterAppear, "icon_scatter_appear"},
    {kHoldMarker, "icon_hold"},
};
constexpr slot::SymbolArt kPumpingArt[]{{PlanetX2, "icon_wild_x2_pumping"},
                                        {PlanetX3, "icon_wild_x3_pumping"},
                                        {PlanetX4, "icon_wild_x4_pumping"}};
constexpr slot::SymbolArt kPumpingLoopArt[]{{PlanetX2, "icon_wild_x2_pumping_after_loop"},
                                            {PlanetX3, "icon_wild_x3_pumping_after_loop"},
                                            {PlanetX4, "icon_wild_x4_pumping_after_loop"}};
constexpr slot::SymbolArt kWildOutArt[]{{Planet, "icon_wild_x1_out"},
                                        {PlanetX2, "icon_wild_x2_out"},
                                        {PlanetX3, "icon_wild_x3_out"},
                                        {PlanetX4, "icon_wild_x4_out"}};

// The reels pull back for seven steps before they run; the outcome is fixed five steps into the run. A quick
// stop steps every frame and still draws the pull and each reel's bounce.
constexpr int kWindUpSteps = 7;
// The last result stands on the strips until this many steps into the run.
constexpr int kLastWindowSteps = 7;
constexpr slot::ReelMotion kMotion = [] {
    slot::ReelMotion motion = CSlotBaseExt25r60::kMotion;
    motion.windUpSteps = kWindUpSteps;
    motion.fastStepsBounce = true;
    return motion;
}();

// A won line runs from left of the first reel through its row on each reel to right of the last.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, kRows>{165, 320, 475});

constexpr Vec2 kLineNumberLeft{45, 0};
constexpr Vec2 kLineNumberRight{870, 0};

constexpr int kJackpotFontSize = 22;
constexpr int kLineBetFontSize = 24;
constexpr int kTotalBetFontSize = 25;

constexpr slot::MachineData kMachine{
    .strips = kStartUpStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = {.hitUp = 72, .hitDown = 66, .freeSpinUp = 2002, .freeSpinDown = 69},
    .scatterThreshold = kScatterThreshold,
    .motion = kMotion,
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {51, 204, 255, 204},
              .lineColor2 = {102, 255, 255, 204},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,  // over the show on the effect layer
              // Each bet's amount stands a little below its plate's middle.
              .betList = {.textOffset = {0, -24},
                          .normalColor = {255, 255, 255},
                          .selectedColor = {253, 228, 15},
                          .fontSize = 26},
              .betButton = false,
              .numberedOnLeft = ZUzirodedo::initializeWinNumberPos},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 10, Mid1)},
        .columns = {{1, {1}, 1, 18, {}, true},
                    {1, {2, 2}, 1, 20, {}, true},
                    {4, slot::numbers(3, 10), 3, 21}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 84,
        .create = ZUzirodedo::scene,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .quirks = {.keepsWinCounter = true},
    });
    return kTitle;
}

void ZUzirodedo::InitVal() {
    m_SoundFolder = "Sound/";  // the package keeps its sounds and music in "Sound"
    CSlotBaseExt25r60::InitVal();
    m_LastWindow = {kReels, kRows};
}

void ZUzirodedo::InitPost() {
    CSlotBaseExt25r60::InitPost();
    m_JackpotText->SetFontSize(kJackpotFontSize);
    m_LineBetText->SetFontSize(kLineBetFontSize);
    m_TotalBetText->SetFontSize(kTotalBetFontSize);
    // The black hole grows well past its cell; on the bottom row it would spread over the console.
    const engine::Vec2 window = m_Layout.window.origin();
    const float consoleTop = m_Layout.box("menu").maxY() - window.y;
    constexpr float kFar = 4000;  // past every edge of any screen
    m_EffectLayer = m_MachineLayer->addAt(engine::ClipRectNode::create({-kFar, consoleTop, 2 * kFar, kFar}),
                                          window, kOverEffects);
    Observe(ZUzirodedoBonusIn::kDoneNotice, [this] { BonusEnterThird_PrepareBonusRun(); });
    schedule(&ZUzirodedo::WinCoinSpritePumping);
    PrepareIcons();
    DisplayFakeReel();
}

void ZUzirodedo::makeWinLineDrawer() {
    CSlotBaseExt25r60::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// The numbers stand over the show on the effect layer and beneath the lines that end over them, the bonus's
// pictures and its total. Each picture is the cabinet's height, from the foot of the screen.
void ZUzirodedo::makeWinLineNumber() {
    CSlotBaseExt25r60::makeWinLineNumber();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        engine::Sprite* number = m_LineNumbers[line];
        number->setZOrder(slot::kLineNumberDepth);
        number->setAnchorPoint(kAnchorBottomLeft);
        number->setPosition(initializeWinNumberPos(line, m_LineCount) ? kLineNumberLeft : kLineNumberRight);
    }
}

// One of each symbol for each reel, so that the first spins make none.
void ZUzirodedo::PrepareIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (const slot::SymbolArt& art : kSymbols) {
            if (art.id < kLitCode) GetIconObjectByID(art.id, false);
        }
    }
    ClearReel();
}

void ZUzirodedo::DisplayFakeReel() {
    ClearColorTranform(true);
    m_HasLastWindow = m_IsResultShown = false;
    m_EffectLayer->removeAllChildren();
    m_HitList.clear();
    UpdateReelArray();
    m_ReelPos = {};
    RedisplayReel();
}

// The strips of the mode; the last result stands on them for the first steps of a spin, two past the
// outcome's, so that the reels start with what it showed. It stands there at rest as well, so that the
// drawing of the reels as a spin starts shows it too, not the plain strips' symbols for a frame. The black
// hole stands on them once the outcome is fixed.
void ZUzirodedo::UpdateReelArray() {
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kNormalStrips);
    const bool spinning = m_SpinState == slot::SpinState::Spinning;
    const bool fixed = spinning && m_IsOutcomeFixed;
    if (m_HasLastWindow && !(spinning && m_StepsLeft < m_SpinSteps - kLastWindowSteps)) {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row)
                m_ReelArray.at(reel, m_LastStops[reel] + row) = m_LastWindow[reel][row];
        }
    }
    if (m_BlackholeStripPos && fixed) {
        m_ReelArray.at(kMiddleReel, *m_BlackholeStripPos) = BlackHole;
        m_IsBlackholeActive = true;
    }
}

// The icons that a result greyed or the scatters' show darkened come back in their own colours.
void ZUzirodedo::ClearColorTranform(bool restore) {
    m_IconPool.forEach([this, restore](CSlotIcon& icon) {
        if (!restore || icon.color() != engine::kWhite) ChangeColorTranform(&icon, kOpaque, restore);
    });
}

bool ZUzirodedo::RunReel() {
    if (!CSlotBaseExt25r60::RunReel()) return false;
    m_IsResultShown = false;
    m_EffectLayer->removeAllChildren();
    ClearColorTranform(true);
    // The reels stand in their still pictures at once, also when auto-play starts the spin after this frame's
    // reels were drawn.
    RedisplayReel();
    m_ChangeIcon = m_BlackholeEffect = nullptr;
    m_IsBlackholeActive = false;
    m_BlackholeStripPos.reset();
    m_JackpotSoundPlayed = false;
    m_StopSoundCount = kReels - 1;
    removeEffect();
    m_PlanetWilds.clear();
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    m_BlackholeRoll = CMiscFunc::GetRandomIntUnder(100);
    if (m_FreeSpinMode) displayBonusSpinLeft(--m_FreeSpinLeft);
    return true;
}

// The last spin's symbol and scene sheets go from the frame cache; what is still on show keeps its pictures,
// and the next icon that needs one reads its sheet again.
void ZUzirodedo::removeEffect() {
    for (const char* name : {"icon_jackpot",
                             "icon_scatter",
                             "icon_mid_01",
                             "icon_mid_02",
                             "icon_mid_03",
                             "icon_mid_04",
                             "icon_blackholewild_change",
                             "icon_wild_x1",
                             "icon_wild_x1_in",
                             "icon_wild_x2",
                             "icon_wild_x2_pumping",
                             "icon_wild_x2_pumping_after_loop",
                             "icon_wild_x3",
                             "icon_wild_x3_pumping",
                             "icon_wild_x3_pumping_after_loop",
                             "icon_wild_x4",
                             "icon_wild_x4_pumping",
                             "icon_wild_x4_pumping_after_loop",
                             "eff_blackhole",
                             "scatter_blackhole",
                             "icon_scatter_appear",
                             "icon_hold"})
        removeCache(m_Folder.c_str(), name);
    CMiscFunc::PurgeMemoryLite();
}

void ZUzirodedo::StopReel() {
    CSlotBaseExt25r60::StopReel();
    for (const auto& child : m_EffectLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
    }
}

void ZUzirodedo::removeCache(const char* folder, const char* name) {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder, name));
}

// Steering reads the plain strips. Once the stops are known, a planet of the middle reel may become the
// black hole.
void ZUzirodedo::FixOutcome() {
    const bool hadLastWindow = std::exchange(m_HasLastWindow, false);
    UpdateReelArray();
    m_HasLastWindow = hadLastWindow;
    CSlotBaseExt25r60::FixOutcome();
    preCalculatePlayLines(m_Targets);
    if (m_FreeSpinMode) return;
    m_BlackholeStripPos = blackHolePosition(m_PreWindow, m_Targets[kMiddleReel], m_BlackholeRoll);
    UpdateReelArray();
}

void ZUzirodedo::preCalculatePlayLines(const Stops& stops) { m_PreWindow = m_ReelArray.window(stops, kRows); }

bool ZUzirodedo::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(BlackHole) > 0 || CSlotBaseExt25r60::CheckIfHitReel(targets);
}

// A line that pays a single chip is paid, but neither drawn nor lit unless it runs over all five reels.
Money ZUzirodedo::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = slot::evaluateLines(m_Window, ActiveLines(), kLineRules, kLinePays);
    if (checkOnly) return wins.pay() * m_LineBet;
    slot::LineWins shown;
    for (const slot::LineWin& win : wins) {
        if (win.pay * m_LineBet > 1 || win.count == kReels) shown.add(win.line, win);
    }
    RecordWins(shown);
    m_Wins = wins;
    m_LineWin = wins.pay() * m_LineBet;
    m_MultiplierExtra = wins.extra() * m_LineBet;
    return m_LineWin + m_MultiplierExtra;
}

Money ZUzirodedo::getPayOut(slot::Line line, int count) const {
    return kLinePays({paysAs(line[0]), count}, line) * m_LineBet;
}

void ZUzirodedo::StoppedSpin() {
    // A reel's stop is announced once as the reels still moving fall to the count: 4 as the first stops.
    while (m_StopSoundCount >= 0 && m_MovingReelCount <= m_StopSoundCount) {
        const int reel = kReels - 1 - m_StopSoundCount--;
        playReelStopSound();
        if (reel % 2 == 0) playSpecialAppear(reel);
    }
    CSlotBaseExt25r60::StoppedSpin();
}

// A scatter shows while there may still be three; the black hole sounds when the middle reel brings it.
void ZUzirodedo::playSpecialAppear(int reel) {
    const int scatters = m_Window.count(Scatter, reel + 1);
    if (reel == kMiddleReel && m_Window.count(BlackHole, reel + 1) > 0) playBlackholeAppearSound();
    const int needed = reel == 0 ? 1 : reel == kMiddleReel ? 2 : kScatterThreshold;
    if (scatters < needed) return;
    for (const slot::Cell cell : m_Window.find(Scatter)) {
        if (cell.reel != reel) continue;
        // It bursts out of its scatter, whose cell it outgrows: its middle on the cell's.
        const Ref<CSlotIcon> appear = GetIconObjectByIDforScene(kScatterAppear);
        if (appear) {
            PlayOnEffectLayer(appear, m_Layout.cellInWindow(cell) - appear->contentSize().center(),
                              kAppearFrame);
        }
        playScatterAppearSound();
    }
}

std::string ZUzirodedo::CurrentFeature() const {
    if (m_IsBonusStage && !m_FreeSpinMode) return "bonus_stage";
    return CSlotBaseExt25r60::CurrentFeature();
}

int ZUzirodedo::SymbolPicture(int id, Cell cell) const {
    return m_IsResultShown && IsHit(cell) && hasLitPicture(id) ? id + kLitCode : id;
}

Ref<CSlotIcon> ZUzirodedo::GetIconObjectByIDforScene(int id) const {
    const bool ownArt = std::ranges::find(kSceneArt, id, &slot::SymbolArt::id) != std::end(kSceneArt);
    return slot::makeIcon(ownArt ? std::span<const slot::SymbolArt>(kSceneArt) : kAnimatedSymbols, id,
                          m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> ZUzirodedo::GetIconObjectByIDforScene_Pumping(int id) const {
    return slot::makeIcon(kPumpingArt, id, m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> ZUzirodedo::GetIconObjectByIDforScene_Pumping_Loop(int id) const {
    return slot::makeIcon(kPumpingLoopArt, id, m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> ZUzirodedo::GetIconObjectByIDforScene_WildOut(int id) const {
    return slot::makeIcon(kWildOutArt, id, m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> ZUzirodedo::GetStillIcon(int id) const {
    const auto art = std::ranges::find(kSymbols, id, &slot::SymbolArt::id);
    if (art == std::end(kSymbols) || art->kind != kStill) return nullptr;
    return slot::makeIcon(kSymbols, id, m_Folder, m_Layout.cell);
}

// Played once from `at`, its lower left corner in the window; null if the picture is not in the tables.
CSlotIcon* ZUzirodedo::PlayOnEffectLayer(const Ref<CSlotIcon>& icon, Vec2 at, float frameTime) {
    if (!icon) return nullptr;
    icon->setPosition(at);
    m_EffectLayer->addChild(icon);
    icon->StartAnimationOnce(frameTime);
    return icon.get();
}

Vec2 ZUzirodedo::CellCorner(slot::Cell cell) const {
    return m_Layout.cellInWindow(cell) - m_Layout.cell.center();
}

}  // namespace blackhole
