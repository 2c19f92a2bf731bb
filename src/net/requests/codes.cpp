/*
 * Sends the codes and share actions that a player brings in, and turns the server's answers into
 * stored values and popups. Each builder queues one request; the callbacks read the reply's fields
 * in wire order, store them in CUserInfo and, for codes, choose a popup. Checking an event code
 * books no chips: that happens later, through GetEventCoin and its callback. Requests with an
 * empty Reply ignore the answer, and two others pass on the Reply that the caller supplies.
 */
#include "core/jackpot_party.h"
#include "net/event_reward.h"
#include "net/requests/common.h"

using namespace net;

namespace {

enum class CodeResult { Expired = 0, Valid = 1, AlreadyUsed = 2 };
enum class PushType { Gift = 1, PersonalParty = 2 };

constexpr int kDailyWheelEvent = 13;

// Here the machines come first and without a count, unlike in OnPushJackpotPartyInfoCallback. The
// values go into locals because C++ leaves the order of reads inside an argument list open. The
// remaining time is stored even if the party then does not start.
bool readPersonalParty(CPacketData& packet) {
    readPartyMachines(packet, kPersonalPartyMachines);
    const int remaining = packet.ReadInt();
    const int value1 = packet.ReadTinyInt();
    const int value2 = packet.ReadTinyInt();
    player().SetPushJackpotPartyRemainTime(remaining);
    return startPersonalParty(value1, value2, remaining);
}

}  // namespace

void net::readEventReward(CPacketData& packet) {
    CUserInfo& user = player();
    user.m_EventValue = packet.ReadInt();
    user.m_EventTitle = packet.ReadString();
    user.m_EventFlag = packet.ReadTinyInt() != 0;
    user.m_EventValue2 = packet.ReadTinyInt();
    user.m_EventMessage = packet.ReadString();
}

bool CGameNetwork::CheckEventCode(std::string_view code) {
    return replaceQueued(
        request(Command::EventCode, {this, &CGameNetwork::OnCheckEventCodeCallback}, String{code}));
}

// The reward fields are read and stored whatever the result, so the popups for a closed or used
// code can find them too. A result outside the three cases shows nothing.
void CGameNetwork::OnCheckEventCodeCallback(CPacketData& packet) {
    CUserInfo& user = player();
    user.m_EventIdx = packet.ReadBigInt();
    const CodeResult result{packet.ReadTinyInt()};
    readEventReward(packet);

    switch (result) {
        case CodeResult::Expired: return showPopup(Popup::EventClosed, 1);
        case CodeResult::AlreadyUsed: return showPopup(Popup::EventAlreadyTaken, 2);
        case CodeResult::Valid:
            // This value goes out as a notification instead of opening the collect popup.
            if (user.m_EventValue2 == kDailyWheelEvent) return core::post("USER_DAILYBONUS_EVENT");
            return showPopup(Popup::EventCollect, 1);
    }
}

bool CGameNetwork::GetEventCoin(int64_t eventIdx) {
    return replaceQueued(
        request(Command::EventCoin, {this, &CGameNetwork::OnGetEventCoinCallback}, BigInt{eventIdx}));
}

void CGameNetwork::OnGetEventCoinCallback(CPacketData& packet) {
    const Money amount = packet.ReadInt();
    // Zero or less leaves the confirmed balance and the revision untouched.
    if (amount < 1) return;
    player().setCoinToUpdate(amount);
    player().m_ServerCoin += amount;
    UpdateRevisionCoin();
}

bool CGameNetwork::CheckShareCode(std::string_view code) {
    return replaceQueued(
        request(Command::ShareCode, {this, &CGameNetwork::OnCheckShareCodeCallback}, String{code}));
}

void CGameNetwork::OnCheckShareCodeCallback(CPacketData& packet) {
    CUserInfo& user = player();
    const int variant = packet.ReadTinyInt();
    user.m_FiveClickerValue1 = packet.ReadInt();
    user.m_FiveClickerValue2 = packet.ReadInt();
    user.m_FiveClickerOwnerIdx = packet.ReadBigInt();
    user.m_FiveClickerOwnerId = packet.ReadString();
    user.m_FiveClickerOwnerName = packet.ReadString();
    showPopup(Popup::FiveClicker, variant);
}

bool CGameNetwork::CheckPushCode(std::string_view code, int pushType) {
    engine::logInfo("TEST CheckPushCode pushcode: %s, pushType: %d", std::string(code).c_str(), pushType);
    return replaceQueued(request(Command::PushCode, {this, &CGameNetwork::OnCheckPushCodeCallback},
                                 String{code}, TinyInt{pushType}));
}

// What follows the type depends on it: a gift brings its chips, a personal party its machines and
// times. Those fields are read only for a valid code, while m_PushGiftValue is replaced in every
// case.
void CGameNetwork::OnCheckPushCodeCallback(CPacketData& packet) {
    player().m_PushGiftValue = packet.ReadBigInt();
    const CodeResult result{packet.ReadTinyInt()};
    const PushType type{packet.ReadTinyInt()};

    if (result == CodeResult::Expired) {
        // Left for the lobby's entry popups to find, and not posted.
        CJackpotPartyInfo::sharedInstance()->m_PartyEvent = "USER_PUSH_JACKPOTPARTY_START";
        showPopup(Popup::PushGiftExpired, 0);
    } else if (result == CodeResult::AlreadyUsed) {
        showPopup(Popup::PushGiftCollected, 1);
    } else if (result == CodeResult::Valid && type == PushType::Gift) {
        player().m_PushGiftCoin = packet.ReadInt();
        showPopup(Popup::PushGift, 2);
    } else if (result == CodeResult::Valid && type == PushType::PersonalParty) {
        // No popup when the party was refused, so the player is not told of one that is not
        // running.
        if (readPersonalParty(packet)) showPopup(Popup::PushJackpotParty, 0);
    }
}

bool CGameNetwork::CheckPromoCode(std::string_view code, Reply reply) {
    return replaceQueued(request(Command::PromoCode, reply, String{code}));
}

bool CGameNetwork::CheckFanpageLike(bool liked) {
    return replaceQueued(
        request(Command::FanpageLike, {this, &CGameNetwork::OnCheckFanpageLikeCallback}, TinyInt{liked}));
}

void CGameNetwork::OnCheckFanpageLikeCallback(CPacketData& packet) {
    engine::logInfo("CGameNetwork::OnCheckFanpageLikeCallback");
    DeleteQueueRequest(Command::FanpageLike);
    player().m_FanPageLikeState = packet.ReadTinyInt();
}

bool CGameNetwork::CheckShareType(int kind, Reply reply) {
    return replaceQueued(request(Command::ShareType, reply, TinyInt{kind}, TinyInt{player().m_Level}));
}

bool CGameNetwork::UpdateShareChips(std::string_view text) {
    return enqueue(request(Command::ShareChips, {}, String{text}));
}

bool CGameNetwork::UpdateAdvertiseId(std::string_view id) {
    engine::logInfo("CGameNetwork AdvertiseId(): %s", masked(id));
    return replaceQueued(request(Command::AdvertiseId, {}, String{id}, storeType()));
}
