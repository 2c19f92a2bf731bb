// The reel strips in play. A reel that rests at stop p shows position p + k of its strip in row k.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "slot/rules/window.h"

namespace slot {

// constexpr slot::StripTable<5, 21> kStrips{{{9, 11, 1, ...}, ...}};
template <std::size_t Reels, std::size_t Length>
using StripTable = std::array<std::array<int, Length>, Reels>;

// Turns a table that lists each reel from the top down into play order: position k takes entry `first` - k.
template <std::size_t Reels, std::size_t Length>
constexpr StripTable<Reels, Length> readBackwards(const StripTable<Reels, Length>& stored, int first) {
    StripTable<Reels, Length> strips{};
    for (std::size_t reel = 0; reel < Reels; ++reel) {
        for (int k = 0; k < static_cast<int>(Length); ++k)
            strips[reel][k] = stored[reel][wrap(first - k, Length)];
    }
    return strips;
}

// A view of strips of any length, as one type: the machine data holds one of a constant table, and the
// machine copies its strips in play from one.
class StripSet {
public:
    constexpr StripSet() = default;
    template <std::size_t Reels, std::size_t Length>
    constexpr StripSet(const StripTable<Reels, Length>& table) : m_count(Reels) {
        static_assert(Reels <= kMaxReels);
        for (std::size_t reel = 0; reel < Reels; ++reel) m_reels[reel] = table[reel];
    }

    constexpr bool empty() const { return m_count == 0; }
    constexpr int reels() const { return m_count; }
    constexpr int length(int reel = 0) const { return static_cast<int>(m_reels[reel].size()); }
    constexpr std::span<const int> operator[](int reel) const { return m_reels[reel]; }

private:
    std::array<std::span<const int>, kMaxReels> m_reels{};
    int m_count = 0;
};

class Strips {
public:
    // Stands for any symbol in the picture given to findStops().
    static constexpr int kAny = -1000;

    Strips() = default;
    explicit Strips(const StripSet& set) { load(set); }

    // Cheap enough for every frame: it allocates only when a strip grows.
    void load(const StripSet& set);
    void loadReel(int reel, std::span<const int> symbols);

    int reels() const { return static_cast<int>(m_strips.size()); }
    int length(int reel = 0) const { return static_cast<int>(m_strips[reel].size()); }
    std::span<int> operator[](int reel) { return m_strips[reel]; }
    std::span<const int> operator[](int reel) const { return m_strips[reel]; }
    // Any position will do: it wraps.
    int& at(int reel, int position) { return m_strips[reel][wrap(position, length(reel))]; }
    int at(int reel, int position) const { return m_strips[reel][wrap(position, length(reel))]; }

    void replace(const SymbolSet& symbols, int with);
    void replaceOnReel(int reel, const SymbolSet& symbols, int with);

    Window window(const Stops& stops, int rows) const;
    // Of that shape, which may be staggered; the cells that it does not show hold 0.
    Window window(const Stops& stops, const Window& shape) const;
    // The first stops that show `picture`, if every reel has one.
    std::optional<Stops> findStops(const Window& picture) const;

private:
    std::vector<std::vector<int>> m_strips;
};

}  // namespace slot
