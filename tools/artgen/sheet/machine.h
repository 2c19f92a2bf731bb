// A title's geometry, from the "reels", "layout" and "paylines" of its sheet.
#pragma once

#include "artgen/sheet/json.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

// `kitLayout` holds the boxes of the standard cabinet, and `lineCount` is the catalogue's.
Machine readMachine(const Json& sheet, const Json& kitLayout, int lineCount);

}  // namespace artgen
