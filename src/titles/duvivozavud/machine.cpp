#include "titles/duvivozavud/machine.h"

#include <cinttypes>
#include <utility>

namespace duvivozavud {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_double_wild"},           {Scatter, "icon_double_scatter"},
    {TripleSeven, "icon_double_three7"},  {Seven, "icon_double_seven"},
    {Bell, "icon_double_bell"},           {TripleBar, "icon_double_triplebar"},
    {DoubleBar, "icon_double_doublebar"}, {Bar, "icon_double_bar"},
    {Lemon, "icon_double_lemon"},         {Apple, "icon_double_apple"},
    {Cherry, "icon_double_cherry"},       {Times2, "icon_double_x2"},
    {Times3, "icon_double_x3"},           {Times6, "icon_double_x6"},
    {Times8, "icon_double_x8"},
};

constexpr Color kOrange{233, 82, 0};
constexpr int kAwardDepth = 10;
constexpr int kOverSymbols = 1;          // in the window's layer
constexpr std::int64_t kAwardMs = 3000;  // from the score, at the most, once the count is over

constexpr slot::MachineData kMachine{
    .strips = kStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines20,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterThreshold = kTriggerScatters,
    .style = {.betList = {.spacing = 10, .normalColor = kOrange}},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages = slot::FruitPages{
        .scatterTexts = {"3 - 3 Free Spins", "4 - 5 Free Spins", "5 - 10 Free Spins"},
        .fontSizes = {23, 18},
        .colors = {
            {{255, 241, 176}, {224, 188, 137}}}}.build();
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 11,
        .create = slot::sceneOf<CSlotDuvivoZavud>,
        .machine = kMachine,
        .preload = {"bg_front.png", "bg_back.png", "bg_menu.png", "icon_double_wild.png",
                    "icon_double_scatter.png", "icon_double_three7.png", "icon_double_seven.png",
                    "icon_double_bell.png", "icon_double_triplebar.png", "icon_double_doublebar.png",
                    "icon_double_bar.png", "icon_double_lemon.png", "icon_double_apple.png",
                    "icon_double_cherry.png", "line_light.png"},
        .defaultRatios = {100, 94},
        .payPages = &kPayPages,
        // An idle win is hidden once 1.2 times the time since the stop has passed auto-play's delay.
        .quirks = {.winCounterStays = 1 / 1.2},
    });
    return kTitle;
}

void CSlotDuvivoZavud::InitPost() {
    CSlotBaseFruit::InitPost();
    core::sound().StopAndUnloadBackGroundMusic();
    m_JackpotText->SetDimension({300, 40});
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(text == m_JackpotText ? 35 : 26);
        text->SetColor(kOrange);
    }
    BuildMultiplierReel();
    // The lights run over the stopped symbols, in the window's layer, beneath the drawn lines and the rows'
    // bursts.
    Node* lights = m_IconLayer2->addAt(Node::create(), -m_IconLayer2->position(), kOverSymbols);
    for (int line = 0; line < m_LineCount; ++line) {
        m_LineEffects.push_back(lights->addChild(
            CDuvivoZavudLineEffect::create(m_Folder, line + 1, m_WinLineDrawer->path(line))));
    }
    m_AwardPicture = m_MachineLayer->addAt(Node::create(), slot::kScreen.center(), kAwardDepth);
    // The first light to end brings the score, popup or not: what it starts takes the notice's frame as its
    // first, as do the rows' bursts, which also wait for the reel to stand.
    Observe(CSlotLineEffect::kEndNotice, [this] {
        if (!std::exchange(m_IsLineEffectPending, false)) return;
        OnCalculate(m_LastWin - m_MultiplierBonus, m_MultiplierBonus);
        m_AreRowEffectsDue = true;
        if (!m_IsMultiplierTurning) ShowDueRowEffects();
    });
}

// Each frame, so that the strips and the free-spin moduli stand whatever else changed them.
void CSlotDuvivoZavud::UpdateReelArray() {
    m_Moduli.freeSpinUp = kModuli.freeSpinUp;
    m_Moduli.freeSpinDown = kModuli.freeSpinDown;
    CopyReelArray(kStrips);
}

// The award stands until the frame after the first of its spins starts, or 3 s after the score once the
// count is over and the sixth reel stands.
void CSlotDuvivoZavud::OnEnterFrame() {
    if (m_AwardShownAt && !CheckPopupList()) {
        const bool spinning = m_SpinState == slot::SpinState::Spinning && m_StepsLeft > 0;
        const bool shownOut =
            !m_IsMultiplierTurning && !IsWinCounting() && slot::nowMs() - *m_AwardShownAt > kAwardMs;
        if (spinning || shownOut) HideAward();
    }
    CSlotBaseFruit::OnEnterFrame();
}

void CSlotDuvivoZavud::HideAward() {
    m_AwardPicture->removeAllChildren();
    m_AwardShownAt.reset();
}

void CSlotDuvivoZavud::ControlWinningRate(Stops& targets) {
    CSlotBaseFruit::ControlWinningRate(targets);
    ThinRetrigger(targets);
}

Money CSlotDuvivoZavud::CalculatePayout(bool checkOnly) {
    if (!checkOnly) m_IsJackpotWin = false;
    const auto price = [this, checkOnly](const slot::Run& run, slot::Line line) {
        return getPayOut(line, run.count, checkOnly);
    };
    const slot::LineWins wins = PayLines(kLineRules, price, checkOnly);
    if (!checkOnly) m_Wins = wins;
    return wins.pay() * m_LineBet;
}

Money CSlotDuvivoZavud::getPayOut(slot::Line line, int count, bool preview) {
    if (!preview && slot::isJackpotLine(line, m_IsPartyMachine, m_JackpotSymbol)) m_IsJackpotWin = true;
    return m_Pays->pay(line[0], count);
}

void CSlotDuvivoZavud::DrawBettingLine(int line) {
    CSlotBaseFruit::DrawBettingLine(line);
    m_LineEffects[line]->StartEffect();
}

// The row effects go with the symbols they were shown beside, whenever the reels are drawn again.
void CSlotDuvivoZavud::ClearReel() {
    CSlotBaseFruit::ClearReel();
    hideDuvivoZavudEffects();
}

void CSlotDuvivoZavud::DisplayReel(const Stops& stops, const Offsets& offsets) {
    hideDuvivoZavudEffects();
    CSlotBaseFruit::DisplayReel(stops, offsets);
}

void CSlotDuvivoZavud::CalculateScore() {
    logInfo("%s", "CalculateScore");
    const Money lineWin = EvaluateSpin();
    m_AwardedFreeSpins = freeSpinsFor(MarkScatters());
    for (const slot::LineWin& win : m_Wins) {
        if (win.pay > 0) m_LineEffects[win.line]->SetLine(GetPayLine(win.line), 0);
    }
    ShowHits(lineWin);
    const Money bonus = lineWin > 0 ? SpinMultiplierReel() : 0;
    CaptureWin(m_LastWin = lineWin + bonus);
    // A loss is scored at once, a win as its light ends; its credit waits for a popup to close.
    if (lineWin == 0) m_Steps.then([this] { OnCalculate(0, 0); });
    m_Steps.until([this] { return !IsWinCounting(); });
    m_Steps.then([this] {
        SettleWin();
        if (!m_FreeSpinMode) ShowFeatureTotal(std::exchange(m_FreeSpinWin, 0));
        EndSpinEarly(m_LastWin == 0 ? kHasteAfterLoss : 0);  // free spins won with nothing else too
    });
}

// The score: logged on its own, after the preview's at the stop.
void CSlotDuvivoZavud::OnCalculate(Money lineWin, Money bonus) {
    logInfo("%s", "CalculateScore");
    LogMultipliedLines();
    logInfo("award : %" PRId64 ", m_IncreaseAward : %" PRId64, m_LastWin, bonus);
    if (lineWin > 0) {
        core::sound().PlayInstanceSound(kResultSound);
        CountUpExtra(lineWin, bonus);
    }
    ReportWin();
    CountFreeSpins();
    OpenWinPopup(m_LastWin);
}

void CSlotDuvivoZavud::LogMultipliedLines() const {
    Money increase = 0;
    for (const slot::LineWin& win : m_Wins) {
        if (win.pay == 0) continue;
        const int multiply = m_Multiplier.multiplier(slot::kLines25[win.line].back());
        increase += win.pay * (multiply - 1) * m_LineBet;
        logInfo("m_IncreaseAward : %" PRId64 ", lineaward : %" PRId64 ", multiply : %d", increase,
                win.pay * m_LineBet, multiply);
    }
}

void CSlotDuvivoZavud::CountFreeSpins() {
    if (m_FreeSpinMode) {
        m_FreeSpinPanel->SetFreeSpin(--m_FreeSpinLeft);
        m_FreeSpinWin += m_LastWin;
    }
    if (m_AwardedFreeSpins > 0) {
        AwardFreeSpins(m_AwardedFreeSpins);
    } else if (m_FreeSpinMode && m_FreeSpinLeft == 0) {
        EndFreeSpins();
        DisplayBonusEnd();
        CMiscFunc::PurgeMemoryLite();
    }
}

void CSlotDuvivoZavud::DisplayEnterBonusMode() {
    logInfo("%s Start", "DisplayEnterBonusMode");
    // A line win with the award is still counting up its multipliers: it is credited when the count ends.
    ShowBonusMode();
    PlayAlone(kTriggerSound);
    m_AwardPicture->addChild(Sprite::create(Path(format("%dfreespin.png", m_AwardedFreeSpins))));
    KeepWinUnderBanner();
    m_AwardShownAt = slot::nowMs();
}

}  // namespace duvivozavud
