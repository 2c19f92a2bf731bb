/*
 * Gives the tabs of the friends popup their shared plumbing: confirmation popups, a guard for
 * requests about a row, and the repeated check for a stored page. A tab calls ask(), gets the
 * answer as the popup's delegate and sends its request with acting(), which sets m_acting until
 * the reply. While that flag is set, ask() opens nothing.
 */
#include "popups/social/friend_tab.h"

#include "engine/clock.h"
#include "popups/frame_clock.h"
#include "ui/ui.h"

namespace popups {
namespace {

constexpr int kRefreshCheckFrames = engine::kFramesPerSecond / 5;  // 0.2 s
constexpr const char* kRefreshCheck = "refresh check";

}  // namespace

FriendTab::FriendTab() {
    setContentSize({});
    setAnchorPoint({});
    setPlacedByCorner(false);
}

void FriendTab::tell(Confirm result) {
    ui::popupManager().ShowPopupTop(CFriendConfirmPopup::create(result), PopupKind::FriendConfirm);
}

void FriendTab::ask(Confirm question, engine::Node* about, const std::string& name) {
    if (m_acting) return;
    const auto popup = CFriendConfirmPopup::create(question, name);
    popup->SetTarget(about);
    popup->SetFriendConfirmDelegate(this);
    ui::popupManager().ShowPopupTop(popup, PopupKind::FriendConfirm);
}

net::Reply FriendTab::acting(net::Reply::Handler success, net::Reply::Handler failure) {
    m_acting = true;
    const auto finishing = [this](net::Reply::Handler handler) {
        return [this, handler](CPacketData& packet) {
            // Cleared before the handler runs, so that a handler which asks or sends again is not
            // turned away.
            m_acting = false;
            handler(packet);
        };
    };
    return ui::busy(this, finishing(std::move(success)), finishing(std::move(failure)));
}

void FriendTab::startRefreshCheck(engine::Callback<> check) {
    startFrameClock(*this, kRefreshCheck, kRefreshCheckFrames, std::move(check));
}

void FriendTab::stopRefreshCheck() { unschedule(kRefreshCheck); }

}  // namespace popups
