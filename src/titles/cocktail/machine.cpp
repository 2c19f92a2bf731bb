#include "titles/cocktail/machine.h"

#include <cinttypes>

namespace cocktail {

using namespace engine;

namespace {

constexpr int kConsoleDepth = 5;
constexpr int kSpinThatKeepsThePool = 1;

// The result's action delay, in seconds from the stop, as its shows add to it.
constexpr float kFirstAction = 0.5f;
constexpr float kMultipliedWin = 2;    // to the multipliers' count
constexpr float kMultipliedCount = 1;  // from it to the lines and sound of the multiplied win
constexpr float kBeforeCredit = 0.5f;
constexpr float kAfterCredit = 1;
constexpr float kBeforeBigWin = 1;
constexpr float kAfterBigWin = 0.5f;

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_cocktail_wild"},
    {Scatter, "icon_cocktail_scatter"},
    {Cherry, "icon_cocktail_cherry"},
    {Blueberry, "icon_cocktail_blueberry"},
    {Lime, "icon_cocktail_lime"},
    {Orange, "icon_cocktail_orange"},
    {P, "icon_cocktail_p"},
    {A, "icon_cocktail_a"},
    {R, "icon_cocktail_r"},
    {T, "icon_cocktail_t"},
    {Y, "icon_cocktail_y"},
    {RedShaker, "icon_cocktail_shaker_wild_red"},
    {BlueShaker, "icon_cocktail_shaker_wild_blue"},
    {RedShaking, "icon_cocktail_shaker_wild_red_shake"},
    {BlueShaking, "icon_cocktail_shaker_wild_blue_shake"},
    {RedMega, "icon_cocktail_megawild_red"},
    {BlueMega, "icon_cocktail_megawild_blue"},
    {PurpleMega, "icon_cocktail_megawild_purple"},
    {shakingLetter(P), "icon_cocktail_p_shake"},
    {shakingLetter(A), "icon_cocktail_a_shake"},
    {shakingLetter(R), "icon_cocktail_r_shake"},
    {shakingLetter(T), "icon_cocktail_t_shake"},
    {shakingLetter(Y), "icon_cocktail_y_shake"},
    {CherryWild, "icon_cocktail_cherry_wild"},
    {BlueberryWild, "icon_cocktail_blueberry_wild"},
    {LimeWild, "icon_cocktail_lime_wild"},
    {OrangeWild, "icon_cocktail_orange_wild"},
    {turningFruit(Cherry), "icon_cocktail_turn_cheery"},
    {turningFruit(Blueberry), "icon_cocktail_turn_blueberry"},
    {turningFruit(Lime), "icon_cocktail_turn_lime"},
    {turningFruit(Orange), "icon_cocktail_turn_orange"},
};

constexpr int kScatterReels[]{1, 2, 3};

constexpr slot::MachineData kMachine = CSlotBaseFeatured::withFamily({
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterReels = kScatterReels,
    .style =
        {.lineDepth = CCocktail::kLineDepth,
         .betList = {.spacing = 12, .normalColor = kWhite, .selectedColor = {253, 228, 15}, .fontSize = 33},
         .appBetArea = true,
         .pluralCaption = true,
         .noneAsLastCaption = true},
    // A big win's popup comes in the result's own time (ShowPayoutResult), under another popup too, and
    // auto-play waits 2 s more after one. A feature falls due beneath any popup but a big win's. Each feature
    // logs play's return at its own moment.
    .featured = {.beforeBigWin = 0,
                 .afterBigWinMs = 2000,
                 .featureRunsOn = true,
                 .pauseRunsOn = true,
                 .dueUnderAPopup = true,
                 .logsPlayBack = false,
                 .bigWinRunsOn = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Cherry)},
        .columns = {{1, {1, 2}, 1, 22}, {5, slot::numbers(3, 11), 3, 19}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 43,
        .create = slot::sceneOf<CCocktail>,
        .machine = kMachine,
        .preload = {"icon_cocktail_a.png", "icon_cocktail_blueberry.png", "icon_cocktail_cherry.png",
                    "icon_cocktail_lime.png", "icon_cocktail_orange.png", "icon_cocktail_p.png",
                    "icon_cocktail_r.png", "icon_cocktail_scatter.png", "icon_cocktail_shaker_wild_red.png",
                    "icon_cocktail_t.png", "icon_cocktail_y.png", "icon_cocktail_wild.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CCocktail::InitPost() {
    CSlotBaseFeatured::InitPost();
    m_BgMenu->setZOrder(kConsoleDepth);
    m_MultiplierLayer = AddWindowLayer(kShelfDepth);  // under the lines drawn again over them
    // Over the win counter, which stands on the machine over the cabinet.
    m_PayoutAnimation = addAt(createCCbi("payout.ccbi", "ccbi/"), m_Layout.box("winCounter").center(),
                              slot::kWinCounterDepth);
    m_PayoutAnimation->setVisible(false);
}

void CCocktail::UpdateReelArray() {
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : m_IsSpecialMode ? kRespinStrips : kStrips);
    if (m_FreeSpinMode) turnFruits(m_ReelArray, m_ShakerCount);
    if (m_PlantsShakers) plantShakers(m_ReelArray, m_FreeSpinMode);
}

bool CCocktail::RunReel() {
    if (!CSlotBaseFeatured::RunReel()) return false;
    // Drawn on every spin, though a free spin plants them always and a respin never.
    const bool drawn = drawPlantsShakers(core::random());
    m_PlantsShakers = !m_IsSpecialMode && (m_FreeSpinMode || drawn);
    if (m_PlantsShakers) logInfo("m_bShareSet is true");
    if (!m_IsSpecialMode) {
        m_ReelIconsOnly = true;
        ForgetHeldWilds();  // not a moment over the running reels
    }
    m_MultiplierLayer->removeAllChildren();
    if (!m_FreeSpinMode && !m_IsSpecialMode && m_PaidSpinCount != kSpinThatKeepsThePool) ClearIconPoolSoon();
    return true;
}

bool CCocktail::CheckIfHitReel(const Stops& targets) {
    return Shakers::find(WindowAt(targets)) || CSlotBaseFeatured::CheckIfHitReel(targets);
}

Money CCocktail::CalculatePayout(bool checkOnly) {
    if (checkOnly) return PayLines(kLineRules, slot::JackpotPays{kPays}, true).pay() * m_LineBet;
    m_Valued = drawMultipliers(m_Window, m_FreeSpinMode, core::random());
    const slot::LineWins wins =
        slot::evaluateLines(m_Valued, ActiveLines(), kLineRules, slot::JackpotPays{kPays});
    RecordWins(wins);
    for (const slot::LineWin& win : wins) {
        logInfo(
            ">>===>> line : %d  icon: %d hitcount: %d  lineOut %" PRId64 ", , multi : %d,award : %" PRId64,
            win.line, win.symbol, win.count, win.pay * m_LineBet, win.multiplier, win.total() * m_LineBet);
    }
    m_Payout = wins.pay() * m_LineBet;
    return wins.total() * m_LineBet;
}

void CCocktail::CalculateScore() {
    BeginResult();
    if (m_IsSpecialMode) FixIconCopyToPlayLines();
    const Money win = EvaluateSpin();
    ShowPayoutResult(win);
    // Each entry keeps its window, since another feature may be played before it.
    m_ShakersDue = Shakers::find(m_Window).has_value();
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0 && !m_ShakersDue) logInfo("Set Bonus End");
    if (m_ShakersDue) {
        QueueFeature("shakers", [this, shakers = *Shakers::find(m_Window)] {
            // Their chime sounds as their turn comes, and they shake the result's action delay later.
            m_ShakersDue = false;
            PlayInstanceSound("multiCoin.mp3");
            logInfo("Shake wild");
            m_Steps.timed(m_ActionDelay, [=, this] { PlayShakeWildIcon(shakers); });
        });
    }
    if (HasScatterTrigger())
        QueueBonus(kScatterBonus, [this, window = m_Window] { PlayScatterIcon(window); });
    if (!m_FreeSpinMode && CheckParty())
        QueueBonus(kPartyBonus, [this, window = m_Window] { PlayPartyIcon(window); });
    FinishResult(win);
}

// Each show of a result comes the action delay after the stop, as the shows before it have added up: the
// multipliers' count, the credit, a big win's popup, and then a queued feature. A popup over them holds none.
void CCocktail::ShowPayoutResult(Money win) {
    ShowResult(win, m_Payout);
    m_ActionDelay = kFirstAction;
    if (win == 0) return;
    float steps = 0;
    if (win != m_Payout) {
        m_AutoDelay += 2400;
        m_Steps.timed(kMultipliedWin, [this] { showMultiIcon(); }).timed(kMultipliedCount, [this] {
            showWinBettingLineAndplayWinSound();
        });
        m_ActionDelay += kMultipliedWin;
        steps = kMultipliedWin + kMultipliedCount;
    } else {
        playWinSound(win / m_LineBet);
    }
    m_ActionDelay += kBeforeCredit;
    DelayDisplayBalance(m_ActionDelay);
    m_ActionDelay += kAfterCredit;
    if (!m_IsBigHitMission) return;
    m_ActionDelay += kBeforeBigWin;
    m_Steps.timed(m_ActionDelay - steps, [this] { MarkMoment("big_win"); });
    m_ActionDelay += kAfterBigWin;
}

void CCocktail::CreditAfterShow(Money win) {
    if (win == 0) CSlotBaseFeatured::CreditAfterShow(win);
}

void CCocktail::DisplayWinMoney(Money win) {
    if (win > 0) showMoneyHighlight();
    CSlotBaseFeatured::DisplayWinMoney(win);
}

void CCocktail::showMoneyHighlight() {
    m_PayoutAnimation->setVisible(true);
    m_PayoutAnimation->play([this] { m_PayoutAnimation->setVisible(false); });
}

void CCocktail::playWinSound(Money multiple) {
    logInfo("PlayWinSound %d", static_cast<int>(multiple));
    PlayInstanceSound(winSound(multiple));
}

void CCocktail::AnimateIcon(CSlotIcon& icon) {
    if (icon.m_Id < RedShaking || kFruitWilds.contains(icon.m_Id)) {
        CSlotBaseFeatured::AnimateIcon(icon);
    } else if (!kWilds.contains(icon.m_Id)) {
        icon.StartAnimationOnce();
    }
}

}  // namespace cocktail
