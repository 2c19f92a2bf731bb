// The loading scene from the connection to the lobby.
#include "app/loading/loading_scene.h"
#include "app/loading/login_status.h"
#include "app/loading/register_form.h"
#include "app/lobby/lobby_scene.h"
#include "app/scenes.h"
#include "ui/system_popups.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr double kLoginPatience = 10;
// A Facebook player's earlier session gets this long to end, or it would count as a second device.
constexpr float kDuplicationWait = 7;

enum UpdateType { kNoUpdate = 0, kForcedUpdate = 2 };

CUserInfo& user() { return *CUserInfo::sharedInstance(); }

}  // namespace

// Opens the socket, then polls: OnConnectToServerTimer() looks every 0.5 s and picks the next step
// once connected. While the register form is open, the connection serves the form, so the scene's
// buttons and captions are left alone.
void LoadingScene::ConnectToServer(bool pressed) {
    // Drops what an earlier call left, both the pending start and the running schedule, so that
    // repeated taps do not add up.
    stopActionByTag(kConnectWaitTag);
    unschedule(&LoadingScene::OnConnectToServerTimer);
    ui::network().InitSocket();
    ui::network().ConnectSocket();
    if (!m_registerForm->isVisible()) {
        m_progress->hide();
        showButtons(false);
        m_connectCaption->show();
    }
    // A tap comes before the frame's schedules: the looks count from the next frame on.
    if (!pressed && !m_tapped) return schedule(&LoadingScene::OnConnectToServerTimer, 0.5f);
    runAction(call([this] { schedule(&LoadingScene::OnConnectToServerTimer, 0.5f); }), kConnectWaitTag);
}

void LoadingScene::OnConnectToServerTimer() {
    if (!ui::network().m_Connected) return;
    logInfo("LoadingScene::OnConnectToServerTimer()");
    unschedule(&LoadingScene::OnConnectToServerTimer);

    if (m_registerForm->isVisible()) {
        ui::network().RegisterDevice(
            m_registerForm->userIndex(), m_registerForm->key(),
            {this, &LoadingScene::OnRequestRegisterReceive, &LoadingScene::OnRequestRegisterFail});
    } else if (user().m_IsSingleLogin) {
        logInfo("LoadingScene::OnConnectToServerTimer() / single play.");
        StartLogin();
    } else {
        logInfo("LoadingScene::OnConnectToServerTimer() / not single play.");
        scheduleOnce(&LoadingScene::OnLoginDuplicationTimer, kDuplicationWait);
    }
}

void LoadingScene::OnLoginDuplicationTimer() {
    logInfo("LoadingScene::OnLoginDuplicationTimer()");
    StartLogin();
}

// A guest's id is fetched from the device here, while a Facebook player's must already have been
// set by OnFBSessionResponse(). Without an id the scene gives up before the bar or a timer starts.
void LoadingScene::StartLogin() {
    logInfo("LoadingScene::StartLogin()");
    if (user().m_IsSingleLogin) {
        user().m_UserId = CIOSModule::ModelDeviceId();
        if (user().m_UserId.empty()) return giveUp("Login failed!", "Error - 1004", false);
    } else if (user().m_UserId.empty()) {
        return giveUp("Facebook login failed!", "Error - 1003", true);
    }

    m_loginStart = CMiscFunc::GetTimer(true);
    m_connectCaption->hide();
    CMiscFunc::SetLoadingAction(m_statusSpinner, false);
    showButtons(false);
    m_progress->start();
    schedule(&LoadingScene::OnTimer, 1);
    scheduleOnce(&LoadingScene::OnDelayLogin, 0.2f);
}

void LoadingScene::OnDelayLogin() { ui::network().Login(); }

// Polls the shared login state once a second. A login leads to the lobby or to the update popup.
// Without one the scene gives up after 10 s: a login begun at 100 ends at the first look past 110.
// A known update type suspends that limit.
void LoadingScene::OnTimer() {
    const bool loggedIn = ui::network().m_LoggedIn;
    const bool hasUpdate = user().m_UpdateType != kNoUpdate;
    logInfo("m_IsLogined %d", loggedIn);
    if (loggedIn) {
        unschedule(&LoadingScene::OnTimer);
        hasUpdate ? OnCreateUpdatePopup() : NextScene();
    } else if (!hasUpdate && CMiscFunc::GetTimer(true) - m_loginStart > kLoginPatience) {
        unschedule(&LoadingScene::OnTimer);
        giveUp("Login Failed!", "Please, retry again later!", !user().m_IsSingleLogin);
    }
}

void LoadingScene::OnClickDuplicatePopup() {
    logInfo("LoadingScene::OnClickDuplicatePopup()");
    StartLogin();
}

void LoadingScene::OnLoginAlertCancel() {
    // Stops the watch before going back, so that no later look of OnTimer() acts on the login the
    // player cancelled.
    unschedule(&LoadingScene::OnTimer);
    OnFacebookLoginCancel();
}

void LoadingScene::OnReConnect() {
    logInfo("LoadingScene::OnReConnect");
    ui::popupManager().RemovePopup(PopupKind::Disconnect);
}

void LoadingScene::OnCreateUpdatePopup() {
    if (!m_updatePopup)
        m_updatePopup = addChild(CUpdatePopup::create(user().m_UpdateType != kForcedUpdate), kPopupZ);
}

void LoadingScene::OnUpdateCancel() {
    // Without a popup there is nothing to cancel, and a stray call must not lead to the lobby.
    if (!m_updatePopup) return;
    m_updatePopup->setVisible(false);
    NextScene();
}

void LoadingScene::NextScene() {
    // Both OnTimer() and the update popup's cancel lead here. The first call sets the flag and
    // later ones return, so the fade to the lobby starts only once.
    if (std::exchange(m_hasLeft, true)) return;
    m_progress->finish();
    app::fadeToScene(LobbySceneNew::scene(false));
}
