// The game server's socket. One thread serves every connection.
#pragma once

#include <memory>

#include "server/dispatcher.h"

namespace server {

// Its operations may be called from any other thread, and have taken effect when they return.
class GamePort {
public:
    GamePort(Books& books, const Options& options);
    ~GamePort();

    int port() const;

    void script(int command, const Answer& answer, int times);
    void holdReplies(int command);
    void releaseReplies();
    void dropConnections();
    int requestCount(int command);

private:
    class Connection;
    class Acceptor;

    std::unique_ptr<Acceptor> m_acceptor;
};

}  // namespace server
