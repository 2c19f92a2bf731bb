// A sheet read from its file: every pattern expanded and every style applied. See docs/art.md.
#pragma once

#include <filesystem>

#include "artgen/sheet/layer.h"

namespace artgen {

inline constexpr Size kScreen{960, 640};

// Where a picture stands in a run of frames.
struct Phase {
    size_t index = 0, count = 1;

    // Below 1, so that the last frame leads back to the first.
    double looping() const { return static_cast<double>(index) / count; }
    // Ends at 1.
    double once() const { return (index + 1.0) / count; }
    bool moving() const { return count > 1; }
};

struct Entry {
    std::string path;  // from the package's folder; from the app's assets when it starts with a slash
    Recipe recipe;
    Phase phase;
    std::vector<Entry> frames;  // of a sprite sheet that names them
    std::string json;           // of an animation file written out in full
    bool onSheet = false;       // its pictures also lie on the sheet that its folder's share
};

struct Machine {
    int reels = 5, rows = 3;
    Size cell, gap;
    // A staggered window: the rows of each reel, and how far up its cells stand, in points. Empty if every
    // reel shows all the rows from the bottom.
    std::vector<int> reelRows;
    std::vector<double> reelLift;
    std::map<std::string, Rect> boxes;       // y up, as in the game
    std::vector<std::vector<int>> payLines;  // the row on each reel, 0 at the bottom

    int rowsOf(int reel) const { return reel < std::ssize(reelRows) ? reelRows[reel] : rows; }
    double liftOf(int reel) const { return reel < std::ssize(reelLift) ? reelLift[reel] : 0; }
    // y down, for painting.
    Rect onScreen(const std::string& box) const { return choose(boxes, box, "box").flipped(kScreen.h); }
};

struct Sheet {
    std::string origin;   // for messages
    std::string package;  // empty for the app's own assets
    Palette palette;
    Layer theme;  // its text is the title's name
    std::optional<Machine> machine;
    std::vector<Entry> entries;

    // The picture whose name, less folder and extension, is `name` or ends with "_name"; else null.
    const Entry* findPicture(const std::string& name) const;
};

// The line of art/machines.json for each package.
using Themes = std::map<std::string, std::string>;

Themes readThemes(const std::string& text);
// The package that a title's sheet is for, and what it adds to that package's theme.
std::pair<std::string, std::string> readPackageAndTheme(const std::string& text, const std::string& folder);
Sheet readSheet(const std::string& origin, const std::string& text, const std::string& package = "",
                const std::string& theme = "");
// The text of a sheet of the pictures that stand for a machine in the app's own screens.
std::string lobbySheetText(const std::string& package);

}  // namespace artgen
