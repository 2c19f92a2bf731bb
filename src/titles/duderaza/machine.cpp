#include "titles/duderaza/machine.h"

#include "engine/log.h"

namespace duderaza {

using namespace engine;

namespace {

constexpr int kMeatStillFrame = 17;

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_duderaza_wild"},
    {Scatter, "icon_duderaza_scatter_2"},
    {Hunter, "icon_duderaza_man"},
    {Dino, "icon_duderaza_mid_dino"},
    {Tiger, "icon_duderaza_mid_tiger"},
    {Mammoth, "icon_duderaza_mid_mammmoth"},
    {Deer, "icon_duderaza_mid_deer"},
    {Axe, "icon_duderaza_ax"},
    {Necklace, "icon_duderaza_necklace"},
    {Vase, "icon_duderaza_vase"},
    {Stone, "icon_duderaza_stone"},
    {Volcano, "icon_duderaza_volcano_2"},
    {BurnWild, "icon_duderaza_burn_wild_2"},
    // The meat wilds stand on the last frame of their animation.
    {SmallMeat, "icon_duderaza_small_meat_wild_1", slot::IconKind::Frames, "", kMeatStillFrame},
    {BigMeat, "icon_duderaza_big_meat_wild", slot::IconKind::Frames, "", kMeatStillFrame},
};

// The won lines' points: from the window's left edge to its right one, each line's zigzag of its own.
// clang-format off
constexpr std::array<slot::LinePath, 25> kLinePoints{{
    {{{84, 319}, {200, 319}, {300, 319}, {400, 319}, {500, 319}, {600, 319}, {877, 319}}},
    {{{84, 489}, {200, 489}, {300, 489}, {400, 489}, {500, 489}, {600, 489}, {877, 489}}},
    {{{84, 150}, {200, 150}, {300, 150}, {420, 150}, {500, 150}, {600, 150}, {877, 150}}},
    {{{84, 515}, {216, 383}, {349, 250}, {482, 117}, {616, 241}, {750, 375}, {877, 509}}},
    {{{84, 116}, {216, 237}, {349, 367}, {482, 498}, {616, 373}, {750, 243}, {877, 113}}},
    {{{84, 347}, {182, 347}, {322, 439}, {481, 439}, {640, 439}, {784, 322}, {877, 322}}},
    {{{84, 290}, {182, 290}, {322, 188}, {481, 188}, {640, 188}, {787, 288}, {877, 288}}},
    {{{84, 457}, {200, 457}, {323, 457}, {483, 285}, {643, 120}, {758, 120}, {877, 120}}},
    {{{84, 180}, {199, 180}, {320, 180}, {479, 309}, {638, 437}, {756, 437}, {877, 437}}},
    {{{84, 375}, {181, 363}, {321, 472}, {480, 328}, {639, 184}, {787, 311}, {877, 311}}},
    {{{84, 259}, {179, 279}, {320, 168}, {481, 314}, {642, 460}, {787, 352}, {877, 352}}},
    {{{84, 423}, {207, 423}, {322, 337}, {481, 337}, {640, 337}, {758, 420}, {877, 420}}},
    {{{84, 212}, {215, 212}, {322, 311}, {480, 311}, {638, 311}, {759, 215}, {877, 215}}},
    {{{84, 450}, {169, 450}, {322, 326}, {482, 454}, {642, 327}, {792, 457}, {877, 457}}},
    {{{84, 129}, {170, 129}, {321, 295}, {482, 149}, {642, 295}, {784, 145}, {877, 145}}},
    {{{84, 334}, {216, 334}, {345, 334}, {482, 472}, {618, 333}, {756, 333}, {877, 333}}},
    {{{84, 302}, {217, 302}, {346, 302}, {482, 161}, {617, 303}, {755, 303}, {877, 303}}},
    {{{84, 484}, {216, 484}, {325, 484}, {482, 124}, {642, 486}, {763, 486}, {877, 486}}},
    {{{84, 202}, {202, 202}, {316, 202}, {482, 536}, {642, 180}, {763, 180}, {877, 180}}},
    {{{84, 471}, {181, 471}, {323, 143}, {483, 143}, {643, 143}, {793, 423}, {877, 423}}},
    {{{84, 170}, {177, 170}, {327, 494}, {485, 494}, {643, 494}, {793, 210}, {877, 210}}},
    {{{84, 513}, {207, 513}, {327, 513}, {482, 340}, {642, 518}, {763, 518}, {877, 518}}},
    {{{84, 118}, {205, 118}, {323, 118}, {482, 300}, {641, 115}, {762, 115}, {877, 115}}},
    {{{84, 362}, {180, 362}, {321, 464}, {483, 321}, {641, 464}, {776, 363}, {877, 363}}},
    {{{84, 273}, {181, 273}, {329, 172}, {482, 310}, {641, 172}, {771, 269}, {877, 269}}},
}};
// clang-format on

constexpr int kDimmedOpacity = 60;
constexpr double kPumpPeak = 1.19;

constexpr slot::MachineData kMachine = CSlotBaseBonusLayer::withFamily({
    .strips = kStartStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    .style =
        {.lineColor1 = {255, 210, 0, 204},
         .lineColor2 = {255, 255, 255, 204},
         // Over the frame and the symbols standing over it, under the line numbers.
         .lineDepth = CSlotBaseBonusLayer::kMultiLayer,
         .betList = {.textOffset = {0, -20}, .spacing = -5, .normalColor = {224, 225, 158}, .fontSize = 29},
         .betButton = false},
    .layerShow = {.multiplierRowOrder = slot::RowOrder::BottomUp,
                  .dimming = {.opacity = kDimmedOpacity, .color = kWhite},
                  .cellByCell = true,
                  .lastCaptionWithNone = true,
                  // Scored in the first step in which no reel moves on, before the last reel's bounce.
                  .endsBeforeBounce = true,
                  .underPopup = {.countsInBonus = true,  // nothing of its payout waits for a popup
                                 .handOver = true,
                                 .leavingBonus = true,
                                 .toGreeting = true,
                                 .enteringBonus = true},
                  .pumpingSound = "allWinsPumping.mp3",
                  .times = {.beforeMultipliers = 1,
                            .betweenCells = 1,
                            .afterNoWin = 0.5f,
                            .afterWin = 1.5f,
                            .afterPopup = 2.5f,
                            .autoPlayExtra = 0.5f,
                            .autoPlayExtraAfterPopup = false},
                  .entry = {.afterNoWin = 0.3f,
                            .afterWin = 1.5f,
                            .announcement = 1.6f,
                            .intro = 2,
                            .layoutWithIntro = false,
                            .shade = false,
                            .sampleReels = false},
                  // Its closing picture plays without the congratulations.
                  .exit = {.normalLayout = 0.8f,
                           .normalPlay = 0.3f,
                           .reelsHidden = true,
                           .sampleReels = false,
                           .congratulations = false},
                  .pump = {.startScale = 0, .peak = kPumpPeak, .pops = false}},
});

constexpr float kFrameDrop = -1;
constexpr int kPlayerDepth = 7;
constexpr float kBeforeMemoryClear = 0.5f;
constexpr Vec2 kAllWinsPicture{480, 280};
constexpr Vec2 kBenefitEffect{230, 85};
constexpr float kLeftNumberX = 49;
constexpr float kRightNumberX = 870;

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Hunter)},
        .columns = {{4, {1, 2}, 2, 22}, {5, slot::numbers(3, 11), 1, 18}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 42,
        .create = slot::sceneOf<CDuderAza>,
        .machine = kMachine,
        .preload = slot::stripPictures(kMachine, {Wild}),
        .payPages = &kPayPages,
        // A jackpot's popup pays the jackpot alone: the other lines' win reaches the balance on its own
        // timer.
        .quirks = {.lineWinAfterJackpot = true},
    });
    return kTitle;
}

void playFrom(CAniFileObserver& player, Vec2 root, Callback<> ended) {
    player.play(std::move(ended));
    if (Animation* node = player.node()) {
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(root);
    }
}

Ref<CDuderAza> CDuderAza::create(const slot::Title& own) { return slot::opened<CDuderAza>(own); }

CDuderAza::~CDuderAza() { logInfo("~CDuderAza()"); }

void CDuderAza::InitPost() {
    CSlotBaseBonusLayer::InitPost();
    // The frame sits a point lower than the back and the console.
    m_BgFront->setPositionY(m_BgFront->position().y + kFrameDrop);
    m_JackpotText->SetFontSize(28);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->SetFontSize(27);
    m_LineBetText->SetColor({224, 225, 158});

    // The big meat wilds' labels stand on the reels beneath the cells fixed on them; the volcano's red area
    // paints over those, beneath the cells moving onto them.
    m_X2Layer = m_ReelClip->addChild(Node::create(), m_IconLayer->zOrder());
    m_PredictionHolder = m_ReelClip->addChild(Node::create(), m_FixedLayer->zOrder());

    // On the console by its lower left corner, beneath all that stands over the cabinet.
    m_MeatGauge = m_BgMenu->addAt(CBonusStackGauge::create(m_Folder), Vec2{});
    m_MeatGauge->setAnchorPoint(kAnchorBottomLeft);
    m_MeatGauge->setVisible(false);

    // Bottom first: the bonus's intro and closing pictures, the hunter's leap, the gauge's benefit and the
    // doubled wins' picture.
    m_BonusIn = m_MachineLayer->addAt(CDuderAzaBonusIn::create(), kPlayerPosition, kPlayerDepth);
    m_BonusOver = m_MachineLayer->addAt(CDuderAzaBonusOver::create(), kPlayerPosition, kPlayerDepth);
    m_HunterMotion = m_MachineLayer->addAt(CDuderAzaHunterMotion::create(), kPlayerPosition, kPlayerDepth);
    m_BenefitEffect =
        m_MachineLayer->addAt(CBonusStackSuccessEffect::create(m_Folder), kBenefitEffect, kPlayerDepth);
    m_AllWinsPicture =
        m_MachineLayer->addAt(Sprite::create(Path("allwins.png")), kAllWinsPicture, kPlayerDepth);
    m_AllWinsPicture->setVisible(false);

    Observe(CDuderAzaBonusIn::kDoneNotice, [this](Object*) { OnBonusInDone(); });
    Observe(CDuderAzaBonusOver::kDoneNotice, [this](Object*) { OnBonusOverDone(); });
}

void CDuderAza::makeWinLineDrawer() {
    CSlotBaseBonusLayer::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// Each number stands at the height of its line's end, those on the left from 49 across, those on the right
// from 870.
void CDuderAza::makeWinLineNumber() {
    CSlotBaseBonusLayer::makeWinLineNumber();
    NumberLinesFrom(kLeftNumberX, kRightNumberX);
}

// The first screen shows the start strips; every spin plays those of its mode.
void CDuderAza::UpdateReelArray() {
    if (!m_IsStarted && m_SpinState != slot::SpinState::Spinning) return;
    m_IsStarted = true;
    if (m_SpinState == slot::SpinState::Spinning)
        CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kNormalStrips);
}

bool CDuderAza::RunReel() {
    if (!CSlotBaseBonusLayer::RunReel()) return false;
    UpdateReelArray();
    ClearFeatureLayers();
    m_X2Labels.clear();
    m_X2Layer->removeAllChildren();
    m_IsVolcanoTriggered = false;
    if (m_IsSpecialMode) return true;
    m_VolcanoRoll = CMiscFunc::SafeRandom() % kVolcanoModulus;
    if (m_VolcanoRoll < (m_FreeSpinMode ? m_Odds.volcanoFromInFreeSpins : m_Odds.volcanoFrom)) return true;
    const int u = CMiscFunc::SafeRandom();
    const int v = CMiscFunc::SafeRandom();
    Ref<CVolcanoPrediction> prediction = CVolcanoPrediction::create();
    m_Prediction = m_PredictionHolder->addChild(prediction);
    m_Prediction->setCenterPos(u % 3 + 1, v % kRows);
    m_BombCount = 3 + CMiscFunc::SafeRandom() % 2;
    m_IsVolcanoTriggered = true;
    volcanism_Process1();
    return true;
}

// While the volcano erupts, every reel keeps turning.
void CDuderAza::DecreaseReelSpinCount() {
    if (!m_IsEruptionRunning) return CSlotBaseBonusLayer::DecreaseReelSpinCount();
    m_FramePhase = 0;
}

bool CDuderAza::IsControlWinningRate() {
    return m_FreeSpinLeft < 1 && !m_FreeSpinMode && !m_IsSpecialMode && !m_IsVolcanoTriggered &&
           CSlotBaseBonusLayer::IsControlWinningRate();
}

// Three hunters in view count as a hit, since they will hunt.
bool CDuderAza::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(Hunter, kReels) >= kHuntersNeeded ||
           CSlotBaseBonusLayer::CheckIfHitReel(targets);
}

// The doubling of the free spins' wins is part of the win from the moment it is scored.
Money CDuderAza::CalculatePayout(bool checkOnly) {
    const Money win = CSlotBaseBonusLayer::CalculatePayout(checkOnly);
    return !checkOnly && m_FreeSpinMode && m_IsAllWins ? 2 * win : win;
}

// Once the reels have stopped, the hunters may set out; they score the spin when they are back.
void CDuderAza::StoppedSpin() {
    if (m_StepsLeft != 0) return;
    NoteSpinStopped();
    if (!CalculateHunterSymbol()) CalculateScore();
}

// A scatter that a burn has covered still sounds as its reel lands: the burns join the window only as it is
// scored.
int CDuderAza::Scatter_CountFunc(int reels) {
    if (m_FreeSpinMode) return 0;
    const int count = reels >= 1 ? m_Window.count(Scatter, reels) : 0;
    if (count >= 1) EnableScatterEffect(reels - 1, count);
    return count;
}

// A big meat wild's label stays bright only on a paying line. After a catch the window stands still, its meat
// on the last frame that the hunt left it on.
void CDuderAza::OnScored() {
    clean_SuperSymbol();
    if (!m_CatchList.empty()) StopReel();
    if (m_FreeSpinMode) m_FreeSpinWin += m_TotalWin;
    for (const CHunterIconInfo& label : m_X2Labels) {
        label.m_Sprite->setVisible(true);
        label.m_Sprite->setOpacity(IsHit(label.cell()) ? kOpaque : kDimmedOpacity);
    }
}

void CDuderAza::OnMultiplierCellShown(const CMultiWildInfo& cell) {
    for (const CHunterIconInfo& label : m_X2Labels) {
        if (label.cell() != slot::Cell{cell.m_Reel, cell.m_Row}) continue;
        label.m_Sprite->setOpacity(kOpaque);
        label.m_Sprite->runAction(sequence(scaleBy(0.3f, 1.5f), scaleBy(0.3f, 1 / 1.5f)));
    }
}

// The layers of this spin's features, emptied for the next one.
void CDuderAza::ClearFeatureLayers() {
    for (const Cell cell : std::exchange(m_DirectedCells, {})) DirectedLayerRemoveClip(cell);
    m_DirectedLayer->removeAllChildren();
    clean_FixedSymbol();
    m_PredictionHolder->removeAllChildren();
    m_Prediction = nullptr;
}

// Once the window is shown as scored, the pictures of the hunt and the eruption give way to its symbols.
void CDuderAza::clean_SuperSymbol() {
    ClearFeatureLayers();
    after(kBeforeMemoryClear, [] { OnDelayMemoryClear(); });
}

void CDuderAza::PlaceOnDirected(const Ref<CSlotIcon>& icon, Cell cell) {
    if (!icon) return;
    DirectedLayerRemoveClip(cell);
    DirectedLayerAddClip(icon.get(), cell);
    m_DirectedCells.push_back(cell);
    icon->StartAnimationOnce(kOnceFrame);
}

}  // namespace duderaza
