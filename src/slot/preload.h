// The pictures that the machine loader decodes behind its loading picture, where a title's list follows from
// its symbols.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "slot/machine_data.h"

namespace slot {

// Each symbol's sheet ("NAME.png"), but those of the ids in `except`, in the order of their names.
std::vector<std::string> symbolPictures(std::span<const SymbolArt> symbols,
                                        std::initializer_list<int> except = {});
// The same for the symbols that the opening strips hold.
std::vector<std::string> stripPictures(const MachineData& machine, std::initializer_list<int> except = {});

}  // namespace slot
