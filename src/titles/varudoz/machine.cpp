/*
 * Sets up the machine's data and adds the ball bonus to the framework's flow of free spins. When a
 * series has no spins left and no popup is open, OnEnterFrame() enters the bonus instead of
 * running the base's frame. The ball's kFinished notice leads to ExitBonusGame(), which captures
 * the multiplied win, settles it and hands control back. m_IsBallBonus marks the time between: it
 * bars a second entry and lets the win be captured only once.
 */
#include "titles/varudoz/machine.h"

namespace varudoz {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_classic_wild"},           {Scatter, "icon_classic_scatter"},
    {TripleSeven, "icon_classic_sevenx3"}, {Seven, "icon_classic_seven"},
    {Bell, "icon_classic_bell"},           {TripleBar, "icon_classic_barx3"},
    {DoubleBar, "icon_classic_barx2"},     {Bar, "icon_classic_bar"},
    {Lemon, "icon_classic_lemon"},         {Apple, "icon_classic_apple"},
    {Cherry, "icon_classic_cherry"},
};

constexpr slot::MachineData kMachine{
    .strips = kStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .style = {.lineColor1 = {224, 148, 0, 200},
              .lineColor2 = {224, 148, 0},
              .betList = {.normalColor = {233, 82, 0}}},
};

// Shared by the ball board and the total's plate, so the order in which InitPost() adds them
// matters.
constexpr int kBonusDepth = 11;
constexpr int kPauseAfterBonusMs = 1000;

}  // namespace

const slot::PayPages kPayPages{
    .count = 3,
    .texts = {slot::fullJackpotRow(), slot::fixedText(Scatter, 4, "4 - Free Spins+BET"),
              slot::fixedText(Scatter, 5, "5 - Free Spins+BET X2"),
              slot::priced(TripleSeven, Cherry, TripleSeven)},
    .columns = {{.page = 1,
                 .symbols = {Wild, Scatter},
                 .fontSize = 24,
                 .color = {{224, 188, 137}},
                 .step = 25,
                 .boxHeight = 26.25f},
                {.page = 2, .symbols = slot::numbers(TripleSeven, Cherry), .fontSize = 17}},
    .color = {255, 241, 176},
};

// The title is built on the first call and kept, so every caller gets a reference to the same one.
const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 1,
        .create = slot::sceneOf<CSlotClassic>,
        .machine = kMachine,
        .preload = {"bet_list.png",
                    "bet_selected.png",
                    "bet_toucharea.png",
                    "bet_toucharea_disable.png",
                    "bg_back.png",
                    "bg_freespin.png",
                    "bg_front.png",
                    "bg_menu.png",
                    "bg_paytable.png",
                    "btn_auto.png",
                    "btn_bet.png",
                    "btn_paytable.png",
                    "btn_return.png",
                    "btn_spin.png",
                    "icon_classic_apple.png",
                    "icon_classic_bar.png",
                    "icon_classic_barx2.png",
                    "icon_classic_barx3.png",
                    "icon_classic_bell.png",
                    "icon_classic_cherry.png",
                    "icon_classic_lemon.png",
                    "icon_classic_scatter.png",
                    "icon_classic_seven.png",
                    "icon_classic_sevenx3.png",
                    "icon_classic_wild.png",
                    "num_freespin.png",
                    "paytablepage.png",
                    "payout_num.png",
                    "bonus/bg.png",
                    "text_freespin.png"},
        .betLevels = {{100, 500, 4'000, 20'000}},
        .defaultRatios = {101, 101},
        .payPages = &kPayPages,
        .quirks = {.classicShow = true},
    });
    return kTitle;
}

void CSlotClassic::InitPost() {
    // The base goes first, since the board and the plate are added to a machine that it has set
    // up.
    CSlotBaseFruit::InitPost();
    core::sound().StopAndUnloadBackGroundMusic();
    m_BonusGame =
        addChild(CClassicBonusGame::create(m_Folder, m_Layout.box("ballResult").center()), kBonusDepth);
    m_BonusGame->setVisible(false);
    // On the machine rather than the cabinet, and after the board: the board's scene covers the cabinet, and
    // the total shows through the ball as it does through the free spins.
    m_TotalPlate = addChild(Sprite::create(Path("bonus_total.png")), kBonusDepth);
    m_TotalPlate->setVisible(false);
    // Its text follows the total at the next half-second tick.
    m_BonusTotal = m_TotalPlate->addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", 25, {200, 50},
                                                       HAlign::Center, VAlign::Center, {224, 225, 158}, true),
                                       m_TotalPlate->contentSize().center());
    m_BonusTotal->SetInitText("0");
    // The layer only tells that it is over; the win is worked out and paid on this side.
    Observe(CClassicBonusGame::kFinished, [this] { ExitBonusGame(); });
}

// Each frame, so that the strips and the free-spin moduli stand whatever else changed them.
void CSlotClassic::UpdateReelArray() {
    m_Moduli.freeSpinUp = kModuli.freeSpinUp;
    m_Moduli.freeSpinDown = kModuli.freeSpinDown;
    CopyReelArray(kStrips);
}

void CSlotClassic::OnEnterFrame() {
    // No spins are left for as long as the ball plays, so without the m_IsBallBonus test the bonus
    // would start again on each frame. A popup left by the last spin puts the entry off, and the
    // base's frames run until it closes.
    if (m_FreeSpinMode && !m_IsBallBonus && m_FreeSpinLeft == 0 && !CheckPopupList()) {
        EnterBonusGame();
    } else {
        CSlotBaseFruit::OnEnterFrame();
    }
}

void CSlotClassic::ControlWinningRate(Stops& targets) {
    // The base works on the stops first, so ThinRetrigger() has the last word on them.
    CSlotBaseFruit::ControlWinningRate(targets);
    ThinRetrigger(targets);
}

Money CSlotClassic::CalculatePayout(bool checkOnly) {
    // The pay table is in line bets: three Sevens pay 15, which at a line bet of 100 is 1,500.
    return PayLines(kLineRules, checkOnly).pay() * m_LineBet;
}

void CSlotClassic::CalculateScore() {
    CSlotBaseFruit::CalculateScore();
    // The last free spin's total shows as the ball comes, after any popup that its win opens.
    if (m_FreeSpinLeft > 0) ShowTotal(BankedWin(), "bonusTotal");
}

void CSlotClassic::ShowTotal(Money total, const char* box) {
    m_BonusTotal->OnStartUpdate();  // stopped by the last ball, which would leave its total on show
    m_BonusTotal->SetText(CMiscFunc::MakePriceString(total));
    m_TotalPlate->setPosition(m_Layout.box(box).center());
    m_TotalPlate->setVisible(true);
}

// Sets the flag before anything else, and pairs with ExitBonusGame(), which turns the scheduler
// and the buttons back. The total moves from its free-spin place to the one beside the ball.
void CSlotClassic::EnterBonusGame() {
    m_IsBallBonus = true;
    RestoreAutoPlay();
    setSchedulerOff();
    DisableButton(false);
    m_BonusGame->setVisible(true);
    m_BonusGame->StartBonusGame();
    ShowTotal(BankedWin(), "ballTotal");
}

// Ends the series and captures its win, which replaces the banked one and is not added to it. With
// 2,000 banked, a pocket of 15 tenths gives 3,000; with nothing banked, a total bet of 2,000 and
// 40 tenths give 8,000.
Money CSlotClassic::CaptureBonusWin() {
    // BonusBasis() reads the banked win, so this has to come before TakeBankedWin() and the end of
    // the series.
    m_LastWin = bonusWin(BonusBasis(), m_BonusGame->ball().tenths());
    TakeBankedWin();
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play came back with the ball
    // From here on neither ExitBonusGame() nor prepareExit() captures again.
    m_IsBallBonus = false;
    m_FreeSpinWin = m_BonusCount = 0;
    CaptureWin(m_LastWin);
    return m_LastWin;
}

void CSlotClassic::ExitBonusGame() {
    // The notice comes three seconds after the ball stops. If prepareExit() has captured the win
    // by then, there is nothing left to do.
    if (!m_IsBallBonus) return;
    m_BonusGame->setVisible(false);
    m_BonusGame->removeNum();
    m_BonusTotal->OnStopUpdate();
    m_TotalPlate->setVisible(false);
    m_BonusTotal->SetInitText("0");
    DisableButton(true);
    // The win is captured as the argument, so it is in place before SettleWin() credits it.
    ShowFeatureTotal(CaptureBonusWin());
    SettleWin();
    DisplayBonusEnd();
    // Set a second ahead, so that a wait counted from the last stop is that much longer after the
    // bonus.
    m_LastStopTime = slot::nowMs() + kPauseAfterBonusMs;
    CMiscFunc::PurgeMemoryLite();
    setSchedulerOn();
}

// Once the ball lies in its pocket, the multiplier is the player's.
void CSlotClassic::prepareExit() {
    // The comparison relies on the order of Ball::State, with Settling and Still last. The pocket
    // no longer changes from Settling on, so the result is the one the player would have seen. A
    // ball still waiting or rolling is left to the base.
    if (m_IsBallBonus && m_BonusGame->ball().state() >= Ball::State::Settling) CaptureBonusWin();
    CSlotBaseFruit::prepareExit();
}

std::string CSlotClassic::CurrentFeature() const {
    return m_IsBallBonus ? "ball_bonus" : CSlotBaseFruit::CurrentFeature();
}

std::optional<Vec2> CSlotClassic::FeatureTap() const {
    // There is a point to tap only while the ball waits. The board's centre will do, as the layer
    // launches on a touch wherever it ends.
    if (!m_IsBallBonus || m_BonusGame->ball().state() != Ball::State::Waiting) return std::nullopt;
    return m_BonusGame->position();
}

}  // namespace varudoz
