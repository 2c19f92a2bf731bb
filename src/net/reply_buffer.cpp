/*
 * Matches the bytes of a connection to the requests still unanswered, oldest first, by trying each
 * request's key and command on the header at the front. A frame that belongs to an overtaken
 * request is cut off and dropped once it is whole. Only the reply to the newest request is kept,
 * until take() fetches it or expect() discards it.
 */
#include "net/reply_buffer.h"

#include <utility>

namespace net {

void ReplyBuffer::expect(Command command, uint8_t key) {
    m_reply.reset();
    m_unanswered.push_back({command, key});
}

bool ReplyBuffer::add(ByteView bytes) {
    if (m_unanswered.empty()) return false;
    m_gathered.insert(m_gathered.end(), bytes.begin(), bytes.end());

    while (m_gathered.size() >= kReplyHeaderSize) {
        const Request oldest = m_unanswered.front();
        const bool awaited = m_unanswered.size() == 1;
        // The last request left is never passed over: its reply is taken whatever command the
        // header names.
        if (!awaited && !startsWithReplyTo(oldest)) {
            m_unanswered.pop_front();  // the server passed it over
            continue;
        }
        const size_t length = replyLength(m_gathered, oldest.key).value_or(m_gathered.size());
        if (m_gathered.size() < length) return false;

        m_unanswered.pop_front();
        if (awaited) {
            m_gathered.resize(length);
            m_reply = std::exchange(m_gathered, {});
            return true;
        }
        m_gathered.erase(m_gathered.begin(), m_gathered.begin() + static_cast<ptrdiff_t>(length));
    }
    return false;
}

std::optional<Bytes> ReplyBuffer::take() { return std::exchange(m_reply, std::nullopt); }

bool ReplyBuffer::startsWithReplyTo(Request request) const {
    if (!replyLength(m_gathered, request.key)) return false;
    const Bytes header = DecodeHeader(m_gathered, request.key);
    return commandOf(header) == request.command;
}

}  // namespace net
