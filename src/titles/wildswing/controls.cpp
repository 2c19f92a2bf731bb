#include "slot/pay_table.h"
#include "titles/wildswing/machine.h"
#include "ui/popup_manager.h"

namespace wildswing {

namespace {

constexpr int kSpinClickRest = 1000;  // ms

}  // namespace

// A touch while the last win is shown is ignored; but with the bet list open the machine never puts the win
// away, so there the touch goes through.
bool CWildSwing::IsWinInTheWay() const {
    return m_WinCounter->isVisible() && !m_BetList->isVisible() && !IsReelRunning(kReels - 1);
}

void CWildSwing::OnSpinClick() {
    if (IsWinInTheWay()) return;
    PlayInstanceSound("snd_click_button.mp3");
    if (m_LastStopTime > 0 && slot::nowMs() - m_LastStopTime <= kSpinClickRest) return;
    CSlotBaseThreeReels::OnSpinClick();
}

// At rest once a touch would spin: with no win in the way and a second past the last stop.
bool CWildSwing::IsAtRest() const {
    return CSlotBaseThreeReels::IsAtRest() && !IsWinInTheWay() &&
           (m_LastStopTime <= 0 || slot::nowMs() - m_LastStopTime > kSpinClickRest);
}

void CWildSwing::OnAutoPlayClick() {
    if (IsWinInTheWay()) return;
    PlayInstanceSound("snd_click_button.mp3");
    CSlotBaseThreeReels::OnAutoPlayClick();
}

// Not during a respin, nor within a second of the last stop.
void CWildSwing::OnMaxBetClick() {
    if (m_IsSpecialMode || m_WinCounter->isVisible()) return;
    if (m_LastStopTime > 0 && slot::nowMs() - m_LastStopTime < kSpinClickRest) return;
    if (!IsUpdateBet()) return;
    PlayInstanceSound("snd_click_maxbet.mp3");
    CSlotBaseThreeReels::OnMaxBetClick();
}

void CWildSwing::OnBetChanged(int /*fifths*/) { m_BetList->ShowBet(m_LineBet); }

void CWildSwing::OnPayTablePopup() {
    if (m_IsAuto) return;
    ui::popupManager().ShowPopup(CPayTableBase::create(m_Title, 1), PopupKind::PayTable);
    PlayInstanceSound("snd_click_button.mp3");
}

void CWildSwing::CheckButtonStatus() {
    CSlotBaseThreeReels::CheckButtonStatus();
    if (m_pMaxBetButton) m_pMaxBetButton->setEnabled(IsUpdateBet());
}

}  // namespace wildswing
