// Where the farm's won lines are drawn, and the roads that their trucks take, in screen points.
#pragma once

#include <array>
#include <span>

#include "slot/win_lines.h"
#include "titles/farm/rules.h"

namespace farm {

extern const std::array<slot::LinePath, kLines> kWinLinePaths;
extern const std::array<std::span<const engine::Vec2>, kLines> kTruckPaths;

}  // namespace farm
