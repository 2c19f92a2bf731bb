/*
 * Hands a host's answers to the delegate registered with the matching plugin, and drops them if
 * there is none. Facebook's answers and the push token are posted to the main thread, whereas
 * billing and helper calls go straight through on the caller's thread, so those delegates must
 * cope with whichever thread the host uses. The advertising id and the network status have no
 * delegate: one goes to CIOSModule, the other out as a notification.
 */
#include "net/bridges/answers.h"

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/worker.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace hostplugin {
namespace {

using answers::Text;

constexpr std::size_t kMaxDeviceToken = 2047;

// Facebook's answers make engine objects and run popups' callbacks, so they all move to the main thread.
template <class Operation>
void toFacebook(Operation operation) {
    // Looked up on the caller's thread and captured as a plain pointer, so the delegate has to
    // outlive the posted task.
    if (FacebookDelegate* delegate = plugins().facebook.__getDelegate()) {
        // std::invoke accepts a member function as well as a lambda, so onSessionOpened can be
        // passed by itself while answers with data come as lambdas that carry it.
        engine::postToMain([delegate, operation] { std::invoke(operation, *delegate); });
    }
}

using Outcome = void (FacebookDelegate::*)(const Callback&);
using StoredCallback = const Callback& (FacebookPlugin::*)() const;
// These name the getter of a stored callback, not the callback itself, which lets the lookup wait
// until the main thread runs the task.
constexpr StoredCallback kComplete = &FacebookPlugin::__getOnComplete;
constexpr StoredCallback kFailed = &FacebookPlugin::__getOnFailed;
constexpr StoredCallback kCanceled = &FacebookPlugin::__getOnCanceled;

void toFacebook(Outcome outcome, StoredCallback stored) {
    // The copies taken here are two member pointers. The callback is fetched inside the task, so
    // the delegate gets the one stored at that moment, not the one stored when the host answered.
    toFacebook([=](FacebookDelegate& delegate) { (delegate.*outcome)((plugins().facebook.*stored)()); });
}

// The delegate runs before this returns, so references to the arguments are enough, where the
// Facebook lambdas need copies. The arguments are worked out first: JSON is parsed even when no
// delegate is there to receive it.
template <class Operation, class... Arguments>
void toBilling(Operation operation, const Arguments&... arguments) {
    if (IabDelegate* delegate = plugins().iab.__getDelegate()) (delegate->*operation)(arguments...);
}

HelperDelegate* helper() { return plugins().helper.__getDelegate(); }

}  // namespace

void FacebookBridgeExport::onSessionOpened() { toFacebook(&FacebookDelegate::onSessionOpened); }
void FacebookBridgeExport::onLoginCancel() { toFacebook(&FacebookDelegate::onLoginCancel); }
void FacebookBridgeExport::onPostFeedComplete() {
    toFacebook(&FacebookDelegate::onPostFeedComplete, kComplete);
}
void FacebookBridgeExport::onPostFeedFailed() { toFacebook(&FacebookDelegate::onPostFeedFailed, kFailed); }
void FacebookBridgeExport::onRequestFriendCompleted() {
    toFacebook(&FacebookDelegate::onRequestFriendCompleted, kComplete);
}
void FacebookBridgeExport::onRequestFriendFailed() {
    toFacebook(&FacebookDelegate::onRequestFriendFailed, kFailed);
}
void FacebookBridgeExport::onGetFriendListFailed() {
    toFacebook(&FacebookDelegate::onGetFriendListFailed, kFailed);
}
void FacebookBridgeExport::onInviteCompleted() {
    toFacebook(&FacebookDelegate::onInviteCompleted, kComplete);
}
void FacebookBridgeExport::onInviteFailed() { toFacebook(&FacebookDelegate::onInviteFailed, kFailed); }
void FacebookBridgeExport::onInviteCanceled() { toFacebook(&FacebookDelegate::onInviteCanceled, kCanceled); }

void FacebookBridgeExport::onGetUserData(Text json) {
    // Capturing json by value copies the string itself, although Text is a reference. The task
    // needs that copy, since the host's string may be gone by the time it runs. The photo and
    // friend list answers do the same.
    toFacebook([json](FacebookDelegate& delegate) { delegate.onGetUserData(net::parseJson(json)); });
}

void FacebookBridgeExport::onPostPhotoComplete(Text text) {
    toFacebook([text](FacebookDelegate& delegate) {
        delegate.onPostPhotoComplete(text, plugins().facebook.__getOnComplete());
    });
}

void FacebookBridgeExport::onPostPhotoFailed(Text text) {
    toFacebook([text](FacebookDelegate& delegate) {
        delegate.onPostPhotoFailed(text, plugins().facebook.__getOnFailed());
    });
}

void FacebookBridgeExport::onGetFriendListCompleted(Text json, int total) {
    toFacebook([json, total](FacebookDelegate& delegate) {
        delegate.onGetFriendListCompleted(net::parseJson(json), total);
    });
}

// The host waits for a return value, so this cannot be posted. Without a delegate it gets 0, the
// same as for an empty balance.
Money HelperBridgeExport::GetUserCoin() { return helper() ? helper()->GetUserCoin() : 0; }
Money HelperBridgeExport::GetUserNetworkCoin() { return helper() ? helper()->GetUserNetworkCoin() : 0; }

void HelperBridgeExport::OnReceivedImage(std::string_view bytes) {
    if (helper()) helper()->OnReceivedImage(bytes);
}

void BillingBridgeExport::onSetupCompleted(int result) { toBilling(&IabDelegate::onSetupCompleted, result); }

void BillingBridgeExport::onGetPurchasesCompleted(int result, Text json) {
    toBilling(&IabDelegate::onGetPurchasesCompleted, result, net::parseJson(json));
}

void BillingBridgeExport::onGetSkuDetailsCompleted(int result, Text json) {
    toBilling(&IabDelegate::onGetSkuDetailsCompleted, result, net::parseJson(json));
}

void BillingBridgeExport::onPurchaseCompleted(int result, Text json) {
    toBilling(&IabDelegate::onPurchaseCompleted, result, net::parseJson(json));
}

void BillingBridgeExport::TouchCancelEvent(int result, Text json) {
    toBilling(&IabDelegate::TouchCancelEvent, result, net::parseJson(json));
}

void BillingBridgeExport::onConsumeCompleted(int result, Text productId, Text orderId, Text receipt,
                                             Text signature) {
    // The fields arrive separately and are passed on as they are, with no JSON to parse.
    toBilling(&IabDelegate::onConsumeCompleted, result, productId, orderId, receipt, signature);
}

void BillingBridgeExport::UpdateAdvertiseId(Text id) { CIOSModule::updateDeviceAdvertiseId(id); }

void NetworkBridgeExport::onNetworkStatusChanged(bool connected) {
    core::post(connected ? "USER_NETWORK_CHANGE" : "USER_POPUP_DISCONNECTION");
}

void PushBridgeExport::onGcmRegistered(Text token) {
    // Cuts and copies the token while the host's string is still valid; one of 2047 bytes or fewer
    // is kept whole.
    engine::postToMain([kept = token.substr(0, kMaxDeviceToken)] {
        // Stored before the notification goes out, so that a listener reading the record finds the
        // new token.
        CUserInfo::sharedInstance()->m_DeviceToken = kept;
        core::post("noti_deviceid_event");
    });
}

}  // namespace hostplugin
