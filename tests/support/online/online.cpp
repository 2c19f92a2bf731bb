#include "tests/support/online/online.h"

#include <stdexcept>

#include "core/notification_center.h"
#include "core/settings.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"
#include "net/server_port.h"
#include "net/socket.h"

namespace test {

Online::Online(Start start, const std::string& content)
    : m_options{.data = m_data.path(), .content = content, .clock = engine::Clock::seconds, .seed = 1} {
    m_server.emplace(m_options);
    pointAtServer();
    core::ports() = {&net::serverPort(), &net::platformPort()};
    AndroidManager::getInstance();
    CommonNotificationCenter::sharedNotificationCenter();

    if (start == Start::SignedOut) return;
    server().addRegular({phone.device.deviceId()});
    user().m_IsSingleLogin = true;
    EXPECT_TRUE(logIn());
}

Online::~Online() { network().CloseSocket(); }

void Online::startServer() {
    try {
        m_server.emplace(m_options);
    } catch (const std::runtime_error&) {
        // While it was down, another program on the machine may have been given one of its ports (a
        // connection's own end, say): the server comes back on free ones, and the game is told.
        m_options.port = m_options.webPort = 0;
        m_server.emplace(m_options);
        pointAtServer();
    }
}

void Online::pointAtServer() {
    m_options.port = server().port();
    m_options.webPort = server().webPort();
    core::settings().gamePorts = {server().port()};
    core::settings().setAllUrls(server().webUrl());
}

void Online::arrange(const std::function<void(server::Books&, server::Player&)>& change) {
    server().with([&](server::Books& books) { change(books, books.player(user().m_UserIdx)); });
}

void Online::setChips(Money chips) {
    arrange([&](server::Books&, server::Player& player) { player.granted += chips - player.balance(); });
    user().m_ServerCoin = user().m_DisplayCoin = chips;
    user().updateCoin(chips);
}

bool Online::logIn() {
    network().m_FreshLogin = true;
    network().InitSocket();
    network().ConnectSocket();
    network().Login();
    waitUntil([] { return !network().isInFlight(net::Command::Login); });
    if (network().m_LoggedIn) settle();
    return network().m_LoggedIn;
}

void Online::settle() {
    // Notifications are delivered one to a frame, and each may send another request.
    constexpr int kQuietFrames = 10;
    int quiet = 0;
    const auto rested = [&] { return (quiet = network().isIdle() ? quiet + 1 : 0) > kQuietFrames; };
    EXPECT_TRUE(waitUntil(rested, 120)) << "the request queue does not drain";
}

void Online::holdReplies(net::Command command) {
    server().holdReplies(net::number(command));
    CSocketBase::s_unawaited = command;
}

void Online::releaseReplies() {
    const net::Command held = std::exchange(CSocketBase::s_unawaited, net::Command::None);
    server().releaseReplies();
    // No frame waits for this reply, so give it real time to travel.
    waitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return !network().isInFlight(held);
    });
}

}  // namespace test
