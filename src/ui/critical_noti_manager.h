// Turns what happens to the connection and the login into system notices, and carries out their answers.
#pragma once

#include "ui/popup_base.h"

class CriticalNotiManager final : public engine::Object, public PopupResultDelegate {
public:
    // ui::install() makes the first call, so that it listens from start-up.
    static CriticalNotiManager* sharedInstance();

    // OtherDevice, RestrictedCountry, Maintenance, MachineOccupied or OtherMode; other kinds show nothing.
    void ShowNoticePopup(PopupKind kind);
    void OnReceivePopupResult(CPopupBase* popup, int result) override;
    void OnLogoutClose();

private:
    struct Notice;

    CriticalNotiManager();

    static const Notice* noticeOf(PopupKind kind);

    void OnReceiveDisconnectEvent();
    void OnReceiveDuplicateMessage();
    void OnReceiveDuplicateAlertEvent() { ShowNoticePopup(PopupKind::OtherDevice); }
    void onReceiveCountryMessage() { ShowNoticePopup(PopupKind::RestrictedCountry); }

    static void setDuplicateOkClick(bool ok);
    static void setCountryClick(bool ok);
    static void setMaintenanceOkClick(bool ok);
    static void setSlotOccupiedOkClick(bool ok);
    static void setLoginContinueClick(bool ok);
};
