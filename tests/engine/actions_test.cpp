/*
 * Runs actions on nodes frame by frame, at 60 frames a second, and checks where they end, how they
 * combine and how they are stopped. Most tests share one fresh node in the scene and look at its
 * position, rotation or visibility after a counted number of frames. Others record the order of
 * callbacks in a string.
 */
#include "tests/support/stage.h"

namespace {

using namespace engine;

struct NodeActions : test::Stage {
    Node* node = show(Node::create());
};

TEST_F(NodeActions, EveryEaseLeavesTheExactTarget) {
    for (int curve = 0; curve <= static_cast<int>(Ease::ElasticOut); ++curve) {
        // The start values are awkward on purpose: adding up rounded steps from them, or a curve
        // that doesn't end on exactly 1, would miss the target by a little. The comparisons below
        // are therefore exact.
        node->setPosition(1e4f / 3, -7.7f);
        node->setScale(3);
        node->setOpacity(255);
        node->runAction(ease(static_cast<Ease>(curve), spawn(moveTo(0.37f, {0.1f, 0.7f}), scaleTo(0.2f, 0.3f),
                                                             fadeTo(0.1f, 17), tintTo(0.3f, {1, 2, curve}))));
        // 23 frames are 0.383 seconds, just beyond the longest action of 0.37, while 22 would fall
        // short.
        step(23);
        EXPECT_EQ(node->runningActionCount(), 0);
        EXPECT_EQ(node->position(), Vec2(0.1f, 0.7f)) << curve;
        EXPECT_EQ(node->scale(), 0.3f);
        EXPECT_EQ(node->displayedColor(), Color4(1, 2, curve, 17));
    }
}

// Bounce in and out: the rebounds of the start, then of the end, each half of the way.
TEST(Ease, BounceInOutBouncesAtBothEnds) {
    // At 0.25 the first half is midway: a bounce out at 0.5 gives 0.765625, its mirror 0.234375,
    // and half of that is 0.1171875. The point at 0.75 is 0.5 + 0.765625 / 2.
    const std::pair<float, float> points[]{{0.25f, 0.1171875f}, {0.5f, 0.5f}, {0.75f, 0.8828125f}};
    for (const auto& [t, expected] : points) EXPECT_FLOAT_EQ(applyEase(Ease::BounceInOut, t), expected) << t;
}

TEST_F(NodeActions, MovesAddUpAndRotationsAreNotShortened) {
    node->setRotation(350);
    node->runAction(moveTo(1, {100, 0}));
    node->runAction(jumpBy(0.5f, {0, 40}, 25, 2));
    node->runAction(rotateTo(1, 730));
    wait(0.5f);
    // From 350 to 730 is 380 degrees, so half the time gives 350 + 190 = 540. The shortest way
    // would have turned by just 20.
    EXPECT_FLOAT_EQ(node->rotation(), 540);
    wait(0.5f);
    EXPECT_NEAR((node->position() - Vec2{100, 40}).length(), 0, 1e-3);
    EXPECT_EQ(node->rotation(), 730);
}

TEST_F(NodeActions, BlinkingLeavesTheVisibilityThatItFound) {
    for (const bool visible : {true, false}) {
        node->setVisible(visible);
        node->runAction(blink(1, 2));
        std::string seen;
        for (int sixth = 0; sixth < 6; ++sixth) {
            step(10);
            seen += node->isVisible() ? '+' : '-';
        }
        // Each blink lasts three sixths of a second, hidden for its first half. The third sample
        // falls on the start of the second blink. The sixth is the end, checked separately because
        // it depends on the visibility found.
        EXPECT_EQ(seen.substr(0, 5), "-+--+") << visible;
        EXPECT_EQ(node->isVisible(), visible);
    }
}

TEST_F(NodeActions, StepsShorterThanAFrameAllRunOnceAndInOrder) {
    std::string trace;
    const auto note = [&](char letter) { return call([&trace, letter] { trace += letter; }); };
    node->runAction(
        sequence(note('a'), repeat(sequence(moveBy(0.001f, {1, 0}), note('b')), 3), delay(0.1f), note('c')));
    step();
    // The three moves take 0.003 seconds together and fit into one frame of about 0.017.
    EXPECT_EQ(trace, "abbb");
    EXPECT_EQ(node->position().x, 3);
    wait(1);
    EXPECT_EQ(trace, "abbbc");
}

TEST_F(NodeActions, OneActionServesSeveralNodesAndStopsByTag) {
    Node* other = show(Node::create());
    const Ref<Action> drift = repeatForever(moveBy(0.1f, {6, 0}));
    node->runAction(drift, 7);
    node->runAction(repeatForever(call([] {})));  // takes no time, and must not hang the frame
    step(30);
    other->runAction(drift);
    node->stopActionByTag(7);
    step(60);
    // The speed is 60 a second: the first node was stopped after 30 frames, the second ran for 60.
    // Each keeps its own progress although they share the action. The one left running is the
    // untagged call.
    EXPECT_NEAR(node->position().x, 30, 1e-2);
    EXPECT_NEAR(other->position().x, 60, 1e-2);
    EXPECT_EQ(node->runningActionCount(), 1);
}

TEST_F(NodeActions, CallMayRemoveAnAncestorAndGuardedCallsAreDropped) {
    Node* child = node->addChild(Node::create());
    child->runAction(call([&] {
        node->removeFromParent();
        node->setTag(1);  // still alive, as the sanitizers check
    }));
    // The node goes in an early frame, well before the 0.1 seconds are over, so the call bound to
    // it must be skipped while the scene's sequence goes on.
    scene().runAction(sequence(delay(0.1f), call(node, [] { ADD_FAILURE() << "its target is gone"; })));
    wait(1);
    EXPECT_EQ(scene().childCount(), 0);
}

}  // namespace
