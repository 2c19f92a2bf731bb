// The native methods through which the Java plugins answer. They only convert their arguments.
#include <jni.h>

#include "core/long_effect.h"
#include "host/jni/java_vm.h"
#include "net/bridges/answers.h"

using namespace hostplugin;
using jni::toText;

extern "C" {

// Facebook

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onSessionOpened(JNIEnv*, jclass) {
    // The JVM finds these functions by their exported names: Java_, then package, class and method
    // joined by underscores. Renaming one side alone still compiles, but the first call from Java
    // then throws UnsatisfiedLinkError.
    FacebookBridgeExport::onSessionOpened();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onLoginCancel(JNIEnv*, jclass) {
    FacebookBridgeExport::onLoginCancel();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetUserData(JNIEnv* env, jclass,
                                                                           jstring json) {
    // toText makes a std::string while env and the local reference are valid. The reference dies
    // when this method returns, so the jstring itself must not be kept for later.
    FacebookBridgeExport::onGetUserData(toText(env, json));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostPhotoComplete(JNIEnv* env, jclass,
                                                                                 jstring text) {
    FacebookBridgeExport::onPostPhotoComplete(toText(env, text));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostPhotoFailed(JNIEnv* env, jclass,
                                                                               jstring text) {
    // Success and failure of a photo post both carry a text, while those of a feed post below
    // carry none.
    FacebookBridgeExport::onPostPhotoFailed(toText(env, text));
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostFeedComplete(JNIEnv*, jclass) {
    FacebookBridgeExport::onPostFeedComplete();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onPostFeedFailed(JNIEnv*, jclass) {
    FacebookBridgeExport::onPostFeedFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onRequestFriendCompleted(JNIEnv*, jclass) {
    FacebookBridgeExport::onRequestFriendCompleted();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onRequestFriendFailed(JNIEnv*, jclass) {
    FacebookBridgeExport::onRequestFriendFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetFriendListCompleted(JNIEnv* env, jclass,
                                                                                      jstring json,
                                                                                      jint total) {
    // total is passed on as Java gives it and is not compared here with the entries in the json.
    FacebookBridgeExport::onGetFriendListCompleted(toText(env, json), total);
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onGetFriendListFailed(JNIEnv*, jclass) {
    FacebookBridgeExport::onGetFriendListFailed();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteCompleted(JNIEnv*, jclass) {
    FacebookBridgeExport::onInviteCompleted();
}

JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteFailed(JNIEnv*, jclass) {
    FacebookBridgeExport::onInviteFailed();
}

// An invitation has three endings, each with its own entry point, so a cancelled one is not
// reported as a failure.
JNIEXPORT void Java_hostbridge_facebook_FacebookBridgeExport_onInviteCanceled(JNIEnv*, jclass) {
    FacebookBridgeExport::onInviteCanceled();
}

// Billing

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onSetupCompleted(JNIEnv*, jclass, jint result) {
    BillingBridgeExport::onSetupCompleted(result);
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onGetPurchasesCompleted(JNIEnv* env, jclass,
                                                                               jint result, jstring json) {
    // The json is converted and handed on whatever result says, so telling success from failure is
    // left to the bridge.
    BillingBridgeExport::onGetPurchasesCompleted(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onGetSkuDetailsCompleted(JNIEnv* env, jclass,
                                                                                jint result, jstring json) {
    BillingBridgeExport::onGetSkuDetailsCompleted(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onPurchaseCompleted(JNIEnv* env, jclass, jint result,
                                                                           jstring json) {
    BillingBridgeExport::onPurchaseCompleted(result, toText(env, json));
}

// The capital T is part of the contract, since the symbol must match the Java method name letter
// for letter. The arguments are the same pair as for onPurchaseCompleted.
JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_TouchCancelEvent(JNIEnv* env, jclass, jint result,
                                                                        jstring json) {
    BillingBridgeExport::TouchCancelEvent(result, toText(env, json));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_onConsumeCompleted(JNIEnv* env, jclass, jint result,
                                                                          jstring productId, jstring orderId,
                                                                          jstring receipt,
                                                                          jstring signature) {
    // All four texts become plain std::string values, so the compiler cannot notice two of them
    // swapped. Keep the order product, order, receipt, signature in step with the Java declaration
    // and the bridge.
    BillingBridgeExport::onConsumeCompleted(result, toText(env, productId), toText(env, orderId),
                                            toText(env, receipt), toText(env, signature));
}

JNIEXPORT void Java_hostbridge_iab_BillingBridgeExport_UpdateAdvertiseId(JNIEnv* env, jclass, jstring id) {
    BillingBridgeExport::UpdateAdvertiseId(toText(env, id));
}

// Helper

JNIEXPORT jlong Java_hostbridge_helper_HelperBridgeExport_GetUserCoin(JNIEnv*, jclass) {
    // Unlike the answers above, this returns a value, so the calling Java thread waits for it. A
    // jlong has 64 bits, so the return type can carry amounts above 2147483647.
    return HelperBridgeExport::GetUserCoin();
}

JNIEXPORT jlong Java_hostbridge_helper_HelperBridgeExport_GetUserNetworkCoin(JNIEnv*, jclass) {
    return HelperBridgeExport::GetUserNetworkCoin();
}

JNIEXPORT void Java_hostbridge_helper_HelperBridgeExport_OnReceivedImage(JNIEnv* env, jclass, jbyteArray data,
                                                                         jint length) {
    // Picture data is taken as raw bytes, since a text conversion would alter it. length is the
    // upper limit: from a 4096 byte array with length 1000, at most 1000 bytes are taken. A null
    // array gives an empty string.
    HelperBridgeExport::OnReceivedImage(jni::toBytes(env, data, length));
}

// Network, push and sound

JNIEXPORT void Java_hostbridge_network_NetworkBridgeExport_onNetworkStatusChanged(JNIEnv*, jclass,
                                                                                  jboolean connected) {
    // jboolean is an unsigned byte, so comparing with JNI_FALSE turns any nonzero value, 1 or 2
    // alike, into true.
    NetworkBridgeExport::onNetworkStatusChanged(connected != JNI_FALSE);
}

JNIEXPORT void Java_hostbridge_push_PushBridgeExport_onGcmRegistered(JNIEnv* env, jclass, jstring token) {
    PushBridgeExport::onGcmRegistered(toText(env, token));
}

// This class lives in the package com.android.longeffect, outside hostbridge, so its symbol has
// another prefix. Moving the Java class means renaming this function too.
JNIEXPORT void Java_com_android_longeffect_CLongEffectSound_LongEffectFinished(JNIEnv* env, jclass,
                                                                               jstring path) {
    CLongEffectSound::LongEffectFinished(toText(env, path));
}

}  // extern "C"
