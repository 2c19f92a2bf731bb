#include "titles/diduroro/machine.h"

#include <cmath>

namespace diduroro {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_diduroro_jackpot"}, {Scatter, "icon_diduroro_scatter"},
    {Miner, "icon_diduroro_miner"},     {Pickaxe, "icon_diduroro_pickaxe"},
    {Shovel, "icon_diduroro_shovel"},   {Lantern, "icon_diduroro_lantern"},
    {GoldPan, "icon_diduroro_goldpan"}, {Ace, "icon_diduroro_a"},
    {King, "icon_diduroro_k"},          {Queen, "icon_diduroro_q"},
    {Jack, "icon_diduroro_j"},          {Cart, "icon_diduroro_multicart"},
};

constexpr float kHitFrame = 0.08f;  // a winning symbol's, a frame of its animation
constexpr float kBeforeCredit = 0.9f;
constexpr float kCounterSwollenFor = 0.35f;
constexpr float kAfterPopup = 2.5f;
constexpr std::int64_t kPopupAskedMs = 1000;  // whether the popup has closed, after kAfterPopup
// Auto-play waits longer before the first spin of a visit than after a spin.
constexpr int kOpeningAutoDelayMs = 2000;
constexpr int kLongAutoDelayMs = 1500;
// The left edges of the two columns of line numbers.
constexpr float kLeftNumberX = 49;
constexpr float kRightNumberX = 870;

// The won lines' points: one left of the window, one in each reel, one right of it, at the line's row on the
// nearest reel.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines25, {84, 165, 325, 485, 645, 805, 877},
                                                std::array<float, 3>{165, 320, 475});

constexpr slot::MachineData kMachine = CSlotBaseMultiplied::withFamily({
    .strips = kShowcase,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .style = {.betList = {.textOffset = {0, -33}}, .payoutEffect = "diduroro_payout"},
    // The bonus goes on beneath a popup: its way in, its rails and its end; only its spins wait for the
    // close.
    .featured = {.stopSoundBeforeStand = true, .featureRunsOn = true, .resultEndRunsOn = true},
    .multiplied = {.showRunsOn = true, .winWithResult = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 4,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Miner)},
        .columns = {{1, {1, 2}, 1, 22}, {3, slot::numbers(3, 11), 2, 19}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 49,
        .create = slot::sceneOf<CDiduRoro>,
        .machine = kMachine,
        .preload = {"x4.png", "bg_front.png", "bg_back.png", "bg_menu.png", "icon_diduroro_jackpot.png"},
        .payPages = &kPayPages,
        // A symbol made new for a winning cell stays still; only a pooled one plays.
        .quirks = {.silentSpin = true, .newIconsStill = true, .lineWinAfterJackpot = true},
    });
    return kTitle;
}

// The carts that the first window shows need their layer before it stands in the cabinet.
void CDiduRoro::InitPost() {
    m_CartEffectLayer = Node::create();
    CSlotBaseMultiplied::InitPost();
    // Unclipped, in the back with the reels and the rails, after them.
    m_BgBack->addAt(m_CartEffectLayer, m_ReelClip->position(), slot::kReelsDepth);
    BuildBonus();
    m_AutoDelay = kOpeningAutoDelayMs;
}

void CDiduRoro::makeWinLineDrawer() {
    CSlotBaseMultiplied::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// Each number keeps the height the framework gives it, in the column of its side.
void CDiduRoro::makeWinLineNumber() {
    CSlotBaseMultiplied::makeWinLineNumber();
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        Sprite& number = *m_LineNumbers[line];
        number.setAnchorPoint({0, number.anchorPoint().y});
        number.setPositionX(NumberedOnLeft()(line, m_LineCount) ? kLeftNumberX : kRightNumberX);
    }
}

bool CDiduRoro::RunReel() {
    if (!CSlotBaseMultiplied::RunReel()) return false;
    m_CartEffectLayer->removeAllChildren();
    if (m_AutoDelay >= kLongAutoDelayMs) m_AutoDelay = CSlotBaseFeatured::kAutoDelay;
    if (!m_FreeSpinMode) m_CartCycleStart = CMiscFunc::GetRandomIntUnder(kCartCycle.size());
    return true;
}

slot::StripSet CDiduRoro::SpinStrips() {
    if (m_FreeSpinMode) return kFreeSpinStrips;
    return m_Loaded = loadCarts(m_CartCycleStart);
}

// The reels run for as long as the carts do.
void CDiduRoro::DecreaseReelSpinCount() {
    if (m_RailsRunning) ++m_HoldSteps;
    CountStep();
}

Ref<CSlotIcon> CDiduRoro::CreateNewIconById(int id) {
    if (slot::wildFactor(id) == 0) return CSlotBaseMultiplied::CreateNewIconById(id);
    return CDiduRoroMultiIcon::create(m_Folder, "icon_diduroro_multicart_2", id, false, *m_CartEffectLayer);
}

CSlotIcon* CDiduRoro::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseMultiplied::GetIconObjectByID(id, animate, alwaysNew);
    if (icon && icon->m_IsAnimating && icon->m_Id < slot::kFirstWild) icon->StartIncreaseAnimation(kHitFrame);
    return icon;
}

void CDiduRoro::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseMultiplied::reelIconSetting(icon, layer, cell, offset);
    icon.setVisible(!m_Rails[cell.reel]->isLaid());
}

void CDiduRoro::CalculateScore() {
    ChangeValue();
    ScoreLines();
    if (m_FreeSpinLeft == 0 && HasScatterTrigger()) AwaitFreeSpins();
    if (m_BaseWin > 0 && m_MultiplierBonus == 0) playWinSound();
    if (m_FreeSpinMode) scheduleOnce(&CDiduRoro::checkBonusIcon, 0.3f);
    const bool popup = popup_ShareBigHit_Check();
    const float pause = ResultPause();
    // The show's times, and without a popup of its own the result's, go on under a popup it did not open.
    ShowLines();
    if (popup) {
        // The steps stand while the popup is open, so this runs once it has closed.
        m_Steps.then([this] { m_Steps.wait(PopupPauseLeft()); });
    } else {
        m_Steps.wait(pause).runsOn();
    }
    m_Steps.then([this] { CalculateExtraHit(); }).runsOn(!popup);
}

void CDiduRoro::CheckMultiAdjust() {
    CSlotBaseMultiplied::CheckMultiAdjust();
    after(kPulseDelay, [this] { schedule(&CDiduRoro::HoldSwell); });
    for (const Cell cell : m_Window.find({CartX2, CartX4, CartX8, CartX10})) RunIcon(cell);
}

// Once the counter has swollen it stays so for a while, then shrinks back.
void CDiduRoro::HoldSwell() {
    if (m_Pulse.running()) return;
    unschedule(&CDiduRoro::HoldSwell);
    after(kCounterSwollenFor, [this] { winCoin_Pumping2(); });
}

void CDiduRoro::winCoin_Pumping2() { m_Pulse.target = 1; }

// A line win is in the balance 0.9 s later, beneath the jackpot's popup as well, which credits only the
// jackpot; a big win's comes with its popup.
void CDiduRoro::OnPayoutResult() {
    m_WinCounter->setScaleWithAlign(1);
    if (m_BaseWin > 0 && (m_IsJackpotWin || !CheckBigHitMission(m_LastWin)))
        DelayDisplayBalance(kBeforeCredit);
}

// A winning cart shows its badge.
void CDiduRoro::RunIcon(Cell cell) {
    if (IsHit(cell) && IconAt(cell)->isVisible()) IconAt(cell)->StartIncreaseAnimation();
}

bool CDiduRoro::popup_ShareBigHit_Check() const {
    return m_BaseWin > 0 && (m_IsJackpotWin || CheckBigHitMission(m_LastWin));
}

float CDiduRoro::ResultPause() const {
    if (m_BaseWin == 0) return 0.5f;
    return 1.5f + (m_FreeSpinMode ? 0.7f : m_IsAuto ? 0.5f : 0);
}

// With a big win's or the jackpot's popup the result goes on kAfterPopup after the payout result
// (m_LastStopTime), or, where the popup still stood then, at the first whole second after that.
float CDiduRoro::PopupPauseLeft() const {
    const std::int64_t since = slot::nowMs() - m_LastStopTime;
    const std::int64_t due = std::lround(kAfterPopup * 1000);
    const std::int64_t left =
        since <= due ? due - since : (kPopupAskedMs - (since - due) % kPopupAskedMs) % kPopupAskedMs;
    return static_cast<float>(left) / 1000;
}

void CDiduRoro::CalculateExtraHit() {
    if (m_FreeSpinLeft > 0) {
        QueueFeature("next_rails", [this] { NextStage(); });
    } else if (HasScatterTrigger()) {
        QueueBonus("scatter_bonus", [this] {
            m_Steps.wait(0.1f).runsOn().then([this] { ProcessStartBonusGame(); }).runsOn();
        });
    }
    FinishResult(m_LastWin);
}

}  // namespace diduroro
