#include "titles/dodezorivare/machine.h"

namespace dodezorivare {

namespace {

using enum slot::IconKind;

constexpr int kLandingFrames = 20;
constexpr int kMultiplierFrames = 12;
constexpr float kHitSoundDelay = 0.1f;
constexpr float kHighSoundDelay = 0.6f;
constexpr float kLateWildSoundDelay = 2.6f;
constexpr float kHitFrameSeconds = 70 / 60.0f;
constexpr int kBonusEndHaste = 1600;  // the first spin after the free spins comes 400 ms after their end
constexpr int kClosingPictureFrames = 18;
constexpr float kScatterShow = 2 + engine::kFrameSeconds;  // more than 2 s
constexpr int kSpinNumFrames = 50;    // the free-spin panel counts a spin off on this frame of it
constexpr int kEdgeRowsRedraws = 70;  // the running reels show the rows beyond the window for so many frames
constexpr int kJackpotFontSize = 25;
constexpr float kBetTextScale = 0.7f;
constexpr engine::Color kBarTextColour{255, 255, 255};
constexpr engine::Vec2 kBetTextShift{-8, 0};

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_bison_jackpot"},
    {Scatter, "icon_bison_scatter"},
    {Buffalo, "icon_bison_buffalo_hit"},
    {Puma, "01_puma", Ccbi2Sprite, "icon_bison_puma"},
    {Eagle, "02_eagle", Ccbi2Sprite, "icon_bison_eagle"},
    {Hyena, "03_hyena", Ccbi2Sprite, "icon_bison_hyena"},
    {Gazelle, "04_gazelle", Ccbi2Sprite, "icon_bison_gazelle"},
    {Ace, "05_a", Ccbi2Sprite, "icon_bison_a"},
    {King, "06_k", Ccbi2Sprite, "icon_bison_k"},
    {Queen, "07_q", Ccbi2Sprite, "icon_bison_q"},
    {Jack, "08_j", Ccbi2Sprite, "icon_bison_j"},
    {Bonus, "icon_bison_bonus"},
    {SunsetWild, "icon_bison_sunsetwild_01", TwoAni, "icon_bison_sunsetwild_02", kLandingFrames},
    {SunsetWildX1, "icon_bison_sunsetwild_1x_01", TwoAni, "icon_bison_sunsetwild_1x_02", kMultiplierFrames},
    {SunsetWildX2, "icon_bison_sunsetwild_2x_01", TwoAni, "icon_bison_sunsetwild_2x_02", kMultiplierFrames},
    {SunsetWildX3, "icon_bison_sunsetwild_3x_01", TwoAni, "icon_bison_sunsetwild_3x_02", kMultiplierFrames},
    {SunsetWildX4, "icon_bison_sunsetwild_4x_01", TwoAni, "icon_bison_sunsetwild_4x_02", kMultiplierFrames},
    {BuffaloWild, "icon_bison_buffalowild_hit"},
    {ScatterAppear, "00_scatter", Ccbi2Sprite, "icon_bison_scatter2"},
    {HitFrame, "icon_bison_hit"},
    {BisonRunner, "icon_bison_run"},
    {IntroChange, "icon_bison_buffalowild_change"},
    {RunChange, "icon_bison_buffalowild_change"},
    {BuffaloWaitFrame, "icon_bison_reel"},
    {ScatterWaitFrame, "icon_bison_reel2"},
};

constexpr slot::MachineData kMachine = CSlotBaseHero::withFamily({
    .strips = kStartStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    // A room of the four-wild jackpot takes seven in ten drawn jackpots away.
    .partyCut = slot::PartyCut::MostJackpots,
    .bonusSpins = kFreeSpins,
    // Each bet's amount stands 10 below its entry's middle (InitPost moves it 8 left as well).
    .style = {.betList = {.textOffset = {20, -10}, .normalColor = {0, 0, 0}, .fontSize = 29},
              .music = "Normal_BG.mp3"},
    // A popup holds none of the way into the free spins or out of them, only the spins themselves.
    .featured = {.featureRunsOn = true, .resultEndRunsOn = true},
    // The lines of a win stand 1.3 s, sounding as they show, before the payout goes on, and the balance shows
    // the win half a second after the score or after the count; a popup over the show holds none of it.
    .hero = {.beforeLines = 0.02f,
             .linesFromScore = true,
             .linesStandWin = 1.3f,
             .linesStandLoss = 0.1f,
             .beforeCredit = 0.5f,
             .creditAfterPump = 0.5f,
             .winSoundWithLines = true,
             .payoutRunsOn = true},
});

// A line runs through the middle of each reel at its row, from a little left of the window to a little right
// of it.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {110, 185, 340, 485, 630, 775, 850},
                                                std::array<float, kRows>{130, 250, 365, 485});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        // Numbers 2 and 3 are the wilds, which pay as the jackpot symbol; 4 to 12 the symbols from the
        // buffalo on.
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 12, Buffalo)},
        .columns = {{1, {1, 2, 2}, 1, 20}, {3, {3}, 2, 22}, {5, slot::numbers(4, 12), 2, 18}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 72,
        .create = slot::sceneOf<CDodezOrivare>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

const char* CDodezOrivareBonusIn::fileFor(int freeSpins) {
    return freeSpins == 15 ? "bonus_in_02.ccbi" : freeSpins == 20 ? "bonus_in_03.ccbi" : "bonus_in_01.ccbi";
}

void CDodezOrivareBonusIn::setFreeSpinCount(int count) {
    m_FreeSpinCount = count;
    setFileFullName(fileFor(count));
}

void CDodezOrivare::InitPost() {
    CSlotBaseHero::InitPost();
    // The intro and the closing picture, both from the bonus folder, across the middle of the screen, 315 up.
    m_IntroAt = engine::Vec2{slot::kScreen.width / 2, 315};
    m_ClosingPictureAt = {slot::kScreen.width / 2, 315};
    m_ClosingPicture = "bonus/congratulations.png";
    // The bar's texts in white, the bets a little smaller than the jackpot.
    m_JackpotText->SetFontSize(kJackpotFontSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->setScale(kBetTextScale);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetColor(kBarTextColour);
    // Each bet's amount stands 8 left of its entry's middle, and 10 below it.
    m_BetList->SetBetTextPosition(kBetTextShift);
    // The scatters light 1 s after a trigger's payout (2 s after a losing one's), counted from the frame
    // after it, in which the award is first looked at, or as its multipliers' count ends if that is later;
    // they play for more than 2 s to the free spins' music, the intro coming on the first frame past them, as
    // the wait before them ends, and the intro gives way to the buffalo staircase without a fade; the free
    // spins start 2.5 s after its last reel has changed.
    m_BonusWaits = {.afterAWin = 1000,
                    .afterNoWin = 2000,
                    .afterStop = 0,
                    .fromFrameAfterLines = true,
                    .scatterShow = kScatterShow,
                    .musicWithScatters = true,
                    .bonusSymbolFrames = 0,
                    .panel = BonusWaits::Panel::AfterIntro};
    m_BonusBackdropFades = false;
    // The free spins play over the base game's background; only the console changes for them.
    m_HasBonusBackdrop = false;
    // Auto-play goes off as the scatters light, a second or two after the free spins' opening.
    m_AutoPlayOffAtScore = false;
    m_AutoPlayOffWithScatters = true;
    m_BonusMenu = "bg_menu_bonus.png";
    // The end's sound plays again 0.3 s into the end, for a big pot as for any, and the closing picture comes
    // on the frame after, its times from the frame after that; the reels of the base game come a second after
    // the sound with the spin buttons in the panel's place, the last free spin's reels and the multiplier
    // pictures over them standing until then, and the win counter goes as the picture starts to fade; free
    // spins that won nothing close without it.
    m_BonusEndTimes = {.afterLastStop = 2,
                       .pictureStands = 2,
                       .pictureFrames = kClosingPictureFrames,
                       .bigPotPictureFrames = kClosingPictureFrames,
                       .reelsBack = 1,
                       .counterGoes = 2,
                       .pictureForEmptyPot = false,
                       .soundWithPicture = true,
                       .pictureAFrameLater = true,
                       .clearsWindow = false,
                       .controlsWithReels = true,
                       .effectsWithReels = true};
    m_BonusEndHaste = kBonusEndHaste;
    // The end brings every symbol of the last free spin back to full strength but the plain sunset wild.
    m_EndLeavesAsItIs = SunsetWild;
    // The counter's pulse shrinks back at the wilds' own pace (winCoin_Pumping2); a big win in the free spins
    // holds the next one no longer than any other win.
    m_WinClearOfHits = true;         // the sunset wilds that make a win stay in sight
    m_MultipliedLinesApart = false;  // every won line stays white, multiplied or not
    m_BigWinRest = 0;
    m_SpinNumFrames = kSpinNumFrames;
    m_EdgeRowsRedraws = kEdgeRowsRedraws;
    initEffect();
}

// The hit frames and the lit scatters are made as they play; the slots of the others start empty.
void CDodezOrivare::initEffect() {
    m_reelWaitSprites = {};
    m_scatterAppear.clear();
    m_bisonRunners.clear();
    m_changeSprites.clear();
    m_multiplySprites = {};
    m_machineHome = m_MachineLayer->position();
}

void CDodezOrivare::setReelIconPosition(CSlotIcon* sprite, int reel, int row) {
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(m_Layout.cellInWindow({reel, row}));
}

// The family's sounds under this title's names; both big wins sound alike, and the scatters light up to the
// free spins' music alone.
std::string CDodezOrivare::Sound(std::string_view name) const {
    static constexpr std::pair<std::string_view, const char*> kNames[]{
        {"bg", "Normal_BG.mp3"}, {"bonus_bg", "Freespin_BG.mp3"},
        {"win_100", "win.mp3"},  {"end_freespin", "Freespin_End.mp3"},
        {"madeScatter", ""},     {"bwin_1000", "bwin_300.mp3"},
    };
    for (const auto& [family, own] : kNames) {
        if (name == family) return own;
    }
    return CSlotBaseHero::Sound(name);
}

void CDodezOrivare::makeWinLineDrawer() {
    CSlotBaseHero::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CDodezOrivare::makeWinLineDrawer2() {
    CSlotBaseHero::makeWinLineDrawer2();
    m_WinLineDrawer2->setAllLine(kLinePoints);
}

bool CDodezOrivare::RunReel() {
    if (!CSlotBaseHero::RunReel()) return false;
    m_bisonRunActive = false;
    m_changedCells.clear();
    m_reelWaitSteps = 0;
    m_prevSpinningReels = kReels - 1;
    m_buffaloStackSeen = false;
    m_reelWaitSprites = {};  // the effect layer has just been emptied
    m_scatterAppear.clear();
    m_bisonRunners.clear();
    m_changeSprites.clear();
    removeWildMultiplyEffect();
    clearDisplayReel2();
    if (m_FreeSpinMode) ClearReelDisplaySprite();
    return true;
}

void CDodezOrivare::ClearReelDisplaySprite() {
    StopReel();
    SetReelOpacity(kFaded);
}

void CDodezOrivare::ClearColorTranform(bool on, int kept1, int kept2, int kept3) {
    for (const engine::Ref<engine::Node>& node : m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || (icon->m_Id != kept1 && icon->m_Id != kept2 && icon->m_Id != kept3))
            node->setOpacity(on ? kOpaque : kFaded);
    }
}

void CDodezOrivare::clearDisplayReel2() {
    for (engine::Node* layer : {m_EffectLow, m_EffectHigh}) {
        for (const engine::Ref<engine::Node>& sprite : layer->children()) {
            if (auto* icon = dynamic_cast<CSlotIcon*>(sprite.get())) icon->StopAnimation();
            sprite->stopAllActions();
            sprite->setVisible(false);
        }
    }
}

// A winning window: the cells of the lines flash their frames for 70 frames, one frame a cell however many
// lines won through it, each on its cell's middle as our art is drawn, and each kind of winner has its
// sound, the wild's after the buffalo's when both won.
void CDodezOrivare::LastDisplayReel() {
    // The scatters lit as they landed go out as the window shows its result.
    stopScatterAppearEffect();
    CSlotBaseHero::LastDisplayReel();
    if (m_BaseWin <= 0) return;
    bool buffalo = false;
    bool sunset = false;
    std::array<std::array<bool, kRows>, kReels> hitMarks{};
    std::vector<CSlotIcon*> frames;
    for (const Cell cell : m_HitList) {
        const int symbol = m_Window[cell];
        buffalo = buffalo || isBuffalo(symbol);
        sunset = sunset || isSunsetWild(symbol);
        if (isSunsetWild(symbol) || hitMarks[cell.reel][cell.row]) continue;
        hitMarks[cell.reel][cell.row] = true;
        if (CSlotIcon* frame = PlayAt(*m_EffectLow, HitFrame, cell)) frames.push_back(frame);
    }
    after(kHitSoundDelay, [this] { playHitSound(); });
    if (buffalo) after(kHighSoundDelay, [this] { playHighSymbolHitSound(); });
    if (sunset) after(buffalo ? kLateWildSoundDelay : kHighSoundDelay, [this] { playWildHitSound(); });
    if (!frames.empty()) after(kHitFrameSeconds, [this] { StopHitEffect(); });
}

}  // namespace dodezorivare
