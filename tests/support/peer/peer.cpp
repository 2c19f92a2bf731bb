/*
 * Speaks the server's protocol over one blocking loopback connection. A request body gets its
 * header and is scrambled with the current key, goes out whole, and one reply is read and
 * unscrambled with the same key. Logging in or continuing a session starts from the initial key
 * and, on success, stores the player and session key that later requests use. Each question takes
 * the next reply in the stream, so a reply left unread would be mistaken for the following answer.
 */
#include "tests/support/peer/peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace test {

using server::Writer;

namespace {

// A connect that a signal interrupts goes on by itself, and is waited for.
int connectTo(int socket, int port) {
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
    if (errno != EINTR) return errno;
    pollfd connected{.fd = socket, .events = POLLOUT};
    while (poll(&connected, 1, -1) < 0) {
        if (errno != EINTR) return errno;
    }
    // Becoming writable only says that the attempt has ended; SO_ERROR tells how, with 0 for
    // connected.
    int failure = 0;
    socklen_t length = sizeof failure;
    getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length);
    return failure;
}

}  // namespace

Peer::Peer(int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (const int failure = connectTo(m_socket, port); failure != 0) {
        // No destructor runs when a constructor throws, so the socket must be closed here.
        close(m_socket);
        throw std::runtime_error(std::string("the server refuses connections: ") + std::strerror(failure));
    }
    // Each send goes out as it is, in pieces as small as the caller makes them.
    const int noDelay = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
}

Peer::~Peer() { close(m_socket); }

PeerReply Peer::logIn(const server::Account& account, const std::string& device, bool takeOver) {
    Writer login;
    login.string(account.name).string("First").string("Last").string("Peer").tinyInt(0).string("").integer(0);
    login.string("1.0.0").tinyInt(0).tinyInt(2).string("model").string("system").bigInt(0).integer(0);
    login.tinyInt(account.guest ? 2 : 0).tinyInt(0).string(device).tinyInt(0).string("US").string("en");
    login.string("").integer(0).tinyInt(takeOver).string(account.guest ? "" : signInToken);
    // An earlier session may have left its own key, but a login is scrambled with the initial one.
    // If it is refused, the key stays at this value and the player is unchanged.
    key = kInitialKey;
    const PeerReply reply = ask(1, login);
    if (reply.error == server::Error::None) {
        server::Reader fields = reply.fields();
        player = fields.bigInt();
        // Steps over the byte between the user index and the key; without this the key would be
        // read one byte early.
        fields.tinyInt();
        key = static_cast<server::Key>(fields.integer());
    }
    return reply;
}

PeerReply Peer::continueSession(const server::Account& account, std::int64_t sessionKey) {
    key = kInitialKey;
    const PeerReply reply =
        ask(10, Writer().string(account.name).tinyInt(account.guest ? 2 : 0).tinyInt(2).bigInt(sessionKey));
    // Unlike a login reply, this one has the key directly after the user index.
    if (reply.error == server::Error::None) {
        server::Reader fields = reply.fields();
        player = fields.bigInt();
        key = static_cast<server::Key>(fields.integer());
    }
    return reply;
}

Writer Peer::body() const { return Writer().bigInt(player); }

PeerReply Peer::ask(int command, const Writer& body) {
    sendBytes(frame(command, body));
    // Nothing received means an empty optional, so value() throws std::bad_optional_access.
    return receive().value();
}

std::string Peer::frame(int command, const Writer& body) const {
    Writer header;
    // The size field counts the header as well as the body.
    header.shortInt(0xFFFF).tinyInt(1).integer(std::ssize(body.bytes()) + server::kRequestHeaderSize);
    header.tinyInt(1).shortInt(command).tinyInt(0).integer(0);
    std::string bytes = header.bytes() + body.bytes();
    // Each byte sent is the plain byte plus the sent byte before it, modulo 256. The key stands in
    // for the byte before the first, and is added once more to each header byte but not to the
    // body. With key 0x5A, a leading FF FF becomes B3 (FF + 5A + 5A), then 0C (FF + B3 + 5A).
    char previous = static_cast<char>(key);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        previous = bytes[i] =
            static_cast<char>(bytes[i] + previous + (i < server::kRequestHeaderSize ? key : 0));
    }
    return bytes;
}

// A signal may cut a call short, as the fuzzer's timer does.
void Peer::sendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // The call may accept only part of the bytes, so the rest is offered again. MSG_NOSIGNAL
        // keeps a connection the server has closed from killing the process with SIGPIPE; the
        // error just ends the sending.
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR) return;
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(sent, 0)));
    }
}

bool Peer::receiveBytes(std::string& bytes, std::size_t count) {
    bytes.resize(count);
    for (std::size_t received = 0; received < count;) {
        // Even with MSG_WAITALL a signal can make this return early, hence the loop. Zero is the
        // server's orderly close, which fails the read even if some bytes have arrived.
        const ssize_t piece = recv(m_socket, bytes.data() + received, count - received, MSG_WAITALL);
        if (piece == 0 || (piece < 0 && errno != EINTR)) return false;
        received += static_cast<std::size_t>(std::max<ssize_t>(piece, 0));
    }
    return true;
}

std::optional<PeerReply> Peer::receive() {
    // Shared by both unscramble calls, because the chain runs on from the header's last byte into
    // the body. Here the key is taken off each byte, the body's included, unlike in a request.
    char previous = static_cast<char>(key);
    const auto unscramble = [&](std::string& bytes) {
        for (char& byte : bytes) byte = static_cast<char>(byte - std::exchange(previous, byte) - key);
    };
    std::string header;
    if (!receiveBytes(header, server::kReplyHeaderSize)) return std::nullopt;
    unscramble(header);
    PeerReply reply{static_cast<server::Error>(header.back())};
    // The size sits at offset 3 and includes the header, which has already been read.
    const int size = server::Reader(std::string_view(header).substr(3)).integer();
    if (!receiveBytes(reply.body, size - server::kReplyHeaderSize)) return std::nullopt;
    unscramble(reply.body);
    return reply;
}

bool Peer::hangsUpWithin(std::chrono::milliseconds time) {
    receiveAll(time);
    char byte = 0;
    // The read above ends alike on a timeout and on a hang-up. Peeking tells them apart: 0 or a
    // reset means hung up, while an open, silent connection gives EAGAIN.
    const ssize_t received = recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return received == 0 || (received < 0 && errno == ECONNRESET);
}

std::string Peer::receiveAll(std::chrono::milliseconds time) {
    // A fixed deadline, so that a server sending a trickle of bytes cannot stretch the wait.
    const auto end = std::chrono::steady_clock::now() + time;
    std::string bytes;
    std::array<char, 4096> piece;
    pollfd readable{.fd = m_socket, .events = POLLIN};
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Must come before the poll, which would wait forever on a negative timeout.
        if (left.count() <= 0) return bytes;
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 1) return bytes;
        const ssize_t received = recv(m_socket, piece.data(), piece.size(), MSG_DONTWAIT);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return bytes;
        bytes.append(piece.data(), static_cast<std::size_t>(received));
    }
}

// Closes only the sending side: the server sees the end of the requests, and its replies can still
// be read.
void Peer::endRequests() { shutdown(m_socket, SHUT_WR); }

void Peer::resetOnClose() {
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

// Appends in wire order, which is not the parameter order: the game type follows the win. The flag
// near the end is 1 exactly when the win is not zero.
void writeReport(Writer& body, int gameType, int room, server::Chips bet, server::Chips win, int mode) {
    body.integer(room).bigInt(bet).bigInt(win).tinyInt(gameType).tinyInt(mode).tinyInt(1).tinyInt(0).tinyInt(
        0);
    body.tinyInt(win != 0).integer(0);
}

}  // namespace test
