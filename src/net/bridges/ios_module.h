// The one door to the device: its facts, dialogs, store, social network, web log and keystore. Any thread may
// call, except where the player record is read (purchases, help page, stories, purgeSound).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/ports.h"
#include "engine/ref.h"
#include "net/text_map.h"

namespace net {

enum NetworkStatus { kNotReachable = 0, kWifi = 1 };  // any other value is mobile data
inline constexpr int kWifiNetworkType = 3;

// Where a paid purchase is kept until the server has confirmed it.
namespace pendingPurchase {
inline constexpr const char* kService = "IOSPURCHASE";
inline constexpr const char* kProductKey = "PRODUCTKEY";
inline constexpr const char* kTransactionId = "TRANSACTIONID";
inline constexpr const char* kReceipt = "RECEIPT";
inline constexpr const char* kSignature = "SIGNATURE";
}  // namespace pendingPurchase

// Where the social network's sign-in leaves the token that the game server asks of a social id, which other
// players can see.
namespace signInToken {
inline constexpr const char* kService = "FACEBOOK";
inline constexpr const char* kKey = "SIGNINTOKEN";
}  // namespace signInToken

// The facade as the layer below sees it; belongs in core::ports().
core::Platform& platformPort();

}  // namespace net

class CIOSModule {
public:
    using Text = const std::string&;
    using Callback = engine::Callback<>;

    // Device and platform facts
    static std::string ModelName();
    static std::string ModelDevice();
    static std::string ModelOSVersion();
    static std::string ModelDeviceId();
    static std::string GetBundleVersion();
    static int getSdkVersion();
    static std::string GetCurrentLanguage();
    static std::string GetCurrentCountryCode();
    static std::string GetMobileCountryCode();
    static std::string GetDeepLinkCode();
    static int GetTimeZone();
    static std::string GetGMTcity();
    static int CheckNetworkStatus();
    static int GetNetworkType();
    static std::int64_t getInternalSpace();
    static bool canDownloadInternalSpace();
    static bool canPresentFbShare();
    static bool GetNotificationStat();
    static bool checkiOS7() { return false; }
    static bool SystemVersionEqualTo(Text) { return true; }
    static bool SystemVersionGreaterThan(Text) { return false; }
    static bool SystemVersionGreaterThanOrEqualTo(Text) { return false; }
    static bool SystemVersionLessThan(Text) { return false; }
    static bool SystemVersionLessThanOrEqualTo(Text) { return false; }

    // User interface and links
    static void ShowActivityView();
    static void HideActivityView();
    static void ShowAlert(Text title, Text message);
    static void OnRateView();
    static void ShowUpdate();
    static void OpenUrl(Text url);
    static void OnHelpCenter();
    static void OnWebView(Text) {}
    static void ShareToTimeline(Text url);
    static void showLikeBtn(int kind);
    // The picture arrives as "receive_user_photo_image"; see net::ReceivePhoto().
    static void GetImageInPhotoAlbum();
    static void GetImageInCamera();
    static void sendSms();
    static void sendMail();
    static void removeFolder(Text path);

    // Facebook. Results are notifications (see facebook.h), or one of two callbacks run on the main thread.
    // Pass {this, &Popup::OnShared} to have a callback dropped with its popup.
    static void OnFBLogin();
    static int OnFBSessionCheck();
    static void OnFBSessionDisconnect();
    static int OnFBAppCheck() { return 0; }
    static void GetFBData();
    static void GetFriendList();
    static void GetInvitableFriend();
    static void InviteFriends(Text recipients, Text message);
    static void RequestFriend(Text text, Callback onComplete, Callback onFailed);

    // Stories. What the two texts hold depends on the kind:
    //   "bigwin_1" to "bigwin_3", "jackpot"   amount, machine
    //   "levelup"                             reward, level; the only kind that uses imageName
    //   "spinathon"                           machine, place
    //   "welcomeback"                         nothing
    static void OnShareWithoutImage(Text kind, Text text2, Text text3, Text shareCode, Text imageName,
                                    Callback onComplete, Callback onFailed);
    static void OnFBDailyBonusPost(Text amountText, Text wonText, Text playerName, Text shareCode,
                                   Callback onComplete, Callback onFailed);
    static void OnShare(Text text, Callback onComplete, Callback onFailed);
    static void OnFBOpenGraphLevelUp(int level);
    static void OnFBOpenGraphJackpot(Money amount, Text text);
    static void OnFBOpenGraphPlay(int gameType, Text name);

    // Store, tracking and push
    static void addIAPTransactionObserver();
    static void removeIAPTransactionObserver() {}
    // Ends in "purchase_success_event" or "purchase_fail_event", unless it repeats a tap just made.
    static void OnPurchase(Text productId);
    static void getPurchases();
    static int getIapType();
    static void requestDeviceAdvertiseId() {}
    static void updateDeviceAdvertiseId(Text) {}
    static void sendAppTrackingPurchaseEvent(Text event);
    static void sendAppTrackingVariousEvent(Text event);
    static void SetNotificationStat(bool on);
    static void setLocalPush(int id, int seconds);
    static void clearLocalPush(int id);
    static std::string getStoredEventCode(bool consume);
    static std::string getStoredShareCode(bool consume);
    static std::string getStoredPushCode(bool consume);
    static std::string getStoredPushType(bool consume);
    static bool isStoredEventCode();
    static bool isStoredShareCode();
    static bool isStoredPushCode();

    // Web log. The first two texts of the long forms are not sent.
    static void sendActionLog(const core::LogRecord& record);
    static void sendSoundLog(const core::LogRecord& record);
    static void sendActionLog(Text, Text, Text playerId, Text category, Text categoryInfo, Text action,
                              Text actionInfo, Text stayTime, Text isPlayNow, Text coin, Text actionDetail);
    static void sendSoundLog(Text, Text, Text playerId, Text category, Text categoryInfo, Text action,
                             Text actionInfo, Text stayTime, Text isPlayNow, Text coin, Text actionDetail);
    static void sendCommonLog(Text, Text, Text playerId, Text command, Text error, Text latency);
    // An action record with the player's id and both balances filled in. Main thread.
    static void logPlayerAction(Text category, Text categoryInfo, Text action, Text actionInfo);
    static void purgeSound(int inForeground);

    // Lists of records as JSON arrays. Reading appends, and keeps only objects and their string members.
    static void writeDequeOfMapToFile(const std::deque<net::TextMap>& list, Text path);
    static void readFileToDequeOfMap(std::deque<net::TextMap>& list, Text path);
    static void FriendsObjectToVector(Text json, std::vector<net::TextMap>& list);
};

class CIOSPass {
public:
    // Writing the empty text clears an entry.
    static bool setPasscodeWrite(const std::string& service, const std::string& key,
                                 const std::string& value);
    static std::string setPasscodeRead(const std::string& service, const std::string& key);
};
