// The codes that links and notifications carry into the game. Each player may use a code once.
#pragma once

#include <string>
#include <vector>

#include "server/books.h"

namespace server {

struct EventCode {
    static constexpr int kWheelSpin = 13;  // a kind that the game answers with a spin of the daily wheel

    std::string code;
    int chips = 0;
    std::string title;
    int kind = 0;
    std::string shareLink;  // empty: no share button
    Seconds lifetime = 7 * kDay;
};

// Brings chips or, given three titles, a personal jackpot party on them.
struct PushCode {
    std::string code;
    int chips = 0;
    std::vector<int> partyTitles;
    Seconds lifetime = kDay;
};

// A code that exists already stays as it is.
void offer(Books& books, const EventCode& event);
void offer(Books& books, const PushCode& push);

}  // namespace server
