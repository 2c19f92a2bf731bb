// The player's purchase coupons, and the days on which they expire.
#pragma once

#include "ui/popup_base.h"

class CCouponPopup : public CPopupBase {
public:
    enum View { kNewCoupons, kMyCoupons };

    static engine::Ref<CCouponPopup> create(int view) { return engine::make<CCouponPopup>(view); }

    explicit CCouponPopup(int view);

private:
    void setMakeCouponView();
    void setMakeNewCouponView();
    void addSlot(int index, int unlockedSlots, float x);
    void OnOk();
};
