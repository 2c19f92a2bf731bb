// One of the three places for a coupon, as the shop and the coupon popup show them.
#pragma once

#include <span>
#include <string>

#include "core/coupons.h"
#include "ui/build.h"

namespace popups {

inline constexpr int kCouponSlots = 3;

struct CouponSlot {
    CouponSlot(int index, int unlockedSlots, std::span<const CouponInfo> coupons);

    // A button without a handler, showing the coupon, an empty place or a lock from one of the coupon
    // folders. A coupon and a lock swell under the finger; an empty place stays a still picture.
    ui::Button* addTo(engine::Node* parent, const char* folder, engine::Vec2 at) const;
    // The coupon's last day, in strftime's format.
    std::string endDate(const char* format) const;

    bool locked;
    const CouponInfo* coupon;  // null unless the slot is filled
};

}  // namespace popups
