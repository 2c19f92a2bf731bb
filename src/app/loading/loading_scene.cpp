/*
 * Builds the login screen and decides when its buttons can be used. The constructor sets up the
 * controls and observers with the buttons hidden, then asks for the maintenance status. Either the
 * answer or a time limit starts OnFBCheckTimer. From then on, named events drive the login. A
 * failed attempt comes back through giveUp or InitButtonLayer, which put the screen and the
 * network state back to the start.
 */
#include "app/loading/loading_scene.h"

#include "app/loading/backdrop.h"
#include "app/loading/default_package.h"
#include "app/loading/login_status.h"
#include "app/loading/register_form.h"
#include "core/bonus_records.h"
#include "core/settings.h"
#include "core/xml_parser.h"
#include "engine/files.h"
#include "engine/user_defaults.h"
#include "net/web/downloader.h"
#include "popups/social/invite_friends.h"
#include "ui/critical_noti_manager.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kMaintenanceWaitTag = 1;
constexpr float kMaintenanceWait = 5;

void restoreSoundSwitches() {
    UserDefaults& defaults = UserDefaults::instance();
    // Everything is stopped before the stored switches are applied. They are on/off values passed
    // as volumes, and both count as on until the player has stored something else.
    core::sound().StopAllSound();
    core::sound().SetBackgGroundVolume(defaults.getBool("isSoundOn", true));
    core::sound().SetInstanceSoundVolume(defaults.getBool("isEffectOn", true));
}

// Called whenever the scene is built, and so after a log-out as well as at start-up: the next
// sign-in begins from these resets.
void forgetLastSignIn() {
    CIOSModule::removeFolder(HTTPDownloader::getTemporaryPath());
    UserDefaults::instance().setBool("SetGuide", true);
    CCustomFreeSpinInfo::sharedInstance()->InitDailyStampInfo();
    CDailyBonusInfo::sharedInstance()->InitData();
    CInviteFriendPopup::ClearInviteFriendList();
}

}  // namespace

app::LastLogin app::lastLogin() {
    // The key reads like a yes or no, but the number stored under it is a LastLogin value.
    return static_cast<LastLogin>(UserDefaults::instance().getInt("isFacebookOn"));
}

Ref<Scene> LoadingScene::scene() {
    // A log-out from a machine arrives here under the machines' fixed resolution.
    CommonUtils::setDesignResolution();
    Ref<Scene> scene = Scene::create(make<LoadingScene>());
    scene->setTag(kSceneTag);
    return scene;
}

LoadingScene::LoadingScene() {
    CUserInfo& user = *CUserInfo::sharedInstance();
    ui::popupManager().setTopInstace(nullptr);
    // Has to be set before addControls, which prints it in the corner.
    user.m_AppVersion = CIOSModule::GetBundleVersion();
    logInfo("VERSION:%s", user.m_AppVersion.c_str());

    auto* backdrop = addChild(make<app::LoadingBackdrop>());
    backdrop->followTilt();
    // Comes after the backdrop, whose base line places the login buttons, and before
    // observeEvents, whose handlers use the controls made here.
    addControls(backdrop->baseLine());
    restoreSoundSwitches();
    observeEvents();
    forgetLastSignIn();

    // Hidden while the display settles on its resolution.
    setVisible(false);
    runAction(sequence(delay(0.4f), show()));

    // Runs within the constructor, so when the machine has to be unpacked, the scene is not ready
    // until that is finished.
    app::CheckInstallDefaultSlot();
    CIOSModule::addIAPTransactionObserver();
    after(1.5f, CMiscFunc::PurgeMemoryHeavy);
    // Needs the spinner and the buttons, which the request and its two outcomes change.
    requestMaintenanceStatus();
}

LoadingScene::~LoadingScene() { logInfo("~LoadingScene()"); }

void LoadingScene::addControls(float baseLine) {
    const Size window = winSize();
    const float middle = window.width / 2;
    // The kind of login used last gets the upper place. After Facebook, its button stands at
    // baseLine + 130 and the guest one at baseLine + 40, both with the "_l" pictures; otherwise
    // the guest button is on top and the plain pictures are used.
    const bool facebookFirst = app::lastLogin() == app::LastLogin::Facebook;
    const auto addLoginButton = [&](const char* name, bool onTop, TapHandler onTap) {
        return ui::addButton(this, format("common/loading/btn_%s%s.png", name, facebookFirst ? "_l" : ""),
                             {middle, baseLine + (onTop ? 130 : 40)}, std::move(onTap), {.priority = 0});
    };
    m_buttons = {
        addLoginButton("facebooklogin", facebookFirst, {this, &LoadingScene::OnFacebookLoginClick}),
        addLoginButton("guestlogin", !facebookFirst,
                       [this] {
                           // Set only for the length of the call, so that OnSingleBtnClick can
                           // tell a tap from a call made by other code.
                           m_tapped = true;
                           OnSingleBtnClick();
                           m_tapped = false;
                       }),
        ui::addButton(this, "common/loading/btn_movilemove.png", {window.width, 40},
                      {this, &LoadingScene::OnClickInputRegisterDevice}, {.anchor = {1, 0}, .priority = 0})};
    // They stay hidden while the maintenance status is open; OnXmlLoadDelayed and InitButtonLayer
    // bring them up.
    showButtons(false);

    // In the corner, but a few points in, so the last figure's outline isn't cut by the screen's edge.
    constexpr float kVersionInset = 6;
    ui::addText(this, "v" + CUserInfo::sharedInstance()->m_AppVersion, {window.width - kVersionInset, 2},
                {.size = 20, .font = ui::kRoundedFont, .anchor = {1, 0}});
    m_progress = addAt(make<app::LoginProgress>(), {middle, 157});
    m_loginCaption = addAt(make<app::WaitCaption>("common/loading/login_text.png"), {middle, 170});
    m_connectCaption =
        addAt(make<app::WaitCaption>("common/loading/connect_to_server_text.png"), {middle, 170});
    m_statusSpinner = ui::addImage(this, ui::kSpinner, {middle, 150});
    m_registerForm =
        addChild(make<app::RegisterForm>(TapHandler{this, &LoadingScene::OnClickRequestRegisterDevice},
                                         TapHandler{this, &LoadingScene::OnClickCloseInputLayout}),
                 kFormZ);
}

void LoadingScene::observeEvents() {
    // Holds only handlers without arguments. Four of the events end in OnLoginAlertCancel, so a
    // change there affects duplicate logins, restricted countries and maintenance alike.
    constexpr std::pair<const char*, void (LoadingScene::*)()> kHandlers[] = {
        {"fb_session_found", &LoadingScene::OnFBSessionfound},
        {"fb_login_cancel", &LoadingScene::OnFacebookLoginCancel},
        {"USER_CLOSE_DUPLICATE_IN_LOBBY", &LoadingScene::OnClickDuplicatePopup},
        {"USER_POPUP_UPDATE_CANCEL", &LoadingScene::OnUpdateCancel},
        {"USER_POPUP_FB_CONNECT", &LoadingScene::OnFBConnectMessage},
        {"USER_SOCKET_RECONNECT", &LoadingScene::OnReConnect},
        {"USER_LOGIN_DUPLICATE", &LoadingScene::OnLoginAlertCancel},
        {"USER_LOGIN_REFUSED", &LoadingScene::OnFacebookLoginRefused},
        {"USER_POPUP_DUPLICATE_ALERT", &LoadingScene::OnLoginAlertCancel},
        {"USER_POPUP_RESTRICTED_COUNTRY", &LoadingScene::OnLoginAlertCancel},
        {"USER_CLOSE_SYSTEM_MAINTENANCE", &LoadingScene::OnLoginAlertCancel},
        {"USER_LOGIN_CONTINUE", &LoadingScene::OnSingleContinue},
        {"USER_LOGIN_CONTINUE_CANCEL", &LoadingScene::UnlockButton},
    };
    for (const auto& [name, handler] : kHandlers) ui::observe(this, name, handler);
    ui::observe(this, "fb_complete_event", &LoadingScene::OnFBSessionResponse);
    // On this screen a disconnection popup, opened or closed, is only logged; it changes no login
    // state.
    ui::observe(this, "USER_POPUP_DISCONNECTION", [] { logInfo("LoadingScene::OnCreateDisconnectPopup"); });
    ui::observe(this, "USER_POPUP_DISCONNECTION_CLOSE",
                [] { logInfo("LoadingScene::OnDisconnectPopup_Close"); });
}

void LoadingScene::requestMaintenanceStatus() {
    HTTPDownloader::sharedInstance()->addRequest(
        {{"url", core::settings().webUrl + "/facebook/xml/maintenance.xml"}, {"checkFileExistence", "0"}},
        this, &LoadingScene::OnXmlLoadComplete);
    // Races the download. The tag lets OnXmlLoadComplete call this wait off when the answer comes
    // in time.
    CommonUtils::performSelector(this, &LoadingScene::OnXmlLoadDelayed, kMaintenanceWait,
                                 kMaintenanceWaitTag);
    CMiscFunc::SetLoadingAction(m_statusSpinner, true);
}

void LoadingScene::OnXmlLoadComplete(const net::TextMap& result) {
    CMiscFunc::SetLoadingAction(m_statusSpinner, false);
    const std::string file = net::textOf(result, "localURL");
    // Two cases stop here. After the time limit the login has already gone on, and a late answer
    // must not start the check again. A failed download leaves the wait running, so
    // OnXmlLoadDelayed still takes over when the 5 s are up.
    if (!m_awaitsMaintenance || file == HTTPDownloader::kFailed) return;

    stopActionByTag(kMaintenanceWaitTag);
    logInfo("Server status XMl load complete");
    // Only the exact value 1 raises the notice. The check timer below starts with or without it.
    if (CXmlParser::FindElementValue(readFile(file).value_or(""), "mobile_maintenance") == "1") {
        CriticalNotiManager::sharedInstance()->ShowNoticePopup(PopupKind::Maintenance);
    }
    schedule(&LoadingScene::OnFBCheckTimer, kCheckInterval);
}

void LoadingScene::OnXmlLoadDelayed() {
    logInfo("Server status XMl load delayed");
    // From here on OnXmlLoadComplete ignores the answer, should it still come.
    m_awaitsMaintenance = false;
    // The player can log in although the status is unknown, so a slow or failed download doesn't
    // hold up the screen.
    showButtons(true);
    schedule(&LoadingScene::OnFBCheckTimer, 0.5f);
}

void LoadingScene::showButtons(bool shown) {
    for (ControlButton* button : m_buttons) button->setVisible(shown);
}

// Separate from showButtons: during an attempt the buttons can be in sight and still not react.
void LoadingScene::enableButtons(bool enabled) {
    for (ControlButton* button : m_buttons) button->setEnabled(enabled);
}

void LoadingScene::UnlockButton() {
    // An event can unlock the buttons before the waits run out. Both the tagged action and the
    // scheduled call are cancelled, or one left over could unlock them in the middle of the next
    // attempt.
    stopActionByTag(kUnlockWaitTag);
    unschedule(&LoadingScene::UnlockButton);
    enableButtons(true);
    m_busy = false;
}

void LoadingScene::InitButtonLayer() {
    logInfo("LoadingScene::InitButtonLayer()");
    CGameNetwork& network = ui::network();
    // Packets and user data of the failed attempt are dropped first, so that the next one doesn't
    // pick them up.
    network.OnClearDataPacket();
    CUserInfo::sharedInstance()->InitUserInfo();
    // The next connection counts as a new login, not as a return from the background or a
    // reconnection. AppShell may have set m_FromBackground in the meantime.
    network.m_FreshLogin = true;
    network.m_FromBackground = false;
    network.m_Reconnecting = false;

    m_progress->hide();
    m_loginCaption->hide();
    m_connectCaption->hide();
    showButtons(true);
    // Comes last, when the screen is back in its first state: it enables the buttons and clears
    // m_busy, which allows a new attempt.
    UnlockButton();
}

void LoadingScene::giveUp(const char* title, const char* message, bool closeSession) {
    // The caller decides whether the Facebook session ends as well. If it does, it is closed
    // before the buttons come back, so a new tap doesn't find the old session.
    if (closeSession) CIOSModule::OnFBSessionDisconnect();
    CIOSModule::ShowAlert(title, message);
    InitButtonLayer();
}
