/*
 * Fills a title's descriptor from the catalogue row of its game type, overwriting whatever name,
 * folder, lines and reel sets it came with.
 */
#include "slot/title.h"

#include <algorithm>
#include <stdexcept>

#include "core/slot_info.h"

namespace slot {

Title catalogued(Title own) {
    static const std::vector<CSlotInfo> catalogue = core::builtInCatalogue();
    const auto row = std::ranges::find(catalogue, own.gameType, &CSlotInfo::GetSlotType);
    if (row == catalogue.end())
        throw std::logic_error("the catalogue has no row for game type " + std::to_string(own.gameType));
    own.name = row->GetSlotName();
    own.folder = row->GetSlotSystemName();
    own.machine.betLines = row->GetSlotBetLineCount();
    // 100 line bets over 25 lines give 4 sets.
    own.machine.reelSets = row->GetSlotSpinLineBets() / row->GetSlotBetLineCount();
    return own;
}

}  // namespace slot
