// One TCP connection to the game server, with a thread for each direction. It is used on the main thread, to
// which it reports by notification, and serves one connection only: a reconnect makes a new object.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/worker.h"
#include "net/packet.h"
#include "net/reply_buffer.h"

namespace net {

inline constexpr const char* kSocketDataReady = "USER_SOCKET_DATAREADY";
inline constexpr const char* kSocketIoError = "USER_SOCKET_IO_ERROR";  // closed or broken by the other side
inline constexpr const char* kSocketClose = "USER_SOCKET_CLOSE";       // no network, or no reply in time

// What a socket shares with its receive thread: once `running` is cleared, the thread reports nothing more
// and ends.
struct ThreadBucket {
    std::atomic<bool> running = true;
};

}  // namespace net

class CSocketBase : public std::enable_shared_from_this<CSocketBase> {
public:
    ~CSocketBase();

    void SetServerInfo(std::string host, int port);
    // Blocks. After a failure it may be tried again, with another port.
    bool ConnectSocket();
    // Hands the request to the sender thread; false when there is no connection.
    bool SendData(CPacketData& packet);
    // The scrambled reply to the last request, once it is whole.
    std::optional<net::Bytes> takeReply();
    // Ends both threads, without a notification.
    void CloseSocket();

    // In stepped mode a frame waits for the reply in flight, unless it is to this command: so a test can play
    // a silent server without losing real time.
    static inline net::Command s_unawaited = net::Command::None;
    // For a server in the same process, from any thread, about the connection from this local port. It is
    // about to close it: in stepped mode a frame waits until the socket has seen the close. Or it has gone
    // silent: a frame no longer waits for the reply in flight.
    static void expectClose(int localPort);
    static void forgoReply(int localPort);

private:
    void message_queue_thread(net::ByteView frame);
    void network_thread();
    void ReceiveData(net::ByteView bytes);
    void StopNetworkThread();
    void reportBroken();
    void report(const char* notification);

    std::string m_host;
    int m_port = 0;
    int m_descriptor = -1;
    engine::Worker m_sender;
    std::thread m_receiver;
    net::ThreadBucket m_bucket;

    std::mutex m_mutex;  // guards the rest
    net::ReplyBuffer m_replies;
    engine::Busy m_exchange;  // held from a request to its reply
    bool m_broken = false;

    static std::shared_ptr<CSocketBase> findOpen(int localPort);
    void forget();

    // The open sockets by their local ports, and a close that the server has announced.
    static inline std::mutex s_mutex;
    static inline std::map<int, std::weak_ptr<CSocketBase>> s_open;
    int m_localPort = 0;
    engine::Busy m_expectedClose;  // guarded by s_mutex
};
