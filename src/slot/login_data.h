// What the server tells a machine when the player enters its room.
#pragma once

#include <optional>

#include "slot/rules/bets.h"
#include "slot/rules/steering.h"

class CPacketData;

namespace slot {

// The part that every spin report's reply brings afresh.
struct Rates {
    // Also stores the payout targets that follow them in CWinRatio. A reply cut short changes nothing.
    static std::optional<Rates> read(CPacketData& reply);

    Ratios ratios;
    int jackpotRetryCount = 0;
    int partyJackpotRetryCount = 0;
};

struct LoginData {
    // From the reply to SlotLogin; nothing if that is cut short.
    static std::optional<LoginData> read(CPacketData& reply);

    int roomIdx = 0;
    Money baseBet = 0;
    Money jackpotMoney = 0;
    int roomOption = 0;
    int roomOption2 = 0;
    Money roomValue = 0;
    int jackpotDivisor = 0;
    Money jackpotCheckValue = 0;
    Money jackpotCheckTotal = 0;
    Rates rates;
    Money boostBalance = 0;
    Tiers multiJackpotTiers{};  // in chips
};

}  // namespace slot
