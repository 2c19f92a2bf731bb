/*
 * Takes a store purchase from the tap to the saved receipt. IabPlugin sends the requests to Java,
 * and DefaultIabDelegate receives the answers and drives the next step: the product waits until
 * billing is set up, is bought, then consumed, and only after that saved and announced. Answers
 * may come on any thread, so each class guards its state with its own mutex, while logging,
 * message boxes and notifications are posted to the main thread.
 */
#include "net/bridges/billing.h"

#include "core/notification_center.h"
#include "core/purchase_data.h"
#include "core/settings.h"
#include "core/user_info.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/worker.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace hostplugin {
namespace {

constexpr int kFailuresBeforeNewSetup = 4;
constexpr const char* kStoreName = "Android/Amazon";

void reportFailure(const char* operation, int result) {
    engine::postToMain([what = engine::format("%s: %d", operation, result)] {
        CIOSModule::logPlayerAction("PURCHASE", what, "FAIL", kStoreName);
        core::post("purchase_fail_event");
    });
}

// The store forgets a purchase once it is consumed, and the main thread may be paused behind the store's
// screen, so the receipt is saved by the thread that brings it. The product goes last: it marks the entry as
// whole.
void keepUntilConfirmed(Text productId, Text orderId, Text receipt, Text signature) {
    using namespace net::pendingPurchase;
    // The chain stops at the first refused write, so the product is not written after a gap in the
    // other three.
    const bool kept = CIOSPass::setPasscodeWrite(kService, kTransactionId, orderId) &&
                      CIOSPass::setPasscodeWrite(kService, kReceipt, receipt) &&
                      CIOSPass::setPasscodeWrite(kService, kSignature, signature) &&
                      CIOSPass::setPasscodeWrite(kService, kProductKey, productId);
    if (!kept) engine::logError("The keystore refused the purchase of %s", productId.c_str());
}

}  // namespace

void DefaultIabDelegate::onSetupCompleted(int result) {
    // Success alone does not mark billing as set up; that waits for the answer about purchases.
    if (result != kBillingOk) reportFailure("onSetupCompleted", result);
}

void DefaultIabDelegate::onGetPurchasesCompleted(int result, const net::Json& answer) {
    if (result != kBillingOk) {
        reportFailure("onGetPurchasesCompleted", result);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        // Must come before store.purchase() below, which would otherwise find billing not set up
        // and park the product again. The lock ends first, since purchase() calls back into
        // isBillingSetup() and onBeforePurchase(), which take this same non-recursive mutex.
        m_isSetUp = true;
    }
    IabPlugin& store = plugins().iab;
    if (const std::string waiting = store.clearPurchasingProductId(); !waiting.empty())
        store.purchase(waiting);

    if (!answer.IsObject() || !answer.HasMember("purchases")) return;
    // A purchase that was paid for but not consumed is consumed now, and its receipt arrives
    // through onConsumeCompleted() like that of a new one.
    for (const net::TextMap& unfinished : net::objectsOf(answer["purchases"])) {
        store.consume(net::textOf(unfinished, "productId"));
    }
}

bool DefaultIabDelegate::onBeforePurchase(Text) {
    const std::lock_guard lock(m_mutex);
    // The first caller swaps false for true and gets true; a second one gets false until
    // endPurchase() clears the flag.
    return !std::exchange(m_inProgress, true);
}

void DefaultIabDelegate::onPurchaseCompleted(int result, const net::Json& answer) {
    if (!consumeIfBought(result, answer)) countFailure("Purchase Canceled");
}

// Same path as onPurchaseCompleted(), but a refusal is not counted here and shows no message box.
void DefaultIabDelegate::TouchCancelEvent(int result, const net::Json& answer) {
    engine::logInfo("test");
    consumeIfBought(result, answer);
}

void DefaultIabDelegate::onConsumeCompleted(int result, Text productId, Text orderId, Text receipt,
                                            Text signature) {
    endPurchase();
    if (result != kBillingOk) {
        reportFailure("onConsumeCompleted", result);
        countFailure("Consume Failed");
        return;
    }
    keepUntilConfirmed(productId, orderId, receipt, signature);
    {
        const std::lock_guard lock(m_mutex);
        m_failures = 0;
    }
    engine::postToMain([productId, orderId, receipt, signature] {
        CIOSModule::logPlayerAction("PURCHASE", productId, "SUCCESS", kStoreName);
        CUserInfo::sharedInstance()->SetProductInfo(productId, orderId, receipt, signature);
        core::post("purchase_success_event", CPurchaseData::create(productId, orderId, receipt, signature));
    });
}

bool DefaultIabDelegate::isBillingSetup() {
    const std::lock_guard lock(m_mutex);
    return m_isSetUp;
}

void DefaultIabDelegate::endPurchase() {
    const std::lock_guard lock(m_mutex);
    m_inProgress = false;
}

bool DefaultIabDelegate::consumeIfBought(int result, const net::Json& answer) {
    endPurchase();
    if (result != kBillingOk) {
        reportFailure("onPurchaseCompleted", result);
        return false;
    }
    // The "purchase" member is itself JSON text inside the answer, so it is parsed a second time
    // to reach the product.
    plugins().iab.consume(net::textMember(net::parseJson(net::textMember(answer, "purchase")), "productId"));
    return true;
}

void DefaultIabDelegate::countFailure(const char* message) {
    // Only the pointer is captured, so the message must outlive the queued task; the callers pass
    // string literals.
    engine::postToMain([message] { engine::MessageBox::show(message, "VelmoraCasino"); });
    const std::lock_guard lock(m_mutex);
    // Failures one to three return here. The fourth starts the count again and drops the set-up,
    // so that the next purchase runs startSetup() first. A successful consume also resets the
    // count.
    if (++m_failures < kFailuresBeforeNewSetup) return;
    m_failures = 0;
    m_isSetUp = false;
}

void IabPlugin::startSetup() const { call("startSetup", core::settings().billingPublicKey); }

void IabPlugin::purchase(Text productId) {
    IabDelegate* const delegate = __getDelegate();
    if (delegate && !delegate->isBillingSetup()) {
        {
            // Before the set-up starts: its answer may arrive at once.
            const std::lock_guard lock(m_mutex);
            m_waitingProduct = productId;
        }
        // Outside the lock, because the answer can lead to clearPurchasingProductId(), which takes
        // it.
        startSetup();
    } else if (!delegate || delegate->onBeforePurchase(productId)) {
        call("purchase", productId);
    }
}

void IabPlugin::getSkuDetails(std::span<const std::string> productIds) const {
    call("getSkuDetails", net::toJson(productIds) + "\n");
}

std::string IabPlugin::getPurchasingProductId() const {
    const std::lock_guard lock(m_mutex);
    return m_waitingProduct;
}

std::string IabPlugin::clearPurchasingProductId() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_waitingProduct, {});
}

}  // namespace hostplugin
