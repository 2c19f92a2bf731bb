// A family is one feature's share of the server: its tables, commands, web pages and listeners. Each lives
// in one file of families/ and enrols itself; docs/server.md shows how.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "server/books.h"
#include "server/wire.h"

namespace server {

// What the server remembers of one connection.
struct Session {
    Key key = 0;  // expected of the next request
    PlayerId player = 0;
    std::int64_t sessionKey = 0;
    bool purchasing = false;  // no other device may take the account over meanwhile
    int gameType = 0;         // of the room the player sits in
    int room = 0;
    Seconds playedAt = 0;        // when it last entered its room or played in it
    bool awaitsReceipt = false;  // its last reply was a reward's, and may not have arrived
    // Orders the connections that took up their account's current session, latest highest; 0 for none.
    std::uint64_t playing = 0;
};

// A request from somebody who need not be logged in.
struct Visit {
    Books& books;
    Database& db;
    Reader& in;
    Writer& out;
    Session& session;
    const std::list<Session>& sessions;  // of every open connection
    const Key initialKey;
};

// A request from the player who logged in on this connection. The user index is already read from `in`.
struct Call : Visit {
    Player& player;
};

// A request to the web service, and its answer.
struct WebCall {
    std::string field(const std::string& name) const;

    Books& books;
    Database& db;
    std::map<std::string, std::string> fields;  // of the query, the form, or the parts of an upload
    std::string body;
    std::string type = "text/plain";
    int status = 200;
};

// The game credits a reward when it reads the reply. If the connection is lost first, it asks again on the
// next one, and must hear the same answer instead of "already collected".
enum class Kind { Plain, Reward };

template <class Request>
struct Command {
    int number;
    void (*handle)(Request&);
    Kind kind = Kind::Plain;
};

// Answers GET and POST alike. A refusal becomes status 400.
struct Page {
    const char* path;
    void (*handle)(WebCall&);
    // Runs outside any transaction and opens its own with books.transact, so that slow work in between
    // holds up nobody else.
    bool ownTransactions = false;
};

struct Listener {
    template <class Event>
    Listener(void (*listen)(Books&, Event&))
        : event(typeid(Event)),
          hear([listen](Books& books, void* heard) { listen(books, *static_cast<Event*>(heard)); }) {}

    std::type_index event;
    std::function<void(Books&, void*)> hear;
};

struct Family {
    Sql tables = "";  // run at every start
    std::vector<Command<Call>> commands;
    std::vector<Command<Visit>> openCommands;  // need no login and carry no user index
    std::vector<Page> pages;
    std::vector<Listener> listeners;  // functions of (Books&, one of events.h)
};

// Define one at namespace scope to add a family to the server.
struct Enrolment {
    explicit Enrolment(Family family);
};

const std::vector<Family>& families();

// The handler of a command that asks for nothing back and that nothing here depends on.
inline void acknowledge(Call&) {}

// Hands `event` to its listeners, and returns it with whatever they filled in.
template <class Event>
Event announce(Books& books, Event event) {
    for (const Family& family : families()) {
        for (const Listener& listener : family.listeners) {
            if (listener.event == typeid(Event)) listener.hear(books, &event);
        }
    }
    return event;
}

}  // namespace server
