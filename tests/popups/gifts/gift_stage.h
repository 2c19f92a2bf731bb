// A logged-in game, with other players at hand.
#pragma once

#include "engine/label.h"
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

    // How far the name in a row of a friend list starts right of the row's photo frame.
    float roomAfterPhoto(engine::Node* row, std::string_view frame) const {
        const engine::Node* label = row ? find<engine::Label>(row) : nullptr;
        const engine::Node* picture = row ? findNode(frame, row) : nullptr;
        if (!label || !picture) return -1;
        return label->worldBoundingBox().x - picture->worldBoundingBox().maxX();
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
