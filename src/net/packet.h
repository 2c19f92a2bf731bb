// One exchange with the game server: the request that a builder writes and the reply that a handler reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "net/command.h"
#include "net/frame.h"
#include "net/reply.h"

namespace net {

// A request's field with its encoding, for CPacketData::write. A value too wide keeps its low bytes.
struct TinyInt {
    int value;
};
struct ShortInt {
    int value;
};
struct Int {
    int value;
};
struct BigInt {
    int64_t value;
};
struct String {
    std::string_view value;
};

}  // namespace net

class CPacketData final : public core::Reply {
public:
    static constexpr int kUnanswered = -1;
    static constexpr int kWrongCommand = 1;

    // Starts the request with its header; the length and the packet number are filled in when it is sent.
    explicit CPacketData(net::Command command, net::Reply reply = {});
    // A packet that goes without ever having been answered tells its failure handler.
    ~CPacketData();
    CPacketData(const CPacketData&) = delete;
    CPacketData& operator=(const CPacketData&) = delete;

    net::Command command() const { return m_command; }

    // Reading the reply. A read past the end gives zero or an empty text, as does every read after it, so a
    // handler reads its fields and asks ok() once. Read each field in a statement of its own or in a braced
    // list: the order of a call's arguments is not fixed.
    int ReadTinyInt();
    int ReadShortInt();
    int ReadInt();
    int64_t ReadBigInt();
    double ReadDouble();
    std::string ReadString();
    // For a field with a default: a missing one gives false and leaves `value` alone.
    bool ReadTinyInt(int& value) override { return keep(ReadTinyInt(), value); }
    bool ReadShortInt(int& value) override { return keep(ReadShortInt(), value); }
    bool ReadInt(int& value) override { return keep(ReadInt(), value); }
    bool ReadBigInt(int64_t& value) override { return keep(ReadBigInt(), value); }
    // Also skips, and gives false for, a text too long for a field of `size` bytes: the field holds the
    // text, the sender's zero byte and one more.
    bool ReadString(std::string& value, int size) override;
    bool ok() const { return m_ok; }
    // ok(), for fields that must be there: logs an error when they were not.
    bool complete() const;
    bool CheckDataExists(size_t count) const { return m_ok && count <= m_body.size() - m_readPosition; }
    // Zero for success, kUnanswered while no reply has come.
    int errorCode() const { return m_errorCode; }

    // Writing the request. A field that does not fit in the frame is refused whole.
    bool WriteTinyInt(int value) { return writeNumber(value, 1); }
    bool WriteShortInt(int value) { return writeNumber(value, 2); }
    bool WriteInt(int value) { return writeNumber(value, 4); }
    bool WriteBigInt(int64_t value) { return writeNumber(value, 8); }
    bool WriteString(std::string_view text);
    bool WriteBtyeStream(net::ByteView bytes);
    bool CheckDataBuffer(size_t count) const { return m_request.size() + count <= net::kMaxFrameSize; }
    void write(net::TinyInt field) { WriteTinyInt(field.value); }
    void write(net::ShortInt field) { WriteShortInt(field.value); }
    void write(net::Int field) { WriteInt(field.value); }
    void write(net::BigInt field) { WriteBigInt(field.value); }
    void write(net::String field) { WriteString(field.value); }
    net::ByteView requestBody() const { return net::ByteView(m_request).subspan(net::kRequestHeaderSize); }

    // Sending, which may happen several times, each under a new number.
    void ChangePakcetNumber(int number, uint8_t key);
    net::Bytes MakeSendData();
    uint8_t key() const { return m_key; }
    void SetDelayedResponse(bool delayed) { m_delayedResponse = delayed; }
    bool IsDelayedResponse() const { return m_delayedResponse; }

    // Takes the first frame of `wire` as the reply and, when it reports no error, runs the success handler.
    // False for a malformed frame, which leaves the packet as it was.
    bool ReceiveData(net::ByteView wire);
    net::Command replyCommand() const { return m_replyCommand; }
    const net::Reply& reply() const { return m_reply; }
    // From here on the packet calls nobody.
    net::Reply takeReply() { return std::exchange(m_reply, {}); }

    bool m_NoResend = false;  // given up, not queued again, when the connection breaks under it
    int64_t m_SendTime = 0;   // in milliseconds

private:
    void WriteHeader();
    bool writeNumber(int64_t value, size_t size);
    bool fits(size_t count) const;
    net::ByteView take(size_t count);

    template <class Value>
    bool keep(Value read, Value& value) const {
        if (m_ok) value = std::move(read);
        return m_ok;
    }

    net::Command m_command;
    net::Reply m_reply;
    net::Bytes m_request;
    uint8_t m_key = 0;
    bool m_delayedResponse = false;

    net::Command m_replyCommand = net::Command::None;
    int m_errorCode = kUnanswered;
    net::Bytes m_body;
    size_t m_readPosition = 0;
    bool m_ok = true;
};

namespace net {

using PacketPtr = std::unique_ptr<CPacketData>;

template <class... Fields>
PacketPtr makePacket(Command command, Reply reply, Fields... fields) {
    auto packet = std::make_unique<CPacketData>(command, std::move(reply));
    (packet->write(fields), ...);
    return packet;
}

}  // namespace net
