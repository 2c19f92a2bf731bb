/*
 * Builds a request as plain bytes behind a fixed header, then decodes its reply and reads it field
 * by field. ChangePakcetNumber comes before MakeSendData, and the key it stores also decodes the
 * reply. The request stays plain, so it can be encoded again under a new number and key. Reads
 * share one position and one flag, which the first failed read clears for good.
 */
#include "net/packet.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"

using namespace net;

CPacketData::CPacketData(Command command, net::Reply reply) : m_command(command), m_reply(std::move(reply)) {
    WriteHeader();
}

CPacketData::~CPacketData() {
    if (m_errorCode == kUnanswered) m_reply.fail(*this);
}

void CPacketData::WriteHeader() {
    // Three bytes; with the fields below the header comes to 15, which puts the command at offset
    // 8 and the number at 11.
    writeNumber(kFrameMagic, kLengthOffset);
    WriteInt(0);  // the length
    WriteTinyInt(1);
    WriteShortInt(number(m_command));
    WriteTinyInt(0);
    WriteInt(0);  // the packet number
}

bool CPacketData::fits(size_t count) const {
    if (CheckDataBuffer(count)) return true;
    engine::logError("CPacketData: a field of %zu bytes does not fit in request %d", count,
                     number(m_command));
    return false;
}

bool CPacketData::writeNumber(int64_t value, size_t size) {
    if (!fits(size)) return false;
    m_request.resize(m_request.size() + size);
    storeBigEndian(std::span(m_request).last(size), static_cast<uint64_t>(value));
    return true;
}

bool CPacketData::WriteString(std::string_view text) {
    // Checked for the whole field, so the writes below cannot stop halfway. "abc" takes six bytes:
    // 00 04, the text and a zero.
    if (!fits(2 + text.size() + 1)) return false;
    WriteShortInt(static_cast<int>(text.size() + 1));
    m_request.insert(m_request.end(), text.begin(), text.end());
    return WriteTinyInt(0);
}

bool CPacketData::WriteBtyeStream(ByteView bytes) {
    if (!fits(bytes.size())) return false;
    m_request.insert(m_request.end(), bytes.begin(), bytes.end());
    return true;
}

void CPacketData::ChangePakcetNumber(int number, uint8_t key) {
    storeBigEndian(std::span(m_request).subspan(kNumberOffset, 4), static_cast<uint32_t>(number));
    m_key = key;
}

Bytes CPacketData::MakeSendData() {
    storeBigEndian(std::span(m_request).subspan(kLengthOffset, 4), m_request.size());
    return EncodeSendPacket(m_request, m_key);
}

bool CPacketData::ReceiveData(ByteView wire) {
    const std::optional<size_t> length = replyLength(wire, m_key);
    // An incomplete frame is refused here, before any member changes.
    if (!length || *length > wire.size()) return false;

    const Bytes header = DecodeHeader(wire, m_key);
    m_replyCommand = commandOf(header);
    // A reply to another command counts as an error, so the success handler never reads its body.
    m_errorCode = m_replyCommand == m_command ? header[kErrorOffset] : kWrongCommand;
    m_body = DecodeBody(wire[kReplyHeaderSize - 1],
                        wire.subspan(kReplyHeaderSize, *length - kReplyHeaderSize), m_key);
    // The handler below reads from the body at once, so position and flag must be set first.
    m_readPosition = 0;
    m_ok = true;
    if (m_errorCode == 0) m_reply.succeed(*this);
    return true;
}

bool CPacketData::complete() const {
    if (!m_ok) engine::logError("CPacketData: the reply to command %d is cut short", number(m_command));
    return m_ok;
}

ByteView CPacketData::take(size_t count) {
    // CheckDataExists also tests m_ok, so even a read of zero bytes fails after an earlier
    // failure.
    m_ok = CheckDataExists(count);
    if (!m_ok) return {};
    m_readPosition += count;
    return ByteView(m_body).subspan(m_readPosition - count, count);
}

int CPacketData::ReadTinyInt() { return static_cast<int>(loadBigEndian(take(1))); }
int CPacketData::ReadShortInt() { return static_cast<int>(loadBigEndian(take(2))); }
// The cast restores the sign: FF FF FF FF reads as -1, while FF FF in ReadShortInt reads as 65535.
int CPacketData::ReadInt() { return static_cast<int32_t>(loadBigEndian(take(4))); }
int64_t CPacketData::ReadBigInt() { return static_cast<int64_t>(loadBigEndian(take(8))); }

// The one field that travels in the device's own byte order.
double CPacketData::ReadDouble() {
    double value = 0;
    const ByteView bytes = take(sizeof value);
    if (m_ok) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::string CPacketData::ReadString() {
    const ByteView bytes = take(static_cast<size_t>(ReadShortInt()));
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

// The length on the wire counts the sender's zero byte, and the field keeps one more behind it.
bool CPacketData::ReadString(std::string& value, int size) {
    const int length = ReadShortInt();
    const ByteView bytes = take(static_cast<size_t>(length));
    // The bytes are taken before this test, so the next field lines up even when the text is too
    // long. "abc" arrives with length 4 and needs a size of at least 5.
    return length < size && keep(std::string(bytes.begin(), std::ranges::find(bytes, 0)), value);
}
