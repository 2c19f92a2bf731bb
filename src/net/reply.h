// Where the answer to a request goes: the last argument of every request builder.
//
//     network->GetLobbyInfo({this, &Lobby::OnReceive_LobbyInfo});
//     network->SendGift(idx, kind, {this, [this](CPacketData& reply) { ... }, [this] { ShowError(); }});
//     network->UpdateDailyStamp({});
//
// A handler is a member function or a lambda, and takes the packet or nothing. The target is held weakly:
// once it is gone or no longer reachable (a closed popup, a scene that has left) neither handler runs, so a
// lambda may capture `this`. At most one of the two runs, once, on the main thread.
#pragma once

#include <concepts>
#include <utility>

#include "engine/ref.h"

class CPacketData;

namespace net {

class Reply {
public:
    using Handler = engine::Callback<CPacketData&>;

    Reply() = default;
    template <std::derived_from<engine::Object> Target, class Success>
    Reply(Target* target, Success success) : m_success(target, std::move(success)) {}
    template <std::derived_from<engine::Object> Target, class Success, class Failure>
    Reply(Target* target, Success success, Failure failure)
        : m_success(target, std::move(success)), m_failure(target, std::move(failure)) {}

    // Runs whatever has become of the screen: for chips that must be credited once the server has paid them.
    // The handlers must capture nothing that may die before them; capture a WeakRef for the screen's part.
    static Reply ownerless(Handler success, Handler failure = {}) {
        Reply reply;
        reply.m_success = std::move(success);
        reply.m_failure = std::move(failure);
        return reply;
    }

    void succeed(CPacketData& packet) const { m_success(packet); }
    void fail(CPacketData& packet) const { m_failure(packet); }
    bool handlesFailure() const { return static_cast<bool>(m_failure); }
    Reply withoutFailure() const { return ownerless(m_success); }

private:
    Handler m_success;
    Handler m_failure;
};

}  // namespace net
