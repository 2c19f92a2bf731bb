#include "titles/psyche/machine.h"

namespace psyche {

using namespace engine;

namespace {

// Pictures beyond the strips' symbols: held cells before and after their respin is scored (the symbol
// times 10 and 100, a zado's with its multiplier too), the bonus wild's landing and leaving, the scatter
// respin's marker and a hit's border.
constexpr int kHeldZado = Zado * 10;
constexpr int kHeldPsyche = Psyche * 10;
constexpr int kHitZado = Zado * 100;
constexpr int kHitPsyche = Psyche * 100;
constexpr int kBonusLanding1 = 200;
constexpr int kBonusLanding2 = 201;
constexpr int kBonusLeaving = 203;
constexpr int kScatterMarker = 99;
constexpr int kHitBorder = 1000;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_psyche_jackpot"},
    {Scatter, "icon_psyche_scatter"},
    {Zado, "icon_psyche_eroswild"},
    {Psyche, "icon_psyche_psyche"},
    {Nektar, "icon_psyche_nektar"},
    {Box, "icon_psyche_box"},
    {Harp, "icon_psyche_harp"},
    {Candle, "icon_psyche_candle"},
    {Ace, "icon_psyche_a"},
    {King, "icon_psyche_k"},
    {Queen, "icon_psyche_q"},
    {Jack, "icon_psyche_j"},
    {Zado1, "icon_psyche_eroswild"},
    {Zado2, "icon_psyche_eroswild"},
    {Zado3, "icon_psyche_eroswild"},
    {Zado4, "icon_psyche_eroswild"},
    {Zado5, "icon_psyche_eroswild"},
    {kHeldZado, "icon_psyche_eroswild_fix"},
    {Zado1 * 10, "icon_psyche_eroswild_fix"},
    {Zado2 * 10, "icon_psyche_eroswild_fix"},
    {Zado3 * 10, "icon_psyche_eroswild_fix"},
    {Zado4 * 10, "icon_psyche_eroswild_fix"},
    {Zado5 * 10, "icon_psyche_eroswild_fix"},
    {kHeldPsyche, "icon_psyche_psyche_fix"},
    {kHitZado, "icon_psyche_eroswild_hit"},
    {Zado1 * 100, "icon_psyche_eroswild_hit"},
    {Zado2 * 100, "icon_psyche_eroswild_hit"},
    {Zado3 * 100, "icon_psyche_eroswild_hit"},
    {Zado4 * 100, "icon_psyche_eroswild_hit"},
    {Zado5 * 100, "icon_psyche_eroswild_hit"},
    {kHitPsyche, "icon_psyche_psyche_hit"},
    {kBonusLanding1, "psyche_bonuswild_fix"},
    {kBonusLanding2, "icon_psyche_bonuswild_fix"},
    {BonusWild, "icon_psyche_bonuswild"},
    {kBonusLeaving, "icon_psyche_bonuswild_close"},
    {kScatterMarker, "icon_psyche_scatter_fix"},
    {kHitBorder, "icon_psyche_CLine_effect"},
};

constexpr slot::MachineData kMachine{
    .strips = kRestingStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .motion = {.speedDivisor = 3},
    .autoDelay = CPsyche::kAutoDelay,
    .canFastSpin = true,
    .style = {.lineColor1 = CPsyche::kLineColor,
              .lineColor2 = CPsyche::kLineColor,
              .lineDrawer = true,
              // Each bet's amount stands a little below its plate's middle.
              .betList = {.textOffset = {0, -12},
                          .spacing = 10,
                          .normalColor = {97, 29, 2},
                          .selectedColor = {224, 225, 158},
                          .fontSize = 30},
              .betButton = false},
};

constexpr int kOverlayDepth = slot::kReelsDepth + 1;
// Over the curtain, as the multiplier stands over everything on the reels.
constexpr int kMultiDepth = slot::kOverCabinetDepth + 1;
constexpr int kCardDepth = kOverlayDepth - 1;
// The console stands over the bonus wilds and the hit borders, under the curtain.
constexpr int kMenuDepth = kOverlayDepth + 1;
constexpr int kIntroDepth = kMultiDepth + 1;  // over all of the machine
constexpr float kOnceFrame = 0.08f;

}  // namespace

const slot::Title& title() {
    // Number 1 is the jackpot row, 2 the jackpot symbol's pays, 3 the wilds, 4 to 12 the symbols from the
    // psyche.
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 12, Zado)},
        .columns = {{4, {1, 2, 3}, 2, 18}, {5, {4, 5}, 2, 19}, {5, slot::numbers(6, 12), 3, 19}},
        .color = {30, 30, 30},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 44,
        .create = slot::sceneOf<CPsyche>,
        .machine = kMachine,
        .preload = {"icon_psyche_a.png", "icon_psyche_jackpot.png", "icon_psyche_scatter.png",
                    "icon_psyche_eroswild.png", "icon_psyche_psyche.png", "icon_psyche_nektar.png",
                    "icon_psyche_box.png", "icon_psyche_candle.png", "icon_psyche_k.png", "icon_psyche_q.png",
                    "icon_psyche_j.png", "icon_psyche_harp.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CPsyche> CPsyche::create(const slot::Title& own) { return slot::opened<CPsyche>(own); }

void CPsyche::InitVal() {
    CSlotBaseExt40::InitVal();
    m_FeatureState = FeatureState::Ready;
    m_Award = m_AwardTotal = 0;
    m_MultiplyList.clear();
    m_FixedCells.clear();
    m_ScatterFixSymbols = {};
    m_BonusWildRows.clear();
    m_ReelsToStop = m_SpinningReels = 0;
    m_StartBonusPending = m_EndBonusPending = m_PsycheFixPending = false;
    m_DimIcons = false;
    m_ClearAllIcons = true;
    CopyReelArray(kRestingStrips);
    m_LoadedStrips = nullptr;
    m_IsShowingResting = true;
}

void CPsyche::InitPost() {
    CSlotBaseExt40::InitPost();
    m_TotalBetText->SetColor(kTotalBetColor);
    m_StopStagger = kUsualStagger;
    m_FixLayer = AddWindowLayer(kOverlayDepth);
    m_ScatterFixLayer = AddWindowLayer(kOverlayDepth);
    m_BonusLandingLayer = AddWindowLayer(kOverlayDepth);
    // The two markers play over the held reels' symbols and under the bonus wilds.
    Node* markers = AddWindowLayer(kOverlayDepth);
    m_BonusWildLayer = AddWindowLayer(kOverlayDepth);
    m_HitBorderLayer = AddWindowLayer(kOverlayDepth);
    m_MultiLayer = AddWindowLayer(kMultiDepth);
    m_BgMenu->setZOrder(kMenuDepth);
    for (int k = 0; k < 2; ++k) {
        const Ref<CSlotIcon> marker = createNewCSlotIcon(kScatterMarker);
        marker->setPosition(CellCorner({2 * k, 0}));
        marker->setVisible(false);
        markers->addChild(marker);
        m_ScatterMarkers[k] = marker.get();
    }
    initHitBorderIcon();
    m_MachineLayer->addAt(Sprite::create(Path("curtain.png")), slot::kScreen.center(),
                          slot::kOverCabinetDepth);
    // Centred on the screen, over the reels.
    m_BonusIn = m_MachineLayer->addAt(CPsycheBonusIn::create(), slot::kScreen.center(), kIntroDepth);
    m_BonusIn->setVisible(false);
    // Under the bonus wilds, the hit borders and the curtain. The picture is the app's own, not the
    // package's.
    m_Congratulations = m_MachineLayer->addAt(Sprite::create("game/slot/psyche/congratulations.png"),
                                              slot::kScreen.center(), kCardDepth);
    m_Congratulations->setVisible(false);
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    ShowRestingStrips();
    PlayBackgroundMusic("bgm.mp3");
}

// The strips of the state of play, copied only when they change.
void CPsyche::UpdateReelArray() {
    if (m_IsShowingResting) return;
    LoadStrips();
}

void CPsyche::LoadStrips() {
    const Table& strips = playingStrips(m_FreeSpinMode, m_IsSpecialMode);
    if (m_LoadedStrips == &strips) return;
    CopyReelArray(strips);
    m_LoadedStrips = &strips;
}

// Shown at stops 0 until the next spin.
void CPsyche::ShowRestingStrips() {
    CopyReelArray(kRestingStrips);
    m_LoadedStrips = nullptr;
    m_IsShowingResting = true;
    m_ReelPos = {};
    DisplayReel(m_ReelPos, {});
}

void CPsyche::CheckButtonStatus() {
    CSlotBaseExt40::CheckButtonStatus();
    if (m_FeatureState == FeatureState::Transition) m_PayTableButton->setEnabled(false);
}

// The scatters that the strips show at those stops; a scatter respin's held scatters are not among them.
bool CPsyche::CheckIfFreeSpin(const Stops& targets) {
    return m_ReelArray.window(targets, m_RowCount).count(Scatter) >= m_FreeSpinScatter;
}

// The lines of the window that the strips show at those stops, by the quick look; held cells and bonus
// wilds play no part in it.
bool CPsyche::CheckIfHitReel(const Stops& targets) {
    const slot::Window shown = std::exchange(m_Window, m_ReelArray.window(targets, m_RowCount));
    const bool hit = CalculatePayout2();
    m_Window = shown;
    return hit;
}

bool CPsyche::CalculatePayout2() const {
    for (const slot::PayLine& rows : ActiveLines()) {
        if (quickLinePay(slot::LineSymbols(m_Window, rows), m_IsPartyMachine) > 0) return true;
    }
    return false;
}

bool CPsyche::RunReel() {
    const bool respin = m_IsSpecialMode;
    if (!respin && m_FreeSpinLeft < 0) return false;
    const bool freeSpin = m_FreeSpinMode && !respin;
    m_StopStagger = freeSpin ? kFreeSpinStagger : kUsualStagger;
    m_IsShowingResting = false;
    LoadStrips();
    // A respin's reels start to its own sound in place of the spin's, and it plays to its end.
    m_SpinSoundPath = Path(respin ? "sound/respin.mp3" : kMachine.style.spinSound);
    if (!CSlotBaseExt40::RunReel()) return false;
    if (respin) m_SpinSoundId = CSoundBase::kNoSound;  // not stopped with the reels
    // Running only once the spin is taken: a refused one leaves the machine ready, its last win's delayed
    // lines still to be drawn.
    m_FeatureState = FeatureState::Running;
    HideBettingBorders();
    m_MultiplyList.clear();
    m_IsRespinScored = false;
    m_ReelsToStop = kReels - 1;
    m_SpinningReels = 0;
    m_LastReelHoldUntil = 0;
    if (freeSpin) removeBonusWildIcon();
    if (m_FreeSpinMode && m_FreeSpinLeft > 0 && !respin) {
        --m_FreeSpinLeft;
        ShowFreeSpinCount();
    }
    m_FreeSpinLeft = std::max(m_FreeSpinLeft, 0);
    // The pictures of the last spin are freed, except on the first paid spin of every ten.
    if (!respin && !m_FreeSpinMode && m_PaidSpinCount != 1) ClearIconPool();
    return true;
}

// A feature won by the last spin starts from here, and the frame update waits for it; nothing moves on while
// a feature hands over.
void CPsyche::OnEnterFrame() {
    if (StartPending()) return;
    if (m_FeatureState == FeatureState::Transition) return;
    CSlotBaseExt40::OnEnterFrame();
}

// The held symbols' sprites stand through the running reels' redraw, and go with the rest otherwise.
void CPsyche::ClearReel() {
    CSlotBaseExt40::ClearReel();
    if (!m_ClearAllIcons) return;
    for (CSlotIcon* icon : m_FixIcons) {
        if (icon->parent() == m_FixLayer || icon->parent() == m_ScatterFixLayer) icon->setVisible(false);
    }
}

void CPsyche::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt40::DisplayReel(stops, offsets);
}

// Beside multipliers every winning symbol plays once; otherwise the scatter once and the rest loop, the
// nectar to the J more slowly. A symbol that has to be made for a winning cell plays as any other: once
// beside multipliers, else in the plain loop.
CSlotIcon* CPsyche::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    bool pooled = false;
    if (!alwaysNew) {
        m_IconPool.forEach([&](const CSlotIcon& icon) { pooled |= icon.m_Id == id && !icon.m_IsInUse; });
    }
    CSlotIcon* icon = CSlotBaseExt40::GetIconObjectByID(id, false, alwaysNew);
    if (!icon || !animate) return icon;
    icon->m_IsAnimating = true;
    const bool slow = id >= Nektar && id <= Jack;
    if (!pooled) {
        m_MultiplyList.empty() ? icon->StartIncreaseAnimation() : icon->StartAnimationOnce(kOnceFrame);
    } else if (!m_MultiplyList.empty()) {
        icon->StartAnimationOnce(slow ? 0.12f : kOnceFrame);
    } else if (id == Scatter) {
        icon->StartAnimationOnce(0.1f);
    } else if (slow) {
        icon->StartIncreaseAnimation(0.12f);
    } else {
        icon->StartIncreaseAnimation();
    }
    return icon;
}

int CPsyche::SymbolPicture(int id, Cell cell) const {
    if (!m_IsRespinScored || !m_Held.isHeld(cell) || m_FixedCells.empty()) return id;
    if (zado_check(id)) return kHitZado;
    return id == Psyche ? kHitPsyche : id;
}

// With nothing lit, the reels are dimmed while the bonus wilds move.
void CPsyche::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt40::reelIconSetting(icon, layer, cell, offset);
    reelIconSettingWithoutAdd(icon, cell, offset, IsHit(cell));
}

void CPsyche::reelIconSettingWithoutAdd(CSlotIcon& icon, Cell cell, int offset, bool lit) {
    icon.setPosition(m_Layout.cellInWindow(cell) - icon.contentSize().center() - Vec2{0, offset});
    icon.setOpacity(PlacedOpacity(lit));
}

int CPsyche::PlacedOpacity(bool lit) const {
    if (m_HitList.empty()) return m_DimIcons ? kDimmed : kOpaque;
    return lit ? kOpaque : kDimmed;
}

Ref<CSlotIcon> CPsyche::createNewCSlotIcon(int id) { return CreateNewIconById(id); }

// From the title's own pool, which the reels' redraw leaves alone; `fresh` makes a new one.
CSlotIcon* CPsyche::AddFixIcon(int id, int reel, int row, bool animate, Node& layer, bool fresh) {
    engine::logInfo("AddFixIcon : id %d, x %d, y %d", id, reel, row);
    CSlotIcon* icon = nullptr;
    if (!fresh) {
        for (CSlotIcon* pooled : m_FixIcons) {
            if (pooled->m_Id == id && !pooled->isVisible() && pooled->parent() == &layer) {
                icon = pooled;
                break;
            }
        }
    }
    if (!icon) {
        const Ref<CSlotIcon> made = createNewCSlotIcon(id);
        if (!made) return nullptr;
        layer.addChild(made);
        icon = made.get();
        m_FixIcons.push_back(icon);
    }
    icon->stopAllActions();
    icon->setPosition(CellCorner({reel, row}));
    // Placed as a reel symbol that has not won, dimmed with the reels where they are.
    icon->setOpacity(PlacedOpacity(false));
    icon->setVisible(true);
    if (animate) icon->StartAnimationOnce(kOnceFrame);
    return icon;
}

Vec2 CPsyche::CellCorner(Cell cell) const { return m_Layout.cellInWindow(cell) - m_Layout.cell.center(); }

// Free spins' bonus wilds stand on their cells for the lines and the steering; their sprites show them.
void CPsyche::HoldBonusWilds() {
    for (std::size_t i = 0; i < m_BonusWildRows.size(); ++i) {
        const Cell cell{static_cast<int>(i) + 1, m_BonusWildRows[i]};
        if (!m_Held.isHeld(cell)) m_Held.hold(cell, BonusWild);
    }
}

Money CPsyche::GetPayOut(int symbol, int count, slot::Line lineSymbols) const {
    return LinePays{m_IsPartyMachine}({symbol, count}, lineSymbols) * m_LineBet;
}

// The pay table asks with the symbol alone, which never makes a jackpot.
Money CPsyche::getPayOut(slot::Line line, int count) const {
    constexpr std::array<int, kReels> kNone{};
    return GetPayOut(line[0], count, kNone);
}

std::string CPsyche::CurrentFeature() const {
    if (m_FreeSpinMode) return m_IsSpecialMode ? "free_spin_respin" : "free_spins";
    if (m_IsSpecialMode) return m_FixedCells.empty() ? "scatter_respin" : "zado_respin";
    return CSlotBaseExt40::CurrentFeature();
}

void CPsyche::OnJackPotClose() {
    m_IsJackpotWin = false;
    CSlotBaseExt40::OnJackPotClose();
}

}  // namespace psyche
