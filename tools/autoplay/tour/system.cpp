// The settings and what opens from them, the push questions, and the notices that can break into any screen.
#include "core/notification_center.h"
#include "core/user_info.h"
#include "tools/autoplay/tour.h"
#include "ui/critical_noti_manager.h"
#include "ui/inner_popup.h"
#include "ui/popup_manager.h"
#include "ui/push_popups.h"
#include "ui/setting_popup.h"
#include "ui/system_popups.h"

namespace autoplay {
namespace {

// Awaits no popup itself, so callers do that first where there is one. That also makes it fit for
// nodes that the popup manager does not know.
void shoot(Session& game, const std::string& name, float seconds = 1) {
    game.wait(seconds);
    game.shot(name);
}

// Goes through the drop-down, which needs its second to slide out before btn_setting.png can be
// tapped. On return the settings popup is up, but it may still be moving, hence the wait in shoot.
void openSettings(Session& game) {
    game.tapOn("option_01.png");
    game.wait(1);
    game.tapOn("btn_setting.png");
    game.awaitPopup(PopupKind::Setting);
}

const Stop kSettings("settings", [](Session& game) {
    game.startInLobby();
    openSettings(game);
    shoot(game, "settings");

    game.tapOn("btn_info.png");
    game.awaitPopup(PopupKind::SwitchDeviceInfo);
    shoot(game, "switch_device");
    game.tapOn("btn_code.png");
    // The replies have to be in before the arrow is tapped, or the shot could show the popup
    // without its code.
    game.awaitReplies();
    game.tapOn("cm_img_page_arrow.png");
    shoot(game, "switch_device_code");
    // Two popups lie on top of each other here, the device popup over the settings it was opened
    // from, so the close button is tapped twice.
    game.tapOn("btn_close.png");
    game.awaitReplies();
    game.tapOn("btn_close.png");
    game.wait(1);

    // What a player signed in with Facebook sees.
    CUserInfo::sharedInstance()->m_IsSingleLogin = false;
    // The flag is set before create, so that the popup is built for such a player. It is not set
    // back, so the rest of this stop runs with it too.
    ui::popupManager().ShowPopup(CSettingPopup::create(), PopupKind::Setting);
    game.awaitPopup(PopupKind::Setting);
    shoot(game, "settings_facebook");
    game.tapOn("btn_close.png");
    game.wait(1);

    // The about popup hangs off the same drop-down as the settings, which has to be opened again.
    game.tapOn("option_01.png");
    game.wait(1);
    game.tapOn("btn_about.png");
    game.awaitPopup(PopupKind::About);
    shoot(game, "about");
    game.tapOn("btn_close.png");
    game.wait(1);

    // The two push popups are put up directly, without the steps in the game that would lead to
    // them.
    ui::popupManager().ShowPopup(CPushOnPopup::create(), PopupKind::PushOn);
    game.awaitPopup(PopupKind::PushOn);
    shoot(game, "push_on");
    game.tapOn("btn_close.png");
    game.wait(1);

    ui::popupManager().ShowPopup(CPushSettingPopup::create(), PopupKind::PushSetting);
    game.awaitPopup(PopupKind::PushSetting);
    shoot(game, "push_setting");
});

const Stop kNotices("notices", [](Session& game) {
    game.startInLobby();
    // Takes the notice down through the popup manager, not by tapping its button, so that whatever
    // the button does cannot disturb the next notice.
    const auto showNotice = [&](PopupKind kind, const std::string& name) {
        CriticalNotiManager::sharedInstance()->ShowNoticePopup(kind);
        game.awaitPopup(kind);
        shoot(game, name);
        ui::popupManager().RemovePopup(kind);
    };
    showNotice(PopupKind::OtherDevice, "notice_other_device");
    showNotice(PopupKind::RestrictedCountry, "notice_country");
    showNotice(PopupKind::Maintenance, "notice_maintenance");
    showNotice(PopupKind::MachineOccupied, "notice_machine_occupied");
    showNotice(PopupKind::OtherMode, "notice_other_mode");

    // Here only the event is posted and its listener puts up the popup, so showNotice does not
    // fit; the await covers the time in between.
    core::post("USER_POPUP_DISCONNECTION");
    game.awaitPopup(PopupKind::Disconnect);
    shoot(game, "notice_disconnected");
    ui::popupManager().RemovePopup(PopupKind::Disconnect);

    core::post("USER_LOGIN_DUPLICATE");
    game.awaitPopup(PopupKind::DuplicateLogin);
    shoot(game, "notice_duplicate_login");
    ui::popupManager().RemovePopup(PopupKind::DuplicateLogin);

    // The ones that their owners add as plain children.
    engine::Scene* scene = engine::Director::instance().runningScene();
    for (const bool withNo : {true, false}) {
        // The popup goes straight onto the scene, past the popup manager, so awaitPopup and
        // RemovePopup are no help. The returned node is kept to take it off again before the next
        // one, or they would pile up.
        engine::Node* update = scene->addChild(CUpdatePopup::create(withNo), CPopupBase::kZOrder);
        shoot(game, withNo ? "update_question" : "update_required");
        update->removeFromParent();
    }
    engine::Node* failed = scene->addChild(CFBLoginFailPopup::create(), CPopupBase::kZOrder);
    shoot(game, "facebook_login_failed");
    failed->removeFromParent();

    // The Ref keeps the popup alive until it has its text and icon and the scene holds it, and
    // after removeFromParent until the stop ends. Both arguments stay empty, as neither answer is
    // tapped.
    const engine::Ref<CInnerPopup> question = CInnerPopup::createYesNoPopup({}, {});
    question->SetText(
        "This game will be reset, if you change the betting amounts. Do you still want to proceed?");
    question->SetAlertIcon();
    scene->addChild(question, CPopupBase::kZOrder);
    shoot(game, "inner_question");
    question->removeFromParent();
    // Nothing follows in this stop, so this one is left on the scene.
    scene->addChild(CDifferentModeInnerPopup::create(), CPopupBase::kZOrder);
    shoot(game, "inner_other_mode");
});

}  // namespace
}  // namespace autoplay
