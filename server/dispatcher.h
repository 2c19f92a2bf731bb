// Turns one request into one reply: finds its handler, checks who is asking, and runs it as a transaction.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "server/family.h"

namespace server {

struct Answer {
    Error error = Error::None;
    std::string body;
};

class Dispatcher {
public:
    // Throws when two families handle the same command.
    Dispatcher(Books& books, Key initialKey);

    Session& openSession();
    void closeSession(const Session& session);
    Key initialKey() const { return m_initialKey; }

    Answer answer(Session& session, const RequestHeader& header, std::string_view body);

private:
    using Handler = std::variant<void (*)(Call&), void (*)(Visit&)>;

    void run(const Handler& handler, Visit visit, const RequestHeader& header, std::string_view body,
             bool replyOnItsWay);
    bool awaitsReceiptElsewhere(const Session& session) const;
    bool takesUpSession(const Session& before, const Session& after);
    void seatOnlyHere(Session& session, bool tookUp);

    Books& m_books;
    Key m_initialKey;
    std::map<int, Handler> m_handlers;
    std::set<int> m_rewards;
    std::list<Session> m_sessions;
    std::uint64_t m_takenUp = 0;
};

}  // namespace server
