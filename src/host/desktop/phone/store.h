// The stand-in for the app store. It takes no money, and says so. Like a real one, it remembers a purchase
// across runs until the game has consumed it.
#pragma once

#include <string>

#include "core/user_info.h"
#include "host/desktop/phone/service.h"
#include "host/desktop/phone/vault.h"

namespace desktop {

class Store {
public:
    static constexpr const char* kBuyButton = "Take for free";
    static constexpr const char* kCancelButton = "Cancel";

    Store(MethodTable& table, std::string ordersPath);

    int type = core::kGooglePlay;
    // Off, a purchase goes through without the question.
    bool asksBeforeBuying = true;
    Outcome setup = Outcome::Succeed;
    Outcome purchase = Outcome::Succeed;
    Outcome consumption = Outcome::Succeed;

private:
    void startSetup();
    void reportUnfinished();
    void offerProduct(Text productId);
    void endPurchase(Text productId, Outcome outcome);
    void consume(Text productId);

    Vault m_orders;  // by product
};

}  // namespace desktop
