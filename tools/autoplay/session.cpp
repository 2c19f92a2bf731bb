/*
 * Runs the app against a server in the same process and takes pictures of its screen. The
 * constructor sets the stepped clock and the folders first, then starts the server and points the
 * app's settings at its ports. Server options and steering are kept outside the server object, so
 * a stopped server can be built again from them.
 */
#include "tools/autoplay/session.h"

#include <filesystem>

#include "core/settings.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "net/game_network.h"
#include "net/socket.h"

namespace autoplay {
namespace {

// The start date is kFirstDate plus the seed modulo kDates: seed 100'000'005 gives 1'700'000'005,
// as seed 5 does, though the server still gets the whole seed.
constexpr std::int64_t kFirstDate = 1'700'000'000;
constexpr std::uint64_t kDates = 100'000'000;

}  // namespace

Session::Session(std::uint64_t seed, std::string shotFolder, const std::string& dataFolder)
    : m_shotFolder(std::move(shotFolder)) {
    const std::string folder = dataFolder.empty() ? m_folder.emplace().path() : dataFolder;
    engine::Clock::useSteppedTime(kFirstDate + static_cast<std::int64_t>(seed % kDates));
    engine::Files::instance().setWritableFolder(folder + "game");
    // Its books are thrown away at the end, and they are written to at every spin.
    m_serverOptions = {.data = folder + "server",
                       .scratch = dataFolder.empty(),
                       .clock = engine::Clock::seconds,
                       .seed = seed,
                       .beforeCut = CSocketBase::expectClose,
                       .afterSilence = CSocketBase::forgoReply};
    // Must come before the settings below, which read the port and web address from the running
    // server.
    startServer();
    core::settings().gamePorts = {server().port()};
    core::settings().setAllUrls(server().webUrl());
    m_phone = &desktop::Phone::install();
}

// The body runs before the members are destroyed, so the socket closes ahead of the server's own
// destruction.
Session::~Session() { CGameNetwork::sharedInstance()->CloseSocket(); }

void Session::startServer() {
    if (m_server) return;
    m_server.emplace(m_serverOptions);
    m_server->steer(m_steering);
    // Kept so that the next start asks for these same ports, which the app's settings already
    // hold.
    m_serverOptions.port = m_server->port();
    m_serverOptions.webPort = m_server->webPort();
}

void Session::steer(const server::Steering& steering) { server().steer(m_steering = steering); }

server::PlayerId Session::addRegular(server::Chips chips) {
    return server().addRegular({phone().device.deviceId()}, chips);
}

void Session::startInLobby(server::Chips chips) {
    addRegular(chips);
    signIn();
    closePopups();
}

server::Player Session::account() { return server().player(CUserInfo::sharedInstance()->m_UserIdx); }

void Session::shot(const std::string& name) {
    if (!m_shotFolder.empty()) shot(name, look());
}

engine::Image Session::look() {
    if (m_shotFolder.empty()) return {};
    if (!m_window) {
        std::string error;
        m_window = engine::Window::open(
            {.size = engine::Director::instance().frameSize(), .offscreen = true, .sound = false}, error);
        if (!m_window) throw std::runtime_error(error);
    }
    return m_window->capture();
}

void Session::shot(const std::string& name, const engine::Image& look) {
    if (m_shotFolder.empty()) return;
    std::filesystem::create_directories(m_shotFolder);
    if (!look.savePng(m_shotFolder + "/" + name + ".png"))
        throw std::runtime_error("can't save the picture " + name);
}

}  // namespace autoplay
