// The web port's way in: each connection gets one deadline for the whole head of its request and a least
// rate for its body, and one address a share of the connections, so that slow or idle clients cannot hold
// every serving thread.
#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "server/options.h"
#include "server/player.h"

namespace server {

// Who is being served, by address. Beyond its share, a new connection takes the place of the oldest of the
// same address that has not sent its whole request yet, and is turned away when there is none. Of all
// addresses together only so many may be sending their requests at once, so that some threads are always
// free to take the next connection up: beyond that, the oldest of them anywhere makes way.
class Doorkeeper {
public:
    struct Visitor {
        std::atomic<bool> pushedOut = false;
        bool headRead = false;
        bool requestRead = false;  // head and body
    };

    Doorkeeper(std::size_t share, std::size_t sendingHeads) : m_share(share), m_sendingHeads(sendingHeads) {}

    bool admit(const std::string& address, Visitor& visitor);
    void requestRead(Visitor& visitor);
    void leave(const std::string& address, Visitor& visitor);

private:
    void pushOut(Visitor& visitor);

    const std::size_t m_share;
    const std::size_t m_sendingHeads;
    std::mutex m_mutex;
    std::map<std::string, std::list<Visitor*>> m_visitors;
    std::list<Visitor*> m_waiting;  // for their requests, the oldest first
};

class WebDoor : public httplib::Server {
public:
    // Named in full: the library's class has a member called Options.
    explicit WebDoor(const server::Options& options);

    // Once bound: the library queues only five connections that wait to be taken, and refuses a burst.
    void queueMore() { ::listen(svr_sock_, SOMAXCONN); }

    Seconds now() const { return m_clock(); }
    bool stopping() const { return svr_sock_ == INVALID_SOCKET; }
    const Seconds headSeconds;
    const std::size_t headBytes;
    const int headLines;
    const Seconds bodySeconds;
    const std::int64_t bodyBytesPerSecond;

private:
    static std::size_t share(const server::Options& options);
    static std::size_t threads(const server::Options& options);

    bool process_and_close_socket(socket_t socket) override;

    const std::function<Seconds()> m_clock;
    Doorkeeper m_doorkeeper;
};

}  // namespace server
