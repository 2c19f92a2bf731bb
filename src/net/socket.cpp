/*
 * Carries request frames out on a worker and reply bytes in on a receive thread. SendData() notes
 * the expected reply and posts the frame; ReceiveData() fills the buffer until a reply is ready,
 * and report() sends the news to the main thread. Either thread may find the connection broken,
 * and the first to do so reports it. m_mutex guards the exchange and s_mutex the table of open
 * ports; the two are not held together.
 */
#include "net/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "core/notification_center.h"
#include "engine/log.h"
#include "net/bridges/ios_module.h"

using namespace net;

namespace {

constexpr size_t kReadSize = 4096;

// The connected descriptor, or -1.
int connectTo(const addrinfo& address) {
    const int descriptor = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    const linger resetOnClose{.l_onoff = 1, .l_linger = 0};
    const int on = 1;
    // With a linger time of zero, close() drops unsent data and does not wait.
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    setsockopt(descriptor, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    if (connect(descriptor, address.ai_addr, address.ai_addrlen) == 0) return descriptor;
    close(descriptor);
    return -1;
}

}  // namespace

CSocketBase::~CSocketBase() {
    engine::logInfo("~CSocketBase");
    CloseSocket();
}

void CSocketBase::SetServerInfo(std::string host, int port) {
    m_host = std::move(host);
    m_port = port;
}

bool CSocketBase::ConnectSocket() {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(m_host.c_str(), std::to_string(m_port).c_str(), &wanted, &found) != 0) {
        engine::logInfo("Connect Get host name FAil");
        return false;
    }
    // Tries the first address found. On failure the descriptor stays -1, so no thread starts and
    // CloseSocket() has nothing to do.
    m_descriptor = connectTo(*found);
    freeaddrinfo(found);
    if (m_descriptor < 0) {
        engine::logInfo("Connect FAIL");
        return false;
    }
    engine::logInfo("Connect OK");
    m_receiver = std::thread(&CSocketBase::network_thread, this);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    // expectClose() and forgoReply() look the socket up by its local port. If the port cannot be
    // read it stays 0 and the socket is not listed, but the connection still works.
    if (getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &size) == 0) {
        m_localPort = ntohs(local.sin_port);
        const std::lock_guard lock(s_mutex);
        s_open[m_localPort] = weak_from_this();
    }
    return true;
}

bool CSocketBase::SendData(CPacketData& packet) {
    if (m_descriptor < 0) return false;
    if (CIOSModule::CheckNetworkStatus() == kNotReachable) {
        engine::logInfo("CheckNetwork NotReachable");
        core::post(kSocketClose);
        return true;
    }
    engine::logInfo("Send Cmd - %d, %d, retainCount : %d", number(packet.command()), m_descriptor, 1);
    {
        const std::lock_guard lock(m_mutex);
        if (m_broken) return true;  // already reported; the reconnect recalls the packet
        // Noted before the frame is posted, so a quick reply cannot arrive ahead of its
        // expectation.
        m_replies.expect(packet.command(), packet.key());
        m_exchange = packet.command() == s_unawaited ? engine::Busy() : engine::Busy::begin();
    }
    m_sender.post([this, frame = packet.MakeSendData()] { message_queue_thread(frame); });
    return true;
}

std::optional<Bytes> CSocketBase::takeReply() {
    const std::lock_guard lock(m_mutex);
    return m_replies.take();
}

void CSocketBase::CloseSocket() {
    // Makes a second call, or one without a connection, do nothing; join() would throw on a thread
    // that never started.
    if (m_descriptor < 0) return;
    StopNetworkThread();
    // Closed after both threads have ended, so neither can use a descriptor number that the system
    // has given out again.
    close(std::exchange(m_descriptor, -1));
}

void CSocketBase::StopNetworkThread() {
    engine::logInfo("StopNetworkThread()");
    forget();
    // Cleared before shutdown(), or the receive thread would report our own close as an error.
    m_bucket.running = false;
    m_bucket.running.notify_one();
    shutdown(m_descriptor, SHUT_RDWR);  // ends a blocked read or write at once
    m_sender.stop();
    m_receiver.join();
    // report() leaves the exchange alone once running is cleared, so it is ended here.
    m_exchange.end();
}

void CSocketBase::message_queue_thread(ByteView frame) {
    for (ByteView rest = frame; !rest.empty();) {
        // MSG_NOSIGNAL turns a broken connection into an error here instead of a SIGPIPE. send()
        // may take part of the frame: after 600 of 1000 bytes the loop goes on with the other 400.
        const ssize_t count = send(m_descriptor, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return reportBroken();
        rest = rest.subspan(static_cast<size_t>(count));
    }
    engine::logInfo("Send Size : %zu", frame.size());
}

void CSocketBase::network_thread() {
    std::array<uint8_t, kReadSize> buffer;
    while (true) {
        const ssize_t count = recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        ReceiveData(ByteView(buffer).first(static_cast<size_t>(count)));
    }
    reportBroken();
    // Parks the thread after a break until StopNetworkThread() clears the flag; if that has
    // happened already, it goes straight on.
    m_bucket.running.wait(true);
    engine::logInfo("CSocketBase::Network Thread Exit");
}

void CSocketBase::ReceiveData(ByteView bytes) {
    const std::lock_guard lock(m_mutex);
    if (m_replies.add(bytes)) report(kSocketDataReady);
}

void CSocketBase::reportBroken() {
    {
        const std::lock_guard lock(m_mutex);
        if (std::exchange(m_broken, true)) return;
        report(kSocketIoError);
    }
    forget();
}

// A socket that is closing or closed sees no announced close.
void CSocketBase::forget() {
    const std::lock_guard lock(s_mutex);
    if (m_localPort != 0) s_open.erase(std::exchange(m_localPort, 0));
    m_expectedClose.end();
}

std::shared_ptr<CSocketBase> CSocketBase::findOpen(int localPort) {
    const auto found = s_open.find(localPort);
    return found == s_open.end() ? nullptr : found->second.lock();
}

void CSocketBase::expectClose(int localPort) {
    const std::lock_guard lock(s_mutex);
    if (const auto socket = findOpen(localPort)) socket->m_expectedClose = engine::Busy::begin();
}

void CSocketBase::forgoReply(int localPort) {
    // Declared ahead of the locks, so the socket outlives the guard on its own mutex.
    std::shared_ptr<CSocketBase> socket;
    {
        const std::lock_guard lock(s_mutex);
        socket = findOpen(localPort);
    }
    if (!socket) return;
    const std::lock_guard lock(socket->m_mutex);
    socket->m_exchange.end();
}

// Under the lock; ends the exchange. The notification is posted at the start of a frame, so that its place
// among the main thread's own does not depend on when this thread ran.
void CSocketBase::report(const char* notification) {
    if (!m_bucket.running) return;
    engine::postToMain([socket = weak_from_this(), notification] {
        if (!socket.expired()) core::post(notification);
    });
    // Ended after the post, so a frame that waited for the exchange finds the notification already
    // queued.
    m_exchange.end();
}
