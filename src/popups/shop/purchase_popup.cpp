#include "popups/shop/purchase_popup.h"

#include <cmath>

#include "engine/director.h"
#include "engine/user_defaults.h"
#include "ui/ui.h"

namespace popups {
namespace {

constexpr float kResultSeconds = 1;
constexpr const char* kClosingKey = "closing";

}  // namespace

void PurchasePopup::buy(const Product& product, std::int64_t couponId) {
    if (std::exchange(m_buying, true)) return;
    m_chosenChips = product.chips;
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
        // The shop shows what the server credited, the others the package that was chosen.
        const Money credited = std::exchange(CUserInfo::sharedInstance()->m_LastPurchaseCoin, 0);
        showOrder(m_type == OFFERTYPE_SHOP ? credited : m_chosenChips);
        onPurchased();
    }
    closeAfter(status == PURCHASE_CANCELLED ? m_cancelDelay : kResultSeconds);
}

// A result comes with a reply or the store's answer, which are handled before the frame's schedules, or from
// within them: the wait counts in frames from the one after it either way.
void PurchasePopup::closeAfter(float seconds) {
    const std::uint64_t due =
        engine::Director::instance().frameCount() + std::lround(seconds * engine::kFramesPerSecond);
    schedule(kClosingKey, 0, [this, due](float) {
        if (engine::Director::instance().frameCount() < due) return;
        unschedule(kClosingKey);
        ClosePopup();
    });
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
