// The bridge to the app's general device helper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/money.h"
#include "net/bridges/plugin_base.h"

namespace hostplugin {

// What the Java side asks of the game and tells it. The balances are plain return values, so they
// are read on whichever thread asks.
class HelperDelegate {
public:
    virtual ~HelperDelegate() = default;
    virtual Money GetUserCoin() = 0;
    virtual Money GetUserNetworkCoin() = 0;
    // The argument is only a view: an implementation that needs the photo after it returns must
    // copy it.
    virtual void OnReceivedImage(std::string_view bytes) = 0;
};

class DefaultHelperDelegate : public HelperDelegate {
public:
    // The two balances come from different fields of CUserInfo, m_Coin and m_ServerCoin, and need
    // not be equal.
    Money GetUserCoin() override;
    Money GetUserNetworkCoin() override;
    // Hands the bytes to net::ReceivePhoto() on the main thread.
    void OnReceivedImage(std::string_view bytes) override;
};

// Each method is one call to Java and keeps nothing here. The quoted name and the type in
// call<T>() have to agree with the Java method, since JNI finds methods by name and signature; the
// C++ compiler can check neither.
class HelperPlugin : public AnsweringPlugin<HelperDelegate> {
public:
    // Written with slashes, as JNI names classes. Being static, it can be handed to the base
    // before this object is constructed.
    static constexpr const char* kJavaClass = "hostbridge/helper/HelperBridge";

    HelperPlugin() : AnsweringPlugin(kJavaClass) {}

    // ios_module.h has separate codes for these two: Wi-Fi is 1 as a NetworkStatus but 3 as a
    // network type, so one result must not be tested against the other's constants.
    int getNetworkStatusSafely() const { return call<int>("getNetworkStatus"); }
    int getNetworkType() const { return call<int>("getNetworkType"); }

    std::string getAppVersion() const { return call<std::string>("getAppVersion"); }
    std::string getModelName() const { return call<std::string>("getModelName"); }
    std::string getOSVersion() const { return call<std::string>("getOSVersion"); }
    int getSdkVersion() const { return call<int>("getSdkVersion"); }
    std::string getDeviceId() const { return call<std::string>("getDeviceId"); }
    std::string getCurrentLanguage() const { return call<std::string>("getCurrentLanguage"); }
    std::string getCurrentCountryCode() const { return call<std::string>("getCurrentCountryCode"); }
    std::string getMobileCountryCode() const { return call<std::string>("getMobileCountryCode"); }
    int getTimeZoneValue() const { return call<int>("getTimeZoneValue"); }
    std::string getTimeZoneCity() const { return call<std::string>("getTimeZoneCity"); }

    bool canDownloadInternalSpace() const { return call<bool>("canDownloadInternalSpace"); }
    // Stays 64 bits wide on its way up through CIOSModule and core::Platform; an int would cut
    // large values.
    std::int64_t getInternalSpace() const { return call<std::int64_t>("getInternalSpace"); }
    void removeFolder(Text path) const { call("removeFolder", path); }

    void askQuit() const { call("askQuit"); }
    void showIndicator() const { call("showIndicator"); }
    void hideIndicator() const { call("hideIndicator"); }
    void showAlert(Text title, Text message) const { call("showAlert", title, message); }
    void openUrl(Text url) const { call("openUrl", url); }
    void openGooglePlay() const { call("openGooglePlay"); }
    // Returns no picture; the bytes come later through OnReceivedImage(). The Java names of this
    // and the next three methods begin with a capital, unlike the C++ ones.
    void getImageInPhotoAlbum() const { call("GetImageInPhotoAlbum"); }
    void getImageInCamera() const { call("GetImageInCamera"); }
    void sendSms() const { call("SendSms"); }
    void sendMail() const { call("SendMail"); }

    bool canPresentFbShare() const { return call<bool>("canPresentFbShare"); }
    void shareTimelineWithUrl(Text url) const { call("shareTimelineWithUrl", url); }
    void showLikeBtn(int kind) const { call("showLikeBtn", kind); }

    void sendAppTrackingPurchaseEvent(Text event) const { call("sendAppTrackingPurchaseEvent", event); }
    void sendAppTrackingVariousEvent(Text event) const { call("sendAppTrackingVariousEvent", event); }
    void setLocalPush(int id, int seconds) const { call("setLocalPush", id, seconds); }
    void clearLocalPush(int id) const { call("clearLocalPush", id); }

    // From the link or notification that opened the app.
    std::string getDeepLinkCode() const { return call<std::string>("getDeepLinkCode"); }
    std::string getStoredEventCode(bool consume) const {
        return call<std::string>("getStoredEventCode", consume);
    }
    std::string getStoredShareCode(bool consume) const {
        return call<std::string>("getStoredShareCode", consume);
    }
    std::string getStoredPushCode(bool consume) const {
        return call<std::string>("getStoredPushCode", consume);
    }
    std::string getStoredPushType(bool consume) const {
        return call<std::string>("getStoredPushType", consume);
    }
    // These take no consume flag, so asking does not request that the code be used up. There is no
    // such test for the push type.
    bool isStoredEventCode() const { return call<bool>("isStoredEventCode"); }
    bool isStoredShareCode() const { return call<bool>("isStoredShareCode"); }
    bool isStoredPushCode() const { return call<bool>("isStoredPushCode"); }
};

}  // namespace hostplugin

namespace net {

// The bytes of the photo picked last, until the profile editor has uploaded and cleared them. Main thread.
std::string& pickedPhoto();
// Takes a newly picked photo's bytes: the profile editor's own, which it puts in. Without one they replace
// pickedPhoto() as they are.
using PhotoReceiver = void (*)(const unsigned char* bytes, int length);
// Null goes back to filling pickedPhoto(). The receiver gets a pointer into bytes that the task of
// OnReceivedImage() owns, good only during the call, so it must copy what it keeps.
void setPhotoReceiver(PhotoReceiver receiver);
// Hands a newly picked photo to its receiver and tells the editor, which observes "receive_user_photo_image".
void ReceivePhoto(std::string_view bytes);

}  // namespace net
