// Varudoz: fruit, bars and sevens on five reels of three rows, with 20 lines.
#pragma once

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace varudoz {

// The strips hold these numbers, and the pay pages take TripleSeven to Cherry as one run, 3 to 11,
// so a new symbol must not shift the others.
enum Symbol { Wild = 1, Scatter, TripleSeven, Seven, Bell, TripleBar, DoubleBar, Bar, Lemon, Apple, Cherry };

// Each reel has one Wild and two Scatters. Only on the second do the Scatters stand close enough,
// as 2, 10, 2, to show together in three rows.
inline constexpr slot::StripTable<5, 21> kStrips{{
    {9, 11, 1, 2, 9, 8, 4, 7, 3, 8, 2, 5, 6, 4, 6, 11, 10, 3, 10, 5, 7},
    {9, 6, 1, 8, 9, 3, 6, 7, 4, 8, 11, 2, 10, 2, 4, 5, 6, 10, 11, 7, 5},
    {10, 4, 1, 11, 9, 2, 6, 11, 8, 3, 5, 6, 5, 8, 10, 2, 7, 9, 4, 3, 7},
    {9, 10, 1, 4, 5, 8, 7, 8, 10, 7, 2, 9, 11, 3, 6, 11, 2, 4, 3, 6, 5},
    {11, 4, 1, 10, 3, 8, 2, 6, 9, 3, 8, 7, 9, 5, 11, 6, 5, 2, 10, 4, 7},
}};

// A view of the shared table's first 20 lines, not a copy.
inline constexpr slot::PayLines kLines = std::span(slot::kLines25).first<20>();

// Five wilds win the jackpot instead.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 50, 150, 0}},  {TripleSeven, {3, 30, 90, 300}}, {Seven, {2, 15, 45, 150}},
    {Bell, {2, 12, 36, 120}}, {TripleBar, {1, 10, 30, 100}},   {DoubleBar, {0, 8, 24, 80}},
    {Bar, {0, 5, 15, 50}},    {Lemon, {0, 4, 12, 40}},         {Apple, {0, 3, 9, 30}},
    {Cherry, {0, 2, 6, 20}},
};

inline constexpr slot::LineRules kLineRules{.wilds = Wild, .stoppers = Scatter};

// CSlotClassic::UpdateReelArray() writes these back, so a change made to the machine's own copy
// does not last.
inline constexpr slot::Moduli kModuli{.freeSpinUp = 1379, .freeSpinDown = 47};

}  // namespace varudoz
