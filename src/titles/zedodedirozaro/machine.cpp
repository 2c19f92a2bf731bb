#include "titles/zedodedirozaro/machine.h"

#include "engine/log.h"

namespace zedodedirozaro {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zedodedirozaro_jackpot"},
    {Scatter, "icon_zedodedirozaro_scatter"},
    {Grail, "icon_zedodedirozaro_grail"},
    {Headpiece, "icon_zedodedirozaro_headpiece"},
    {Idol, "icon_zedodedirozaro_idol"},
    {Mask, "icon_zedodedirozaro_mask"},
    {Hat, "icon_treasure_hat", Ccbi2},
    {Bag, "icon_treasure_bag", Ccbi2},
    {Whip, "icon_treasure_whip", Ccbi2},
    {Diary, "icon_treasure_diary", Ccbi2},
    {Mystery, "icon_zedodedirozaro_scatter2"},
    {Wild, "icon_zedodedirozaro_wild"},
    {Treasure, "bonusIcon1_x1_hit"},
    {TreasureX2, "bonusIcon1_x2_hit"},
    {TreasureX4, "bonusIcon1_x4_hit"},
    {Empty, "bonusx1_back_1"},
    {EmptyX2, "bonusx2_back_2"},
    {EmptyX4, "bonusx4_back_4"},
    {TreasureFlip, "bonusIcon1_x1", Flip},
    {TreasureX2Flip, "bonusIcon1_x2", Flip},
    {TreasureX4Flip, "bonusIcon1_x4", Flip},
    {EmptyFlip, "bonusIcon2_x1", Flip},
    {EmptyX2Flip, "bonusIcon2_x2", Flip},
    {EmptyX4Flip, "bonusIcon2_x4", Flip},
};

constexpr double kPumpPeak = 1.19;

constexpr slot::MachineData kMachine = CSlotBaseBonusLayer::withFamily({
    .strips = kNormalSample,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kBonusRounds,
    .style = {.lineColor1 = {255, 210, 0, 204},
              .lineColor2 = {255, 255, 255, 204},
              // Over the frame, under the line numbers and the multipliers' pictures.
              .lineDepth = CSlotBaseBonusLayer::kMultiLayer,
              // The texts stay in their entries' middles: 52 below, they would fall off our entries.
              .betList = {.normalColor = {224, 225, 158}, .fontSize = 23},
              .betButton = false},  // the bet is changed through the bet area alone
    .layerShow = {.multiplierRowOrder = slot::RowOrder::TopDown,
                  .dimming = {.opacity = 230, .color = {66, 66, 66}},
                  .cellByCell = true,
                  .endsBeforeBounce = true,
                  .underPopup = {.handOver = true, .leavingBonus = true},
                  .times = {.beforeMultipliers = 1,
                            .betweenCells = 1,
                            .afterNoWin = 0.5f,
                            .afterWin = 1.5f,
                            .afterPopup = 2.5f,
                            .autoPlayExtra = 0.5f,
                            .autoPlayExtraAfterPopup = false,
                            .noWinBesidePopup = true},
                  .exit = {.normalLayout = 2.8f,
                           .normalPlay = 0.2f,
                           .reelsHidden = true,
                           .overWithNormalLayout = true},
                  .pump = {.startScale = 0, .peak = kPumpPeak, .pops = false}},
});

// The turning tiles' frames: in, the middle that repeats, and out.
constexpr int kFlipMiddle = 20;
constexpr int kFlipMiddleLast = 34;
constexpr int kTreasureFlipLast = 43;
constexpr int kEmptyFlipLast = 41;
constexpr float kFireFrame = 0.05f;
constexpr int kTorchDepth = 3;
constexpr float kTorchY = 195;
constexpr float kTorchInset = 76;
constexpr float kTorchOutset = 28;
constexpr int kWinningWildDepth = 2;  // the family lays the other winning symbols at 1
constexpr float kPictureStartScale = 0.2f;
constexpr float kPictureGrowth = 0.5f;
constexpr float kPictureFade = 0.5f;
constexpr int kCongratulationsDepth = 7;  // over the cave's pictures
constexpr float kLeftNumberX = 49;
constexpr float kRightNumberX = 870;

// The won lines' points: one left of the window, one in each reel, one right of it, at the line's row on the
// nearest reel.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, kRows>{165, 320, 475});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        // Number 7 is the cave's treasure tile; the hat and the symbols after it come after it.
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 6, Grail),
                  slot::priced(7, Treasure), slot::priced(8, 11, Hat)},
        .columns = {{1, {1, 2}, 1, 22}, {2, {7}, 2, 20}, {3, {3, 4, 5, 6, 8, 9, 10, 11}, 2, 19}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 55,
        .create = slot::sceneOf<CZedodediRozaro>,
        .machine = kMachine,
        .preload = {"icon_zedodedirozaro_wild.png", "icon_zedodedirozaro_jackpot.png",
                    "icon_zedodedirozaro_scatter.png", "icon_zedodedirozaro_scatter2.png",
                    "icon_zedodedirozaro_grail.png", "icon_zedodedirozaro_headpiece.png",
                    "icon_zedodedirozaro_idol.png", "icon_zedodedirozaro_mask.png", "bonus/bonus_in.png",
                    "bonus/congratulations.png", "x4.png", "x2.png"},
        .payPages = &kPayPages,
        // The lines won beside a jackpot reach the balance on their own timer, as any win that is no big
        // one; the jackpot's popup pays the jackpot alone.
        .quirks = {.lineWinAfterJackpot = true},
    });
    return kTitle;
}

CZedodediRozaro::~CZedodediRozaro() { logInfo("~CZedodediRozaro()"); }

void CZedodediRozaro::InitPost() {
    CSlotBaseBonusLayer::InitPost();
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetFontSize(20);
    m_LineBetText->SetColor({225, 225, 225});
    // On the console's light plates.
    for (CVMText* text : {m_JackpotText, m_TotalBetText}) text->SetColor(kBlack);

    m_ScatterEffectLayer = AddWindowLayer(kMultiLayer);
    for (CSlotIcon*& effect : m_ScatterEffects) {
        effect = m_ScatterEffectLayer->addChild(
            CSlotIcon::create(m_Folder, "icon_zedodedirozaro_scatter2", Mystery));
        effect->setVisible(false);
    }
    // Behind the reels, on the window.
    m_CaveLayer = m_BgBack->addAt(Node::create(), m_Layout.window.origin() - m_BgBack->position(),
                                  slot::kReelsDepth - 1);
    // The congratulations close the cave inside it, over its pictures and behind the frame, which hides
    // them as they fly off.
    const Ref<Sprite> congratulations(m_Congratulations);
    congratulations->removeFromParent(false);
    m_CaveLayer->addAt(congratulations, kCongratulationsAt, kCongratulationsDepth);

    // Placed by their lower left corners: the left one half its width in from the screen's edge, less an
    // inset; the right one its whole width in, and an outset back out, so that both flames burn on screen.
    for (int side = 0; side < 2; ++side) {
        CSlotIcon* torch = m_MachineLayer->addChild(CSlotIcon::create(m_Folder, "fire", 0), kTorchDepth);
        const float width = torch->contentSize().width;
        torch->setPosition(
            {side == 0 ? width / 2 - kTorchInset : slot::kScreen.width - width + kTorchOutset, kTorchY});
        OnEffectFireNormal(*torch);
        m_Torches[side] = torch;
    }
    for (auto [picture, file] : {std::pair{&m_X2Picture, "x2.png"}, std::pair{&m_X4Picture, "x4.png"}}) {
        *picture = m_MultiLayer->addChild(Sprite::create(Path(file)));
        (*picture)->setVisible(false);
    }
    m_Quaker = m_BgMenu->addChild(CClipQuaker::create());
    m_Holder = m_BgMenu->addChild(CClipTweener::create());
    Observe(CSlotIconFlip::kRoundNotice, [this](Object*) { iconFlipSound(); });
}

void CZedodediRozaro::makeWinLineDrawer() {
    CSlotBaseBonusLayer::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// Our number pictures hold the number alone, not a column the cabinet's height: each stands at the height of
// its line's end, those on the left from 49 across, those on the right from 870.
void CZedodediRozaro::makeWinLineNumber() {
    CSlotBaseBonusLayer::makeWinLineNumber();
    NumberLinesFrom(kLeftNumberX, kRightNumberX);
}

void CZedodediRozaro::OnEffectFireNormal(CSlotIcon& icon) const { icon.StartIncreaseAnimation(kFireFrame); }

// Every frame of a spin, so that the window and the steering see this spin's mystery symbol.
void CZedodediRozaro::UpdateReelArray() {
    if (m_StepsLeft < 1 || m_FreeSpinMode) return;
    CopyReelArray(spinStrips(m_MysterySymbol));
}

bool CZedodediRozaro::ControlJackpotRetry(Stops& targets) {
    return slot::steerJackpot(OutcomeAt(targets), GetJackpotOdds(slot::PartyCut::FourJackpotsInFive),
                              core::random());
}

void CZedodediRozaro::StoppedSpin() {
    if (m_StepsLeft != 0) return;
    m_LastStopTime = slot::nowMs();
    CalculateScore();
}

bool CZedodediRozaro::RunReel() {
    if (m_FreeSpinMode || !CSlotBaseBonusLayer::RunReel()) return false;
    m_MysterySymbol = slot::stackedFor(kMysteryTable, CMiscFunc::SafeRandom());
    UpdateReelArray();
    return true;
}

Ref<CSlotIcon> CZedodediRozaro::CreateNewIconById(int id) {
    Ref<CSlotIcon> icon = CSlotBaseBonusLayer::CreateNewIconById(id);
    if (auto* flip = dynamic_cast<CSlotIconFlip*>(icon.get())) {
        flip->setAnimationFrames(1, kFlipMiddle, kFlipMiddleLast,
                                 id < EmptyFlip ? kTreasureFlipLast : kEmptyFlipLast);
    }
    return icon;
}

// The third reel's scatters always shine as it stops; the fourth's from two on, the fifth's from three.
void CZedodediRozaro::EnableScatterEffect(int reel, int count) {
    if (reel < 2 || count < reel - 1) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* effect = m_ScatterEffects[reel];
        effect->setVisible(true);
        SetReelPosition(*effect, {reel, row});
        effect->StartAnimationOnce();
        PlayInstanceSound("scatter.mp3");
    }
}

// A winning wild lies over the other winning symbols.
void CZedodediRozaro::OnScored() {
    if (m_FreeSpinMode) m_CaveWin += m_TotalWin;
    for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell); icon && checkInWildSymbolList(icon->m_Id))
            icon->setZOrder(kWinningWildDepth);
    }
}

std::string CZedodediRozaro::CurrentFeature() const {
    return m_FreeSpinMode ? "cave_bonus" : CSlotBaseBonusLayer::CurrentFeature();
}

// The tile's multiplier grows over it and fades.
void CZedodediRozaro::OnMultiplierCellShown(const CMultiWildInfo& cell) {
    m_CellMoney = cell.m_TotalAward;
    Sprite* picture = m_Window[cell.m_Reel][cell.m_Row] == TreasureX4 ? m_X4Picture : m_X2Picture;
    picture->stopAllActions();
    picture->setScale(kPictureStartScale);
    picture->setOpacity(0);
    picture->setPosition(m_Layout.cellInWindow({cell.m_Reel, cell.m_Row}));
    picture->setVisible(true);
    picture->runAction(
        sequence(spawn(scaleTo(kPictureGrowth, 1), fadeIn(kPictureGrowth)), fadeOut(kPictureFade)));
}

void CZedodediRozaro::CoinPumpingEffect(Money amount) {
    m_CountUp = {.shown = m_ShownWin, .pending = amount};
    CSlotBaseBonusLayer::setPumpingEffect();
}

}  // namespace zedodedirozaro
