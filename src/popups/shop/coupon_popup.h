// The player's purchase coupons, and the days on which they expire.
#pragma once

#include "ui/popup_base.h"

class CCouponPopup : public CPopupBase {
public:
    enum View { kNewCoupons, kMyCoupons };

    static engine::Ref<CCouponPopup> create(int view) { return engine::make<CCouponPopup>(view); }

    explicit CCouponPopup(int view);

    // The frame pops in from half its size.
    void OnOpen() override;
    void OnClose() override;

private:
    void initCouponView();
    void initWithType(int view);
    void setMakeCouponView();
    void setMakeNewCouponView();
    void addSlot(int index, int unlockedSlots, engine::Vec2 at, engine::Vec2 dayAt);
    // The close button and the OK button, which goes on to the shop.
    void btnClickEvent(int tag);
    // A coupon here only shows itself.
    void OnClickCoupon(engine::Node*) {}
    void OffClickCoupon(engine::Node*) {}
};
