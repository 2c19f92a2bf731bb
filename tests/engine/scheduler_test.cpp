/*
 * Checks when scheduled callbacks and actions run, frame by frame. A probe node writes down the
 * frame of each run, and each test steps a known number of frames and compares the list. At sixty
 * frames a second, 0.1 s is 6 frames.
 */
#include "tests/support/stage.h"

namespace {

using namespace engine;
using testing::ElementsAre;

// The hook in then runs after the frame is noted, so a test can reschedule, unschedule or remove
// the node from inside its own callback and still see that run.
struct Probe : Node {
    std::vector<int> fired;  // frames since it was made
    std::function<void()> then;
    std::uint64_t born = Director::instance().frameCount();

    void fire() {
        fired.push_back(static_cast<int>(Director::instance().frameCount() - born));
        if (then) then();
    }
    void update(float) override { fire(); }
};

struct Schedules : test::Stage {
    Probe* probe = show(make<Probe>());
};

// The second request comes at frame 4 and changes nothing: the run stays at frame 6, and none
// follows at 64.
TEST_F(Schedules, AskingAgainNeitherAddsNorRestarts) {
    probe->scheduleOnce(&Probe::fire, 0.1f);
    step(4);
    probe->scheduleOnce(&Probe::fire, 1);
    step(120);
    EXPECT_THAT(probe->fired, ElementsAre(6));
}

// Ten frames have already passed when the interval becomes 12 frames, so the next run is at 12. A
// restart would put it at 22.
TEST_F(Schedules, RepeaterTakesTheNewIntervalAndKeepsItsTime) {
    probe->schedule(&Probe::fire, 1);
    step(10);
    probe->schedule(&Probe::fire, 0.2f);
    step(15);
    EXPECT_THAT(probe->fired, ElementsAre(12, 24));
}

// The first run comes after the 0.5 s delay, at frame 30, and the count of 2 adds two more.
TEST_F(Schedules, RepeatFiresOnceMoreThanItsCount) {
    probe->schedule(&Probe::fire, 0.1f, 2, 0.5f);
    step(120);
    EXPECT_THAT(probe->fired, ElementsAre(30, 36, 42));
}

// Every 0.03 s is 1.8 frames: a run on the first frame at or past each time, not on every second frame.
TEST_F(Schedules, ARepeaterKeepsTimeAsAClock) {
    // Five intervals make exactly 9 frames, so the fifth run follows directly on the one at 8.
    probe->schedule(&Probe::fire, 0.03f);
    step(18);
    EXPECT_THAT(probe->fired, ElementsAre(2, 4, 6, 8, 9, 11, 13, 15, 17, 18));
}

// Rearming from inside the callback must wait for the next frame, or the step would never end.
TEST_F(Schedules, OneShotRearmsItselfOnceAFrameWithNoDelay) {
    probe->then = [&] { probe->scheduleOnce(&Probe::fire); };
    probe->then();
    step(3);
    EXPECT_THAT(probe->fired, ElementsAre(1, 2, 3));
}

TEST_F(Schedules, CallbackMayUnscheduleItselfOrRemoveItsNode) {
    probe->then = [&] { probe->unschedule(&Probe::fire); };
    probe->schedule(&Probe::fire);
    step(3);
    EXPECT_THAT(probe->fired, ElementsAre(1));

    // Once the node is removed it is destroyed, so probe dangles from here on and the weak handle
    // is what gets checked.
    const WeakRef<Probe> watched = probe;
    probe->then = [&] { probe->removeFromParent(); };
    probe->schedule(&Probe::fire);
    probe->after(0, [] { ADD_FAILURE() << "ran after its node was removed"; });
    step();
    EXPECT_FALSE(watched);
}

// Outside the tree, an object lives only as long as its handles.
struct Loose : Schedulable {};

// The first callback drops the last handle to the second object while that one's callback is due
// in the same frame. The third, made afterwards, must still run exactly once.
TEST_F(Schedules, AnObjectDestroyedByAnotherInTheSameFrameIsPassedOver) {
    Ref<Loose> first = make<Loose>();
    Ref<Loose> second = make<Loose>();
    int ran = 0;
    first->after(0, [&] { second = nullptr; });
    second->after(0, [] { ADD_FAILURE() << "ran after it was destroyed"; });
    step();
    Ref<Loose> third = make<Loose>();
    third->after(0, [&] { ++ran; });
    step(2);
    EXPECT_EQ(ran, 1);
}

// Three frames pass before the exit, 100 outside and three after the return: 106 for the callback,
// with the move held halfway at 30.
TEST_F(Schedules, ExitAndEnterByHandHoldTheWholeSubtree) {
    probe->scheduleOnce(&Probe::fire, 0.1f);
    probe->runAction(moveBy(0.1f, {60, 0}));
    step(3);
    scene().onExit();
    step(100);
    EXPECT_FLOAT_EQ(probe->position().x, 30);
    scene().onEnter();
    step(10);
    EXPECT_THAT(probe->fired, ElementsAre(106));
    EXPECT_EQ(probe->position().x, 60);
}

// The pause does not reach the child, which finishes its move. The probe's action stays in place
// and picks up where it stood.
TEST_F(Schedules, APausedNodeHoldsOnlyItsOwnWork) {
    Node* child = probe->addChild(Node::create());
    probe->schedule(&Probe::fire, 0.1f);
    probe->runAction(moveBy(0.2f, {12, 0}));
    child->runAction(moveBy(0.2f, {12, 0}));
    probe->pause();
    step(12);
    EXPECT_THAT(probe->fired, ElementsAre());
    EXPECT_EQ(probe->position().x, 0);
    EXPECT_EQ(probe->runningActionCount(), 1);
    EXPECT_EQ(child->position().x, 12);
    probe->resume();
    step(6);
    EXPECT_THAT(probe->fired, ElementsAre(18));
    EXPECT_FLOAT_EQ(probe->position().x, 6);
}

// Switching off the update must not stop the six-frame move, which has four frames left.
TEST_F(Schedules, ActionsRunOnWhenTheFrameUpdateIsOff) {
    probe->scheduleUpdate();
    probe->runAction(moveTo(0.1f, {5, 5}));
    step(2);
    probe->unscheduleUpdate();
    step(4);
    EXPECT_THAT(probe->fired, ElementsAre(1, 2));
    EXPECT_EQ(probe->position(), Vec2(5, 5));
}

}  // namespace
