// The chip shop: the packages on sale, the player's coupons, and what a purchase does for the membership.
#pragma once

#include <memory>
#include <vector>

#include "core/coupons.h"
#include "popups/shop/promo_code.h"
#include "popups/shop/purchase_popup.h"
#include "ui/scroll_view.h"
#include "ui/waiting.h"

class CBuyChipPopup;
struct PurchaseInfor;
namespace popups {
class ProductCard;
}  // namespace popups

// The shop's owner, which the opener sets.
class CBuyChipPopupDelegate {
public:
    // A promo code was accepted, and the shop is about to close. `result` is a CPromoCodeDelegate::Result.
    virtual void closePromoCodeEvent(CBuyChipPopup* shop, int result) = 0;
    // A purchase has gone through: the balance on show is to be refreshed.
    virtual void onCoinupdate() = 0;

protected:
    ~CBuyChipPopupDelegate() = default;
};

class CBuyChipPopup : public popups::PurchasePopup, public CScrollViewDelegate, public CPromoCodeDelegate {
public:
    static engine::Ref<CBuyChipPopup> create() { return engine::make<CBuyChipPopup>(); }

    CBuyChipPopup();

    void setDelegate(CBuyChipPopupDelegate* owner) { m_delegate = owner; }
    void OnOpen() override;
    void OnAfterOpen() override;
    void OnClose() override;
    void closePromoAccept(CPromoCode*, int result) override;
    void scrollViewDidScroll(engine::ScrollView* list) override;

private:
    void initWithLayer();
    void initWithCardScrollView();
    void initWithScrollView();
    void initNotifications();
    void OnReceive_GetPurchaseList(CPacketData& reply);
    void OnReceive_GetPurchaseFail() { ClosePopup(); }
    void sortCouponList();
    void initWithScrollItem(std::vector<PurchaseInfor> products);
    void setmakeTopRightLayer(int unlockedSlots);
    void clickButtonEvent(int tag);  // of the promo, close and buy buttons

    void clickBuychipsItem(popups::ProductCard* chosen);

    // The membership bar plays out what the chosen package would add, filling once for each grade that it
    // passes, while the card strip heads for the grade that the package reaches.
    void showStanding();
    void changeLevelAction(int index);
    void OnLevelChangeAction();
    void onBarFilled();
    void showPoints(int points);
    void showCard(int grade, bool animated);

    void OnClickCoupon(const CouponInfo* coupon, engine::Node* button);
    void OffClickCoupon(int slot);
    void setPromoCode();
    void onBuyChipsEvent();
    void onPurchased() override;
    void ShowAddLoadingLabel(bool show) override;

    engine::Delegate<CBuyChipPopupDelegate> m_delegate;
    engine::Node* m_bar;  // the player's card, the bar, its labels and the card strip
    engine::Sprite* m_fill;
    engine::Size m_barSize;
    engine::Label* m_points;
    engine::Label* m_barMaximumText;
    CScrollView* m_strip = nullptr;
    engine::Size m_cardWindow;  // the strip's, one card high
    int m_barMaximum = 0;
    int m_targetPoints = 0;
    CScrollView* m_list = nullptr;
    ScrollBar* m_scrollBar = nullptr;
    engine::Sprite* m_couponCheck;
    engine::Sprite* m_hint;
    std::vector<popups::ProductCard*> m_cards;
    std::vector<CouponInfo> m_coupons;
    const popups::ProductCard* m_chosenCard = nullptr;
    const CouponInfo* m_chosenCoupon = nullptr;
    std::shared_ptr<ui::Wait> m_listWait;  // the busy indicator, from the opening until the list is in
};
