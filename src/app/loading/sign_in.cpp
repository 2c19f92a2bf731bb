// The loading scene's three ways in: as a guest, through Facebook, or by moving an account to this device.
#include "app/loading/loading_scene.h"
#include "app/loading/login_status.h"
#include "app/loading/register_form.h"
#include "app/scenes.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "net/bridges/social_records.h"
#include "ui/critical_noti_manager.h"
#include "ui/system_popups.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr double kFacebookPatience = 12;
constexpr int kMaxFacebookRetries = 2;
constexpr int kMaxFacebookFailPopups = 3;
constexpr const char* kFacebookFailed = "Facebook login failed!";

// The values follow on from 1, so kWrongKey is 2 and kKeyExpired is 3. They are compared with the
// number in the server's reply, so the order matters.
enum RegisterResult { kRegistered = 1, kWrongKey, kKeyExpired };

// Asks before a sign-in that would leave the account last used on this device behind.
bool warnsOfOtherAccount(bool guest) {
    // True means that the notice is open and the caller must stop. Only the opposite sign-in
    // counts: a guest tap warns after Facebook, but not after Guest or None.
    if (app::lastLogin() != (guest ? app::LastLogin::Facebook : app::LastLogin::Guest)) return false;
    CUserInfo::sharedInstance()->m_IsSingleLogin = guest;
    CriticalNotiManager::sharedInstance()->ShowNoticePopup(PopupKind::OtherMode);
    return true;
}

void showNotice(const char* text) { MessageBox::show(text, "Notice"); }

}  // namespace

// Each tick ends at once while the network is unreachable, so neither the session check nor the
// time limit is handled then. The session is checked once, on the first tick that gets through.
// Time offline still counts towards the 12 s, since the start of the wait is not moved.
void LoadingScene::OnFBCheckTimer() {
    if (CIOSModule::CheckNetworkStatus() == net::kNotReachable) return core::post("USER_POPUP_DISCONNECTION");
    if (!std::exchange(m_sessionChecked, true)) OnFBSessionCheck();
    if (m_facebookWaitStart && CMiscFunc::GetTimer(true) - *m_facebookWaitStart > kFacebookPatience) {
        // Cleared first, so that later ticks do not time out the same wait again and
        // OnFBConnectMessage() is free to ask anew.
        m_facebookWaitStart.reset();
        OnCreateFBLoginFailPopup();
    }
}

// Picks a way in without a tap where it can: an existing Facebook session comes first, then the
// remembered guest choice. The buttons appear when there is neither.
void LoadingScene::OnFBSessionCheck() {
    if (CIOSModule::OnFBSessionCheck()) return;  // "fb_session_found" follows
    if (UserDefaults::instance().getBool("isSingleOn")) return OnSingleBtnClick();
    showButtons(true);
}

void LoadingScene::OnSingleBtnClick() {
    if (!warnsOfOtherAccount(true)) return OnSingleContinue();
    showButtons(true);  // they are still hidden if this was the remembered choice, and the answer may be no
}

void LoadingScene::OnSingleContinue() {
    enableButtons(false);
    core::sound().PlayInstanceSound(ui::kClickSound);
    // This has to come before ConnectToServer(): it drops all schedules, and would otherwise drop
    // the new connection timer too.
    enterGameAs(true);
    ConnectToServer();
}

void LoadingScene::enterGameAs(bool guest) {
    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_IsSingleLogin = guest;
    user.m_LoginDone = true;
    m_loginCaption->hide();
    showButtons(false);
    // The unlock may still be waiting as an action, which unscheduleAll() is not asked to remove.
    // Left alone, it would schedule UnlockButton() a frame later.
    stopActionByTag(kUnlockWaitTag);
    unscheduleAll();
}

void LoadingScene::OnFacebookLoginClick() {
    if (warnsOfOtherAccount(false)) return;
    enableButtons(false);
    // The tap comes before the frame's schedules, so the 3 s count from the next frame on.
    runAction(call([this] { scheduleOnce(&LoadingScene::UnlockButton, 3); }), kUnlockWaitTag);
    core::sound().PlayInstanceSound(ui::kClickSound);
    if (!CIOSModule::OnFBAppCheck()) CIOSModule::OnFBLogin();
}

void LoadingScene::OnFBSessionfound() {
    showButtons(false);
    m_loginCaption->show();
    requestFacebookData();
}

void LoadingScene::requestFacebookData() {
    // The clock that OnFBCheckTimer() measures from. A result clears it, and while it is set
    // OnFBConnectMessage() refuses a second request.
    m_facebookWaitStart = CMiscFunc::GetTimer(true);
    // An earlier attempt may have stopped the timer that watches this wait.
    if (!isScheduled(&LoadingScene::OnFBCheckTimer) && m_sessionChecked)
        schedule(&LoadingScene::OnFBCheckTimer, kCheckInterval);
    CIOSModule::GetFBData();
}

void LoadingScene::OnFBSessionResponse(Object* result) {
    logInfo("LoadingScene::OnFBSessionResponse()");
    enableButtons(false);
    // The flag is set on entry, so a second result that comes while the first is being handled is
    // dropped.
    if (std::exchange(m_busy, true))
        return logInfo("LoadingScene::OnFBSessionResponse() / already processing... so, return.");

    m_facebookWaitStart.reset();
    // The cast gives null both for a missing result and for an object of another type; either one
    // counts as a failure.
    const auto* profile = dynamic_cast<const net::Dictionary*>(result);
    if (!profile) {
        m_facebookRetries = 0;
        return OnCreateFBLoginFailPopup();
    }

    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_UserId = profile->text("userid");
    user.m_NickName = profile->text("nickname");
    user.m_LastName = profile->text("lastname");
    user.m_FirstName = profile->text("firstname");
    user.SetSex(profile->text("gender").c_str());
    // This also stops OnFBCheckTimer(). If the id turns out empty, requestFacebookData() schedules
    // it again for the next wait.
    enterGameAs(false);
    if (!user.m_UserId.empty()) return ConnectToServer();

    // The old count is compared: empty ids at counts 0 and 1 ask again, and the third, at 2, gives
    // up and resets the count for a later attempt.
    if (m_facebookRetries++ >= kMaxFacebookRetries) {
        m_facebookRetries = 0;
        return giveUp(kFacebookFailed, "Error - 1002", true);
    }
    // Cleared before asking again, or the next result would be turned away as a duplicate.
    m_busy = false;
    OnFBConnectMessage();
}

void LoadingScene::OnFBConnectMessage() {
    if (m_facebookWaitStart) return;
    // The pointer is emptied along with the removal, because OnCreateFBLoginFailPopup() does
    // nothing while it is set.
    removeChild(std::exchange(m_facebookFailPopup, nullptr));
    requestFacebookData();
}

void LoadingScene::OnFacebookLoginCancel() {
    logInfo("LoadingScene::OnFacebookLoginCancel");
    InitButtonLayer();
}

void LoadingScene::OnCreateFBLoginFailPopup() {
    if (m_facebookFailPopup) return;
    // Failures at counts 0, 1 and 2 show the popup. The fourth gives up instead, and the count
    // starts over.
    if (m_facebookFailures++ >= kMaxFacebookFailPopups) {
        m_facebookFailures = 0;
        return giveUp(kFacebookFailed, "Error - 1001", true);
    }
    UnlockButton();
    m_facebookFailPopup = addChild(CFBLoginFailPopup::create(), kPopupZ);
}

// The server takes this Facebook account only with the sign-in it first came with.
void LoadingScene::OnFacebookLoginRefused() {
    // Ends the login watch, whose own time limit could otherwise give up a second time with
    // another message.
    unschedule(&LoadingScene::OnTimer);
    giveUp(kFacebookFailed, "This Facebook account can't sign in here.\nPlease contact our Help Center.",
           true);
}

void LoadingScene::OnClickInputRegisterDevice() {
    m_registerForm->setVisible(true);
    enableButtons(false);
}

void LoadingScene::OnClickCloseInputLayout() {
    // With the form gone, a connection made for it would be taken for a login.
    stopActionByTag(kConnectWaitTag);
    unschedule(&LoadingScene::OnConnectToServerTimer);
    m_registerForm->setWaiting(false);
    m_registerForm->setVisible(false);
    enableButtons(true);
}

void LoadingScene::OnClickRequestRegisterDevice() {
    if (!m_registerForm->isFilledIn()) return showNotice("wrong input.");
    m_registerForm->setWaiting(true);
    // The form is visible here, so once connected OnConnectToServerTimer() sends the registration
    // instead of a login.
    ConnectToServer(true);
}

void LoadingScene::OnRequestRegisterReceive(CPacketData& reply) {
    m_registerForm->setWaiting(false);
    const int result = reply.ReadTinyInt();
    // Checked before the number is compared, so that a failed read is not taken for one of the
    // results.
    if (!reply.ok()) return showNotice("Registering device failed.");
    if (result == kWrongKey) return showNotice("Invalid value. Please check and try again.");
    if (result == kKeyExpired) return showNotice("Authentication timed out. Please try again after reissue.");
    if (result != kRegistered) return;

    // Prepares the fresh scene below: None keeps warnsOfOtherAccount() quiet, and isSingleOn makes
    // OnFBSessionCheck() sign in as a guest without a tap, unless a Facebook session is found.
    UserDefaults::instance().setInt("isFacebookOn", static_cast<int>(app::LastLogin::None));
    UserDefaults::instance().setBool("isSingleOn", true);
    removeFromParent();
    app::fadeToScene(scene());
}

void LoadingScene::OnRequestRegisterFail(CPacketData& reply) {
    m_registerForm->setWaiting(false);
    showNotice(reply.errorCode() == CPacketData::kUnanswered ? "Registering Device Failed." : "Failed");
}
