#include "titles/davududuvaz/machine.h"

#include "core/misc_func.h"
#include "core/sound.h"
#include "engine/sprite_frame.h"

namespace davududuvaz {

namespace {

constexpr int kFirstShareFrames = 100;  // from the line pay to the multiplier's lump
constexpr double kPulseGrowth = 0.1;
constexpr double kPulseTarget = 1.25;

// What the last spin may have loaded for its effects, the bonus intro and the infection, let go of as the
// next one starts.
constexpr const char* kSpinFrames[]{"icon_ccbi/bonus_text.png", "icon_ccbi/CReel_green.png",
                                    "icon_ccbi/infection.png",  "icon_ccbi/infection1.png",
                                    "icon_ccbi/infection3.png", "bonus/congratulations.png"};
constexpr int kOpeningFrames = 13;
constexpr const char* kSpinSheets[]{
    "multi_x2_hit",        "multi_x2_pumping",          "multi_x2",
    "multi_x4_hit",        "multi_x4_pumping",          "multi_x4",
    "multi_x8_hit",        "multi_x8_pumping",          "multi_x8",
    "payout_eff",          "icon_scatter_02",           "icon_stackhigh_change",
    "icon_stackhigh_wild", "icon_zombie_wild_stack",    "icon_wild2",
    "icon_wild2_hit",      "icon_zombie_wild_infection"};

constexpr float kOwnResolution = 1;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_jackpot"},
    {Scatter, "icon_scatter_01"},
    {StackHigh, "icon_stackhigh"},
    {High, "icon_high"},
    {Mid1, "icon_mid_1"},
    {Mid2, "icon_mid_2"},
    {Mid3, "icon_mid_3"},
    // The low symbols' files are read at their own resolution, as the green glow's is.
    {Low1, "icon_low1", slot::IconKind::Ccbi2, "", 1, kOwnResolution},
    {Low2, "icon_low2", slot::IconKind::Ccbi2, "", 1, kOwnResolution},
    {Low3, "icon_low3", slot::IconKind::Ccbi2, "", 1, kOwnResolution},
    {Low4, "icon_low4", slot::IconKind::Ccbi2, "", 1, kOwnResolution},
    {Wild, "icon_wild"},
    {Zombie, "icon_zombie_wild"},
    {ZombieX2, "icon_zombie_wild"},
    {ZombieX4, "icon_zombie_wild"},
    {ZombieX8, "icon_zombie_wild"},
    {InfectedHigh, "icon_stackhigh_wild"},
    {InfectedLow1, "icon_wild2"},
    {InfectedLow1 + 1, "icon_wild2"},
    {InfectedLow1 + 2, "icon_wild2"},
    {InfectedLow1 + 3, "icon_wild2"},
    {PayoutEffect, "payout_eff"},
    {ScatterHighlight, "icon_scatter_02"},
    {BonusZombie, "icon_zombie_wild"},
    {ZombieInfection, "icon_zombie_wild_infection"},
    {LowToWild, "icon_wild2"},
    {HighToWild, "icon_stackhigh_change"},
    {WildHit, "icon_wild2_hit"},
    {MultiPlain + 2, "multi_x2"},
    {MultiPlain + 4, "multi_x4"},
    {MultiPlain + 8, "multi_x8"},
    {MultiHit + 2, "multi_x2_hit"},
    {MultiHit + 4, "multi_x4_hit"},
    {MultiHit + 8, "multi_x8_hit"},
    {MultiPumping + 2, "multi_x2_pumping"},
    {MultiPumping + 4, "multi_x4_pumping"},
    {MultiPumping + 8, "multi_x8_pumping"},
};

constexpr engine::Color4 kLineColour{0, 255, 186, 255};

// The free spins' fixed zombie stands in rows 1 and 2 of the middle reel: the turning reel draws nothing
// there, the rows around it running on to its edges.
constexpr slot::MachineData heldZombieOverTheReel(slot::MachineData data) {
    data.motion.heldCellsHideRunning = true;
    return data;
}
constexpr int kFreeSpinModeFrames = 97;
constexpr float kReadyNextFreeSpin = 2;  // s after a free spin that won nothing
constexpr int kJackpotFontSize = 25;
constexpr float kBetTextScale = 0.7f;

constexpr slot::MachineData kMachine = heldZombieOverTheReel(CSlotBaseHero::withFamily(
    {
        .strips = kInitialStrips,
        .symbols = kSymbols,
        .pays = &kPays,
        .lineRules = kLineRules,
        .moduli = kModuli,
        .bonusSpins = kFreeSpins,
        // The bet texts stay in their entries' middles: moved (7, 42), they would stand across our entries'
        // top edge.
        .style = {.betList = {.spacing = 28, .normalColor = {208, 208, 208}, .fontSize = 29},
                  .payoutEffect = "payout_eff"},
        // The bonus's way in and its end's rest are looked for every frame, beneath a popup too.
        .featured = {.featureRunsOn = true, .resultEndRunsOn = true},
        // The lines show as the directions end, and the balance a moment later, a big win's too.
        .hero = {.beforeLines = 0, .beforeCredit = 0.1f, .bigWinAtBeforeCredit = true},
    },
    CSlotBaseHero::Variant::Ext40, kLineColour));

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, StackHigh)},
        .columns = {{1, {1, 2, 2}, 1, 19}, {3, slot::numbers(3, 11), 1, 20}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 78,
        .create = CDavuduDuvaz::scene,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        // Its buttons take no account of the settings drop-down.
        .quirks = {.playsUnderDropDown = true},
    });
    return kTitle;
}

CDavuduDuvaz::CDavuduDuvaz(const slot::Title& title) : CSlotBaseHero(title) {
    m_FirstShareFrames = kFirstShareFrames;
    m_PulseGrowth = kPulseGrowth;
    m_PulseTarget = kPulseTarget;
    // The free spins' reels stand in the intro's place as soon as it is over; the spins are armed on the next
    // frame, and auto-play starts the first on the frame after.
    m_BonusBackdropFades = false;
    m_BonusWaits.bonusSymbolFrames = 1;
    m_BonusWaits.panel = BonusWaits::Panel::WithIntro;
    m_BonusBack = "bg_back2.png";
    // The reels stand on the back picture itself, base game and free spins alike, with no picture of their
    // own and no backdrop over the free spins' back picture.
    m_HasReelBackground = false;
    m_HasBonusBackdrop = false;
    m_ShowsEmptyPot = true;
    m_WinSoundWithLines = true;
    m_EffectStays = EffectStays::UntilCounted;
    // The pot stands on the closing picture, over the base game's reels that come back a second in.
    m_BonusEndTimes = {.reelsBack = 1, .potStands = 3.5f, .potScale = 0.7f, .clearsWindow = false};
    m_BonusEndHaste = 1504;
    // Free-spin mode ends 97 frames into the picture and the controls unlock with it, the base game's music
    // coming back with the picture's end; after free spins that auto-play did not run, a tap spins again a
    // second after the mode's end, taking the picture and the pot away.
    m_BonusEndTimes.freeSpinModeFrames = kFreeSpinModeFrames;
    m_BonusEndTimes.musicWithMode = false;
    m_BonusEndTimes.controlsWithMode = true;
    m_BonusEndTimes.spinsWithMode = true;
    // The end's sound comes with its start, the count to the picture on the next frame, and the picture's
    // times from the frame after it came.
    m_BonusEndTimes.framesApart = true;
    m_BonusEndTimes.soundWithStart = true;
    // The pot stands on the closing picture, and grows with it as it fades.
    m_BonusEndTimes.potGrowsWithPicture = true;
    m_ClosingPicture = "bonus/congratulations.png";
    m_PayoutEffectScale = 1.5f;
    m_WinClearOfHits = true;         // the bottom row's wilds and zombies stay in sight
    m_MultipliedLinesApart = false;  // every won line in the title's own colour
    m_PicturesOverCounter = false;   // the counter, with the pot, stands over the intro and closing pictures
    m_ReadiesNextFreeSpin = kReadyNextFreeSpin;
}

void CDavuduDuvaz::InitPost() {
    m_TemplateLinePoints = true;
    // Its lines' points were set for cells from (107, 72) on the screen: the reels 73 up on a back picture 2
    // below the screen's foot, the symbols 6 left of their reels' places and 1 up. They go with our cells.
    m_TemplateLinePointsReels = {107, 72};
    CSlotBaseHero::InitPost();
    m_IntroAt = engine::Vec2{slot::kScreen.width / 2 - 1, 315};
    m_JackpotText->SetFontSize(kJackpotFontSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->setScale(kBetTextScale);
    // The symbols turning wild stand over the zombies' own icons, and both over the reels and under the
    // cabinet's front.
    m_ChangeLayer = AddWindowLayer(slot::kFrameDepth - 1);
    m_EffectLayer = AddWindowLayer(slot::kFrameDepth - 2);
    m_TopEffectLayer = AddWindowLayer(slot::kOverCabinetDepth + 2);
}

// The last spin's zombie, effects and sounds go as a spin is asked for, even one that the coin check then
// refuses.
bool CDavuduDuvaz::RunReel() {
    m_CentreStop = 0;
    m_StoppedReels = 0;
    m_ReelFastSoundId = CSoundBase::kNoSound;
    m_PredictionArmed = true;
    m_ZombieOnWin = false;
    m_PumpSteps = 0;
    m_Landing = {};
    m_MultiIcon = nullptr;
    m_ScatterHighlight1 = m_ScatterHighlight3 = nullptr;
    StopReel();
    ClearReel3();
    ClearReel4();
    ClearReel5();
    m_Logic.InitValues();
    core::sound().StopAllEffect();
    if (!CSlotBaseHero::RunReel()) return false;
    dropSpinArt();
    ClearColorTranform(true);
    if (m_FreeSpinMode) ClearReelDisplaySprite();
    return true;
}

void CDavuduDuvaz::ClearReelDisplaySprite() {
    StopReel();
    ClearColorTranform(false);
}

// Whatever is still on show keeps its pictures.
void CDavuduDuvaz::dropSpinArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* name : kSpinFrames) frames.removeFrame(Path(name));
    for (int number = 1; number <= kOpeningFrames; ++number)
        frames.removeFrame(Path(engine::format("icon_ccbi/opening_%.2d.png", number)));
    for (const char* name : kSpinSheets) frames.removeSheet(Path(std::string(name) + ".plist"));
    // Our art draws the zombie's stack as one picture rather than a sheet.
    frames.removeFrame(Path("icon_zombie_wild_stack.png"));
    CMiscFunc::PurgeMemoryLite();
}

// The framework's step; the middle reel's resting place is known once the outcome is.
void CDavuduDuvaz::GenerateNextReel() {
    const bool wasFixed = m_IsOutcomeFixed;
    CSlotBaseHero::GenerateNextReel();
    if (!wasFixed && m_IsOutcomeFixed) m_CentreStop = m_Targets[kZombieReel];
}

// Each reel as it comes to rest, left to right: the scatters so far, and the zombie flash once the middle
// reel is in. The last reel's green glow goes as the reels come to rest, before the score.
void CDavuduDuvaz::StoppedSpin() {
    for (; m_StoppedReels < LandedReelCount(); ++m_StoppedReels) {
        Scatter_CountFunc(m_StoppedReels + 1);
        if (m_StoppedReels == kZombieReel) ZombieCheckFunc();
    }
    if (m_StepsLeft == 0) HideGreenEffect();
    CSlotBaseHero::StoppedSpin();
}

// In free spins the fixed zombie stands over its two held cells.
void CDavuduDuvaz::DisplayReel(const Stops& stops, const Offsets& offsets) {
    m_DrawingRunning = true;
    m_DrawnStops = stops;
    CSlotBaseHero::DisplayReel(stops, offsets);
    m_DrawingRunning = false;
    for (const Cell cell : m_Held.cells()) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
    }
}

void CDavuduDuvaz::reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) {
    CSlotBaseHero::reelIconSetting(icon, layer, cell, offset);
    const int kind = stackKind(icon.m_Id);
    if (kind == 0 || &layer != m_IconLayer) return;
    const float halfCell = m_Layout.pitch().y / 2;
    if (StackKindAt({cell.reel, cell.row - 1}) == kind) {
        icon.setPositionY(icon.position().y - halfCell);
        icon.setVisible(true);
    } else if (cell.row < HighestDrawnRow(cell.reel)) {
        icon.setVisible(false);
    } else {
        icon.setPositionY(icon.position().y + halfCell);
        icon.setVisible(true);
    }
}

// What stands in a cell: the window's symbol at rest, the strip's beyond the window or while the reels turn.
int CDavuduDuvaz::StackKindAt(Cell cell) const {
    if (!m_DrawingRunning && cell.row >= 0 && cell.row < m_RowCount) return stackKind(m_Window[cell]);
    const Stops& stops = m_DrawingRunning ? m_DrawnStops : m_ReelPos;
    const slot::Strips& strips = m_DrawingRunning && ShowsSampleStrips() && m_SampleReelArray.reels() > 0
                                     ? m_SampleReelArray
                                     : m_ReelArray;
    const std::span<const int> strip = strips[cell.reel];
    return stackKind(strip[slot::wrap(stops[cell.reel] + cell.row, static_cast<int>(strip.size()))]);
}

// The turning reels are drawn a row beyond the window's edges, a reel at rest and the window within them.
int CDavuduDuvaz::HighestDrawnRow(int reel) const {
    const bool inWindowOnly = !m_DrawingRunning || m_Held.holdsReel(reel, m_RowCount) ||
                              (m_Motion.stoppedReelsInWindow && !IsReelRunning(reel));
    return inWindowOnly ? m_RowCount - 1 : m_RowCount;
}

std::string CDavuduDuvaz::CurrentFeature() const {
    if (m_InfectionArea) return "infection";
    if (m_GreenReel && m_SpinState == slot::SpinState::Spinning) return "green_reel";
    return CSlotBaseHero::CurrentFeature();
}

}  // namespace davududuvaz
