// The two ways a session starts: the full login, and the re-check that follows every reconnect.
#include <cstdlib>

#include "core/bonus_records.h"
#include "core/settings.h"
#include "core/slot_info_manager.h"
#include "engine/user_defaults.h"
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"
#include "net/web/http_request.h"

using namespace net;

// What both replies say about the chips and the session.
struct net::LoginSession {
    Money balance = 0;
    Money coinAdd = 0;  // granted since the last login, and not part of `balance`
    bool same = false;  // the server still knows this device's session
};

namespace {

// The longest texts that the server takes.
constexpr size_t kMaxDeviceId = 511;
constexpr size_t kMaxLocaleCode = 15;
constexpr size_t kMaxDeepLink = 127;
constexpr size_t kMaxAppVersion = 31;

// The reply picks each pot's cap by a flag: 1 means the lower one, any other value the higher.
constexpr Money kLowMyPotCap = 1'000'000'000;
constexpr Money kHighMyPotCap = 5'000'000'000;
constexpr int kDefaultTutorialMode = 2;
enum SignInMode { kGuestSignIn = 1, kFacebookSignIn = 2 };

// The fields without which a login reply is worthless, in the order in which they follow the photo's address.
struct Account {
    Money balance;
    int level, exp, expNext;
    int newMessages, gifts;
    int updateType, vipLobbyPass, vipLobbyAccess;
    Money slotMyPot, pokerMyPot;
    bool lowSlotCap, lowPokerCap;
    int64_t revision, resultSeconds;
    Money coinAdd;
};

Account readAccount(CPacketData& packet) {
    // A braced list is evaluated from left to right, so these reads follow the packet. Moving a
    // field here means moving it in the struct too, and both must keep the order of the wire.
    return {.balance = packet.ReadBigInt(),
            .level = packet.ReadTinyInt(),
            .exp = packet.ReadInt(),
            .expNext = packet.ReadInt(),
            .newMessages = packet.ReadShortInt(),
            .gifts = packet.ReadShortInt(),
            .updateType = packet.ReadTinyInt(),
            .vipLobbyPass = packet.ReadTinyInt(),
            .vipLobbyAccess = packet.ReadTinyInt(),
            .slotMyPot = packet.ReadBigInt(),
            .pokerMyPot = packet.ReadBigInt(),
            .lowSlotCap = packet.ReadTinyInt() == 1,
            .lowPokerCap = packet.ReadTinyInt() == 1,
            .revision = packet.ReadBigInt(),
            .resultSeconds = packet.ReadBigInt(),
            .coinAdd = packet.ReadBigInt()};
}

// Leaves out balance and coinAdd, which a fresh and a continued session book differently.
void storeAccount(const Account& account) {
    CUserInfo& user = player();
    user.m_Level = account.level;
    user.m_Exp = account.exp;
    user.m_ExpNext = account.expNext;
    user.m_NewMailCount = account.newMessages + engine::UserDefaults::instance().getInt("newMailCount");
    user.m_GiftCollectCount = account.gifts;
    user.m_UpdateType = account.updateType;
    user.m_VipLobbyPass = account.vipLobbyPass;
    user.m_VipLobbyAccess = account.vipLobbyAccess;
    user.m_SlotMyPot = account.slotMyPot;
    user.m_VideoPokerMyPot = account.pokerMyPot;
    user.m_SlotMyPotMax = account.lowSlotCap ? kLowMyPotCap : kHighMyPotCap;
    user.m_VideoPokerMyPotMax = account.lowPokerCap ? kLowMyPotCap : kHighMyPotCap;
    setRevision(account.revision, account.resultSeconds);
}

// True when the session is the one this device already had. The first reply of a run names it.
bool readSession(CPacketData& packet) {
    // Both values are read before the choice, so the packet stays in step either way. With no key
    // stored yet, an offered 7 is kept and the answer is false; a later reply counts as the same
    // session if its second value is 7, and a 9 leaves the stored key alone.
    const int64_t offered = packet.ReadBigInt();
    const int64_t current = packet.ReadBigInt();
    if (player().m_SessionKey != 0) return player().m_SessionKey == current;
    player().m_SessionKey = offered;
    return false;
}

void readMaintainedSlots(CPacketData& packet) {
    CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    catalogue.RemoveAllMaSlotList();
    int gameType = 0;
    // Stops at the count or at the first failed read, so a short reply adds no entry with a stale
    // number.
    for (int left = packet.ReadShortInt(); left > 0 && packet.ReadInt(gameType); --left) {
        catalogue.AddMaintainedSlot(gameType);
    }
}

void readPartyFlag(CPacketData& packet) {
    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    if (packet.ReadTinyInt() == 1) {
        party.m_PartyActive = true;
    } else {
        party.InitJackpotParty();
    }
}

// The server names a guest; a Facebook player keeps what Facebook said.
template <class Field>
void readGuestText(CPacketData& packet, Field& field) {
    // Read for a Facebook player too, to reach the fields behind it.
    std::string text = packet.ReadString();
    if (player().m_IsSingleLogin) field = std::move(text);
}

// The end of the login reply, any part of which an older server leaves out.
void readExtras(CPacketData& packet) {
    CUserInfo& user = player();
    // Read only to step over it; the fields after it would shift otherwise.
    packet.ReadTinyInt();
    readGuestText(packet, user.m_UserId);
    // Read into locals first: inside the call's argument list the order of the three reads would
    // be open.
    const int grade = packet.ReadTinyInt();
    const int points = static_cast<int>(packet.ReadBigInt());
    const int pointsNext = static_cast<int>(packet.ReadBigInt());
    user.SetMembershipInfo(grade, points, pointsNext);
    user.m_ServerAppVersion = packet.ReadString();
    user.m_WelcomeBackBonus = packet.ReadInt();
    user.m_ElapsedLoginTime = packet.ReadInt();
    readMaintainedSlots(packet);
    user.m_FacebookShareImgUrl = packet.ReadString();
    // Set first, for a reply that ends before the mode.
    user.m_TutorialMode = kDefaultTutorialMode;
    packet.ReadTinyInt(user.m_TutorialMode);
    packet.ReadTinyInt();
    readGuestText(packet, user.m_NickName);
    user.m_IndividualBoostCount = packet.ReadTinyInt();
}

void logLogin(Money balance) {
    constexpr const char* kFrom = "LOGIN_CHECK CGameNetwork::OnLoginCallback()";
    const CUserInfo& user = player();
    engine::logInfo("ISUPDATE : %d", user.m_UpdateType);
    engine::logInfo("isTutorial = %d", user.m_TutorialMode);
    engine::logInfo("%s / useridx: %" PRId64 ", coin: %" PRId64
                    ", Welcomeback_Bonus: %d, elapsed_logintime: %d",
                    kFrom, user.m_UserIdx.get(), balance, user.m_WelcomeBackBonus, user.m_ElapsedLoginTime);
    engine::logInfo("%s / IsNewUser: %d", kFrom, user.m_IsNewUser);
    engine::logInfo("%s / isTutorial: %d", kFrom, user.m_TutorialMode);
    engine::logInfo("%s / FacebookShareImgUrl: %s", kFrom, user.m_FacebookShareImgUrl.c_str());
    engine::logInfo("%s / serverLastUpdateTime: %" PRId64, kFrom, user.m_ServerRevision);
}

// Expects startFreshSession to have run. With a balance of 1000 and 50 added, coin says 1000 and
// actionDetail 1050, as m_ServerCoin already includes the grant.
void sendLoginRecord(const LoginSession& session) {
    const CUserInfo& user = player();
    CIOSModule::sendActionLog({.playerId = user.m_UserId,
                               .category = "NETWORK",
                               .categoryInfo = "coinadd : " + std::to_string(session.coinAdd),
                               .action = "LOGIN",
                               .actionInfo = user.m_AppVersion,
                               .coin = std::to_string(session.balance),
                               .actionDetail = std::to_string(user.m_ServerCoin)});
}

TinyInt guestStoreType() { return player().m_IsSingleLogin ? storeType() : TinyInt{0}; }

// The call reads, despite its name; a stored product key is the mark of a pending purchase.
bool hasPendingPurchase() {
    return !CIOSPass::setPasscodeRead(pendingPurchase::kService, pendingPurchase::kProductKey).empty();
}

// Whether the server's balance is ahead of the confirmed one by exactly the pending purchase.
bool wasPurchaseCredited(Money serverBalance) {
    // The difference is kept even when it does not match. With 1000 confirmed and 500 pending, a
    // server balance of 1500 gives 500 and true, 1600 gives 600 and false. The answer depends on
    // m_ServerCoin, so ask before changing that balance.
    player().m_CreditedPurchaseCoin = serverBalance - player().m_ServerCoin;
    return player().m_CreditedPurchaseCoin == player().m_PendingPurchaseCoin;
}

void forgetDailyRewards() {
    CCustomFreeSpinInfo::sharedInstance()->InitDailyStampInfo();
    CDailyBonusInfo::sharedInstance()->InitData();
}

}  // namespace

bool CGameNetwork::Login() {
    if (!m_Connected) return false;
    CUserInfo& user = player();
    const std::string deviceId = CIOSModule::ModelDeviceId().substr(0, kMaxDeviceId);
    const std::string country = CIOSModule::GetCurrentCountryCode().substr(0, kMaxLocaleCode);
    const std::string language = CIOSModule::GetCurrentLanguage().substr(0, kMaxLocaleCode);
    const std::string deepLink = CIOSModule::GetDeepLinkCode().substr(0, kMaxDeepLink);
    const std::string simCountry = CIOSModule::GetMobileCountryCode().substr(0, kMaxLocaleCode);
    // A guest's id is the device id, already cut to the server's limit, so both fields of the
    // packet carry the same text.
    if (user.m_IsSingleLogin) user.m_UserId = deviceId;
    const std::string token =
        user.m_IsSingleLogin ? "" : CIOSPass::setPasscodeRead(signInToken::kService, signInToken::kKey);
    user.m_LastMailIdx = engine::UserDefaults::instance().getInt("lastMailIdx");
    // A full login starts again from the configured key; the reply brings the next one through
    // readPacketKey.
    m_PacketKey = core::settings().initialPacketKey;

    constexpr const char* kFrom = "LOGIN_CHECK CGameNetwork::Login()";
    engine::logInfo("%s / user id : %s", kFrom, masked(user.m_UserId));
    engine::logInfo("%s / GetCurrentLanguage : %s", kFrom, language.c_str());
    engine::logInfo("%s / GetCurrentCountryCode : %s", kFrom, country.c_str());
    engine::logInfo("%s / GetDeepLinkCode : %s", kFrom, deepLink.c_str());
    engine::logInfo("%s / SIMcountryCode : %s", kFrom, simCountry.c_str());
    engine::logInfo("%s / UUID : %s , Bundle Version : %s", kFrom, masked(user.m_DeviceToken),
                    user.m_AppVersion.c_str());

    // Last comes the token of a social sign-in: a social id alone, which other players see, signs nobody in.
    return SendData(makePacket(
        Command::Login, {this, &CGameNetwork::OnLoginCallback}, String{user.m_UserId},
        String{user.m_FirstName}, String{user.m_LastName}, String{user.m_NickName}, TinyInt{user.m_Sex},
        String{user.m_DeviceToken}, Int{user.m_LastMailIdx}, String{user.m_AppVersion},
        TinyInt{CIOSModule::GetNotificationStat()}, storeType(), String{user.m_DeviceModel},
        String{user.m_OsVersion}, BigInt{user.m_SessionKey}, Int{user.m_LoginRandom}, guestStoreType(),
        TinyInt{CIOSModule::getSdkVersion()}, String{deviceId}, TinyInt{0}, String{country}, String{language},
        String{deepLink}, Int{std::atoi(simCountry.c_str())}, TinyInt{user.m_AllowDuplicate}, String{token}));
}

// Reads the account into a local, and stores it only once complete() has confirmed the required
// fields. Then come the optional fields, and then one of three courses: a fresh start, a continued
// session or a duplicate. The steps must keep the packet's order, since every read moves on to the
// next field.
void CGameNetwork::OnLoginCallback(CPacketData& packet) {
    engine::logInfo("CGameNetwork::OnLoginCallback");
    DeleteQueueRequest(Command::Login);
    CUserInfo& user = player();

    packet.ReadBigInt(m_UserIndexCache);
    const bool isNewUser = packet.ReadTinyInt() != 0;
    readPacketKey(packet);
    if (std::string url = packet.ReadString(); packet.ok()) user.m_PhotoUrl = std::move(url);
    const Account account = readAccount(packet);
    // A cut-off reply ends here: the account stays as it was and finishLogin does not run, so
    // m_LoggedIn is not set.
    if (!packet.complete()) return;

    user.m_UserIdx = m_UserIndexCache;
    user.m_IsNewUser = isNewUser;
    storeAccount(account);
    packet.ReadTinyInt();
    readPartyFlag(packet);
    // readSession takes the next two numbers from the packet, so it must run between the party
    // flag and the extras.
    const LoginSession session{account.balance, account.coinAdd, readSession(packet)};
    readExtras(packet);
    user.DrawLoginRandom();
    if (user.m_IndividualBoostCount >= 1) RequestIndividualSlotBoost();
    logLogin(session.balance);

    if (m_FreshLogin) {
        startFreshSession(session);
        sendLoginRecord(session);
    } else {
        // m_AllowDuplicate lets play go on although the session keys differ; finishLogin then
        // clears it, so it counts for one login only.
        session.same || user.m_AllowDuplicate ? continueSession(session) : reportDuplicateLogin();
        forgetDailyRewards();
    }
    engine::UserDefaults::instance().setBool("isSingleOn", user.m_IsSingleLogin);
    // An int despite its name: 1 for a guest, 2 for Facebook. A test for non-zero would not tell
    // them apart.
    engine::UserDefaults::instance().setInt("isFacebookOn",
                                            user.m_IsSingleLogin ? kGuestSignIn : kFacebookSignIn);
    finishLogin();
    RequestPushOn();
    CVMHttpRequest::sharedInstance()->PostRequest(
        core::settings().profileUrl + "/user/user_access_ip.php?useridx=" + std::to_string(user.m_UserIdx),
        {});
}

// Presents the session key and m_LoginRandom already held. No sign-in token goes along, and
// m_PacketKey is not reset as in Login().
bool CGameNetwork::LoginRecheck() {
    const CUserInfo& user = player();
    const std::string id = user.m_IsSingleLogin ? CIOSModule::ModelDeviceId() : user.m_UserId;
    const std::string version = user.m_AppVersion.str().substr(0, kMaxAppVersion);

    constexpr const char* kFrom = "LOGIN_CHECK CGameNetwork::LoginRecheck()";
    engine::logInfo("%s / user id : %s", kFrom, masked(id));
    engine::logInfo("%s / UUID : %s , Bundle Version : %s", kFrom, masked(user.m_DeviceToken),
                    version.c_str());

    return SendData(makePacket(Command::LoginRecheck, {this, &CGameNetwork::OnLoginRecheckCallback},
                               String{id}, guestStoreType(), storeType(), BigInt{user.m_SessionKey},
                               Int{user.m_LoginRandom}, String{user.m_DeviceToken}, TinyInt{0},
                               String{version}));
}

void CGameNetwork::OnLoginRecheckCallback(CPacketData& packet) {
    engine::logInfo("CGameNetwork::OnLoginRecheckCallback");
    DeleteQueueRequest(Command::LoginRecheck);

    packet.ReadBigInt(m_UserIndexCache);
    readPacketKey(packet);
    const int64_t revision = packet.ReadBigInt();
    const int64_t resultSeconds = packet.ReadBigInt();
    LoginSession session{.balance = packet.ReadBigInt(), .coinAdd = packet.ReadBigInt()};
    if (!packet.complete()) return;

    player().m_UserIdx = m_UserIndexCache;
    setRevision(revision, resultSeconds);
    session.same = readSession(packet);
    readMaintainedSlots(packet);
    player().m_FacebookShareImgUrl = packet.ReadString();
    engine::logInfo("LOGIN_CHECK CGameNetwork::OnLoginRecheckCallback() / useridx: %" PRId64
                    ", coin: %" PRId64,
                    m_UserIndexCache, session.balance);

    // reportDuplicateLogin sets m_FreshLogin again, so the reply after a duplicate adopts the
    // server's balance even if it is only a re-check.
    if (m_FreshLogin) {
        startFreshSession(session);
    } else {
        // m_AllowDuplicate has no say here, unlike after a full login.
        session.same ? resumeSession(session) : reportDuplicateLogin();
        forgetDailyRewards();
    }
    finishLogin();
}

void CGameNetwork::readPacketKey(CPacketData& packet) {
    // A missing key keeps the present one. Only the low byte is taken: 300 would become 44.
    if (int key = 0; packet.ReadInt(key)) m_PacketKey = static_cast<uint8_t>(key);
}

// Only here does the server's balance replace the device's.
void CGameNetwork::startFreshSession(const LoginSession& session) {
    CUserInfo& user = player();
    const Money balance = session.balance + session.coinAdd;
    user.m_ServerCoin = balance;
    // A new player's m_Coin and m_DisplayCoin start at 0 while m_ServerCoin holds the full sum.
    // After a full login m_IsNewUser must therefore be stored before this runs.
    user.m_Coin = user.m_DisplayCoin = user.m_IsNewUser ? 0 : balance;
    // setRevision has already stored the result count in milliseconds: for 12 seconds that is
    // 12000, so the next sequence is 12001.
    advanceResultSeq();
    m_FreshLogin = false;
    m_balanceInDoubt = false;
}

// A full login in the middle of play, with which the player takes the session back from another device.
void CGameNetwork::continueSession(const LoginSession& session) {
    if (hasPendingPurchase()) {
        if (wasPurchaseCredited(session.balance)) {
            // Only the confirmed balance moves; m_Coin and the purchase amounts stay as they are.
            player().m_ServerCoin = session.balance;
        } else {
            forgetPurchaseCoins();
        }
    }
    // Must follow the purchase check, which compares against m_ServerCoin. With 1000 confirmed,
    // 500 pending and 50 granted, the server says 1500: the check matches, and m_ServerCoin
    // becomes 1500, then 1550. Crediting first would make the difference 450, and the purchase
    // would look unpaid.
    if (session.coinAdd > 0) creditConfirmed(session.coinAdd);
    UpdateRevisionCoin();
}

// After a reconnect, which may have cost the reply to a purchase report.
void CGameNetwork::resumeSession(const LoginSession& session) {
    CUserInfo& user = player();
    if (hasPendingPurchase()) {
        const bool inProgress = user.GetPurchaseRevisionCheck();
        if (!wasPurchaseCredited(session.balance)) {
            // While the purchase check is still open, the amounts are kept for a later comparison.
            if (!inProgress) forgetPurchaseCoins();
        } else if (session.balance > 0) {
            user.m_ServerCoin = session.balance;
            // An open check is closed here: m_Coin takes the server's balance, and the purchase
            // amounts go back to 0. Without one, m_Coin keeps its value and only m_ServerCoin
            // moves.
            if (inProgress) {
                user.SetPurchaseRevisionCheck(false);
                user.m_Coin = session.balance;
                forgetPurchaseCoins();
            }
        }
    }
    // Comes last, because the balance does not include the grant and the assignments above would
    // overwrite it.
    if (session.coinAdd > 0) creditConfirmed(session.coinAdd);
}

void CGameNetwork::reportDuplicateLogin() {
    OnClearDataPacket();
    m_FreshLogin = true;
    m_balanceInDoubt = false;  // the other device's balance holds now
    core::post("USER_LOGIN_DUPLICATE");
}

void CGameNetwork::finishLogin() {
    m_LoggedIn = true;
    player().m_AllowDuplicate = false;
    // exchange() reads and clears the flag in one step, so one return from the background posts
    // this once.
    if (std::exchange(m_FromBackground, false)) core::post("USER_CLOSE_CONNECTING_TO_SERVER");
    CheckLocalStorage();
    SendGMTtimeZone(CIOSModule::GetTimeZone(), CIOSModule::GetGMTcity());
    SetDailyStampLocalPush();
}
