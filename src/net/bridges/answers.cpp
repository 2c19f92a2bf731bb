#include "net/bridges/answers.h"

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/worker.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace hostplugin::answers {
namespace {

constexpr std::size_t kMaxDeviceToken = 2047;

// Facebook's answers make engine objects and run popups' callbacks, so they all move to the main thread.
template <class Operation>
void toFacebook(Operation operation) {
    if (FacebookDelegate* delegate = plugins().facebook.__getDelegate()) {
        engine::postToMain([delegate, operation] { std::invoke(operation, *delegate); });
    }
}

using Outcome = void (FacebookDelegate::*)(const Callback&);
using StoredCallback = const Callback& (FacebookPlugin::*)() const;
constexpr StoredCallback kComplete = &FacebookPlugin::__getOnComplete;
constexpr StoredCallback kFailed = &FacebookPlugin::__getOnFailed;
constexpr StoredCallback kCanceled = &FacebookPlugin::__getOnCanceled;

void toFacebook(Outcome outcome, StoredCallback stored) {
    toFacebook([=](FacebookDelegate& delegate) { (delegate.*outcome)((plugins().facebook.*stored)()); });
}

template <class Operation, class... Arguments>
void toBilling(Operation operation, const Arguments&... arguments) {
    if (IabDelegate* delegate = plugins().iab.__getDelegate()) (delegate->*operation)(arguments...);
}

HelperDelegate* helper() { return plugins().helper.__getDelegate(); }

}  // namespace

void onSessionOpened() { toFacebook(&FacebookDelegate::onSessionOpened); }
void onLoginCancel() { toFacebook(&FacebookDelegate::onLoginCancel); }
void onPostFeedComplete() { toFacebook(&FacebookDelegate::onPostFeedComplete, kComplete); }
void onPostFeedFailed() { toFacebook(&FacebookDelegate::onPostFeedFailed, kFailed); }
void onRequestFriendCompleted() { toFacebook(&FacebookDelegate::onRequestFriendCompleted, kComplete); }
void onRequestFriendFailed() { toFacebook(&FacebookDelegate::onRequestFriendFailed, kFailed); }
void onGetFriendListFailed() { toFacebook(&FacebookDelegate::onGetFriendListFailed, kFailed); }
void onInviteCompleted() { toFacebook(&FacebookDelegate::onInviteCompleted, kComplete); }
void onInviteFailed() { toFacebook(&FacebookDelegate::onInviteFailed, kFailed); }
void onInviteCanceled() { toFacebook(&FacebookDelegate::onInviteCanceled, kCanceled); }

void onGetUserData(Text json) {
    toFacebook([json](FacebookDelegate& delegate) { delegate.onGetUserData(net::parseJson(json)); });
}

void onPostPhotoComplete(Text text) {
    toFacebook([text](FacebookDelegate& delegate) {
        delegate.onPostPhotoComplete(text, plugins().facebook.__getOnComplete());
    });
}

void onPostPhotoFailed(Text text) {
    toFacebook([text](FacebookDelegate& delegate) {
        delegate.onPostPhotoFailed(text, plugins().facebook.__getOnFailed());
    });
}

void onGetFriendListCompleted(Text json, int total) {
    toFacebook([json, total](FacebookDelegate& delegate) {
        delegate.onGetFriendListCompleted(net::parseJson(json), total);
    });
}

Money GetUserCoin() { return helper() ? helper()->GetUserCoin() : 0; }
Money GetUserNetworkCoin() { return helper() ? helper()->GetUserNetworkCoin() : 0; }

void OnReceivedImage(std::string_view bytes) {
    if (helper()) helper()->OnReceivedImage(bytes);
}

void onSetupCompleted(int result) { toBilling(&IabDelegate::onSetupCompleted, result); }

void onGetPurchasesCompleted(int result, Text json) {
    toBilling(&IabDelegate::onGetPurchasesCompleted, result, net::parseJson(json));
}

void onGetSkuDetailsCompleted(int result, Text json) {
    toBilling(&IabDelegate::onGetSkuDetailsCompleted, result, net::parseJson(json));
}

void onPurchaseCompleted(int result, Text json) {
    toBilling(&IabDelegate::onPurchaseCompleted, result, net::parseJson(json));
}

void TouchCancelEvent(int result, Text json) {
    toBilling(&IabDelegate::TouchCancelEvent, result, net::parseJson(json));
}

void onConsumeCompleted(int result, Text productId, Text orderId, Text receipt, Text signature) {
    toBilling(&IabDelegate::onConsumeCompleted, result, productId, orderId, receipt, signature);
}

void UpdateAdvertiseId(Text id) { CIOSModule::updateDeviceAdvertiseId(id); }

void onNetworkStatusChanged(bool connected) {
    core::post(connected ? "USER_NETWORK_CHANGE" : "USER_POPUP_DISCONNECTION");
}

void onGcmRegistered(Text token) {
    engine::postToMain([kept = token.substr(0, kMaxDeviceToken)] {
        CUserInfo::sharedInstance()->m_DeviceToken = kept;
        core::post("noti_deviceid_event");
    });
}

}  // namespace hostplugin::answers
