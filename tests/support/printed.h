// Numbers as a table prints them, "9, 10, 6" or "0 0 1 2 2", for comparing tables with their printed form.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test {

inline std::vector<int> printedNumbers(std::string_view text) {
    std::string cleaned(text);
    std::ranges::replace(cleaned, ',', ' ');
    std::istringstream in(cleaned);
    std::vector<int> numbers;
    for (int n = 0; in >> n;) numbers.push_back(n);
    return numbers;
}

}  // namespace test
