// The player's switches, the log-out and, for a guest, the way to another device.
#pragma once

#include "ui/popup_base.h"

// Told when the player closes the popup with its close button.
class CSettingPopupDelegate {
public:
    virtual void touchEnable() = 0;

protected:
    ~CSettingPopupDelegate() = default;
};

class CSettingPopup : public CPopupBase {
public:
    enum Tag { kMusic = 100, kEffects, kJackpotAlarm, kLogOut, kSwitchDevice };

    static engine::Ref<CSettingPopup> create() { return engine::make<CSettingPopup>(); }

    CSettingPopup();

    void SetDelegate(CSettingPopupDelegate* delegate) { m_delegate = delegate; }
    void OnClose() override;

private:
    static void SetEnableButton(engine::ControlButton* button, bool on);
    static void OnLogoutClose();

    void OnClickBtn(engine::Node* sender);
    void OnClickCloseBtn();
    // The account has moved to another device.
    void OnClickFacebookButton() { startLogout(); }
    void startLogout();
    void OnLogoutDelay();

    engine::Delegate<CSettingPopupDelegate> m_delegate;
    bool m_loggingOut = false;
};
