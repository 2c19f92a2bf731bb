/*
 * Exercises the services around the frame loop: background work, notifications, saved settings,
 * files and HTTP. Stepping a frame waits for outstanding background work, so results from other
 * threads arrive in a predictable frame and the tests need no waiting of their own.
 */
#include <httplib.h>

#include "engine/files.h"
#include "engine/http.h"
#include "engine/user_defaults.h"
#include "engine/worker.h"
#include "tests/support/stage.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
using testing::ElementsAre;

using Services = test::Stage;

// The work takes 20 ms of real time but still lands in frame 1, and the 8 s delay is 8 * 60 = 480
// stepped frames. The list is touched on the main thread alone, so it needs no lock.
TEST_F(Services, SlowWorkLandsInTheNextFrameAndDelaysFollowTheSteppedClock) {
    std::vector<std::uint64_t> frames;
    const std::uint64_t start = Director::instance().frameCount();
    const auto slowReport = [&] {
        std::this_thread::sleep_for(20ms);
        postToMain([&] { frames.push_back(Director::instance().frameCount() - start); });
    };
    Worker worker;
    worker.postAfter(8s, slowReport);
    worker.post(slowReport);
    wait(10);
    EXPECT_THAT(frames, ElementsAre(1, 480));
}

// With 1 ms of patience the step gives up on work that never ends. Its late end() must not be
// counted against later work, or the next step would return before the worker has set done.
TEST_F(Services, WorkThatNeverEndsIsGivenUpWithoutSpoilingTheCount) {
    setSettlePatience(1ms);
    Busy silentPeer = Busy::begin();
    step();
    setSettlePatience(1h);
    silentPeer.end();

    bool done = false;
    Worker worker;
    worker.post([&] { std::this_thread::sleep_for(20ms), done = true; });
    step();
    EXPECT_TRUE(done);
}

// Adding the same target and name twice leaves one observer, so the sum is 7, not 14. The scene's
// observer removes the second node's before its turn in the same post, and the removed first node
// misses the later post.
TEST_F(Services, ObserversAreAddedOnceAndDroppedWithTheirTarget) {
    NotificationCenter& center = NotificationCenter::instance();
    Node* first = show(Node::create());
    Node* second = show(Node::create());
    int sum = 0;
    for (int i = 0; i < 2; ++i)
        center.addObserver(first, "paid", [&](Object* amount) { sum += unbox<int>(amount); });
    center.addObserver(&scene(), "paid", [&] { center.removeAllObservers(second); });
    center.addObserver(second, "paid", [&] { sum += 100; });
    center.postValue("paid", 7);
    first->removeFromParent();
    center.postValue("paid", 7);
    EXPECT_EQ(sum, 7);
}

TEST_F(Services, UserDefaultsSurviveARestartAndACorruptFile) {
    UserDefaults& defaults = UserDefaults::instance();
    // Too large for 32 bits, so a narrowed value would show.
    defaults.setInt("chips", 9'000'000'000);
    defaults.setString("name", "a \"b\"\né");
    step();
    defaults.reload();
    EXPECT_EQ(defaults.getInt64("chips"), 9'000'000'000);
    EXPECT_EQ(defaults.getString("name"), "a \"b\"\né");

    // The JSON breaks off inside a string, and the reader must fall back to the given default.
    folder.write("user_defaults.json", "{\"chips\": \"9");
    defaults.reload();
    EXPECT_EQ(defaults.getInt("chips", -1), -1);
}

TEST_F(Services, AskingForAFileIsNotCountedButReadingIs) {
    EXPECT_FALSE(Files::instance().exists("asked.png"));
    EXPECT_FALSE(Files::instance().readAsset("read.png"));
    EXPECT_THAT(takeMissingAssets(), ElementsAre("read.png"));
}

TEST_F(Services, HttpTellsSuccessFromErrorPagesAndRefusesOtherSchemes) {
    httplib::Server server;
    server.Post("/echo", [](const auto& request, auto& response) {
        response.set_content(request.body, "text/plain");
    });
    // Binding before the thread starts makes the port known here.
    const std::string host = format("http://127.0.0.1:%d", server.bind_to_any_port("127.0.0.1"));
    std::jthread serving([&] { server.listen_after_bind(); });

    std::vector<std::string> outcomes;
    for (const std::string& url :
         {host + "/echo", host + "/gone", "file://" + folder.write("secret", "secret")}) {
        HttpClient::instance().send(
            {.url = url, .method = HttpRequest::Method::Post, .body = urlEncode("a b&é")},
            [&](const HttpResponse& reply) {
                // A failure is noted as status and body: "404" for the missing page, and "0" for
                // the file scheme, with nothing of the file's content.
                outcomes.push_back(reply.succeeded() ? reply.body
                                                     : std::to_string(reply.status) + reply.body);
            });
    }
    step();
    // Must come before the thread's destructor, which joins and would otherwise wait on a server
    // still listening.
    server.stop();
    EXPECT_THAT(outcomes, ElementsAre("a%20b%26%C3%A9", "404", "0"));
}

}  // namespace
