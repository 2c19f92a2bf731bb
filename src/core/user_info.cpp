/*
 * Keeps the player's record up to date and tells others about changes: the delegate hears of the
 * balance, a notification announces the membership. Signing in afresh resets the base part of the
 * record and leaves the rest, so the event and gift data have reset methods of their own.
 */
#include "core/user_info.h"

#include <string_view>

#include "core/notification_center.h"
#include "core/ports.h"
#include "core/random.h"
#include "core/singleton.h"

CUserInfo* CUserInfo::sharedInstance() {
    return core::singleton<CUserInfo>([] { return CUserInfo(); });
}

CUserInfo::CUserInfo() {
    // Without a platform the store type keeps its default, Google Play.
    if (core::Platform* platform = core::ports().platform) m_StoreType = platform->getIapType();
    InitUserInfo();
}

void CUserInfo::InitUserInfo() {
    // Assigns only the base class, so the members declared in `CUserInfo` itself survive. It also
    // sets the once-per-sign-in flags to false and the random number to 0, which is why the next
    // two steps must follow it.
    SignInFields::operator=({});
    m_LobbyOnce.fill(true);
    DrawLoginRandom();
}

void CUserInfo::DrawLoginRandom() { m_LoginRandom = core::random().below(1'000'000); }

void CUserInfo::SetSex(const char* text) {
    // Null keeps the present value; any text other than exactly "male" counts as female.
    if (text) m_Sex = std::string_view(text) == "male" ? core::kMale : core::kFemale;
}

void CUserInfo::SetMembershipInfo(int grade, int points, int pointsNext) {
    constexpr int kVipLobbyGrade = 3;
    m_VipGrade = grade;
    m_VipPoint = points;
    m_VipPointNext = pointsNext;
    // Only ever grants access: a drop from grade 3 to 2 leaves it at 1 until the next
    // `InitUserInfo`.
    if (grade >= kVipLobbyGrade) m_VipLobbyAccess = 1;
    core::post("USER_MEMBERSHIP_INFO_UPDATED");
}

void CUserInfo::updateCoin(Money balance) {
    // Stored before the delegate is called, because the callback passes `m_Coin` on.
    m_Coin = balance;
    setCoinAnimationupDate();
}

void CUserInfo::setCoinAnimationupDate() {
    if (m_Delegate) m_Delegate->callBackCoinupdate(this, m_Coin);
}

void CUserInfo::SetProductInfo(std::string key, std::string order, std::string receipt,
                               std::string signature) {
    m_ProductKey = std::move(key);
    m_ProductOrder = std::move(order);
    m_ProductReceipt = std::move(receipt);
    m_ProductSignature = std::move(signature);
}

void CUserInfo::InitProductInfo() {
    SetProductInfo({}, {}, {}, {});
    // The offer type belongs to the same purchase but isn't part of `SetProductInfo`, so it is
    // cleared separately.
    m_PurchaseOfferType = 0;
}

void CUserInfo::InitEventInfo() {
    m_EventIdx = 0;
    m_EventValue = m_EventValue2 = 0;
    m_EventFlag = false;
    m_EventTitle.clear();
    m_EventMessage.clear();
}

void CUserInfo::InitFiveClickerInfo() {
    m_FiveClickerValue1 = m_FiveClickerValue2 = 0;
    m_FiveClickerOwnerIdx = 0;
    m_FiveClickerOwnerId.clear();
    m_FiveClickerOwnerName.clear();
}

void CUserInfo::InitPushGiftInfo() {
    m_PushGiftCoin = 0;
    m_PushGiftValue = 0;
}

void CUserInfo::SetMysteryBoxRemainTime(std::int64_t seconds) {
    m_MysteryBoxTime = core::Deadline::in(seconds);
    // Tells a time that was really set from the 48 hours that the countdown starts with.
    m_MysteryBoxTimeSet = true;
}

void CUserInfo::SetSpinathonData(int totalStars, int lastRank, int currentRank) {
    m_SpinathonTotalStarCount = totalStars;
    m_SpinathonLastRank = lastRank;
    m_SpinathonCurrentRank = currentRank;
}
