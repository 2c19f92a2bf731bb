#include "titles/daziv/machine.h"

namespace daziv {

using namespace engine;

namespace {

// Played over a cell: the sticky ninjas' lock and a win's highlight.
constexpr int kLockEffect = 1000;
constexpr int kHighlight = 2000;

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_daziv_jackpotwild"},
    {Scatter, "icon_daziv_scatter"},
    {CopyDaziv, "icon_daziv_multiwild"},
    {Daziv, "icon_daziv_daziv"},
    {Sickle, "icon_daziv_sickle"},
    {Sword, "icon_daziv_sword"},
    {Shuriken, "icon_daziv_shuriken"},
    {Trident, "icon_daziv_trident"},
    {Ace, "icon_daziv_a"},
    {King, "icon_daziv_k"},
    {Queen, "icon_daziv_q"},
    {Jack, "icon_daziv_j"},
    {MultiWild, "icon_daziv_multiwild"},
    {MultiWild2, "icon_daziv_multiwild"},
    {MultiWild3, "icon_daziv_multiwild"},
    {MultiWild5, "icon_daziv_multiwild"},
    {kLockEffect, "multiwild_effect_fix"},
    {kHighlight, "icon_effect_highlight"},
};

// Over the copy daziv's reel: its blank multi wilds and their multipliers (the multi wild's id, and 100
// more).
constexpr slot::SymbolArt kOverlays[]{
    {MultiWild, "icon_multiwild_none"},       {MultiWild2, "icon_multiwild_none"},
    {MultiWild3, "icon_multiwild_none"},      {MultiWild5, "icon_multiwild_none"},
    {MultiWild + 100, "icon_multiwild_none"}, {MultiWild2 + 100, "icon_multiwild_02"},
    {MultiWild3 + 100, "icon_multiwild_03"},  {MultiWild5 + 100, "icon_multiwild_05"},
};

constexpr slot::MachineData kMachine{
    .strips = kDisplayBase,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    // With the other reels at rest, the last reel's bounce is drawn flat where it would stand 6 px off.
    .motion = {.speedDivisor = 3, .lastReelFlattens = 6},
    .autoDelay = CDaziv::kAutoDelay,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 255, 0, 204},
              .lineDrawer = true,
              .betList = {.normalColor = {255, 255, 255}, .selectedColor = {255, 210, 120}, .fontSize = 29},
              .betButton = false,
              .appBetArea = true},
};

constexpr int kOverlayDepth = slot::kReelsDepth;  // on the reels' back picture, over the reels
// The intro and the free spins' cards: over the bet texts added before them, under what plays over a win.
constexpr int kScreenDepth = slot::kTextDepth;

}  // namespace

const slot::Title& title() {
    // Number 1 is the jackpot row, 2 the ninja, 3 the wilds; 4 to 11 the symbols from the sickle on.
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Daziv), slot::priced(3, Wild),
                  slot::priced(4, 11, Sickle)},
        .columns = {{4, {1, 2, 3}, 2, 22}, {5, slot::numbers(4, 11), 1, 20}},
        .color = {0, 0, 0},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 41,
        .create = slot::sceneOf<CDaziv>,
        .machine = kMachine,
        .preload = {"icon_daziv_a.png", "icon_daziv_daziv.png", "icon_daziv_j.png",
                    "icon_daziv_jackpotwild.png", "icon_daziv_k.png", "icon_daziv_multiwild.png",
                    "icon_daziv_q.png", "icon_daziv_scatter.png", "icon_daziv_shuriken.png",
                    "icon_daziv_sickle.png", "icon_daziv_sword.png"},
        .defaultRatios = {100, 150},
        .payPages = &kPayPages,
        .quirks = {.newIconsStill = true},
    });
    return kTitle;
}

Ref<CDaziv> CDaziv::create(const slot::Title& own) { return slot::opened<CDaziv>(own); }

void CDaziv::InitVal() {
    CSlotBaseExt40::InitVal();
    probability_Setting();
    initSetting1();
}

void CDaziv::probability_Setting() {
    m_multiWildDraw = kMultiWildDraw;
    m_lineTable = m_PayLines;
}

// Auto-play waits half a second, a second click stops the reels, and three scatters bring the free spins.
void CDaziv::initSetting1() {
    m_AutoDelay = kAutoDelay;
    m_CanFastSpin = true;
    m_FreeSpinScatter = kScatterThreshold;
}

// The reels open on the base game's display table.
void CDaziv::InitPost() {
    CSlotBaseExt40::InitPost();
    initSetting2();
    UpdateReelArray_Fake(false);
    Observe(CDazivBonusIn::kDoneNotice, [this] { OnBonusInDone(); });
}

void CDaziv::initSetting2() {
    m_LineBetText->SetFontSize(25);
    m_TotalBetText->SetColor(kTotalBetColor);
    // The title's layers stand over the reels on their back picture, under the frame, the sticky ninjas
    // lowest.
    const auto onReelBack = [this] {
        return m_BgBack->addAt(Node::create(), m_Layout.window.origin() - m_BgBack->position(),
                               kOverlayDepth);
    };
    m_IconLayer2->removeFromParent();
    m_IconLayer2 = onReelBack();
    m_lockEffectLayer = onReelBack();
    m_copyLayer = onReelBack();
    m_effectLayer = onReelBack();
    m_scatterLayer = onReelBack();
    m_topDazivLayer = onReelBack();
    m_highlightLayer = onReelBack();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            for (auto [grid, layer, id] : {std::tuple{&m_lockEffectIcons, m_lockEffectLayer, kLockEffect},
                                           std::tuple{&m_highlightIcons, m_highlightLayer, kHighlight}}) {
                const Ref<CSlotIcon> icon = CreateNewIconById(id);
                icon->setPosition(CellCorner({reel, row}));
                icon->setVisible(false);
                layer->addChild(icon);
                (*grid)[reel][row] = icon.get();
            }
        }
        const Ref<CSlotIcon> scatter = CreateNewIconById(Scatter);
        scatter->setVisible(false);
        m_scatterLayer->addChild(scatter);
        m_scatterIcons[reel] = scatter.get();
        const Ref<CSlotIcon> top = CreateNewIconById(Daziv);
        top->setPosition(CellCorner({reel, kRows - 1}));
        m_topDazivLayer->addChild(top);
        const Ref<CSlotIcon> added = CreateNewIconById(Daziv);
        added->setPosition(CellCorner({reel, kRows - 2}));
        m_topDazivLayer->addChild(added);
        m_addedDazivIcons[reel] = added.get();
    }
    m_topDazivLayer->setVisible(false);
    const Vec2 centre = slot::kScreen.center();
    m_bonusIn = m_MachineLayer->addAt(CDazivBonusIn::create(), centre, kScreenDepth);
    m_bonusIn->setVisible(false);
    m_bonusOutSprite = m_MachineLayer->addAt(Sprite::create(Path("bonus_out.png")), centre, kScreenDepth);
    m_bonusOutSprite->setVisible(false);
    m_addedTextSprite =
        m_MachineLayer->addAt(Sprite::create(Path("added_text.png")), centre - Vec2{0, 100}, kScreenDepth);
    m_addedTextSprite->setVisible(false);
    PlayBackgroundMusic("Bgm.mp3");
}

// The strips of the spin's state, copied only when it changes.
void CDaziv::UpdateReelArray() {
    if (m_IsShowingDisplay) return;
    m_StripState.freeSpins = m_FreeSpinMode;
    m_StripState.freeSpinsLeft = m_FreeSpinLeft;
    m_StripState.respin = m_IsSpecialMode;
    LoadStrips();
}

void CDaziv::LoadStrips() {
    if (m_HasLoadedStrips && m_LoadedState == m_StripState) return;
    const Table strips = inPlayOrder(storedStrips(m_StripState));
    CopyReelArray(strips);
    m_LoadedState = m_StripState;
    m_HasLoadedStrips = true;
}

void CDaziv::UpdateReelArray_Fake(bool freeSpins) {
    CopyReelArray(freeSpins ? kDisplayFree : kDisplayBase);
    m_HasLoadedStrips = false;
    m_IsShowingDisplay = true;
    DisplayReel({}, {});
}

// Nothing at all while a big win's credit is held back.
void CDaziv::OnEnterFrame() {
    if (m_frameLoopPaused) return;
    CSlotBaseExt40::OnEnterFrame();
    IncreaseMultiMoney();
}

bool CDaziv::RunReel() {
    if (!m_IsSpecialMode && m_FreeSpinLeft < 0) return false;
    // The strips of this spin's state are in play before the reels run.
    m_IsShowingDisplay = false;
    const bool respin = m_IsSpecialMode;
    // A respin's reels start to its own sound in place of the spin's, and it plays to its end.
    m_SpinSoundPath = Path(respin ? "sound/reSpin.mp3" : kMachine.style.spinSound);
    if (!CSlotBaseExt40::RunReel()) return false;
    if (respin) m_SpinSoundId = CSoundBase::kNoSound;  // not stopped with the reels
    if (m_FreeSpinMode && m_FreeSpinLeft >= 1 && !respin) {
        --m_FreeSpinLeft;
        ShowFreeSpinCount(m_FreeSpinLeft <= 1);
    }
    m_FreeSpinLeft = std::max(m_FreeSpinLeft, 0);
    if (!respin) RespinGame_Clear();
    m_copyLayer->removeAllChildren();
    m_effectLayer->removeAllChildren();
    m_copyBlankIcons = {};
    m_multiWildIcons = {};
    m_illusionEffect = nullptr;
    StripState& state = m_StripState;
    if (m_FreeSpinMode) {
        state.copyDazivReel = CMiscFunc::SafeRandom() % kReels;
        state.stackBreakRoll = 0;
    } else {
        state.copyDazivReel = CMiscFunc::SafeRandom() % (kReels + 2);
        state.stackBreakRoll = CMiscFunc::SafeRandom() % 100;
    }
    for (int& symbol : state.stackBreakSymbols) symbol = CMiscFunc::SafeRandom() % 8 + Sickle;
    const int sticky = static_cast<int>(m_Held.cells().size());
    state.respinChoice = CMiscFunc::SafeRandom() % (respin ? respinChoiceModulus(sticky) : 2);
    m_topDazivLayer->setVisible(false);
    m_addedTextSprite->setVisible(false);
    StopHighlights();
    UpdateReelArray();
    return true;
}

CSlotIcon* CDaziv::GetIconObjectByID(int id, bool animate, bool /*flag*/) {
    return CSlotBaseExt40::GetIconObjectByID(id, animate);
}

// The framework's drawing clears the reels (ClearReel) whenever it does not hand each icon out again where
// it stood.
void CDaziv::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseExt40::DisplayReel(stops, offsets);
}

void CDaziv::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseExt40::reelIconSetting(icon, layer, cell, offset);
    if (m_HitList.empty()) return;
    if (!IsHit(cell)) {
        icon.setOpacity(kDimmed);
        return;
    }
    if (icon.opacity() != kOpaque) icon.setOpacity(kOpaque);
    CSlotIcon* highlight = m_highlightIcons[cell.reel][cell.row];
    highlight->setVisible(true);
    highlight->StartAnimationOnce(kOnceFrame);
}

void CDaziv::ClearReel() {
    CSlotBaseExt40::ClearReel();
    StopHighlights();
}

void CDaziv::StopHighlights() {
    for (const auto& reel : m_highlightIcons) {
        for (CSlotIcon* highlight : reel) {
            highlight->StopAnimation();
            highlight->setVisible(false);
        }
    }
}

// Off while sticky ninjas stand on the reels.
bool CDaziv::IsControlWinningRate() { return CSlotBaseExt40::IsControlWinningRate() && m_Held.empty(); }

// A free-spin outcome breaks the stacks' tops for this spin.
void CDaziv::ControlWinningRate(Stops& targets) {
    CSlotBaseExt40::ControlWinningRate(targets);
    if (CheckIfFreeSpin(targets)) m_StripState.stackBreakRoll = kStackBreakFrom;
}

// A copy daziv or a full column of ninjas counts as a hit, whatever the lines pay.
bool CDaziv::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = m_ReelArray.window(targets, kRows);
    for (int reel = 0; reel < kReels; ++reel) {
        if (window.countOnReel(CopyDaziv, reel) > 0 || window.countOnReel(Daziv, reel) == kRows) return true;
    }
    const slot::Window shown = std::exchange(m_Window, window);
    const bool hit = CalculatePayout2();
    m_Window = shown;
    return hit;
}

bool CDaziv::CheckIfFreeSpin(const Stops& targets) {
    return m_ReelArray.window(targets, kRows).count(Scatter) >= m_FreeSpinScatter;
}

// A cheap walk of each line, without multipliers: while the line's symbol is a wild, the first other symbol
// takes its place, the scatter too, since it never substitutes. A line of five wilds counts as a hit here,
// though it pays the jackpot rather than its pay.
bool CDaziv::CalculatePayout2() const {
    constexpr std::array<int, kReels> kNone{};
    const auto substitutes = [](int symbol) { return kLineRules.wilds.contains(symbol); };
    for (const slot::PayLine& rows : ActiveLines()) {
        const slot::LineSymbols line(m_Window, rows);
        int symbol = line[0];
        int count = 1;
        for (int reel = 1; line[0] != Scatter && reel < kReels; ++reel, ++count) {
            const int next = line[reel];
            if (substitutes(symbol) && !substitutes(next)) {
                symbol = next;
            } else if (next != symbol && !substitutes(next)) {
                break;
            }
        }
        if (GetPayOut(symbol, count, kNone) > 0) return true;
    }
    return false;
}

// The unmultiplied line pays. Unless `checkOnly`, the lines' hits, the jackpot and what the multi wilds add,
// cell by cell, are recorded too.
Money CDaziv::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins =
        slot::evaluateLines(m_Window, ActiveLines(), kLineRules, LinePays{m_IsPartyMachine});
    if (checkOnly) return wins.pay() * m_LineBet;
    m_HitList.clear();
    m_WinLines.clear();
    // A line is shown by its run whatever it pays: four jackpot wilds before a scatter at a party pay
    // nothing.
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const slot::Run run = readLine(slot::LineSymbols(m_Window, rows), m_IsPartyMachine);
        if (isShown(run)) RecordLine(index, run.count);
        ++index;
    }
    m_IsJackpotWin = slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, Wild);
    m_linePays.clear();
    m_multiplierExtras.clear();
    for (const slot::LineWin& win : wins) {
        if (win.pay <= 0) continue;
        m_linePays.push_back(win.pay * m_LineBet);
        if (win.multiplier > 1) m_multiplierExtras.push_back((win.total() - win.pay) * m_LineBet);
    }
    m_lineWinTotal = wins.pay() * m_LineBet;
    m_multiplierExtraTotal = wins.extra() * m_LineBet;
    m_totalWin = m_lineWinTotal + m_multiplierExtraTotal;
    m_cellMultiplierAmounts = slot::multiplierMoney(m_Window, ActiveLines(), wins, kLineRules, m_LineBet,
                                                    slot::RowOrder::TopDown, slot::Split::Added);
    m_linesByWildRow.clear();
    for (const CMultiWildInfo& cell : m_cellMultiplierAmounts) {
        std::vector<int>& lines = m_linesByWildRow[cell.m_Row];
        lines.insert(lines.end(), cell.m_HitBetLines.begin(), cell.m_HitBetLines.end());
    }
    return m_lineWinTotal;
}

// What `count` of `symbol` pay on a line of these symbols.
Money CDaziv::GetPayOut(int symbol, int count, slot::Line lineSymbols) const {
    return LinePays{m_IsPartyMachine}({symbol, count}, lineSymbols) * m_LineBet;
}

// The pay table asks with the symbol alone, which never makes a jackpot.
Money CDaziv::getPayOut(slot::Line line, int count) const {
    constexpr std::array<int, kReels> kNone{};
    return GetPayOut(line[0], count, kNone);
}

std::string CDaziv::CurrentFeature() const { return CSlotBaseExt40::CurrentFeature(); }

// Ready for the next spin; the respin flag goes too.
void CDaziv::oneCycle_initialization() {
    m_lineWinTotal = m_multiplierExtraTotal = m_totalWin = 0;
    m_cellMultiplierAmounts.clear();
    m_CountUp = {};
    m_scatterCount = 0;
    m_reelStopCountdown = kReels - 1;
    m_IsSpecialMode = false;
    EndSpin();
}

Ref<CSlotIcon> CDaziv::GetIconObjectByID_2(int id, bool /*flag*/) const {
    return slot::makeIcon(kOverlays, id, m_Folder, m_Layout.cell);
}

Vec2 CDaziv::CellCorner(slot::Cell cell) const {
    return m_Layout.cellInWindow(cell) - m_Layout.cell.center();
}

void CDaziv::all_IconDim() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) {
                icon->setOpacity(kDimmed);
                icon->StopAnimation();
            }
        }
    }
}

}  // namespace daziv
