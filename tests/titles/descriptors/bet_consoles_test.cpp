// The bet controls that each title's console sets up: whether it shows the framework's bet-button picture,
// and how far apart its bet list's entries stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "slot/slot_base.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

struct BetConsole {
    const char* folder;
    std::optional<bool> betButton;  // unset where the title's screen takes no stand on it
    float entryGap;
    // The chosen bet's text, where the title gives it a colour of its own.
    std::optional<engine::Color> selectedColor = std::nullopt;
};

const BetConsole kConsoles[]{
    {"farm", false, 13},
    {"vuzuzur", false, 2},
    {"vodav", false, 2},
    {"pirate", true, 2},
    {"pinocchio", true, -1},
    {"psyche", false, 10},
    {"zudovizodar", false, -19},
    {"zidirivuver", false, -21},
    {"vezizedud", false, -1, engine::Color{239, 236, 0}},
    {"dezoredur", std::nullopt, 5},
    {"dodezorivare", false, 2},
    {"wildbells", false, 2},
    {"ravudovudidiv", false, 2},
    {"wildswing", false, -3},
    {"duvoruvuzorez", true, 3},
    {"zozirodiveve", false, 2},
    {"zodedozavovavad", false, 2},
    {"blackhole", false, 2},
    {"rezidadezar2", false, 6},
    {"zerorodev", false, 2},
};

class BetConsoles : public test::MachineStage {};

TEST_F(BetConsoles, ShowTheBetButtonAndSpaceTheBetListAsEachTitleHasThem) {
    for (const BetConsole& console : kConsoles) {
        const auto found =
            std::ranges::find(titles::all(), std::string_view(console.folder), &slot::Title::folder);
        ASSERT_NE(found, titles::all().end()) << console.folder;
        const slot::Title* title = *found;
        SCOPED_TRACE(title->folder);
        enter(*title);
        if (console.betButton) {
            EXPECT_EQ(findNode("btn_bet.png") != nullptr, *console.betButton);
        }
        EXPECT_FLOAT_EQ(betEntryGap(title->folder + "-bet-list"), console.entryGap);
        const auto& machine = dynamic_cast<const CSlotBase&>(room());
        if (console.selectedColor) {
            EXPECT_EQ(machine.m_BetListStyle.selectedColor, *console.selectedColor);
        }
        closeMachine();
    }
}

// Their bet areas' pictures are the app's, in its folder of the title's name, not the package's.
TEST_F(BetConsoles, TakeTheBetAreaFromTheAppsFolderWhereTheTitleDoes) {
    for (const char* folder : {"farm", "pinocchio", "vodav"}) {
        const auto found = std::ranges::find(titles::all(), std::string_view(folder), &slot::Title::folder);
        ASSERT_NE(found, titles::all().end()) << folder;
        SCOPED_TRACE(folder);
        enter(**found);
        EXPECT_NE(findNode(std::string("game/slot/") + folder + "/bet_toucharea.png"), nullptr);
        closeMachine();
    }
}

}  // namespace
