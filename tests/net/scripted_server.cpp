/*
 * Runs a TCP server on a thread of its own, taking one connection at a time. For each request that
 * thread unscrambles the frame, logs it and picks the answer queued for its command, then builds,
 * scrambles and sends the reply. The test's thread may queue answers and collect requests
 * meanwhile, so both are guarded by one mutex.
 */
#include "tests/net/scripted_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/format.h"

namespace test {
namespace {

constexpr size_t kHeaderSize = 15;

// Each byte goes out as itself + the scrambled byte before it + key, modulo 256; the first takes
// the key for its predecessor. With key 0x37, ff ff becomes 6d a3.
std::vector<uint8_t> scrambled(std::vector<uint8_t> frame, uint8_t key) {
    uint8_t previous = key;
    for (uint8_t& byte : frame) previous = byte = static_cast<uint8_t>(byte + previous + key);
    return frame;
}

// Reads and unscrambles `count` bytes, to each of which the sender added `extra`. Empty at the stream's end.
std::string receive(int connection, size_t count, uint8_t& previous, uint8_t extra) {
    std::vector<uint8_t> data(count);
    if (count == 0 || recv(connection, data.data(), count, MSG_WAITALL) != std::ssize(data)) return {};
    // The exchange keeps the scrambled byte, not the plain one, for the next step. As `previous`
    // is a reference, a body carries on the chain of its header.
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(byte - std::exchange(previous, byte) - extra);
    return hex(data);
}

int field(const std::string& header, size_t offset, size_t size) {
    return std::stoi(header.substr(offset * 2, size * 2), nullptr, 16);
}

}  // namespace

std::vector<uint8_t> bytes(std::string_view hex) {
    std::string digits(hex);
    std::erase(digits, ' ');
    std::vector<uint8_t> result;
    for (size_t i = 0; i < digits.size() / 2; ++i)
        result.push_back(static_cast<uint8_t>(field(digits, i, 1)));
    return result;
}

std::string hex(const std::vector<uint8_t>& bytes) {
    std::string result;
    for (const uint8_t byte : bytes) result += engine::format("%02x", byte);
    return result;
}

std::string int32(int value) { return engine::format("%08x", static_cast<unsigned>(value)); }
std::string int64(int64_t value) {
    return int32(static_cast<int>(value >> 32)) + int32(static_cast<int>(value));
}

std::string text(std::string_view value) {
    // The length counts the closing zero byte: "Ann" gives 0004 416e6e 00.
    return engine::format("%04zx", value.size() + 1) + hex({value.begin(), value.end()}) + "00";
}

std::vector<uint8_t> replyFrame(int command, int error, std::string_view body, uint8_t key) {
    // The length covers the whole frame: 11 bytes of header (3 + 4 + 1 + 2 + 1) and the body.
    const std::string header =
        engine::format("ffff01 %08zx 01 %04x %02x", 11 + bytes(body).size(), command, error);
    return scrambled(bytes(header + std::string(body)), key);
}

ScriptedServer::ScriptedServer(uint8_t initialKey)
    : m_initialKey(initialKey), m_listener(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(m_listener, SOMAXCONN);
    // The address was bound with port 0, so the system chose a free port, which is read back here.
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
        for (int connection; (connection = accept(m_listener, nullptr, nullptr)) >= 0; close(connection)) {
            ++m_connections;
            serve(connection);
        }
    });
}

ScriptedServer::~ScriptedServer() {
    // Makes the waiting accept fail, which ends the thread's loop. A connection still being served
    // delays the join until serve returns.
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
}

void ScriptedServer::script(int command, Answer answer, int times) {
    const std::lock_guard lock(m_mutex);
    m_scripts[command].insert(m_scripts[command].end(), times, answer);
}

void ScriptedServer::always(int command, Answer answer) {
    const std::lock_guard lock(m_mutex);
    m_standing[command] = std::move(answer);
}

std::vector<ScriptedServer::Request> ScriptedServer::takeRequests() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_requests, {});
}

ScriptedServer::Answer ScriptedServer::record(const Request& request) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    std::deque<Answer>& script = m_scripts[request.command];
    // A command without a standing answer gets a default one here: whole, error 0, no body.
    if (script.empty()) return m_standing[request.command];
    const Answer answer = script.front();
    script.pop_front();
    return answer;
}

void ScriptedServer::serve(int connection) {
    uint8_t key = m_initialKey;
    while (true) {
        uint8_t previous = key;
        const std::string header = receive(connection, kHeaderSize, previous, key);
        if (header.empty()) return;
        ASSERT_EQ(header.substr(0, 6), "ffff01") << "scrambled with the wrong key";
        // The length at offset 3 includes the 15 header bytes. The sender adds the key to header
        // bytes only, hence the 0 for the body.
        const Request request{field(header, 8, 2), field(header, 11, 4),
                              receive(connection, field(header, 3, 4) - kHeaderSize, previous, 0)};

        const Answer answer = record(request);
        std::vector<uint8_t> frame = replyFrame(request.command, answer.error, answer.body, key);
        if (answer.kind == Answer::HangUp) return;
        if (answer.kind == Answer::Silence) continue;
        if (answer.kind == Answer::Truncated) frame.pop_back();
        if (answer.kind == Answer::Raw) frame = scrambled(bytes(answer.body), key);
        send(connection, frame.data(), frame.size(), MSG_NOSIGNAL);
        // The key changes after the send, so the reply to a sign-in still goes out under the old
        // one. Silence and HangUp never get here and leave the key as it was.
        const bool signsIn = request.command == 1 || request.command == 10;
        if (signsIn && answer.error == 0) key = kSessionKey;
    }
}

}  // namespace test
