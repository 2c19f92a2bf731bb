// Chips that the server has already booked and that a popup hands over. They reach the player exactly once:
// on credit(), which the popup calls from its collect button and from OnClose(), or else when the popup goes
// without ever having been shown.
#pragma once

#include <utility>

#include "core/user_info.h"

namespace popups {

class Reward {
public:
    // Whether the confirmed balance holds the chips already.
    enum State { kUnconfirmed, kConfirmed };

    explicit Reward(Money chips, State state = kUnconfirmed) : m_chips(chips), m_state(state) {}
    Reward(const Reward&) = delete;
    ~Reward() { credit(); }

    Money chips() const { return m_chips; }

    // Raises the confirmed balance ahead of the shown one, so that a report to the server includes the chips.
    void confirm() {
        if (std::exchange(m_state, kConfirmed) == kUnconfirmed && isDue()) user().m_ServerCoin += m_chips;
    }

    void credit() {
        confirm();
        if (!std::exchange(m_credited, true) && isDue()) user().setCoinToUpdate(m_chips);
    }

private:
    static CUserInfo& user() { return *CUserInfo::sharedInstance(); }
    // A later sign-in has taken the server's balance, with these chips in it.
    bool isDue() const { return user().m_SessionKey == m_sessionKey; }

    Money m_chips;
    State m_state;
    std::int64_t m_sessionKey = user().m_SessionKey;
    bool m_credited = false;
};

}  // namespace popups
