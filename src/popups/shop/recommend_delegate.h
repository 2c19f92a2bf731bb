// The machine, as the popups for a player who is short of chips see it.
#pragma once

class CSpecialBonusDelegate {
public:
    // Opens the recommendation if the chips still fall short.
    virtual void showRecommendPopup() = 0;

protected:
    ~CSpecialBonusDelegate() = default;
};
using CGamingVoucherDelegate = CSpecialBonusDelegate;
