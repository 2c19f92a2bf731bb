#include "tests/support/stage.h"

namespace {

using namespace engine;
using testing::ElementsAre;

struct Animations : test::Stage {
    Animations() {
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
    EXPECT_FALSE(leaf->isVisible());

    wait(0.5f);
    EXPECT_NEAR(leaf->position().x, 100, 0.1);
    EXPECT_TRUE(leaf->isVisible());
    wait(1.5f);
    EXPECT_EQ(leaf->position().x, 20) << "back at its own value in the next timeline";
    EXPECT_THAT(ends, ElementsAre("Default Timeline", "once", "idle", "idle"));
}

TEST_F(Animations, WhatIsMissingOrCorruptIsCountedAndEndsAtOnce) {
    folder.write("cut.ccbi", R"({"root": {"children": [)");
    folder.write("typed.ccbi", R"({"root": {"position": "here", "tracks": 4}})");
    folder.write("self.ccbi", R"({"root": {"children": [{"type": "animation", "file": "self.ccbi"}]}})");
    int ends = 0;
    for (const char* path : {"absent", "cut", "typed", "self.ccbi", "pack/door"}) {
        show(Animation::create(path))->play("no such timeline", [&] { ++ends; });
    }
    step();
    EXPECT_EQ(ends, 5);
    EXPECT_THAT(takeMissingAssets(), ElementsAre("absent.ccbi", "cut.ccbi", "self.ccbi", "typed.ccbi"));
}

}  // namespace
