// The gift box: what friends and the house have sent, until it is collected.
#pragma once

#include <string>

#include "server/books.h"

namespace server {

struct Gift {
    // The game groups its list by these, and "collect all" takes only the first. A VIP surprise with "Egg" in
    // its message is broken open, one with "Lev" is picked from cards.
    enum Kind { Regular, News, Vip, VipSurprise, Shared };
    static constexpr PlayerId kFromTheHouse = 0;

    PlayerId sender = kFromTheHouse;
    Kind kind = Regular;
    Chips chips = 0;
    std::string message;
};

void deliver(Books& books, PlayerId recipient, const Gift& gift);
// Friends may send each other one gift a day.
bool canSendGift(Books& books, const Player& sender, PlayerId recipient);

}  // namespace server
