#include "server/game_port.h"

// The fences order nothing with a single serving thread, and the thread sanitizer cannot follow them.
#define ASIO_DISABLE_FENCED_BLOCK
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/packaged_task.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <deque>
#include <future>
#include <set>
#include <thread>

namespace server {

using asio::ip::tcp;

class GamePort::Acceptor {
public:
    Acceptor(Books& books, const Options& options);
    ~Acceptor();

    // Runs `work` on the serving thread and waits for it.
    void run(const std::function<void()>& work);
    Answer answer(Session& session, const RequestHeader& header, std::string_view body);
    void dropConnections();

    asio::io_context io;
    Dispatcher dispatcher;
    int port = 0;
    std::set<std::shared_ptr<Connection>> connections;

    std::map<int, std::deque<Answer>> scripted;
    std::set<int> heldCommands;
    Mishap mishap = Mishap::None;
    std::map<int, int> requestCounts;
    const std::function<void(int)> beforeCut;
    const std::function<void(int)> afterSilence;

private:
    void accept();

    tcp::acceptor m_socket{io};
    asio::steady_timer m_pause{io};
    std::thread m_thread;
};

// Reads a request, answers it, and only then reads the next.
class GamePort::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Acceptor& owner, tcp::socket socket)
        : m_owner(owner), m_socket(std::move(socket)), m_session(owner.dispatcher.openSession()) {
        asio::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
        m_clientPort = m_socket.remote_endpoint(ignored).port();
    }

    void readHeader() {
        m_frame.resize(kRequestHeaderSize);
        asio::async_read(m_socket, asio::buffer(m_frame), then(&Connection::readBody));
    }

    void sendHeldReplies() {
        // Written at once, so that the replies are on their way when the test that held them goes on.
        asio::error_code failed;
        asio::write(m_socket, asio::buffer(std::exchange(m_held, {})), failed);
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
        const Answer answer = m_owner.answer(m_session, m_header, decodeBody(m_frame));
        m_frame = encodeReply(m_header.command, answer.error, answer.body, m_header.key);
        if (mishap != Mishap::None) return spoilReply(mishap);
        if (m_owner.heldCommands.contains(m_header.command)) {
            m_held += m_frame;
            return readHeader();
        }
        asio::async_write(m_socket, asio::buffer(m_frame), then(&Connection::readHeader));
    }

    void spoilReply(Mishap mishap) {
        if (mishap == Mishap::Silence) {
            if (m_owner.afterSilence) m_owner.afterSilence(m_clientPort);
            return readHeader();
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
};

GamePort::Acceptor::Acceptor(Books& books, const Options& options)
    : dispatcher(books, options.initialKey),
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
        const auto connection = std::make_shared<Connection>(*this, std::move(socket));
        connections.insert(connection);
        connection->readHeader();
        accept();
    });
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
