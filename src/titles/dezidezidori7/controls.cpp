#include "engine/log.h"
#include "slot/pay_table.h"
#include "titles/dezidezidori7/machine.h"
#include "ui/popup_manager.h"

namespace dezidezidori7 {

// Opening either picker hushes the effects still playing before its click.
void CDezideZidori7::OnClickBet() {
    if (!m_BetList->isVisible() && IsPickerFree()) {
        m_CoinList->ShowBetList(false);
        core::sound().StopAllEffect();
    }
    CSlotBaseThreeReels::OnClickBet();
}

bool CDezideZidori7::IsPickerFree() const {
    return !m_IsAuto && m_FreeSpinLeft <= 0 && IsPaidSpin() && !IsBusy();
}

void CDezideZidori7::OnClickLine() {
    if (m_CoinList->isVisible()) {
        m_CoinList->ShowBetList(false);
        HideBetListBlackLayer();
        return;
    }
    if (!IsPickerFree()) return;
    ShowBetList(false);
    m_CoinList->ShowBetList(true);
    ShowBetListBlackLayer();
    PlayAlone("sound/Common_Click.mp3");
}

// The bet alone: this machine shows no share of a jackpot as the bet changes.
void CDezideZidori7::OnUpdateBet() {
    if (TakeListBet()) CheckOverBet();
}

// The list's notice comes a frame after the touch, by when a spin may have started: that spin keeps the bet
// it was charged for.
bool CDezideZidori7::TakeListBet() {
    ShowBetList(false);
    setTouchEnabled(true);
    if (IsBusy() || !IsPaidSpin()) {
        m_BetList->ShowBet(m_LineBet);
        return false;
    }
    m_LineBet = m_BetList->m_SelectedBet;
    UpdateBetLineCount();
    return true;
}

// The picker's notice comes a frame after the touch, by when a spin may have started: that spin keeps the
// coins it was charged for. The list's bet comes with the coins, and the over-bet warning weighs the two
// together, once.
void CDezideZidori7::OnUpdateCoin() {
    TakeListBet();
    m_CoinList->ShowBetList(false);
    HideBetListBlackLayer();
    if (!SetCoinCount(m_CoinList->m_SelectedCoin)) m_CoinList->ShowCoin(CoinCount());
}

// The over-bet warning looks at the coins that are to be played.
bool CDezideZidori7::SetCoinCount(int coins) {
    if (IsBusy() || !IsPaidSpin() || coins < 1 || coins > kCoins) return false;
    m_LineCount = coins;
    m_CoinText->SetText(CMiscFunc::MakeUnitString(coins, true));
    UpdateBetLineCount();
    CheckOverBet();
    return true;
}

// The page of the coins played.
void CDezideZidori7::OnPayTablePopup() {
    if (!m_IsAuto)
        ui::popupManager().ShowPopup(CPayTableBase::create(m_Title, CoinCount()), PopupKind::PayTable);
}

// Once a spin is over the coin, auto and spin buttons come back, also under the settings drop-down.
void CDezideZidori7::CheckButtonStatus() {
    CSlotBaseThreeReels::CheckButtonStatus();
    if (!m_CoinButton) return;
    if (m_FreeSpinMode) return m_CoinButton->setEnabled(false);
    if (m_IsAuto || IsBusy()) return;
    if (m_IsControlsLocked) return m_CoinButton->setEnabled(false);
    for (CVMButton* button : {m_CoinButton, m_AutoButton, m_SpinButton}) button->setEnabled(true);
}

bool CDezideZidori7::IsTouchOpen() const {
    return m_ButtonMenu->isEnabled() && m_SpinButton->isEnabled() && m_BetTouchArea->isEnabled();
}

// The bet area and the swipe as on every machine, but a swipe spins only while the bet area takes touches
// too: it never hurries a running spin. The coin button takes its own touches.
void CDezideZidori7::ccTouchesEnded(const engine::Touch& touch) {
    if (!m_BetList->isVisible() && IsTouchOpen()) engine::logInfo("ccTouchesEnded");
    engine::Touch ended = touch;
    if (!m_BetList->isVisible() && !IsTouchOpen()) ended.startLocation = ended.location;  // no swipe
    CSlotBaseThreeReels::onTouchEnded(ended);
    if (!m_CoinList->isVisible() && IsTouchOpen()) engine::logInfo("ccTouchesEnded");
}

}  // namespace dezidezidori7
