// The game protocol as the server speaks it: frames, their scrambling, and the fields of a body.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

using Key = std::uint8_t;

// The error byte of a reply. The game shows a notice for the named ones from 20 up; after any other it
// repeats the request three times and then gives up.
enum class Error : std::uint8_t {
    None = 0,
    OfferOver = 2,  // the first few mean what each command makes of them
    BadReceipt = 3,
    ReportedBefore = 4,
    UnknownCommand = 10,
    ShortBody = 11,
    NotLoggedIn = 12,
    Invalid = 13,
    Internal = 14,
    RoomOccupied = 20,
    RestrictedCountry = 31,
    PlayingElsewhere = 32,
    DuplicateLogin = 44,
    Maintenance = 50,
};

struct Refusal {
    Error error;
    std::string body;
};

// Ends the request with an error reply and undoes whatever it wrote.
[[noreturn]] inline void refuse(Error error, std::string body = {}) { throw Refusal{error, std::move(body)}; }

inline void require(bool condition, Error otherwise = Error::Invalid) {
    if (!condition) refuse(otherwise);
}

// Reads a request body field by field. Reading past its end refuses the request.
class Reader {
public:
    explicit Reader(std::string_view body) : m_rest(body) {}

    int tinyInt() { return static_cast<int>(number(1)); }
    int shortInt() { return static_cast<int>(number(2)); }
    int integer() { return static_cast<std::int32_t>(number(4)); }
    std::int64_t bigInt() { return static_cast<std::int64_t>(number(8)); }
    std::string string();
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view take(std::size_t count);
    std::uint64_t number(std::size_t width);

    std::string_view m_rest;
};

// Builds a reply body; calls chain.
class Writer {
public:
    Writer& tinyInt(std::int64_t value) { return number(value, 1); }
    Writer& shortInt(std::int64_t value) { return number(value, 2); }
    Writer& integer(std::int64_t value) { return number(value, 4); }
    Writer& bigInt(std::int64_t value) { return number(value, 8); }
    Writer& real(double value);
    Writer& string(std::string_view text);
    // A ShortInt holding the number of `items`.
    Writer& count(const auto& items) { return shortInt(std::ssize(items)); }

    const std::string& bytes() const { return m_bytes; }

private:
    Writer& number(std::int64_t value, int width);

    std::string m_bytes;
};

constexpr std::size_t kRequestHeaderSize = 15;
constexpr std::size_t kReplyHeaderSize = 11;
constexpr std::size_t kMaxFrameSize = 10240;

struct RequestHeader {
    Key key;
    int command;
    std::size_t bodySize;
};

// Nothing when the first kRequestHeaderSize bytes of `frame` are no request header under `key`.
std::optional<RequestHeader> decodeHeader(std::string_view frame, Key key);
// `frame` is one whole request.
std::string decodeBody(std::string_view frame);
std::string encodeReply(int command, Error error, std::string_view body, Key key);

}  // namespace server
