// The symbols that a machine shows, and the small types that name its parts. Row 0 is the bottom row.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

struct CReelPosition {
    int reel = 0;
    int row = 0;

    bool operator==(const CReelPosition&) const = default;
};

namespace slot {

constexpr int kMaxReels = 9;
constexpr int kMaxRows = 6;

// The ids that most titles give these two.
constexpr int kJackpotSymbol = 1;
constexpr int kScatterSymbol = 2;

using Cell = CReelPosition;
using PerReel = std::array<int, kMaxReels>;
// The strip position in each reel's bottom row.
using Stops = PerReel;
// How far each reel is drawn below its stop, in points.
using Offsets = PerReel;

// Modulo that is never negative.
constexpr int wrap(int position, int length) {
    const int rest = position % length;
    return rest < 0 ? rest + length : rest;
}

class SymbolSet {
public:
    constexpr SymbolSet() = default;
    constexpr SymbolSet(int symbol) : SymbolSet({symbol}) {}
    constexpr SymbolSet(std::initializer_list<int> symbols) {
        for (const int symbol : symbols) m_symbols.at(m_size++) = symbol;
    }

    constexpr bool contains(int symbol) const {
        for (int i = 0; i < m_size; ++i) {
            if (m_symbols[i] == symbol) return true;
        }
        return false;
    }

private:
    std::array<int, 24> m_symbols{};
    int m_size = 0;
};

class Window {
public:
    using Column = std::array<int, kMaxRows>;

    constexpr Window() = default;
    constexpr Window(int reels, int rows) : m_reels(reels), m_rows(rows) {}
    // A staggered window, whose reels show rows of their own number; `rows()` is the most of them.
    constexpr Window(int reels, const std::array<int, kMaxReels>& reelRows) : m_reels(reels), m_rows(1) {
        for (int reel = 0; reel < reels; ++reel) m_rows = std::max(m_rows, reelRows[reel]);
        for (int reel = 0; reel < reels; ++reel) {
            if (reelRows[reel] > 0 && reelRows[reel] < m_rows) m_reelRows[reel] = reelRows[reel];
        }
    }
    // Written as it looks: the top row first.
    static Window fromRows(std::initializer_list<std::initializer_list<int>> rows);

    constexpr int reels() const { return m_reels; }
    constexpr int rows() const { return m_rows; }
    // The rows that the reel shows: rows() but on a staggered window.
    constexpr int rowsOf(int reel) const { return m_reelRows[reel] > 0 ? m_reelRows[reel] : m_rows; }
    constexpr bool shows(Cell cell) const {
        return cell.reel >= 0 && cell.reel < m_reels && cell.row >= 0 && cell.row < rowsOf(cell.reel);
    }
    constexpr Column& operator[](int reel) { return m_columns[reel]; }
    constexpr const Column& operator[](int reel) const { return m_columns[reel]; }
    constexpr int& operator[](Cell cell) { return m_columns[cell.reel][cell.row]; }
    constexpr int operator[](Cell cell) const { return m_columns[cell.reel][cell.row]; }

    int countOnReel(const SymbolSet& symbols, int reel) const;
    // On the first `reels` reels.
    int count(const SymbolSet& symbols, int reels = kMaxReels) const;
    // Reel by reel, each from the bottom up.
    std::vector<Cell> find(const SymbolSet& symbols) const;

    bool operator==(const Window&) const = default;

private:
    std::array<Column, kMaxReels> m_columns{};
    int m_reels = 5;
    int m_rows = 3;
    std::array<int, kMaxReels> m_reelRows{};  // 0 where a reel shows all rows
};

}  // namespace slot
