/*
 * Shows system notices about the connection, the login and an occupied machine, and carries out
 * the player's answers. Posted events and ShowNoticePopup() both end in showAtOnce(). Five kinds
 * are described by a table in noticeOf(): ShowNoticePopup() builds the popup from the row and
 * names this object as its delegate, and OnReceivePopupResult() finds the same row by the popup's
 * kind and calls its answer function. The disconnect and duplicate login popups are classes of
 * their own, with neither a row nor a delegate set here.
 */
#include "ui/critical_noti_manager.h"

#include "core/singleton.h"
#include "ui/notice_popup.h"
#include "ui/shell.h"
#include "ui/system_popups.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr const char* kSmallOkButton = "common/popup/common/cm_pop_s_btn_ok.png";

void showAtOnce(Ref<CPopupBase> popup, PopupKind kind) {
    ui::popupManager().ShowPopup(std::move(popup), kind, PopupPriority::System);
}

// With m_IsSingleLogin set, Login() is all; otherwise OnFBLogin() follows when OnFBAppCheck()
// gives 0.
void logInAgain() {
    ui::network().Login();
    const bool guest = CUserInfo::sharedInstance()->m_IsSingleLogin;
    if (!guest && CIOSModule::OnFBAppCheck() == 0) CIOSModule::OnFBLogin();
}

}  // namespace

struct CriticalNotiManager::Notice {
    PopupKind kind;
    const char* title;
    const char* message;
    const char* okButton;
    const char* noButton;
    // A plain function pointer, so the handlers are static and the table can be constexpr.
    void (*answer)(bool ok);
    const char* backdrop = nullptr;
};

const CriticalNotiManager::Notice* CriticalNotiManager::noticeOf(PopupKind kind) {
    // One row per kind, as the search stops at the first match. The table is static, so a returned
    // pointer stays valid after the call.
    static constexpr Notice kNotices[] = {
        {PopupKind::OtherDevice, ui::kOopsTitle,
         "You're playing a slot on another device.\nYou might lose your winning if you login here.\n"
         "Want to login now?",
         ui::kYesButton, ui::kNoButton, &setDuplicateOkClick},
        {PopupKind::RestrictedCountry, ui::kOopsTitle,
         "So sorry.\nThis game is unavailable in your country.\nFor further info, please contract us at\n"
         "our Help Center.",
         "common/popup/common/btn_help_center.png", "common/popup/common/btn_help_close.png",
         &setCountryClick},
        {PopupKind::Maintenance, "common/popup/notice/maintenance/title_maintenance.png",
         "We are terribly sorry,\nbut the system is currently under maintenance.\n"
         "The game will be loaded automatically\nafter system maintenance.\nThank you so much.",
         kSmallOkButton, "", &setMaintenanceOkClick, "common/popup/notice/maintenance/img_warningline.png"},
        {PopupKind::MachineOccupied, ui::kOopsTitle,
         "This machine is already occupied.\nPlease refresh and try again.\nThank you for your "
         "understanding.",
         kSmallOkButton, "", &setSlotOccupiedOkClick},
        {PopupKind::OtherMode, "common/popup/event/event_late/titlenotice.png",
         "You have an existing account on the other mode.\nWant to continue anyway?",
         "common/popup/common/btn_continue.png", ui::kNoButton, &setLoginContinueClick},
    };
    const Notice* found = std::ranges::find(kNotices, kind, &Notice::kind);
    return found == std::end(kNotices) ? nullptr : found;
}

CriticalNotiManager* CriticalNotiManager::sharedInstance() {
    // The constructor is private, so the lambda must stand inside a member. It returns the new
    // object directly, without a move, which matters because the constructor hands out `this`.
    return core::singleton<CriticalNotiManager>([] { return CriticalNotiManager(); });
}

CriticalNotiManager::CriticalNotiManager() {
    ui::observe(this, "USER_POPUP_DISCONNECTION", &CriticalNotiManager::OnReceiveDisconnectEvent);
    ui::observe(this, "USER_POPUP_DUPLICATE_ALERT", &CriticalNotiManager::OnReceiveDuplicateAlertEvent);
    ui::observe(this, "USER_LOGIN_DUPLICATE", &CriticalNotiManager::OnReceiveDuplicateMessage);
    ui::observe(this, "USER_POPUP_RESTRICTED_COUNTRY", &CriticalNotiManager::onReceiveCountryMessage);
}

void CriticalNotiManager::OnReceiveDisconnectEvent() {
    showAtOnce(CDisconnectPopup::create(), PopupKind::Disconnect);
}

void CriticalNotiManager::OnReceiveDuplicateMessage() {
    showAtOnce(CDuplicateLoginPopup::create(), PopupKind::DuplicateLogin);
}

void CriticalNotiManager::ShowNoticePopup(PopupKind kind) {
    const Notice* notice = noticeOf(kind);
    if (!notice) return;
    const auto popup =
        CNoticePopup::create(notice->title, notice->message, notice->okButton, notice->noButton);
    if (notice->backdrop) ui::addImage(popup->panel(), notice->backdrop, ui::centerOf(popup->panel()));
    // Set before the popup is shown, so that its answer finds the way back to
    // OnReceivePopupResult().
    popup->SetResultDelegate(this);
    showAtOnce(popup, kind);
}

void CriticalNotiManager::OnReceivePopupResult(CPopupBase* popup, int result) {
    // A null popup and a kind without a row are ignored; a result other than kResultOk counts as
    // no.
    const Notice* notice = popup ? noticeOf(popup->GetKind()) : nullptr;
    if (notice) notice->answer(result == CNoticePopup::kResultOk);
}

void CriticalNotiManager::OnLogoutClose() {
    ui::network().OnClearDataPacket();
    ui::network().m_UserIndexCache = 0;
    CIOSModule::HideActivityView();
}

void CriticalNotiManager::setDuplicateOkClick(bool ok) {
    ui::playClick();
    if (ok) {
        // Set first, so that it is in place when the new login starts.
        CUserInfo::sharedInstance()->m_AllowDuplicate = true;
        return logInAgain();
    }
    core::sound().StopBackGroundMusic();
    ui::logOut(0);
    CIOSModule::HideActivityView();
}

void CriticalNotiManager::setCountryClick(bool ok) {
    // Closing the notice does nothing more here, not even the click sound.
    if (!ok) return;
    ui::playClick();
    CIOSModule::OnHelpCenter();
}

void CriticalNotiManager::setMaintenanceOkClick(bool ok) {
    if (!ok) return;
    ui::playClick();
    core::post("USER_CLOSE_SYSTEM_MAINTENANCE");
}

void CriticalNotiManager::setSlotOccupiedOkClick(bool ok) {
    if (!ok) return;
    ui::playClick();
    CUserInfo& user = *CUserInfo::sharedInstance();
    // The machine is forgotten before the lobby is built; m_InVipLobby is kept, since it is passed
    // on to choose the lobby.
    user.m_RoomNo = user.m_GameKind = user.m_GameType = user.m_RoomValue = 0;
    user.m_JackpotAmount = 0;
    ui::popupManager().changeScene(ui::shell().makeLobbyScene(user.m_InVipLobby), 0.5f);
    CMiscFunc::PurgeMemoryLite();
}

void CriticalNotiManager::setLoginContinueClick(bool ok) {
    ui::playClick();
    if (!ok) return core::post("USER_LOGIN_CONTINUE_CANCEL");
    // With m_IsSingleLogin set, the rest is left to whoever listens to the event; otherwise the
    // login restarts here.
    if (CUserInfo::sharedInstance()->m_IsSingleLogin) return core::post("USER_LOGIN_CONTINUE");
    logInAgain();
}
