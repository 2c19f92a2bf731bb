/*
 * Runs symbols, animation files, line effects and the symbol pool in a simulated machine and
 * checks what is seen and announced after given times. Tests write small animation files into the
 * machine's folder, show a node, let time pass with wait() and then look at frames, visibility or
 * the number of notices. Many checks sit just before and just after an expected moment. The pool
 * test needs no machine: it takes two equal pools to the same state by two routes and compares
 * them.
 */
#include "core/resource_manager.h"
#include "engine/audio.h"
#include "engine/format.h"
#include "slot/icon_pool.h"
#include "slot/line_effect.h"
#include "slot/utils.h"
#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"

namespace {

using namespace engine;

class Sprites : public test::Machine<CSlotBase, varudoz::title> {
protected:
    void SetUp() override {
        Machine::SetUp();
        // Turns its child with tag 1 from 0 to 90 degrees over one second, so a rotation above 0
        // shows that the animation is running.
        folder.write("Resources/classic/icon_ccbi/spin.ccbi", R"({
            "timelines": [{"name": "Default Timeline", "duration": 1}],
            "root": {"type": "node", "children": [{"type": "color", "tag": 1, "size": [9, 9],
                     "tracks": {"Default Timeline": {"rotation": [[0, 0], [1, 90]]}}}]}})");
        // Lasts 600 seconds, far longer than a test waits, and so stands for an animation that
        // never ends.
        folder.write("Resources/classic/icon_ccbi/long.ccbi", R"({
            "timelines": [{"name": "Default Timeline", "duration": 600}], "root": {"type": "node"}})");
    }

    // Notices add up over a whole test, so later expectations include the earlier ones.
    void count(const char* notice) {
        NotificationCenter::instance().addObserver(&scene(), notice, [this] { ++notices; });
    }

    const std::string kBell = "icon_classic_bell";
    int notices = 0;
};

TEST_F(Sprites, AReleasedSymbolStopsAndIsHandedOutAgain) {
    Node* reel = machine().AddWindowLayer(5);
    CSlotIcon* icon = machine().GetIconObjectByID(varudoz::Bell, true, true);
    machine().reelIconSetting(*icon, *reel, {1, 2});
    // Leaves the symbol on frame 2, which it must still show after its release.
    icon->setStopFrameByIndex(2);
    wait(0.5f);
    EXPECT_EQ(icon->worldBoundingBox().center(), machine().m_Layout.cellCentre({1, 2}));

    // One handed out still keeps what was started on it; only a winning symbol is stopped.
    CSlotIcon* still = machine().GetIconObjectByID(varudoz::Bell, false, true);
    machine().reelIconSetting(*still, *reel, {1, 1});
    // Takes a second, so it is still running when the symbols are released without any wait.
    still->runAction(engine::rotateBy(1, 90));

    machine().ClearIconPool();
    CSlotUtils::clean_DisplayReel(reel);
    EXPECT_EQ(icon->frame()->name(), kBell + "_02.png");
    EXPECT_EQ(still->runningActionCount(), 1);
    EXPECT_FALSE(still->isVisible());
    // Release hides the symbols but leaves them attached to the reel.
    EXPECT_EQ(reel->childCount(), 2u);
    EXPECT_TRUE(icon->m_IsAnimating && !icon->m_IsInUse) << "released, still marked as handed out to win";
    CSlotUtils::ClearReel(reel);  // once more: nothing changes
    EXPECT_EQ(still->runningActionCount(), 1);
    // The first bell is free again and comes before the second in the pool; an id that the pool
    // does not hold gives null.
    EXPECT_EQ(machine().GetIconObjectByID(varudoz::Bell, false), icon);
    EXPECT_EQ(machine().GetIconObjectByID(99, false), nullptr);
}

// Changing the music starts it from its beginning even when it is the one playing, and remembers it.
TEST_F(Sprites, ChangingTheMusicRestartsItEvenWhenItIsTheOnePlaying) {
    folder.write("Resources/classic/sound/theme.mp3", "");
    const std::string music = machine().Path("sound/theme.mp3");
    int started = 0;
    // Counts starts of this one path, so other sounds do not disturb the result.
    Audio::instance().setListener([&](std::string_view path) { started += path == music; });
    CSlotUtils::ChangeBackGroundMusic(music);
    CSlotUtils::ChangeBackGroundMusic(music);
    // Taken away before the locals that it captures go out of scope.
    Audio::instance().setListener(nullptr);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(core::sound().GetBGMPath(), music);
    CSlotUtils::StopBackGroundMusic();
    EXPECT_FALSE(Audio::instance().isMusicPlaying());
    EXPECT_EQ(core::sound().GetBGMPath(), music) << "stopped, not forgotten";
}

TEST_F(Sprites, AnAnimatedSymbolFadesAsAWholeAndReturnsToItsFirstPose) {
    auto* icon = show(CSlotIconCcbi2::create(room().m_Folder, "spin", 3, {100, 100}));
    const auto part = [&] { return find<Animation>(icon)->childByTag(1); };
    icon->setOpacity(50);
    icon->StartIncreaseAnimation();
    // Halfway through the one-second turn, so the part is visibly off its first pose.
    wait(0.5f);
    EXPECT_GT(part()->rotation(), 0);
    icon->StopAnimation();
    EXPECT_EQ(part()->rotation(), 0);
    // The opacity was set on the symbol, yet it has to reach the part inside the animation and
    // survive the stop.
    EXPECT_EQ(part()->displayedColor().a, 50);
}

TEST_F(Sprites, AStillPictureGivesWayToTheAnimationAndRecoversFromAFade) {
    const std::filesystem::path package = room().m_Folder;
    // Any picture will do as the still one; the test looks at its visibility and opacity, not at
    // what it shows.
    std::filesystem::copy(package / "btn_bet.png", package / "icon_ccbi/still.png");
    auto* icon = show(CSlotIconCcbi2Sprite::create(package, "still", "spin", 3, {100, 100}));
    // The still picture is the last child, drawn over the animation.
    const Node* still = icon->children().back();
    icon->StartAnimationOnce();
    EXPECT_TRUE(find<Animation>(icon)->isVisible());
    EXPECT_FALSE(still->isVisible());
    icon->StopAnimation();
    EXPECT_TRUE(still->isVisible());
    icon->setOpacity2();
    EXPECT_EQ(still->opacity(), 10);
    icon->setOpacity(255);
    EXPECT_EQ(still->opacity(), 255);
}

// A machine's animation files are read at twice their points: createCCbi(), the file player and the animated
// symbol double the places of a file that does not fix its own scale, and leave one that does as it stands.
TEST_F(Sprites, AMachinesAnimationFilesStandAtTwiceTheirPointsUnlessTheyFixTheirScale) {
    for (const bool fixed : {false, true}) {
        // The same file name is written twice with different contents, so a cached first version
        // would hide the second.
        Animation::purgeCache();
        folder.write("Resources/classic/icon_ccbi/part.ccbi",
                     format(R"({"fixedScale": %s, "timelines": [{"name": "Default Timeline", "duration": 1}],
                                "root": {"children": [{"tag": 5, "position": [10, 20]}]}})",
                            fixed ? "true" : "false"));
        const float scale = fixed ? 1 : 2;
        auto* player = show(CAniFileObserver::create("classic/icon_ccbi/", "part.ccbi"));
        player->play();
        // Three ways to read the same file, which have to agree: the child at (10, 20) stands at
        // (20, 40), or at (10, 20) with a fixed scale.
        const std::pair<const char*, const Node*> read[] = {
            {"createCCbi", show(machine().createCCbi("part.ccbi", "icon_ccbi/"))},
            {"player", player->node()},
            {"symbol", find<Animation>(show(CSlotIconCcbi2::create(room().m_Folder, "part", 3, {100, 100})))},
        };
        for (const auto& [reader, file] : read) {
            ASSERT_TRUE(file && file->childByTag(5)) << reader;
            EXPECT_EQ(file->childByTag(5)->position(), (Vec2{10 * scale, 20 * scale})) << reader << fixed;
        }
    }
}

TEST_F(Sprites, EachSheetKindPlaysItsSheetsAndReturnsToItsFirstFrame) {
    using enum slot::IconKind;
    // The name that the frame starts with after two seconds, and whether frames still change after
    // that. Border has come to rest on its eighth frame by then, and TwoAni has moved on to its
    // second sheet.
    const struct {
        slot::SymbolArt art;
        const char* afterAWhile;
        bool goesOn;
    } cases[] = {
        {{1, "icon_classic_bell", Frames}, "icon_classic_bell", true},
        {{1, "icon_classic_bell", Border, "icon_classic_bar"}, "icon_classic_bell_08", false},
        {{1, "icon_classic_bell", TwoAni, "icon_classic_bar", 8}, "icon_classic_bar", true},
        {{1, "icon_classic_bell", Flip}, "icon_classic_bell", true},
    };
    for (const auto& [art, afterAWhile, goesOn] : cases) {
        CSlotIcon* icon = show(slot::makeIcon({&art, 1}, 1, room().m_Folder, {}));
        icon->StartIncreaseAnimation();
        wait(2);
        const std::string frame = icon->frame()->name();
        EXPECT_THAT(frame, testing::StartsWith(afterAWhile));
        wait(0.2f);
        EXPECT_EQ(icon->frame()->name() != frame, goesOn) << frame;
        // The second's wait after the stop shows that nothing moves the symbol off its first frame
        // again.
        icon->StopAnimation();
        wait(1);
        EXPECT_EQ(icon->frame()->name(), kBell + "_01.png");
    }
}

TEST_F(Sprites, ALoopShowsOneSymbolAtATime) {
    auto* loop = show(CSlotIconObserver::create());
    std::array<Ref<CSlotIcon>, 3> icons;
    // The Refs keep the symbols alive once the stopped loop has let go of them, so their parent
    // can still be asked for.
    for (auto& icon : icons) loop->addSequenceIcon(icon = show(CSlotIcon::create(room().m_Folder, kBell, 5)));
    loop->startAnimationLoopSequence(0.125f);  // a second each
    // Half a second in, so that the checks fall in the middle of each symbol's turn and not on a
    // change. The fourth turn is the first symbol again.
    wait(0.5f);
    for (const int turn : {0, 1, 2, 0}) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(icons[i]->isVisible(), i == turn);
        wait(1);
    }
    loop->stopAnimationLoop();
    EXPECT_EQ(icons[1]->parent(), nullptr);
}

TEST_F(Sprites, AFlipAnnouncesEachRoundAndThenItsEnd) {
    count(CSlotIconFlip::kRoundNotice);
    auto* icon = show(CSlotIconFlip::create(room().m_Folder, kBell, 5));
    icon->setAnimationFrames(1, 2, 4, 6);
    icon->setLoopCount(3);
    bool ended = false;
    icon->StartAnimation([&] { ended = true; });
    EXPECT_TRUE(waitUntil([&] { return ended; }, 0.35f));
    // Three rounds give three notices, the last round included, and the flip rests on the last of
    // the four frame numbers set above.
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(icon->frame()->name(), kBell + "_06.png");
}

TEST_F(Sprites, ObserversTellOfTheEnd) {
    count(CAniFileObserver::kEndNotice);
    show(CAniFileObserver::create("classic/icon_ccbi/", "spin.ccbi"))->play();
    // The end is told just under two seconds after the start, although the timeline itself lasts
    // one.
    wait(1.8f);
    EXPECT_EQ(notices, 0);
    wait(0.2f);
    EXPECT_EQ(notices, 1);

    std::vector<int> calls;
    auto* icon = show(CSlotIcon::create(room().m_Folder, kBell, 5));
    show(CSlotIconObserver::create())
        ->startAnimationOnceCallback(
            icon, 0.05f, [&](int id) { calls.push_back(id); }, 2);
    // Stopping the symbol at once does not silence the observer: the callback still gets 10'000
    // plus the id first and the plain id last.
    icon->StopAnimation();
    wait(2);
    EXPECT_THAT(calls, testing::ElementsAre(10'005, 5));
}

TEST_F(Sprites, AnObserversTimeOutStandsInForAnEndThatNeverComes) {
    count(CAniFileObserver::kEndNotice);
    auto* looping = show(CAniFileObserver::create("classic/icon_ccbi/", "long.ccbi"));
    // The file runs for 600 seconds, so the end seen between 2.9 and 3.1 seconds can come from
    // nothing but the time-out.
    looping->setTimeOut(3);
    looping->play();
    wait(2.9f);
    EXPECT_FALSE(looping->hasEnded());
    wait(0.2f);
    EXPECT_TRUE(looping->hasEnded());
    EXPECT_EQ(notices, 1);

    // One that ends in time tells of it once.
    auto* ending = show(CAniFileObserver::create("classic/icon_ccbi/", "spin.ccbi"));
    ending->setTimeOut(3);
    ending->play();
    // Covers both the real end and the time-out at 3 seconds; the total of 2 holds one notice from
    // each observer.
    wait(4);
    EXPECT_EQ(notices, 2);
}

TEST_F(Sprites, ALineEffectTurnsCornersAndEndsOnItsLastFrame) {
    count(CSlotLineEffect::kEndNotice);
    constexpr std::array kPoints{Vec2{0, 0}, Vec2{200, 0}, Vec2{200, 190}};
    auto* effect = show(make<CSlotLineEffect>(1, kPoints));
    effect->StartEffect();
    // The path is 200 + 190 = 390 long and a frame covers 10, so 38 frames reach 380, or 180 along
    // the second leg.
    for (int frame = 0; frame < 38; ++frame) effect->OnEnterFrame();
    EXPECT_NEAR(effect->m_Traveller->position().x, 200, 10.01) << "it may cut a corner by one step";
    EXPECT_NEAR(effect->m_Traveller->position().y, 180, 0.01);
    // One frame more would complete the path; the extra ones show that the end is announced once
    // and not on each later frame.
    for (int frame = 0; frame < 5; ++frame) effect->OnEnterFrame();
    step(3);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(effect->m_Traveller->isVisible());
}

// Taking all anew must leave a pool as releasing it and taking each symbol in turn would, from any state:
// two pools of the same icons go the two ways and are compared icon by icon.
TEST(IconPool, TakingAllAnewEndsWhereReleasingAndTakingWould) {
    struct Case {
        const char* name;
        std::vector<int> before;  // taken first, by takeAllAnew()
        // Disturbs the pool between the two takings; it is called alike for both pools, and an
        // empty one does nothing.
        std::function<void(slot::IconPool&, std::vector<Ref<CSlotIcon>>&)> meddle;
        std::vector<int> ids;
        // False where the pool cannot serve the ids, such as four of id 1 when it holds three.
        bool handsOut;
    };
    const std::vector<Case> cases{
        {"fresh", {}, {}, {1, 2, 1, 3}, true},
        {"the same again", {1, 2, 1, 3}, {}, {1, 2, 1, 3}, true},
        {"a step on", {1, 2, 1, 3}, {}, {2, 1, 3, 3}, true},
        {"fewer", {1, 1, 1, 2, 2, 3}, {}, {2}, true},
        {"one released by hand", {1, 1, 2}, [](auto&, auto& icons) { icons[0]->Release(); }, {1, 1, 2}, true},
        {"one taken elsewhere", {1, 2}, [](auto& pool, auto&) { pool.take(2); }, {2}, true},
        {"the same after one taken elsewhere", {1, 2}, [](auto& pool, auto&) { pool.take(3); }, {1, 2}, true},
        {"one still animating",
         {1, 2},
         [](auto&, auto& icons) { icons[0]->m_IsAnimating = true; },
         {1, 2},
         true},
        {"one hidden", {1, 2}, [](auto&, auto& icons) { icons[3]->setVisible(false); }, {1, 2}, true},
        {"too many of an id", {1, 2}, {}, {1, 1, 1, 1}, false},
        {"an unknown id", {1, 2}, {}, {1, 7}, false},
    };
    // Indices 0 to 2 have id 1, 3 and 4 have id 2, and 5 and 6 have id 3, so icons[3] in the table
    // is the first symbol of id 2.
    const std::vector<int> kinds{1, 1, 1, 2, 2, 3, 3};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<Ref<CSlotIcon>> icons[2];
        slot::IconPool pools[2];
        // Way 0 will release and take one by one, way 1 take all anew. Both start from the same
        // taking and the same disturbance.
        for (int way = 0; way < 2; ++way) {
            for (const int id : kinds) icons[way].push_back(pools[way].add(make<CSlotIcon>("", "", id)));
            std::vector<CSlotIcon*> taken(test.before.size());
            EXPECT_TRUE(pools[way].takeAllAnew(test.before, taken));
            if (test.meddle) test.meddle(pools[way], icons[way]);
        }
        std::vector<CSlotIcon*> anew(test.ids.size());
        EXPECT_EQ(pools[1].takeAllAnew(test.ids, anew), test.handsOut);
        // On a refusal the first pool stays as it was, so the comparison below also proves that a
        // refused taking changes nothing in the second.
        if (test.handsOut) {
            pools[0].releaseAll();
            for (std::size_t symbol = 0; symbol < test.ids.size(); ++symbol) {
                // The pools hold different objects, so a symbol is matched by its index and not by
                // its address.
                const auto index =
                    std::ranges::find(icons[0], pools[0].take(test.ids[symbol]), &Ref<CSlotIcon>::get) -
                    icons[0].begin();
                EXPECT_EQ(anew[symbol], icons[1][index]);
            }
        }
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(icons[1][index]->m_IsInUse, icons[0][index]->m_IsInUse);
            EXPECT_EQ(icons[1][index]->isVisible(), icons[0][index]->isVisible());
            EXPECT_EQ(icons[1][index]->m_IsAnimating, icons[0][index]->m_IsAnimating);
        }
    }
}

}  // namespace
