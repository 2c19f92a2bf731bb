/*
 * Takes the app through start-up, background and return. Start-up connects the layers, registers
 * for the device ID and opens the loading scene. Going to the background pauses the director and
 * the sound, and coming back resumes them whether or not anyone is logged in. The connection is
 * put aside and reopened only when m_LoginDone is set.
 */
#include "app/app_shell.h"

#include "app/loading/loading_scene.h"
#include "app/wiring.h"
#include "core/jackpot_party.h"
#include "core/singleton.h"
#include "engine/audio.h"
#include "net/bridges/plugins.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kUnderOverlayZ = -1;  // under whatever the overlay shows

// The back key asks the host's quit question, whatever the scene.
class DefKeyPadDelegate : public Layer {
public:
    DefKeyPadDelegate() { setKeypadEnabled(true); }
    void onBackKey() override { hostplugin::plugins().helper.askQuit(); }
};

}  // namespace

void AppShell::launch() { Director::instance().launch(*core::singleton<AppShell>()); }

bool AppShell::applicationDidFinishLaunching() {
    app::connectLayers();
    hostplugin::AndroidPlugin::getInstance();
    AndroidManager::getInstance();
    Director::instance().overlay().addChild(make<DefKeyPadDelegate>(), kUnderOverlayZ);
    CommonUtils::setDesignResolution();
    ui::observe(this, "noti_deviceid_event", &AppShell::OnDeviceID);

    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_DeviceModel = CIOSModule::ModelDevice();
    user.m_OsVersion = CIOSModule::ModelOSVersion();

    ui::popupManager().changeScene(LoadingScene::scene());
    core::random().seed(Clock::seconds());
    return true;
}

void AppShell::OnDeviceID() {
    ui::network().UpdateDeviceInfo();
    logInfo("Device ID : %s", "***");  // it is a guest's only credential
}

void AppShell::applicationDidEnterBackground() {
    if (CUserInfo::sharedInstance()->m_LoginDone) {
        CGameNetwork& network = ui::network();
        // m_Paused is cleared on the way back. m_FromBackground isn't: it stays set until
        // something like LoadingScene::InitButtonLayer resets it.
        network.m_Paused = true;
        network.m_FromBackground = true;
        network.InitSocket();
    }
    CIOSModule::purgeSound(0);
    Director::instance().pause();
    Audio::instance().pauseMusic();
    Audio::instance().stopAllEffects();
    CMiscFunc::PurgeMemoryLite();
}

void AppShell::applicationWillEnterForeground() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    CGameNetwork& network = ui::network();
    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();

    // Only leaves a mark here; no request goes out on this line.
    if (party.m_PersonalParty) party.m_PartyRefreshPending = true;
    CIOSModule::purgeSound(1);
    Director::instance().resume();
    Audio::instance().resumeMusic();
    core::post("application_will_enterforeground");
    // This asks for a user index, not for a finished login, so it can run where the reconnection
    // below doesn't.
    if (user.m_UserIdx > 0) network.GetPushJackpotPartyInfo();
    if (!user.m_LoginDone) return;

    // Stamped anew before reconnecting, or the last send would still date from before the app was
    // put away.
    network.m_LastSendTime = static_cast<std::int64_t>(CMiscFunc::GetTimer(false));
    CIOSModule::ShowActivityView();
    network.InitSocket();
    network.ConnectSocket();
    // Lifted after the socket calls and before the post, so that observers of USER_ENTERFOREGROUND
    // find the network running.
    network.m_Paused = false;
    core::post("USER_ENTERFOREGROUND");
}
