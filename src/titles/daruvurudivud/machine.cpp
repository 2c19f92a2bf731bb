#include "titles/daruvurudivud/machine.h"

#include <cinttypes>

namespace daruvurudivud {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jack, "icon_wheel_jack"},      {Wheel, "icon_wheel_wheel"},   {TripleSeven, "icon_wheel_777"},
    {Seven, "icon_wheel_7"},        {Bell, "icon_wheel_bell"},     {TripleBar, "icon_wheel_3bar"},
    {DoubleBar, "icon_wheel_2bar"}, {Bar, "icon_wheel_bar"},       {Lemon, "icon_wheel_lemon"},
    {Apple, "icon_wheel_apple"},    {Cherry, "icon_wheel_cherry"},
};

constexpr float kSymbolScale = 0.9f;
constexpr int kMarqueeDepth = 4;
constexpr int kTotalDepth = 6;
// Over the whole cabinet and over the free spins' banner, which can open beneath it.
constexpr int kMultiplierDepth = 7;

constexpr slot::MachineData kMachine{
    .strips = kStrips,  // the free spins have strips of their own
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines20,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .style = {.betList = {.spacing = 4, .normalColor = {233, 82, 0}, .selectedColor = {233, 82, 0}}},
};

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages = slot::FruitPages{
        .scatterTexts = {"4 - Free Spins+BET /2", "5 - Free Spins+BET"},
        .fontSizes = {28, 16},
        .colors = {kWhite, kWhite}}.build();
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 14,
        .create = CWheel::scene,
        .machine = kMachine,
        .preload = {"icon_wheel_lemon.png",
                    "icon_wheel_apple.png",
                    "icon_wheel_cherry.png",
                    "icon_wheel_bar.png",
                    "icon_wheel_2bar.png",
                    "icon_wheel_3bar.png",
                    "icon_wheel_bell.png",
                    "icon_wheel_7.png",
                    "icon_wheel_777.png",
                    "icon_wheel_wheel.png",
                    "icon_wheel_jack.png",
                    "bg_back.png",
                    "bg_front.png",
                    "bg_menu.png",
                    "bg_freespin.png",
                    "payout_num.png",
                    "reel_side_01.png",
                    "reel_side_02.png",
                    "reel_side_03.png",
                    "bonus/door_01.png",
                    "bonus/door_02.png",
                    "bonus/light_01.png",
                    "bonus/man_01.png",
                    "bonus/wheel_01.png",
                    "bonus/wheel_02.png",
                    "bonus/wheel_03.png",
                    "bonus/yougot.png",
                    "upper/upper_back.png",
                    "upper/upper_neon_01.png",
                    "upper/upper_neon_02.png",
                    "upper/upper_neon_03.png",
                    "upper/upper_neon_04.png",
                    "upper/x1_5.png",
                    "upper/x2.png",
                    "upper/x8.png",
                    "upper/x4.png"},
        .defaultRatios = {98, 84},
        .payPages = &kPayPages,
        // An idle win is hidden once 1.2 times the time since the stop has passed auto-play's delay.
        .quirks = {.winCounterStays = 1 / 1.2},
    });
    return kTitle;
}

CWheel::~CWheel() { logInfo("~CWheel()"); }

void CWheel::InitVal() { CSlotBaseFruit::InitVal(); }

CSlotIcon* CWheel::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    return CSlotBaseFruit::GetIconObjectByID(id, animate, alwaysNew);
}

void CWheel::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseFruit::DisplayReel(stops, offsets);
}

void CWheel::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseFruit::reelIconSetting(icon, layer, cell, offset);
    icon.setScale(kSymbolScale);
    icon.setPosition(icon.position() + icon.contentSize().center() * (1 - kSymbolScale));
}

void CWheel::makeWinLineDrawer() { CSlotBaseFruit::makeWinLineDrawer(); }

void CWheel::InitPost() {
    CSlotBaseFruit::InitPost();
    core::sound().StopAndUnloadBackGroundMusic();
    m_Marquee = m_MachineLayer->addChild(make<Marquee>(m_Folder, m_Layout), kMarqueeDepth);
    for (int position = 0; position < MultiplierWheel::kSegments; ++position)
        m_Marquee->AddSegment(position, GetMultiplierIconByID(position, false));
    DisplayFreeSpinReel();
    DisplayMultiplierReel();
    // The marquee counts the free spins, and their panel shows the total instead.
    m_FreeSpinPanel->m_Caption->setVisible(false);
    m_FreeSpinPanel->m_Number->setVisible(false);
    m_FreeSpinTotal = m_MachineLayer->addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", 26, {300, 36},
                                                            HAlign::Center, VAlign::Center, {224, 225, 158}),
                                            m_Layout.box("freeSpinTotal").center(), kTotalDepth);
    m_FreeSpinTotal->setVisible(false);
    Observe(CWheelBonusGame::kClosed, [this] { ExitBonusGame(); });
}

void CWheel::UpdateReelArray() {
    m_Moduli.freeSpinUp = kModuli.freeSpinUp;
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kStrips);
}

bool CWheel::RunReel() {
    // A free-spin event whose spins are spent ends at the press instead of spinning, and the lamps go out all
    // the same.
    const bool inEvent = IsSuperFreeSpin();
    if (!CSlotBaseFruit::RunReel()) {
        if (inEvent && !IsSuperFreeSpin()) StopAnimation();
        return false;
    }
    StopAnimation();
    m_IncreaseAward = 0;
    return true;
}

// Here even a jackpot is open to the steering of free spins.
bool CWheel::ControlJackpotRetry(Stops& targets) {
    CSlotBaseFruit::ControlJackpotRetry(targets);
    return false;
}

// Only free spins are steered here: the hit ratio acts on the multiplier wheel instead.
void CWheel::ControlWinningRate(Stops& targets) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    logInfo("m_SlotProfitRatio2 = %d", m_SlotProfitRatio2);
    slot::steerFreeSpins(OutcomeAt(targets), m_SlotProfitRatio2, m_Moduli, core::random());
}

Money CWheel::CalculatePayout(bool checkOnly) {
    const auto price = [this, checkOnly](const slot::Run& run, slot::Line line) {
        return m_LineBet > 0 ? getPayOut(line, run.count, checkOnly) / m_LineBet : 0;
    };
    const slot::LineWins wins = PayLines(kLineRules, price, checkOnly);
    if (!checkOnly) m_Wins = wins;
    return wins.pay() * m_LineBet;
}

Money CWheel::getPayOut(slot::Line line, int count, bool check) {
    if (!check && slot::isJackpotLine(line.first(count), m_IsPartyMachine, Jack)) m_IsJackpotWin = true;
    return CSlotBaseFruit::getPayOut(line, count);
}

void CWheel::CalculateScore() {
    logInfo("CalculateScore");
    m_IncreaseAward = 0;
    const Money lineWin = EvaluateSpin();
    const int wheels = MarkScatters();
    ShowHits(lineWin);
    if (lineWin > 0) StartAnimation();
    m_FreeSpinMode ? ScoreFreeSpin(lineWin) : ScorePaidSpin(lineWin, wheels);
}

void CWheel::ScorePaidSpin(Money lineWin, int wheels) {
    const Money multiplied = lineWin > 0 ? TurnMultiplierWheel() : 0;
    m_IncreaseAward = multiplied - lineWin;
    m_LastWin = multiplied + scatterAward(wheels, TotalBet());
    CaptureWin(m_LastWin);
    m_Steps.then([=, this] { OnCalculate(lineWin, wheels); }).until([this] { return !IsWinCounting(); });
    m_Steps.then([this] {
        SettleWin();
        EndSpinEarly(m_LastWin == 0 ? kHasteAfterLoss : 0);
    });
}

Money CWheel::TurnMultiplierWheel() {
    PlayAlone(Path("sound/bonus_wheel.mp3"));
    CountFeature("multiplier_wheel");
    m_Multiplier.launch(m_SlotProfitRatio1, core::random());
    m_IsWheelTurning = true;
    m_Steps.until([this] { return !m_IsWheelTurning; });
    return multipliedWin(m_Wins, m_LineBet, m_Multiplier.restingTenths());
}

// The wheel first moves in the frame after the reels' stop, and sounds in the frame after its last step.
void CWheel::GenerateNextReel() {
    const bool turning = m_IsWheelTurning;
    CSlotBaseFruit::GenerateNextReel();
    if (!turning) return;
    if (m_Multiplier.stepsLeft > 0) {
        m_Multiplier.tick();
        return DisplayMultiplierReel();
    }
    m_IsWheelTurning = false;
    PlayInstanceSound("bonus_hit.mp3");
    // Once for the result, and once more for each line that pays.
    const auto paying = std::ranges::count_if(m_Wins, [](const slot::LineWin& win) { return win.pay > 0; });
    for (std::ptrdiff_t sound = 0; sound <= paying; ++sound) core::sound().PlayInstanceSound(kResultSound);
    m_Marquee->ShowMultiplier(m_Multiplier.restingTenths(), *this, kMultiplierDepth);
}

// The score: logged as a step of its own, after the evaluation's at the stop. The count-up brings in the
// free spins' award too, but only what the wheel added is logged as the increase.
void CWheel::OnCalculate(Money lineWin, int wheels) {
    logInfo("CalculateScore");
    SendScore();
    if (m_LastWin > lineWin) CountUpExtra(lineWin, m_LastWin - lineWin);
    if (wheels > 0) StartFreeSpins();
    OpenWinPopup(m_LastWin);
}

// What the score reports: a paid spin's win, or a free spin's loss, whose win shows only in the bonus.
void CWheel::SendScore() {
    checkSoundResources(format("num %d : winmoneySend %" PRId64 "/award:%" PRId64 "/%d", m_GameSubType,
                               TotalBet(), m_LastWin, static_cast<bool>(m_FreeSpinMode)));
    ReportWin();
    logInfo("award : %" PRId64 ", m_IncreaseAward : %" PRId64, m_LastWin, m_IncreaseAward);
}

}  // namespace daruvurudivud
