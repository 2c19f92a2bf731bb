#include "server/web_door.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// How long a wait lasts before the deadline, the doorkeeper and the stop are looked at again.
constexpr int kSliceMs = 100;
constexpr const char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

std::pair<std::string, int> addressOf(socket_t socket, bool remote) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* named = reinterpret_cast<sockaddr*>(&address);
    if ((remote ? getpeername(socket, named, &length) : getsockname(socket, named, &length)) != 0) return {};
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET6) {
        const auto& six = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &six.sin6_addr, text.data(), text.size());
        return {text.data(), ntohs(six.sin6_port)};
    }
    const auto& four = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &four.sin_addr, text.data(), text.size());
    return {text.data(), ntohs(four.sin_port)};
}

// A connection as the library reads and writes it. Until the head of the request is in, every wait is cut
// short by the head's deadline; after it, by a body that comes too slowly, and each wait has the library's
// read or write time-out.
class Connection final : public httplib::Stream {
public:
    Connection(const WebDoor& door, socket_t socket, Doorkeeper& doorkeeper, Doorkeeper::Visitor& visitor,
               std::chrono::seconds readTimeout, std::chrono::seconds writeTimeout)
        : m_door(door),
          m_socket(socket),
          m_doorkeeper(doorkeeper),
          m_visitor(visitor),
          m_headDeadline(door.now() + door.headSeconds),
          m_readTimeout(readTimeout),
          m_writeTimeout(writeTimeout) {}

    bool is_readable() const override { return m_taken < m_buffer.size() || waitFor(POLLIN, m_readTimeout); }
    bool is_writable() const override { return !m_refused && waitFor(POLLOUT, m_writeTimeout); }

    ssize_t read(char* bytes, size_t size) override {
        if (m_taken == m_buffer.size() && !fill()) return -1;
        const std::size_t count = std::min(size, m_buffer.size() - m_taken);
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_taken), count, bytes);
        m_taken += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        // A body of a length not given in advance has ended when the answer begins.
        if (m_visitor.headRead && !m_visitor.requestRead && m_bodyLength < 0)
            m_doorkeeper.requestRead(m_visitor);
        if (m_refused || !waitFor(POLLOUT, m_writeTimeout)) return -1;
        return send(m_socket, bytes, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = addressOf(m_socket, true);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = addressOf(m_socket, false);
    }
    socket_t socket() const override { return m_socket; }

private:
    bool headIsLate() const { return !m_visitor.headRead && m_door.now() >= m_headDeadline; }

    bool bodyIsSlow() const {
        if (!m_visitor.headRead || m_visitor.requestRead) return false;
        const Seconds late = m_door.now() - m_headEnded - m_door.bodySeconds;
        return late > 0 && m_bodyBytes < late * m_door.bodyBytesPerSecond;
    }

    bool mustGo() const {
        return m_refused || m_door.stopping() || m_visitor.pushedOut || headIsLate() || bodyIsSlow();
    }

    // What has come already is taken first, so that a jump of the clock cuts no head that was in time.
    bool waitFor(short event, std::chrono::seconds timeout) const {
        const auto givenUp = Clock::now() + timeout;
        while (true) {
            pollfd ready{.fd = m_socket, .events = event};
            const int count = poll(&ready, 1, kSliceMs);
            if (count > 0) return true;
            if ((count < 0 && errno != EINTR) || mustGo()) return false;
            if (m_visitor.headRead && Clock::now() >= givenUp) return false;
        }
    }

    bool fill() {
        if (!waitFor(POLLIN, m_readTimeout)) return false;
        m_buffer.resize(kBufferSize);
        const ssize_t received = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        m_buffer.resize(static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        m_taken = 0;
        std::string_view rest = m_buffer;
        if (!m_visitor.headRead) rest = readHead(rest);
        if (m_visitor.headRead && !m_visitor.requestRead) countBody(rest.size());
        // What a trickle brings after the deadline is not taken either.
        return !m_buffer.empty() && !mustGo();
    }

    // The head ends with an empty line. Returns what follows it in `bytes`.
    std::string_view readHead(std::string_view bytes) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const char byte = bytes[at];
            if (++m_headBytes > m_door.headBytes) return refuse(kTooLarge);
            if (byte != '\n') {
                if (byte != '\r') m_line += byte;
                continue;
            }
            if (m_line.empty() && m_lines > 0) {
                m_visitor.headRead = true;
                m_headEnded = m_door.now();
                return bytes.substr(at + 1);
            }
            if (++m_lines > m_door.headLines) return refuse(kTooLarge);
            readLength(std::exchange(m_line, {}));
        }
        return {};
    }

    // Whether the body's end can be told from its length, and that length.
    void readLength(std::string_view line) {
        const auto named = [&](std::string_view name) {
            return line.size() > name.size() && line[name.size()] == ':' &&
                   std::ranges::equal(line.substr(0, name.size()), name,
                                      [](char a, char b) { return std::tolower(a) == b; });
        };
        if (named("transfer-encoding")) m_bodyLength = -1;
        if (named("content-length") && m_bodyLength == 0) {
            const std::string_view value = line.substr(line.find(':') + 1);
            const std::size_t digits = value.find_first_not_of(' ');
            m_bodyLength = digits == value.npos ? 0 : std::atoll(std::string(value.substr(digits)).c_str());
        }
    }

    void countBody(std::size_t bytes) {
        m_bodyBytes += static_cast<std::int64_t>(bytes);
        if (m_bodyLength >= 0 && m_bodyBytes >= m_bodyLength) m_doorkeeper.requestRead(m_visitor);
    }

    // Answered here, before the library could read on; what it would answer after is not sent.
    std::string_view refuse(std::string_view answer) {
        send(m_socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        m_refused = true;
        return {};
    }

    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::string_view kTooLarge =
        "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

    const WebDoor& m_door;
    const socket_t m_socket;
    Doorkeeper& m_doorkeeper;
    Doorkeeper::Visitor& m_visitor;
    const Seconds m_headDeadline;
    const std::chrono::seconds m_readTimeout;
    const std::chrono::seconds m_writeTimeout;
    std::string m_buffer;
    std::size_t m_taken = 0;
    std::size_t m_headBytes = 0;
    int m_lines = 0;
    std::string m_line;  // of the head, as far as it has come
    Seconds m_headEnded = 0;
    std::int64_t m_bodyLength = 0;  // -1: until the answer begins
    std::int64_t m_bodyBytes = 0;
    bool m_refused = false;
};

// Takes the connections that the library accepts to the serving threads, and turns them away at once when
// there are already as many as the port may hold, served or waiting for a thread.
class Queue final : public httplib::TaskQueue {
public:
    Queue(std::size_t threads, std::size_t cap) : m_pool(threads), m_cap(cap) {}

    void enqueue(std::function<void()> serve) override {
        if (m_held >= m_cap) {
            turningAway = true;
            serve();
            turningAway = false;
            return;
        }
        ++m_held;
        m_pool.enqueue([this, serve = std::move(serve)] {
            serve();
            --m_held;
        });
    }
    void shutdown() override { m_pool.shutdown(); }

    // On the accepting thread, while a connection is turned away.
    static thread_local bool turningAway;

private:
    httplib::ThreadPool m_pool;
    const std::size_t m_cap;
    std::atomic<std::size_t> m_held = 0;
};

thread_local bool Queue::turningAway = false;

}  // namespace

bool Doorkeeper::admit(const std::string& address, Visitor& visitor) {
    const std::lock_guard lock(m_mutex);
    std::list<Visitor*>& here = m_visitors[address];
    if (here.size() >= m_share) {
        const auto waiting =
            std::ranges::find_if(here, [](const Visitor* each) { return !each->requestRead; });
        if (waiting == here.end()) return false;
        pushOut(**waiting);
        here.erase(waiting);
    }
    if (m_waiting.size() >= m_sendingHeads) pushOut(*m_waiting.front());
    here.push_back(&visitor);
    m_waiting.push_back(&visitor);
    return true;
}

void Doorkeeper::pushOut(Visitor& visitor) {
    visitor.pushedOut = true;
    m_waiting.remove(&visitor);
}

void Doorkeeper::requestRead(Visitor& visitor) {
    const std::lock_guard lock(m_mutex);
    visitor.requestRead = true;
    m_waiting.remove(&visitor);
}

void Doorkeeper::leave(const std::string& address, Visitor& visitor) {
    const std::lock_guard lock(m_mutex);
    m_waiting.remove(&visitor);
    std::list<Visitor*>& here = m_visitors[address];
    here.remove(&visitor);
    if (here.empty()) m_visitors.erase(address);
}

WebDoor::WebDoor(const server::Options& options)
    : headSeconds(options.webHeadSeconds),
      headBytes(static_cast<std::size_t>(std::max(options.webHeadBytes, 1))),
      headLines(std::max(options.webHeadLines, 1)),
      bodySeconds(options.webBodySeconds),
      bodyBytesPerSecond(options.webBodyBytesPerSecond),
      m_clock(options.clock ? options.clock : [] { return Seconds{std::time(nullptr)}; }),
      m_doorkeeper(share(options), threads(options) / 2) {
    new_task_queue = [threads = threads(options), cap = std::max(options.webConnections, 1)] {
        return new Queue(threads, static_cast<std::size_t>(cap));
    };
}

std::size_t WebDoor::share(const server::Options& options) {
    return static_cast<std::size_t>(std::max(options.webConnectionsPerAddress, 1));
}

// More threads than one address may hold, so that it always leaves some to the others; and no more on a
// machine of many cores, as each may hold an upload's body several times over.
std::size_t WebDoor::threads(const server::Options& options) { return 2 * share(options); }

bool WebDoor::process_and_close_socket(socket_t socket) {
    const std::string address = addressOf(socket, true).first;
    Doorkeeper::Visitor visitor;
    bool served = false;
    if (!Queue::turningAway && m_doorkeeper.admit(address, visitor)) {
        Connection connection(*this, socket, m_doorkeeper, visitor, std::chrono::seconds(read_timeout_sec_),
                              std::chrono::seconds(write_timeout_sec_));
        bool closed = false;
        served = process_request(connection, true, closed, nullptr);
        m_doorkeeper.leave(address, visitor);
    } else {
        send(socket, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
    return served;
}

}  // namespace server
