// What a host calls to answer the game, from any thread. Each function is the body of the native method of
// the same name in the plugin's Java export class.
#pragma once

#include <string>
#include <string_view>

#include "core/money.h"

namespace hostplugin::answers {

using Text = const std::string&;

// Facebook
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

// Helper
Money GetUserCoin();
Money GetUserNetworkCoin();
void OnReceivedImage(std::string_view bytes);

// Billing
void onSetupCompleted(int result);
void onGetPurchasesCompleted(int result, Text json);
void onGetSkuDetailsCompleted(int result, Text json);
void onPurchaseCompleted(int result, Text json);
void TouchCancelEvent(int result, Text json);
void onConsumeCompleted(int result, Text productId, Text orderId, Text receipt, Text signature);
void UpdateAdvertiseId(Text id);

// Network and push
void onNetworkStatusChanged(bool connected);
void onGcmRegistered(Text token);

}  // namespace hostplugin::answers
