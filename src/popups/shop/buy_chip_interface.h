// Every purchase with real money, whichever screen starts it: the server's consent, the store, the report to
// the server, and the chips. A paid purchase stays in the keystore until the server has credited it or
// refused it for good; the top bar reports what is left there.
#pragma once

#include <cstdint>
#include <string>

#include "engine/delegate.h"
#include "engine/node.h"
#include "net/records.h"

class CPacketData;

enum PURCHASESTATUS {
    PURCHASE_BALANCE_CHANGED = 0,  // more follows
    PURCHASE_COMPLETED = 2,
    PURCHASE_FAILED = 3,     // at the server; the player has been told
    PURCHASE_CANCELLED = 5,  // ended before there was anything to report
};

enum OFFERTYPE {
    OFFERTYPE_SHOP = 1,
    OFFERTYPE_FIRST_PURCHASE,
    OFFERTYPE_RECOMMENDED,
    OFFERTYPE_SPECIAL,
    OFFERTYPE_SEASON,
    OFFERTYPE_RETENTION,
    OFFERTYPE_SPIN_AGAIN,
    OFFERTYPE_PUSH,
};

class CBuyChipInterfaceDelegate {
public:
    virtual void BuyChipStatus(PURCHASESTATUS status) = 0;

protected:
    ~CBuyChipInterfaceDelegate() = default;
};

namespace popups {

// The top bar.
class PurchaseBar {
public:
    virtual void showFirstPurchaseInfoPopup() = 0;

protected:
    ~PurchaseBar() = default;
};

}  // namespace popups

class CBuyChipInterface : public engine::Node {
public:
    static CBuyChipInterface* sharedInstance();

    // Neither is called once it has gone.
    void setBuyChipInterfaceDelegate(CBuyChipInterfaceDelegate* delegate) { m_delegate = delegate; }
    void setTopInstance(popups::PurchaseBar* bar) { m_topBar = bar; }

    // Ends with one of the three final statuses. While a purchase runs, no second one starts.
    void onBuyChipsEvent(OFFERTYPE type, const std::string& productId, double price, std::int64_t couponId);
    bool getIsPurchcing() const { return m_purchasing; }
    void setOnResultPurchase(PURCHASESTATUS status);

    // Hands the purchase kept in the keystore to the web service for verification.
    static void sendPurchaseData();

private:
    CBuyChipInterface();

    void OnReceive_UpdateRevisionCoin();
    void OnFail_UpdateRevisionCoin();
    void OnPurchaseSuccess(engine::Object* result);
    void OnIntervalPurchaseFail();
    void OnReceive_UpdatePurchase(CPacketData& reply);
    void OnReceive_UpdatePurchaseFail(CPacketData& reply);
    void OnPurchaseSuccessProcess();
    void OnPurchaseSuccessProcessExt();

    void report(net::PurchaseReport purchase);
    void onReportedBefore(Money serverBalance);
    void resynchronise(const char* outcome);
    void logExit(const std::string& outcome) const;

    engine::Delegate<CBuyChipInterfaceDelegate> m_delegate;
    engine::Delegate<popups::PurchaseBar> m_topBar;
    bool m_purchasing = false;
    int m_checkFailures = 0;
    int m_reportError = 0;
    std::string m_productId;
    std::string m_orderId;
    std::int64_t m_couponId = 0;
    double m_price = 0;
};
