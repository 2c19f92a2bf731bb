/*
 * Keeps the application's Shell for the popups, routes the network's requests for notices and
 * popups to the managers that show them, and carries out the log-out. install() has to run before
 * shell() or logOut(), as both reach the shell through the stored pointer.
 */
#include "ui/shell.h"

#include "core/jackpot_party.h"
#include "engine/user_defaults.h"
#include "ui/critical_noti_manager.h"
#include "ui/ui.h"

namespace ui {
namespace {

Shell* installedShell = nullptr;

// The casts go by number, so the values of net::Notice and net::Popup must stay equal to those of
// the matching PopupKind.
class Presenter : public net::Presenter {
    void showNotice(net::Notice notice) override {
        CriticalNotiManager::sharedInstance()->ShowNoticePopup(static_cast<PopupKind>(notice));
    }
    void showPopup(net::Popup popup, int variant) override {
        popupManager().showByKind(static_cast<PopupKind>(popup), variant);
    }
    void sendPurchaseData() override { shell().sendPurchaseData(); }
};

// Resets the session, the user and the party data, and sets up a new socket last, after the old
// connection's state is cleared.
void forgetPlayer() {
    CIOSModule::OnFBSessionDisconnect();
    engine::UserDefaults::instance().setBool("isSingleOn", false);
    network().OnClearDataPacket();
    network().ResetHeartbeatTick();
    CUserInfo::sharedInstance()->InitUserInfo();
    network().m_UserIndexCache = 0;
    network().m_FreshLogin = true;
    CJackpotPartyInfo::sharedInstance()->InitJackpotPartyAllClear();
    network().InitSocket();
}

}  // namespace

void install(Shell& shell) {
    installedShell = &shell;
    network().setPresenter(std::make_unique<Presenter>());
    CriticalNotiManager::sharedInstance();
}

Shell& shell() { return *installedShell; }

// The screens go first: what they credit or request as they close belongs to the player who is leaving.
void logOut(float fadeSeconds) {
    // Fetched before changeScene() brings in the loading scene, because the children to remove are
    // the old scene's.
    engine::Scene* oldScene = popupManager().GetLatestScene();
    popupManager().RemoveAllPopup();
    CommonUtils::removeAllchildren(oldScene);
    forgetPlayer();
    CMiscFunc::PurgeMemoryLite();
    popupManager().changeScene(shell().makeLoadingScene(), fadeSeconds);
}

}  // namespace ui
