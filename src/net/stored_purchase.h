// The purchase that is paid for and not yet confirmed by the server.
#pragma once

#include "net/records.h"

namespace net {

// The error for a report that the server has credited already. Its reply holds the server's balance.
inline constexpr int kPurchaseReportedBefore = 4;

// The server has looked at the purchase and refused it for good; after any other error it is reported again.
constexpr bool isFinalRefusal(int error) { return error >= 1 && error <= kPurchaseReportedBefore; }

// From the keystore. Without a product key there is none.
PurchaseReport storedPurchase();
void forgetStoredPurchase();

}  // namespace net
