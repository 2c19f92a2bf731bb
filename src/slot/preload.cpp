/*
 * Lists picture file names in sorted order, either for all symbols or for those found on at least
 * one reel's strip. Both functions pass a filter to picturesOf(), which leaves out the excepted
 * ids itself.
 */
#include "slot/preload.h"

#include <algorithm>

namespace slot {

namespace {

bool holds(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// Symbols that share a name give that name twice, as duplicates are kept.
template <class Keep>
std::vector<std::string> picturesOf(std::span<const SymbolArt> symbols, std::initializer_list<int> except,
                                    Keep keep) {
    std::vector<std::string> pictures;
    for (const SymbolArt& symbol : symbols) {
        if (keep(symbol.id) && !holds(except, symbol.id))
            pictures.push_back(std::string(symbol.name) + ".png");
    }
    std::ranges::sort(pictures);
    return pictures;
}

}  // namespace

std::vector<std::string> symbolPictures(std::span<const SymbolArt> symbols,
                                        std::initializer_list<int> except) {
    return picturesOf(symbols, except, [](int) { return true; });
}

std::vector<std::string> stripPictures(const MachineData& machine, std::initializer_list<int> except) {
    const StripSet& strips = machine.strips;
    // The filter refers to the machine's strips instead of copying them; picturesOf() has finished
    // with it by the time it returns.
    return picturesOf(machine.symbols, except, [&strips](int id) {
        for (int reel = 0; reel < strips.reels(); ++reel) {
            if (holds(strips[reel], id)) return true;
        }
        return false;
    });
}

}  // namespace slot
