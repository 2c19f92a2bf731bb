// Jackpot tiers won by a count of symbols anywhere in the window, from the top tier (tier 0) for the most of
// them down to tier 4 for five fewer, each with a fixed part in total bets beside the tier's share of its
// pool. During a jackpot party one fewer than the top count wins the top tier.
#pragma once

#include <array>
#include <optional>

#include "slot/rules/bets.h"

namespace slot {

struct CountJackpot {
    // The tier that `count` wins, if any.
    constexpr std::optional<int> tier(int count, bool party) const {
        const int counted = effectiveCount(count, party);
        if (counted < lowestCount() || counted > topCount) return std::nullopt;
        return topCount - counted;
    }
    constexpr int effectiveCount(int count, bool party) const {
        return party && count == topCount - 1 ? topCount : count;
    }
    constexpr int lowestCount() const { return topCount - kJackpotTiers + 1; }
    constexpr int countOf(int tier) const { return topCount - tier; }
    // A tier's share of its pool at the bet, in chips; the room works out m_TierShares before the divisor.
    constexpr Money share(Money roomShare) const { return roomShare / shareDivisor; }
    // The whole prize of a tier as its text shows it.
    constexpr Money prize(int tier, Money totalBet, Money share) const {
        return totalBet * fixedTotalBets.at(tier) + share;
    }

    int topCount = 9;
    std::array<int, kJackpotTiers> fixedTotalBets{};  // top tier first
    int shareDivisor = 1;
};

}  // namespace slot
