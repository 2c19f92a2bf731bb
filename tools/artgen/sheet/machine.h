// A title's geometry, from the "reels", "layout" and "paylines" of its sheet.
#pragma once

#include "artgen/sheet/json.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

// Below this, y down, the top bar leaves the machine in view.
inline constexpr double kTopBarBottom = 75;
// The plaque with the title's name on the frame over the reels, at its largest, and the least room for it;
// with more room above the reels the name stands on a band.
inline constexpr Size kPlaque{300, 42};
inline constexpr double kLeastPlaque = 26;
inline constexpr double kLeastBand = 62;

// `kitLayout` holds the boxes of the standard cabinet, and `lineCount` is the catalogue's.
Machine readMachine(const Json& sheet, const Json& kitLayout, int lineCount);

}  // namespace artgen
