// Reads UTF-8 text one character at a time.
#pragma once

#include <bit>
#include <string_view>

namespace engine::detail {

// Returns the character at `offset` and moves past it. A malformed one reads as '?'.
inline char32_t nextCharacter(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return U'?';
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return U'?';
        character = character << 6 | (text[offset++] & 0x3F);
    }
    return character;
}

}  // namespace engine::detail
