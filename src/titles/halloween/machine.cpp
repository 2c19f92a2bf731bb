#include "titles/halloween/machine.h"

namespace halloween {

using namespace engine;
using slot::IconKind;

namespace {

// The animated symbols fade under a veil of their own, the animation itself staying whole.
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_halloween_jackpot"},
    {Scatter, "icon_halloween_scatter"},
    {TrickOrTreat, "icon_halloween_trickortreat", IconKind::Single},
    {Wild, "icon_halloween_wild"},
    {Happy, "icon_halloween_happy", IconKind::Ccbi2Dimmed},
    {Dracula, "icon_halloween_dracula"},
    {Frank, "icon_halloween_frank"},
    {Mummy, "icon_halloween_mummy"},
    {Skeleton, "icon_halloween_skeleton"},
    {Spider, "icon_halloween_spider", IconKind::Ccbi2Dimmed},
    {Bat, "icon_halloween_bat", IconKind::Ccbi2Dimmed},
    {Ghost, "icon_halloween_ghost", IconKind::Ccbi2Dimmed},
    {Candy, "icon_halloween_candy", IconKind::Ccbi2Dimmed},
};

constexpr int kLastReel = 4;
constexpr int kScatterReels[]{0, 2, kLastReel};
// What follows a result waits from the stop: so long in auto-play, after a win, and after a popup's win.
constexpr int kFeatureAfterAutoMs = 500;
constexpr int kFeatureAfterWinMs = 1500;
constexpr int kFeatureAfterPopupMs = 2500;
constexpr int kPopupAskedMs = 1000;
constexpr float kBeforeJackpot = 1;

// The won lines' points: one left of the window, one in each reel, one right of it, at the line's row on the
// nearest reel.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, 3>{165, 320, 475});

constexpr Vec2 kLineNumberLeft{52, -1};
constexpr Vec2 kLineNumberRight{870, 0};

constexpr slot::MachineData kMachine = CSlotBaseFeatured::withFamily(
    {
        .strips = kSampleStrips,
        .symbols = kSymbols,
        .pays = &kPays,
        .lines = kLines,
        .lineRules = kLineRules,
        .moduli = kModuli,
        .scatterReels = kScatterReels,
        // A stopped reel stands a frame before it bounces, and the spin ends once the fifth reel's bounce
        // is over; a reel has settled 5 steps after its stop.
        .motion = {.waitsForBounce = true, .landingLag = 5, .stillFrames = 1},
        .canFastSpin = true,
        .style = {.lineColor1 = {255, 210, 0, 204},
                  .lineColor2 = {255, 255, 255, 204},
                  .lineDepth = slot::kLineNumberDepth,
                  .betList = {.fontSize = 23},
                  .betButton = false,
                  .music = "Bgm.mp3"},
        .featured = {.beforeBigWin = 1,
                     .beforeCredit = 0.7f,
                     .afterWinMs = kFeatureAfterWinMs,
                     .afterBigWinMs = kFeatureAfterPopupMs,
                     .losers = {.opacity = CSlotBase::kOpaque, .color = {100, 100, 100}},
                     .scatterOnce = false,
                     // The result's steps hand over to a feature on their times under any popup but a big
                     // win's or a jackpot's, which they ask after every second until it has closed.
                     .featureRunsOn = true,
                     .dueUnderAPopup = true,
                     .bigWinRunsOn = true},
    },
    {.triggeringScatters = kSteeredScatters});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        // By the pages' numbers: 2 and 3 the wilds, priced as the wild, since five jackpot symbols alone pay
        // nothing on a line; 4 on the symbols in order.
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, Wild),
                  slot::priced(4, 14, TrickOrTreat)},
        .columns = {{1, {1, 2, 2}, 1, 21}, {4, slot::numbers(6, 14), 2, 16}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 32,
        .create = slot::sceneOf<CHalloween>,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .defaultRatios = {90, 86},
        .payPages = &kPayPages,
        .quirks = {.keepsWinCounter = true,
                   .stepsByBaseBet = true,
                   .keepsBetListOpen = true,
                   .newIconsStill = true},
    });
    return kTitle;
}

CHalloween::~CHalloween() { logInfo("~CHalloween()"); }

void CHalloween::InitPost() {
    CSlotBaseFeatured::InitPost();
    // The bar's three texts, black on the console's light plates.
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) {
        text->SetFontSize(23);
        text->SetColor(kBlack);
    }
    for (int reel = 0; reel < std::ssize(m_ScatterEffects); ++reel) {
        m_ScatterEffects[reel] =
            m_IconLayer2->addChild(CSlotIcon::create(m_Folder, "icon_halloween_scatter", reel + 1));
        m_ScatterEffects[reel]->setAnchorPoint(kAnchorCenter);
        m_ScatterEffects[reel]->setVisible(false);
    }
}

void CHalloween::makeWinLineDrawer() {
    CSlotBaseFeatured::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

void CHalloween::makeWinLineNumber() {
    CSlotBaseFeatured::makeWinLineNumber();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        engine::Sprite* number = m_LineNumbers[line];
        number->setAnchorPoint(kAnchorBottomLeft);
        number->setPosition(NumberedOnLeft()(line, m_LineCount) ? kLineNumberLeft : kLineNumberRight);
    }
}

void CHalloween::UpdateReelArray() {
    loadSpinStrips(m_ReelArray, m_FreeSpinMode, m_IsSpecialMode, m_SpinCount);
}

bool CHalloween::RunReel() {
    // Free spins with none left and no respin due wait for their end.
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0 && !m_IsSpecialMode) return false;
    // A respin's reels start to its own sound in place of the spin's, and it plays to its end.
    m_SpinSoundPath = Path(m_IsSpecialMode ? "sound/reSpin.mp3" : kMachine.style.spinSound);
    if (!CSlotBaseFeatured::RunReel()) return false;
    m_StopCountdown = kLastReel;
    m_IsRespinDue = false;
    if (m_IsSpecialMode) {
        m_SpinSoundId = CSoundBase::kNoSound;  // not stopped with the reels
    } else {
        trickOrTreat_Clean();
        if (!m_FreeSpinMode) m_SpinCount = m_SpinCount % kSpinCycle + 1;
    }
    UpdateReelArray();
    if (m_FreeSpinMode) showBonusSpinLeft();
    if (!m_FreeSpinMode && !m_IsSpecialMode && m_PaidSpinCount != 1) ClearIconPoolSoon();
    return true;
}

Money CHalloween::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = slot::evaluateLines(m_Window, ActiveLines(), kLineRules, kPays);
    if (!checkOnly) RecordWins(wins);
    return wins.total() * m_LineBet;
}

void CHalloween::CalculateScore() {
    BeginResult();
    CheckButtonStatus();
    FixedIconPasteToPlayLines();
    const Money win = EvaluateSpin();
    if (m_Window.count(Scatter) > 0) {
        for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
    }
    ShowResult(win, win);
    LastDisplayReel();
    // Only a win on the lines greys what did not win: beside five jackpot symbols that pay nothing, the rest
    // stays as bright as the spin left it.
    if (win <= 0) BrightenReels();
    DisplayBasePayout(win);
    CalculateTotalPayout(win);
}

void CHalloween::DisplayBasePayout(Money win) {
    if (win > 0) PlayInstanceSound("win.mp3");
}

void CHalloween::CalculateTotalPayout(Money win) {
    DisplayTotalPayout(win);
    m_HasWaitedForFeature = false;
    // Free spins play with auto-play on, so their results wait its half second as well.
    const bool autoPlay = m_IsAuto || m_FreeSpinMode;
    m_FeatureAfterMs = (autoPlay ? kFeatureAfterAutoMs : 0) + (win > 0 ? kFeatureAfterWinMs : 0) +
                       (m_FeatureAfterPopup ? kFeatureAfterPopupMs : 0);
    CalculateExtraHit(win);
}

// A jackpot's spin shows its line win in the balance on a plain win's time, ahead of the jackpot's popup.
void CHalloween::DisplayTotalPayout(Money win) {
    m_FeatureAfterPopup = m_IsBigHitMission || m_IsJackpotWin;
    if (m_IsJackpotWin && win > 0) DelayDisplayBalance(machine().featured.beforeCredit);
}

void CHalloween::popup_ShareBigHit(Money win) {
    if (!CheckBigHitMission(win)) return;
    ShareBigHitAndSettle(win);
}

// A big win's popup credits the win 1.5 s after it opens, also where a feature or the free spins' end
// follows and the show's end runs on beneath it.
void CHalloween::CreditAfterShow(Money win) {
    if (!m_IsBigHitMission) CSlotBaseFeatured::CreditAfterShow(win);
}

// What follows the result, in turn once it is due (WaitBeforeFeature): the won jack-o'-lanterns let go,
// then free spins, new jack-o'-lanterns or the trick-or-treat, or the free spins' end.
void CHalloween::CalculateExtraHit(Money win) {
    std::vector<Cell> won;
    for (const Cell cell : m_HitList) {
        if (m_FixedWilds[cell.reel][cell.row].icon) won.push_back(cell);
    }
    m_Steps.then([this, won] { jackOLantern_Clean(won); });
    if (!m_FreeSpinMode && !m_IsSpecialMode && m_Window.count(Scatter) >= kTriggeringScatters)
        QueueBonus("free_spins_start", [this] { checkScatterBonusProcess(); });
    // A trick-or-treat of the same spin follows the jack-o'-lanterns on their own time (endJackOLantern).
    if (jackOLantern_Check()) {
        QueueFeature("jack_o_lantern", [this] { jackOLantern_Process(); });
    } else if (Calculate_trickOrTreat()) {
        QueueFeature("trick_or_treat", [this] { Calculate_Finish_2(); });
    }
    FinishResult(win);
    // Nor does the machine take a spin before then, nor, after a popup, before it is next asked for.
    // With no feature, the spin's cycle ends as what follows it falls due, and auto-play's delay runs again
    // from then, on its time under a popup too.
    m_Steps.then([this] {
        if (!m_HasWaitedForFeature) {
            WaitBeforeFeature();
            m_Steps.then([this] { oneCycle_initialization(); }).runsOn();
        }
        StartDueRespin();
    });
}

// The winning symbols stand over their neighbours, the wilds over them all. A fixed wild or happy face that
// wins steps aside at once for the symbol's own animation beneath it; a jack-o'-lantern goes for good as what
// follows the result begins.
void CHalloween::LastDisplayReel() {
    DimLosers();
    for (const Cell cell : m_HitList) {
        const int symbol = m_Window[cell];
        CSlotIcon* lantern = m_FixedWilds[cell.reel][cell.row].icon;
        if (lantern && symbol == Wild) lantern->setVisible(false);
        CSlotIcon* fixed = m_TrickGrid[cell.reel][cell.row].icon;
        if (fixed && (symbol == Wild || symbol == Happy)) fixed->setVisible(false);
        if (CSlotIcon* icon = IconAt(cell)) icon->setZOrder(symbol == Wild ? kHitWildDepth : kHitDepth);
    }
}

void CHalloween::StoppedSpin() {
    while (m_StopCountdown >= 0 && m_MovingReelCount <= m_StopCountdown) {
        Scatter_CountFunc(kLastReel + 1 - m_StopCountdown);
        if (m_StopCountdown-- == 0 && m_CrowdSound != CSoundBase::kNoSound)
            core::sound().StopInstanceSound(std::exchange(m_CrowdSound, CSoundBase::kNoSound));
    }
    CSlotBaseFeatured::StoppedSpin();
}

int CHalloween::Scatter_CountFunc(int reels) {
    return m_FreeSpinMode ? 0 : CSlotBaseFeatured::Scatter_CountFunc(reels);
}

void CHalloween::EnableScatterEffect(int reel, int scatters) {
    if (scatters < 1) return;
    const bool greets = reel == 0 || (reel == 2 && scatters >= 2) || (reel == kLastReel && scatters >= 3);
    if (!greets) return;
    for (int row = 0; row < m_Window.rows(); ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* effect = m_ScatterEffects[reel];
        effect->setPosition(m_Layout.cellInWindow({reel, row}));
        effect->setVisible(true);
        effect->StartAnimationOnce();
        PlayInstanceSound("scatter.mp3");
        if (reel == 2 && m_CrowdSound == CSoundBase::kNoSound)
            m_CrowdSound = PlayInstanceSound("scatter_crowed.mp3");
    }
}

void CHalloween::CheckButtonStatus() {
    CSlotBaseFeatured::CheckButtonStatus();
    if (m_IsControlsLocked || IsHolding()) {
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
        return;
    }
    // Free of any hold, the spin button takes a tap, in auto-play, during a spin, under the settings
    // drop-down and in a granted event as well: the spin itself refuses what it must, a respin's or an
    // event's spin any hurry, and in free spins the button stands hidden, taking no swipe either.
    m_SpinButton->setEnabled(true);
}

// A second after the score, also under another popup.
void CHalloween::DisplayJackpotWin() {
    m_Steps.timed(kBeforeJackpot, [this] { CSlotBaseFeatured::DisplayJackpotWin(); });
}

void CHalloween::WaitBeforeFeature() {
    m_HasWaitedForFeature = true;
    const std::int64_t since = slot::nowMs() - m_LastStopTime;
    // Timed from the score, a wait of nothing is over in the next frame, as a timer's is.
    std::int64_t asked = std::max(m_FeatureAfterMs, 1);
    // Begun after a popup has closed, it waits for the next asking.
    if (m_FeatureAfterPopup && since > asked)
        asked += (since - asked + kPopupAskedMs - 1) / kPopupAskedMs * kPopupAskedMs;
    // Timed from the stop, it goes on under any popup; a big win's or a jackpot's, due or open, puts it off
    // to the first asking after its close.
    m_Steps
        .until([this, asked]() mutable {
            const std::int64_t now = slot::nowMs() - m_LastStopTime;
            if (now < asked) return false;
            if (!m_IsBigHitMission && !m_IsJackpotWin) return true;
            while (asked <= now) asked += kPopupAskedMs;
            return false;
        })
        .runsOn();
}

std::string CHalloween::CurrentFeature() const {
    if (m_IsSpecialMode) return "bonus_respin";
    return CSlotBaseFeatured::CurrentFeature();
}

void CHalloween::displaySampleReel() {
    ShowDisplayStrips(kSampleStrips);
    allIconBright();
}

void CHalloween::ChangeColorTranform(CSlotIcon* icon, bool bright) {
    if (!bright && icon->m_Id > Bat) icon->StopAnimation();
    icon->setOpacity(kOpaque);
    icon->setColor(bright ? kWhite : machine().featured.losers.color);
}

void CHalloween::ClearColorTranform(bool bright) {
    m_IconPool.forEach([this, bright](CSlotIcon& icon) {
        if (icon.parent() == m_IconLayer) ChangeColorTranform(&icon, bright);
    });
}

void CHalloween::allIconBright() {
    m_IconPool.forEach([this](CSlotIcon& icon) {
        if (icon.parent() == m_IconLayer && icon.m_Id > Bat) icon.StopAnimation();
    });
    ClearColorTranform(true);
}

void CHalloween::allIconDim() {
    ClearColorTranform(false);
    for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
}

void CHalloween::showBonusSpinLeft() {
    if (!m_FreeSpinMode) return;
    const int left = m_FreeSpinLeft;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, left == 1 || left >= 10);
    m_FreeSpinPanel->SetFreeSpin(left);
}

}  // namespace halloween
