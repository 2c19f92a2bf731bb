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
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/ref.h"

class CPacketData;

namespace net {

class Reply {
public:
    Reply() = default;

    template <std::derived_from<engine::Object> Target, class Success, class Failure = std::nullptr_t>
    Reply(Target* target, Success success, Failure failure = nullptr)
        : m_target(engine::WeakRef<engine::Object>(target)),
          m_success(bind(target, std::move(success))),
          m_failure(bind(target, std::move(failure))) {}

    // Runs whatever has become of the screen: for chips that must be credited once the server has paid them.
    // The handlers must capture nothing that may die before them; capture a WeakRef for the screen's part.
    template <class Success, class Failure = std::nullptr_t>
    static Reply ownerless(Success success, Failure failure = nullptr) {
        Reply reply;
        reply.m_success = adapt(std::move(success));
        reply.m_failure = adapt(std::move(failure));
        return reply;
    }

    void succeed(CPacketData& packet) const { run(m_success, packet); }
    void fail(CPacketData& packet) const { run(m_failure, packet); }
    bool handlesFailure() const { return m_failure != nullptr; }
    Reply withoutFailure() const;

private:
    using Handler = std::function<void(CPacketData&)>;

    template <class Function>
    static Handler adapt(Function function) {
        if constexpr (std::is_invocable_v<Function&>) {
            return [function = std::move(function)](CPacketData&) mutable { function(); };
        } else {
            return function;
        }
    }

    template <class Target, class Function>
    static Handler bind(Target* target, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            return adapt(std::bind_front(function, target));
        } else {
            return adapt(std::move(function));
        }
    }

    void run(const Handler& handler, CPacketData& packet) const;

    std::optional<engine::WeakRef<engine::Object>> m_target;
    Handler m_success;
    Handler m_failure;
};

}  // namespace net
