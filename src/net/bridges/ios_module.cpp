/*
 * Gathers the device bridges behind static methods, so that callers need not know which plugin
 * answers. Many methods pass straight through plugins(); a few add rules of their own, such as
 * OnPurchase(), which filters taps before the store sees them. Purchases, logins and friend lists
 * report later through the plugins' delegates, not by a return value. PlatformPort offers part of
 * the facade to the core layer through an interface, and CIOSPass opens the keystore, where
 * billing saves a paid purchase.
 */
#include "net/bridges/ios_module.h"

#include "core/long_effect.h"
#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/settings.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "net/bridges/plugins.h"
#include "net/game_network.h"

using hostplugin::plugins;

namespace {

constexpr int kPurchaseTapSeconds = 2;

class PlatformPort final : public core::Platform {
public:
    int getIapType() override { return CIOSModule::getIapType(); }
    std::int64_t getInternalSpace() override { return CIOSModule::getInternalSpace(); }
    void sendActionLog(const core::LogRecord& record) override { CIOSModule::sendActionLog(record); }
    void sendSoundLog(const core::LogRecord& record) override { CIOSModule::sendSoundLog(record); }
};

// Adds behind what the list already holds. It needs only push_back(), so one template serves both
// the deque and the vector.
template <class List>
void appendObjects(const std::string& json, List& list) {
    std::ranges::move(net::objectsOf(net::parseJson(json)), std::back_inserter(list));
}

}  // namespace

core::Platform& net::platformPort() {
    // Constant-initialized, so it is ready even for callers that run during static initialization.
    // It has no data of its own, so one object serves every caller.
    static constinit PlatformPort port;
    return port;
}

// These forwards keep nothing, so each call asks Java again; hold on to an answer that is needed
// often.
std::string CIOSModule::ModelName() { return plugins().helper.getModelName(); }
// Same query as ModelName(), so the two do not tell different things.
std::string CIOSModule::ModelDevice() { return plugins().helper.getModelName(); }
std::string CIOSModule::ModelOSVersion() { return plugins().helper.getOSVersion(); }
std::string CIOSModule::ModelDeviceId() { return plugins().helper.getDeviceId(); }
std::string CIOSModule::GetBundleVersion() { return plugins().helper.getAppVersion(); }
int CIOSModule::getSdkVersion() { return plugins().helper.getSdkVersion(); }
std::string CIOSModule::GetCurrentLanguage() { return plugins().helper.getCurrentLanguage(); }
std::string CIOSModule::GetCurrentCountryCode() { return plugins().helper.getCurrentCountryCode(); }
std::string CIOSModule::GetMobileCountryCode() { return plugins().helper.getMobileCountryCode(); }
std::string CIOSModule::GetDeepLinkCode() { return plugins().helper.getDeepLinkCode(); }
int CIOSModule::GetTimeZone() { return plugins().helper.getTimeZoneValue(); }
std::string CIOSModule::GetGMTcity() { return plugins().helper.getTimeZoneCity(); }
int CIOSModule::CheckNetworkStatus() { return plugins().helper.getNetworkStatusSafely(); }
int CIOSModule::GetNetworkType() { return plugins().helper.getNetworkType(); }
std::int64_t CIOSModule::getInternalSpace() { return plugins().helper.getInternalSpace(); }
bool CIOSModule::canDownloadInternalSpace() { return plugins().helper.canDownloadInternalSpace(); }
bool CIOSModule::canPresentFbShare() { return plugins().helper.canPresentFbShare(); }

void CIOSModule::ShowActivityView() { plugins().helper.showIndicator(); }
void CIOSModule::HideActivityView() { plugins().helper.hideIndicator(); }
void CIOSModule::ShowAlert(Text title, Text message) { plugins().helper.showAlert(title, message); }
void CIOSModule::OnRateView() { plugins().helper.openGooglePlay(); }
void CIOSModule::ShowUpdate() { plugins().helper.openGooglePlay(); }
void CIOSModule::OpenUrl(Text url) { plugins().helper.openUrl(url); }
void CIOSModule::ShareToTimeline(Text url) { plugins().helper.shareTimelineWithUrl(url); }
void CIOSModule::showLikeBtn(int kind) { plugins().helper.showLikeBtn(kind); }
void CIOSModule::GetImageInPhotoAlbum() { plugins().helper.getImageInPhotoAlbum(); }
void CIOSModule::GetImageInCamera() { plugins().helper.getImageInCamera(); }
void CIOSModule::sendSms() { plugins().helper.sendSms(); }
void CIOSModule::sendMail() { plugins().helper.sendMail(); }
void CIOSModule::removeFolder(Text path) { plugins().helper.removeFolder(path); }

void CIOSModule::OnFBLogin() { plugins().facebook.openSession(); }
void CIOSModule::OnFBSessionDisconnect() { plugins().facebook.closeSession(); }
void CIOSModule::GetFBData() { plugins().facebook.getUserData(); }
void CIOSModule::GetFriendList() { plugins().facebook.getFriendList(); }
// Ends in the same Java call as GetFriendList(), with the same notifications.
void CIOSModule::GetInvitableFriend() { plugins().facebook.getInvitableFriend(); }
void CIOSModule::InviteFriends(Text recipients, Text message) {
    plugins().facebook.inviteFriends(recipients, message);
}
void CIOSModule::RequestFriend(Text text, Callback onComplete, Callback onFailed) {
    plugins().facebook.requestFriend(text, std::move(onComplete), std::move(onFailed));
}

// The answer reaches onGetPurchasesCompleted(), so this can also mark billing as set up, buy a
// waiting product and consume unfinished ones.
void CIOSModule::getPurchases() { plugins().iab.getPurchases(); }
int CIOSModule::getIapType() { return plugins().iab.getIapType(); }
void CIOSModule::sendAppTrackingPurchaseEvent(Text event) {
    plugins().helper.sendAppTrackingPurchaseEvent(event);
}
void CIOSModule::sendAppTrackingVariousEvent(Text event) {
    plugins().helper.sendAppTrackingVariousEvent(event);
}
void CIOSModule::SetNotificationStat(bool on) { plugins().push.setActive(on); }
void CIOSModule::setLocalPush(int id, int seconds) { plugins().helper.setLocalPush(id, seconds); }
void CIOSModule::clearLocalPush(int id) { plugins().helper.clearLocalPush(id); }
std::string CIOSModule::getStoredEventCode(bool consume) {
    return plugins().helper.getStoredEventCode(consume);
}
std::string CIOSModule::getStoredShareCode(bool consume) {
    return plugins().helper.getStoredShareCode(consume);
}
std::string CIOSModule::getStoredPushCode(bool consume) {
    return plugins().helper.getStoredPushCode(consume);
}
std::string CIOSModule::getStoredPushType(bool consume) {
    return plugins().helper.getStoredPushType(consume);
}
bool CIOSModule::isStoredEventCode() { return plugins().helper.isStoredEventCode(); }
bool CIOSModule::isStoredShareCode() { return plugins().helper.isStoredShareCode(); }
bool CIOSModule::isStoredPushCode() { return plugins().helper.isStoredPushCode(); }

bool CIOSModule::GetNotificationStat() { return isNotificationShowJNI(); }

void CIOSModule::OnHelpCenter() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    OpenUrl(core::settings().webUrl + "/mobile/support/?useridx=" + std::to_string(user.m_UserIdx.get()) +
            "&mtype=" + ModelName() + "&mver=" + ModelOSVersion() + "&appver=" + GetBundleVersion() +
            "&category=" + std::to_string(user.m_StoreType));
}

// 1 means that a session was open when asked, not that openSession() succeeded. With no session
// open it returns 0 and starts no login.
int CIOSModule::OnFBSessionCheck() {
    if (!plugins().facebook.isSessionOpened()) return 0;
    plugins().facebook.openSession();
    return 1;
}

// Sets up push messages as well as billing. Billing is not marked as set up by this call: that
// comes with the answer about purchases.
void CIOSModule::addIAPTransactionObserver() {
    plugins().iab.startSetup();
    plugins().push.setupPush(core::settings().pushSenderId);
}

void CIOSModule::OnPurchase(Text productId) {
    CUserInfo& user = *CUserInfo::sharedInstance();
    // Checked before the tap time, so a request refused here does not start the waiting period.
    if (user.GetOfferType() < 1 || productId.empty()) {
        core::post("purchase_fail_event");
        return;
    }
    const int now = CMiscFunc::GetLocalTime();
    // After a tap accepted at second 100, one at 101 is dropped silently (1 < 2) and one at 102
    // goes on. Dropped taps do not move the stored time, so steady tapping cannot extend the wait.
    if (now - user.m_LastPurchaseClickTime < kPurchaseTapSeconds) return;
    user.m_LastPurchaseClickTime = now;

    CGameNetwork::sharedInstance()->BlockDuplication();
    plugins().iab.purchase(productId);
    // Records that the purchase was asked for, not that it was made. The product is the last text
    // here, where the result records in billing.cpp have the store's name.
    logPlayerAction("PURCHASE", "", "REQUEST", productId);
}

void CIOSModule::writeDequeOfMapToFile(const std::deque<net::TextMap>& list, Text path) {
    const std::vector<net::TextMap> records(list.begin(), list.end());
    engine::writeFileAtomically(path, net::toJson(records));
}

void CIOSModule::readFileToDequeOfMap(std::deque<net::TextMap>& list, Text path) {
    // A file that cannot be read counts as empty text, with no error for the caller. The list is
    // not cleared first: reading a file of three records twice adds six.
    appendObjects(engine::readFile(path).value_or(""), list);
}

void CIOSModule::FriendsObjectToVector(Text json, std::vector<net::TextMap>& list) {
    appendObjects(json, list);
}

// False means that the write was refused; keepUntilConfirmed() in billing.cpp relies on this to
// stop before it writes the product.
bool CIOSPass::setPasscodeWrite(const std::string& service, const std::string& key,
                                const std::string& value) {
    return plugins().passcode.writePasscode(service, key, value);
}

// An entry is named by service and key together, so read it with the same constants from
// ios_module.h that it was written with.
std::string CIOSPass::setPasscodeRead(const std::string& service, const std::string& key) {
    return plugins().passcode.readPasscode(service, key);
}
