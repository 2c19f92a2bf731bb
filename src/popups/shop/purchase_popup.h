// What the shop and the offers share: one purchase under a wait cover, the order panel, and the closing.
#pragma once

#include <string>

#include "popups/shop/buy_chip_interface.h"
#include "ui/popup_base.h"

namespace popups {

struct Product {
    std::string key;  // the store's
    Money chips = 0;
    double price = 0;
};

class PurchasePopup : public CPopupBase, public CBuyChipInterfaceDelegate {
public:
    void OnClose() override;
    void BuyChipStatus(PURCHASESTATUS status) override;

protected:
    // The popup closes `cancelDelay` seconds after a purchase is called off.
    explicit PurchasePopup(OFFERTYPE type, float cancelDelay = 0)
        : m_type(type), m_cancelDelay(cancelDelay) {}

    // Only the first call counts, since every purchase ends with the popup closing.
    void buy(const Product& product, std::int64_t couponId = 0);
    virtual void onPurchased() { notifyCoinUpdate(); }
    // Covers the popup while the purchase runs; the framework's cover unless the popup has its own.
    virtual void ShowAddLoadingLabel(bool show) { setWaiting(show); }

private:
    void showOrder(Money chips);
    void closeAfter(float seconds);

    OFFERTYPE m_type;
    float m_cancelDelay;
    bool m_buying = false;
    Money m_chosenChips = 0;  // what the package gives, which an offer's order panel shows
};

}  // namespace popups
