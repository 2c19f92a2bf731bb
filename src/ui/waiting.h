// Replies that show the player a wait, and end it however the request ends: answered, failed, refused,
// dropped from the queue, or outliving its screen. The handlers are those of a net::Reply.
//
//     network().CheckShareType(kind, busy(this, &CBigWinPopup::OnShareType, &CBigWinPopup::OnShareFailed));
#pragma once

#include <functional>
#include <memory>

#include "net/game_network.h"

namespace ui {

inline CGameNetwork& network() { return *CGameNetwork::sharedInstance(); }

// Runs its function once, at the latest when it goes.
class Wait {
public:
    explicit Wait(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)) {}
    Wait(const Wait&) = delete;
    ~Wait() { end(); }

    void end() {
        if (const auto onEnd = std::exchange(m_onEnd, nullptr)) onEnd();
    }

private:
    std::function<void()> m_onEnd;
};

// Ends the wait before either handler runs.
template <class Target, class Success, class Failure>
net::Reply replyEnding(const std::shared_ptr<Wait>& wait, Target* target, Success success, Failure failure) {
    const auto afterWait = [&](auto handler) {
        return [wait, target, handler](CPacketData& packet) mutable {
            wait->end();
            engine::invokeOn(target, handler, packet);
        };
    };
    // clang-tidy 14 takes the two branches for clones before they are instantiated.
    if constexpr (std::is_null_pointer_v<Failure>) {  // NOLINT(bugprone-branch-clone)
        return {target, afterWait(std::move(success))};
    } else {
        return {target, afterWait(std::move(success)), afterWait(std::move(failure))};
    }
}

std::shared_ptr<Wait> showBusyIndicator();

// Under the platform's busy indicator.
template <class Target, class Success, class Failure = std::nullptr_t>
net::Reply busy(Target* target, Success success, Failure failure = nullptr) {
    return replyEnding(showBusyIndicator(), target, std::move(success), std::move(failure));
}

// Under a popup's wait cover.
template <class Popup, class Success, class Failure = std::nullptr_t>
net::Reply covered(Popup* popup, Success success, Failure failure = nullptr) {
    popup->setWaiting(true);
    const auto wait = std::make_shared<Wait>(engine::guarded(popup, [popup] { popup->setWaiting(false); }));
    return replyEnding(wait, popup, std::move(success), std::move(failure));
}

}  // namespace ui
