// Where things are on a machine's screen, read from the layout.json that comes with its pictures, so that
// code and art can't disagree. Screen points, y up.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "slot/rules/window.h"

namespace slot {

inline constexpr engine::Size kScreen{960, 640};

// A machine is laid out in kScreen's points whatever the window, stretched over all of it.
void fitScreen();

class Layout {
public:
    // A missing or corrupt file is reported, and gives a plain five by three layout.
    static Layout load(const std::string& folder);

    // One of the kit's ("window", "spinButton") or one that the title's art sheet names. An unknown one is
    // reported as a missing asset.
    engine::Rect box(std::string_view name) const;
    bool has(std::string_view name) const { return m_boxes.contains(name); }
    // What a pay-table page (from 1) leaves free for a column of amounts (from 0), in the page's own points.
    engine::Rect payColumn(int page, int column) const;

    engine::Vec2 pitch() const { return {cell.width + gap.x, cell.height + gap.y}; }
    // The rows that the reel shows: `rows` but in a staggered window.
    int rowsOf(int reel) const { return reelRows[reel] > 0 ? std::min(reelRows[reel], rows) : rows; }
    bool isStaggered() const { return reelRows != PerReel{}; }
    // An empty window of this shape.
    Window shape() const {
        PerReel shown{};
        for (int reel = 0; reel < reels; ++reel) shown[reel] = rowsOf(reel);
        return {reels, shown};
    }
    // From the window's lower left corner, as on the symbol layers.
    engine::Vec2 cellInWindow(Cell at) const {
        return engine::Vec2{at.reel * pitch().x, at.row * pitch().y + reelLift[at.reel]} + cell.center();
    }
    engine::Vec2 cellCentre(Cell at) const { return window.origin() + cellInWindow(at); }
    engine::Rect reelBox(int reel) const {
        if (reelRows[reel] <= 0) return {window.x + reel * pitch().x, window.y, cell.width, window.height};
        return {window.x + reel * pitch().x, window.y + reelLift[reel], cell.width,
                rowsOf(reel) * pitch().y - gap.y};
    }

    int reels = 5;
    int rows = 3;
    engine::Size cell{140, 140};
    engine::Vec2 gap;
    engine::Rect window{130, 120, 700, 420};  // tight around the cells
    // A staggered window: the reels that show fewer rows, and how far up each reel's cells stand.
    PerReel reelRows{};
    std::array<float, kMaxReels> reelLift{};

private:
    std::string m_path;
    std::map<std::string, engine::Rect, std::less<>> m_boxes;
    std::map<int, std::vector<engine::Rect>> m_payColumns;
};

}  // namespace slot
