// Everything the client knows about the signed-in player. Written on the main thread only; the few fields
// that other threads read are Relaxed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/deadline.h"
#include "core/field_text.h"
#include "core/money.h"
#include "core/relaxed.h"
#include "engine/delegate.h"

class CUserInfo;

// Told of balance changes: the top bar.
class CUserInfoDelegate {
public:
    virtual void callBackCoinupdate(CUserInfo* user, Money balance) = 0;
    virtual void updateTopData() = 0;

protected:
    ~CUserInfoDelegate() = default;
};

namespace core {

enum StoreType { kAppleStore = 1, kGooglePlay = 2, kAmazonStore = 3 };
enum GameKind { kNoGame = 0, kSlotGame = 3, kVideoPokerGame = 5 };
enum Sex { kMale = 1, kFemale = 2 };

// Indexes of m_LobbyOnce: what the lobby does once per sign-in. The gaps are spare.
enum LobbyOnce {
    kOnceAdvertiseId = 0,
    kOnceSeasonOffer = 2,
    kOnceSpecialOffer,
    kOnceRetentionOffer,
    kOnceFirstPurchaseOffer,
    kOncePushedOffer,
    kOnceJackpotParty,
    kOnceTournamentReward = 9,
    kOnceGiftBox = 11,
    kLobbyOnceCount
};

struct Advertisement {
    int advIdx = 0;
    int advType = 0;
    int advMode = 0;
    std::string advText1;
    std::string advText2;
    std::string advText3;
};

// The fields of the player record that start afresh with every sign-in.
struct SignInFields {
    // Identity and session
    Relaxed<std::int64_t> m_UserIdx = 0;
    std::int64_t m_SessionKey = 0;  // a later login reply with another one means another device signed in
    int m_LoginRandom = 0;
    std::string m_UserId;
    // Names, versions and messages are cut to their fields; ids, tokens, addresses and paths are kept whole,
    // since a part of one names something else.
    core::FieldText<100> m_NickName;
    core::FieldText<100> m_FirstName;
    core::FieldText<100> m_LastName;
    std::string m_PhotoUrl;
    std::string m_PhotoPath;
    std::string m_NewSlotUrl;
    int m_NewSlotType = 0;
    int m_Sex = kMale;
    bool m_IsSingleLogin = false;  // a guest, bound to the device
    int m_TutorialSpinCount = 0;
    bool m_LoginDone = false;
    bool m_AllowDuplicate = false;
    bool m_SoundLogOn = false;  // the server wants touches and spins in the web log
    int m_SceneTag = 0;
    bool m_ProfileEdited = false;
    bool m_DownloadsAbandoned = false;

    // Chips and purchases
    Relaxed<Money> m_Coin = -1;  // -1 until the login reply
    Money m_DisplayCoin = -1;
    Relaxed<Money> m_ServerCoin = 0;  // as last confirmed by the server
    Money m_PendingPurchaseCoin = 0;
    Money m_CreditedPurchaseCoin = 0;
    Money m_LastPurchaseCoin = 0;
    Money m_GambleWin = 0;
    int m_VideoPokerMenuBet = 0;
    std::string m_ProductKey;
    std::string m_ProductOrder;
    std::string m_ProductReceipt;
    std::string m_ProductSignature;
    bool m_PurchaseRevisionCheck = false;  // a purchase is in progress
    int m_PurchaseOfferType = 0;
    int m_LastPurchaseClickTime = 0;
    bool m_PurchasesQueried = false;

    // Level, membership and bonuses
    int m_Level = 0;
    int m_Exp = 0;
    int m_ExpNext = 100;
    int m_VipGrade = -1;
    int m_VipPoint = 0;
    int m_VipPointNext = 0;
    int m_VipLobbyAccess = 0;
    int m_VipLobbyPass = 0;
    int m_MembershipLevelUp = 0;
    bool m_MembershipLevelUpShown = false;
    int m_OfferType = 0;
    int m_WelcomeBackBonus = 0;
    int m_ElapsedLoginTime = 0;  // seconds since the previous login
    int m_LuckyWheelSpinAgain = 0;
    Money m_SpecialBonusChip = 0;
    core::FieldText<256> m_SpecialBonusText;  // that came with the chips, for a guest; else empty
    Money m_GamingVoucherAmount = 0;
    std::array<int, 3> m_HotSlotType{};
    bool m_HotSlotPlayPending = false;
    bool m_WebPromotionPending = false;
    int m_PushOnPopupInterval = 7;  // days

    // Countdowns
    Deadline m_MysteryBoxTime{48 * 60 * 60};
    bool m_MysteryBoxTimeSet = false;
    Deadline m_SpinathonTime;
    Deadline m_RetensionOfferTime;
    Deadline m_PushJackpotPartyTime;
    Deadline m_PushOfferTime;

    // Messages and gifts
    int m_LastMailIdx = 0;
    int m_NewMailCount = 0;
    int m_FriendRequestCount = 0;
    int m_GiftCount = 0;
    int m_CollectableSpinathonCount = 0;
    std::string m_FacebookShareImgUrl;

    // The machine being chosen or played
    int m_SelectedGameKind = kNoGame;
    int m_SelectedGameType = 0;
    int m_GameKind = kNoGame;
    int m_GameType = 0;
    int m_RoomNo = 0;
    int m_RoomValue = 0;
    bool m_RoomChangeFlag = false;
    int m_SlotLoginValue = 0;  // a machine reports only while its own copy equals this
    int m_SlotBet = 0;
    int m_SlotBetIndex = 0;
    Money m_JackpotAmount = 0;
    std::array<Money, 5> m_JackpotTier{};
    Money m_SlotMyPot = 0;
    Money m_VideoPokerMyPot = 0;
    bool m_InVipLobby = false;
    int m_LobbyTab = 0;

    // Tournament standing
    int m_SpinathonPreviousStar = 0;
    int m_SpinathonWinStar = 0;
    int m_SpinathonTotalStarCount = 0;
    int m_SpinathonLastRank = 0;
    int m_SpinathonCurrentRank = 0;

    std::array<bool, kLobbyOnceCount> m_LobbyOnce{};  // all true at sign-in
};

}  // namespace core

class CUserInfo : public core::SignInFields {
public:
    static CUserInfo* sharedInstance();

    // Forgets the sign-in; what is known of the device stays.
    void InitUserInfo();
    void DrawLoginRandom();
    void SetSex(const char* text);
    void SetMembershipInfo(int grade, int points, int pointsNext);

    void setDelegate(CUserInfoDelegate* delegate) { m_Delegate = delegate; }
    void setCoinToUpdate(Money delta) { updateCoin(m_Coin + delta); }
    void updateCoin(Money balance);
    void setCoinAnimationupDate();

    void SetProductInfo(std::string key, std::string order, std::string receipt, std::string signature);
    std::string GetProductKey() const { return m_ProductKey; }
    std::string GetProductOrder() const { return m_ProductOrder; }
    std::string GetProductReceipt() const { return m_ProductReceipt; }
    std::string GetProductSignature() const { return m_ProductSignature; }
    void InitProductInfo();
    void SetPurchaseRevisionCheck(bool inProgress) { m_PurchaseRevisionCheck = inProgress; }
    bool GetPurchaseRevisionCheck() const { return m_PurchaseRevisionCheck; }
    void SetOfferType(int type) { m_PurchaseOfferType = type; }
    int GetOfferType() const { return m_PurchaseOfferType; }

    void InitEventInfo();
    void InitFiveClickerInfo();
    void InitPushGiftInfo();

    void SetMysteryBoxRemainTime(std::int64_t seconds);
    std::int64_t GetMysteryBoxRemainTime() const { return m_MysteryBoxTime.secondsLeft(); }
    void SetSpinathonRemainTime(std::int64_t seconds) { m_SpinathonTime = core::Deadline::in(seconds); }
    std::int64_t GetSpinathonRemainTime() const { return m_SpinathonTime.secondsLeft(); }
    void SetRetensionOfferRemainTime(std::int64_t seconds) {
        m_RetensionOfferTime = core::Deadline::in(seconds);
    }
    std::int64_t GetRetensionOfferRemainTime() const { return m_RetensionOfferTime.secondsLeft(); }
    void SetPushJackpotPartyRemainTime(int seconds) { m_PushJackpotPartyTime = core::Deadline::in(seconds); }
    int GetPushJackpotPartyRemainTime() const {
        return static_cast<int>(m_PushJackpotPartyTime.secondsLeft());
    }
    void SetPushOfferRemainTime(std::int64_t seconds) { m_PushOfferTime = core::Deadline::in(seconds); }
    std::int64_t GetPushOfferRemainTime() const { return m_PushOfferTime.secondsLeft(); }

    void SetSpinathonIdx(std::int64_t index) { m_SpinathonIdx = index; }
    std::int64_t GetSpinathonIdx() const { return m_SpinathonIdx; }
    void SetSpinathonStar(bool star) { m_SpinathonStar = star; }
    bool GetSpinathonStar() const { return m_SpinathonStar; }
    void SetSpinathonPreviousStar(int stars) { m_SpinathonPreviousStar = stars; }
    int GetSpinathonPreviousStar() const { return m_SpinathonPreviousStar; }
    void SetSpinathonWinStar(int stars) { m_SpinathonWinStar = stars; }
    int GetSpinathonWinStar() const { return m_SpinathonWinStar; }
    void SetSpinathonData(int totalStars, int lastRank, int currentRank);
    int GetSpinathonTotalStarCount() const { return m_SpinathonTotalStarCount; }
    int GetSpinathonLastRank() const { return m_SpinathonLastRank; }
    int GetSpinathonCurrentRank() const { return m_SpinathonCurrentRank; }
    void SetSpinathonUserName(std::string name) { m_SpinathonUserName = std::move(name); }
    std::string GetSpinathonUserName() const { return m_SpinathonUserName; }
    void SetFreshmanCheck(bool freshman) { m_FreshmanCheck = freshman; }
    bool GetFreshmanCheck() const { return m_FreshmanCheck; }

    // The fields below outlive a sign-in.
    engine::Delegate<CUserInfoDelegate> m_Delegate;

    // Device and app
    std::string m_DeviceToken;
    std::string m_AdvertiseId;
    core::FieldText<64> m_AppVersion;
    core::FieldText<64> m_ServerAppVersion;
    int m_StoreType = core::kGooglePlay;
    int m_UpdateType = 0;  // 0 none, 2 required, otherwise optional
    core::FieldText<256> m_DeviceModel;
    core::FieldText<128> m_OsVersion;

    bool m_IsNewUser = false;
    int m_TutorialMode = 0;
    bool m_InLobby = false;
    std::int64_t m_ServerRevision = 0;
    std::int64_t m_ResultSeq = 0;
    std::int64_t m_NextResultSeq = 0;
    int m_FanPageLikeState = 0;
    int m_PushOnRewardStatus = 0;
    int m_GiftCollectCount = 0;

    int m_AdvCount = 0;
    std::array<core::Advertisement, 3> m_Adv;

    // Rewards of event, shared-post and push codes
    std::int64_t m_EventIdx = 0;
    int m_EventValue = 0;
    core::FieldText<256> m_EventTitle;
    bool m_EventFlag = false;
    int m_EventValue2 = 0;
    core::FieldText<768> m_EventMessage;
    int m_FiveClickerValue1 = 0;
    int m_FiveClickerValue2 = 0;
    std::int64_t m_FiveClickerOwnerIdx = 0;
    core::FieldText<32> m_FiveClickerOwnerId;
    core::FieldText<32> m_FiveClickerOwnerName;
    int m_PushGiftCoin = 0;
    std::int64_t m_PushGiftValue = 0;

    Money m_SlotMyPotMax = 1'000'000'000;
    Money m_VideoPokerMyPotMax = 1'000'000'000;
    int m_IndividualBoostCount = -1;
    int m_IndividualBoostSpins = -1;
    int m_IndividualBoostRatio1 = -1;
    int m_IndividualBoostRatio2 = -1;

    std::int64_t m_SpinathonIdx = 0;
    bool m_SpinathonStar = false;
    std::string m_SpinathonUserName;
    bool m_FreshmanCheck = false;

private:
    CUserInfo();
};
