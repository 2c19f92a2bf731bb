// A machine's screen described in a sheet as a tree of tagged layers, written out and read back by the game.
#include "artgen/files/makers.h"
#include "artgen/sheet/json.h"
#include "engine/animation.h"
#include "engine/clipping.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "tests/support/stage.h"

namespace artgen {
namespace {

using namespace engine;

// In a list of layers the first line is the holder and the rest lie in it, at every depth: "clip"
// holds a blank, which holds the icon tagged 8. An object in place of a line adds what a line
// can't say, such as keys by timeline or a look for a disabled button. The tests below repeat
// these sizes, positions and tags as numbers, so a change here must be carried over to them.
constexpr const char* kSheet = R"({
    "bg.png": "scene 96x64",
    "btn/spin.plist": "button 150x76 green 'SPIN'",
    "main.ccbi": ["blank 960x640 corner still timelines=Walk:2,Left,Right",
        "image 'bg.png' tag=51 z=0",
        ["clip 804x466 @480,321 tag=42 z=2", ["blank 100x50 @10%,50% tag=7", "icon star 20 tag=8 @0,0"]],
        ["panel 300x120 @480,560 tag=43 z=8 hidden", "caption 'FREE SPINS' live tag=1",
            "caption 'FREE SPIN' live tag=2 hidden", "image 'btn/spin.plist' frame=spin_02.png tag=3"],
        {"layer": "glow 100x100 @100,600 tag=700 z=9",
         "keys": {"Walk": {"position": [[0, [100, 600]], [1, [800, 600]]]}, "Left": {"opacity": [[0, 0], [0.5, 255]]}}},
        ["menu tag=200 z=6",
            "image 'btn/spin.plist' frame=spin_01.png selected=spin_02.png disabled=spin_03.png tag=204 @876,44",
            "button 140x60 blue 'BET' tag=201 @700,44",
            {"layer": "button 140x60 'AUTO' tag=202 @560,44", "disabled": "button 140x60 slate 'OFF'"}],
        ["blank 400x300 @480,320 tag=210 z=8 hidden",
            ["menu tag=50 off", "button 60x40 '1' tag=1 @50,50"], "caption '20K' live tag=6 @50,100",
            "caption '' 20 live tag=7 150x36 @90,32 align=right #ffe278 #281400 outline=2"],
        "fill 960x90 @480,45 z=3"],
})";

// Goes the whole way from text to screen: the sheet is made into files, these are written under
// oz/, the same name as the package given to readSheet, and the animation is then loaded from
// there. The files are kept as well, so that a test can look at what was written beside what the
// engine made of it.
struct Scene : test::Stage {
    Scene() {
        installFont();
        files = makeFiles(readSheet("oz.json", kSheet, "oz"));
        for (const auto& [path, bytes] : files) folder.write("oz/" + path, bytes);
        screen = show(Animation::create("oz/main"));
    }

    Files files;
    Animation* screen = nullptr;
};

TEST_F(Scene, ATreeOfTaggedLayersComesBackAsTheGameBindsIt) {
    for (const auto& [tag, z] : {std::pair{51, 0}, {42, 2}, {43, 8}, {700, 9}, {200, 6}, {210, 8}}) {
        const Node* node = screen->childByTag(tag);
        ASSERT_TRUE(node) << tag;
        EXPECT_EQ(node->zOrder(), z) << tag;
    }
    EXPECT_EQ(screen->childByTag<Sprite>(51)->texture()->path(), "oz/bg.png");
    const auto* reels = screen->childByTag<ClipRectNode>(42);
    ASSERT_TRUE(reels) << "a clip";
    // The clip is 804x466 with its middle at 480,321, so its lower left corner is at 480 - 402 =
    // 78 and 321 - 233 = 88.
    EXPECT_EQ(reels->convertToWorldSpace({}), (Vec2{78, 88})) << "a holder lies where its box does";
    EXPECT_EQ(reels->clipRect(), (engine::Rect{0, 0, 804, 466}));
    const Node* holder = reels->childByTag(7);
    ASSERT_TRUE(holder && holder->childByTag<Sprite>(8));
    // Percentages are taken of the holder's box: 10% of 804 is 80.4 and 50% of 466 is 233.
    EXPECT_EQ(holder->position(), (Vec2{80.4f, 233}));
    EXPECT_EQ(holder->contentSize(), (engine::Size{100, 50}));
    const Vec2 corner = holder->convertToWorldSpace({});
    // The position is the middle of the 100x50 box, so its corner lies 50 left of it and 25 below,
    // counted from the clip's own corner at 78,88.
    EXPECT_NEAR(corner.x, 78 + 80.4 - 50, 0.01);
    EXPECT_NEAR(corner.y, 88 + 233 - 25, 0.01);

    const Node* panel = screen->childByTag(43);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->childByTag<Label>(1)->text(), "FREE SPINS");
    EXPECT_FALSE(panel->childByTag<Label>(2)->isVisible());
    EXPECT_EQ(panel->childByTag<Sprite>(3)->frame()->name(), "spin_02.png");

    EXPECT_FALSE(screen->isPlaying()) << "still";
    // The sheet lists only Walk, Left and Right; the default timeline is there besides.
    for (const char* timeline : {"Default Timeline", "Walk", "Left", "Right"})
        EXPECT_TRUE(screen->hasTimeline(timeline)) << timeline;
    screen->play("Walk");
    // The last key of Walk is at 1 second but the sheet gives the timeline 2. At 1.1 the glow has
    // arrived at 800, at 1.9 the timeline still runs, and at 2.1 it is over.
    wait(1.1f);
    EXPECT_NEAR(screen->childByTag(700)->position().x, 800, 0.01);
    wait(0.8f);
    EXPECT_TRUE(screen->isPlaying()) << "Walk runs for its own two seconds";
    wait(0.2f);
    EXPECT_FALSE(screen->isPlaying());
    screen->play("Left");
    step();
    // Left raises the opacity from 0 to 255 in half a second, so shortly after its start it must
    // still be near 0. Without that key the glow would stay as Walk left it.
    EXPECT_LT(screen->childByTag(700)->opacity(), 20);
}

TEST_F(Scene, MenusGetTheirItemsThreeLooksAndStartAsTheSheetSays) {
    auto* buttons = screen->childByTag<Menu>(200);
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(buttons->isEnabled());
    // The cast is unchecked, so this may be given only looks that are sprites with a frame, as the
    // three of the spin button are.
    const auto frameOf = [](Node* look) { return static_cast<Sprite*>(look)->frame()->name(); };
    auto* spin = dynamic_cast<MenuItemSprite*>(buttons->itemByTag(204));
    ASSERT_TRUE(spin);
    EXPECT_EQ(frameOf(spin->normalImage()), "spin_01.png");
    EXPECT_EQ(frameOf(spin->selectedImage()), "spin_02.png");
    EXPECT_EQ(frameOf(spin->disabledImage()), "spin_03.png");
    EXPECT_EQ(spin->position(), (Vec2{876, 44}));

    // Drawn from their lines, all in the one sheet of the file's pictures.
    const auto file = parseJson(files.at("main.ccbi"));
    std::set<std::string> sheets, looks;
    // The holder of the untagged layers comes first among the root's children, so the menu, fifth
    // of the tagged layers, has index 5. The spin button is passed over because it names frames of
    // btn/spin.plist; the other two items with three looks each give the six names expected below.
    for (const Json& item : itemsOf(file["root"]["children"][5]["children"])) {
        if (textOf(item["sheet"]) == "btn/spin.plist") continue;
        for (const char* key : {"frame", "selectedFrame", "disabledFrame"}) looks.insert(textOf(item[key]));
        sheets.insert(textOf(item["sheet"]));
    }
    EXPECT_EQ(sheets, std::set<std::string>{"main.layers.plist"});
    EXPECT_EQ(looks.size(), 6u) << "each look a picture of its own";
    for (const int tag : {201, 202}) {
        auto* item = dynamic_cast<MenuItemSprite*>(buttons->itemByTag(tag));
        // The sheet gives item 201 no other look and item 202 only a disabled one, so the looks
        // left out must have been made from the item's own line.
        ASSERT_TRUE(item && item->selectedImage() && item->disabledImage()) << tag;
        EXPECT_EQ(item->contentSize(), (engine::Size{140, 60}));
    }
    int taps = 0;
    buttons->itemByTag(201)->setHandler([&] { ++taps; });
    tap(buttons->itemByTag(201));
    EXPECT_EQ(taps, 1);

    auto* options = screen->childByTag(210)->childByTag<Menu>(50);
    ASSERT_TRUE(options);
    // A menu that is off still gets its items, so the game can switch it on later without building
    // it.
    EXPECT_FALSE(options->isEnabled());
    EXPECT_TRUE(options->itemByTag(1));
    EXPECT_EQ(screen->childByTag(210)->childByTag<Label>(6)->text(), "20K");
}

TEST_F(Scene, ALabelKeepsToItsBoxAndALayerWithAZOrderLiesOnTheRoot) {
    const auto* label = screen->childByTag(210)->childByTag<Label>(7);
    ASSERT_TRUE(label);
    // The size is that of the box in the sheet, 150x36, and not of the text in it.
    EXPECT_EQ(label->contentSize(), (engine::Size{150, 36}));
    EXPECT_EQ(label->hAlign(), HAlign::Right);
    EXPECT_EQ(label->outlineWidth(), 2);
    const auto file = parseJson(files.at("main.ccbi"));
    const Json& written = file["root"]["children"][6]["children"][2];
    // The first colour of the line is the text's and the second the outline's: #ffe278 is
    // 255,226,120 and #281400 is 40,20,0.
    EXPECT_EQ(toJson(written["color"]), "[255,226,120]");
    EXPECT_EQ(toJson(written["outline"]), "[2,[40,20,0]]");

    // Beside the holder of the untagged layers, not in it, so that the z order counts among the tagged ones.
    const auto& children = screen->children();
    // Only the sheet's last fill has z=3. Inside the holder it could not come between the clip at
    // 2 and the menu at 6.
    EXPECT_EQ(std::ranges::count_if(children, [](const Ref<Node>& child) { return child->zOrder() == 3; }),
              1);
}

TEST(SceneSheet, AFaultInATreeNamesItsPlaceAndReason) {
    // Each case is the inside of a sheet, to which the loop adds the outer braces, and a part of
    // the message expected for it.
    const std::pair<const char*, const char*> cases[] = {
        {R"("a.png": ["fill", ["fill", "fill"]])", "only a layer of an animation file can hold others"},
        {R"("a.ccbi": ["blank", {"line": "fill"}])", R"(a layer has no "line")"},
        {R"("a.ccbi": ["blank", [["fill"]]])", "starts with the line of the one that holds them"},
        {R"("a.ccbi": ["blank", "fill off"])", "only a menu or its item can be off"},
        {R"("a.ccbi": ["blank", ["menu", "caption 'A' live"]])", "a menu item is a picture"},
        {R"("a.ccbi": ["blank", "image 'b.png'"])", R"(the sheet draws no "b.png", so give its size)"},
        {R"("a.ccbi": ["blank", {"layer": "fill", "keys": {"Walk": {}}}])", R"(lists no timeline "Walk")"},
        {R"("a.ccbi": ["blank timelines=Walk:0"])", "time must be positive"},
        {R"("a.ccbi": ["blank", ["menu", "clip 20x20"]])", "a menu item is a picture"},
    };
    for (const auto& [entry, reason] : cases) {
        EXPECT_THAT([&] { makeFiles(readSheet("oz.json", std::string("{") + entry + "}")); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(reason)))
            << entry;
    }
}

}  // namespace
}  // namespace artgen
