// The layout of the frames on the wire and their additive scrambling, which hides nothing from an
// eavesdropper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/command.h"

namespace net {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

constexpr uint32_t kFrameMagic = 0xFFFF01;  // the first three bytes
constexpr size_t kMaxFrameSize = 10240;
constexpr size_t kRequestHeaderSize = 15;
constexpr size_t kReplyHeaderSize = 11;

// Offsets in the headers of both directions; only requests are numbered, only replies carry an error.
constexpr size_t kLengthOffset = 3;
constexpr size_t kCommandOffset = 8;
constexpr size_t kErrorOffset = 10;
constexpr size_t kNumberOffset = 11;

uint64_t loadBigEndian(ByteView bytes);
void storeBigEndian(std::span<uint8_t> bytes, uint64_t value);
Command commandOf(ByteView plainFrame);

// The two directions are not each other's inverse: a request has the key in its header bytes only, a reply
// in every byte.
Bytes EncodeSendPacket(ByteView plain, uint8_t key);
// A reply is one chain: the header's starts from the key, the body's from the header's last scrambled byte.
Bytes DecodeHeader(ByteView wire, uint8_t key);
Bytes DecodeBody(uint8_t previous, ByteView wire, uint8_t key);

// The total length that a scrambled reply's header declares, or nothing when `wire` starts with no valid
// header.
std::optional<size_t> replyLength(ByteView wire, uint8_t key);

}  // namespace net
