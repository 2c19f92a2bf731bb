// The two popups that ask the player to allow notifications.
#pragma once

#include "ui/popup_base.h"

namespace ui {

// Implemented by the popup delegate of a CPushOnPopup: the lobby.
class PushOnDelegate {
public:
    virtual void callBackPushonPopup() = 0;
    virtual ~PushOnDelegate() = default;
};

}  // namespace ui

// Offers chips for switching them on.
class CPushOnPopup : public CPopupBase {
public:
    static engine::Ref<CPushOnPopup> create() { return engine::make<CPushOnPopup>(); }

    CPushOnPopup();

    void delayCheckNoti();

private:
    enum Tag { kPanel = 10, kGetIt, kExit };

    void btnClickGetIt();
    void btnClickExit();
    void tellLobby();
};

// The question of the first run.
class CPushSettingPopup : public CPopupBase {
public:
    static engine::Ref<CPushSettingPopup> create() { return engine::make<CPushSettingPopup>(); }
    static engine::Ref<engine::Scene> scene();

    CPushSettingPopup();

private:
    enum Tag { kLater, kAllow };

    void clickPushEnable(engine::Node* sender);
};
