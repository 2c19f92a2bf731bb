// A reply for a flow that must not be left waiting. Where a plain net::Reply hears nothing (a refused
// builder, a request dropped from the queue, an error that the connection answers with a notice), this one
// fails.
#pragma once

#include <memory>

#include "ui/waiting.h"

namespace popups {

inline net::Reply sureReply(net::Reply reply) {
    const auto pending = std::make_shared<net::Reply>(std::move(reply));
    const auto dropped = std::make_shared<ui::Wait>([pending] {
        CPacketData unanswered(net::Command::None);
        pending->fail(unanswered);
    });
    return net::Reply::ownerless(
        [pending, dropped](CPacketData& packet) { std::exchange(*pending, {}).succeed(packet); },
        [pending, dropped](CPacketData& packet) { std::exchange(*pending, {}).fail(packet); });
}

}  // namespace popups
