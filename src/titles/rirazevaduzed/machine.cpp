#include <cinttypes>

#include "titles/rirazevaduzed/machine.h"

namespace rirazevaduzed {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_golden_jackpot"},
    {Scatter, "icon_golden_scatter"},
    {Dolphin, "icon_golden_dolphin"},
    {Wild, "icon_golden_wild"},
    {High, "icon_golden_high"},
    {Red, "icon_golden_red"},
    {Stripe, "icon_golden_stripe"},
    {Yellow, "icon_golden_yellow"},
    {Puffer, "icon_golden_puffer"},
    {A, "icon_golden_a"},
    {K, "icon_golden_k"},
    {Q, "icon_golden_q"},
    {J, "icon_golden_j"},
    {FixedDolphin, "icon_golden_dolphin_fix"},
    {WildTransform, "wild_transform"},
};

constexpr slot::MachineData kMachine{
    .strips = kShowcaseStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines25,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kScattersToTrigger,
    .motion = {.speedDivisor = 3},
    .style = {.lineColor1 = {255, 228, 15, 210},
              .lineColor2 = {40, 210, 255, 210},
              .lineDrawer = true,
              .lineDepth = slot::kOverCabinetDepth,
              .betList = {.normalColor = kWhite, .selectedColor = {253, 228, 15}},
              .pluralCaption = true},
};

// Page 2 prices the jackpot symbol twice (its jackpot and its pays, which are the dolphin's) and the wild;
// page 3 the other symbols.
const slot::PayPages kPayPages{
    .count = 4,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 12, Wild)},
    .columns = {{2, {1, 2, 3}, 2, 19}, {3, slot::numbers(4, 12), 3, 19}},
    .color = kWhite,
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 38,
        .create = slot::sceneOf<CRirazeVaduzed>,
        .machine = kMachine,
        .preload = slot::symbolPictures(kSymbols, {WildTransform}),
        .defaultRatios = {103, 100},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CRirazeVaduzed> CRirazeVaduzed::create(const slot::Title& own) {
    return slot::opened<CRirazeVaduzed>(own);
}

void CRirazeVaduzed::InitPost() {
    CSlotBase::InitPost();
    BuildFixedIcons();
    // Over the symbols and the free spins' pictures, beneath the drawn lines.
    constexpr int kSwimDepth = 9;
    m_DolphinEffect = m_MachineLayer->addAt(CRirazeVaduzedEffect::create(), {}, kSwimDepth);
    BuildBonus();
    PlayBackgroundMusic("bgm.mp3");
    constexpr float kAddedWinFoot = 170;
    m_AddedWinLabel =
        AddNumber(*this, m_PayoutFont, {slot::kScreen.width / 2, kAddedWinFoot}, slot::kWinCounterDepth);
    m_AddedWinLabel->setScale(0.7f);
    m_AddedWinLabel->setVisible(false);
}

// The base game's strips lose their dolphins in three spins of ten.
void CRirazeVaduzed::UpdateReelArray() {
    if (m_ShowsShowcase) return;
    if (m_FreeSpinMode) return CopyReelArray(kFreeSpinStrips);
    CopyReelArray(m_DolphinFlag < kSpinsWithoutDolphins ? kStripsWithoutDolphins : kStrips);
}

bool CRirazeVaduzed::RunReel() {
    if (m_BonusEndPending || m_Scoring) return false;
    if (!m_IsSpecialMode && m_FreeSpinLeft < 0) return false;
    if (CheckPopupList() || !CSlotBase::RunReel()) return false;
    m_ShowsShowcase = false;
    m_TotalWin = 0;
    m_Added.clear();
    m_AddedShown = 0;
    m_DolphinFlag = CMiscFunc::GetRandomIntUnder(100);
    logInfo("m_DolphinFlag : %d", m_DolphinFlag);
    UpdateReelArray();
    m_AddedWinLabel->setVisible(false);
    return true;
}

// Two dolphins in view start the golden dolphins, which steering counts as a hit.
bool CRirazeVaduzed::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(Dolphin) >= kDolphinsToStart || CSlotBase::CheckIfHitReel(targets);
}

Money CRirazeVaduzed::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = evaluate(m_Window, ActiveLines(), m_IsPartyMachine);
    if (checkOnly) return wins.pay() * m_LineBet;
    LogLineAwards(wins);
    RecordWins(wins);
    return wins.pay() * m_LineBet;
}

void CRirazeVaduzed::LogLineAwards(const slot::LineWins& wins) const {
    for (const slot::LineWin& win : wins) {
        if (win.pay > 0)
            logInfo(">>===>> line : %d  icon: %d hitcount: %d award : %" PRId64, win.line + 1, win.symbol,
                    win.count, win.pay * m_LineBet);
    }
}

Money CRirazeVaduzed::GetPayOut(int symbol, int count, slot::Line lineSymbols) const {
    return Price{m_IsPartyMachine}({symbol, count}, lineSymbols) * m_LineBet;
}

Money CRirazeVaduzed::getPayOut(slot::Line line, int count) const {
    constexpr std::array<int, kReels> kNone{};
    return GetPayOut(line[0], count, kNone);
}

bool CRirazeVaduzed::checkWildByPosition(int reel, int row) const {
    const Cell cell{reel, row};
    return isWild(m_Window[cell]) || std::ranges::find(m_FixedCells, cell) != m_FixedCells.end();
}

void CRirazeVaduzed::copyToPlayLine() {
    for (const Cell cell : m_FixedCells) {
        m_Held.hold(cell, Dolphin);
        m_Window[cell] = Dolphin;
    }
}

// A redraw takes the fixed cells' pictures away, and the cells show the dolphins held there; only a free
// spin's bonus dolphin stays over its cell while the reels run, until the spin is scored.
void CRirazeVaduzed::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBase::DisplayReel(stops, offsets);
    if (m_FreeSpinMode && !m_DolphinSequence && !m_Scoring) return;
    for (const Cell cell : m_FixedCells) {
        if (CSlotIcon* icon = m_FixedCellIcons[cell.reel][cell.row]) {
            icon->stopAllActions();
            icon->StopAnimation();
            icon->setVisible(false);
        }
    }
}

// Hits stand out from the rest; without hits, while dolphins are being fixed, so do the dolphins.
// A cell of the window on show is dimmed while hits are on record, but for the hits; and while the reels
// are dimmed, but for the dolphins and the cells that hold them.
void CRirazeVaduzed::reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) {
    CSlotBase::reelIconSetting(icon, layer, cell, offset);
    const bool dims = !m_HitList.empty() || m_DimReels;
    const bool inWindow = cell.row >= 0 && cell.row < kRows && cell.reel >= 0 && cell.reel < kReels;
    // A symbol that runs beneath a held cell keeps its look.
    const bool shown = &layer == m_IconLayer2 || (&layer == m_IconLayer && !m_Held.isHeld(cell));
    if (!dims || !inWindow || !shown) return;
    const bool stands = m_HitList.empty() ? m_Window[cell] == Dolphin || m_Held.isHeld(cell) : IsHit(cell);
    icon.setOpacity(stands ? kOpaque : kDimmed);
}

// The lines run through the cells' middles, from x 73 left of the window to 885 right of it.
void CRirazeVaduzed::makeWinLineDrawer() {
    CSlotBase::makeWinLineDrawer();
    EndWinLinesAt(73, 885);
    logInfo("MakeWinLineDrawer");
}

// Reels 1, 3 and 5 each need a scatter of their own, and those before them theirs.
int CRirazeVaduzed::CheckScatter(int reel) {
    if (reel % 2 != 0) return 0;
    const slot::Window window = RestingWindow();
    for (int before = 0; before <= reel; before += 2) {
        if (window.count(Scatter, before + 1) == window.count(Scatter, before)) return 0;
    }
    return 1;
}

// Once for each reel, as it comes to rest.
void CRirazeVaduzed::playSpinStopSound(int reel) {
    if (!std::exchange(m_ReelStopped[reel], 0)) return;
    PlayInstanceSound(CheckScatter(reel) || checkRirazeVaduzed(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

bool CRirazeVaduzed::IsAtRest() const {
    return CSlotBase::IsAtRest() && !m_ScatterPending && !m_BonusDolphinPending && !m_BonusEndPending &&
           !m_Scoring;
}

// From the scatters that win them to the end of the outro. The golden dolphins count themselves.
std::string CRirazeVaduzed::CurrentFeature() const {
    return m_InBonus ? "free_spins" : CSlotBase::CurrentFeature();
}

}  // namespace rirazevaduzed
