#include "server/player.h"

#include <algorithm>

#include "server/wire.h"

namespace server {
namespace {

// Far above any real play, and low enough that no sum of the totals overflows.
constexpr Chips kMaxAmount = 1'000'000'000'000'000;
constexpr Chips kMaxTotal = 1000 * kMaxAmount;
constexpr Chips kBetPerPotChip = 1000;

void add(Chips& total, Chips amount) {
    require(amount >= 0 && amount <= kMaxAmount && total <= kMaxTotal);
    total += amount;
}

}  // namespace

void MyPot::grow(Chips bet) { chips = std::min(chips + bet / kBetPerPotChip, kCap); }

void Player::placeBet(Chips amount) {
    add(bet, amount);
    // A win whose report was lost with the connection is the device's to bet before we hear of it.
    if (balance() < 0) resynchronise(0);
}

void Player::payWin(Chips amount) { add(won, amount); }

void Player::grant(Chips amount) { add(granted, amount); }

void Player::resynchronise(Chips deviceBalance) {
    require(deviceBalance >= 0 && deviceBalance <= kMaxTotal);
    adjusted += deviceBalance - balance();
}

}  // namespace server
