// What the three tabs of the friends popup have in common. A tab is centred on its position.
#pragma once

#include "engine/layer.h"
#include "popups/social/friend_confirm.h"
#include "popups/social/pull_list.h"
#include "ui/waiting.h"

namespace popups {

class FriendTab : public engine::Layer, protected CFriendConfirmDelegate {
public:
    static constexpr float kHeight = 491;

    // Sized and placed like any node, not by the window.
    FriendTab();

    PullList& list() const { return *m_list; }

protected:
    using Confirm = CFriendConfirmPopup::Type;

    static std::string nameOrGuest(const std::string& name) { return name.empty() ? "GUEST" : name; }
    static void tell(Confirm result);
    void ask(Confirm question, engine::Node* about, const std::string& name = {});

    // One request about a row at a time: the network would drop the first in favour of a second.
    bool isActing() const { return m_acting; }
    // The reply of such a request, under the busy indicator.
    net::Reply acting(
        net::Reply::Handler success, net::Reply::Handler failure = [] {});

    // Started as a request goes out: calls `check` every 0.2 s, counted in frames from the next one, also
    // where a reply sends it, since a reply is handled before the frame's schedules. Until it is stopped or
    // started again.
    void startRefreshCheck(engine::Callback<> check);
    void stopRefreshCheck();

    PullList* m_list = nullptr;
    bool m_loading = false;

private:
    bool m_acting = false;
};

}  // namespace popups
