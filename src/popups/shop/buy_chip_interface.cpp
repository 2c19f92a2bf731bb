#include "popups/shop/buy_chip_interface.h"

#include <map>

#include "core/purchase_data.h"
#include "core/settings.h"
#include "core/singleton.h"
#include "engine/user_defaults.h"
#include "net/stored_purchase.h"
#include "net/web/http_request.h"
#include "popups/shop/sure_reply.h"
#include "ui/ui.h"

using namespace engine;
using ui::network;

namespace {

constexpr int kToleratedCheckFailures = 3;
constexpr int kLobbyOfferThatStays = 7;

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

void logStage(const std::string& subject, const char* action, const std::string& detail) {
    CIOSModule::logPlayerAction("PURCHASE", subject, action, detail);
}

void alertFailure() {
    static const std::map<int, const char*> kStores{{core::kAppleStore, "App Store"},
                                                    {core::kGooglePlay, "Google Play"},
                                                    {core::kAmazonStore, "Amazon Appstore"}};
    const auto store = kStores.find(CIOSModule::getIapType());
    if (store == kStores.end()) return;
    CIOSModule::ShowAlert(
        "Unable to Purchase",
        format("Please check your Internet connection and your %s account information", store->second));
}

}  // namespace

CBuyChipInterface* CBuyChipInterface::sharedInstance() {
    return core::singleton<CBuyChipInterface>([] { return CBuyChipInterface(); });
}

CBuyChipInterface::CBuyChipInterface() {
    ui::observe(this, "purchase_success_event", &CBuyChipInterface::OnPurchaseSuccess);
    ui::observe(this, "purchase_fail_event", &CBuyChipInterface::OnIntervalPurchaseFail);
}

// The server's consent

void CBuyChipInterface::onBuyChipsEvent(OFFERTYPE type, const std::string& productId, double price,
                                        std::int64_t couponId) {
    if (std::exchange(m_purchasing, true)) return;
    m_productId = productId;
    m_price = price;
    m_couponId = couponId;
    logStage(productId, "BUY", "BuyChip");
    player().SetOfferType(type);
    player().SetPurchaseRevisionCheck(true);
    network().CheckBeforePurchase(popups::sureReply({this, &CBuyChipInterface::OnReceive_UpdateRevisionCoin,
                                                     &CBuyChipInterface::OnFail_UpdateRevisionCoin}));
}

void CBuyChipInterface::OnReceive_UpdateRevisionCoin() {
    m_checkFailures = 0;
    // The keystore holds one purchase: a new one would overwrite what is paid for and not yet credited.
    if (net::PurchaseReport earlier = net::storedPurchase(); !earlier.productKey.empty()) {
        if (earlier.productKey != m_productId) m_couponId = 0;
        return report(std::move(earlier));
    }
    // The store's own guard against double taps would swallow a quick second try without an answer.
    player().m_LastPurchaseClickTime = 0;
    CIOSModule::OnPurchase(m_productId);
    player().SetOfferType(0);
}

// A refused check ends the purchase at once: the connection has given up on it by then and nothing else would
// ask once more, so the screen that started it would wait under its cover for good. Refusals keep counting
// until a check passes; from the fourth on the server is taken to hold the session for another device.
void CBuyChipInterface::OnFail_UpdateRevisionCoin() {
    OnIntervalPurchaseFail();
    if (++m_checkFailures > kToleratedCheckFailures) core::post("USER_LOGIN_DUPLICATE");
}

// The store's answer

void CBuyChipInterface::OnIntervalPurchaseFail() {
    network().endPurchase();
    setOnResultPurchase(PURCHASE_CANCELLED);
}

void CBuyChipInterface::OnPurchaseSuccess(Object* result) {
    const auto* bought = dynamic_cast<CPurchaseData*>(result);
    if (!bought) return;
    // The store also brings up purchases of an earlier run, which have nothing to do with the last buyer.
    if (!std::exchange(m_purchasing, true)) {
        m_delegate = nullptr;
        m_couponId = 0;
    }
    report({bought->m_ProductKey, bought->m_OrderId, bought->m_Receipt, bought->m_Signature});
}

// The report

void CBuyChipInterface::report(net::PurchaseReport purchase) {
    m_orderId = purchase.orderId;
    logStage(m_orderId, "ENTER", format("R(%zu)/S(%zu)", purchase.receipt.size(), purchase.signature.size()));
    purchase.seasonOffer = UserDefaults::instance().getInt("IS_SEASON_OFFER");
    purchase.couponIdx = m_couponId;
    network().UpdatePurchase(purchase, popups::sureReply({this, &CBuyChipInterface::OnReceive_UpdatePurchase,
                                                          &CBuyChipInterface::OnReceive_UpdatePurchaseFail}));
}

void CBuyChipInterface::OnReceive_UpdatePurchase(CPacketData& reply) {
    const Money chips = std::max<Money>(reply.ReadBigInt(), 0);
    // A reply cut short credits nothing here; the purchase stays kept and its next report settles it.
    if (!reply.complete()) return OnReceive_UpdatePurchaseFail(reply);

    setOnResultPurchase(PURCHASE_BALANCE_CHANGED);
    CUserInfo& user = player();
    user.m_ServerCoin += chips;
    user.m_Coin += chips;
    user.m_LastPurchaseCoin = chips;
    network().endPurchase();
    logExit("");
    network().readMembership(reply);
    const bool wasFirst = reply.ReadTinyInt() != 0;
    setOnResultPurchase(PURCHASE_COMPLETED);
    if (wasFirst) m_topBar.call(&popups::PurchaseBar::showFirstPurchaseInfoPopup);
}

void CBuyChipInterface::OnReceive_UpdatePurchaseFail(CPacketData& reply) {
    m_reportError = reply.errorCode();
    if (m_reportError == net::kPurchaseReportedBefore) return onReportedBefore(reply.ReadBigInt());
    setOnResultPurchase(PURCHASE_FAILED);

    // A login in between has shown that the server did credit it, and has raised the confirmed balance.
    CUserInfo& user = player();
    if (user.m_CreditedPurchaseCoin > 0 && user.m_CreditedPurchaseCoin == user.m_PendingPurchaseCoin) {
        user.m_PendingPurchaseCoin = 0;
        user.setCoinToUpdate(std::exchange(user.m_CreditedPurchaseCoin, 0));
        OnPurchaseSuccessProcessExt();
    }
}

void CBuyChipInterface::onReportedBefore(Money serverBalance) {
    CUserInfo& user = player();
    user.m_PendingPurchaseCoin = user.m_CreditedPurchaseCoin = 0;
    if (user.m_Coin >= serverBalance) {
        setOnResultPurchase(PURCHASE_FAILED);
        user.setCoinAnimationupDate();  // the login that followed the lost reply may have brought the chips
        return OnPurchaseSuccessProcess();
    }
    setOnResultPurchase(PURCHASE_BALANCE_CHANGED);
    user.m_LastPurchaseCoin = serverBalance - user.m_Coin;
    user.m_ServerCoin = serverBalance;
    user.m_Coin = serverBalance;
    network().endPurchase();
    logExit("ERROR(Duplicated)");
    setOnResultPurchase(PURCHASE_COMPLETED);
}

void CBuyChipInterface::OnPurchaseSuccessProcess() {
    player().m_NextResultSeq = player().m_ResultSeq + 1;
    resynchronise("ERROR(Success)");
}

void CBuyChipInterface::OnPurchaseSuccessProcessExt() { resynchronise("ERROR(Success / Ext)"); }

void CBuyChipInterface::resynchronise(const char* outcome) {
    setOnResultPurchase(PURCHASE_BALANCE_CHANGED);
    core::post("USER_SOCKET_CLOSE");
    network().AllowDuplication();
    logExit(outcome);
}

// The end

void CBuyChipInterface::logExit(const std::string& outcome) const { logStage(m_orderId, "EXIT", outcome); }

void CBuyChipInterface::setOnResultPurchase(PURCHASESTATUS status) {
    CIOSModule::HideActivityView();
    CUserInfo& user = player();
    if (status != PURCHASE_BALANCE_CHANGED) {
        m_purchasing = false;
        sendPurchaseData();
    }
    switch (status) {
        case PURCHASE_BALANCE_CHANGED: break;
        case PURCHASE_COMPLETED:
            CIOSModule::sendAppTrackingPurchaseEvent(format("%.2lf", m_price));
            net::forgetStoredPurchase();
            user.m_PendingPurchaseCoin = 0;
            if (user.m_OfferType != kLobbyOfferThatStays) user.m_OfferType = 0;
            if (!m_delegate) user.setCoinAnimationupDate();
            break;
        case PURCHASE_FAILED:
            if (net::isFinalRefusal(m_reportError)) net::forgetStoredPurchase();
            alertFailure();
            network().endPurchase();
            logExit(format("ERROR(Fail):%d", m_reportError));
            break;
        default: user.InitProductInfo(); status = PURCHASE_CANCELLED;
    }
    m_delegate.call(&CBuyChipInterfaceDelegate::BuyChipStatus, status);
}

void CBuyChipInterface::sendPurchaseData() {
    const net::PurchaseReport purchase = net::storedPurchase();
    if (purchase.productKey.empty()) return;
    CVMHttpRequest::sharedInstance()->Request(
        core::settings().webUrl + "/mobile/purchase/purchase_update.php", CVMHttpRequest::kPost,
        {{"orderNo", purchase.orderId}, {"receipt", purchase.receipt}, {"signature", purchase.signature}});
}
