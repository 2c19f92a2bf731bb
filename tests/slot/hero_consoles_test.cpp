// The hero machines' consoles: where each title stands its jackpot's text, and the display behind it.
#include <gtest/gtest.h>

#include "slot/layout.h"
#include "slot/slot_base.h"
#include "tests/support/machine/machine.h"
#include "titles/davududuvaz/machine.h"
#include "titles/davuvoridor/machine.h"
#include "titles/dedididari/machine.h"
#include "titles/divavuza/machine.h"
#include "titles/dodezorivare/machine.h"
#include "titles/riruzavavu/machine.h"
#include "titles/vuvizovoruraz/machine.h"

namespace {

constexpr float kMiddle = slot::kScreen.width / 2;

struct JackpotPlace {
    const slot::Title& (*title)();
    engine::Vec2 at;  // the text's middle on the screen
};

// Only the titles listed here are checked, so a new hero title needs its own row. The first stands
// its text on the screen's middle line, the others 50 to the right of it, at heights from 46 to
// 53.
const JackpotPlace kPlaces[]{
    {davududuvaz::title, {kMiddle, 53}},        {davuvoridor::title, {kMiddle + 50, 51}},
    {dedididari::title, {kMiddle + 50, 51}},    {divavuza::title, {kMiddle + 50, 51}},
    {dodezorivare::title, {kMiddle + 50, 49}},  {riruzavavu::title, {kMiddle + 50, 46}},
    {vuvizovoruraz::title, {kMiddle + 50, 51}},
};

class HeroConsoles : public test::MachineStage {};

TEST_F(HeroConsoles, StandTheJackpotsTextWhereEachTitlePlacesIt) {
    for (const JackpotPlace& place : kPlaces) {
        const slot::Title& title = place.title();
        // All titles run through the same expectations, so the trace is what tells which one
        // failed.
        SCOPED_TRACE(title.folder + " (" + std::to_string(title.gameType) + ")");
        enter(title);
        // Cast by reference, a room that is no CSlotBase throws here and ends the test.
        const auto& machine = dynamic_cast<const CSlotBase&>(room());
        const CVMText& text = *machine.m_JackpotText;
        EXPECT_TRUE(text.isVisible());
        // The text's position is relative to its parent, so the parent converts it to compare with
        // the table's screen coordinates.
        const engine::Vec2 at = text.parent()->convertToWorldSpace(text.position());
        EXPECT_FLOAT_EQ(at.x, place.at.x);
        EXPECT_FLOAT_EQ(at.y, place.at.y);
        screenshot(title.folder + "-jackpot");
        // The loop reuses one stage, so each machine is closed before the next title is entered.
        closeMachine();
    }
}

}  // namespace
