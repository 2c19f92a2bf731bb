/*
 * Loads animation files written as JSON, plays their timelines and checks the nodes that code
 * reaches by tag. The first tests use a small door to follow keyframes, chained timelines, end
 * callbacks and faulty files. The later ones build a whole machine screen and check its layers,
 * labels and menus, including how items look and react when touched or disabled. Files, fonts and
 * sheets have to be in place before an animation that uses them is created.
 */
#include "engine/label.h"
#include "engine/menu.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;
using testing::ElementsAre;

struct Animations : test::Canvas {
    Animations() {
        // Each track is a list of pairs of a time and a value. The default timeline runs for one
        // second and hands over to idle, which repeats every half second. The leaf's own position
        // of 10 differs from both ends of its track, so a reset to it can be recognised.
        folder.write("pack/door.ccbi", R"({
            "timelines": [{"name": "Default Timeline", "duration": 1, "next": "idle"},
                          {"name": "idle", "duration": 0.5, "loop": true}],
            "root": {"children": [{"tag": 3, "position": [10, 0], "tracks": {
                "Default Timeline": {"position": [[0, [0, 0]], [1, [100, 0]]], "visible": [[0, false], [0.25, true]]},
                "idle": {"rotation": [[0, 0], [0.5, 360]]}}}]}})");
    }
};

TEST_F(Animations, TimelinesMoveTaggedNodesChainAndReportTheirEnds) {
    Animation* door = show(Animation::create("door", {.rootFolder = "pack", .resolutionScale = 2}));
    const Node* leaf = door->childByTag(3);
    ASSERT_TRUE(leaf);
    std::vector<std::string> ends;
    door->setEndCallback([&](const std::string& timeline) { ends.push_back(timeline); });
    door->play([&] { ends.push_back("once"); });
    // The keys at time 0 apply as soon as play is called, before a frame has passed.
    EXPECT_FALSE(leaf->isVisible());

    wait(0.5f);
    // Halfway through, the track stands at 50, and the resolution scale of 2 makes that 100. The
    // leaf became visible at 0.25 seconds.
    EXPECT_NEAR(leaf->position().x, 100, 0.1);
    EXPECT_TRUE(leaf->isVisible());
    wait(1.5f);
    // The idle timeline has no position track, so the leaf returns to its own 10, scaled to 20,
    // instead of staying where the last timeline left it.
    EXPECT_EQ(leaf->position().x, 20) << "back at its own value in the next timeline";
    // In two seconds the default timeline ends at 1.0 and idle at 1.5 and 2.0. The callback given
    // to play runs after the general one and a single time, although the chain goes on.
    EXPECT_THAT(ends, ElementsAre("Default Timeline", "once", "idle", "idle"));
}

TEST_F(Animations, WhatIsMissingOrCorruptIsCountedAndEndsAtOnce) {
    // Three ways to be unusable: JSON that breaks off, values of the wrong type, and a file that
    // contains itself, which would load without end if it weren't caught.
    folder.write("cut.ccbi", R"({"root": {"children": [)");
    folder.write("typed.ccbi", R"({"root": {"position": "here", "tracks": 4}})");
    folder.write("self.ccbi", R"({"root": {"children": [{"type": "animation", "file": "self.ccbi"}]}})");
    int ends = 0;
    for (const char* path : {"absent", "cut", "typed", "self.ccbi", "pack/door"}) {
        // A timeline that can't be found still calls back, so code waiting for the end isn't left
        // hanging. That holds for the sound door file as well as for the four that fail.
        show(Animation::create(path))->play("no such timeline", [&] { ++ends; });
    }
    step();
    EXPECT_EQ(ends, 5);
    // The names come sorted, not in order of loading, with the ending added where the path had
    // none. The door isn't among them, since an unknown timeline is no missing asset.
    EXPECT_THAT(takeMissingAssets(), ElementsAre("absent.ccbi", "cut.ccbi", "self.ccbi", "typed.ccbi"));
}

// A machine's screen as code binds it: labels, holders, a button menu and a bet list with a menu of its own,
// and timelines of its own names.
struct MachineScreen : Animations {
    MachineScreen() {
        installFont();
        writeSheet("looks");
        std::string items;
        // Four items in a row at height 60, 100 apart, so that a touch at one can't hit its
        // neighbour. Each has a frame for the normal, the selected and the disabled look.
        for (const auto& [tag, x] : {std::pair{204, 100}, {201, 200}, {202, 300}, {203, 400}}) {
            items +=
                (items.empty() ? "" : ",") + std::string(R"({"type": "menuitem", "tag": )") +
                std::to_string(tag) + R"(, "position": [)" + std::to_string(x) +
                R"(, 60], "sheet": "looks.plist", "frame": "a", "selectedFrame": "b", "disabledFrame": "c"})";
        }
        // With fixedScale the positions stay as written although the screen is created with a
        // resolution scale of 2. The tests rely on it: they touch the first item at 100, 60 and
        // expect Walk to end at 300.
        folder.write("oz/main.ccbi", R"({"fixedScale": true,
            "timelines": [{"name": "Default Timeline", "duration": 0.5}, {"name": "Walk", "duration": 1},
                          {"name": "Left", "duration": 0.5}, {"name": "Right", "duration": 0.5}],
            "root": {"size": [960, 640], "children": [
                {"tag": 51, "z": 0}, {"tag": 42, "z": 2, "tracks": {"Walk": {"position": [[0, [0, 0]], [1, [300, 0]]]}}},
                {"tag": 50, "z": 3}, {"tag": 40, "z": 4, "visible": false, "tracks": {
                    "Left": {"rotation": [[0, 0], [0.5, -90]]}, "Right": {"rotation": [[0, 0], [0.5, 90]]}}},
                {"tag": 41, "z": 1, "visible": false}, {"tag": 800, "z": 5},
                {"tag": 700, "z": 9, "tracks": {"Default Timeline": {"opacity": [[0, 0], [0.5, 255]]}}},
                {"tag": 43, "z": 8, "children": [{"type": "label", "tag": 1, "text": "FREE SPINS"},
                    {"type": "label", "tag": 2, "text": "FREE SPIN"}, {"type": "sprite", "tag": 3, "sheet": "looks.plist", "frame": "d"}]},
                {"type": "label", "tag": 100, "text": "0"}, {"type": "label", "tag": 101, "text": "0"},
                {"type": "label", "tag": 102, "text": "0"},
                {"type": "menu", "tag": 200, "z": 6, "children": [)" +
                                         items + R"(]},
                {"tag": 210, "z": 8, "visible": false, "children": [
                    {"type": "menu", "tag": 50, "enabled": false, "children": [
                        {"type": "menuitem", "tag": 1, "image": "quarters.png", "disabled": "quarters.png"}]},
                    {"type": "label", "tag": 6, "text": "20K"}]}]}})");
        screen = show(Animation::create("main", {.rootFolder = "oz", .resolutionScale = 2}));
    }

    // Tells which of the normal, selected and disabled images is showing, in that order. The item
    // must have all three, since none is checked for null here.
    static std::array<bool, 3> looks(const MenuItemSprite& item) {
        return {item.normalImage()->isVisible(), item.selectedImage()->isVisible(),
                item.disabledImage()->isVisible()};
    }

    Animation* screen = nullptr;
};

TEST_F(MachineScreen, KeepsItsTagsAndLayersAndPlaysItsTimelinesByName) {
    for (const auto& [tag, z] : {std::pair{51, 0},
                                 {42, 2},
                                 {50, 3},
                                 {40, 4},
                                 {41, 1},
                                 {800, 5},
                                 {700, 9},
                                 {43, 8},
                                 {200, 6},
                                 {210, 8}}) {
        // The lookup by tag starts from the screen, so 50 means the node on layer 3. The menu that
        // also has tag 50 is reached through panel 210 further down.
        const Node* node = screen->childByTag(tag);
        ASSERT_TRUE(node) << tag;
        EXPECT_EQ(node->zOrder(), z) << tag;
    }
    for (const int tag : {100, 101, 102}) EXPECT_TRUE(screen->childByTag<Label>(tag)) << tag;
    const Node* panel = screen->childByTag(43);
    EXPECT_TRUE(panel->childByTag<Label>(1) && panel->childByTag<Label>(2) && panel->childByTag<Sprite>(3));
    EXPECT_FALSE(screen->childByTag(40)->isVisible());
    EXPECT_TRUE(screen->childByTag(210)->childByTag<Menu>(50));
    EXPECT_TRUE(screen->childByTag(210)->childByTag<Label>(6));

    // Each row names a timeline, the node it moves, how to read the moved property and the value
    // it must end on. Left and Right turn the same node, so Right must start from its own first
    // key and not from the -90 reached before.
    const struct {
        const char* timeline;
        int tag;
        std::function<float(const Node&)> read;
        float end;
    } cases[] = {{"Default Timeline", 700, [](const Node& n) { return n.opacity(); }, 255},
                 {"Walk", 42, [](const Node& n) { return n.position().x; }, 300},
                 {"Left", 40, [](const Node& n) { return n.rotation(); }, -90},
                 {"Right", 40, [](const Node& n) { return n.rotation(); }, 90}};
    for (const auto& [timeline, tag, read, end] : cases) {
        bool ended = false;
        screen->play(timeline, [&] { ended = true; });
        // The extra 0.05 seconds are three frames, enough to pass the end despite rounding.
        wait(screen->duration(timeline) + 0.05f);
        EXPECT_TRUE(ended) << timeline;
        EXPECT_NEAR(read(*screen->childByTag(tag)), end, 0.01) << timeline;
    }
}

TEST_F(MachineScreen, BindsMenuItemsByTagAndSwitchesThemAsAGroup) {
    auto* menu = screen->childByTag<Menu>(200);
    ASSERT_TRUE(menu);
    std::string taps;
    for (const auto& [tag, letter] : {std::pair{204, 's'}, {201, 'b'}, {202, 'a'}, {203, 'p'}}) {
        MenuItem* item = menu->itemByTag(tag);
        ASSERT_TRUE(dynamic_cast<MenuItemSprite*>(item)) << tag;
        // The letter is copied into the handler, which runs long after this pass of the loop,
        // while taps is shared by all handlers and outlives the taps below.
        item->setHandler([&taps, letter = letter] { taps += letter; });
    }
    auto* spin = static_cast<MenuItemSprite*>(menu->itemByTag(204));
    auto* bet = static_cast<MenuItemSprite*>(menu->itemByTag(201));
    EXPECT_EQ(spin->contentSize(), (Size{10, 10}));
    EXPECT_EQ(looks(*spin), (std::array{true, false, false}));
    Input::instance().touchBegan({100, 60});
    step();
    EXPECT_EQ(looks(*spin), (std::array{false, true, false})) << "selected while pressed";
    // Lifting the finger on the item is what runs its handler, which gives the first letter of
    // "sbap".
    Input::instance().touchEnded({100, 60});
    for (const Node* item : {menu->itemByTag(201), menu->itemByTag(202), menu->itemByTag(203)}) tap(item);
    EXPECT_EQ(taps, "sbap");

    // Two settings are combined here: the bet item is disabled by itself and the others through
    // their menu. All four must look disabled, and a tap has no effect.
    bet->setEnabled(false);
    menu->setEnabled(false);
    for (const int tag : {204, 201, 202, 203}) {
        EXPECT_EQ(looks(*static_cast<MenuItemSprite*>(menu->itemByTag(tag))),
                  (std::array{false, false, true}))
            << tag;
    }
    tap(Vec2{100, 60});
    EXPECT_EQ(taps, "sbap");
    menu->setEnabled(true);
    EXPECT_EQ(looks(*spin), (std::array{true, false, false}));
    EXPECT_EQ(looks(*bet), (std::array{false, false, true})) << "an item keeps its own setting";
    // Enabling the menu gives back the spin item but not the bet item, so of these two taps just
    // the second adds a letter.
    tap(bet);
    tap(spin);
    EXPECT_EQ(taps, "sbaps");

    auto* options = screen->childByTag(210)->childByTag<Menu>(50);
    EXPECT_FALSE(options->isEnabled());
    auto* option = static_cast<MenuItemSprite*>(options->itemByTag(1));
    // The file disables the whole menu, and the item must show its disabled look from the start,
    // without a later call to setEnabled.
    EXPECT_TRUE(option->disabledImage()->isVisible());
    EXPECT_FALSE(option->selectedImage()) << "a look that the file leaves out";
}

// The selected and disabled looks may be left out, but an item without an image for its normal
// state makes the whole file count as faulty, under the file's own name.
TEST_F(Animations, AMenuItemWithoutItsNormalLookIsAFault) {
    folder.write("bare.ccbi",
                 R"({"root": {"children": [{"type": "menuitem", "selected": "quarters.png"}]}})");
    show(Animation::create("bare"));
    EXPECT_THAT(takeMissingAssets(), ElementsAre("bare.ccbi"));
}

}  // namespace
