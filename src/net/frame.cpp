/*
 * Scrambles outgoing frames and unscrambles incoming ones, with numbers stored high byte first.
 * Each scrambled byte feeds the next, so decoding needs the scrambled byte before its start as
 * well as the key. A reply's length is read from its header alone, before the body is decoded.
 */
#include "net/frame.h"

#include <ranges>

namespace net {

uint64_t loadBigEndian(ByteView bytes) {
    uint64_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

void storeBigEndian(std::span<uint8_t> bytes, uint64_t value) {
    for (uint8_t& byte : bytes | std::views::reverse) {
        byte = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

Command commandOf(ByteView plainFrame) {
    return static_cast<Command>(loadBigEndian(plainFrame.subspan(kCommandOffset, 2)));
}

Bytes EncodeSendPacket(ByteView plain, uint8_t key) {
    Bytes wire(plain.size());
    uint8_t previous = key;
    for (size_t i = 0; i < plain.size(); ++i) {
        // The sum wraps at 256: with key 5, header bytes FF FF become 09 (FF + 5 + 5) and 0D (FF +
        // 09 + 5).
        previous = wire[i] = static_cast<uint8_t>(plain[i] + previous + (i < kRequestHeaderSize ? key : 0));
    }
    return wire;
}

Bytes DecodeHeader(ByteView wire, uint8_t key) { return DecodeBody(key, wire.first(kReplyHeaderSize), key); }

Bytes DecodeBody(uint8_t previous, ByteView wire, uint8_t key) {
    Bytes plain(wire.size());
    for (size_t i = 0; i < wire.size(); ++i) {
        plain[i] = static_cast<uint8_t>(wire[i] - previous - key);
        previous = wire[i];
    }
    return plain;
}

std::optional<size_t> replyLength(ByteView wire, uint8_t key) {
    if (wire.size() < kReplyHeaderSize) return std::nullopt;
    const Bytes header = DecodeHeader(wire, key);
    if (loadBigEndian(ByteView(header).first(kLengthOffset)) != kFrameMagic) return std::nullopt;
    const size_t length = loadBigEndian(ByteView(header).subspan(kLengthOffset, 4));
    // The length counts the header too; a smaller one would make the body size in ReceiveData wrap
    // around.
    if (length < kReplyHeaderSize || length > kMaxFrameSize) return std::nullopt;
    return length;
}

}  // namespace net
