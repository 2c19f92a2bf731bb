#include "server/web_door.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>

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
// short by the head's deadline; after it, each wait has the library's read or write time-out.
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
    bool is_writable() const override { return waitFor(POLLOUT, m_writeTimeout); }

    ssize_t read(char* bytes, size_t size) override {
        if (m_taken == m_buffer.size() && !fill()) return -1;
        const std::size_t count = std::min(size, m_buffer.size() - m_taken);
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_taken), count, bytes);
        m_taken += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (!waitFor(POLLOUT, m_writeTimeout)) return -1;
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

    bool mustGo() const { return m_door.stopping() || m_visitor.pushedOut || headIsLate(); }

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
        if (!m_visitor.headRead) findEndOfHead();
        // What a trickle brings after the deadline is not taken either.
        return !m_buffer.empty() && !mustGo();
    }

    // The head ends with an empty line.
    void findEndOfHead() {
        for (const char byte : m_buffer) {
            if (byte == '\n' && m_lineLength == 0 && m_lines > 0) return m_doorkeeper.headRead(m_visitor);
            if (byte == '\n') ++m_lines;
            m_lineLength = byte == '\n' ? 0 : m_lineLength + (byte != '\r');
        }
    }

    static constexpr std::size_t kBufferSize = 4096;

    const WebDoor& m_door;
    const socket_t m_socket;
    Doorkeeper& m_doorkeeper;
    Doorkeeper::Visitor& m_visitor;
    const Seconds m_headDeadline;
    const std::chrono::seconds m_readTimeout;
    const std::chrono::seconds m_writeTimeout;
    std::string m_buffer;
    std::size_t m_taken = 0;
    int m_lines = 0;
    int m_lineLength = 0;
};

}  // namespace

bool Doorkeeper::admit(const std::string& address, Visitor& visitor) {
    const std::lock_guard lock(m_mutex);
    std::list<Visitor*>& here = m_visitors[address];
    if (here.size() >= m_share) {
        const auto waiting = std::ranges::find_if(here, [](const Visitor* each) { return !each->headRead; });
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

void Doorkeeper::headRead(Visitor& visitor) {
    const std::lock_guard lock(m_mutex);
    visitor.headRead = true;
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
      m_clock(options.clock ? options.clock : [] { return Seconds{std::time(nullptr)}; }),
      m_doorkeeper(share(options), threads(options) / 2) {
    new_task_queue = [threads = threads(options)] { return new httplib::ThreadPool(threads); };
}

std::size_t WebDoor::share(const server::Options& options) {
    return static_cast<std::size_t>(std::max(options.webConnectionsPerAddress, 1));
}

// More threads than one address may hold, so that it always leaves some to the others.
std::size_t WebDoor::threads(const server::Options& options) {
    return std::max<std::size_t>(CPPHTTPLIB_THREAD_POOL_COUNT, 2 * share(options));
}

bool WebDoor::process_and_close_socket(socket_t socket) {
    const std::string address = addressOf(socket, true).first;
    Doorkeeper::Visitor visitor;
    bool served = false;
    if (m_doorkeeper.admit(address, visitor)) {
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
