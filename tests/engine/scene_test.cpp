/*
 * Drives the engine's node tree, scene changes and touch handling by hand, stepping frames and
 * feeding input, then checks what came of it. Layers that hear an event append a letter and a mark
 * to one string that the test owns, so a single comparison shows who was told, in what order, and
 * who was left out. Tests with several parts empty that string with std::exchange between them.
 * Times are counted at sixty frames a second, and the expected values follow from that.
 */
#include "engine/control_button.h"
#include "engine/edit_box.h"
#include "engine/message_box.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;
using testing::ElementsAre;

using Tree = test::Stage;
using Scenes = test::Stage;
using Touches = test::Canvas;

// A begun touch adds the bare letter, an ended one "^", a cancelled one "x" and the back key "<".
// A tap heard by 'n' alone therefore reads "nn^".
struct Listener : Layer {
    Listener(std::string& trace, char letter, int priority, bool swallows) : trace(trace), letter(letter) {
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    bool onTouchBegan(const Touch&) override { return note(""); }
    void onTouchEnded(const Touch&) override { note("^"); }
    void onTouchCancelled(const Touch&) override { note("x"); }
    void onBackKey() override { note("<"); }
    // The string can't be empty after the append, so this returns true, and onTouchBegan() claims
    // each touch by returning it.
    bool note(const char* event) { return !((trace += letter) += event).empty(); }

    // Held by reference, so the string must outlive the layer. The tests declare it before they
    // make any listener.
    std::string& trace;
    char letter;
};

// Takes every finger and the tilt, and notes the finger's id.
struct Fingers : Layer {
    explicit Fingers(std::string& trace) : trace(trace) {
        setTouchEnabled(true);
        setMultiTouch(true);
    }
    bool onTouchBegan(const Touch& touch) override { return note(touch, ""); }
    void onTouchMoved(const Touch& touch) override { note(touch, ">"); }
    void onTouchEnded(const Touch& touch) override { note(touch, "^"); }
    void onAccelerate(const Acceleration& tilt) override { tilts.push_back(tilt.x); }
    // Writes the id before the mark, so finger 2 moving reads "2>". As in Listener, the result is
    // true and claims the finger.
    bool note(const Touch& touch, const char* event) {
        return !(trace += std::to_string(touch.id) + event).empty();
    }

    std::string& trace;
    std::vector<double> tilts;
};

// Children 1 and 3 share z 1 when child 2 is moved there from z 0. It goes behind both in the
// order, although it was added before 3, so a changed z counts as a fresh insertion.
TEST_F(Tree, ChildrenKeepInsertionOrderWithinTheirZ) {
    for (const auto& [z, tag] : {std::pair{1, 1}, {0, 2}, {1, 3}, {-1, 4}, {0, 5}})
        scene().addChild(Node::create(), z, tag);
    scene().childByTag(2)->setZOrder(1);
    std::vector<int> tags;
    for (const Node* child : scene().children()) tags.push_back(child->tag());
    EXPECT_THAT(tags, ElementsAre(4, 5, 1, 3, 2));
}

// The child lies 10 to the right of the parent's centre anchor (10, 5). Scale 2 makes that 20, and
// the clockwise quarter turn points it down, giving (100, 80). The 20 by 10 box becomes 20 wide
// and 40 tall around (100, 100), so x 109 is inside and x 111 is outside.
TEST_F(Tree, TransformsComposeAndColourCascadesOnlyWhenAsked) {
    Node* parent = scene().addAt(Node::create(), {100, 100});
    parent->setContentSize({20, 10});
    parent->setAnchorPoint(kAnchorCenter);
    parent->setScale(2);
    parent->setRotation(90);
    parent->setColor(kRed);
    parent->setOpacity(51);
    const Node* child = parent->addAt(Node::create(), {20, 5});
    EXPECT_NEAR((child->convertToWorldSpace({}) - Vec2{100, 80}).length(), 0, 1e-3);
    EXPECT_TRUE(parent->containsWorldPoint({109, 119}));
    EXPECT_FALSE(parent->containsWorldPoint({111, 100}));

    // Each cascade is switched on by itself: first neither reaches the child, then opacity 51
    // alone, then the red as well.
    EXPECT_EQ(child->displayedColor(), Color4(kWhite));
    parent->setCascadeOpacity(true);
    EXPECT_EQ(child->displayedColor(), Color4(kWhite, 51));
    parent->setCascadeColor(true);
    EXPECT_EQ(child->displayedColor(), Color4(kRed, 51));
}

// A one-second fade has its middle at frame 30, and the swap shows in the frame after it. The weak
// handle proves that the old scene is released at the swap. Taps stay unheard through the second
// half, until the fade is over.
TEST_F(Scenes, FadeSwapsAtItsMiddleAndIgnoresInput) {
    Director& director = Director::instance();
    std::string trace;
    const WeakRef<Scene> old = &scene();
    const Ref<Scene> next = Scene::create(make<Listener>(trace, 'n', 0, true));
    director.replaceScene(next, 1);
    step(30);
    EXPECT_EQ(&scene(), old.get());
    step();
    EXPECT_EQ(&scene(), next.get());
    EXPECT_FALSE(old);
    tap(Vec2{1, 1});
    EXPECT_EQ(trace, "");
    wait(0.5f);
    tap(Vec2{1, 1});
    EXPECT_EQ(trace, "nn^");
}

// NoBorder takes the larger of the scales 1920/960 = 2 and 1080/640 = 1.6875. At 2 the frame shows
// 540 of the 640 units of height, leaving 50 hidden below and above. Frame y runs down from the
// top, so its origin maps to 50 + 540 = 590. ExactFit stretches each axis by itself and shows the
// whole design.
TEST_F(Scenes, DesignResolutionSwitchesAtRunTime) {
    Director& director = Director::instance();
    director.setFrameSize({1920, 1080});
    director.setDesignResolution({960, 640}, ResolutionPolicy::NoBorder);
    EXPECT_EQ(director.visibleRect(), Rect(0, 50, 960, 540));
    EXPECT_EQ(director.frameToWorld({0, 0}), Vec2(0, 590));
    director.setDesignResolution({960, 640}, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director.frameToWorld({1920, 0}), Vec2(960, 640));
}

// The clock gains the whole hour, but none of it counts toward the one-second callback, which
// still needs its second after the return.
TEST_F(Scenes, BackgroundHoldsTheGameButNotTheClock) {
    bool fired = false;
    scene().after(1, [&] { fired = true; });
    Director::instance().enterBackground();
    wait(3600);
    EXPECT_EQ(Clock::now(), std::chrono::seconds(kStartTime + 3600) + Duration(16'666));
    EXPECT_FALSE(fired);
    Director::instance().enterForeground();
    wait(1);
    EXPECT_TRUE(fired);
}

TEST_F(Scenes, PauseHoldsActionsAndSchedulesUntilResumed) {
    Node* node = scene().addAt(Node::create(), {0, 0});
    node->runAction(moveBy(1, {60, 0}));
    bool fired = false;
    scene().after(0.5f, [&] { fired = true; });
    Director::instance().pause();
    wait(2);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_FALSE(fired);
    Director::instance().resume();
    wait(0.5f);
    EXPECT_TRUE(fired);
    // The move covers 60 units in 60 frames, so the tolerance of 1 allows for one frame.
    EXPECT_NEAR(node->position().x, 30, 1);
}

// Lower priorities hear a touch first. Among equals the layer shown later goes first, so 'd' comes
// before 'b'. 'b' swallows the touch, and 'a' never hears of it.
TEST_F(Touches, GoByPriorityUntilSwallowed) {
    std::string trace;
    show(make<Listener>(trace, 'a', 5, true));
    show(make<Listener>(trace, 'b', 0, true));
    Layer* passing = show(make<Listener>(trace, 'c', -9, false));
    show(make<Listener>(trace, 'd', 0, false));
    tap(Vec2{1, 1});
    EXPECT_EQ(std::exchange(trace, ""), "cdbc^d^b^");

    // A layer removed during a touch is told at once that it is cancelled, while the other
    // claimants still get the end.
    Input::instance().touchBegan({1, 1});
    passing->removeFromParent();
    Input::instance().touchEnded({1, 1});
    EXPECT_EQ(trace, "cdbcxd^b^");
}

// Both layers get each finger as a touch of its own, but the multi-touch layer comes after 'a' at
// the same priority, even though it was shown later.
TEST_F(Touches, FingersGoSeparatelyToMultiTouchLayersLastAndTiltOnlyToThoseWhoAsk) {
    std::string trace;
    show(make<Listener>(trace, 'a', 0, false));
    Fingers* fingers = show(make<Fingers>(trace));
    Input& input = Input::instance();
    input.touchBegan({1, 1}, 1);
    input.touchBegan({5, 5}, 2);
    input.touchMoved({6, 6}, 2);
    input.touchEnded({1, 1}, 1);
    input.touchEnded({6, 6}, 2);
    EXPECT_EQ(std::exchange(trace, ""), "a1a22>a^1^a^2^");

    // A swallowing layer of the ordinary kind keeps the touch from the multi-touch layer too.
    show(make<Listener>(trace, 's', 0, true));
    tap(Vec2{1, 1});
    EXPECT_EQ(trace, "ss^");

    // Of the four tilts, the one sent in the background and the one sent after switching off are
    // dropped.
    fingers->setAccelerometerEnabled(true);
    input.accelerate({.x = 0.5});
    Director::instance().enterBackground();
    input.accelerate({.x = -1});
    Director::instance().enterForeground();
    input.accelerate({.x = 0.25});
    fingers->setAccelerometerEnabled(false);
    input.accelerate({.x = 2});
    EXPECT_THAT(fingers->tilts, ElementsAre(0.5, 0.25));
}

// The handler adds 100 if the item is still selected and 1 if not, so a count of 1 shows both that
// it ran once and that the item was unselected beforehand.
TEST_F(Touches, MenuItemUnselectsBeforeItsHandlerAndOnlyFiresWhenReleasedInside) {
    int taps = 0;
    Menu* menu = show(Menu::create());
    MenuItem* item = menu->addAt(
        MenuItem::create(
            {100, 50}, [&](Node* sender) { taps += static_cast<MenuItem*>(sender)->isSelected() ? 100 : 1; }),
        {200, 200});
    tap(item);
    EXPECT_EQ(taps, 1);

    // Three touches that must not fire: one released outside the item, one while the menu has left
    // the stage, and one on a disabled item.
    drag({200, 200}, {400, 200});
    menu->onExit();
    tap(Vec2{200, 200});
    menu->onEnter();
    item->setEnabled(false);
    tap(item);
    EXPECT_EQ(taps, 1);

    item->setEnabled(true);
    // The handler removes the very menu that is dispatching the touch, so the dispatch has to
    // survive that. Neither pointer may be used afterwards.
    item->setHandler([&] { menu->removeFromParent(); });
    tap(item);
    EXPECT_EQ(scene().childCount(), 0);
}

TEST_F(Touches, AControlButtonTellsEachStageOfATouchAndShowsItsState) {
    folder.write("lit.png", quarters().encodePng());
    auto* button = scene().addAt(ControlButton::create("quarters.png", "lit.png"), {200, 200});
    button->setZoomOnTouchDown(true);
    std::string trace;
    // Each handler copies its letter, because the loop's binding is gone by the time an event
    // arrives.
    for (const auto& [event, letter] : {std::pair{ControlEvent::TouchDown, 'd'},
                                        {ControlEvent::DragEnter, 'e'},
                                        {ControlEvent::DragExit, 'x'},
                                        {ControlEvent::TouchUpInside, 'i'},
                                        {ControlEvent::TouchUpOutside, 'o'},
                                        {ControlEvent::TouchCancel, 'c'}})
        button->setHandler(event, [&trace, letter = letter] { trace += letter; });
    const auto shows = [&](ControlState state) { return button->background(state)->isVisible(); };

    Input& input = Input::instance();
    input.touchBegan({200, 200});
    EXPECT_TRUE(shows(ControlState::Highlighted));
    EXPECT_FALSE(shows(ControlState::Normal));
    EXPECT_GT(button->scale(), 1);
    input.touchMoved({300, 200});
    input.touchMoved({201, 200});
    // The finger was last seen inside, so ending outside reports the exit first and then the
    // release: "x" followed by "o".
    input.touchEnded({300, 200});
    EXPECT_EQ(std::exchange(trace, ""), "dxexo");
    EXPECT_EQ(button->scale(), 1);
    EXPECT_TRUE(shows(ControlState::Normal));

    tap(button);
    EXPECT_EQ(std::exchange(trace, ""), "di");
    button->setEnabled(false);
    tap(button);
    EXPECT_EQ(trace, "");
    button->setEnabled(true);
    // Removing the button in mid-touch must end the touch with a cancel.
    input.touchBegan({200, 200});
    button->removeFromParent();
    EXPECT_EQ(trace, "dc");
}

// The limit counts characters, not bytes: "aé€" is three characters in six UTF-8 bytes, and "z" is
// refused. Deleting takes the whole "€". Text typed before the box is tapped, or after the tap
// outside, is ignored.
TEST_F(Touches, EditBoxCountsCharactersAndLetsGoOnATapOutside) {
    installFont();
    EditBox* box = scene().addAt(EditBox::create({200, 40}), {300, 300});
    box->setMaxLength(3);
    std::string ended;
    box->onEnded = [&](const std::string& text) { ended = text; };
    type("no");
    tap(box);
    type("aé€z");
    EXPECT_EQ(box->text(), "aé€");
    Input::instance().deleteBackward();
    tap(Vec2{1, 1});
    type("no");
    EXPECT_EQ(ended, "aé");
    EXPECT_EQ(box->text(), "aé");
}

// The listener has a very early priority and swallows, yet hears nothing while the box or the
// indicator is up. The answer is the button's index, so -1 means none was given. Only the last
// back key, pressed with both gone, reaches the trace.
TEST_F(Touches, AlertAndBusyIndicatorTakeAllInput) {
    installFont();
    std::string trace;
    int answer = -1;
    show(make<Listener>(trace, 'a', -1000, true));
    MessageBox::show("Really leave the table?", "Velmora", {"Stay", "Leave"},
                     [&](int button) { answer = button; });
    showBusyIndicator();
    screenshot("message_box");
    tap(Vec2{1, 1});
    pressBack();
    tap(findNode("Leave"));
    EXPECT_EQ(answer, 1);
    tap(Vec2{1, 1});
    hideBusyIndicator();
    pressBack();
    EXPECT_EQ(trace, "a<");
}

}  // namespace
