/*
 * Expands a name pattern into all its names, each with a record of the item that every pair of
 * braces became, and later puts those choices into other text, so that one description serves the
 * whole family. Both directions find and read braces through findBraces, so lists and ranges mean
 * the same in names and in text. The splitting and number parsing at the end are also used by the
 * other sheet readers.
 */
#include "artgen/sheet/pattern.h"

#include <charconv>
#include <optional>

#include "artgen/basics.h"

namespace artgen {
namespace {

// Limits the difference of the bounds, so 1..501 still passes, with 501 numbers.
constexpr int kLongestRange = 500;

// Empty when any character is left over or the value does not fit an int, so that appendRange can
// treat such an item as plain text.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

struct Braces {
    size_t open, close;
    std::vector<std::string> items;
    bool isRange = false;
};

// A first bound written as 01 pads every number to its width.
bool appendRange(const std::string& item, std::vector<std::string>& items) {
    const size_t dots = item.find("..");
    if (dots == item.npos) return false;
    const auto first = wholeNumber(item.substr(0, dots)), last = wholeNumber(item.substr(dots + 2));
    if (!first || !last) return false;
    if (std::abs(*last - *first) > kLongestRange) throw Error("the range " + item + " is too long");
    // 08..10 has its dots at 2 and gives 08, 09, 10; without a leading zero the width is 0 and
    // nothing is padded.
    const size_t width = item[0] == '0' ? dots : 0;
    const int step = *first <= *last ? 1 : -1;
    // Stops one step past the last number, so both bounds are included and 3..1 counts down.
    for (int i = *first; i != *last + step; i += step) {
        const std::string digits = std::to_string(i);
        items.push_back(std::string(width - std::min(width, digits.size()), '0') + digits);
    }
    return true;
}

// The first } after the { closes it, so braces do not nest.
std::optional<Braces> findBraces(const std::string& text, size_t from) {
    const size_t open = text.find('{', from);
    if (open == text.npos) return {};
    Braces braces{open, text.find('}', open)};
    if (braces.close == text.npos) throw Error("a { is never closed");
    const std::string inside = text.substr(open + 1, braces.close - open - 1);
    // A | anywhere inside makes it the separator, which lets items hold commas: {a,b|c} has the
    // items "a,b" and "c".
    const auto parts = split(inside, inside.find('|') != inside.npos ? '|' : ',');
    for (const std::string& part : parts) {
        if (appendRange(part, braces.items))
            braces.isRange = parts.size() == 1;
        else
            braces.items.push_back(part);
    }
    return braces;
}

}  // namespace

// Handles the first braces and leaves the rest to recursion, so the first vary slowest:
// a{1,2}{x,y} gives a1x, a1y, a2x, a2y. A pattern without braces gives itself, with no choices,
// which ends the recursion.
std::vector<Variant> expandName(const std::string& pattern) {
    const auto braces = findBraces(pattern, 0);
    if (!braces) return {{pattern, {}}};
    const auto rests = expandName(pattern.substr(braces->close + 1));
    std::vector<Variant> variants;
    for (size_t i = 0; i < braces->items.size(); ++i) {
        for (Variant rest : rests) {
            rest.name = pattern.substr(0, braces->open) + braces->items[i] + rest.name;
            // Goes in at the front, so that choices stand in the order of the braces and $1 means
            // the first pair.
            rest.choices.insert(rest.choices.begin(),
                                {braces->items[i], i, braces->items.size(), braces->isRange});
            variants.push_back(std::move(rest));
        }
    }
    return variants;
}

// Lists are resolved before the $ signs, so an item may itself hold $1. If a name took the second
// of two items, {red,blue} becomes blue.
std::string applyChoices(const std::string& source, const std::vector<Choice>& choices) {
    std::string text = source;
    for (size_t from = 0; const auto braces = findBraces(text, from);) {
        const size_t count = braces->items.size();
        // Lists pair with braces by length alone, and the first pair of that length wins.
        auto choice = std::ranges::find(choices, count, &Choice::count);
        size_t start = braces->open;
        // "$2{a,b}" follows the second pair of braces, for when two are equally long.
        if (start >= 2 && text[start - 2] == '$' && text[start - 1] > '0' &&
            text[start - 1] - '0' <= std::ssize(choices)) {
            start -= 2;
            choice = choices.begin() + (text[start + 1] - '1');
        }
        // The second test catches a $2 prefix that picks braces of another length.
        if (choice == choices.end() || choice->count != count)
            throw Error("a list of " + std::to_string(count) +
                        " items, but no braces of the name give that many");
        text.replace(start, braces->close - start + 1, braces->items[choice->index]);
        // Goes on after the inserted item, so braces are not looked for inside it.
        from = start + braces->items[choice->index].size();
    }
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // One digit is read, so $12 is the first choice followed by a 2. For a $ at the very end
        // this reads the string's terminating null, which matches no choice, and the $ stays.
        const int number = text[i] == '$' ? text[i + 1] - '0' : 0;
        // A doubled $ stands for a plain one: $$1 comes out as $1, not as a choice.
        if (text.compare(i, 2, "$$") == 0)
            result += text[i++];
        else if (number >= 1 && number <= std::ssize(choices))
            result += choices[number - 1].text, ++i;
        else
            result += text[i];
    }
    return result;
}

// Gives at least one part, even for an empty text, and keeps empty parts: "a,,b" gives three.
// parseLengths relies on this when it counts them.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The whole text must be a number: "12px", an empty text and "inf" all throw. from_chars ignores
// the locale, so the decimal sign is a point on every machine.
double parseNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw Error(inQuotes(text) + " is not a number");
    return value;
}

}  // namespace artgen
