// The game server's socket. One thread serves every connection.
#pragma once

#include <memory>

#include "server/dispatcher.h"

namespace server {

// In a script, whichever command comes next.
constexpr int kAnyCommand = -1;

// What can go wrong with one exchange.
enum class Mishap {
    None,
    CutBeforeHandling,  // the request is lost with the connection
    CutBeforeReply,     // it takes effect, and the connection goes in place of the reply
    CutInsideReply,
    CutAfterReply,
    Silence,  // it takes effect, and is never answered
};

// Its operations may be called from any other thread, and have taken effect when they return.
class GamePort {
public:
    GamePort(Books& books, const Options& options);
    ~GamePort();

    int port() const;

    void script(int command, const Answer& answer, int times);
    void forgetScripts();
    void holdReplies(int command);
    void releaseReplies();
    void dropConnections();
    // For the next request of a logged-in player. Returns the one that was still waiting for its request.
    Mishap arrangeMishap(Mishap mishap);
    int requestCount(int command);

private:
    class Connection;
    class Acceptor;

    std::unique_ptr<Acceptor> m_acceptor;
};

}  // namespace server
