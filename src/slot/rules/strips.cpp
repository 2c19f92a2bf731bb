/*
 * Holds a strip of symbols for each reel and reads windows from them. Loading overwrites strips,
 * replacements change them in place until the next load, and the window functions only read.
 * `findStops` goes the other way, from a picture to stops that show it.
 */
#include "slot/rules/strips.h"

#include <algorithm>

namespace slot {

void Strips::load(const StripSet& set) {
    m_strips.resize(set.reels());
    for (int reel = 0; reel < set.reels(); ++reel) loadReel(reel, set[reel]);
}

void Strips::loadReel(int reel, std::span<const int> symbols) {
    // Reels passed over by the growth get empty strips, which must be loaded before a window is
    // read.
    if (reel >= reels()) m_strips.resize(reel + 1);
    std::vector<int>& strip = m_strips[reel];
    // Most often, in every frame of a spin, a strip of the same length: copied over in place.
    if (strip.size() == symbols.size()) {
        std::copy(symbols.data(), symbols.data() + symbols.size(), strip.data());
    } else {
        strip.assign(symbols.begin(), symbols.end());
    }
}

void Strips::replace(const SymbolSet& symbols, int with) {
    for (int reel = 0; reel < reels(); ++reel) replaceOnReel(reel, symbols, with);
}

void Strips::replaceOnReel(int reel, const SymbolSet& symbols, int with) {
    std::ranges::replace_if(
        m_strips[reel], [&](int symbol) { return symbols.contains(symbol); }, with);
}

Window Strips::window(const Stops& stops, int rows) const {
    Window shown(reels(), rows);
    for (int reel = 0; reel < reels(); ++reel) {
        const std::vector<int>& strip = m_strips[reel];
        const int length = static_cast<int>(strip.size());
        // Wrapped once, then reset at the strip's end: stop 25 on a strip of 26 reads positions
        // 25, 0 and 1.
        for (int row = 0, position = wrap(stops[reel], length); row < rows; ++row) {
            shown[reel][row] = strip[position];
            if (++position == length) position = 0;
        }
    }
    return shown;
}

Window Strips::window(const Stops& stops, const Window& shape) const {
    // Starting from a copy, reels of the shape beyond the strips keep their cells.
    Window shown = shape;
    for (int reel = 0; reel < std::min(reels(), shape.reels()); ++reel) {
        for (int row = 0; row < shape.rows(); ++row)
            shown[reel][row] = row < shape.rowsOf(reel) ? at(reel, stops[reel] + row) : 0;
    }
    return shown;
}

std::optional<Stops> Strips::findStops(const Window& picture) const {
    const auto shows = [&](int reel, int stop) {
        for (int row = 0; row < picture.rows(); ++row) {
            if (picture[reel][row] != kAny && picture[reel][row] != at(reel, stop + row)) return false;
        }
        return true;
    };
    Stops stops{};
    // Each reel is searched alone from stop 0, so the lowest match wins. One reel without a match
    // fails the whole search, and reels beyond the picture stay at 0.
    for (int reel = 0; reel < std::min(reels(), picture.reels()); ++reel) {
        while (!shows(reel, stops[reel])) {
            if (++stops[reel] == length(reel)) return std::nullopt;
        }
    }
    return stops;
}

}  // namespace slot
