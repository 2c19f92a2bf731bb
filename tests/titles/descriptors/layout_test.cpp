// Where each title's layout puts its cells, against the bars that every machine shows over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/director.h"
#include "engine/image.h"
#include "hud/game_top.h"
#include "slot/layout.h"
#include "tests/titles/descriptors/packages.h"
#include "titles/registry.h"

namespace {

using engine::Rect;

// The reels that a title shows beside or in place of its window during a feature.
constexpr const char* kFeatureReels[]{"window2", "miniReels", "multiplyReel", "multiplierReel"};
// Reels drawn as drums that run on under the bars, as the title's screen has them: only these rows need stand
// whole.
const std::map<int, std::set<int>> kDrumRows{{61, {2}}};
// Where the cabinet writes the title's name.
constexpr const char* kPlates[]{"logo", "titlePlate"};
// How far right of the screen's middle a title stands its jackpot's amount and plate; the rest stand it in
// the middle.
const std::map<std::string, float> kJackpotRight{
    {"davuvoridor", 50},   {"dedididari", 50}, {"divavuza", 50},    {"dodezorivare", 50},
    {"pirate", 40},        {"ridazavor", 10},  {"riruzavavu", 50},  {"vezizedud", 53},
    {"vuvizovoruraz", 50}, {"zedidare", 7},    {"zidirivuver", 62},
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

// The part of each cell that the window's opening shows.
std::vector<Rect> shownCells(const slot::Layout& layout, const std::set<int>& rows) {
    const Rect opening = layout.has("reelClip") ? layout.box("reelClip") : layout.window;
    std::vector<Rect> cells;
    for (int reel = 0; reel < layout.reels; ++reel) {
        for (int row = 0; row < layout.rowsOf(reel); ++row) {
            if (!rows.empty() && !rows.contains(row)) continue;
            const engine::Vec2 centre = layout.cellCentre({reel, row});
            const Rect cell{centre - engine::Vec2{layout.cell.width, layout.cell.height} / 2, layout.cell};
            const float bottom = std::max(cell.y, opening.y);
            const float top = std::min(cell.maxY(), opening.maxY());
            if (top > bottom) cells.push_back({cell.x, bottom, cell.width, top - bottom});
        }
    }
    return cells;
}

class Layouts : public test::Packages {
protected:
    // The heights of the pictures that the title shows as its console, in one mode or another.
    std::vector<std::pair<std::string, float>> consoleHeights(const slot::Title& title) const {
        std::vector<std::pair<std::string, float>> heights;
        for (const auto& file : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(folder.path()) / title.folder)) {
            const std::string name = file.path().filename().string();
            if (file.path().extension() != ".png" || name.find("menu") == std::string::npos) continue;
            const auto bytes = engine::readFile(file.path().string());
            const auto size = bytes ? engine::Image::measure(*bytes) : std::nullopt;
            heights.emplace_back(name, size ? size->height : 0);
        }
        return heights;
    }

    // How far down from the top of the machine's screen its top bar reaches.
    static float topBarHeight() {
        const auto bar = CGameTopInterface::create();
        return bar->getTopSize().height;
    }
};

// In every window size that a phone may have, and in every window a title plays in, each cell stands whole
// between the top bar and the title's console, whichever of its pictures the console shows, and clear of the
// plate with the title's name.
TEST_F(Layouts, ShowEveryCellWholeBetweenTheBars) {
    const float underTopBar = slot::kScreen.height - topBarHeight();
    for (const engine::Size window : {engine::Size{960, 640}, {1136, 640}, {960, 720}, {1136, 720}}) {
        engine::Director::instance().setFrameSize(window);
        slot::fitScreen();
        const Rect visible = engine::Director::instance().visibleRect();
        EXPECT_EQ(visible, (Rect{{}, slot::kScreen})) << window.width << "x" << window.height;
    }
    for (const slot::Title* title : titles::all()) {
        SCOPED_TRACE(engine::format("%d %s", title->gameType, title->folder.c_str()));
        unpack(*title);
        const slot::Layout layout = slot::Layout::load(title->folder);
        const float overConsole = layout.box("menu").maxY();
        for (const auto& [name, height] : consoleHeights(*title))
            EXPECT_EQ(height, layout.box("menu").height) << name << " is not as high as the console";
        const auto drum = kDrumRows.find(title->gameType);
        const std::vector<Rect> cells =
            shownCells(layout, drum == kDrumRows.end() ? std::set<int>{} : drum->second);
        ASSERT_FALSE(cells.empty());
        std::vector<std::pair<std::string, Rect>> shown;
        for (const Rect& cell : cells) shown.emplace_back("a cell", cell);
        for (const char* reels : kFeatureReels) {
            if (layout.has(reels)) shown.emplace_back(reels, layout.box(reels));
        }
        // The lowest and the highest, so that a title fails once for each bar.
        const auto lowest = std::ranges::min(shown, {}, [](const auto& item) { return item.second.y; });
        const auto highest = std::ranges::max(shown, {}, [](const auto& item) { return item.second.maxY(); });
        EXPECT_GE(lowest.second.y, overConsole) << lowest.first << " runs under the console";
        EXPECT_LE(highest.second.maxY(), underTopBar) << highest.first << " runs under the top bar";
        for (const char* plate : kPlates) {
            if (!layout.has(plate)) continue;
            EXPECT_FALSE(std::ranges::any_of(
                cells, [&](const Rect& cell) { return overlap(cell, layout.box(plate)); }))
                << "the " << plate << " covers a cell";
        }
    }
}

// The jackpot's plate and the amount on it stand across the screen's middle, or where the title has its own.
TEST_F(Layouts, StandTheJackpotWhereEachTitlePlacesIt) {
    for (const slot::Title* title : titles::all()) {
        unpack(*title);
        const slot::Layout layout = slot::Layout::load(title->folder);
        if (!layout.has("jackpot")) continue;
        const auto right = kJackpotRight.find(title->folder);
        EXPECT_FLOAT_EQ(layout.box("jackpot").center().x,
                        slot::kScreen.width / 2 + (right == kJackpotRight.end() ? 0 : right->second))
            << title->gameType << " " << title->folder;
    }
}

}  // namespace
