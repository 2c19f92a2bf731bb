/*
 * Checks that posting merely queues a notification and that the stage's frames deliver them, one
 * per frame and in order, whichever thread posted them. Queued calls to an object travel the same
 * road and keep their target alive until they have run.
 */
#include "core/notification_center.h"

#include "tests/core/fixture.h"

namespace {

using testing::ElementsAre;
using Notifications = test::CoreStage;

TEST_F(Notifications, ArriveOnePerFrameInTheOrderOfPosting) {
    listenTo("A");
    listenTo("B");
    // Joining at once fixes the order of posting across threads.
    std::thread([] { core::postValue("A", std::string("first")); }).join();
    std::thread([] { core::post("UNHEARD"); }).join();
    core::post("B");
    EXPECT_THAT(heard, ElementsAre());
    // The second frame goes to UNHEARD, which has no observer but still takes its turn, so B has
    // to wait for a third.
    step(2);
    EXPECT_THAT(heard, ElementsAre("A:first"));
    step();
    EXPECT_THAT(heard, ElementsAre("A:first", "B"));
}

TEST_F(Notifications, ACallFollowsTheFramesNotificationAndKeepsItsTarget) {
    struct Target : engine::Object {
        void Run(engine::Object* object) { core::postValue("B", engine::unbox<std::string>(object)); }
    };
    listenTo("A");
    listenTo("B");
    engine::WeakRef<Target> weak;
    {
        const auto target = engine::make<Target>();
        const auto argument = engine::make<engine::Boxed<std::string>>("kept");
        weak = target;
        CommonNotificationCenter::sharedNotificationCenter()->addCallbackO(target.get(), &Target::Run,
                                                                           argument);
    }
    core::post("A");
    // This frame delivers A and then runs the call, whose own post waits for the next frame.
    step();
    EXPECT_THAT(heard, ElementsAre("A"));
    step();
    EXPECT_THAT(heard, ElementsAre("A", "B:kept"));
    EXPECT_FALSE(weak);
}

TEST_F(Notifications, NoneIsLostWhileThreadsPostDuringDelivery) {
    constexpr std::size_t kThreads = 4;
    constexpr std::size_t kEach = 200;
    listenTo("A");
    std::vector<std::jthread> threads;
    while (threads.size() < kThreads) {
        threads.emplace_back([] {
            for (std::size_t i = 0; i < kEach; ++i) core::postValue("A", std::to_string(i));
        });
    }
    step(kEach);
    // Clearing joins the threads, so the posts are complete before the frames that empty the
    // queue.
    threads.clear();
    step(kThreads * kEach);
    EXPECT_EQ(heard.size(), kThreads * kEach);
}

}  // namespace
