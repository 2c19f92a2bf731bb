#include "server/families/levels.h"

#include <algorithm>

#include "server/family.h"

namespace server {
namespace {

struct Level {
    Chips reward;    // for reaching it; the game credits the same amount by itself
    int experience;  // to leave it; ten paid spins earn one point
};

constexpr Level kLevels[] = {
    {0, 30},           {200'000, 60},      {400'000, 100},     {800'000, 200},
    {1'200'000, 350},  {1'600'000, 600},   {2'000'000, 1000},  {3'000'000, 1600},
    {5'000'000, 2500}, {10'000'000, 4000}, {20'000'000, 6500}, {50'000'000, 10000},
};
constexpr int kTopLevel = std::ssize(kLevels) - 1;
constexpr int kLevelRewardTaken = 15;

const Level& levelOf(const Player& player) { return kLevels[std::clamp(player.level, 0, kTopLevel)]; }

void gainExperience(Call& call) {
    Player& player = call.player;
    player.experience += call.in.tinyInt();
    while (player.level < kTopLevel && player.experience >= levelOf(player).experience) {
        player.experience -= levelOf(player).experience;
        ++player.level;
    }
    player.experience = std::min(player.experience, levelOf(player).experience);
    writeLevel(call.out, player);
}

// No Kind::Reward: the request is the same at every level, so a kept reply could stand in for the next one.
void takeLevelReward(Call& call) {
    require(call.in.tinyInt() == kLevelRewardTaken);
    if (call.books.claim(call.player, "level", call.player.level))
        call.player.grant(levelOf(call.player).reward);
}

const Enrolment kFamily({.commands = {{5, takeLevelReward}, {95, gainExperience}}});

}  // namespace

void writeLevel(Writer& out, const Player& player) {
    out.tinyInt(player.level).integer(player.experience).integer(levelOf(player).experience);
}

}  // namespace server
