#include "popups/shop/purchase_popup.h"

#include "engine/user_defaults.h"
#include "ui/ui.h"

namespace popups {
namespace {

constexpr float kResultSeconds = 1;

}  // namespace

void PurchasePopup::buy(const Product& product, std::int64_t couponId) {
    if (std::exchange(m_buying, true)) return;
    // The season offer leaves its deals in view while the store works.
    if (m_type != OFFERTYPE_SEASON) ShowAddLoadingLabel(true);
    engine::UserDefaults::instance().setInt("IS_SEASON_OFFER", m_type == OFFERTYPE_SEASON);
    // By this a login after a lost connection tells whether the purchase was credited.
    if (m_type == OFFERTYPE_FIRST_PURCHASE)
        CUserInfo::sharedInstance()->m_PendingPurchaseCoin = product.chips;
    CBuyChipInterface& flow = *CBuyChipInterface::sharedInstance();
    flow.setBuyChipInterfaceDelegate(this);
    flow.onBuyChipsEvent(m_type, product.key, product.price, couponId);
}

// Once the server has taken the purchase's report an offer's cover lifts, while the shop keeps its own until
// the result; a buy button stays off either way.
void PurchasePopup::BuyChipStatus(PURCHASESTATUS status) {
    if (status == PURCHASE_BALANCE_CHANGED) {
        if (m_type != OFFERTYPE_SHOP) ShowAddLoadingLabel(false);
        return;
    }
    ShowAddLoadingLabel(false);
    if (status == PURCHASE_COMPLETED) {
        showOrder(std::exchange(CUserInfo::sharedInstance()->m_LastPurchaseCoin, 0));
        onPurchased();
    }
    scheduleOnce(&CPopupBase::ClosePopup, status == PURCHASE_CANCELLED ? m_cancelDelay : kResultSeconds);
}

void PurchasePopup::showOrder(Money chips) {
    m_panel->setVisible(false);
    engine::Sprite* order = ui::addImage(this, "common/buychips/bg_order.png", engine::winSize().center());
    ui::addText(order, CMiscFunc::MakePriceString(chips), ui::bottomOf(order, 60),
                {.size = 50, .font = ui::kBoldFont});
}

void PurchasePopup::OnClose() {
    CUserInfo::sharedInstance()->SetOfferType(0);
    CPopupBase::OnClose();
}

}  // namespace popups
