/*
 * Passes data through a bit buffer, 8 bits in and 6 out to encode and the reverse to decode, where
 * count is the number of bits still waiting.
 */
#include "net/base64.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64_encode(std::string_view data) {
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char byte : data) {
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) text += kAlphabet[bits >> (count - 6) & 63];
    }
    // Left-over bits are filled up with zeros on the right: the single byte "A" gives "Q", leaves
    // 01, which becomes 010000, another "Q", and padding makes "QQ==".
    if (count > 0) text += kAlphabet[bits << (6 - count) & 63];
    text.resize((text.size() + 3) / 4 * 4, '=');
    return text;
}

std::string base64_decode(std::string_view text) {
    std::string data;
    unsigned bits = 0;
    int count = 0;
    for (const char letter : text) {
        const size_t digit = kAlphabet.find(letter);
        if (digit == std::string_view::npos) continue;
        bits = bits << 6 | static_cast<unsigned>(digit);
        for (count += 6; count >= 8; count -= 8) data += static_cast<char>(bits >> (count - 8));
    }
    return data;
}
