// printf-style formatting into a std::string, and UTF-8 lengths.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, std::va_list arguments);

std::size_t characterCount(std::string_view utf8);
// The first `count` characters.
std::string_view firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace engine
