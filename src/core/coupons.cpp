/*
 * Fetches the player's coupons from the server, keeps them sorted by extra rate and calls the
 * requester back when one is new. RequestCouponInfo stores the callback and sends the request;
 * OnReceiveCouponData parses the reply, compares it with the indexes kept in the user defaults and
 * replaces the list. The callback comes last, so that it finds the new list in place.
 */
#include "core/coupons.h"

#include <algorithm>
#include <optional>

#include "core/misc_func.h"
#include "core/ports.h"
#include "core/singleton.h"
#include "engine/log.h"
#include "engine/user_defaults.h"

namespace {

// The indexes of the previous reply, each followed by a comma.
constexpr const char* kKnownCoupons = "couponIdx";

// The order of the reads is the layout of the reply: both counts, then four values for each
// coupon. Filling a local list lets a failed read leave the manager untouched.
std::optional<std::vector<CouponInfo>> readCoupons(core::Reply& reply, int& totalCount) {
    int count = 0;
    if (!reply.ReadTinyInt(totalCount) || !reply.ReadTinyInt(count)) return std::nullopt;
    std::vector<CouponInfo> coupons(count);
    for (CouponInfo& coupon : coupons) {
        if (!reply.ReadTinyInt(coupon.m_Kind) || !reply.ReadBigInt(coupon.m_Idx) ||
            !reply.ReadInt(coupon.m_ExtraRate) || !reply.ReadInt(coupon.m_RemainTime)) {
            return std::nullopt;
        }
    }
    return coupons;
}

// Stores the indexes, and tells whether one is new. With none stored before, none counts as new.
bool rememberCoupons(const std::vector<CouponInfo>& coupons) {
    auto& defaults = engine::UserDefaults::instance();
    const std::string known = defaults.getString(kKnownCoupons);
    std::string indexes;
    bool anyNew = false;
    for (const CouponInfo& coupon : coupons) {
        const std::string index = std::to_string(coupon.m_Idx);
        // After the first new coupon the search is skipped, but the indexes of the rest are still
        // collected.
        if (!anyNew && !known.empty()) {
            bool seen = false;
            // Compares whole entries: from "12,7," it takes "12" and then "7", so index 1 does not
            // match 12.
            for (std::size_t from = 0, comma; !seen && (comma = known.find(',', from)) != std::string::npos;
                 from = comma + 1) {
                const std::string previous = known.substr(from, comma - from);
                engine::logInfo("coupon 1: %s, coupon 2: %s", index.c_str(), previous.c_str());
                seen = index == previous;
            }
            anyNew = !seen;
        }
        indexes += index + ",";
    }
    // The stored text is replaced, not extended, so a coupon that was missing from one non-empty
    // reply counts as new when it returns.
    defaults.setString(kKnownCoupons, indexes);
    return anyNew && !known.empty();
}

}  // namespace

CCouponInfoManager* CCouponInfoManager::sharedInstance() { return core::singleton<CCouponInfoManager>(); }

void CCouponInfoManager::RequestCouponInfo(engine::Callback<> onNewCoupon) {
    // One callback is kept, so a later request replaces that of an earlier one still under way.
    m_Requester = std::move(onNewCoupon);
    if (core::Server* server = core::ports().server) {
        server->requestCoupons([this](core::Reply& reply) { OnReceiveCouponData(reply); });
    }
}

void CCouponInfoManager::OnReceiveCouponData(core::Reply& reply) {
    int totalCount = 0;
    auto coupons = readCoupons(reply, totalCount);
    if (!coupons) return engine::logError("CCouponInfoManager: the coupon reply is cut short");

    // Must run before the list is moved from below.
    const bool anyNew = rememberCoupons(*coupons);
    m_TotalCount = totalCount;
    m_Coupons = std::move(*coupons);
    // Stable, so coupons of equal rate keep the order of the reply.
    std::ranges::stable_sort(m_Coupons, SortCouponInfo);
    m_LastUpdateTime = static_cast<int>(CMiscFunc::GetTimer(true));
    if (anyNew) m_Requester();
}

CouponInfo CCouponInfoManager::coupon(int index) const {
    return index >= 0 && index < GetCurrentCount() ? m_Coupons[index] : CouponInfo{};
}
