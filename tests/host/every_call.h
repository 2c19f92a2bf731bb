// Calls every Java method that the game knows, to show that a host offers them all.
#pragma once

#include "core/long_effect.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace test {

// Return values are dropped. What counts is that each call reaches a Java method, so a caller
// learns of one that the host lacks from the host itself, as the phone test does from its log.
inline void callEveryJavaMethod() {
    using M = CIOSModule;
    using Effects = CLongEffectSound;
    // The fold over the comma calls the functions in the order listed. A function pointer carries
    // no default arguments, so only functions without parameters fit here.
    const auto callAll = [](auto... functions) { (functions(), ...); };
    // The text "text" arrives as a const char* and is converted to each function's own parameter
    // type.
    const auto callAllWith = [](auto argument, auto... functions) { (functions(argument), ...); };

    callAll(M::ModelName, M::ModelOSVersion, M::ModelDeviceId, M::GetBundleVersion, M::getSdkVersion,
            M::GetCurrentLanguage, M::GetCurrentCountryCode, M::GetMobileCountryCode, M::GetDeepLinkCode,
            M::GetTimeZone, M::GetGMTcity, M::CheckNetworkStatus, M::GetNetworkType, M::getInternalSpace,
            M::canDownloadInternalSpace, M::canPresentFbShare, M::GetNotificationStat, M::ShowActivityView,
            M::HideActivityView, M::OnRateView, M::GetImageInPhotoAlbum, M::GetImageInCamera, M::sendSms,
            M::sendMail, M::OnFBLogin, M::OnFBSessionCheck, M::OnFBSessionDisconnect, M::GetFBData,
            M::GetInvitableFriend, M::addIAPTransactionObserver, M::getPurchases, M::getIapType,
            M::isStoredEventCode, M::isStoredShareCode, M::isStoredPushCode);
    callAllWith("text", M::OpenUrl, M::ShareToTimeline, M::removeFolder, M::sendAppTrackingPurchaseEvent,
                M::sendAppTrackingVariousEvent);
    // With true, getStoredEventCode also takes the code away, so the isStored questions are asked
    // before it.
    callAllWith(true, M::getStoredEventCode, M::getStoredShareCode, M::getStoredPushCode,
                M::getStoredPushType, M::SetNotificationStat);
    callAllWith(1, M::showLikeBtn, M::clearLocalPush, M::OnFBOpenGraphLevelUp);
    // One character of two UTF-8 bytes and one beyond 16 bits, which Java holds as a surrogate
    // pair, so the conversion of text is exercised too.
    M::ShowAlert("caf\u00e9 \U0001F3B0", "message");
    M::setLocalPush(7, 60);
    M::InviteFriends("1,2", "message");
    M::RequestFriend("1", {}, {});
    M::OnShare("text", {}, {});
    M::OnFBDailyBonusPost("", "", "", "", {}, {});
    // The amount is above 4,294,967,295, the largest unsigned 32-bit number, so it needs a 64-bit
    // parameter all the way.
    M::OnFBOpenGraphJackpot(5'000'000'000, "Fire");
    M::OnFBOpenGraphPlay(1, "Fire");
    M::sendActionLog({});
    M::sendSoundLog({});
    M::sendCommonLog("", "", "", "", "", "");
    CIOSPass::setPasscodeWrite("service", "key", "value");
    CIOSPass::setPasscodeRead("service", "key");

    hostplugin::AndroidPlugin& plugins = hostplugin::plugins();
    plugins.helper.askQuit();
    plugins.push.isActive();
    plugins.iab.__getDelegate()->onGetPurchasesCompleted(hostplugin::kBillingOk, {});
    plugins.iab.purchase("chips");
    plugins.iab.consume("chips");
    plugins.iab.getSkuDetails(std::vector<std::string>{"a", "b"});
    plugins.iab.requestDeviceAdvertiseId();

    // The calls for voice.mp3 come after it was started, and unloading everything comes last.
    Effects::playAllLongEffect();
    Effects::playLongEffect("voice.mp3", true);
    Effects::setLongEffectMainVolume(0.25f);
    callAllWith("voice.mp3", Effects::preloadLongEffect, Effects::pauseLongEffect, Effects::resumeLongEffect,
                Effects::stopLongEffect);
    callAll(Effects::isLongEffectPlaying, Effects::pauseAllLongEffect, Effects::resumeAllLongEffect,
            Effects::getLongEffectMainVolume, Effects::unloadAllLongEffect);
}

}  // namespace test
