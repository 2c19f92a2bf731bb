#include "titles/wildswing/machine.h"

#include "slot/depths.h"
#include "slot/pay_pages.h"

namespace wildswing {

using namespace engine;

namespace {

// At rest on its still picture, its animation file beneath it until it plays.
constexpr auto kAnimated = slot::IconKind::Ccbi2Sprite;
constexpr slot::SymbolArt kSymbols[]{
    {Scatter, "icon_wildswing_scatter02"},
    {TripleSeven, "777_01", kAnimated, "777"},
    {RedSeven, "7_red_01", kAnimated, "7_01"},
    {BlueSeven, "7_blue_01", kAnimated, "7_02"},
    {GreenSeven, "7_green_01", kAnimated, "7_03"},
    {Cherry, "cherry_01", kAnimated, "cherry"},
    {WildSwing, "icon_wildswing_wildswing02"},
    {X2Wild, "icon_wildswing_x2wild"},
    {Scatter + kBlurred, "icon_wildswing_scatter_blur", slot::IconKind::Single},
    {TripleSeven + kBlurred, "icon_wildswing_777_blur", slot::IconKind::Single},
    {RedSeven + kBlurred, "icon_wildswing_7_1_blur", slot::IconKind::Single},
    {BlueSeven + kBlurred, "icon_wildswing_7_2_blur", slot::IconKind::Single},
    {GreenSeven + kBlurred, "icon_wildswing_7_3_blur", slot::IconKind::Single},
    {Cherry + kBlurred, "icon_wildswing_cherry_blur", slot::IconKind::Single},
    {WildSwing + kBlurred, "icon_wildswing_wildswing_blur", slot::IconKind::Single},
    {X2Wild + kBlurred, "icon_wildswing_x2wild_blur", slot::IconKind::Single},
    {Scatter + CWildSwing::kHighlight, "icon_wildswing_scatter"},
    {WildSwing + CWildSwing::kHighlight, "icon_wildswing_wildswing"},
};

// The announcements: the respin's, and the free spins' opening, start and closing.
constexpr Vec2 kAnnouncementAt{479, 280};  // over the reels' lower rows, below the window's middle
constexpr Vec2 kBannerAt{788.5f, 500};     // over the right of the reels' top
constexpr Vec2 kPayoutAt{479, 118};        // under the win counter

const slot::PayPages kPayPages{.count = 4, .scale = 1.25f};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .lines = kPayLines,
    // Free spins are steered as hits are, on the same coarse draw; a cut trigger is drawn afresh until there
    // is none, whether or not the new window hits.
    .moduli = {.hitUp = 138, .hitDown = 97, .freeSpinUp = 1780, .freeSpinDown = 61, .freeSpinsAsHits = true},
    .scatterThreshold = kTriggeringScatters,
    // Five steps run before the outcome's, and the spin ends at the first step once the last reel's bounce is
    // over. A running reel creeps 5 points over a step (its rows' gap, none, and 5); a hurried spin still
    // bounces each reel as it lands.
    .motion = {.framesPerStep = 3,
               .stopStagger = 17,
               .scrollPitch = 5,
               .waitsForBounce = true,
               .endsOnStep = true,
               .fastStepsBounce = true},
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 210, 0, 255},
              .lineColor2 = {255, 255, 255, 255},
              .freeSpinPanel = false,
              .lineDepth = slot::kOverCabinetDepth,  // over the digits, the hits and every effect
              .betList = {.textOffset = {10, -29},
                          .spacing = -3,
                          .normalColor = {224, 225, 158},
                          .selectedColor = {255, 255, 255}},
              .betButton = false},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 79,
        .create = CWildSwing::scene,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .betLevels = {{600, 1'800, 6'000, 24'000}, {500, 1'500, 5'000, 20'000}},
        .payPages = &kPayPages,
        .quirks = {.silentSpin = true},
    });
    return kTitle;
}

CWildSwing::~CWildSwing() { engine::logInfo("~CWildSwing()"); }

void CWildSwing::InitVal() {
    CSlotBaseThreeReels::InitVal();
    m_IsWinLineDrawer = true;
    m_FreeSpinScatter = kTriggeringScatters;
}

// The base game's strips, or the free spins' once they are entered; the start window's stay until it swung.
void CWildSwing::UpdateReelArray() {
    if (m_bonusStartPending) return;
    CopyReelArray(m_Mode == kBase ? kStrips : kBonusStrips);
}

void CWildSwing::InitPost() {
    CSlotBaseThreeReels::InitPost();
    m_JackpotText->setVisible(false);  // this machine has no jackpot
    m_BetList->SetImageNumberPath("selectbet_num", "selectbet_num_disable");
    m_pMaxBetButton = AddButton(
        "btn_max", "maxBetButton", [this] { OnMaxBetClick(); }, "btn_maxbet");
    // The column swings in on the back picture over the reels, beneath the front picture's frame.
    m_swingColumnNode = m_BgBack->addAt(ClipRectNode::create(m_ReelClip->clipRect()),
                                        m_Layout.window.origin() - m_BgBack->position(), slot::kReelsDepth);
    m_reelEffectLayer = AddWindowLayer(slot::kReelsDepth + 1);
    m_scatterHighlights = AddWindowLayer(slot::kReelsDepth + 1);  // over the reels' lit frames
    m_bonusIntro = m_MachineLayer->addAt(CWildSwingBonusIn::create(), kAnnouncementAt, slot::kWinPlateDepth);
    m_bonusOutro = m_MachineLayer->addAt(CWildSwingBonusOut::create(), kAnnouncementAt, slot::kWinPlateDepth);
    createReelEffect();
    Observe(CWildSwingEffect::kRespinDone, [this](Object*) { onRespinDone(); });
    Observe(CWildSwingEffect::kPayoutDone, [this](Object*) { onPayoutDone(); });
    Observe(CWildSwingEffect::kStartDone, [this](Object*) { onStartDone(); });
    Observe(CWildSwingBonusIn::kDoneNotice, [this](Object*) { OnBonusInDone(); });
    Observe(CWildSwingBonusOut::kDoneNotice, [this](Object*) { OnBonusOverDone(); });
    BuildLabels();
    hideWinCoin();
    playBGM();
}

// The banners, the payout's effect and the reels' frames, made once and kept for the machine's life.
void CWildSwing::createReelEffect() {
    if (m_effect) return;
    m_effect = CWildSwingEffect::create();
    // Each reel's frame is centred on its origin: the reel's middle cell. The reels stand 282 apart; set 288
    // and 285 out from the middle reel, as they were for another frame's picture, the outer frames would
    // stand 6 and 3 points off their reels, over the reels' borders.
    std::array<Vec2, kReels> reelsAt;
    for (int reel = 0; reel < kReels; ++reel) reelsAt[reel] = m_Layout.cellInWindow({reel, M});
    m_effect->place(m_MachineLayer, kAnnouncementAt, kAnnouncementAt, kBannerAt, kPayoutAt,
                    slot::kWinPlateDepth, m_reelEffectLayer, reelsAt);
}

void CWildSwing::playBGM() { PlayBackgroundMusic(m_Mode == kBase ? kBaseMusic : "BGM_bonus_game.mp3"); }

}  // namespace wildswing
