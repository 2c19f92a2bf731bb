// A game server on a real loopback socket that answers as the test says. It has a codec of its own, and bytes
// are written as hexadecimal text, blanks allowed, so that nothing here trusts the code under test.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

std::vector<uint8_t> bytes(std::string_view hex);
std::string hex(const std::vector<uint8_t>& bytes);
// Field encodings, as hexadecimal text.
std::string int32(int value);
std::string int64(int64_t value);
std::string text(std::string_view value);
std::vector<uint8_t> replyFrame(int command, int error, std::string_view body, uint8_t key);

class ScriptedServer {
public:
    static constexpr uint8_t kSessionKey = 0x37;

    struct Request {
        int command;
        int number;
        std::string body;
    };

    struct Answer {
        enum Kind { Whole, Silence, HangUp, Truncated, Raw };

        std::string body;  // for Raw, the plain bytes of the whole frame
        int error = 0;
        Kind kind = Whole;
    };

    explicit ScriptedServer(uint8_t initialKey);
    ~ScriptedServer();

    int port() const { return m_port; }
    int connections() const { return m_connections; }
    // Used once each, in order; after that the standing answer, or an empty success.
    void script(int command, Answer answer, int times = 1);
    void always(int command, Answer answer);
    // What has arrived since the last call.
    std::vector<Request> takeRequests();

private:
    void serve(int connection);
    Answer record(const Request& request);

    const uint8_t m_initialKey;
    int m_listener;
    int m_port;
    std::atomic<int> m_connections = 0;
    std::mutex m_mutex;
    std::map<int, std::deque<Answer>> m_scripts;
    std::map<int, Answer> m_standing;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace test
