/*
 * Brings up the books, the web port and the game port in that order, then runs each later call
 * here as one transaction on the books.
 */
#include "server/server.h"

#include "server/events.h"
#include "server/family.h"

namespace server {

// start() runs as m_game's argument, so m_books and m_web must stay declared, and thus built,
// before m_game.
Server::Server(const Options& options)
    : m_books(options), m_web(m_books, options), m_game(start(), options) {}

Books& Server::start() {
    m_books.transact([this] {
        m_books.webUrl = m_web.url();
        announce(m_books, Started{});
    });
    return m_books;
}

Player Server::player(PlayerId id) {
    return with([id](Books& books) { return books.player(id); });
}

PlayerId Server::addRegular(const Account& account, Chips chips) {
    return with([&](Books& books) {
        Player& player = books.signUp(account);
        player.newcomer = false;
        // The difference is negative when signUp already left more than `chips`.
        player.granted += chips - player.balance();
        return player.id;
    });
}

void Server::steer(const Steering& steering) {
    with([&](Books& books) { books.steering = steering; });
}

}  // namespace server
