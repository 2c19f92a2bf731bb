/*
 * Shows a picture with one button, whose tap ends the new-player state and closes the popup.
 */
#include "popups/info/welcome.h"

#include "core/user_info.h"
#include "ui/popup_manager.h"

const ui::PopupFactory kFactory{{PopupKind::Welcome}, &CWelcomePopup::create};

CWelcomePopup::CWelcomePopup() {
    addPanel("common/popup/welcome/welcome_bg.png");
    ui::addButton(m_panel, "common/popup/welcome/continue_bt.png", {345, 52},
                  {this, &CWelcomePopup::OnContinueClick});
}

void CWelcomePopup::OnContinueClick() {
    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_IsNewUser = false;
    // The server's balance less the local one: 5,000 against 0 gives 5,000.
    user.setCoinToUpdate(user.m_ServerCoin - user.m_Coin);
    ClosePopup();
}
