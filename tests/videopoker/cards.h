// Cards by their usual names: "As Td 2c".
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "videopoker/rules/cards.h"

namespace test {

// Each name is two letters and a separator, hence the step of 3. A card is its rank plus 13 times
// its suit: "As" is 0, "Td" is 9 + 26 = 35.
inline std::vector<poker::Card> cards(std::string_view names) {
    constexpr std::string_view kRanks = "A23456789TJQK";
    constexpr std::string_view kSuits = "shdc";
    std::vector<poker::Card> found;
    for (std::size_t at = 0; at < names.size(); at += 3) {
        found.push_back(
            static_cast<int>(kRanks.find(names[at]) + kRanks.size() * kSuits.find(names[at + 1])));
    }
    return found;
}

// Needs at least kHandSize names, as the copy does not check; further ones are ignored.
inline poker::Hand hand(std::string_view names) {
    poker::Hand five{};
    std::ranges::copy_n(cards(names).begin(), poker::kHandSize, five.begin());
    return five;
}

}  // namespace test
