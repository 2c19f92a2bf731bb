// The offers, event popups and tutorial that a room calls on. They are installed at
// start-up; a room without them plays on and shows none.
#pragma once

#include "core/money.h"
#include "engine/ref.h"

namespace slot {

class Room;

class Offers {
public:
    // Each has the room as its delegate. The first must not open twice.
    virtual void showRecommendation(Room& room) = 0;
    virtual void showSpecialBonusChip(Room& room) = 0;
    virtual void showGamingVoucher(Room& room) = 0;

protected:
    ~Offers() = default;
};

class Events {
public:
    virtual void showFreeSpinResult(Money win, int gameType) = 0;
    virtual void showJackpotParty(Room& room, bool personal) = 0;
    virtual void showJackpotPartyEnd() = 0;

protected:
    ~Events() = default;
};

class Tutorial {
public:
    // Leads a new player round the machine; `ended` runs when they tap its spin button.
    virtual void explainMachine(Room& room, engine::Callback<> ended) = 0;

protected:
    ~Tutorial() = default;
};

// Not owned: whoever installs one keeps it alive for the rest of the process.
struct Ports {
    Offers* offers = nullptr;
    Events* events = nullptr;
    Tutorial* tutorial = nullptr;
};

inline Ports& ports() {
    static constinit Ports installed;
    return installed;
}

}  // namespace slot
