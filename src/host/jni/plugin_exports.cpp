// The native methods through which the Java plugins answer. They only convert their arguments.
#include <jni.h>

#include "core/long_effect.h"
#include "host/jni/java_vm.h"
#include "net/bridges/answers.h"

namespace answers = hostplugin::answers;
using jni::toText;

extern "C" {

// Facebook

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onSessionOpened(JNIEnv*, jclass) {
    answers::onSessionOpened();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onLoginCancel(JNIEnv*, jclass) {
    answers::onLoginCancel();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetUserData(JNIEnv* env, jclass,
                                                                           jstring json) {
    answers::onGetUserData(toText(env, json));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostPhotoComplete(JNIEnv* env, jclass,
                                                                                 jstring text) {
    answers::onPostPhotoComplete(toText(env, text));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostPhotoFailed(JNIEnv* env, jclass,
                                                                               jstring text) {
    answers::onPostPhotoFailed(toText(env, text));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostFeedComplete(JNIEnv*, jclass) {
    answers::onPostFeedComplete();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostFeedFailed(JNIEnv*, jclass) {
    answers::onPostFeedFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onRequestFriendCompleted(JNIEnv*, jclass) {
    answers::onRequestFriendCompleted();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onRequestFriendFailed(JNIEnv*, jclass) {
    answers::onRequestFriendFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetFriendListCompleted(JNIEnv* env, jclass,
                                                                                      jstring json,
                                                                                      jint total) {
    answers::onGetFriendListCompleted(toText(env, json), total);
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetFriendListFailed(JNIEnv*, jclass) {
    answers::onGetFriendListFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteCompleted(JNIEnv*, jclass) {
    answers::onInviteCompleted();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteFailed(JNIEnv*, jclass) {
    answers::onInviteFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteCanceled(JNIEnv*, jclass) {
    answers::onInviteCanceled();
}

// Billing

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onSetupCompleted(JNIEnv*, jclass, jint result) {
    answers::onSetupCompleted(result);
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onGetPurchasesCompleted(JNIEnv* env, jclass,
                                                                               jint result, jstring json) {
    answers::onGetPurchasesCompleted(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onGetSkuDetailsCompleted(JNIEnv* env, jclass,
                                                                                jint result, jstring json) {
    answers::onGetSkuDetailsCompleted(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onPurchaseCompleted(JNIEnv* env, jclass, jint result,
                                                                           jstring json) {
    answers::onPurchaseCompleted(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_TouchCancelEvent(JNIEnv* env, jclass, jint result,
                                                                        jstring json) {
    answers::TouchCancelEvent(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onConsumeCompleted(JNIEnv* env, jclass, jint result,
                                                                          jstring productId, jstring orderId,
                                                                          jstring receipt,
                                                                          jstring signature) {
    answers::onConsumeCompleted(result, toText(env, productId), toText(env, orderId), toText(env, receipt),
                                toText(env, signature));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_UpdateAdvertiseId(JNIEnv* env, jclass, jstring id) {
    answers::UpdateAdvertiseId(toText(env, id));
}

// Helper

JNIEXPORT jlong Java_hostbridge_helper_HelperBridgeExport_GetUserCoin(JNIEnv*, jclass) {
    return answers::GetUserCoin();
}

JNIEXPORT jlong Java_hostbridge_helper_HelperBridgeExport_GetUserNetworkCoin(JNIEnv*, jclass) {
    return answers::GetUserNetworkCoin();
}

JNIEXPORT void Java_hostbridge_helper_HelperBridgeExport_OnReceivedImage(JNIEnv* env, jclass, jbyteArray data,
                                                                         jint length) {
    answers::OnReceivedImage(jni::toBytes(env, data, length));
}

// Network, push and sound

JNIEXPORT void Java_hostbridge_network_NetworkBridgeExport_onNetworkStatusChanged(JNIEnv*, jclass,
                                                                                  jboolean connected) {
    answers::onNetworkStatusChanged(connected != JNI_FALSE);
}

JNIEXPORT void Java_hostbridge_push_PushBridgeExport_onGcmRegistered(JNIEnv* env, jclass, jstring token) {
    answers::onGcmRegistered(toText(env, token));
}

JNIEXPORT void Java_com_android_longeffect_CLongEffectSound_LongEffectFinished(JNIEnv* env, jclass,
                                                                               jstring path) {
    CLongEffectSound::LongEffectFinished(toText(env, path));
}

}  // extern "C"
