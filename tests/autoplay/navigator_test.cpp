// The navigator gets where a player's taps would, whatever the lobby shows when it comes back.
#include <gtest/gtest.h>

#include "tools/autoplay/session.h"
#include "videopoker/rules/ranking.h"
#include "videopoker/table.h"

namespace {

constexpr int kMachine = 1;

// Back from a machine, the lobby shows the slot list and hides the video-poker button.
TEST(Navigator, ReachesVideoPokerFromTheLobbyThatAMachineReturnsTo) {
    autoplay::Session session(1);
    session.startInLobby();
    session.enterMachine(kMachine);
    session.closePopups();
    session.returnToLobby();
    session.closePopups();

    const int pokerType = poker::gameTypeOf(poker::JacksOrBetter);
    session.enterMachine(pokerType);
    session.awaitScene<VideoPokerScene>("the table");
    EXPECT_EQ(session.find<VideoPokerScene>()->game(), poker::JacksOrBetter);
}

}  // namespace
