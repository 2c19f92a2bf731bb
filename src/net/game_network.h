// The game server's client: the connection, the request queue, and one builder for each command.
//
// One request is in flight at a time. The queue belongs to the main thread, which serves it once a frame;
// the sender and receive threads only move bytes. So the frame in which a request leaves, what it is
// batched with and the frame in which it is answered never depend on how the threads were scheduled.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/money.h"
#include "engine/scheduler.h"
#include "net/command.h"
#include "net/packet.h"
#include "net/presenter.h"
#include "net/records.h"
#include "net/reply.h"

class CSocketBase;
namespace net {
struct LoginSession;
}

// A builder returns false when a guard refused the request; its reply then hears nothing.
class CGameNetwork : public engine::Schedulable {
public:
    using Command = net::Command;
    using Reply = net::Reply;

    static CGameNetwork* sharedInstance();
    void setPresenter(std::unique_ptr<net::Presenter> presenter) { m_presenter = std::move(presenter); }

    // The connection (connection.cpp). Connecting blocks while the ports are tried.
    void ConnectSocket();
    void OnReConnecte();
    void InitSocket();
    void CloseSocket();
    void OnCloseConnect();

    // The queue (queue.cpp).
    void DeleteQueueRequest(Command command);
    bool CheckQueueRequest(Command command) const;
    bool isInFlight(Command command) const;
    bool isIdle() const { return !m_CurrentPacket && m_PacketQueue.empty(); }
    void OnClearDataPacket();
    void OnClearDataPacketIndex(Command command);
    void CancelRequest(Command command);
    void SendHeartBeat();
    void ResetHeartbeatTick();

    // Login and session (requests/login.cpp, requests/session.cpp).
    bool Login();
    bool LogOut();
    bool UpdateRevisionCoin();
    bool UpdateDeviceInfo();
    bool SendGMTtimeZone(int timezone, std::string_view city);
    void SetDailyStampLocalPush();
    int64_t GetUserIndex();

    // Player, lobby and bonuses (requests/player.cpp).
    bool UpdateUserInfo(int kind, int value);
    bool GetLobbyInfo(Reply reply);
    bool IncreaseExp(int exp, Reply reply);
    bool UpdateDailyStamp(Reply reply);
    bool UpdateDailyBonusGame(int reward, Reply reply);
    bool UpdateEventDailyBonusGame(int reward, int64_t eventIdx, Reply reply);
    bool GetMysteryBoxReward(int store, Reply reply);
    bool OnGetWelcomeBackReward(int bonus, Reply reply);
    bool RequestPushOn();
    bool GetPushOnReward(Reply reply);
    bool SetPushNotification(bool on, Reply reply);
    bool sendTutorialFinish();
    bool CheckMembershipLevelUp(Reply reply);
    void OnCheckMembershipLevelUp(CPacketData& packet);
    bool UpdateMembershipLevelUp(int level, Reply reply);
    bool GetBonusRemainDate(Reply reply);
    bool GetUserInfo();
    bool GetUserCoinAdd();
    bool GetResourceInfo();

    // Jackpot parties (requests/jackpot_party.cpp).
    bool GetJackpotPartyInfo();
    bool GetPushJackpotPartyInfo();
    bool GetJackpotPartyRanking(Reply reply);
    bool UpdatePushJackpotParty(int room, int gameType);

    // Shop, purchases and offers (requests/shop.cpp).
    bool CheckBeforePurchase(Reply reply);
    bool BlockDuplication();
    bool AllowDuplication();
    void endPurchase();
    bool UpdatePurchase(const net::PurchaseReport& purchase, Reply reply);
    // What follows the chips in the reply to a purchase report. Announces a new grade.
    void readMembership(CPacketData& packet);
    // The reply of a purchase left over from an earlier run; m_OrderId names the order.
    void OnUpdatePurchaseCallback(CPacketData& packet);
    void OnUpdatePurchaseCallbackFailed(CPacketData& packet);
    bool GetPurchaseList(int store, Reply reply);
    bool GetRecommandPurchase(Reply reply);
    bool GetUserCouponInformation(Reply reply);
    bool GetSpecialOfferInfo(Command command, int store, Reply reply);
    bool GetSeasonOfferInfo(Command command, int store, Reply reply);
    bool GetPushPurchaseInfo(Reply reply);

    // Codes from links, notifications and the keyboard (requests/codes.cpp).
    bool CheckEventCode(std::string_view code);
    bool GetEventCoin(int64_t eventIdx);
    bool CheckShareCode(std::string_view code);
    bool CheckPushCode(std::string_view code, int pushType);
    bool CheckPromoCode(std::string_view code, Reply reply);
    bool CheckFanpageLike(bool liked);
    bool CheckShareType(int kind, Reply reply);
    bool UpdateShareChips(std::string_view text);
    bool UpdateAdvertiseId(std::string_view id);

    // Slot machines (requests/slot.cpp). The two reports move CUserInfo::m_ServerCoin.
    bool SlotLogin(int room, int gameType, Reply reply);
    bool SlotExit(int room, Money coin, int entry, Reply reply = {});
    bool SlotHeartBeat(int value, int flag, Reply reply);
    bool SlotSetTotalResult(const net::SpinReport& spin, Reply reply);
    bool SlotJackPotMoney(const net::JackpotReport& jackpot, Reply reply);
    bool RequestIndividualSlotBoost();
    bool GetCustomFreeSpinEvent(int gameType, int value2, int value3, Reply reply);
    bool CheckCustomFreeSpinEvent(Reply reply);
    bool ExitCustomFreeSpinEvent();
    bool GetSuperFreeSpinEvent(Reply reply);
    bool ExitSuperFreeSpinEvent(int eventIdx);
    bool SpecialBonusChipInfo(int room, int gameType, Reply reply);
    bool OnGetSpecialBonusChip(Reply reply);
    bool OnGetGamingVoucher(Money voucher, Money balance, Reply reply);
    bool GetMachineList(int kind, int gameType, Reply reply);
    bool GetMachineListExt(int kind, int gameType, Reply reply);
    bool GetVIPMachineInfo(int gameType, Reply reply);
    bool GetVIPLobbySlotTypes(Reply reply);
    bool GetSlotPopularSortOrder(Reply reply);
    bool GetJackpotInfo(Reply reply);

    // Video poker (requests/video_poker.cpp). These change no balance.
    bool VideoPokerLogin(int room, Reply reply);
    bool VideoPokerSetResult(const net::PokerReport& round, Reply reply);
    bool VideoPokerExit(int room, int game, int entry, Reply reply = {});
    bool VideoPokerJackpot(int room, int handBet, Money amount, std::string_view code, Reply reply);
    bool VideoPokerMypot(int room, int handBet, Money pot, std::string_view code, Reply reply);
    bool SendBigWinNotification(int room, int kind, Money win, std::string_view text, Reply reply);

    // Messages, gifts, friends and profiles (requests/social.cpp).
    bool GetMessageInfo(int start, Reply reply);
    bool GetMessageCountInfo(int lastMailIdx, Reply reply);
    bool GetSendGiftList(int start, int count, Reply reply);
    bool SendGift(int64_t friendIdx, int kind, Reply reply);
    bool SendGiftToAll(int kind, std::span<const int64_t> friends, Reply reply);
    bool GetCollectGiftInfo(Reply reply);
    bool CollectGift(int64_t giftIdx, Reply reply);
    bool CollectGiftAll(std::span<const int64_t> gifts, Reply reply);
    void GetFriendList();
    bool GetNewVmcFriendList(bool guest, int start, int count, Reply reply);
    bool GetVmcInviteFriendList(int start, int count, Reply reply);
    bool GetVmcFriendList(int start, int count, Reply reply);
    bool RequestFriendList(int64_t start, int count, Reply reply);
    bool RequestFriend(int64_t userIdx, Reply reply);
    bool AnswerFriendRequest(int64_t userIdx, bool accept, Reply reply);
    bool DeleteFriend(int64_t userIdx, Reply reply);
    bool FindFriend(int64_t userIdx, Reply reply);
    bool GetFriendMeList(int64_t start, int count, Reply reply);
    bool AddFriendMe(Reply reply);
    bool DeleteFriendMe(Reply reply);
    bool BanFriendMeUser(int64_t userIdx, Reply reply);
    bool GetUserProfile(int64_t userIdx, Reply reply);
    bool UpdateUserProfileInfo(const net::ProfileUpdate& profile, Reply reply);
    bool GetPhotoUploadKey(Reply reply);
    bool DeleteProfilePhoto(Reply reply);
    bool RequestDeviceMoveKey(Reply reply);
    bool CheckSwitchDevice(Reply reply);
    // Goes out at once, before any login; without a connection it fails at once.
    bool RegisterDevice(int64_t userIdx, std::string_view key, Reply reply);

    // Tournaments (requests/tournament.cpp).
    bool GetSpinathonLive(Reply reply);
    bool GetSpinathonHistory(Reply reply);
    bool SetSpinathonReward(int64_t tournamentIdx, Money reward, bool inMachine, Reply reply);
    bool GetSpinathonResult(int64_t tournamentIdx, Reply reply);
    bool SetSpinathonUpdate(int stars, Money win, Reply reply);
    bool GetSpinathonUserInfo(Reply reply);
    bool OnRetensionRewardData(Reply reply);

    bool m_Connected = false;
    bool m_LoggedIn = false;
    bool m_FreshLogin = true;       // a full login follows the next connect, so no re-check is sent
    bool m_FromBackground = false;  // the app has been in the background since the last login reply
    bool m_Reconnecting = false;    // InitSocket ran and no connect result came yet
    bool m_Paused = false;          // the app is in the background: nothing is sent, nothing times out
    int64_t m_UserIndexCache = 0;
    int64_t m_LastSendTime = 0;  // in milliseconds; drives the heartbeat
    static inline std::string m_OrderId;

private:
    using PacketPtr = net::PacketPtr;
    using LoginSession = net::LoginSession;

    CGameNetwork();

    void connect(const char* caller, const char* attempt);
    bool tryPorts();
    void reconnect();
    void OnSockClose();
    void OnSockIOError();
    void OnNetworkChange();
    void dropConnection();
    void recallCurrentPacket();
    std::string currentCommandText() const;
    void logSocketTrouble(const std::string& command, const char* what) const;

    // A request whose body starts with the user index, as all do but those that sign in.
    template <class... Fields>
    PacketPtr request(Command command, Reply reply, Fields... fields) {
        return net::makePacket(command, std::move(reply), net::BigInt{GetUserIndex()}, fields...);
    }
    PacketPtr balanceRequest(Command command, Reply reply);
    bool enqueue(PacketPtr packet);
    bool replaceQueued(PacketPtr packet);
    bool replaceAheadOfPurchase(PacketPtr packet);
    void serveQueue();
    void checkTimeOut();
    void onTimeOut(Command command);
    void abandonPurchase();
    void queueIdleWork();
    PacketPtr takeNextPacket();
    PacketPtr takeBatch();
    bool SendData(PacketPtr packet);
    void CleanCurrentPacket();
    void noteUnconfirmed(const CPacketData& packet);
    void restartHeartbeat();

    // The reply dispatch (dispatch.cpp).
    void OnDataReady();
    void handleBuiltIn(CPacketData& packet);
    void handleError(PacketPtr packet);
    void handleMalformed(PacketPtr packet);
    void giveUp(CPacketData& packet);
    void onHeartBeat(CPacketData& packet);
    void showPopup(net::Popup popup, int variant = 0);
    void showNotice(net::Notice notice);

    bool LoginRecheck();
    void readPacketKey(CPacketData& packet);
    void OnLoginCallback(CPacketData& packet);
    void OnLoginRecheckCallback(CPacketData& packet);
    void startFreshSession(const LoginSession& session);
    void continueSession(const LoginSession& session);
    void resumeSession(const LoginSession& session);
    void reportDuplicateLogin();
    void finishLogin();
    void CheckLocalStorage();
    void OnSendLocalStorageCallBack(CPacketData& packet);
    void OnFailLocalStorageCallBack();

    void CheckPushOnRewardCallback(CPacketData& packet);
    void OnGetUserInfoCallback(CPacketData& packet);
    void OnGetResourceInfoCallback(CPacketData& packet);
    void OnJackpotPartyInfoCallback(CPacketData& packet);
    void OnPushJackpotPartyInfoCallback(CPacketData& packet);
    void OnCheckEventCodeCallback(CPacketData& packet);
    void OnGetEventCoinCallback(CPacketData& packet);
    void OnCheckShareCodeCallback(CPacketData& packet);
    void OnCheckPushCodeCallback(CPacketData& packet);
    void OnCheckFanpageLikeCallback(CPacketData& packet);
    void OnRequestIndividualSlotBoost(CPacketData& packet);

    std::unique_ptr<net::Presenter> m_presenter;
    std::shared_ptr<CSocketBase> m_Socket;
    int m_Port = 0;
    uint8_t m_PacketKey;
    int m_PacketNumber = 0;

    std::deque<PacketPtr> m_PacketQueue;
    PacketPtr m_CurrentPacket;
    int m_ResendCount = 0;

    int64_t m_nextTimeOutCheck = 0;
    Command m_DelayedCommand = Command::None;
    int m_DelayedCount = 0;
    Command m_DropCommand = Command::None;
    // The server may have missed a bet or a win, or counted one twice; the balance is sent to settle it.
    bool m_balanceInDoubt = false;
};
