// CMiscFunc: numbers, times and names as text.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/misc_func.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

struct Unit {
    Money size;
    const char* letter;
};
constexpr Unit kOnes{1, ""};
constexpr Unit kThousands{1'000, "K"};
constexpr Unit kMillions{1'000'000, "M"};
constexpr Unit kBillions{1'000'000'000, "B"};
// Must stay in ascending order with the ones first, because largestUnit() walks down from the end
// and stops at index 0.
constexpr std::array kUnits{kOnes, kThousands, kMillions, kBillions};

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// The index of the largest unit that goes into the amount at least `times` times.
std::size_t largestUnit(Money amount, int times = 1) {
    // For 12,345 and `times` 10, millions would need 10,000,000 but thousands only 10,000, so the
    // index is 1. Zero and negative amounts end at the ones.
    std::size_t index = kUnits.size() - 1;
    while (index > 0 && amount < kUnits[index].size * times) --index;
    return index;
}

// Single precision on purpose: its rounding is part of what the player sees.
float quotient(Money amount, Unit unit) { return static_cast<float>(amount) / static_cast<float>(unit.size); }

bool isWhole(float value) { return value == std::ceil(value); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string shiftLetters(std::string text, char from, char to) {
    for (char& c : text) {
        // Other bytes, including those of accented letters in UTF-8, pass unchanged.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return text;
}

}  // namespace

std::string CMiscFunc::MakePriceString(Money amount) {
    std::string text = std::to_string(std::max<Money>(amount, 0));
    // Working from the right keeps the positions still to come valid: "1234567" becomes
    // "1234,567", then "1,234,567". The position is signed, so a short text such as "12" starts at
    // -1 and gets no comma.
    for (auto comma = std::ssize(text) - 3; comma > 0; comma -= 3) text.insert(comma, 1, ',');
    return text;
}

std::string CMiscFunc::MakeUnitString(Money amount, bool longForm) {
    // Below ten million the long form asks for at least ten of a unit, so 1,234,567 becomes
    // "1234K" and 5,000 stays "5,000". From there on both forms agree.
    const bool spelledOut = longForm && amount < 10 * kMillions.size;
    const Unit unit = kUnits[largestUnit(amount, spelledOut ? 10 : 1)];
    // The rest is cut off, not rounded: 1,999,999 is "1M".
    const Money count = amount / unit.size;
    return (unit.size == kThousands.size ? std::to_string(count) : MakePriceString(count)) + unit.letter;
}

std::string CMiscFunc::MakeUnitStringPoint(Money amount) {
    // Small amounts, negative ones included, are written out as they are.
    if (amount < kThousands.size) return std::to_string(amount);
    const Unit unit = kUnits[largestUnit(amount)];
    const float count = quotient(amount, unit);
    // As many decimals as the count needs, up to two: 2,000,000 gives "2M", 1,500,000 "1.5M" and
    // 1,234,567 "1.23M". The formatting rounds, so 1,999,999 shows as "2.00M".
    const int decimals = !isWhole(count * 10) ? 2 : isWhole(count) ? 0 : 1;
    return engine::format("%.*f%s", decimals, static_cast<double>(count), unit.letter);
}

std::string CMiscFunc::MakeShortPriceString(Money amount) {
    std::size_t index = largestUnit(amount, 10);
    // A count that is not whole moves down one unit, and only one. 12,500,000 is 12.5 millions and
    // becomes "12,500K"; 12,345 is 12.345 thousands and is written in full.
    if (index > 0 && !isWhole(quotient(amount, kUnits[index]))) --index;
    if (index == 0) return MakePriceString(amount);
    return MakePriceString(static_cast<Money>(quotient(amount, kUnits[index]))) + kUnits[index].letter;
}

std::string CMiscFunc::MakeOrdinalNumber(int number, bool withCommas) {
    constexpr std::array kSuffixes{"th", "st", "nd", "rd"};
    const int lastDigit = number % 10;
    // 11, 12 and 13 take "th" despite their last digit, and so does 112, whose last two digits are
    // 12.
    const bool teen = number % 100 / 10 == 1;
    const char* suffix = kSuffixes[!teen && lastDigit >= 1 && lastDigit <= 3 ? lastDigit : 0];
    const std::string text = (withCommas ? MakePriceString(number) : std::to_string(number)) + suffix;
    engine::logInfo("Ordinal Number:%d %s", number, text.c_str());
    return text;
}

std::string CMiscFunc::ConvertStorageUnit(std::int64_t bytes) {
    constexpr Unit kMegabytes{1 << 20, "MB"};
    constexpr Unit kGigabytes{1 << 30, "GB"};
    // Nothing smaller than megabytes is used: 524,288 bytes is "0.50 MB".
    const Unit unit = quotient(bytes, kGigabytes) >= 1 ? kGigabytes : kMegabytes;
    return engine::format("%.2f %s", static_cast<double>(quotient(bytes, unit)), unit.letter);
}

double CMiscFunc::FixDouble(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Cuts towards zero instead of rounding: 1.239 with two decimals gives 1.23.
    return std::trunc(value * scale) / scale;
}

std::string CMiscFunc::GetRemainTimeFormat(std::int64_t seconds) {
    // The cap is 359,999 seconds, the last value whose hours fit in two digits.
    return GetRemainLongTimeFormat(std::min<std::int64_t>(seconds, 100 * kHour - 1));
}

std::string CMiscFunc::GetRemainLongTimeFormat(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Hours are not carried into days: 3,725 seconds is "01:02:05", and 360,000 is "100:00:00".
    return engine::format("%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / kHour,
                          seconds % kHour / kMinute, seconds % kMinute);
}

std::string CMiscFunc::GetLastLoginFormat(int seconds) {
    // Time still to come counts as 0, and the cap is 999 days. 90,000 seconds is one day and one
    // hour, "1:1".
    seconds = std::clamp(seconds, 0, 999 * kDay);
    return engine::format("%d:%d", seconds / kDay, seconds % kDay / kHour);
}

std::string CMiscFunc::ConvertDateFormat(const std::string& date, const char* scanFormat,
                                         const char* outFormat) {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    std::sscanf(date.c_str(), scanFormat, &year, &month, &day);
    // Fields that could not be read are still 0, so a text that does not match fails on its month.
    if (year > 9999 || month < 1 || month > 12 || day > 31) return {};

    std::tm calendar{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2. The
    // weekday is not worked out, so `outFormat` should not ask for it.
    calendar.tm_year = static_cast<int>(year) - 1900;
    calendar.tm_mon = static_cast<int>(month) - 1;
    calendar.tm_mday = static_cast<int>(day);
    std::array<char, 30> text;
    // strftime returns 0 when the result does not fit, which makes the string empty and leaves the
    // unset array unread.
    return {text.data(), std::strftime(text.data(), text.size(), outFormat, &calendar)};
}

std::string CMiscFunc::GetProperDisplayName(std::string_view first, std::string_view last,
                                            std::string_view full, int maxLength) {
    // A negative length must become 0 before the conversion, which would turn it into a huge
    // limit.
    const auto limit = static_cast<std::size_t>(std::max(maxLength, 0));
    // The fullest form that fits wins. With a limit of 10, "Ann Marie Smith" is too long, but
    // "Ann.Smith" has 9 bytes and is taken.
    if (!full.empty() && full.size() <= limit) return std::string(full);
    if (!last.empty() && first.size() + 1 + last.size() <= limit) {
        return std::string(first).append(".").append(last);
    }
    // The limit is in bytes, but half a character cannot be shown.
    if (first.size() <= limit) return std::string(first);
    // One byte past the limit shows whether the last character ends in time. The last one begun is
    // always given up: with a limit of 5, six plain letters are begun and five are kept.
    const std::size_t begun = engine::characterCount(first.substr(0, limit + 1));
    return std::string(engine::firstCharacters(first, begun > 0 ? begun - 1 : 0).substr(0, limit));
}

std::string CMiscFunc::GetLevelName(int index) {
    constexpr std::array kNames{"Beginner", "Novice", "Intermediate", "Expert", "Professional"};
    // An index outside the list gets the first name.
    return kNames[index >= 0 && index < std::ssize(kNames) ? index : 0];
}

std::string CMiscFunc::CheckNameString(std::string text) {
    constexpr std::size_t kPaddedLength = 12;
    constexpr std::string_view kRefused = "\"'/;\\`";
    // The length is judged before anything is removed, and the added space survives the filter
    // below.
    if (text.size() == kPaddedLength) text += ' ';
    // Only printable ASCII stays. Bytes above 127 go whether char is signed, and they are
    // negative, or unsigned, and they exceed '~'.
    std::erase_if(text, [&](char c) { return c < ' ' || c > '~' || kRefused.find(c) != kRefused.npos; });
    return text;
}

std::string CMiscFunc::CheckNumberString(std::string text) {
    // Signs, commas and points go as well: "-1,234.5" becomes "12345".
    std::erase_if(text, std::not_fn(isDigit));
    return text;
}

std::string CMiscFunc::ToUpper(std::string text) { return shiftLetters(std::move(text), 'a', 'A'); }
std::string CMiscFunc::ToLower(std::string text) { return shiftLetters(std::move(text), 'A', 'a'); }

// Only spaces count, not tabs. If there is nothing else, npos as the length erases everything.
std::string CMiscFunc::TrimLeft(std::string text) { return text.erase(0, text.find_first_not_of(' ')); }
// For a text of spaces alone, npos + 1 wraps to 0, and the whole text is erased.
std::string CMiscFunc::TrimRight(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

void CMiscFunc::Replace(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere, so the loop would not end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so replacing "a" with "aa" does not find its
    // own output.
    for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
