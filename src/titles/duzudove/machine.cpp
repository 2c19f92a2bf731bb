#include "titles/duzudove/machine.h"

#include "hud/game_top.h"

namespace duzudove {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_duzudove_jackpot"},
    {Scatter, "icon_duzudove_scatter"},
    {JellyTop, "icon_duzudove_jelly3_00"},
    {JellyMiddle, "icon_duzudove_jelly2_00"},
    {JellyLow, "icon_duzudove_jelly1_00"},
    {CandyJar, "CIcon_candyjar", Ccbi2},
    {CandyShovel, "CIcon_candyshovel", Ccbi2},
    {CandyTongs, "CIcon_candytongs", Ccbi2},
    {Ace, "CIcon_a", Ccbi2},
    {King, "CIcon_k", Ccbi2},
    {Queen, "CIcon_q", Ccbi2},
    {FreeSpinSymbol, "icon_duzudove_freespins"},
    {31, "icon_duzudove_jelly3_02"},
    {41, "icon_duzudove_jelly2_02"},
    {51, "icon_duzudove_jelly1_02"},
    {32, "icon_duzudove_jelly3_04"},
    {42, "icon_duzudove_jelly2_04"},
    {52, "icon_duzudove_jelly1_04"},
    {Wild, "icon_duzudove_wild"},
    {JWildX2, "icon_duzudove_jjonwildX2_out"},
    {JWildX3, "icon_duzudove_jjonwildX3_out"},
};

// Pictures that only the features show: the jellies' reveals, the J-wild's other forms and its drop.
constexpr slot::SymbolArt kSceneArt[]{
    {33, "icon_duzudove_jelly3_01"},
    {43, "icon_duzudove_jelly2_01"},
    {53, "icon_duzudove_jelly1_01"},
    {34, "icon_duzudove_jelly3_03"},
    {44, "icon_duzudove_jelly2_03"},
    {54, "icon_duzudove_jelly1_03"},
    {CDuzudOve::kBrokenX2, "icon_duzudove_jjonwildX2_out1"},
    {CDuzudOve::kSingleX2, "icon_duzudove_jjonwildX2"},
    {CDuzudOve::kBrokenX3, "icon_duzudove_jjonwildX3_out1"},
    {CDuzudOve::kSingleX3, "icon_duzudove_jjonwildX3"},
    {JWildDrop, "CIcon_jjonwild_drop", Ccbi2},
};

constexpr slot::MachineData kMachine = CSlotBasePumped::withFamily({
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .scatterThreshold = kScatterThreshold,
    // A quick stop still bounces each reel as it lands.
    .motion = {.fastStepsBounce = true},
    .style = {.lineColor1 = {255, 120, 190, 220},
              .lineColor2 = {255, 240, 200, 220},
              .betList = {.normalColor = {255, 255, 255}, .selectedColor = {255, 214, 155}}},
});

constexpr Color kTextColor{251, 210, 185};

}  // namespace

const slot::Title& title() {
    // Number 1 is the jackpot row, 2 prices the jackpot symbol (twice), 3 to 11 the symbols 3 to 11.
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, JellyTop)},
        .columns = {{1, {1, 2, 2}, 1, 18}, {4, slot::numbers(3, 11), 2, 19}},
        .color = {255, 214, 155},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 60,
        .create = slot::sceneOf<CDuzudOve>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CDuzudOve> CDuzudOve::create(const slot::Title& title) { return slot::opened<CDuzudOve>(title); }

void CDuzudOve::InitVal() {
    CSlotBasePumped::InitVal();
    m_ShowsDisplayStrips = true;
}

void CDuzudOve::InitPost() {
    CSlotBasePumped::InitPost();
    for (CVMText* text : {m_LineBetText, m_TotalBetText, m_JackpotText}) text->SetColor(kTextColor);
    m_FixedLayer = AddWindowLayer(slot::kReelsDepth);
    m_RevealLayer = AddWindowLayer(slot::kReelsDepth);
    m_DropLayer = AddWindowLayer(slot::kReelsDepth);
    const Vec2 introAt{slot::kScreen.width / 2 + 25, 310};
    m_BonusIn2 = m_MachineLayer->addAt(CDuzudOveBonusIn2::create(), introAt, slot::kWinPlateDepth);
    m_BonusIn4 = m_MachineLayer->addAt(CDuzudOveBonusIn4::create(), introAt, slot::kWinPlateDepth);
    m_BonusIn2->setVisible(false);
    m_BonusIn4->setVisible(false);
    schedule(&CDuzudOve::PumpWinCounter);
    PlayBackgroundMusic("normal_BGM.mp3");
}

// What the strips of the coming spin hold: the mode's table, the gates and the J-wild.
StripState CDuzudOve::CurrentStrips() const {
    return {.freeSpins = m_FreeSpinMode,
            .jellyLevel = m_JellyLevel,
            .freeSpinSymbolShows = m_FreeSpinGates.opensFor(m_FreeSpinSymbolsSoFar),
            .seed = m_IsJWildActive || m_SeedGate != 0 ? 0 : jWildId(m_JWildMultiplier)};
}

// Every frame while no free-spin sequence runs; the strips are copied only when they change.
void CDuzudOve::UpdateReelArray() {
    if (m_BonusSequence != Sequence::None) return;
    const StripState state = CurrentStrips();
    if (!m_ShowsDisplayStrips && m_LoadedStrips == state) return;
    m_ShowsDisplayStrips = false;
    m_LoadedStrips = state;
    const Table strips = stripsFor(state);
    CopyReelArray(strips);
}

void CDuzudOve::DrawGates() {
    m_SeedGate = CMiscFunc::GetRandomIntUnder(2);
    for (std::size_t gate = 0; gate < kFreeSpinGateSizes.size(); ++gate)
        m_FreeSpinGates.draws[gate] = CMiscFunc::GetRandomIntUnder(kFreeSpinGateSizes[gate]);
}

// A spin waits a moment after the last one's stop, even while that one still shows its result, and for the
// count, the J-wild and the free-spin sequences. A win moves that stop on at its payout display. A spin
// starts only past that moment, so a tap that stops one quickly is never held back by it.
void CDuzudOve::OnSpinClick() {
    if (!IsPastSpinGuard() || slot::nowMs() - m_RestUntil <= kSpinGuardMs) return;
    if (m_CountUp.running() || IsWinCounting() || m_IsJWildStepping || m_IsBalancePending) return;
    m_SpinByTap = true;
    CSlotBasePumped::OnSpinClick();
    m_SpinByTap = false;
}

// The bet stays as it is while a J-wild stands on the reels: it was won at that bet.
void CDuzudOve::OnClickBet() {
    if (!m_BetList->isVisible() && m_IsJWildActive) return;
    CSlotBasePumped::OnClickBet();
}

// While a J-wild stands the bet control is held back, and the top bar stays on, through its spins and a
// free-spin event too, unless auto-play or a trigger holds it.
void CDuzudOve::CheckButtonStatus() {
    CSlotBasePumped::CheckButtonStatus();
    HoldBet(m_IsJWildActive);
    if (m_IsJWildActive && !m_IsAuto && !m_IsFreeSpinTrigger) m_TopBar->TopEnable(true);
}

bool CDuzudOve::IsCanAutoRun() {
    return CSlotBasePumped::IsCanAutoRun() && m_BonusSequence == Sequence::None && !m_CountUp.running() &&
           !m_IsJWildStepping && !IsWinPopupPending() && IsPastSpinGuard();
}

bool CDuzudOve::IsAtRest() const {
    return CSlotBasePumped::IsAtRest() && !m_IsJWildStepping && m_BonusSequence == Sequence::None &&
           IsPastSpinGuard();
}

bool CDuzudOve::RunReel() {
    if (m_IsBigHitMission || m_BonusSequence != Sequence::None || !CSlotBasePumped::RunReel()) return false;
    core::sound().StopAllEffect();
    EndPump();
    ClearColorTranform(true);
    m_RevealLayer->removeAllChildren();
    DrawGates();
    if (m_FreeSpinMode) {
        --m_FreeSpinLeft;
        ShowDisplaySpinNum();
        ClearColorTranform(false);
        ClearBettingLine();
    }
    StartJWildSpin();
    UpdateReelArray();
    return true;
}

// Scatters sound on reel 1, on reel 3 with two so far and on reel 5 with three.
int CDuzudOve::ScattersToSound(int reel) const {
    return reel == 0 ? 1 : reel == 2 ? 2 : reel == 4 ? kScatterThreshold : kRows * kReels + 1;
}

bool CDuzudOve::CheckIfFreeSpin(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    return window.count(Scatter) >= kScatterThreshold || window.count(FreeSpinSymbol) > 0;
}

// A seed counts as a hit at once; otherwise any line that pays.
bool CDuzudOve::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (window[reel][row] >= JWildX2 && !m_Held.isHeld({reel, row})) return true;
        }
    }
    const slot::Window shown = std::exchange(m_Window, window);
    const bool hit = CalculatePayout(true) > 0;
    m_Window = shown;
    return hit;
}

bool CDuzudOve::IsControlWinningRate() { return CSlotBasePumped::IsControlWinningRate() && !m_IsJWildActive; }

// The unmultiplied line pays; unless `checkOnly` the multipliers' part is kept apart, and a paying line
// through the J-wild marks it as hit. The evaluation itself changes nothing else.
Money CDuzudOve::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, kLinePays, checkOnly);
    if (checkOnly) return wins.pay() * m_LineBet;
    m_LinePay = wins.pay() * m_LineBet;
    m_MultiplierExtra = wins.extra() * m_LineBet;
    m_IsJWildInWin = false;
    m_IsJellyInWin = false;
    for (const slot::LineWin& win : wins) {
        if (win.pay <= 0) continue;
        for (int reel = 0; reel < win.count; ++reel) {
            const int symbol = m_Window[reel][GetYIndexByBetLine(win.line, reel)];
            m_IsJWildInWin = m_IsJWildInWin || isJWild(symbol);
            m_IsJellyInWin = m_IsJellyInWin || isMultiplyingJelly(symbol);
        }
    }
    if (m_IsJWildActive && burstsJWild(wins, m_Window, ActiveLines())) m_IsJWildActive = false;
    return m_LinePay;
}

Money CDuzudOve::getPayOut(slot::Line line, int count) const {
    return kLinePays({line[0], count}, line) * m_LineBet;
}

Ref<CSlotIcon> CDuzudOve::CreateNewIconById(int id) {
    if (Ref<CSlotIcon> icon = CSlotBasePumped::CreateNewIconById(id)) return icon;
    return slot::makeIcon(kSceneArt, id, m_Folder, m_Layout.cell);
}

std::string CDuzudOve::CurrentFeature() const {
    if (m_FreeSpinMode) return m_JellyLevel >= kTopJellyLevel ? "free_spins_x4" : "free_spins";
    return CSlotBasePumped::CurrentFeature();
}

// The window at rest: the hits play, the others dim, and the symbols under the J-wild's pictures are hidden.
void CDuzudOve::DisplayFinalReel() {
    DisplayWindow(kDimmed);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            CSlotIcon* jwild = JWildSpriteAt(cell);
            if (!jwild) continue;
            if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
            jwild->setOpacity(m_HitList.empty() || IsHit(cell) ? kOpaque : kDimmed);
        }
    }
}

}  // namespace duzudove
