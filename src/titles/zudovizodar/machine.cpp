#include "titles/zudovizodar/machine.h"

#include "engine/log.h"
#include "slot/win_lines.h"

namespace zudovizodar {

using namespace engine;
using slot::IconKind;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zudovizodar_jackpot"},
    {Scatter, "icon_zudovizodar_scatter"},
    {High, "icon_zudovizodar_high"},
    {Lotus, "icon_zudovizodar_middle_lotus"},
    {Vase, "icon_zudovizodar_middle_vase"},
    {Fan, "icon_zudovizodar_middle_fan"},
    {SpareFan, "icon_zudovizodar_middle_fan"},
    {Fire, "zudovizodar_low_fire", IconKind::Ccbi2},
    {Water, "zudovizodar_low_water", IconKind::Ccbi2},
    {Earth, "zudovizodar_low_earth", IconKind::Ccbi2},
    {Wind, "zudovizodar_low_wind", IconKind::Ccbi2},
    {Dragon, "icon_zudovizodar_stackedwild"},
    {Dragon2x, "icon_zudovizodar_wildstackd_hit2"},
    {Dragon3x, "icon_zudovizodar_wildstackd_hit3"},
};

constexpr int kDimmedOpacity = 230;
constexpr Color kDimmedColor{66, 66, 66};
constexpr double kReelPumpPeak = 1.19;
constexpr int kReelSpeedDivisor = 5;

constexpr slot::MachineData kMachine = CSlotBaseBonusLayer::withFamily({
    .strips = kSampleStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kPickRounds,
    // A running reel moves a fifth of its row a frame, and the spin ends in the step in which the last reel
    // lands, as its bounce plays its last frame.
    .motion = {.speedDivisor = kReelSpeedDivisor, .endsOnLanding = true},
    // Every drawn line, a multiplier reel's as it counts in and the won ones after, in gold on white.
    .style = {.lineColor1 = {255, 210, 0, 204},
              .lineColor2 = {255, 255, 255, 204},
              .freeSpinPanel = false,  // the bonus counts its rounds on a panel of its own
              .lineDepth = CSlotBaseBonusLayer::kMultiLayer,  // over the frame, under the line numbers
              // The texts stay in their entries' middles: 59 below, they would fall off our entries.
              .betList = {.spacing = -19, .selectedColor = {239, 236, 0}, .fontSize = 23},
              .betButton = false},
    // Each multiplier reel counts in on its own, from its lowest cell.
    .layerShow = {.multiplierRowOrder = slot::RowOrder::BottomUp,
                  .dimming = {.opacity = kDimmedOpacity, .color = kDimmedColor},
                  // A winning dragon plays once at the symbols' own pace.
                  .onceFrame = CSlotIcon::kOnceFrame,
                  .cellByCell = true,
                  // Under a popup that the payout did not open, the hand-over keeps its time as well; the way
                  // into the bonus is all timers, so under a popup only the first round waits for it.
                  .underPopup = {.handOver = true, .enteringBonus = true},
                  .times = {.beforeMultipliers = 3.3f,
                            .basePayout = 3,
                            .betweenCells = 1,
                            .afterNoWin = 0.5f,
                            .afterWin = 1.5f,
                            .afterPopup = 2.5f,
                            .autoPlayExtra = 0.5f,
                            .autoPlayExtraAfterPopup = false},
                  // The symbols go with the normal screen: the bonus layout comes up over an empty window.
                  // Nothing shades the screen under the opening, and the bonus's pictures come with the
                  // layout's clip, 4 s into it.
                  .entry = {.announcement = 1.6f,
                            .intro = 5.5f,
                            .layoutWithIntro = false,
                            .shade = false,
                            .sampleReels = false},
                  // Only the reel's overlay plays as it counts in; its wilds stand as they broke.
                  .pump = {.startScale = 0, .peak = kReelPumpPeak, .pops = false}},
});

// A won line's points: in from the window's left edge, over each reel, and out to its right edge, at the
// height of its row on the reel nearest.
constexpr std::array<float, slot::kLineLength + 2> kLineXs{84, 165, 325, 485, 645, 805, 877};
constexpr std::array<float, kRows> kLineRowYs{165, 320, 475};
constexpr std::array kLinePoints = slot::pointedPaths(slot::kLines25, kLineXs, kLineRowYs);

constexpr float kFrameDrop = -1;
constexpr int kOverlay2xId = 22;
constexpr int kOverlay3xId = 33;
constexpr int kTextSize = 20;
constexpr Color kLineBetColor{239, 236, 0};
constexpr Color kTextColor{0, 239, 136};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 7,
        .texts = {slot::jackpotRow(), slot::priced(2, Dragon), slot::priced(3, 11, High)},
        // Number 7, the spare fan, pays nothing and has no column.
        .columns = {{1, {1, 2}, 1, 24}, {6, {3, 4, 5, 6, 8, 9, 10, 11}, 2, 19}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 64,
        .create = slot::sceneOf<CZudoviZodar>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
        .quirks = {.keepsWinCounter = true},
    });
    return kTitle;
}

CZudoviZodar::~CZudoviZodar() { logInfo("~CZudoviZodar()"); }

void CZudoviZodar::InitPost() {
    CSlotBaseBonusLayer::InitPost();
    // The frame sits a point lower than the back and the console.
    m_BgFront->setPositionY(m_BgFront->position().y + kFrameDrop);
    // A swipe spins only from over the reels.
    m_SwipeArea = m_Layout.window;
    for (CVMText* text : {m_LineBetText, m_TotalBetText, m_JackpotText}) {
        if (!text) continue;
        text->SetFontSize(kTextSize);
        text->SetColor(text == m_LineBetText ? kLineBetColor : kTextColor);
    }
    // In the back of the cabinet with the reels, over them and under the frame.
    m_EffectLayer = m_BgBack->addAt(Node::create(), m_ReelClip->position(), kMultiLayer);
    // Over the drawn lines, at their depth.
    m_OverlayLayer = AddWindowLayer(kMultiLayer);
    for (int reel = 0; reel < kReels; ++reel) {
        m_ScatterEffects[reel] =
            m_IconLayer2->addChild(CSlotIcon::create(m_Folder, "icon_zudovizodar_scatter", reel + 1));
        m_ScatterEffects[reel]->setVisible(false);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        for (auto [overlays, name, id] : {std::tuple{&m_Overlay2x, "icon_zudovizodar_2x", kOverlay2xId},
                                          std::tuple{&m_Overlay3x, "icon_zudovizodar_3x", kOverlay3xId}}) {
            CSlotIcon* overlay = m_OverlayLayer->addChild(CSlotIcon::create(m_Folder, name, id));
            overlay->setVisible(false);
            (*overlays)[reel] = overlay;
        }
    }
}

void CZudoviZodar::makeWinLineDrawer() {
    CSlotBaseBonusLayer::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

bool CZudoviZodar::RunReel() {
    // The pick game has no spins of its own.
    if (m_FreeSpinMode) return false;
    if (!CSlotBaseBonusLayer::RunReel()) return false;
    UpdateReelArray();
    m_IsAllWinsX10 = false;
    m_DragonHitCount = 0;
    removeAllWinsPicture();
    removeWildStackedIcons();
    removeLastWildStackedIcons();
    clean_MultiReelLayer();
    clean_DirectedReelLayer();
    return true;
}

// The sample strips stay on show at rest.
void CZudoviZodar::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning && m_StepsLeft > 0) CopyReelArray(kStrips);
}

void CZudoviZodar::OnSpinClick() {
    if (IsWinCounting()) return;
    CSlotBaseBonusLayer::OnSpinClick();
}

void CZudoviZodar::onTouchEnded(const Touch& touch) {
    if (m_FreeSpinMode && m_IsPickEnabled && !CheckPopupList())
        return checkTouchBonusFireCracker(touch.location);
    CSlotBaseBonusLayer::onTouchEnded(touch);
}

bool CZudoviZodar::IsControlWinningRate() {
    return m_FreeSpinLeft < 1 && !m_FreeSpinMode && !m_IsSpecialMode &&
           CSlotBaseBonusLayer::IsControlWinningRate();
}

// The steering reads the plain dragons; scoring reads them broken, and the ten times over.
Money CZudoviZodar::CalculatePayout(bool checkOnly) {
    const Money lines = CSlotBaseBonusLayer::CalculatePayout(checkOnly);
    if (checkOnly) return lines;
    m_MultiplierCellCount = calculateMultipleReelCount();
    if (!m_IsAllWinsX10) return lines;
    return slot::AllWins{.lines = lines, .multiplier = kAllWinsMultiplier}.total();
}

int CZudoviZodar::calculateMultipleReelCount() {
    std::vector<CMultiWildInfo> reels;
    for (const CMultiWildInfo& cell : m_MultiplierCells) {
        if (reels.empty() || reels.back().m_Reel != cell.m_Reel) {
            reels.push_back(cell);
            continue;
        }
        reels.back().addTotalAward(cell.m_TotalAward);
        for (const int line : cell.getHitBetLines()) reels.back().addHitBetLine(line);
    }
    m_MultiplierCells = std::move(reels);
    return traceMultipleWildPayout();
}

void CZudoviZodar::CalculateScore() {
    CalculateHitWildSymbol();
    CSlotBaseBonusLayer::CalculateScore();
    if (m_Window.count(Scatter) > 0) hideScatterEffects();
}

void CZudoviZodar::hideScatterEffects() {
    for (CSlotIcon* effect : m_ScatterEffects) {
        effect->StopAnimation();
        effect->setVisible(false);
    }
}

// The first reel's scatters greet; the third's once there are two, the fifth's once there are three.
void CZudoviZodar::EnableScatterEffect(int reel, int count) {
    CSlotBaseBonusLayer::EnableScatterEffect(reel, count);
    if (reel % 2 != 0 || count <= reel / 2) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* effect = m_ScatterEffects[reel];
        effect->setPosition(m_Layout.cellInWindow({reel, row}) - effect->contentSize().center());
        effect->setVisible(true);
        effect->StartAnimationOnce();
    }
}

std::optional<Vec2> CZudoviZodar::FeatureTap() const {
    if (!m_FreeSpinMode || !m_IsPickEnabled) return std::nullopt;
    const CSlotIcon* firecracker = m_Stay[(m_AwardSum / 10 + m_FreeSpinLeft) % kFirecrackers];
    if (!firecracker) return std::nullopt;
    return firecracker->worldBoundingBox().center();
}

std::string CZudoviZodar::CurrentFeature() const {
    return m_FreeSpinMode ? "firecracker" : CSlotBaseBonusLayer::CurrentFeature();
}

}  // namespace zudovizodar
