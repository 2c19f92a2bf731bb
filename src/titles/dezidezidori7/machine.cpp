#include "titles/dezidezidori7/machine.h"

#include "slot/depths.h"
#include "slot/pay_pages.h"
#include "slot/win_lines.h"

namespace dezidezidori7 {

using namespace engine;

namespace {

constexpr auto kAnimated = slot::IconKind::Ccbi2;
constexpr slot::SymbolArt kSymbols[]{
    {TripleSeven, "triple7"},        {Seven, "seven"},
    {Bar, "1bar", kAnimated},        {DoubleBar, "2bar", kAnimated},
    {TripleBar, "3bar", kAnimated},  {Cherry, "cherry", kAnimated},
    {kWild, "wild_spin", kAnimated},
};
constexpr slot::SymbolArt kMultiplierSymbols[]{{Times2, "x2"}, {Times3, "x3"}, {Times7, "x7"}};

// One line, through the middle row of the five.
constexpr std::array<slot::PayLine, 1> kPayLines{{{kPayRow, kPayRow, kPayRow}}};

constexpr int kBlankLift = 73;

// The drawer's lines from the left edge to the right: the pay line through the middle row, then the rows
// above and below it, which no line pays on.
// clang-format off
constexpr std::array<slot::LinePath, 3> kLinePoints{{
    {{{75, 328}, {175, 328}, {275, 328}, {375, 328}, {475, 328}, {575, 328}, {675, 328}}},
    {{{110, 365}, {185, 365}, {340, 365}, {485, 365}, {630, 365}, {775, 365}, {850, 365}}},
    {{{110, 250}, {185, 250}, {340, 250}, {485, 250}, {630, 250}, {775, 250}, {850, 250}}},
}};
// clang-format on

constexpr Color kCoinTextColor{255, 240, 0};
constexpr int kCoinTextSize = 28;
constexpr int kCoinButtonDepth = 6;
constexpr int kBonusReelDepth = slot::kFrameDepth;  // over the cabinet's front, which frames it
constexpr Vec2 kBonusReelAt{740, 78};
// Asked for as the machine is built, a call comes a frame after its time: the music is asked for a frame
// sooner so that it starts two seconds after the entrance tune.
constexpr float kMusicAfter = 2 - engine::kFrameSeconds;
constexpr float kPayLineEndX = 28;
constexpr float kPayLineY = 326;
constexpr float kGlowY = 325;
constexpr std::array<float, 3> kReelPicturesX{158, 375, 592};

const slot::PayPages kPayPages{.count = 3, .singlePage = true};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .lines = kPayLines,
    .moduli = {.hitUp = 348, .hitDown = 98, .freeSpinUp = 1, .freeSpinDown = 1, .quietHitSearch = true},
    .motion = {.framesPerStep = 5, .speedDivisor = 5, .bounce = slot::kShortBounce, .landingLag = 2},
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 210, 0, 204},
              .lineColor2 = {255, 255, 255, 204},
              .lineDrawer = true,
              .lineDepth = slot::kLineNumberDepth,  // over the pay line's pictures and the reels' glows
              .betList = {.textOffset = {0, -22}, .spacing = 3, .selectedColor = {255, 255, 255}},
              .betButton = false},  // the bet is changed through the bet area alone
    .threeReels = {.blankChance = kBlankChance, .blankLift = kBlankLift},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 61,
        .create = slot::sceneOf<CDezideZidori7>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .betLevels = {{8'000, 20'000, 80'000, 300'000}},
        .payPages = &kPayPages,
        .quirks = {.silentSpin = true, .keepsWinCounter = true, .bigWinBets = 20},
    });
    return kTitle;
}

CDezideZidori7::~CDezideZidori7() { engine::logInfo("~CDezideZidori7()"); }

// The play strips take over from the opening ones with the first frame.
void CDezideZidori7::UpdateReelArray() { CopyReelArray(kStrips); }

void CDezideZidori7::makeWinLineDrawer() {
    CSlotBaseThreeReels::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CDezideZidori7::InitPost() {
    // The coin picker dims the screen behind it as the bet list does, with the same layer.
    CreateBlackLayer();
    CSlotBaseThreeReels::InitPost();
    // A swipe may start anywhere on the back picture, its band under the top bar too.
    m_SwipeArea = {{}, slot::kScreen};
    createHitMultipleInfoList();

    m_CoinText =
        m_MachineLayer->addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", kCoinTextSize, {300, 35},
                                              HAlign::Center, VAlign::Center, kCoinTextColor),
                              m_Layout.box("coinCount").center(), slot::kTextDepth);
    m_CoinText->SetText(CMiscFunc::MakeUnitString(CoinCount(), true));
    // A touch leaves it looking as it was: it has no pressed picture.
    m_CoinButton = m_ButtonMenu->addAt(
        CVMButton::createWithGroup(m_Folder, "btn_coin.plist", "btn_coin_01.png", {}, "btn_coin_03.png"),
        m_Layout.box("coinButton").origin() - m_BgMenu->position(), kCoinButtonDepth);
    m_CoinButton->setHandler([this] { OnClickLine(); });

    m_CoinList = addAt(
        CSlotCoinList::create(CoinCount(), m_Folder, {.labelOffset = {0, -12}, .gap = 3, .fontSize = 38}),
        m_Layout.box("coinList").center(), slot::kPanelDepth);
    m_CoinList->ShowBetList(false);
    m_CoinList->SetUnitBet(1, m_BetLevel);

    BuildGlows();
    m_BonusReel = m_MachineLayer->addAt(BonusReel::create({.folder = m_Folder,
                                                           .strip = kMultiplierStrip,
                                                           .symbols = kMultiplierSymbols,
                                                           .cell = m_Layout.cell,
                                                           .stopSound = Path("sound/bonusReelStop.mp3")}),
                                        kBonusReelAt, kBonusReelDepth);
    m_BonusReel->initReel();
    m_BonusReel->ReelEnable(false);

    PlayBackgroundMusic("enterGame.mp3");
    scheduleOnce(&CDezideZidori7::playBGM, kMusicAfter);
    Observe(CSlotCoinList::kSelected, [this] { OnUpdateCoin(); });
}

// The pictures over the reels: the pay line, and the shades and glows that the spin and the win switch on.
void CDezideZidori7::BuildGlows() {
    const auto picture = [this](Node* parent, const std::string& file, Vec2 at, bool shown = false,
                                int z = slot::kReelsDepth) {
        Sprite* sprite = parent->addAt(Sprite::create(Path(file)), at - parent->position(), z);
        sprite->setVisible(shown);
        return sprite;
    };
    // The pay line's pictures and the reels' shades and glows stand at the machine's own points, a point or
    // two off the cells' middles; the pay line's rule stays over the three reels and the multiplier reel's
    // glows on that reel's middle (art.json says why).
    picture(m_MachineLayer, "payline.png", {m_Layout.window.center().x, kPayLineY}, true);
    picture(m_MachineLayer, "payline_eff_01.png", {kPayLineEndX, kPayLineY}, true);
    m_PayLineGlow = picture(m_MachineLayer, "payline_eff_02.png", {kPayLineEndX, kPayLineY});
    for (int reel = 0; reel < kReels; ++reel) {
        m_ReelShades[reel] = picture(m_MachineLayer, format("reel_dark_%02d.png", reel + 1),
                                     {kReelPicturesX[reel], kPayLineY});
        m_ReelGlows[reel] =
            picture(m_MachineLayer, format("reel_eff_%02d.png", reel + 1), {kReelPicturesX[reel], kGlowY});
    }
    m_ReelGlows[kReels] = picture(m_MachineLayer, "reel_eff_02.png", {kReelPicturesX[1], kGlowY});
    const Vec2 bonusCentre{kBonusReelAt.x + m_Layout.cell.width / 2, kGlowY};
    m_WildSpinGlows = {
        picture(m_MachineLayer, "wildsipn_reel_eff_front.png", bonusCentre),
        picture(m_MachineLayer, "wildsipn_reel_eff_back.png", bonusCentre, false, kBonusReelDepth)};
    m_WildSpinEffect =
        m_MachineLayer->addAt(CSlotIconCcbi2::create(m_Folder, "wild_spin_effect", 1, m_Layout.cell),
                              m_Layout.cellCentre({1, kPayRow}) - m_Layout.cell.center(), slot::kReelsDepth);
    m_WildSpinEffect->setVisible(false);
}

void CDezideZidori7::playBGM() { PlayBackgroundMusic("bg.mp3"); }

}  // namespace dezidezidori7
