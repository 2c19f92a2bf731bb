#include "server/dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "server/families/receipts.h"

namespace server {

Dispatcher::Dispatcher(Books& books, Key initialKey) : m_books(books), m_initialKey(initialKey) {
    const auto add = [this](const auto& commands) {
        for (const auto& [number, handle, kind] : commands) {
            if (kind == Kind::Reward) m_rewards.insert(number);
            if (!m_handlers.emplace(number, handle).second) {
                throw std::logic_error("two families handle command " + std::to_string(number));
            }
        }
    };
    for (const Family& family : families()) {
        add(family.commands);
        add(family.openCommands);
    }
}

Session& Dispatcher::openSession() { return m_sessions.emplace_back(Session{.key = m_initialKey}); }

void Dispatcher::closeSession(const Session& session) {
    m_sessions.remove_if([&](const Session& each) { return &each == &session; });
}

Answer Dispatcher::answer(Session& session, const RequestHeader& header, std::string_view body) {
    const auto handler = m_handlers.find(header.command);
    if (handler == m_handlers.end()) return {Error::UnknownCommand};

    Reader in(body);
    Writer out;
    Session changed = session;  // a refused request leaves the session as it was, like the books
    bool tookUp = false;
    try {
        m_books.transact([&] {
            run(handler->second, {m_books, m_books.db, in, out, changed, m_sessions, m_initialKey}, header,
                body, awaitsReceiptElsewhere(session));
            if (kReplyHeaderSize + out.bytes().size() > kMaxFrameSize)
                throw std::length_error("reply too long");
            tookUp = takesUpSession(session, changed);
        });
    } catch (const Refusal& refusal) {
        return {refusal.error, refusal.body};
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora-server: command %d: %s\n", header.command, failure.what());
        return {Error::Internal};
    }
    const bool entered =
        changed.room != 0 && (changed.room != session.room || changed.gameType != session.gameType);
    session = changed;
    if (tookUp) session.playing = ++m_takenUp;
    if (tookUp || entered) seatOnlyHere(session, tookUp);
    return {Error::None, out.bytes()};
}

// A login or re-check that names the account's current session. One that names an older one opens nothing.
bool Dispatcher::takesUpSession(const Session& before, const Session& after) {
    if (after.player == 0 || (after.player == before.player && after.sessionKey == before.sessionKey))
        return false;
    const Player* player = m_books.findPlayer(after.player);
    return player && player->sessionKey == after.sessionKey;
}

// An account sits in one room at most, through the connection that last took its session up or entered a
// room: however many connections continue a session, they hold no more. Another connection of the same
// session hands its seat over; one of an earlier session has stopped playing.
void Dispatcher::seatOnlyHere(Session& session, bool tookUp) {
    for (Session& other : m_sessions) {
        if (&other == &session || other.player != session.player) continue;
        if (tookUp && other.sessionKey == session.sessionKey && session.room == 0) {
            session.gameType = other.gameType;
            session.room = other.room;
            session.playedAt = other.playedAt;
        }
        if (tookUp && other.sessionKey != session.sessionKey) other.playing = 0;
        other.room = 0;
    }
}

// A reward's reply that was sent on another connection which is still open has not been lost: it is on its
// way there, and this one hears what the reward answers once it has been taken.
bool Dispatcher::awaitsReceiptElsewhere(const Session& session) const {
    return std::ranges::any_of(m_sessions, [&](const Session& other) {
        return &other != &session && other.player == session.player && other.awaitsReceipt;
    });
}

void Dispatcher::run(const Handler& handler, Visit visit, const RequestHeader& header, std::string_view body,
                     bool replyOnItsWay) {
    if (const auto* open = std::get_if<void (*)(Visit&)>(&handler)) return (*open)(visit);

    require(visit.session.player != 0 && header.key == visit.session.key, Error::NotLoggedIn);
    Call call{visit, m_books.player(visit.session.player)};
    require(call.player.sessionKey == call.session.sessionKey, Error::DuplicateLogin);
    // A request that was queued before the login reply does not know its user index yet.
    const PlayerId named = call.in.bigInt();
    require(named == call.player.id || named == 0, Error::NotLoggedIn);

    const bool keeps = m_rewards.contains(header.command) && !replyOnItsWay;
    if (std::exchange(call.session.awaitsReceipt, keeps)) noteReceipt(call);
    if (keeps && repeatLostReward(call, header.command, body)) return;
    std::get<void (*)(Call&)>(handler)(call);
    if (keeps) keepUntilReceipt(call, header.command, body);
}

}  // namespace server
