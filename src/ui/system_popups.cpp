/*
 * Shows the notices for a lost connection, a duplicate login, a new version and a failed Facebook
 * login. Each constructor fills a notice box and adds its buttons, and the handlers mostly post a
 * notification for others to act on. The disconnect popup may also reopen the socket itself, and
 * the duplicate-login popup may run the whole log-out.
 */
#include "ui/system_popups.h"

#include "engine/audio.h"
#include "ui/shell.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr ui::TextStyle kHeadline{.size = 30, .font = ui::kBoldFont};

}  // namespace

CDisconnectPopup::CDisconnectPopup() {
    addNoticeBox("common/popup/disconnect/title_network.png", "Network connnection was lost.", kHeadline);
    m_retry = ui::addButton(m_panel, "common/popup/disconnect/btn_retry.png", ui::bottomOf(m_panel, 52),
                            {this, &CDisconnectPopup::OnConnectClick},
                            {.zoom = false, .neverPressed = true, .priority = ui::kSystemTouch});
}

// Touches follow visibility, so that a hidden popup does not react to taps. The button is enabled
// again in either case, because OnConnectClick() leaves it disabled and the same popup can be
// shown again.
void CDisconnectPopup::OnSetVisibled(bool visible) {
    logInfo("Disconnect View : %d", visible);
    setVisible(visible);
    m_retry->setTouchEnabled(visible);
    m_retry->setEnabled(true);
}

void CDisconnectPopup::OnConnectClick() {
    // With no network the popup stays open and the button stays enabled, so the player can try
    // again.
    if (CIOSModule::CheckNetworkStatus() == net::kNotReachable) return logInfo("On Disconnect");
    m_retry->setEnabled(false);
    CGameNetwork& network = ui::network();
    // The socket is opened directly just for a logged-in player whose connection is down and not
    // already being restored. In the other cases, such as a drop before the login is done, the
    // observers of the two notifications take over.
    if (!CUserInfo::sharedInstance()->m_LoginDone || network.m_Reconnecting || network.m_Connected) {
        core::post("USER_POPUP_DISCONNECTION_CONNECT");
        core::post("application_will_reconnected");
    } else {
        network.InitSocket();
        network.ConnectSocket();
    }
    ClosePopup();
}

CDuplicateLoginPopup::CDuplicateLoginPopup() {
    // An offer type of 1 or more swaps the duplicate-login text for a general network message; the
    // button and its effect stay the same.
    const bool purchasing = CUserInfo::sharedInstance()->m_PurchaseOfferType >= 1;
    addNoticeBox(ui::kOopsTitle,
                 purchasing ? "Unable to connect to the network.\n Please re-login and try again."
                            : "You have been logged out due to a duplicate login\n from another mobile or PC "
                              "device,\n browser or browser tab.");
    ui::addButton(m_panel, ui::kOkButton, ui::bottomOf(m_panel, 50),
                  ui::once({this, &CDuplicateLoginPopup::OnClick}), {.priority = ui::kSystemTouch});
    // The music stops as the popup opens, the remaining sounds when OK is tapped.
    Audio::instance().stopMusic();
}

void CDuplicateLoginPopup::OnClick() {
    core::sound().StopAllSound();
    // A scene with this tag logs in by itself, so a fresh login is requested there instead of a
    // full log-out, which would replace it with another loading scene.
    if (ui::popupManager().GetLatestScene()->tag() == ui::kLoadingSceneTag) {
        // The loading scene answers by logging in again.
        ui::network().m_FreshLogin = true;
        core::post("USER_CLOSE_DUPLICATE_IN_LOBBY");
        ClosePopup();
    } else {
        ui::logOut(0.5f);
    }
    // Posted on both paths. The popup may already be removed here, so this line uses no member.
    core::post("USER_PURGE_LOBBY");
}

CUpdatePopup::CUpdatePopup(bool withNo) {
    addNoticeBox("common/popup/Update/title_vmc_update.png",
                 "Latest Version of Velmora is now downloadable.\n Want update it now?", kHeadline);
    // YES sits at -100 to leave room for NO at 100, or in the middle when it is alone.
    ui::addButton(m_panel, ui::kYesButton, ui::centerOf(m_panel, {withNo ? -100 : 0, -140}),
                  ui::clicking({this, &CUpdatePopup::OnYesClick}));
    if (!withNo) return;
    ui::addButton(m_panel, ui::kNoButton, ui::centerOf(m_panel, {100, -140}),
                  ui::clicking({this, &CUpdatePopup::OnNoClick}));
}

void CUpdatePopup::OnYesClick() { CIOSModule::ShowUpdate(); }

void CUpdatePopup::OnNoClick() { core::post("USER_POPUP_UPDATE_CANCEL"); }

CFBLoginFailPopup::CFBLoginFailPopup() {
    Label* message =
        addNoticeBox(ui::kOopsTitle, "Facebook Login Failed.", {.size = 26, .font = ui::kBoldFont});
    Node* logo = ui::addImage(m_panel, "common/loading/img_facebook.png", ui::centerOf(m_panel));
    // Side by side, and centred as a pair.
    constexpr float kGap = 18;
    // Each part moves by half of the other's width plus the gap. With text 200 wide and a logo 40
    // wide, the logo goes 109 left and the text 29 right: the pair spans -129 to 129 with 18
    // between.
    logo->setPositionX(logo->position().x - (message->textSize().width + kGap) / 2);
    // Uses the message's own position, so the order of these two moves does not matter.
    message->setPositionX(message->position().x + (logo->contentSize().width + kGap) / 2);
    ui::addButton(m_panel, "common/common/btn_connecting.png", ui::bottomOf(m_panel, 50),
                  {this, &CFBLoginFailPopup::OnConnectBtnClick});
}

void CFBLoginFailPopup::OnConnectBtnClick() { core::post("USER_POPUP_FB_CONNECT"); }
