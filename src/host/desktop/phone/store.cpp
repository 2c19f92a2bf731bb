/*
 * Plays the app store's billing, with orders kept in a vault by product id. Setup, purchases and
 * consumption are posted to the main thread and end in the billing bridge's callbacks. An order is
 * drawn when a purchase succeeds, is reported after setup and on request, and leaves the vault
 * when it is consumed.
 */
#include "host/desktop/phone/store.h"

#include "engine/message_box.h"
#include "engine/worker.h"
#include "net/bridges/answers.h"
#include "net/bridges/billing.h"

namespace desktop {
namespace {

using namespace hostplugin::BillingBridgeExport;
using hostplugin::kBillingOk;

constexpr int kCancelled = 1;
constexpr int kFailed = 6;
constexpr int kOrderDigits = 16;
constexpr const char* kSignature = "desktop-store-unsigned";

std::string receiptOf(Text productId, Text orderId) {
    return net::toJson(net::TextMap{{"orderId", orderId}, {"productId", productId}});
}

// A store never answers before the call has returned.
template <class... Parameters>
auto later(Store* store, void (Store::*work)(Parameters...)) {
    // bind_front copies the arguments, which a Text reference would not survive until the posted
    // work runs. The lambda repeats the member function's parameter types, from which the table
    // derives the Java signature.
    return [=](Parameters... arguments) { engine::postToMain(std::bind_front(work, store, arguments...)); };
}

}  // namespace

Store::Store(MethodTable& table, std::string ordersPath) : m_orders(std::move(ordersPath)) {
    const JavaClass billing{table, hostplugin::IabPlugin::kJavaClass};
    // Not through later(), as the Java method takes a text that startSetup() does not.
    billing("startSetup", [this](Text) { engine::postToMain([this] { startSetup(); }); });
    billing("getPurchases", later(this, &Store::reportUnfinished));
    billing("purchase", later(this, &Store::offerProduct));
    billing("consume", later(this, &Store::consume));
    billing("getSkuDetails", [](Text) { onGetSkuDetailsCompleted(kBillingOk, "{}"); });
    billing("getIapType", [this] { return type; });
    billing("requestDeviceAdvertiseId", [] { UpdateAdvertiseId(""); });
}

void Store::startSetup() {
    if (setup == Outcome::NeverAnswer) return;
    onSetupCompleted(setup == Outcome::Succeed ? kBillingOk : kFailed);
    // Purchases left from an earlier run are reported unasked, but only after the game has heard
    // that setup succeeded.
    if (setup == Outcome::Succeed) reportUnfinished();
}

void Store::reportUnfinished() {
    std::vector<net::TextMap> purchases;
    for (const auto& [productId, orderId] : m_orders.all()) purchases.push_back({{"productId", productId}});
    onGetPurchasesCompleted(kBillingOk, R"({"purchases":)" + net::toJson(purchases) + "}");
}

void Store::offerProduct(Text productId) {
    // The question is put only when the purchase is set to succeed; any other outcome is played
    // out at once.
    if (purchase != Outcome::Succeed || !asksBeforeBuying) return endPurchase(productId, purchase);
    engine::MessageBox::show("This store is a stand-in: it takes no money, whatever the price says.",
                             "Practice store", {kBuyButton, kCancelButton}, [this, productId](int button) {
                                 // Button 0 is kBuyButton, the first in the list; any other result
                                 // cancels. The product id is captured by value because the answer
                                 // comes later.
                                 endPurchase(productId, button == 0 ? Outcome::Succeed : Outcome::Cancel);
                             });
}

void Store::endPurchase(Text productId, Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeed: {
            // Saved before the game is told, so a run that ends here still finds the order next
            // time. Buying a product again before it is consumed returns the same order.
            const std::string orderId = m_orders.identifier(productId, "DESKTOP.", kOrderDigits);
            return onPurchaseCompleted(
                kBillingOk, net::toJson(net::TextMap{{"purchase", receiptOf(productId, orderId)}}));
        }
        case Outcome::Fail: return onPurchaseCompleted(kFailed, "{}");
        case Outcome::Cancel: return TouchCancelEvent(kCancelled, "{}");
        case Outcome::NeverAnswer: return;
    }
}

void Store::consume(Text productId) {
    if (consumption == Outcome::NeverAnswer) return;
    // Read before set() removes it, as the answer needs it.
    const std::string orderId = m_orders.get(productId);
    // The order matters: the entry is removed only if consumption is to succeed and there is an
    // order. If the vault cannot be written the order stays, and the game is told of failure.
    if (consumption != Outcome::Succeed || orderId.empty() || !m_orders.set(productId, "")) {
        return onConsumeCompleted(kFailed, productId, "", "", "");
    }
    onConsumeCompleted(kBillingOk, productId, orderId, receiptOf(productId, orderId), kSignature);
}

}  // namespace desktop
