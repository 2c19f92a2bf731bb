/*
 * Takes a purchase from the check before it to the closing of its record. CheckBeforePurchase
 * sends the balance, UpdatePurchase sends the receipt, and the two OnUpdatePurchase callbacks
 * settle the outcome by crediting coins, wiping the stored details where the purchase is finished,
 * and calling endPurchase. The details sit in the key store that storedPurchase reads and
 * forgetStoredPurchase wipes, in the form that UpdatePurchase takes. The remaining methods request
 * lists, coupons and offers.
 */
#include "engine/user_defaults.h"
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"
#include "net/stored_purchase.h"

using namespace net;

namespace {

// With the balances as they are now.
core::LogRecord leftoverRecord(const std::string& outcome) {
    return {.playerId = player().m_UserId,
            .category = "PURCHASE",
            .categoryInfo = CGameNetwork::m_OrderId,
            .action = "EXIT(TOP)",
            .actionInfo = outcome,
            .coin = std::to_string(player().m_Coin),
            .actionDetail = std::to_string(player().m_ServerCoin)};
}

}  // namespace

PurchaseReport net::storedPurchase() {
    using namespace pendingPurchase;
    // setPasscodeRead returns the stored text in spite of its name. Only the four text fields come
    // from the store; the season offer and the coupon index are not read here.
    const auto read = [](const char* key) { return CIOSPass::setPasscodeRead(kService, key); };
    return {read(kProductKey), read(kTransactionId), read(kReceipt), read(kSignature)};
}

void net::forgetStoredPurchase() {
    player().InitProductInfo();
    using namespace pendingPurchase;
    // These must stay the same four keys that storedPurchase reads; one left out would turn up
    // again among the details of a later purchase.
    for (const char* key : {kProductKey, kTransactionId, kReceipt, kSignature})
        CIOSPass::setPasscodeWrite(kService, key, "");
    engine::UserDefaults::instance().setInt("IS_SEASON_OFFER", 0);
}

bool CGameNetwork::CheckBeforePurchase(Reply reply) {
    // Refused only when both are missing: a server balance of 0 with offer type 2 is sent, with
    // offer type 0 it is not.
    if (player().m_ServerCoin <= 0 && player().GetOfferType() == 0) return false;
    return replaceAheadOfPurchase(balanceRequest(Command::CheckBeforePurchase, reply));
}

bool CGameNetwork::BlockDuplication() { return enqueue(request(Command::BlockDuplication, {})); }

bool CGameNetwork::AllowDuplication() {
    player().SetOfferType(0);
    return enqueue(request(Command::AllowDuplication, {}));
}

void CGameNetwork::endPurchase() {
    AllowDuplication();
    player().SetPurchaseRevisionCheck(false);
}

bool CGameNetwork::UpdatePurchase(const PurchaseReport& purchase, Reply reply) {
    // To what the server takes.
    const auto cut = [](std::string_view text, size_t length) { return String{text.substr(0, length)}; };
    // substr stops at the end of the text, so shorter values pass whole, while a receipt of 9000
    // characters keeps its first 8191.
    return enqueue(request(Command::UpdatePurchase, reply, cut(purchase.productKey, 127),
                           cut(purchase.orderId, 255), cut(purchase.receipt, 8191),
                           TinyInt{CIOSModule::getIapType()}, cut(purchase.signature, 1023),
                           TinyInt{purchase.seasonOffer}, BigInt{purchase.couponIdx}));
}

void CGameNetwork::OnUpdatePurchaseCallback(CPacketData& packet) {
    const Money coins = packet.ReadBigInt();
    // Without a coin figure nothing is credited and the stored purchase is left in place.
    if (!packet.complete()) return;
    if (m_presenter) m_presenter->sendPurchaseData();
    creditConfirmed(coins);
    // Wiped only once the coins are credited, so the details are not lost before the purchase has
    // taken effect.
    forgetStoredPurchase();
    endPurchase();
    CIOSModule::sendActionLog(leftoverRecord(""));
    // The membership fields follow the coins in the same packet, so reading goes on from where it
    // stopped.
    readMembership(packet);
}

void CGameNetwork::readMembership(CPacketData& packet) {
    int grade = -1;
    packet.ReadTinyInt(grade);
    const int points = packet.ReadInt();
    const int pointsNext = packet.ReadInt();
    const int levelUps = packet.ReadInt();

    CUserInfo& user = player();
    user.SetMembershipInfo(grade, points, pointsNext);
    user.m_MembershipLevelUp = levelUps;
    // std::exchange raises the flag and returns its old value, so the popup is not repeated while
    // the flag stays set. The level-up test comes first, so a reply with none does not use up the
    // one showing.
    if (levelUps >= 1 && !std::exchange(user.m_MembershipLevelUpShown, true))
        showPopup(Popup::MembershipLevelUp);
}

// For kPurchaseReportedBefore the packet carries a total, and only its excess over m_ServerCoin is
// credited: 9000 against 4000 gives 5000, while 3000 against 4000 gives 0.
void CGameNetwork::OnUpdatePurchaseCallbackFailed(CPacketData& packet) {
    // Built first so that it holds the balances from before any credit below, although it is sent
    // last.
    const core::LogRecord failure = leftoverRecord("ERROR(Fail):" + std::to_string(packet.errorCode()));
    if (m_presenter) m_presenter->sendPurchaseData();

    // A login in between has shown that the server did credit it.
    CUserInfo& user = player();
    // The test for more than zero is needed because two empty amounts would also be equal.
    if (user.m_CreditedPurchaseCoin > 0 && user.m_CreditedPurchaseCoin == user.m_PendingPurchaseCoin) {
        user.m_Coin += user.m_CreditedPurchaseCoin;
        forgetPurchaseCoins();
        endPurchase();
        CIOSModule::sendActionLog(leftoverRecord("ERROR(Success / Revision)"));
    }
    // The reply that credited it was lost; without this the device's balance would undo it on the server.
    if (packet.errorCode() == kPurchaseReportedBefore)
        creditConfirmed(std::max<Money>(packet.ReadBigInt() - user.m_ServerCoin, 0));
    // After an error that is not final the stored purchase stays, so it can still be reported.
    if (isFinalRefusal(packet.errorCode())) forgetStoredPurchase();
    endPurchase();
    CIOSModule::sendActionLog(failure);
}

bool CGameNetwork::GetPurchaseList(int store, Reply reply) {
    return enqueue(request(Command::PurchaseList, reply, TinyInt{store}));
}

bool CGameNetwork::GetRecommandPurchase(Reply reply) {
    return enqueue(request(Command::RecommendedPurchase, reply, storeType()));
}

bool CGameNetwork::GetUserCouponInformation(Reply reply) {
    return replaceQueued(request(Command::Coupons, reply));
}

bool CGameNetwork::GetSpecialOfferInfo(Command command, int store, Reply reply) {
    return enqueue(request(command, reply, TinyInt{store}));
}

bool CGameNetwork::GetSeasonOfferInfo(Command command, int store, Reply reply) {
    // Drops what is queued under SeasonOffer, whichever command the caller passes in.
    DeleteQueueRequest(Command::SeasonOffer);
    return GetSpecialOfferInfo(command, store, reply);
}

bool CGameNetwork::GetPushPurchaseInfo(Reply reply) {
    return replaceQueued(request(Command::PushOffer, reply, storeType()));
}
