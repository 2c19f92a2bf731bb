// The bridge to the store. Chips are consumable products: each purchase is consumed at once, and its receipt
// goes to the purchase flow with "purchase_success_event".
#pragma once

#include <mutex>
#include <span>
#include <string>

#include "net/bridges/json.h"
#include "net/bridges/plugin_base.h"

namespace hostplugin {

// Any other result is a failure code of the Java side.
inline constexpr int kBillingOk = 0;

// Called on any thread.
class IabDelegate {
public:
    virtual ~IabDelegate() = default;
    virtual void onSetupCompleted(int result) = 0;
    virtual void onGetPurchasesCompleted(int result, const net::Json& answer) = 0;
    virtual void onGetSkuDetailsCompleted(int result, const net::Json& answer) = 0;
    // False refuses the purchase.
    virtual bool onBeforePurchase(Text productId) = 0;
    virtual void onPurchaseCompleted(int result, const net::Json& answer) = 0;
    virtual void TouchCancelEvent(int result, const net::Json& answer) = 0;
    virtual void onConsumeCompleted(int result, Text productId, Text orderId, Text receipt,
                                    Text signature) = 0;
    virtual bool isBillingSetup() = 0;
};

class DefaultIabDelegate : public IabDelegate {
public:
    void onSetupCompleted(int result) override;
    void onGetPurchasesCompleted(int result, const net::Json& answer) override;
    void onGetSkuDetailsCompleted(int, const net::Json&) override {}
    bool onBeforePurchase(Text productId) override;
    void onPurchaseCompleted(int result, const net::Json& answer) override;
    void TouchCancelEvent(int result, const net::Json& answer) override;
    void onConsumeCompleted(int result, Text productId, Text orderId, Text receipt, Text signature) override;
    bool isBillingSetup() override;

private:
    void endPurchase();
    // False when the store refused the purchase.
    bool consumeIfBought(int result, const net::Json& answer);
    void countFailure(const char* message);

    std::mutex m_mutex;
    bool m_inProgress = false;
    bool m_isSetUp = false;
    int m_failures = 0;
};

class IabPlugin : public AnsweringPlugin<IabDelegate> {
public:
    static constexpr const char* kJavaClass = "hostbridge/iab/BillingBridge";

    IabPlugin() : AnsweringPlugin(kJavaClass) {}

    void startSetup() const;
    // While billing is not set up, the product waits and the set-up is run again.
    void purchase(Text productId);
    void consume(Text productId) const { call("consume", productId); }
    void getPurchases() const { call("getPurchases"); }
    void getSkuDetails(std::span<const std::string> productIds) const;
    int getIapType() const { return call<int>("getIapType"); }
    void requestDeviceAdvertiseId() const { call("requestDeviceAdvertiseId"); }

    std::string getPurchasingProductId() const;
    // Returns the product that was waiting, so that of two racing answers only one buys it.
    std::string clearPurchasingProductId();

private:
    mutable std::mutex m_mutex;
    std::string m_waitingProduct;
};

}  // namespace hostplugin
