// One chip package in the shop's list.
#pragma once

#include "popups/shop/purchase_popup.h"

struct PurchaseInfor {
    static PurchaseInfor read(CPacketData& reply);

    std::string priceText() const { return engine::format("%.2f", product.price); }
    bool isMostPopular() const { return priceText() == "38.99"; }
    bool isBestValue() const { return priceText() == "199.99"; }

    popups::Product product;
    Money baseAmount = 0;
    int moreRate = 0;  // percent
    int membershipPoints = 0;
};

namespace popups {

class ProductCard : public ui::Button {
public:
    static constexpr engine::Size kSize{640, 69};

    explicit ProductCard(PurchaseInfor info);

    const PurchaseInfor& info() const { return m_info; }
    void setChosen(bool chosen);
    // Counts up to what the package gives with a coupon of that many percent.
    void showChips(int couponRate);

private:
    engine::Label* addColumn(const std::string& text, float size, float right, int tag);

    PurchaseInfor m_info;
    engine::Label* m_rate;
    engine::Label* m_amount;
    engine::Label* m_price;
    engine::Sprite* m_check;
};

}  // namespace popups
