// What a host calls to answer the game, from any thread. Each namespace stands for one of the Java export
// classes, and each function in it is the body of that class's native method of the same name.
#pragma once

#include <string>
#include <string_view>

#include "core/money.h"

namespace hostplugin {

namespace answers {
using Text = const std::string&;
}

namespace FacebookBridgeExport {
using answers::Text;
void onSessionOpened();
void onLoginCancel();
void onGetUserData(Text json);
void onPostPhotoComplete(Text text);
void onPostPhotoFailed(Text text);
void onPostFeedComplete();
void onPostFeedFailed();
void onRequestFriendCompleted();
void onRequestFriendFailed();
void onGetFriendListCompleted(Text json, int total);
void onGetFriendListFailed();
void onInviteCompleted();
void onInviteFailed();
void onInviteCanceled();
}  // namespace FacebookBridgeExport

namespace HelperBridgeExport {
Money GetUserCoin();
Money GetUserNetworkCoin();
void OnReceivedImage(std::string_view bytes);
}  // namespace HelperBridgeExport

namespace BillingBridgeExport {
using answers::Text;
void onSetupCompleted(int result);
void onGetPurchasesCompleted(int result, Text json);
void onGetSkuDetailsCompleted(int result, Text json);
void onPurchaseCompleted(int result, Text json);
void TouchCancelEvent(int result, Text json);
void onConsumeCompleted(int result, Text productId, Text orderId, Text receipt, Text signature);
void UpdateAdvertiseId(Text id);
}  // namespace BillingBridgeExport

namespace NetworkBridgeExport {
void onNetworkStatusChanged(bool connected);
}

namespace PushBridgeExport {
void onGcmRegistered(answers::Text token);
}

}  // namespace hostplugin
