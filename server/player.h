// One player's row in the books.
#pragma once

#include <cstdint>
#include <string>

namespace server {

using Chips = std::int64_t;
using PlayerId = std::int64_t;
using Seconds = std::int64_t;  // a length of time, or a moment counted from 1970

constexpr Seconds kMinute = 60;
constexpr Seconds kHour = 60 * kMinute;
constexpr Seconds kDay = 24 * kHour;

// A player's own pot: it grows with every bet and is paid out with a jackpot.
struct MyPot {
    static constexpr Chips kStart = 500'000;
    static constexpr Chips kCap = 1'000'000'000;

    void grow(Chips bet);
    bool operator==(const MyPot&) const = default;

    Chips chips = kStart;
};

struct Player {
    // Chips move through these four only. Each refuses a negative or absurd amount.
    void placeBet(Chips amount);
    void payWin(Chips amount);
    void grant(Chips amount);  // anything that is not a win: bonuses, gifts, purchases
    // Takes the device's word for the balance.
    void resynchronise(Chips deviceBalance);

    Chips balance() const { return granted + won - bet + adjusted; }
    bool operator==(const Player&) const = default;

    PlayerId id = 0;
    bool guest = true;
    std::string socialId;  // the id that other players may see
    std::string nickname;
    std::string photoUrl;
    int sex = 0;

    Chips bet = 0;
    Chips won = 0;
    Chips granted = 0;
    Chips adjusted = 0;  // stays 0 while the device and the server agree
    Chips owed = 0;      // granted at the next contact, which tells the device
    MyPot slotPot;
    MyPot pokerPot;

    int level = 0;
    int experience = 0;
    int grade = 0;  // of the membership
    int points = 0;

    bool newcomer = true;  // the next login brings the welcome and the tutorial
    Seconds createdAt = 0;
    Seconds lastLoginAt = 0;
    Seconds synchronisedAt = 0;
    std::int64_t sessionKey = 0;  // of the one device that may play
    std::string deviceId;
};

}  // namespace server
