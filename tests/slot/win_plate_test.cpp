// The plate behind the win counter, on Varudoz's reels.
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"

namespace {

using WinPlate = test::MachineStage;

// Finds the plate among the machine's children and compares its box with that of the counter's
// digits, at two scales and then with the counter hidden.
TEST_F(WinPlate, StandsUnderTheWholeAmountWhileItShows) {
    enter(varudoz::title());
    auto& machine = dynamic_cast<CSlotBase&>(room());
    CVMMoneyObject& counter = *machine.m_WinCounter;
    machine.DisplayWinMoney(1'234'500);
    // Taken after the amount is displayed, so the list holds whatever nodes the display added.
    const auto siblings = machine.children();
    const auto found =
        std::ranges::find_if(siblings, [](const auto& node) { return dynamic_cast<CWinPlate*>(node.get()); });
    ASSERT_NE(found, siblings.end());
    CWinPlate& plate = dynamic_cast<CWinPlate&>(**found);

    // The digits' box changes with the scale, so the plate has to follow again before each
    // comparison.
    for (const float scale : {1.0f, 1.3f}) {
        counter.setScaleWithAlign(scale);
        plate.follow();
        const engine::Rect digits = CWinPlate::digitsOf(counter);
        const engine::Rect under = plate.boundingBox();
        // Guards the checks below, which an empty box could pass with a plate made of margins
        // alone.
        EXPECT_GT(digits.width, 0);
        EXPECT_NEAR(under.x, digits.x - CWinPlate::kMarginX, 0.5f);
        EXPECT_NEAR(under.maxX(), digits.maxX() + CWinPlate::kMarginX, 0.5f);
        EXPECT_NEAR(under.y, digits.y - CWinPlate::kMarginY, 0.5f);
        EXPECT_NEAR(under.maxY(), digits.maxY() + CWinPlate::kMarginY, 0.5f);
    }
    const auto at = [&](const engine::Node* node) {
        return std::ranges::find(siblings, node) - siblings.begin();
    };
    EXPECT_LT(at(&plate), at(&counter));  // drawn first

    counter.setVisible(false);
    // The plate takes its visibility from the counter in follow, so the call comes before the
    // check.
    plate.follow();
    EXPECT_FALSE(plate.isVisible());
}

}  // namespace
