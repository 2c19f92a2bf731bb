/*
 * Turns a scrambled request into fields and fields into a scrambled reply. decodeHeader
 * unscrambles the fixed-size header and says how long the body is, decodeBody unscrambles the
 * rest, and a Reader then takes the fields in order. A Writer gathers a reply's fields, and
 * encodeReply puts a header before them and scrambles the whole.
 */
#include "server/wire.h"

#include <bit>

namespace server {
namespace {

constexpr int kMagic = 0xFFFF;
constexpr int kVersion = 1;
constexpr int kReplyMark = 1;

}  // namespace

std::string_view Reader::take(std::size_t count) {
    // Checked before anything is consumed: a count past the end throws a Refusal and leaves m_rest
    // as it was.
    require(count <= m_rest.size(), Error::ShortBody);
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return taken;
}

std::uint64_t Reader::number(std::size_t width) {
    std::uint64_t value = 0;
    for (const char byte : take(width)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

std::string Reader::string() {
    const std::string_view text = take(shortInt());
    // The text ends at its first NUL; without one, find gives npos and the whole field is kept.
    return std::string(text.substr(0, text.find('\0')));
}

// Highest byte first: 258 in two bytes goes out as 1, then 2.
Writer& Writer::number(std::int64_t value, int width) {
    while (width-- > 0) m_bytes += static_cast<char>(value >> 8 * width);
    return *this;
}

Writer& Writer::real(double value) {
    // The one little-endian field of the protocol.
    const auto bits = std::bit_cast<std::int64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) tinyInt(bits >> shift);
    return *this;
}

Writer& Writer::string(std::string_view text) {
    // The length counts the closing NUL, so "abc" is sent as 4.
    shortInt(std::ssize(text) + 1);
    m_bytes += text;
    return tinyInt(0);
}

std::optional<RequestHeader> decodeHeader(std::string_view frame, Key key) {
    std::string plain(kRequestHeaderSize, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Each byte loses the scrambled byte before it and the key; the first has the key as its
        // predecessor. Under key 5, a received 9 gives 9 - 5 - 5 = -1, which is 0xFF. The caller
        // must supply at least kRequestHeaderSize bytes.
        plain[i] = static_cast<char>(frame[i] - (i == 0 ? key : frame[i - 1]) - key);
    }
    Reader header(plain);
    if (header.shortInt() != kMagic || header.tinyInt() != kVersion) return std::nullopt;
    const auto size = static_cast<std::size_t>(header.integer());
    // A negative size has become a huge unsigned one, so the upper limit refuses it too.
    if (size < kRequestHeaderSize || size > kMaxFrameSize) return std::nullopt;
    header.tinyInt();  // mark
    return RequestHeader{key, header.shortInt(), size - kRequestHeaderSize};
}

std::string decodeBody(std::string_view frame) {
    // Unlike the header, and unlike a reply, a request body is only chained: no key is added.
    std::string plain;
    // The first body byte is chained to the last header byte as received, so the frame must come
    // whole and still scrambled.
    for (std::size_t i = kRequestHeaderSize; i < frame.size(); ++i) {
        plain += static_cast<char>(frame[i] - frame[i - 1]);
    }
    return plain;
}

std::string encodeReply(int command, Error error, std::string_view body, Key key) {
    Writer header;
    header.shortInt(kMagic).tinyInt(kVersion).integer(static_cast<int>(kReplyHeaderSize + body.size()));
    header.tinyInt(kReplyMark).shortInt(command).tinyInt(static_cast<int>(error));

    std::string frame = header.bytes() + std::string(body);
    char previous = static_cast<char>(key);
    // The chained assignment makes the byte just scrambled the predecessor of the next.
    for (char& byte : frame) previous = byte = static_cast<char>(byte + previous + key);
    return frame;
}

}  // namespace server
