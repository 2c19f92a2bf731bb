#include "titles/zararurader/machine.h"

namespace zararurader {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zararurader_jackpot"},   {Scatter, "icon_zararurader_scatter"},
    {Shark, "icon_zararurader_shark"},       {Octopus, "icon_zararurader_octopus"},
    {Turtle, "icon_zararurader_turtle"},     {Shrimp, "icon_zararurader_shrimp"},
    {Low1, "icon_zararurader_low01", Ccbi2}, {Low2, "icon_zararurader_low02", Ccbi2},
    {Low3, "icon_zararurader_low03", Ccbi2}, {Low4, "icon_zararurader_low04", Ccbi2},
    {Wild, "icon_zararurader_wild"},         {Wild2, "icon_zararurader_wildx2"},
    {Wild3, "icon_zararurader_wildx3"},      {Wild4, "icon_zararurader_wildx4"},
    {Wild5, "icon_zararurader_wildx5"},
};

constexpr const char* kScatterSounds[]{"scatter1.mp3", "scatter2.mp3", "scatter3.mp3", "scatter4.mp3",
                                       "scatter5.mp3"};

constexpr int kJackpotFontSize = 26;
constexpr int kBetFontSize = 30;
constexpr float kBeforeAllWins = 2.5f;
constexpr float kAllWinsSeconds = 2;  // from the show of the all-wins to the frame step's restart
constexpr float kBeforeWildsCount = 1.12f;
constexpr float kWildsCount = 2;  // s of the show for it, from the score
constexpr int kAllWinsMs = 4000;
constexpr int kWildsCountMs = 2000;

constexpr slot::MachineData kMachine = CSlotBaseFeatured40::withFamily(
    {
        .strips = kNormalPicture,
        .symbols = kSymbols,
        .pays = &kPays,
        .lines = slot::kLines40,
        .lineRules = kLineRules,
        .moduli = kModuli,
        .style = {.betList = {.fontSize = kBetFontSize}, .noneAsLastCaption = true},
        // A big win's popup and the balance come half a second after the show, a big win's a second after its
        // popup opens, both on their time under another popup; auto-play waits 1.5 s more after a win, and 3
        // s more after a big one; a feature falls due then beneath any popup but a big win's, and starts a
        // second later.
        .featured = {.beforeBigWin = 0.5f,
                     .beforeCredit = 0.5f,
                     .afterWinMs = 1500,
                     .afterBigWinMs = 3000,
                     .beforeFeature = 1,
                     .bigWinCredit = 1,
                     .featureRunsOn = true,
                     .pauseRunsOn = true,
                     .dueUnderAPopup = true,
                     .bigWinRunsOn = true},
    },
    {.triggeringScatters = kWheelScatters});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 11, Shark)},
        .columns = {{1, {1, 2, 3}, 3, 20}, {3, slot::numbers(4, 11), 3, 22}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 53,
        .create = slot::sceneOf<CZararUraDer>,
        .machine = kMachine,
        .preload = {"icon_zararurader_wild.png", "icon_zararurader_scatter.png", "icon_zararurader_shark.png",
                    "icon_zararurader_octopus.png", "icon_zararurader_turtle.png",
                    "icon_zararurader_jackpot.png"},
        .payPages = &kPayPages,
        .quirks = {.partyRateDown = true},
    });
    return kTitle;
}

void CZararUraDer::InitPost() {
    CSlotBaseFeatured40::InitPost();
    m_JackpotText->SetFontSize(kJackpotFontSize);
    m_WinSpriteLayer = m_ReelClip->addChild(Node::create(), kWinSprites);
    BuildLadder();
}

void CZararUraDer::UpdateReelArray() {
    CopyReelArray(m_FreeSpinMode ? withMultiplier(kBonusStrips, m_WildMultiplier) : kNormalStrips);
}

bool CZararUraDer::RunReel() {
    if (!CSlotBaseFeatured40::RunReel()) return false;
    m_WinSpriteLayer->removeAllChildren();
    m_LadderLayer->removeAllChildren();
    return true;
}

int CZararUraDer::CheckScatter(int reel) { return WindowAt(m_ReelPos).countOnReel(Scatter, reel) > 0; }

const char* CZararUraDer::StopSound(int reel) {
    if (!CheckScatter(reel)) return "spin_stop.mp3";
    return kScatterSounds[WindowAt(m_ReelPos).count(Scatter, reel + 1) - 1];
}

void CZararUraDer::playSpinStopSound(int reel) {
    if (m_ReelStopped[reel] && CheckScatter(reel))
        flashAllWinsIcon(WindowAt(m_ReelPos).count(Scatter, reel + 1));
    CSlotBaseFeatured40::playSpinStopSound(reel);
}

void CZararUraDer::AnimateIcon(CSlotIcon& icon) {
    icon.m_Id >= Wild ? icon.StartAnimationOnce() : CSlotBaseFeatured40::AnimateIcon(icon);
}

// The scatter is larger than its cell: it lies over its neighbours. Below or above the window it peeps in
// only while the reels spin, a stopped reel's too; once they all stand it is hidden.
void CZararUraDer::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseFeatured40::reelIconSetting(icon, layer, cell, offset);
    if (icon.m_Id != Scatter) return;
    icon.setZOrder(1);
    const bool spinning = offset != 0 || IsReelRunning(m_ReelCount - 1);
    icon.setVisible(spinning || (cell.row >= 0 && cell.row < kRows));
}

// Without the multipliers.
Money CZararUraDer::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, slot::JackpotPays{kPays}, checkOnly);
    if (checkOnly) return wins.pay() * m_LineBet;
    m_ExtraAward = wins.extra() * m_LineBet;
    for (const slot::LineWin& win : wins)
        logInfo("betline : %d, icon : %d, hitcount : %d, lineaward : %lld", win.line + 1, win.symbol,
                win.count, static_cast<long long>(win.pay * m_LineBet));
    return wins.pay() * m_LineBet;
}

void CZararUraDer::CalculateScore() {
    BeginResult();
    m_LineAward = EvaluateSpin();
    const int allWins = kAllWins.at(m_Window.count(Scatter));
    m_ExtraAward += m_LineAward * (allWins - 1);
    const Money win = m_LineAward + m_ExtraAward;
    ShowResult(win, m_LineAward);
    if (win > 0) PlayInstanceSound("win_100.mp3");
    float show = 0;  // s of the all-wins or the wilds' count
    if (win > 0 && allWins > 1) {
        m_AutoDelay += kAllWinsMs;
        show = kBeforeAllWins + kAllWinsSeconds;
        m_Steps.timed(kBeforeAllWins, [this, allWins] { showAllWins(allWins); });
    } else if (m_ExtraAward > 0) {
        m_AutoDelay += kWildsCountMs;
        show = kWildsCount;
        m_Steps.timed(kBeforeWildsCount, [this] { showIncreaseMoney(); })
            .wait(kWildsCount - kBeforeWildsCount)
            .runsOn();
    }
    // The balance has the win on its time from the score, under a popup as well; a big win's popup credits
    // it a second after it opens.
    if (win > 0 && !m_IsBigHitMission)
        after(show + machine().featured.beforeCredit, [this] { increaseMoney(); });
    if (HasScatterTrigger()) {
        m_IsBonusStart = true;
        QueueBonus("wheel", [this] { initBonusGame(); });
    }
    FinishResult(win);
    if (m_IsBonusStart) CheckButtonStatus();
}

void CZararUraDer::CheckButtonStatus() {
    CSlotBaseFeatured40::CheckButtonStatus();
    if (!m_IsBonusStart) return;
    EnableControls(false);
    m_SpinButton->setEnabled(false);
    m_AutoButton->setEnabled(false);
}

}  // namespace zararurader
