/*
 * Sorts a slot into locked, empty or filled; that state picks the button's picture and tells
 * whether there is a last day to ask for.
 */
#include "popups/shop/coupon_slot.h"

#include <ctime>

#include "core/misc_func.h"

namespace popups {

// The lock wins over a coupon at the same index. `coupon` points into the caller's list, which
// must outlive the slot.
CouponSlot::CouponSlot(int index, int unlockedSlots, std::span<const CouponInfo> coupons)
    : locked(index >= unlockedSlots),
      coupon(!locked && index < std::ssize(coupons) ? &coupons[index] : nullptr) {}

ui::Button* CouponSlot::addTo(engine::Node* parent, const char* folder, engine::Vec2 at) const {
    const std::string face = coupon ? engine::format("%02d", coupon->m_ExtraRate) : locked ? "lock" : "empty";
    return ui::addButton(parent, engine::format("common/popup/coupon/%s/coupon_%s.png", folder, face.c_str()),
                         at, {}, {.zoom = coupon != nullptr || locked});
}

// Reads the coupon unchecked, so call this for a filled slot only.
std::string CouponSlot::endDate(const char* format) const {
    const std::time_t end = std::time_t{CMiscFunc::GetLocalTime()} + coupon->m_RemainTime;
    std::tm day{};
    localtime_r(&end, &day);
    return CMiscFunc::ConvertDateFormat(
        engine::format("%d-%d-%d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday), "%4u-%2u-%2u", format);
}

}  // namespace popups
