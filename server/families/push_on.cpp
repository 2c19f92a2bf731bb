// The reward for allowing notifications, once for each player.
#include "server/family.h"

namespace server {
namespace {

constexpr Chips kReward = 500'000;
constexpr const char* kClaim = "push on";

void rewardWaits(Call& call) { call.out.tinyInt(!call.books.hasClaimed(call.player, kClaim, kReward)); }

void takeReward(Call& call) {
    const Chips paid = call.books.claim(call.player, kClaim, kReward) ? kReward : 0;
    call.player.grant(paid);
    call.out.integer(paid);
}

const Enrolment kFamily({.commands = {{9, rewardWaits}, {2068, takeReward, Kind::Reward}}});

}  // namespace
}  // namespace server
