// velmora: the game in a desktop window.
#include <SDL_misc.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/app_shell.h"
#include "core/settings.h"
#include "engine/files.h"
#include "engine/window.h"
#include "host/desktop/local_server.h"
#include "host/desktop/options.h"
#include "host/desktop/phone/phone.h"
#include "net/game_network.h"

namespace {

using namespace std::chrono_literals;
using engine::Director;

// Points the game at one server, so it comes before AppShell::launch(). Without a port,
// settings.gamePorts keeps what it had.
void faceServer(const std::string& host, std::optional<int> port, const std::string& webUrl) {
    core::Settings& settings = core::settings();
    settings.gameHost = host;
    if (port) settings.gamePorts = {*port};
    settings.setAllUrls(webUrl);
}

// Leaving the scene settles what a machine still owes; the server must hear of that before we go.
void seeReportsOff() {
    constexpr auto kPatience = 3s;
    Director& director = Director::instance();
    const CGameNetwork& network = *CGameNetwork::sharedInstance();
    const engine::Duration deadline = engine::Clock::uptime() + kPatience;
    director.enterForeground();
    director.end();
    // At least one step follows end(), even offline. After that the loop lasts until the network
    // is idle, the connection drops or the three seconds are up.
    do {
        director.step();
        std::this_thread::sleep_for(2ms);
    } while (network.m_Connected && !network.isIdle() && engine::Clock::uptime() < deadline);
}

void play(const desktop::Options& options) {
    std::filesystem::create_directories(options.dataFolder);
    engine::Files::instance().setWritableFolder(options.dataFolder + "/game");

    // Declared before the window and so destroyed after it, also on an exception: the server is
    // still there while seeReportsOff() steps the game.
    std::optional<desktop::LocalServer> ownServer;
    if (options.serverHost.empty()) {
        ownServer.emplace(options.dataFolder + "/server");
        faceServer("127.0.0.1", ownServer->port(), ownServer->webUrl());
    } else {
        faceServer(options.serverHost, options.serverPort, options.webUrl);
    }

    std::string error;
    const auto window = engine::Window::open({.title = "Velmora Casino", .size = options.windowSize}, error);
    if (!window) throw std::runtime_error(error);

    // In place before the launch, so that the game's first calls find the phone.
    desktop::Phone::install(options.dataFolder + "/network/").dialogs.browser = [](const std::string& url) {
        SDL_OpenURL(url.c_str());
    };
    AppShell::launch();
    window->run();
    seeReportsOff();
}

}  // namespace

// The try block covers the whole function. By the time the message is printed, play() has unwound
// and stopped the server it started. After --help there are no options, and the exit status is 0.
int main(int argc, char** argv) try {
    if (const auto options = desktop::Options::parse(argc, argv)) play(*options);
} catch (const std::exception& failure) {
    std::fprintf(stderr, "velmora: %s\n", failure.what());
    return EXIT_FAILURE;
}
