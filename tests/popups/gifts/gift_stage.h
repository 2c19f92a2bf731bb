// A logged-in game, with other players at hand.
#pragma once

#include "engine/message_box.h"
#include "server/families/friends.h"
#include "tests/support/peer/peer.h"
#include "tests/support/popups/popup_stage.h"

namespace test {

class GiftStage : public PopupStage {
protected:
    std::unique_ptr<Peer> joinAs(const std::string& name, bool asFriend) {
        auto peer = std::make_unique<Peer>(server().port());
        peer->logIn({name}, name);
        if (asFriend)
            server().with(
                [&](server::Books& books) { server::befriend(books, user().m_UserIdx, peer->player); });
        return peer;
    }

    // Taps the message box away, and returns what it said.
    std::string dismiss() {
        const engine::MessageBox* box = engine::MessageBox::current();
        if (!box) return "(no message)";
        const std::string text = box->text();
        press("OK");
        return text;
    }
};

}  // namespace test
