// A stacked or mystery block whose symbol is drawn once a spin from a table of twenty, so that every reel
// shows the same one. The strips hold a stand-in where the block lies.
#pragma once

#include "slot/rules/strips.h"

namespace slot {

using StackTable = std::array<int, 20>;

// The block's symbol for a draw of the generator.
constexpr int stackedFor(const StackTable& table, int draw) {
    return table[wrap(draw, static_cast<int>(table.size()))];
}

// The strips with `symbol` in place of every `standIn`.
template <std::size_t Reels, std::size_t Length>
constexpr StripTable<Reels, Length> withStacked(StripTable<Reels, Length> strips, int standIn, int symbol) {
    for (auto& strip : strips) {
        for (int& cell : strip) {
            if (cell == standIn) cell = symbol;
        }
    }
    return strips;
}

}  // namespace slot
