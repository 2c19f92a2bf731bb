// Everything that the stores sell for us.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/families/offers.h"

namespace server {

struct Product {
    Chips chips(int couponRate = 0) const { return plainChips + plainChips * (bonusRate + couponRate) / 100; }
    double price() const { return cents / 100.0; }
    // One membership point to the dollar.
    int points() const { return (cents + 50) / 100; }
    std::string key(int store) const;

    int number;  // ends the key in every store
    Offer offer;
    int cents;
    Chips plainChips;
    int bonusRate = 0;  // percent
};

// Cheapest first. Those of no offer are the shop's.
std::vector<Product> productsOf(Offer offer);
// Null for a key that is not ours.
const Product* findProduct(std::string_view key);

}  // namespace server
