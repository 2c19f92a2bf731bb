#include "server/game_port.h"

// The fences order nothing with a single serving thread, and the thread sanitizer cannot follow them.
#define ASIO_DISABLE_FENCED_BLOCK
#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/packaged_task.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <ctime>
#include <deque>
#include <future>
#include <set>
#include <thread>

#include <sys/resource.h>

namespace server {

using asio::ip::tcp;

namespace {

// How often silent connections are looked for. One is closed when found past its time twice running, so a
// jump of the clock leaves every client a round to speak first.
constexpr auto kSweepEvery = std::chrono::milliseconds(500);
// Descriptors left for the books, the web port and the files that it sends.
constexpr rlim_t kDescriptorsKept = 256;
// How often a connection that has used up its budget looks at the clock again.
constexpr auto kPaceEvery = std::chrono::milliseconds(100);

// The usual soft limit of 1,024 descriptors is far below what the system lets a server hold.
rlim_t raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return RLIM_INFINITY;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

std::size_t connectionCap(const Options& options) {
    const rlim_t descriptors = raiseDescriptorLimit();
    const rlim_t usable =
        descriptors > 2 * kDescriptorsKept ? descriptors - kDescriptorsKept : descriptors / 2;
    return std::max<std::size_t>(1, std::min<std::size_t>(options.connections, usable));
}

}  // namespace

class GamePort::Acceptor {
public:
    Acceptor(Books& books, const Options& options);
    ~Acceptor();

    // Runs `work` on the serving thread and waits for it.
    void run(const std::function<void()>& work);
    Answer answer(Session& session, const RequestHeader& header, std::string_view body);
    void dropConnections();
    // Keeps the account's latest connections, up to its share.
    void limitAccount(PlayerId player);

    asio::io_context io;
    Dispatcher dispatcher;
    int port = 0;
    std::set<std::shared_ptr<Connection>> connections;
    const std::function<Seconds()> clock;
    const Seconds idleSeconds;
    const int requestsPerSecond;
    const int requestBurst;
    const std::size_t perAccount;
    const std::size_t cap;
    std::uint64_t accepted = 0;

    std::map<int, std::deque<Answer>> scripted;
    std::set<int> heldCommands;
    Mishap mishap = Mishap::None;
    std::map<int, int> requestCounts;
    const std::function<void(int)> beforeCut;
    const std::function<void(int)> afterSilence;

private:
    void accept();
    // Beyond the cap, a new connection takes the place of the oldest that is not playing: one that has not
    // logged in, or whose session is not its account's current one.
    bool makeRoomFor();
    void sweep();

    tcp::acceptor m_socket{io};
    asio::steady_timer m_pause{io};
    asio::steady_timer m_sweep{io};
    std::thread m_thread;
};

// Reads a request, answers it, and only then reads the next.
class GamePort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Acceptor& owner, tcp::socket socket)
        : m_owner(owner),
          m_socket(std::move(socket)),
          m_session(owner.dispatcher.openSession()),
          m_accepted(++owner.accepted),
          m_budget(owner.requestBurst),
          m_budgetAt(owner.clock()) {
        asio::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
        m_clientPort = m_socket.remote_endpoint(ignored).port();
    }

    const Session& session() const { return m_session; }
    std::uint64_t accepted() const { return m_accepted; }

    // The time runs from when the server is ready for the next request, so a reply that the server
    // holds back or that the client is slow to take does not count against the client.
    void readHeader() {
        m_waitingSince = m_owner.clock();
        m_overdue = false;
        m_frame.resize(kRequestHeaderSize);
        asio::async_read(m_socket, asio::buffer(m_frame), then(&Connection::readBody));
    }

    // The next request is read once the connection's budget allows one, and its time runs from then.
    void readNext() {
        if (mayAsk()) return readHeader();
        m_paced.expires_after(kPaceEvery);
        m_paced.async_wait([self = shared_from_this()](asio::error_code failed) {
            if (!failed && self->m_socket.is_open()) self->readNext();
        });
    }

    void sendHeldReplies() {
        // Written at once, so that the replies are on their way when the test that held them goes on.
        asio::error_code failed;
        asio::write(m_socket, asio::buffer(std::exchange(m_held, {})), failed);
    }

    // True when the connection is to go: it has been past its time at the last sweep as well.
    bool isSilent(Seconds now) {
        const bool late = now - m_waitingSince >= m_owner.idleSeconds;
        return std::exchange(m_overdue, late) && late;
    }

    // Of the server's own accord, which a client in the same process is told of first.
    void cut() {
        if (!m_socket.is_open()) return;
        if (m_owner.beforeCut) m_owner.beforeCut(m_clientPort);
        close();
    }

    void close() {
        if (!m_socket.is_open()) return;
        asio::error_code ignored;
        m_socket.close(ignored);
        m_owner.dispatcher.closeSession(m_session);
        m_owner.connections.erase(shared_from_this());
    }

private:
    bool mayAsk() {
        if (m_owner.requestsPerSecond <= 0) return true;
        const Seconds now = m_owner.clock();
        const std::int64_t earned = std::max<Seconds>(now - m_budgetAt, 0) * m_owner.requestsPerSecond;
        m_budget = std::min<std::int64_t>(m_budget + earned, m_owner.requestBurst);
        m_budgetAt = now;
        if (m_budget <= 0) return false;
        --m_budget;
        return true;
    }

    std::function<void(asio::error_code, std::size_t)> then(void (Connection::*next)()) {
        return [self = shared_from_this(), next](asio::error_code failed, std::size_t) {
            if (failed || !self->m_socket.is_open()) return self->close();
            std::invoke(next, self);
        };
    }

    void readBody() {
        auto header = decodeHeader(m_frame, m_session.key);
        // A second login on the same connection goes back to the initial key.
        if (!header) header = decodeHeader(m_frame, m_owner.dispatcher.initialKey());
        if (!header) return close();
        m_header = *header;
        m_frame.resize(kRequestHeaderSize + m_header.bodySize);
        asio::async_read(m_socket, asio::buffer(m_frame) + kRequestHeaderSize, then(&Connection::reply));
    }

    void reply() {
        const Mishap mishap = m_session.player ? std::exchange(m_owner.mishap, Mishap::None) : Mishap::None;
        if (mishap == Mishap::CutBeforeHandling) return cut();
        const std::uint64_t playing = m_session.playing;
        const Answer answer = m_owner.answer(m_session, m_header, decodeBody(m_frame));
        if (m_session.playing != playing && m_session.playing != 0) m_owner.limitAccount(m_session.player);
        m_frame = encodeReply(m_header.command, answer.error, answer.body, m_header.key);
        if (mishap != Mishap::None) return spoilReply(mishap);
        if (m_owner.heldCommands.contains(m_header.command)) {
            m_held += m_frame;
            return readNext();
        }
        asio::async_write(m_socket, asio::buffer(m_frame), then(&Connection::readNext));
    }

    void spoilReply(Mishap mishap) {
        if (mishap == Mishap::Silence) {
            if (m_owner.afterSilence) m_owner.afterSilence(m_clientPort);
            return readNext();
        }
        // Told before the reply, which would end the client's wait, and the cut only then.
        if (m_owner.beforeCut) m_owner.beforeCut(m_clientPort);
        if (mishap == Mishap::CutBeforeReply) return close();
        if (mishap == Mishap::CutInsideReply) m_frame.resize(m_frame.size() / 2);
        asio::async_write(m_socket, asio::buffer(m_frame), then(&Connection::close));
    }

    Acceptor& m_owner;
    tcp::socket m_socket;
    Session& m_session;  // valid while the socket is open
    RequestHeader m_header{};
    std::string m_frame;
    std::string m_held;
    int m_clientPort = 0;
    const std::uint64_t m_accepted;
    Seconds m_waitingSince = 0;
    bool m_overdue = false;
    std::int64_t m_budget;  // requests that may be read at once
    Seconds m_budgetAt;     // when it was last made up
    asio::steady_timer m_paced{m_socket.get_executor()};
};

GamePort::Acceptor::Acceptor(Books& books, const Options& options)
    : dispatcher(books, options.initialKey),
      clock(options.clock ? options.clock : [] { return Seconds{std::time(nullptr)}; }),
      idleSeconds(options.idleSeconds),
      requestsPerSecond(options.requestsPerSecond),
      requestBurst(std::max(options.requestBurst, 1)),
      perAccount(static_cast<std::size_t>(std::max(options.connectionsPerAccount, 1))),
      cap(connectionCap(options)),
      beforeCut(options.beforeCut),
      afterSilence(options.afterSilence) {
    try {
        m_socket =
            tcp::acceptor(io, {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(options.port)});
    } catch (const std::system_error& failure) {
        throw std::runtime_error("port " + std::to_string(options.port) + ": " + failure.what());
    }
    port = m_socket.local_endpoint().port();
    accept();
    sweep();
    m_thread = std::thread([this] { io.run(); });
}

GamePort::Acceptor::~Acceptor() {
    io.stop();
    m_thread.join();
    dropConnections();
}

void GamePort::Acceptor::accept() {
    m_socket.async_accept([this](asio::error_code failed, tcp::socket socket) {
        if (failed) {
            // Out of descriptors, most likely: trying again at once would only spin.
            m_pause.expires_after(std::chrono::milliseconds(100));
            m_pause.async_wait([this](asio::error_code) { accept(); });
            return;
        }
        if (makeRoomFor()) {
            const auto connection = std::make_shared<Connection>(*this, std::move(socket));
            connections.insert(connection);
            connection->readNext();
        }
        accept();
    });
}

bool GamePort::Acceptor::makeRoomFor() {
    if (connections.size() < cap) return true;
    std::shared_ptr<Connection> oldest;
    for (const auto& connection : connections) {
        const bool stranger = connection->session().playing == 0;
        if (stranger && (!oldest || connection->accepted() < oldest->accepted())) oldest = connection;
    }
    if (oldest) oldest->cut();
    return oldest != nullptr;
}

void GamePort::Acceptor::sweep() {
    const Seconds now = clock();
    std::vector<std::shared_ptr<Connection>> silent;
    for (const auto& connection : connections) {
        if (connection->isSilent(now)) silent.push_back(connection);
    }
    for (const auto& connection : silent) connection->cut();
    m_sweep.expires_after(kSweepEvery);
    m_sweep.async_wait([this](asio::error_code failed) {
        if (!failed) sweep();
    });
}

void GamePort::Acceptor::limitAccount(PlayerId player) {
    std::vector<std::shared_ptr<Connection>> playing;
    for (const auto& connection : connections) {
        if (connection->session().player == player && connection->session().playing != 0)
            playing.push_back(connection);
    }
    if (playing.size() <= perAccount) return;
    std::ranges::sort(playing, {}, [](const auto& connection) { return connection->session().playing; });
    for (std::size_t oldest = 0; oldest < playing.size() - perAccount; ++oldest) playing[oldest]->cut();
}

void GamePort::Acceptor::run(const std::function<void()>& work) {
    std::packaged_task<void()> task(work);
    asio::post(io, std::move(task)).get();
}

Answer GamePort::Acceptor::answer(Session& session, const RequestHeader& header, std::string_view body) {
    ++requestCounts[header.command];
    std::deque<Answer>& script = scripted[scripted[header.command].empty() ? kAnyCommand : header.command];
    if (script.empty()) return dispatcher.answer(session, header, body);
    Answer next = std::move(script.front());
    script.pop_front();
    return next;
}

void GamePort::Acceptor::dropConnections() {
    for (const auto& connection : std::exchange(connections, {})) connection->cut();
}

GamePort::GamePort(Books& books, const Options& options)
    : m_acceptor(std::make_unique<Acceptor>(books, options)) {}

GamePort::~GamePort() = default;

int GamePort::port() const { return m_acceptor->port; }

void GamePort::script(int command, const Answer& answer, int times) {
    m_acceptor->run([&] { std::fill_n(std::back_inserter(m_acceptor->scripted[command]), times, answer); });
}

void GamePort::forgetScripts() {
    m_acceptor->run([this] { m_acceptor->scripted.clear(); });
}

void GamePort::holdReplies(int command) {
    m_acceptor->run([&] { m_acceptor->heldCommands.insert(command); });
}

void GamePort::releaseReplies() {
    m_acceptor->run([this] {
        m_acceptor->heldCommands.clear();
        for (const auto& connection : m_acceptor->connections) connection->sendHeldReplies();
    });
}

void GamePort::dropConnections() {
    m_acceptor->run([this] { m_acceptor->dropConnections(); });
}

Mishap GamePort::arrangeMishap(Mishap mishap) {
    m_acceptor->run([&] { std::swap(mishap, m_acceptor->mishap); });
    return mishap;
}

int GamePort::requestCount(int command) {
    int count = 0;
    m_acceptor->run([&] { count = m_acceptor->requestCounts[command]; });
    return count;
}

}  // namespace server
