// A bare client of the game server, without the game: a second player or device, or a source of bad input.
// Every call blocks until the server has answered or hung up.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "server/books.h"
#include "server/wire.h"

namespace test {

struct PeerReply {
    server::Reader fields() const { return server::Reader(body); }

    server::Error error = server::Error::None;
    std::string body;
};

class Peer {
public:
    static constexpr server::Key kInitialKey = 0x5A;

    explicit Peer(int port);
    ~Peer();
    Peer(const Peer&) = delete;

    // `takeOver` is the player's yes to leaving another device.
    PeerReply logIn(const server::Account& account, const std::string& device = "peer",
                    bool takeOver = false);
    // Takes a session up on this connection, as the game does after a reconnect.
    PeerReply continueSession(const server::Account& account, std::int64_t sessionKey);
    // A body that starts with the player's user index.
    server::Writer body() const;
    // Throws when the server hangs up instead.
    PeerReply ask(int command, const server::Writer& body);

    std::string frame(int command, const server::Writer& body) const;
    void sendBytes(std::string_view bytes);
    // Nothing when the server has hung up.
    std::optional<PeerReply> receive();
    // Whether the server hangs up within that time. What it sends first is read and dropped.
    bool hangsUpWithin(std::chrono::milliseconds time);
    // The bytes that come until the server hangs up, or until that time is over.
    std::string receiveAll(std::chrono::milliseconds time);
    void endRequests();
    // The connection is reset as it closes, and leaves no port waiting: for a client that makes thousands.
    void resetOnClose();

    server::PlayerId player = 0;
    server::Key key = kInitialKey;
    std::string signInToken = "peer-token";  // what a social sign-in on this device gave

private:
    bool receiveBytes(std::string& bytes, std::size_t count);

    int m_socket;
};

// One spin report, as it follows the head of command 337 or 338.
void writeReport(server::Writer& body, int gameType, int room, server::Chips bet, server::Chips win,
                 int mode = 0);

}  // namespace test
