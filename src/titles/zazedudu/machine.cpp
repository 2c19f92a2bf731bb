#include "titles/zazedudu/machine.h"

#include <utility>

#include "titles/zazedudu/totem_icon.h"

namespace zazedudu {

namespace {

// The totems are CZazeDuduTotem, made by CreateNewIconById.
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "CIcon_jackpot"}, {Scatter, "CIcon_scatter"}, {Wolf1, "CIcon_wolf_01"},
    {Wolf2, "CIcon_wolf_02"},   {Wolf3, "CIcon_wolf_03"},   {Trigger, "CIcon_wt"},
    {Wild, "CIcon_wild"},       {WildX2, "CIcon_wild_x2"},  {WildX3, "CIcon_wild_x3"},
    {WildX4, "CIcon_wild_x4"},
};

constexpr slot::MachineData kMachine = CSlotBaseMultiplied::withFamily({
    .strips = kShowcase,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    // The won lines are drawn over all else on the cabinet, its banners too.
    .style = {.lineDepth = slot::kOverCabinetDepth + 1, .payoutEffect = "CPayout_eff"},
    .featured = {.stopSoundBeforeStand = true,
                 .losers = {.opacity = CSlotBaseMultiplied::kFaded},  // while the totems play, as after a win
                 .scatterOnce = false,
                 .featureRunsOn = true,
                 .resultEndRunsOn = true},
    .multiplied = {.creditPlain = 0.9f,
                   .creditMultiplied = 2.7f,
                   .bigWinPlain = 0.7f,
                   .bigWinMultiplied = 2.5f,
                   .jackpotPopup = 0,
                   .showRunsOn = true,
                   .resultBeforeCount = true,
                   .restAtCountEnd = true},
});

constexpr int kDelayAfterWin = 2000;

// The won lines' points: one left of the window, one in each reel, one right of it, at the line's row on the
// nearest reel.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, 3>{165, 320, 475});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Jackpot),
                  slot::priced(4, 12, Wolf1)},
        .columns = {{1, {1, 2, 3}, 2, 20}, {4, slot::numbers(4, 12), 3, 22}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 56,
        .create = slot::sceneOf<CZazedudu>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CZazedudu::~CZazedudu() { engine::logInfo("~CZazedudu()"); }

void CZazedudu::InitPost() {
    CSlotBaseMultiplied::InitPost();
    const engine::Vec2 introAt{slot::kScreen.width / 2 + 2, 300};
    m_BonusInSprite = m_MachineLayer->addAt(CZazeDuduBonusIn::create(), introAt, kBannerDepth);
    Observe(CZazeDuduBonusIn::kDoneNotice, [this] { m_BonusInEnded = true; });
}

void CZazedudu::makeWinLineDrawer() {
    CSlotBaseMultiplied::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// The numbers stand beneath the lines drawn over them.
void CZazedudu::makeWinLineNumber() {
    CSlotBaseMultiplied::makeWinLineNumber();
    for (engine::Sprite* number : m_LineNumbers) number->setZOrder(slot::kLineNumberDepth);
}

engine::Ref<CSlotIcon> CZazedudu::CreateNewIconById(int id) {
    if (!kTotems.contains(id)) return CSlotBaseMultiplied::CreateNewIconById(id);
    return CZazeDuduTotem::create(m_Folder, id, m_Layout.cell);
}

bool CZazedudu::RunReel() {
    if (!CSlotBaseMultiplied::RunReel()) return false;
    m_FixedCells.clear();
    m_WildCycleStart = CMiscFunc::GetRandomIntUnder(slot::kWildCycleLength);
    return true;
}

// A trigger calls on the first reel, and on a later one once two have landed.
void CZazedudu::EnableScatterEffect(int reel, int scatters) {
    CSlotBaseMultiplied::EnableScatterEffect(reel, scatters);
    if (m_Window.countOnReel(Trigger, reel) > 0 &&
        (reel == 0 || m_Window.count(Trigger, reel + 1) >= kTotemTriggers))
        PlayInstanceSound("appearSpecialTotem.mp3");
}

// The wolves are scored before they are shown, so leaving during their show loses nothing.
void CZazedudu::CalculateScore() {
    const slot::Window landed = m_Window;
    const std::vector<Cell> changing = changingCells(landed);
    if (!changing.empty()) ChangeValue(changing);
    ScoreLines();
    if (HasScatterTrigger()) {
        // Auto-play is off until the bonus is over, and then as the player had it.
        AwaitFreeSpins();
        HoldAutoPlay(AutoPlay::Off);
        CheckButtonStatus();
    }
    if (!changing.empty()) return RunTotemAction(landed);
    m_Steps.then([this] { SecondCalculateScore(); }).runsOn();
}

void CZazedudu::SecondCalculateScore() {
    ShowLines();
    // Wolves that have paid nothing play on until the payout result.
    PlayFixedIconBesideTheLines();
    if (HasScatterTrigger()) {
        QueueBonus("scatter_bonus", [this] { GoToBonusGame(); });
        // The bonus falls due a second after the payout result beneath any popup, a big win's too: that
        // popup has opened with the show by now and is not shared again.
        m_Steps
            .then([this] {
                const bool bigWin = std::exchange(m_IsBigHitMission, false);
                FinishResult(m_LastWin);
                m_IsBigHitMission = bigWin;
            })
            .runsOn();
        return;
    }
    if (m_BaseWin > 0) {
        m_AutoDelay = kDelayAfterWin;
    }
    // A big win's popup has opened by now: the spin ends as soon as its close has been handled, with no wait
    // before a popup that has already been shown.
    m_Steps.until([this] { return !m_IsBigHitMission; }).then([this] { FinishResult(m_LastWin); });
}

// Wolves that have paid nothing stand still from here.
void CZazedudu::OnPayoutResult() {
    if (m_BaseWin == 0) StopFixedIcon();
}

}  // namespace zazedudu
