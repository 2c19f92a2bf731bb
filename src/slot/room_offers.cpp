/*
 * Checks that the player can pay for a spin and, when coins run short or a voucher is due, looks
 * for an offer. RequestOfferInfo fetches the terms into m_Offer, CheckCoin picks the kind of
 * request from them, and the reply leads to the offer's display or to a recommendation.
 * m_IsOfferPending keeps a second request from starting while one is out.
 */
#include "slot/detail.h"
#include "slot/ports.h"
#include "slot/room.h"

namespace slot {

using namespace detail;

namespace {

// An offer whose reply never comes counts as refused after this long, or it would hold back every other.
constexpr float kOfferPatience = 30;
constexpr const char* kOfferTimeOut = "offer time-out";

}  // namespace

void Room::AwaitOffer() {
    // Callers run this before they send the request, so a reply that comes at once clears the flag
    // instead of being overwritten by it.
    m_IsOfferPending = true;
    m_Host.scheduleOnce(kOfferTimeOut, kOfferPatience, [this](float) {
        // An answer that came in time has cleared the flag, and the timer then does nothing.
        if (m_IsOfferPending) OnReceiveSpecialBonus_Fail();
    });
}

bool Room::CheckCoin() {
    if (IsSuperFreeSpin()) return true;
    const bool isShort = Balance() < TotalBet();
    // A voucher can be due even when the spin is affordable. With 1000 coins at the time of
    // asking, the cutline is 500: a balance of 499 qualifies, 500 does not.
    const bool isVoucherDue = m_Offer.kind == Offer::Voucher && Balance() < m_Offer.cutline &&
                              m_Offer.cutline == m_ClientCutline && !m_IsOfferPending;
    if (!isShort && !isVoucherDue) return true;

    m_IsCoinCheckPending = true;
    m_IsAuto = false;
    // The voucher goes first. While an earlier offer is pending nothing new is requested, but the
    // spin is still refused.
    if (isVoucherDue) {
        RequestVoucher();
    } else if (!m_IsOfferPending) {
        m_Offer.kind == Offer::SpecialBonus ? RequestSpecialBonus() : showRecommendPopup();
    }
    CheckButtonStatus();
    return false;
}

void Room::showRecommendPopup() {
    // Checked again because a failed request can end up here much later, when the player may have
    // enough coins.
    if (Balance() < TotalBet() && ports().offers) ports().offers->showRecommendation(*this);
}

void Room::OnAfterPurchase() {
    m_IsOfferPending = false;
    m_Host.after(0, [this] { m_IsCoinCheckPending = false; });
}

Room::Offer Room::Offer::read(CPacketData& reply) {
    // Braces guarantee that the reads run from left to right, in the order of the reply; the
    // arguments of an ordinary call would not.
    const Offer offer{reply.ReadTinyInt(), reply.ReadBigInt(), reply.ReadBigInt()};
    return reply.ok() ? offer : Offer{};
}

void Room::RequestOfferInfo() {
    m_ClientCutline = Balance() / 2;
    network().SpecialBonusChipInfo(m_RoomIdx, m_GameSubType,
                                   {&m_Host, [this](CPacketData& reply) { OnReceiveInfo_Success(reply); },
                                    [this] { OnReceiveInfo_Fail(); }});
}

void Room::OnReceiveInfo_Success(CPacketData& reply) { m_Offer = Offer::read(reply); }

void Room::RequestSpecialBonus() {
    AwaitOffer();
    network().OnGetSpecialBonusChip({&m_Host,
                                     [this](CPacketData& reply) { OnReceiveSpecialBonus_Success(reply); },
                                     [this] { OnReceiveSpecialBonus_Fail(); }});
}

void Room::RequestVoucher() {
    AwaitOffer();
    network().OnGetGamingVoucher(m_Offer.voucherReward, Balance(),
                                 {&m_Host, [this](CPacketData& reply) { OnReceiveVoucher_Success(reply); },
                                  [this] { OnReceiveVoucher_Fail(); }});
}

void Room::OnReceiveSpecialBonus_Fail() {
    m_IsOfferPending = false;
    showRecommendPopup();
}

void Room::OnReceiveSpecialBonus_Success(CPacketData& reply) {
    const Money reward = reply.ReadBigInt();
    if (std::string text = reply.ReadString(); player().m_IsSingleLogin) player().m_SpecialBonusText = text;
    // A reward of zero or less is treated like a failed request, so the player still gets the
    // recommendation.
    if (reward <= 0) return OnReceiveSpecialBonus_Fail();
    m_IsOfferPending = false;
    player().m_SpecialBonusChip = reward;
    if (ports().offers) ports().offers->showSpecialBonusChip(*this);
}

void Room::OnReceiveVoucher_Success(CPacketData& reply) {
    const Money reward = reply.ReadBigInt();
    if (reward <= 0) {
        // Asking again for a refused voucher would hold back every spin from now on.
        m_Offer.cutline = 0;
        return OnReceiveSpecialBonus_Fail();
    }
    m_IsOfferPending = false;
    // The terms of the next offer follow the reward, and the machine list follows them, so these
    // reads cannot change places.
    m_Offer = Offer::read(reply);
    // The voucher's own machines replace whatever an earlier voucher or the returning player's list left
    // there.
    auto& machines = player().m_HotSlotType;
    machines = {};
    // A list longer than the array is cut to fit; a count of zero or less leaves it empty.
    const int count = std::min<int>(reply.ReadTinyInt(), machines.size());
    for (int i = 0; i < count; ++i) machines[i] = reply.ReadInt();
    player().m_GamingVoucherAmount = reward;
    // CheckCoin accepts the new offer only if its cutline equals this one.
    m_ClientCutline = Balance() / 2;
    if (ports().offers) ports().offers->showGamingVoucher(*this);
}

}  // namespace slot
