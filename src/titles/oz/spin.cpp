// Starting a spin, the buttons' states, automatic spins and the swipe.
#include <cmath>

#include "core/sound.h"
#include "hud/game_top.h"
#include "titles/oz/machine.h"

using namespace engine;

namespace oz {

namespace {

constexpr Rect kSwipeArea{78, 88, 804, 466};
constexpr int kShortestSwipe = 6;
constexpr int kWidestSwipe = 79;
constexpr const char* kClick = "sound/Common_Click.mp3";

}  // namespace

// The spin button, a swipe, automatic spins and a granted event's spins all start here, the tournament panel
// sliding out first. The room settles the last spin, refuses while a spin runs, leaves a room without a bet,
// checks the chips and ends an event that has run out.
void ZEz::onTouchSpin() {
    OnSpinathonHide();
    if (m_IsLeaving) return;
    // A win still counting up holds the spin back, but a room without a bet is left and short chips are
    // offered more first.
    if (m_WinCounter->ischangevalue()) {
        if (m_LineBet <= 0) {
            prepareExit();
        } else if (m_IsLogin && !IsBusy() && IsPaidSpin()) {
            CheckCoin();
        }
        return;
    }
    const bool inEvent = IsSuperFreeSpin();
    if (!MayStartSpin()) {
        // An event that has run out ends at this tap, and its last spin's lines go with it.
        if (inEvent && !IsSuperFreeSpin()) initWinLine();
        return;
    }
    if (m_BetList->isVisible()) onTouchBet();
    checkLineResource();
    initWinLine();
    ChargeSpin();
    // The room works the ratios out after a result's report, or after a re-login takes the room's, and the
    // reels hear of it only with a reply: they take them here as they stand, working nothing out.
    SlotProfitAdjust();
    m_Reel->beginReel();
    m_MainScreen->childByTag<Node>(kBonusFront)->setVisible(false);
    m_MainScreen->childByTag<Node>(kBonusBack)->setVisible(false);
    CheckButtonStatus();
}

void ZEz::SlotProfitAdjust() { m_Reel->SlotProfitAdjust(&m_IsRatioBoosted, m_GameSubType, m_BoostBalance); }

void ZEz::OnReceive_SlotSetTotalResult(CPacketData& reply) {
    Room::OnReceive_SlotSetTotalResult(reply);
    SlotProfitAdjust();
}

void ZEz::receiveBeginReel() {
    CheckButtonStatus();
    m_WinCounter->setVisible(false);
}

void ZEz::onTouchAutoSpin() {
    if (m_WinCounter->ischangevalue()) return;
    m_IsAuto = !m_IsAuto;
    core::sound().PlayInstanceSound(kClick);
    CheckButtonStatus();
    if (!m_IsAuto || IsBusy()) return;
    // Switched on while the room is logged out, the first spin waits for the login as the later ones do.
    if (m_IsLogin) {
        onTouchSpin();
    } else {
        scheduleOnce(&ZEz::autoSpinByScheduler);
    }
}

void ZEz::autoSpinByScheduler() {
    if (m_IsAuto && HeldByAPopup(&ZEz::autoSpinByScheduler)) return;
    // Logged out, the room would refuse the spin and nothing would ask again: it waits for the login.
    if (m_IsAuto && !m_IsLogin) {
        scheduleOnce(&ZEz::autoSpinByScheduler);
        return;
    }
    if (!m_FreeSpinMode && !m_BonusPending) m_SpinState = slot::SpinState::Idle;
    if (m_IsAuto) {
        onTouchSpin();
    } else {
        CheckButtonStatus();
    }
}

void ZEz::startEventSpin() {
    if (!HeldByAPopup(&ZEz::startEventSpin)) onTouchSpin();
}

bool ZEz::HeldByAPopup(void (ZEz::*start)()) {
    if (!CheckPopupList()) return false;
    scheduleOnce(start);  // asks again in the next frame
    return true;
}

bool ZEz::IsBusy() const {
    return Room::IsBusy() || m_BonusPending || m_FreeSpinMode || m_Reel->isSpinning() || m_Transition;
}

bool ZEz::IsAtRest() const { return Room::IsAtRest() && !m_WinCounter->ischangevalue() && !isPayTableOpen(); }

std::string ZEz::CurrentFeature() const {
    if (m_FreeSpinMode || m_BonusPending) return "free_spins";
    return m_IsSpecialMode ? "respin" : kBaseGame;
}

void ZEz::CheckButtonStatus() {
    if (!m_SpinItem) return;
    const bool idle = !IsBusy();
    const auto enableGame = [this](bool enabled) {
        for (MenuItem* item : {m_SpinItem, m_BetItem, m_PayTableItem}) item->setEnabled(enabled);
    };
    if (m_FreeSpinMode) {
        m_AutoItem->setEnabled(false);
        enableGame(false);
    } else if (m_IsAuto) {
        m_AutoItem->setEnabled(true);
        m_AutoItem->selected();
        enableGame(false);
        m_TopBar->TopEnable(false);
    } else if (idle) {
        m_AutoItem->setEnabled(true);
        m_AutoItem->unselected();
        enableGame(true);
        m_SpinItem->unselected();  // let go, should it still be held down
        m_TopBar->TopEnable(true);
        if (m_IsLogin) m_ButtonMenu->setEnabled(true);
    } else {
        m_AutoItem->setEnabled(true);
        m_AutoItem->unselected();
        enableGame(false);
        m_TopBar->TopEnable(false);
        if (m_BetList->isVisible()) onTouchBet();
    }
    if (m_TopBar->getOptionButtonState()) {
        m_AutoItem->setEnabled(false);
        m_SpinItem->setEnabled(false);
    }
    if (IsSuperFreeSpin()) setSuperFreeSpinEnabled(false);
}

void ZEz::setSuperFreeSpinEnabled(bool enabled) {
    for (MenuItem* item : {m_PayTableItem, m_SpinItem, m_AutoItem, m_BetItem}) item->setEnabled(enabled);
    if (enabled && !m_BetList->isVisible()) onTouchBet();
    if (!enabled) {
        m_BetList->setVisible(false);
        if (m_BetListMenu) m_BetListMenu->setEnabled(false);
        m_DarkLayer->setVisible(false);
    }
    m_TopBar->TopEnable(enabled);
}

void ZEz::showSpinathonPopover() {
    Room::showSpinathonPopover();
    m_BetList->setVisible(false);
    if (m_BetListMenu) m_BetListMenu->setEnabled(false);
    m_DarkLayer->setVisible(false);
}

// The room takes the chips again. A spin under way plays out: only automatic spins stop.
void ZEz::OnAfterPurchase() {
    Room::OnAfterPurchase();
    m_IsAuto = false;
    CheckButtonStatus();
}

// The swipe: upright, over the reels, and only where a tap on the spin button would start a paid spin.
bool ZEz::onTouchBegan(const Touch& touch) {
    m_TouchStart = touch.location;
    m_TouchMoved = false;
    return true;
}

void ZEz::onTouchMoved(const Touch& /*touch*/) { m_TouchMoved = true; }

void ZEz::onTouchEnded(const Touch& touch) {
    if (!std::exchange(m_TouchMoved, false)) return;
    if (m_BetList->isVisible() || isPayTableOpen() || m_IsSpinathonShown) return;
    if (!isSwipe(touch.startLocation, touch.location)) return;
    if (m_WinCounter->ischangevalue() || IsBusy() || m_IsAuto) return;
    core::sound().PlayInstanceSound(kClick);
    if (!CheckPopupList()) onTouchSpin();
}

bool ZEz::isSwipe(Vec2 from, Vec2 to) const {
    const Vec2 way = to - from;
    return kSwipeArea.contains(from) && kSwipeArea.contains(to) &&
           static_cast<int>(std::abs(way.y)) >= kShortestSwipe && std::abs(way.x) <= kWidestSwipe;
}

}  // namespace oz
