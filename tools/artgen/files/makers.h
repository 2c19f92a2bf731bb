// One maker for each type of file. Each returns the entry's file and whatever must lie beside it.
#pragma once

#include "artgen/sheet/sheet.h"

namespace artgen {

// The room left for pay amounts, by the name of the page's picture.
using PayColumns = std::map<std::string, std::vector<Rect>>;

Files makeSpriteSheet(const Sheet& sheet, const Entry& entry, PayColumns& columns);
Files makeAnimation(const Sheet& sheet, const Entry& entry);
std::string makeSound(const Sheet& sheet, const Entry& entry);

// Every file of a sheet, made on all cores. Paths are those of Entry.
Files makeFiles(const Sheet& sheet);

}  // namespace artgen
