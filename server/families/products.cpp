/*
 * Holds the price list and turns products into store keys and back. Offers pick their products
 * from the table by kind, and a key is resolved by building the keys of the table's products until
 * one matches. No key is stored, so a change to a prefix or a number changes what is shown and
 * what is recognised together.
 */
#include "server/families/products.h"

#include <algorithm>
#include <array>

#include "server/events.h"

namespace server {
namespace {

using enum Offer;

// By store type. The first is also that of the product which the game recommends when it cannot ask us.
constexpr std::array kKeyPrefixes{"com.tallpinelabs.VelmoraCasino.", "com.velmoragames.VelmoraCasino.",
                                  "com.velmoragames.vmc.android.", "com.velmoragames.vmc.amazon."};

constexpr Product kProducts[] = {
    {4, None, 199, 600'000},
    {5, None, 499, 1'750'000},
    {6, None, 999, 4'000'000},
    {7, None, 1899, 9'500'000},
    {8, None, 3899, 20'000'000, 20},
    {9, None, 5999, 30'000'000, 40},
    {10, None, 9999, 50'000'000, 70},
    {11, None, 19999, 100'000'000, 120},
    {2001, Special, 499, 2'000'000, 100},
    {2002, Special, 1999, 10'000'000, 100},
    {2003, Special, 4999, 30'000'000, 100},
    {4001, Season, 999, 4'000'000, 50},
    {4002, Season, 2999, 15'000'000, 100},
    {4003, Season, 7999, 40'000'000, 150},
    {6001, Pushed, 499, 9'500'000},
    // The game knows these by heart.
    {1004, Retention, 1999, 27'300'000},
    {1005, Retention, 2999, 66'000'000},
    {3002, FirstPurchase, 499, 4'000'000},
    {3003, FirstPurchase, 1999, 28'000'000},
    {Purchased::kSpinAgain, None, 99, 0},
};

}  // namespace

std::string Product::key(int store) const {
    // Adding 10,000 and dropping the first digit pads to four: 4 becomes 10004 and then 0004.
    // Numbers must stay below 10,000.
    const std::string digits = std::to_string(10'000 + number).substr(1);
    // A store type past the end of the list gets the first prefix.
    return kKeyPrefixes[store < std::ssize(kKeyPrefixes) ? store : 0] + digits;
}

std::vector<Product> productsOf(Offer offer) {
    std::vector<Product> products;
    std::ranges::copy_if(kProducts, std::back_inserter(products), [offer](const Product& product) {
        // The test for chips keeps the spin-again product, which has none, out of the ordinary
        // list. The table's order is kept.
        return product.offer == offer && product.plainChips > 0;
    });
    return products;
}

// The key may carry any store's prefix. The result points into the constant table, so it stays
// valid and must not be freed; an unknown key gives null.
const Product* findProduct(std::string_view key) {
    for (const Product& product : kProducts) {
        for (int store = 0; store < std::ssize(kKeyPrefixes); ++store) {
            if (product.key(store) == key) return &product;
        }
    }
    return nullptr;
}

}  // namespace server
