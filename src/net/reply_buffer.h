// Gathers the bytes of a connection into reply frames, and keeps the one that answers the latest request.
//
// A request may be cancelled or overtaken while its reply is on the way. That reply is dropped here, as are
// bytes that nobody asked for, so that neither is taken for the answer to a later request.
#pragma once

#include <deque>
#include <optional>

#include "net/command.h"
#include "net/frame.h"

namespace net {

class ReplyBuffer {
public:
    void expect(Command command, uint8_t key);
    // True when these bytes complete the awaited reply. An invalid header completes it too, as there is no
    // length to wait for; the packet then rejects it.
    bool add(ByteView bytes);
    std::optional<Bytes> take();

private:
    struct Request {
        Command command;
        uint8_t key;
    };

    bool startsWithReplyTo(Request request) const;

    std::deque<Request> m_unanswered;
    Bytes m_gathered;
    std::optional<Bytes> m_reply;
};

}  // namespace net
