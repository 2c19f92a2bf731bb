/*
 * Builds the small rule functions that turn a pay-table number and a count into a text, and looks
 * a text up among them. Each rule carries its own numbers by value and is handed the price
 * function at the call, so the same rules serve whatever bet that function prices. An empty text
 * means that a rule has nothing to say, and the lookup then tries the rule before it.
 */
#include "slot/pay_pages.h"

#include <numeric>

#include "core/misc_func.h"

namespace slot {
namespace {

constexpr int kJackpotNumber = 1;
constexpr int kJackpotId = 1;
constexpr int kJackpotCount = 5;

std::string bare(int /*count*/, Money amount) { return ' ' + CMiscFunc::MakeShortPriceString(amount); }
std::string withCount(int count, Money amount) { return std::to_string(count) + " -" + bare(count, amount); }

// With first 3, last 5 and firstId 10, number 4 is priced as id 11. A number outside the range
// counts as 0 without the price being asked, and 0 gives no text.
PayText pricedAs(std::string (*write)(int, Money), int first, int last, int firstId) {
    return [=](int number, int count, const Price& price) {
        const Money amount = number >= first && number <= last ? price(firstId + number - first, count) : 0;
        return amount == 0 ? "" : write(count, amount);
    };
}

// Count 5 gets the fixed words without a price; other counts of number 1 go to the lesser rule.
PayText toppedByJackpot(PayText lesser) {
    return [lesser = std::move(lesser)](int number, int count, const Price& price) -> std::string {
        if (number != kJackpotNumber) return {};
        return count == kJackpotCount ? "5 - JackPot" : lesser(number, count, price);
    };
}

}  // namespace

PayText priced(int number, int id) { return priced(number, number, id); }
PayText priced(int first, int last, int firstId) { return pricedAs(withCount, first, last, firstId); }
PayText amountOnly(int first, int last, int firstId) { return pricedAs(bare, first, last, firstId); }

PayText fixedText(int number, int count, std::string text) {
    return [=](int askedNumber, int askedCount, const Price&) {
        return askedNumber == number && askedCount == count ? text : "";
    };
}

PayText textIfPaid(int number, int count, int id, std::string text) {
    return [=](int askedNumber, int askedCount, const Price& price) {
        return askedNumber == number && askedCount == count && price(id, count) != 0 ? text : "";
    };
}

PayText jackpotRow() { return toppedByJackpot(priced(kJackpotNumber, kJackpotId)); }

PayText fullJackpotRow() {
    // The amount goes straight to withCount(), past the zero check in pricedAs(), so an amount of
    // 0 still gets its line.
    return toppedByJackpot([](int, int count, const Price& price) {
        return count == 1 ? "" : withCount(count, price(kJackpotId, count));
    });
}

std::vector<int> numbers(int first, int last) {
    // Takes last >= first - 1, where equality gives an empty list: below that the size would be
    // negative.
    std::vector<int> all(last - first + 1);
    std::iota(all.begin(), all.end(), first);
    return all;
}

std::string PayPages::text(int number, int count, const Price& price) const {
    for (auto rule = texts.rbegin(); rule != texts.rend(); ++rule) {
        if (std::string found = (*rule)(number, count, price); !found.empty()) return found;
    }
    return {};
}

}  // namespace slot
