/*
 * Drives a bare tutorial node on a test stage. Setting the touch area twice must leave one tagged
 * child with the later rectangle, and calls made before a callback exists must pass quietly.
 */
#include <algorithm>

#include "app/tutorial/manager.h"
#include "tests/support/stage.h"

namespace {

using namespace engine;

using Frame = test::Stage;

TEST_F(Frame, KeepsOneTouchAreaAndLeavesAloneWhatIsMissing) {
    auto* tutorial = show(TutorialManager::create());
    tutorial->setTouchRectArea({0, 0, 100, 100});
    tutorial->setTouchRectArea({200, 300, 50, 60});
    const std::vector<Ref<Node>> children = tutorial->children();
    EXPECT_EQ(std::ranges::count(children, int{TutorialManager::kTouchAreaTag}, &Node::tag), 1);
    EXPECT_EQ(tutorial->touchArea()->boundingBox(), (Rect{200, 300, 50, 60}));

    tutorial->setSpriteAnimation(fadeOut(1), true, 77);
    tutorial->callBackEvent();
    step(2);

    // The callback is deferred: the count is still 0 when callBackEvent returns.
    int ended = 0;
    tutorial->setcallFunctionND([&] { ++ended; });
    tutorial->callBackEvent();
    EXPECT_EQ(ended, 0) << "not within the caller's frame";
    step(2);
    EXPECT_EQ(ended, 1);
}

}  // namespace
