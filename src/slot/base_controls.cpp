/*
 * Turns taps, swipes and bet choices into spins, auto play and bet changes, and decides which
 * controls may be used. CheckButtonStatus derives the buttons' state afresh from the mode, lock
 * and busy flags, so it has to run after one of them changes; LockControls does so itself. A touch
 * ends in EndTouch, which hands it to the bet list or to OnSpinClick, the handler that a swipe
 * shares with the button. The line bet is changed through SetLineBet or ChooseBet, and
 * OnBetChanged then brings the list and the jackpot hint into line.
 */
#include "hud/game_top.h"
#include "slot/detail.h"
#include "slot/pay_table.h"
#include "slot/slot_base.h"
#include "ui/popup_manager.h"

using namespace engine;
using slot::detail::kClickSound;

namespace {

constexpr Money kTopStepsBaseBet = 20'000;
constexpr int kShortestSwipe = 6;
constexpr int kSwipeDrift = 80;

}  // namespace

void CSlotBase::OnSpinClick() {
    checkSoundResources("OnSpinClick");
    if (m_IsControlsLocked || IsWinCounting()) return;
    // Coins are checked only where a click would begin a new paid spin. A click during a spin, or
    // for one that is not paid, must not be turned down for want of coins.
    if (!m_CanFastSpin && !IsBusy() && IsPaidSpin() && !CheckCoin()) return;
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    core::sound().PlayInstanceSound(kClickSound);
    // With m_CanFastSpin set and the bet closed, a click starts no reel; at most it marks the
    // running paid spin as fast.
    if (!m_CanFastSpin || IsBetOpen()) {
        RunReel();
    } else if (m_SpinState == slot::SpinState::Spinning && IsPaidSpin() && isCanFastSpin()) {
        m_IsFastSpin = true;
    }
}

void CSlotBase::OnAutoPlayClick() {
    checkSoundResources("OnAutoPlayClick");
    // Out of use from the win of free spins to their start, as through them.
    if (m_IsControlsLocked || m_IsFreeSpinAwaited) return;
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    // Only a click during a spin turns it off.
    m_IsAuto = !(m_IsAuto && IsBusy());
    core::sound().PlayInstanceSound(kClickSound);
    ShowAutoState();
}

void CSlotBase::ShowAutoState() {
    // Remembers what the button shows, so that CheckButtonStatus can tell when m_IsAuto has
    // changed elsewhere.
    m_IsAutoShown = m_IsAuto;
    m_AutoButton->setSwitchedOn(m_IsAuto);
}

void CSlotBase::OnPayTablePopup() {
    if (!m_IsAuto) ui::popupManager().ShowPopup(CPayTableBase::create(m_Title, *this), PopupKind::PayTable);
}

void CSlotBase::EnableControls(bool enabled) {
    m_PayTableButton->setEnabled(enabled);
    m_IsBetOffered = enabled;
    m_BetTouchArea->setEnabled(enabled && !m_IsBetHeld);
    m_TopBar->TopEnable(enabled);
}

// The hold and the offer are kept apart because they change independently. Letting go of the hold
// while the controls are off leaves the bet area off, and EnableControls(true) does not open a bet
// that is still held.
void CSlotBase::HoldBet(bool held) {
    m_IsBetHeld = held;
    m_BetTouchArea->setEnabled(m_IsBetOffered && !held);
}

void CSlotBase::CheckButtonStatus() {
    // A super free spin overrides all the rest: every control goes off and an open bet list is
    // closed.
    if (IsSuperFreeSpin()) return SetSuperFreeSpinEnabled(false);
    const bool isIdle = !m_IsControlsLocked && !m_FreeSpinMode && !m_IsSpecialMode && !m_IsAuto && !IsBusy();
    const bool isFree =
        !m_IsControlsLocked && (m_Title.quirks.playsUnderDropDown || !m_TopBar->getOptionButtonState());
    EnableControls(isIdle);
    // The button stays on during a spin that can be made fast, though isIdle is false by then.
    m_SpinButton->setEnabled(isFree && (isIdle || m_CanFastSpin));
    // Does not ask for isIdle, since auto play must be possible to turn off while it runs.
    m_AutoButton->setEnabled(isFree && !m_FreeSpinMode && !m_IsFreeSpinAwaited);
    // Not in every call, which would lift the button from under a finger.
    if (m_IsAutoShown != m_IsAuto) ShowAutoState();
}

void CSlotBase::SetSuperFreeSpinEnabled(bool enabled) {
    EnableControls(enabled);
    m_SpinButton->setEnabled(enabled);
    m_AutoButton->setEnabled(enabled);
    if (!enabled) ShowBetList(false);
}

void CSlotBase::LockControls(bool locked) {
    m_IsControlsLocked = locked;
    CheckButtonStatus();
}

// True turns the machine on and false turns it off, whatever the name suggests. The comparison
// with isRunning() keeps a repeated call from entering or leaving the layer twice. EndTouch reads
// m_IsTouchLocked.
void CSlotBase::DisableButton(bool enabled) {
    if (enabled != m_MachineLayer->isRunning())
        enabled ? m_MachineLayer->onEnter() : m_MachineLayer->onExit();
    m_IsTouchLocked = !enabled;
    m_TopBar->TopEnable(enabled);
    hideWinCoin();
}

void CSlotBase::ShowBetList(bool show) {
    m_BetList->ShowBetList(show);
    show ? ShowBetListBlackLayer() : HideBetListBlackLayer();
}

void CSlotBase::OnClickBet() {
    // Comes before the other checks, so that an open list can be closed even while a spin or auto
    // play runs.
    if (m_BetList->isVisible()) return ShowBetList(false);
    if (m_IsAuto || m_FreeSpinLeft > 0 || !IsPaidSpin() || IsBusy()) return;
    checkSoundResources("OnClickBet");
    ShowBetList(true);
    core::sound().PlayInstanceSound(kClickSound);
    seeJackPotBet();
}

// The list's notice comes a frame after the touch, by when a spin may have started.
void CSlotBase::OnUpdateBet() {
    ShowBetList(false);
    // After a refusal the list goes back to the bet still in force.
    if (!SetLineBet(m_BetList->m_SelectedBet)) {
        m_BetList->ShowBet(m_LineBet);
        return;
    }
    refreshJackpotTooltip();
}

// The bet popup's choice and the list's refresh the jackpot tooltip; the bet buttons leave it as it stands.
void CSlotBase::CallBackSetSelectedBet(int choice) {
    if (ChooseBet(choice)) refreshJackpotTooltip();
}

void CSlotBase::setBetBtn(Object* item) {
    const auto* button = dynamic_cast<Node*>(item);
    // The tag is the index of the bet choice, so a sender that is no node, or has a tag outside 0
    // to kBetChoices - 1, is ignored.
    if (!button || button->tag() < 0 || button->tag() >= slot::kBetChoices) return;
    const bool topSteps =
        m_Title.quirks.stepsByBaseBet ? m_RoomBaseBet == kTopStepsBaseBet : m_BetLevel == slot::kTopBetLevel;
    if (SetLineBet(m_RoomBaseBet * slot::betMultiple(topSteps ? slot::kTopBetLevel : 0, button->tag()))) {
        checkSoundResources(format("setbet: %" PRId64, m_LineBet));
    }
}

void CSlotBase::OnBetChanged(int fifths) {
    m_BetList->ShowBet(m_LineBet);
    // Takes down the previous hint first, as m_JackpotHint can hold only one.
    seeJackPotBet();
    m_JackpotHint = addAt(Node::create(), {slot::kScreen.width / 2, 110}, slot::kPanelDepth);
    m_JackpotHint->addChild(Sprite::create("common/common/jackpot/jackpot_multi_back.png"));
    m_JackpotHint->addAt(Sprite::create(format("common/common/jackpot/jackpot_multi_%d.png", fifths)),
                         {-30, 5});
    m_JackpotHint->runAction(sequence(delay(2), call([this] { seeJackPotBet(); })));
}

// Empties the pointer as the hint goes, so that the next bet, the opened list and the two-second
// wait can each call this in whatever order they come.
void CSlotBase::seeJackPotBet() { removeChild(std::exchange(m_JackpotHint, nullptr)); }

void CSlotBase::UpdateBetLineCount() {
    m_LineBetText->SetText(CMiscFunc::MakeUnitString(m_LineBet, true));
    m_TotalBetText->SetText(CMiscFunc::MakeUnitStringPoint(TotalBet()));
}

int CSlotBase::SetJackpotValue() {
    const int fifths = Room::SetJackpotValue();
    m_JackpotText->SetText(CMiscFunc::MakePriceString(m_JackpotWinnable));
    return fifths;
}

void CSlotBase::showSpinathonPopover() {
    Room::showSpinathonPopover();
    if (!m_Title.quirks.keepsBetListOpen) ShowBetList(false);
}

bool CSlotBase::onTouchBegan(const Touch& touch) {
    checkSoundResources(format("s %f, %f", touch.location.x, touch.location.y));
    return true;
}

// Any movement arms the swipe, however small; its length is judged in IsSwipe. While a coin check
// is pending, a move disarms it instead.
void CSlotBase::onTouchMoved(const Touch&) { m_IsSwipeArmed = !m_IsCoinCheckPending; }

void CSlotBase::onTouchEnded(const Touch& touch) {
    checkSoundResources(format("e %f, %f", touch.location.x, touch.location.y));
    EndTouch(touch, SwipeRise::AtLeastSix);
}

void CSlotBase::EndTouch(const Touch& touch, SwipeRise rise, UnderPopup underPopup) {
    // Disarmed before any return below, so that a touch that is turned away leaves nothing armed
    // for the next one.
    const bool isArmed = std::exchange(m_IsSwipeArmed, false);
    const bool isOnBetArea = m_BetTouchArea->containsWorldPoint(touch.location);
    // While the list is open, a touch on the bet area closes it and any other touch ends here, so
    // it cannot start a spin.
    if (m_BetList->isVisible()) {
        if (isOnBetArea) OnClickBet();
        return;
    }
    if (m_IsTouchLocked || m_IsSpinathonShown || (underPopup == UnderPopup::Ignored && CheckPopupList()))
        return;
    // A spin button that a feature has hidden takes no swipe either, though it stays enabled for a quick
    // stop.
    if (!m_SpinButton->isEnabled() || !m_SpinButton->isVisible() || !m_ButtonMenu->isEnabled()) return;
    if (isOnBetArea && IsBetOpen()) {
        // A bet held back takes the tap and does nothing with it.
        if (m_BetTouchArea->isEnabled()) OnClickBet();
    } else if (isArmed && IsSwipe(touch, rise)) {
        // Going through the click handler gives a swipe the same lock, coin and fast spin rules as
        // the button.
        OnSpinClick();
    }
}

bool CSlotBase::IsSwipe(const Touch& touch, SwipeRise rise) const {
    const Vec2 way = touch.location - touch.startLocation;
    const float upright = std::abs(way.y);
    // The two rules differ between whole points: a rise of 5.5 passes MoreThanFive but not
    // AtLeastSix. Up and down count alike.
    const bool isLongEnough =
        rise == SwipeRise::MoreThanFive ? upright > kShortestSwipe - 1 : upright >= kShortestSwipe;
    // Both ends must lie on the background, but only the start has to be in the swipe area. A
    // sideways drift of 79 passes and one of 80 does not.
    return m_BgBack->containsWorldPoint(touch.startLocation) &&
           m_BgBack->containsWorldPoint(touch.location) && m_SwipeArea.contains(touch.startLocation) &&
           isLongEnough && std::abs(way.x) < kSwipeDrift;
}
