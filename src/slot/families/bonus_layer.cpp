/*
 * Scores a spin and starts showing its result, for machines whose symbols can lie on layers above
 * the reels. Symbols of the fixed layer are written into m_Window before scatters or lines are
 * counted, so they count as part of the reels. CalculateScore drives the end of a spin: it merges
 * and empties the fixed layer, resets the multiplier records, evaluates, reports the win, shades
 * the window and starts the payout display, at once or in timed stages. Those stages read the line
 * money and multiplier cells that CalculatePayout leaves behind. Each layer's grid holds plain
 * pointers, to be kept in step with the layer's children.
 */
#include "slot/families/bonus_layer.h"

#include "engine/color_layer.h"
#include "popups/counter.h"
#include "slot/win_plate.h"

using namespace engine;

namespace {

constexpr int kBlockOpacity = 178;
// The symbols from here on are played once when they win, and keep still when dimmed.
constexpr int kFirstOnceSymbol = 14;
// Lower than the first once-played symbol, so 12 and 13 loop when they win but are stopped when
// dimmed.
constexpr int kFirstStillSymbol = 12;
// Drawn from animation files: their colour must reach every part.
constexpr int kFirstAnimationFileSymbol = 6;
constexpr int kLastAnimationFileSymbol = 11;
constexpr float kBeforePoolClear = 0.5f;
// Above the reel symbols, within their clip.
enum ClipDepth { kFixed = 1, kDirected };

}  // namespace

void CSlotBaseBonusLayer::InitVal() {
    CSlotBase::InitVal();
    m_IsWinLineDrawer = machine().style.lineDrawer.value_or(true);
    const slot::LayerShow& show = machine().layerShow;
    m_MultiplierRowOrder = show.multiplierRowOrder;
    m_MultiLineColors = show.multiplierLineColors;
    m_Dimming = show.dimming;
    m_ShowsCellByCell = show.cellByCell;
    m_UnderPopup = show.underPopup;
    m_LastCaptionWithNone = show.lastCaptionWithNone;
    m_PumpingSound = show.pumpingSound;
    m_ResultTimes = show.times;
    m_BonusEntryTimes = show.entry;
    m_BonusExitTimes = show.exit;
    m_Pump = show.pump;
    createHitMultipleInfoList();
}

void CSlotBaseBonusLayer::InitPost() {
    CSlotBase::InitPost();
    m_FixedLayer = m_ReelClip->addChild(Node::create(), kFixed);
    m_DirectedLayer = m_ReelClip->addChild(Node::create(), kDirected);
    m_MultiLayer = AddWindowLayer(kMultiLayer);
    m_BlockLayer =
        m_MachineLayer->addChild(ColorLayer::create({kBlack, kBlockOpacity}, slot::kScreen), kBlockLayer);
    m_BlockLayer->setVisible(false);
    m_Congratulations = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                              slot::kScreen.center(), kBlockLayer);
    m_Congratulations->setVisible(false);
    PlayBackgroundMusic("bg.mp3");
}

bool CSlotBaseBonusLayer::RunReel() {
    if (!m_IsSpecialMode && m_FreeSpinLeft < 0) return false;
    if (m_FreeSpinMode && m_FreeSpinLeft == 0) return false;
    // The changes below wait until the base has accepted the spin, so a refused one neither uses
    // up a free spin nor resets the symbols.
    if (!CSlotBase::RunReel()) return false;
    pumpingIconReset();
    ClearColorTranform(true);
    m_IconPool.forEach([](CSlotIcon& icon) { icon.setZOrder(0); });  // the last spin's hits lay on top
    if (m_FreeSpinMode) {
        // Taken off as the reels start: with 5 left, the first free spin leaves 4 while it runs.
        // Special mode uses none up.
        if (m_FreeSpinLeft > 0 && !m_IsSpecialMode) --m_FreeSpinLeft;
        showBonusSpinLeft();
    } else if (!m_IsSpecialMode && m_PaidSpinCount != 1) {
        after(kBeforePoolClear, [this] { ClearIconPool(); });
    }
    return true;
}

void CSlotBaseBonusLayer::SetReelStatusArray(int reel) {
    if (ArmBounce(reel)) PlayInstanceSound("spin_stop.mp3");
}

CSlotIcon* CSlotBaseBonusLayer::GetIconObjectByID(int id, bool hit, bool alwaysNew) {
    // The base is asked for a symbol without a hit, as the winning animation is chosen here: id 13
    // loops, id 14 plays once.
    CSlotIcon* icon = CSlotBase::GetIconObjectByID(id, false, alwaysNew);
    if (!icon || !hit) return icon;
    icon->m_IsAnimating = true;
    id < kFirstOnceSymbol ? icon->StartIncreaseAnimation()
                          : icon->StartAnimationOnce(machine().layerShow.onceFrame);
    return icon;
}

// The layers

void CSlotBaseBonusLayer::SetReelPosition(CSlotIcon& icon, Cell cell) const {
    // The position is the picture's corner, so half its size comes off: a 100 by 80 picture on a
    // cell centred at (200, 150) goes to (150, 110).
    icon.setPosition(m_Layout.cellInWindow(cell) - icon.contentSize().center());
}

void CSlotBaseBonusLayer::PlaceOnLayer(Node& layer, Grid& grid, CSlotIcon* icon, Cell cell) {
    if (!icon) return;
    grid[cell.reel][cell.row] = icon;
    if (icon->parent() != &layer) {
        // Holds the symbol between its two parents; without it, leaving the old one could destroy
        // it before the new one takes it.
        const Ref<CSlotIcon> kept = icon;
        icon->removeFromParent(false);
        layer.addChild(kept);
    }
    icon->setVisible(true);
    SetReelPosition(*icon, cell);
}

void CSlotBaseBonusLayer::FixedLayerAddIcon(CSlotIcon* icon, Cell cell) {
    // The symbol may come from a window that was dimmed, and would otherwise stay dark on the
    // layer.
    if (icon) ChangeColorTranform(*icon, true);
    PlaceOnLayer(*m_FixedLayer, m_FixedGrid, icon, cell);
}

void CSlotBaseBonusLayer::FixedLayerRemoveIcon(Cell cell) {
    // The grid's entry is emptied first, so it never points at a symbol that the removal has
    // destroyed. An empty cell is left as it is.
    if (CSlotIcon* icon = std::exchange(m_FixedGrid[cell.reel][cell.row], nullptr)) icon->removeFromParent();
}

void CSlotBaseBonusLayer::DirectedLayerAddClip(CSlotIcon* icon, Cell cell) {
    PlaceOnLayer(*m_DirectedLayer, m_DirectedGrid, icon, cell);
}

void CSlotBaseBonusLayer::DirectedLayerRemoveClip(Cell cell) {
    if (CSlotIcon* icon = std::exchange(m_DirectedGrid[cell.reel][cell.row], nullptr)) {
        // Before the removal, after which the symbol may no longer exist.
        icon->Release();
        icon->removeFromParent();
    }
}

void CSlotBaseBonusLayer::MultiLayerAddClip(CSlotIcon* icon, Cell cell) {
    PlaceOnLayer(*m_MultiLayer, m_MultiGrid, icon, cell);
}

void CSlotBaseBonusLayer::FixedIconPasteToPlayLines() {
    if (m_FixedLayer->childCount() == 0) return;
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rows(); ++row) {
            // Cells without a fixed symbol keep what the reel shows. A fixed 12 over a reel's 3
            // makes the window hold 12, and the 3 is lost to the evaluation.
            if (const CSlotIcon* icon = m_FixedGrid[reel][row]) m_Window[reel][row] = icon->m_Id;
        }
    }
}

// The children and the grid go together, or the grid would keep pointers to symbols that are gone.
void CSlotBaseBonusLayer::clean_FixedSymbol() {
    m_FixedLayer->removeAllChildren();
    m_FixedGrid = {};
}

void CSlotBaseBonusLayer::ShowReel(bool show) {
    // The multi layer is left out, so pictures on it stay in view while the reels are hidden.
    for (Node* layer : {m_IconLayer, m_FixedLayer, m_DirectedLayer}) layer->setVisible(show);
}

// The symbol lists

bool CSlotBaseBonusLayer::checkInWildSymbolList(int symbol) const {
    return slot::detail::isWild(symbol, machine().lineRules);
}

bool CSlotBaseBonusLayer::checkInMultiplySymbolList(int symbol) const {
    const slot::LineRules& rules = machine().lineRules;
    // A title without a multiplier function has no multiplying symbols, and a value of 0 means
    // that the symbol is not one.
    return rules.multiplier && rules.multiplier(symbol) > 0;
}

// Shading

void CSlotBaseBonusLayer::ChangeColorTranform(CSlotIcon& icon, bool bright) const {
    // Brightening does not start the animation again; a caller that wants it running must start
    // it.
    if (!bright && icon.m_Id >= kFirstStillSymbol) icon.StopAnimation();
    icon.setOpacity(bright ? kOpaque : m_Dimming.opacity);
    const Color color = bright ? kWhite : m_Dimming.color;
    icon.setColor(color);
    if (icon.m_Id >= kFirstAnimationFileSymbol && icon.m_Id <= kLastAnimationFileSymbol)
        setChildColor(icon.children(), color);
}

void CSlotBaseBonusLayer::setChildColor(const std::vector<Ref<Node>>& children, Color color) {
    for (const Ref<Node>& child : children) {
        const std::vector<Ref<Node>> below = child->children();
        below.empty() ? child->setColor(color) : setChildColor(below, color);
    }
}

void CSlotBaseBonusLayer::ClearColorTranform(bool bright) {
    m_IconPool.forEach([this, bright](CSlotIcon& icon) {
        // Pooled symbols with another parent, such as the fixed layer, keep their own shade.
        if (icon.parent() == m_IconLayer) ChangeColorTranform(icon, bright);
    });
}

void CSlotBaseBonusLayer::allIconDim() {
    pumpingIconReset();
    ClearColorTranform(false);
}

void CSlotBaseBonusLayer::allIconBright() { ClearColorTranform(true); }

void CSlotBaseBonusLayer::NumberLinesFrom(float left, float right) {
    LineUpNumbers();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        Sprite& number = *m_LineNumbers[line];
        // Anchored at the left edge, so that both `left` and `right` give where a number begins,
        // however wide it is. LineUpNumbers() has set the heights, and only the position across is
        // replaced.
        number.setAnchorPoint({0, 0.5f});
        number.setPositionX(NumberedOnLeft()(line, m_LineCount) ? left : right);
    }
}

void CSlotBaseBonusLayer::LastDisplayReel(bool dimOthers) {
    DisplayWindow();
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rows(); ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon) continue;
            const bool hit = IsHit({reel, row});
            icon->setZOrder(hit ? 1 : 0);
            // Passing `hit` as the brightness lights the winners and dims the rest in one call.
            // When the others are not to be dimmed, their colour is left alone, but those from 12
            // on are still stopped.
            if (hit || dimOthers) {
                ChangeColorTranform(*icon, hit);
            } else if (icon->m_Id >= kFirstStillSymbol) {
                icon->StopAnimation();
            }
        }
    }
}

// Scatters

int CSlotBaseBonusLayer::Scatter_CountFunc(int reels) {
    if (m_FreeSpinMode) return 0;
    // A fixed scatter counts on its reel too, so the symbols are pasted in before the count and
    // not only at scoring.
    FixedIconPasteToPlayLines();
    const int count = reels >= 1 ? m_Window.count(slot::kScatterSymbol, reels) : 0;
    if (count >= 1) EnableScatterEffect(reels - 1, count);
    return count;
}

// The first reel's scatter sounds; the third's once there are two, the fifth's once there are three.
void CSlotBaseBonusLayer::EnableScatterEffect(int reel, int count) {
    // The count includes this reel's own scatters. For reel 2 the limit is 2 / 2 = 1: a count of 1
    // stays silent, a count of 2 sounds once for each scatter on the reel.
    if (reel % 2 != 0 || count <= reel / 2) return;
    for (int row = 0; row < m_Window.rows(); ++row) {
        if (m_Window[reel][row] == slot::kScatterSymbol) PlayInstanceSound("scatter.mp3");
    }
}

bool CSlotBaseBonusLayer::CalculateScatterSymbol() {
    // Scatters count anywhere in the window, but not during free spins, so a bonus cannot trigger
    // another here.
    m_IsBonusTrigger = !m_FreeSpinMode && getScatterCount() >= m_FreeSpinScatter;
    if (m_IsBonusTrigger) AwaitFreeSpins();
    return m_IsBonusTrigger;
}

// Scoring

Money CSlotBaseBonusLayer::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = EvaluateLines(checkOnly);
    // With checkOnly the amount is worked out and nothing of the last spin's result is
    // overwritten.
    if (!checkOnly) {
        m_Wins = wins;
        // The line pays alone, while the returned total includes the multipliers. At a line bet of
        // 10, a pay of 20 and a total of 60 give 200 here and 600 returned.
        m_BaseWin = wins.pay() * m_LineBet;
        const slot::LineRules& rules = machine().lineRules;
        const auto multiplying = [&](Cell cell) {
            const int symbol = m_Window[cell];
            // The check comes first because the title may have no multiplier function to call.
            return checkInMultiplySymbolList(symbol) ? rules.multiplier(symbol) : 0;
        };
        m_MultiplierCells =
            slot::multiplierMoney(m_HitMultipleInfo, m_Window, ActiveLines(), wins, rules, m_LineBet,
                                  m_MultiplierRowOrder, slot::Split::Even, multiplying);
        m_MultiplierCellCount = traceMultipleWildPayout();
    }
    return wins.total() * m_LineBet;
}

void CSlotBaseBonusLayer::CalculateScore() {
    // The order matters: the fixed symbols must be in m_Window before their layer is emptied, and
    // the old multiplier records must be cleared before EvaluateSpin() fills them again.
    FixedIconPasteToPlayLines();
    clean_FixedSymbol();
    multipleInit();
    clearHitMultipleInfoList();
    // Captured and reported at once, so that neither a popup nor leaving can lose it.
    ScoreWin(m_LastWin = m_TotalWin = EvaluateSpin());
    // The shown amount starts from the line pays, although the whole win has already been
    // reported; the multipliers' part is counted in on top.
    m_ShownWin = m_BaseWin;
    LastDisplayReel(m_TotalWin > 0);
    showWinBettingLine();
    CalculateScatterSymbol();
    OnScored();
    // The line pays show at once when no multiplying cell earned anything, or when the title gives
    // them no delay. Without such cells the total follows directly, so a delay set for the line
    // pays is ignored.
    if (m_MultiplierCellCount < 1 || m_ResultTimes.basePayout <= 0) DisplayBasePayout();
    if (m_MultiplierCellCount < 1) return CalculateTotalPayout();
    if (m_ResultTimes.basePayout > 0) after(m_ResultTimes.basePayout, [this] { DisplayBasePayout(); });
    const bool runsOn = WaitsRunOn();
    // Both waits start now and do not add up: with 0.5 for the line pays and 1 for the
    // multipliers, the second comes 0.5 after the first.
    m_Steps.wait(m_ResultTimes.beforeMultipliers).runsOn(runsOn).then([this] {
        m_ShowsCellByCell ? DisplayMultiple() : DisplayMultipleOneShot();
    });
    m_Steps.runsOn(runsOn);
}

void CSlotBaseBonusLayer::OnDelayMemoryClear() { CMiscFunc::PurgeMemoryLite(); }

void CSlotBaseBonusLayer::ShowCongratulationsTotal(Money total) {
    constexpr float kBelow = -22;  // the digits' middle, from the foot of the congratulations
    constexpr float kScale = 0.8f;
    // Built at the first call and used again by later ones, which change only the amount.
    if (!m_CongratulationsTotal) {
        m_CongratulationsTotal =
            popups::addCounter(m_Congratulations, "common/popup/bigWin/big_num",
                               {m_Congratulations->contentSize().width / 2, kBelow}, CVMMoneyObject::kPlain);
        m_CongratulationsTotal->setScale(kScale);
        CWinPlate::placeUnder(*m_CongratulationsTotal);
    }
    m_CongratulationsTotal->MakeMoneySprite(total);
    // A total of nothing hides the digits, which may still be there from an earlier bonus.
    m_CongratulationsTotal->setVisible(total > 0);
}
