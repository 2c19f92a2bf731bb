// The player's purchase coupons, best first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ref.h"

namespace core {
class Reply;
}

struct CouponInfo {
    int m_Kind = 0;
    std::int64_t m_Idx = 0;
    int m_ExtraRate = 0;   // percent
    int m_RemainTime = 0;  // seconds, as of the reply
};

class CCouponInfoManager {
public:
    static CCouponInfoManager* sharedInstance();

    // Refreshes the list, and calls back if it then holds a coupon that the previous one lacked.
    void RequestCouponInfo(engine::Callback<> onNewCoupon = {});
    template <class Target, class Function>
    void RequestCouponInfo(Target* target, Function onNewCoupon) {
        RequestCouponInfo({target, onNewCoupon});
    }
    // A reply that is cut short changes nothing.
    void OnReceiveCouponData(core::Reply& reply);

    // How many coupons the player's grade has room for.
    int GetTotalCount() const { return m_TotalCount; }
    int GetCurrentCount() const { return static_cast<int>(m_Coupons.size()); }
    // 0 outside the list.
    int GetExtraRate(int index) const { return coupon(index).m_ExtraRate; }
    int GetCouponRemainTime(int index) const { return coupon(index).m_RemainTime; }
    static bool SortCouponInfo(const CouponInfo& a, const CouponInfo& b) {
        return b.m_ExtraRate < a.m_ExtraRate;
    }

    int m_LastUpdateTime = 0;  // in the seconds of CMiscFunc::GetTimer
    std::vector<CouponInfo> m_Coupons;

private:
    CouponInfo coupon(int index) const;

    int m_TotalCount = 0;
    engine::Callback<> m_Requester;
};
