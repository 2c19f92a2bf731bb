// The local server: game server, web service and content host. It serves from construction to destruction,
// on threads of its own and on loopback only.
#pragma once

#include <string>
#include <type_traits>

#include "server/books.h"
#include "server/game_port.h"
#include "server/web_port.h"
#include "server/wire.h"

namespace server {

class Server {
public:
    // Throws std::exception, with one line to show, when a port is busy or the data folder is unusable.
    explicit Server(const Options& options);

    int port() const { return m_game.port(); }
    int webPort() const { return m_web.port(); }
    std::string webUrl() const { return m_web.url(); }

    // The rest is for tests and autoplay, and may be called from any thread but the server's own.

    // Runs `work(books)` as one transaction between two requests, and returns a copy of its result.
    template <class Work>
    auto with(Work work) {
        using Result = std::decay_t<decltype(work(m_books))>;
        if constexpr (std::is_void_v<Result>) {
            m_books.transact([&] { work(m_books); });
        } else {
            std::optional<Result> result;
            m_books.transact([&] { result.emplace(work(m_books)); });
            return std::move(*result);
        }
    }

    // A copy of the player's row: balance(), and the totals bet, won and granted.
    Player player(PlayerId id);
    // Creates the account as a player who is past the welcome and the tutorial.
    PlayerId addRegular(const Account& account, Chips chips = Books::kStartingChips);
    // Machines learn of it at room entry and with the reply to their next report.
    void steer(const Steering& steering);

    // The next requests of `command` get this in place of their handler. The game repeats a request three
    // times after most errors, so it takes four of them to make it give up.
    void failNext(int command, Error error, int times = 1) { m_game.script(command, {error}, times); }
    void failNext(int command, Error error, int times, const Writer& body) {
        m_game.script(command, {error, body.bytes()}, times);
    }
    void answerNext(int command, const Writer& body) {
        m_game.script(command, {Error::None, body.bytes()}, 1);
    }
    void forgetScripts() { m_game.forgetScripts(); }
    // Requests of `command` take effect, but their replies wait for releaseReplies().
    void holdReplies(int command) { m_game.holdReplies(command); }
    void releaseReplies() { m_game.releaseReplies(); }
    void dropConnections() { m_game.dropConnections(); }
    Mishap arrangeMishap(Mishap mishap) { return m_game.arrangeMishap(mishap); }
    int requestCount(int command) { return m_game.requestCount(command); }

private:
    // Tells the families, once the web address is known and before the game port opens.
    Books& start();

    Books m_books;
    WebPort m_web;
    GamePort m_game;
};

}  // namespace server
