#include "titles/wildbells/machine.h"

#include "slot/depths.h"
#include "slot/pay_pages.h"

namespace wildbells {

using namespace engine;

namespace {

// The bars stand as their still picture, and play their animation file when they win.
constexpr auto kAnimated = slot::IconKind::Ccbi2Sprite;
constexpr slot::SymbolArt kSymbols[]{
    {Seven, "icon_wildbell_seven"},
    {ThreeBars, "wild bells_bar3", kAnimated, "bar3"},
    {TwoBars, "wild bells_bar2", kAnimated, "bar2"},
    {OneBar, "wild bells_bar1", kAnimated, "bar1"},
    {BellX1, "icon_wildbell_x1"},
    {BellX2, "icon_wildbell_x2"},
    {BellX3, "icon_wildbell_x3"},
    {Seven + kBlurred, "icon_seven_blur", slot::IconKind::Single},
    {ThreeBars + kBlurred, "icon_bar3_blur", slot::IconKind::Single},
    {TwoBars + kBlurred, "icon_bar2_blur", slot::IconKind::Single},
    {OneBar + kBlurred, "icon_bar1_blur", slot::IconKind::Single},
    {BellX1 + kBlurred, "icon_bell_x1_blur", slot::IconKind::Single},
    {BellX2 + kBlurred, "icon_bell_x2_blur", slot::IconKind::Single},
    {BellX3 + kBlurred, "icon_bell_x3_blur", slot::IconKind::Single},
};

// Position k of each reel holds row k of its opening layout, blanks elsewhere.
constexpr slot::StripTable<kReels, kStripLength> kOpeningStrips = [] {
    slot::StripTable<kReels, kStripLength> strips{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < 5; ++row) strips[reel][row] = kOpening[reel][row];
    }
    return strips;
}();

// Asked for as the machine is built, a call comes a frame after its time: the music is asked for a frame
// sooner so that it starts two seconds after the machine is built.
constexpr float kMusicAfter = 2 - engine::kFrameSeconds;

const slot::PayPages kPayPages{.count = 2, .hasBackground = false};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .lines = kPayLines,
    .moduli = {.hitUp = 138, .hitDown = 97, .freeSpinUp = 0, .freeSpinDown = 0},  // no free spins to steer
    // Five steps run before the outcome's, and the spin ends once the last reel's bounce is over. A running
    // reel creeps 5 points over a step (its rows' gap, none, and 5), and takes its rows a step at a time.
    .motion = {.framesPerStep = 3, .stopStagger = 17, .scrollPitch = 5, .waitsForBounce = true},
    .autoDelay = 500,
    // The bet list opens from its touch area; the console draws no bet button over it.
    .style = {.lineColor1 = {255, 214, 64, 204},
              .lineColor2 = {255, 255, 255, 204},
              .lineDrawer = true,
              .betList = {.textOffset = {0, -29}, .selectedColor = {255, 255, 255}},
              .betButton = false},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 75,
        .create = slot::sceneOf<CWildBell>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .betLevels = {{3'000, 6'000, 25'000, 100'000}},
        .payPages = &kPayPages,
        .quirks = {.silentSpin = true, .keepsWinCounter = true},
    });
    return kTitle;
}

CWildBell::~CWildBell() { engine::logInfo("~CWildBell()"); }

// The play strips take over from the opening ones with the first frame, their bells multiplied.
void CWildBell::UpdateReelArray() {
    CopyReelArray(kStrips);
    for (int reel = 0; reel < kReels; ++reel)
        m_ReelArray.replaceOnReel(reel, kBell, kBell + m_ReelBellMultiply[reel]);
}

void CWildBell::InitPost() {
    CSlotBaseThreeReels::InitPost();
    m_JackpotText->setVisible(false);  // this machine has no jackpot
    m_pMaxBetButton = AddButton("btn_max", "maxBetButton", [this] { OnMaxBetClick(); });

    // Each line's picture is drawn to the window's size, its line through the centres of the rows it crosses,
    // so all nine stand on the window's centre.
    const Vec2 centre = m_Layout.window.center();
    for (int line = 0; line < std::ssize(m_BetLineSprites); ++line) {
        Sprite* sprite = m_MachineLayer->addAt(Sprite::create(Path(format("CBet_line_%02d.png", line + 1))),
                                               centre, kBetLineDepth);
        sprite->setVisible(false);
        m_BetLineSprites[line] = sprite;
    }
    m_HitLayer = AddWindowLayer(slot::kReelsDepth + 1);
    // The win counter's shared digits keep their own spacing after a comma: 27 points closer, as a tighter
    // sheet would be, the digit after it covers the comma altogether.
    hideWinCoin();
    scheduleOnce(&CWildBell::playBGM, kMusicAfter);
}

void CWildBell::playBGM() { PlayBackgroundMusic("bg.mp3"); }

}  // namespace wildbells
