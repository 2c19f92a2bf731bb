// One TCP connection to the game server, with a thread for each direction. It is used on the main thread, to
// which it reports by notification, and serves one connection only: a reconnect makes a new object.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/worker.h"
#include "net/packet.h"
#include "net/reply_buffer.h"

namespace net {

inline constexpr const char* kSocketDataReady = "USER_SOCKET_DATAREADY";
inline constexpr const char* kSocketIoError = "USER_SOCKET_IO_ERROR";  // closed or broken by the other side
inline constexpr const char* kSocketClose = "USER_SOCKET_CLOSE";       // no network, or no reply in time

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
    // For a server in the same process, from any thread. It is about to close a connection: in stepped mode a
    // frame waits until the socket has seen the close. Or it has gone silent: a frame no longer waits for the
    // reply in flight.
    static void expectClose();
    static void forgoReply();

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
    std::atomic<bool> m_stopping = false;

    std::mutex m_mutex;  // guards the rest
    net::ReplyBuffer m_replies;
    engine::Busy m_exchange;  // held from a request to its reply
    bool m_broken = false;

    static inline std::mutex s_mutex;  // guards the two below
    static inline std::vector<engine::Busy> s_expectedCloses;
    static inline std::weak_ptr<CSocketBase> s_latest;  // the last one connected
};
