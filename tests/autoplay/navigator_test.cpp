// The navigator gets where a player's taps would, whatever the lobby shows when it comes back.
#include <gtest/gtest.h>

#include "app/lobby/lobby_scene.h"
#include "tools/autoplay/session.h"
#include "ui/build.h"
#include "ui/popup_manager.h"
#include "videopoker/rules/ranking.h"
#include "videopoker/table.h"

namespace {

constexpr int kMachine = 1;

struct Notice : CPopupBase {
    Notice() {
        ui::addButton(this, ui::kCloseButton, engine::winSize().center(), [this] { ClosePopup(); });
    }
};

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

// As a tournament's end may, while the machine comes to rest at the end of a run.
TEST(Navigator, LeavesAMachineUnderAPopupThatOpenedByItself) {
    autoplay::Session session(1);
    session.startInLobby();
    session.enterMachine(kMachine);
    session.closePopups();
    ui::popupManager().ShowPopup(engine::make<Notice>(), PopupKind::SpinathonEnd);
    session.step();
    session.returnToLobby();
    EXPECT_TRUE(session.inScene<LobbySceneNew>());
}

}  // namespace
