// Pinocchio: 25 lines with three kinds of wild. Two or more reels covered by one animal turn wild, a fairy
// multiplies the lines it stands on by its row's multiplier, and three scatters start five free spins in
// which the puppet is the Pinocchio wild.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace pinocchio {

enum Symbol {
    Geppetto = 1,  // the jackpot wild
    Scatter,
    Puppet,
    Cricket,
    Fox,
    Cat,
    Donkey,
    Ace,
    King,
    Queen,
    Jack,
    PinocchioWild,  // on the free-spin strips, and what the cells of a wild animal reel count as
    Fairy,          // the multiplier wild, on reel 3
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kScatterThreshold = 3;
constexpr int kFreeSpins = 5;
constexpr int kWildReelsToFix = 2;
// The base set changes every ten paid spins and comes round again after thirty.
constexpr int kSpinsPerSet = 10;
constexpr int kSetCycle = 30;

using Table = slot::StripTable<kReels, kStripLength>;

// Each reel listed from the top down, as the reels show them turning.
inline constexpr Table kBase1{{
    {1, 8, 11, 3, 3, 3, 10, 8, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 9, 10, 11, 9},
    {1, 9, 11, 5, 5, 5, 2, 7, 7, 7, 10, 3, 3, 3, 8, 9, 2, 10, 11, 4, 4, 4, 6, 6, 6, 8},
    {1, 6, 6, 6, 10, 9, 4, 4, 4, 8, 10, 13, 7, 7, 7, 2, 5, 5, 5, 9, 11, 2, 8, 3, 3, 3},
    {1, 10, 4, 4, 4, 2, 11, 6, 6, 6, 2, 3, 3, 3, 5, 5, 5, 7, 7, 7, 2, 8, 9, 10, 11, 9},
    {1, 10, 9, 3, 3, 3, 11, 10, 8, 11, 4, 4, 4, 8, 5, 5, 5, 9, 6, 6, 6, 7, 7, 7, 11, 8},
}};
inline constexpr Table kBase2{{
    {1, 7, 7, 7, 11, 4, 4, 4, 9, 10, 5, 5, 5, 8, 11, 3, 3, 3, 10, 8, 3, 6, 6, 6, 8, 9},
    {1, 3, 3, 3, 9, 11, 5, 5, 5, 7, 7, 7, 10, 2, 8, 9, 10, 11, 4, 4, 4, 2, 8, 6, 6, 6},
    {1, 4, 4, 4, 3, 3, 3, 6, 6, 6, 2, 9, 8, 10, 11, 7, 7, 7, 2, 5, 5, 5, 9, 13, 10, 8},
    {1, 8, 9, 2, 10, 11, 2, 6, 6, 6, 3, 3, 3, 5, 5, 5, 4, 4, 4, 7, 7, 7, 2, 10, 11, 9},
    {1, 10, 4, 4, 4, 7, 7, 7, 9, 3, 3, 3, 11, 10, 8, 11, 5, 5, 5, 8, 9, 6, 6, 6, 11, 8},
}};
inline constexpr Table kBase3{{
    {1, 9, 6, 6, 6, 8, 11, 3, 3, 3, 10, 8, 3, 4, 4, 4, 5, 5, 5, 8, 9, 10, 7, 7, 7, 11},
    {1, 4, 4, 4, 9, 11, 2, 5, 5, 5, 10, 7, 7, 7, 3, 3, 3, 8, 9, 2, 10, 11, 6, 6, 6, 8},
    {1, 7, 7, 7, 6, 6, 6, 10, 9, 4, 4, 4, 2, 8, 10, 13, 5, 5, 5, 9, 11, 2, 8, 3, 3, 3},
    {1, 4, 4, 4, 2, 6, 6, 6, 10, 11, 2, 5, 5, 5, 7, 7, 7, 2, 8, 9, 10, 3, 3, 3, 11, 9},
    {1, 9, 8, 6, 6, 6, 11, 8, 3, 3, 3, 11, 10, 8, 11, 4, 4, 4, 5, 5, 5, 10, 9, 7, 7, 7},
}};
// No scatter and no fairy; the puppet is the Pinocchio wild.
inline constexpr Table kFreeSpin{{
    {1, 5, 5, 5, 7, 7, 7, 8, 4, 4, 4, 10, 8, 9, 11, 10, 12, 12, 12, 9, 10, 11, 12, 6, 6, 6},
    {1, 12, 8, 5, 5, 5, 11, 6, 6, 6, 9, 11, 7, 7, 7, 8, 12, 12, 12, 10, 8, 9, 10, 4, 4, 4},
    {1, 9, 8, 6, 6, 6, 11, 4, 4, 4, 7, 7, 7, 12, 10, 11, 12, 12, 12, 5, 5, 5, 11, 8, 9, 10},
    {1, 7, 7, 7, 9, 5, 5, 5, 9, 11, 8, 9, 10, 12, 8, 10, 12, 12, 12, 11, 4, 4, 4, 6, 6, 6},
    {1, 11, 12, 4, 4, 4, 11, 6, 6, 6, 9, 10, 8, 11, 7, 7, 7, 12, 12, 12, 5, 5, 5, 8, 9, 10},
}};
// Shown at stop 0 as the machine opens and when the free spins end.
inline constexpr Table kShowcase{{
    {1, 1, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {4, 5, 6, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {7, 8, 9, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {10, 11, 11, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
}};
// Shown at stop 0 as the free spins begin: a column of puppets on every reel.
inline constexpr Table kBonusShowcase{{
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {3, 3, 3, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
}};

// Position p of a reel takes listed entry 2 - p, so that a reel at stop 0 shows entries 0, 1, 2 from the top.
constexpr int kFirstInPlay = 2;
constexpr Table inPlayOrder(const Table& listed) { return slot::readBackwards(listed, kFirstInPlay); }

enum class StripSet { Showcase, BonusShowcase, FreeSpin, Base1, Base2, Base3 };

// The showcases win over the mode, and the paid spins so far choose the base set.
constexpr StripSet chooseStrips(bool showcase, bool bonusShowcase, bool freeSpins, int paidSpins) {
    if (showcase) return StripSet::Showcase;
    if (bonusShowcase) return StripSet::BonusShowcase;
    if (freeSpins) return StripSet::FreeSpin;
    if (paidSpins >= kSpinsPerSet && paidSpins < 2 * kSpinsPerSet) return StripSet::Base2;
    if (paidSpins >= 2 * kSpinsPerSet && paidSpins < kSetCycle) return StripSet::Base3;
    return StripSet::Base1;
}

constexpr const Table& listedStrips(StripSet set) {
    constexpr const Table* kTables[]{&kShowcase, &kBonusShowcase, &kFreeSpin, &kBase1, &kBase2, &kBase3};
    return *kTables[static_cast<int>(set)];
}

inline constexpr slot::Moduli kModuli{.hitUp = 108, .hitDown = 76, .freeSpinUp = 1188, .freeSpinDown = 41};

// Multiples of the line bet for two to five; the three wilds share a row.
inline constexpr slot::PayTable kPays{
    {Geppetto, {2, 15, 45, 150}}, {Puppet, {1, 9, 27, 90}}, {Cricket, {1, 7, 21, 70}}, {Fox, {1, 7, 21, 70}},
    {Cat, {0, 5, 15, 50}},        {Donkey, {0, 5, 15, 50}}, {Ace, {0, 4, 12, 40}},     {King, {0, 3, 9, 30}},
    {Queen, {0, 2, 6, 20}},       {Jack, {0, 1, 3, 10}},
};

// One entry is drawn for each row of every spin.
inline constexpr std::array<int, 10> kFairyMultipliers{2, 2, 2, 2, 2, 2, 3, 3, 3, 4};
using RowMultipliers = std::array<int, kRows>;
constexpr int kLeastMultiplier = 2;
constexpr int kMostMultiplier = 4;

constexpr bool isWild(int symbol) { return symbol == Geppetto || symbol == PinocchioWild || symbol == Fairy; }
constexpr bool isAnimal(int symbol) { return symbol >= Cricket && symbol <= Donkey; }

struct Pay {
    Money pay = 0;  // in line bets
    bool jackpot = false;
};

// A run of `count` led by the line's first symbol. Five Geppettos win the jackpot and pay nothing; on a
// machine of the jackpot party four leading ones win it too, and the run keeps its pay.
constexpr Pay payOf(slot::Line line, int count, bool party) {
    const int first = line[0];
    if (count < 2 || count > kReels) return {};
    if (isWild(first)) {
        if (count == kReels && slot::leadingCount(line, Geppetto) == kReels) return {0, true};
        return {kPays.pay(Geppetto, count), party && count >= 4 && slot::leadingCount(line, Geppetto) >= 4};
    }
    if (first >= Puppet && first <= Jack) return {kPays.pay(first, count)};
    return {};
}

// One line's reading: the better of the substituted run and the run of wilds, with the fairies' multipliers
// of the rows they stand in added up.
struct LineRead {
    int count = 0;
    Money pay = 0;  // in line bets, before the fairies
    int multiplierSum = 0;
    bool jackpot = false;

    // What the fairies add to the line's pay, in line bets.
    constexpr Money extra() const { return multiplierSum >= 2 && pay > 0 ? pay * (multiplierSum - 1) : 0; }
    constexpr bool isHit() const { return pay > 0 || count == kReels; }
};

// `rows[reel]` is the row the line crosses there; `multipliers` those of the rows this spin.
constexpr LineRead readLine(slot::Line line, const slot::PayLine& rows, const RowMultipliers& multipliers,
                            bool party) {
    std::array<int, kReels> a{};
    for (int reel = 0; reel < kReels; ++reel) a[reel] = line[reel];
    int countA = 1, sumA = 0;
    for (; countA < kReels; ++countA) {
        const int next = a[countA];
        if (next == Scatter) break;
        if (isWild(a[0]) && !isWild(next)) a[0] = next;
        if (next == Fairy) {
            sumA += multipliers[rows[countA]];
        } else if (next != a[0] && next != Geppetto && next != PinocchioWild) {
            break;
        }
    }
    int countB = 1, sumB = 0;
    for (; countB < kReels; ++countB) {
        const int next = line[countB];
        if (next == Fairy) {
            sumB += multipliers[rows[countB]];
        } else if (next != Geppetto && next != PinocchioWild) {
            break;
        }
    }
    const Pay payA = payOf(a, countA, party);
    const Pay payB = payOf(line, countB, party);
    const bool jackpot = payA.jackpot || payB.jackpot;
    if (payA.pay < payB.pay) return {countB, payB.pay, sumB, jackpot};
    return {countA, payA.pay, sumA, jackpot};
}

// The reels whose three cells all show one animal, where at least two show the same one.
constexpr std::array<bool, kReels> fixedWildReels(const slot::Window& window) {
    std::array<bool, kReels> fixed{};
    for (int animal = Cricket; animal <= Donkey; ++animal) {
        std::array<bool, kReels> covered{};
        int reels = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            covered[reel] = window.countOnReel(animal, reel) == kRows;
            reels += covered[reel];
        }
        if (reels < kWildReelsToFix) continue;
        for (int reel = 0; reel < kReels; ++reel) fixed[reel] = fixed[reel] || covered[reel];
    }
    return fixed;
}

}  // namespace pinocchio
