// What tests take from the catalogue, so that a title added to it changes none of them.
#pragma once

#include <iterator>

#include "catalogue/machines.h"

namespace test {

// A game type that no title has: the types ascend, so one past the last.
inline constexpr int kNoTitleType = std::end(catalogue::kMachines)[-1].type + 1;
inline constexpr int kTitles = static_cast<int>(std::size(catalogue::kMachines));

}  // namespace test
