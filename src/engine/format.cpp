/*
 * Formats into a small buffer, and again into the string itself if the text is longer; UTF-8 is
 * measured by its leading bytes, so a character here is a code point.
 */
#include "engine/format.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Bytes after the first of a character have the form 10xxxxxx: in "é", 0xC3 starts it and 0xA9
// doesn't.
bool startsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

std::string formatList(const char* pattern, std::va_list arguments) {
    std::va_list again;
    // The first pass uses up the list, so a second needs its own copy.
    va_copy(again, arguments);
    char buffer[256];
    // The length of the full text even if it was cut; an error is negative and gives an empty
    // string.
    const std::size_t length = std::max(0, std::vsnprintf(buffer, sizeof buffer, pattern, arguments));
    std::string text(buffer, std::min(length, sizeof buffer - 1));
    if (text.size() < length) {
        text.resize(length);
        std::vsnprintf(text.data(), length + 1, pattern, again);
    }
    va_end(again);
    return text;
}

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

std::size_t characterCount(std::string_view utf8) { return std::ranges::count_if(utf8, startsCharacter); }

std::string_view firstCharacters(std::string_view utf8, std::size_t count) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Stops where the character after the last wanted one begins: two characters of "aéb" are
        // 3 bytes. A count beyond the end gives the whole text.
        if (startsCharacter(utf8[i]) && count-- == 0) return utf8.substr(0, i);
    }
    return utf8;
}

}  // namespace engine
