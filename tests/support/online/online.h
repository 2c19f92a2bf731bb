// A Stage with the local server running in-process on the stepped clock, and the game logged in to it.
#pragma once

#include <optional>

#include "core/user_info.h"
#include "host/desktop/phone/phone.h"
#include "net/game_network.h"
#include "server/server.h"
#include "tests/support/stage.h"

namespace test {

class Online : public Stage {
protected:
    enum class Start {
        LoggedIn,  // as a guest who has the starting chips and is past the welcome and the tutorial
        SignedOut  // the server knows nobody yet, and the game has not connected
    };

    // The server serves the build's content folder, unless given another.
    explicit Online(Start start = Start::LoggedIn, const std::string& content = {});
    ~Online() override;

    static CGameNetwork& network() { return *CGameNetwork::sharedInstance(); }
    static CUserInfo& user() { return *CUserInfo::sharedInstance(); }
    server::Server& server() { return *m_server; }

    // The server's row of the logged-in player: balance(), bet, won, granted, adjusted…
    server::Player account() { return server().player(user().m_UserIdx); }
    // Changes that row; the game hears of it at its next login.
    void arrange(const std::function<void(server::Books&, server::Player&)>& change);
    // Gives the player that balance, on the server and in the game's record.
    void setChips(Money chips);

    // Connects and logs in afresh, as the loading scene does; false if the server turns the game away.
    bool logIn();
    // Steps until every queued request is answered and what the replies posted is delivered.
    void settle();

    // Requests of this command take effect but go unanswered, and frames do not wait for the answer.
    void holdReplies(net::Command command);
    // Returns when the game has handled the reply that it was waiting for.
    void releaseReplies();

    void stopServer() { m_server.reset(); }
    // On the same books, and on the same ports while they are still free.
    void startServer();

    desktop::Phone& phone = desktop::Phone::install();

private:
    void pointAtServer();

    TemporaryFolder m_data;
    server::Options m_options;
    std::optional<server::Server> m_server;
};

}  // namespace test
