// One maker for each type of file. Each returns the entry's file and whatever must lie beside it.
#pragma once

#include "artgen/draw/image.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

// The room left for pay amounts, by the name of the page's picture.
using PayColumns = std::map<std::string, std::vector<Rect>>;

// Named pictures, and one texture with a .plist that finds them in it. With `bleed`, a frame drawn between
// pixels keeps edges as soft as its picture's own would be.
using Frames = std::vector<std::pair<std::string, Image>>;

Files makeSpriteSheet(const Sheet& sheet, const Entry& entry, PayColumns& columns);
Files packFrames(const Frames& frames, const std::filesystem::path& plist,
                 const std::filesystem::path& texture, bool bleed);
// Frames that the files of a folder share, by the sheet that will hold them.
using SharedFrames = std::map<std::filesystem::path, std::map<std::string, Image>>;
// The sheet that a folder's pictures share (Entry::onSheet), where they are named by their paths.
inline constexpr auto kFolderSheet = "pictures.plist";

// A symbol's animation of one picture leaves it in `shared`, on the sheet of its folder's symbols, so that
// the reels draw all of them from one texture.
Files makeAnimation(const Sheet& sheet, const Entry& entry, SharedFrames& shared);
std::string makeSound(const Sheet& sheet, const Entry& entry);

// Every file of a sheet, made on all cores. Paths are those of Entry.
Files makeFiles(const Sheet& sheet);

}  // namespace artgen
