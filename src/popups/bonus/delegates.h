// What the popups of the lobby's bottom bar tell their opener. The bar opens them by kind and is their
// PopupDelegate, so a popup finds its listener with
//
//     popups::ownerAs<CMysteryBoxPopupDelegate>(*this)
#pragma once

#include <array>
#include <string>

#include "core/money.h"

class CDailyFreeSpinPopup;
class CDailyStampPopup;
class CMysteryBoxPopup;

// A spin of the daily wheel, which the server has already paid.
struct DailyWheelClaim {
    // By segment.
    static constexpr std::array kAmounts{200'000, 110'000, 50'000,  70'000, 180'000, 100'000,
                                         110'000, 50'000,  140'000, 90'000, 50'000,  140'000,
                                         100'000, 70'000,  90'000,  50'000};

    int segment = 0;
    std::array<int, 4> values{};  // the reply's first four, in its order
    Money bonus = 0;
};

class CDailyFreeSpinPopupDelegate {
public:
    virtual const DailyWheelClaim& wheelClaim() const = 0;
    virtual void callBackCDailyFreeSpinEnd(CDailyFreeSpinPopup* popup) = 0;

protected:
    ~CDailyFreeSpinPopupDelegate() = default;
};

class CDailyStampPopupDelegate {
public:
    virtual void onCloseDailyStamp(CDailyStampPopup* popup) = 0;
    // The stamp has brought free spins on that machine; `canPlay` says whether its package is installed.
    virtual void onCloseDailyStamp(CDailyStampPopup* popup, const std::string& systemName, int slotType,
                                   bool canPlay) = 0;
    virtual void onCoinUpdate(CDailyStampPopup* popup) = 0;

protected:
    ~CDailyStampPopupDelegate() = default;
};

class CMysteryBoxPopupDelegate {
public:
    // The reward has been credited.
    virtual void closeMysteryBoxPopup(CMysteryBoxPopup* popup) = 0;

protected:
    ~CMysteryBoxPopupDelegate() = default;
};
