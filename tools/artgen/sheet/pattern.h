// Name patterns: "tab_{on,off}.png" and "win_{01..12}.png".
#pragma once

#include <string>
#include <vector>

namespace artgen {

// What one pair of braces became.
struct Choice {
    std::string text;
    size_t index, count;
    bool isRange;
};

struct Variant {
    std::string name;
    std::vector<Choice> choices;
};

std::vector<Variant> expandName(const std::string& pattern);
// Replaces $1, $2... by the choices, and each {a,b} list by its item for the choice of the same length.
std::string applyChoices(const std::string& text, const std::vector<Choice>& choices);

std::vector<std::string> split(const std::string& text, char separator);
double parseNumber(const std::string& text);

}  // namespace artgen
