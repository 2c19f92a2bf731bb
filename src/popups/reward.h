// Chips that the server has already booked and that a popup hands over. They reach the player exactly once:
// on credit(), which the popup calls from its collect button and from OnClose(), or else when the popup goes
// without ever having been shown.
#pragma once

#include <utility>

#include "core/user_info.h"

namespace popups {

class Reward {
public:
    explicit Reward(Money chips) : m_chips(chips) {}
    Reward(const Reward&) = delete;
    ~Reward() { credit(); }

    Money chips() const { return m_chips; }

    void credit() {
        CUserInfo& user = *CUserInfo::sharedInstance();
        // A later sign-in has taken the server's balance, with these chips in it.
        if (std::exchange(m_credited, true) || user.m_SessionKey != m_sessionKey) return;
        user.m_ServerCoin += m_chips;
        user.setCoinToUpdate(m_chips);
    }

private:
    Money m_chips;
    std::int64_t m_sessionKey = CUserInfo::sharedInstance()->m_SessionKey;
    bool m_credited = false;
};

}  // namespace popups
