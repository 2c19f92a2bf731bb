// One run of the real app in stepped mode, against a local server of its own in a temporary folder. The
// game's single objects allow one to a process.
#pragma once

#include <optional>

#include "engine/image.h"
#include "engine/temporary_folder.h"
#include "engine/window.h"
#include "host/desktop/phone/phone.h"
#include "server/server.h"
#include "tools/autoplay/navigator.h"

namespace autoplay {

class Session : public Navigator {
public:
    // The seed decides the date, and through it every draw. Without a folder, shot() does nothing.
    // A data folder, which ends with a slash, takes the temporary one's place.
    explicit Session(std::uint64_t seed, std::string shotFolder = {}, const std::string& dataFolder = {});
    ~Session() override;

    server::Server& server() { return *m_server; }
    desktop::Phone& phone() { return *m_phone; }

    void stopServer() { m_server.reset(); }
    // On the same ports and books as before, unless it is running.
    void startServer();
    // Outlasts a restart.
    void steer(const server::Steering& steering);

    // Before signIn(): makes this device's guest known to the server, past the welcome and the tutorial.
    server::PlayerId addRegular(server::Chips chips = server::Books::kStartingChips);
    // All of it: a regular in a lobby without popups.
    void startInLobby(server::Chips chips = server::Books::kStartingChips);
    // The server's row of the signed-in player.
    server::Player account();

    // Saves NAME.png.
    void shot(const std::string& name);
    // The screen as shot() would save it, to be saved later; empty without a folder.
    engine::Image look();
    void shot(const std::string& name, const engine::Image& look);

private:
    std::optional<engine::TemporaryFolder> m_folder;
    std::string m_shotFolder;
    std::unique_ptr<engine::Window> m_window;  // opened for the first picture, and kept for the others
    server::Options m_serverOptions;
    server::Steering m_steering;
    std::optional<server::Server> m_server;
    desktop::Phone* m_phone;
};

}  // namespace autoplay
