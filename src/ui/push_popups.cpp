/*
 * Asks for notifications in two popups that handle the answer differently. CPushOnPopup switches
 * them on and tells its owner but stays open until delayCheckNoti() or the exit button closes it.
 * CPushSettingPopup stores either answer itself and closes.
 */
#include "ui/push_popups.h"

#include "engine/user_defaults.h"
#include "ui/shell.h"
#include "ui/ui.h"

using namespace engine;

CPushOnPopup::CPushOnPopup() {
    addPoppingPanel("common/popup/pushOn/bg_push.png", 0, kPanel);
    ui::addButton(m_panel, "common/popup/pushOn/btn_get_it_now.png", ui::bottomOf(m_panel, 30),
                  {this, &CPushOnPopup::btnClickGetIt}, {.anchor = kAnchorBottom, .tag = kGetIt});
    addCloseButton({this, &CPushOnPopup::btnClickExit}, {20, 30})->setTag(kExit);
}

void CPushOnPopup::tellLobby() {
    // The owner is held as a plain PopupDelegate, so it is called only if it also implements
    // PushOnDelegate. With no owner the cast gives null and nothing happens.
    if (auto* lobby = dynamic_cast<ui::PushOnDelegate*>(GetPopupDelegate())) lobby->callBackPushonPopup();
}

void CPushOnPopup::btnClickGetIt() {
    CIOSModule::SetNotificationStat(true);
    tellLobby();
}

void CPushOnPopup::btnClickExit() {
    // Set before closing, so the owner already sees the new value in OnClosePopup().
    CUserInfo::sharedInstance()->m_PushOnRewardStatus = 0;
    ClosePopup();
}

void CPushOnPopup::delayCheckNoti() {
    tellLobby();
    ClosePopup();
}

Ref<Scene> CPushSettingPopup::scene() {
    Ref<Scene> scene = Scene::create(create());
    scene->setTag(ui::kLoadingSceneTag);
    return scene;
}

CPushSettingPopup::CPushSettingPopup() {
    // Heights count from the bottom edge, so this is 465 below the panel's top: a panel 900 high
    // gives 435.
    const float top = addPanel("tutorial/noti_pop/bg_notifications.png")->contentSize().height - 465;
    const TapHandler answer = ui::once(ui::clicking({this, &CPushSettingPopup::clickPushEnable}));
    ui::addButton(m_panel, "tutorial/noti_pop/btn_noti_later.png", {167, top}, answer,
                  {.anchor = kAnchorTopLeft, .zoom = false, .tag = kLater});
    ui::addButton(m_panel, "tutorial/noti_pop/btn_noti_ok.png", {469, top}, answer,
                  {.anchor = kAnchorTopLeft, .zoom = false, .tag = kAllow});
}

void CPushSettingPopup::clickPushEnable(Node* sender) {
    // Both buttons share this handler, and only the sender's tag tells them apart.
    const bool allowed = sender->tag() == kAllow;
    CIOSModule::SetNotificationStat(allowed);
    UserDefaults::instance().setBool("isPushOn", allowed);
    UserDefaults::instance().flush();
    ClosePopup();
}
