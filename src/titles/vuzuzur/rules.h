// Vuzuzur: 25 lines, Vuzuzur symbols that the Medusa turns to stone for a respin in which the stones are
// wild, a lightning super wild over one reel, and eight bonus spins with a black Pegasus that marks Vuzuzur
// cells and four artifacts that raise an all-wins multiple.
#pragma once

#include <array>
#include <vector>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace vuzuzur {

enum Symbol {
    Wild = 1,      // Andromeda
    Scatter,       // Pegasus, on reels 2 to 4 of the base game's strips
    Medusa,        // on reel 5 only
    BlackPegasus,  // on reel 5 of the bonus strips only
    Cracked,       // never on a strip: what a stone or the super wild counts as, a wild with pays of its own
    Vuzuzur,
    Shield,
    Shoe,
    Helmet,
    Sword,
    A,
    K,
    Q,
    J,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 26;
constexpr int kScattersToTrigger = 3;
constexpr int kBonusSpins = 8;
// The reels that a stone or a black mark can cover.
constexpr int kMarkedReels = 4;
constexpr int kArtifacts = 4;
// A paid spin gets the super wild with a chance of one in this many.
constexpr int kLightningChance = 20;
// Steps for which every reel keeps running while the lightning strikes.
constexpr int kLightningPause = 65;
inline constexpr std::array kSuperWildReels{1, 2, 2, 3, 3, 3};
// A respin win of this many line bets is counted in line by line.
constexpr Money kBigRespinBets = 75;

using Table = slot::StripTable<kReels, kStripLength>;

// In play order, each from position 0. Shown once as the bonus opens: its top row holds five wilds.
inline constexpr Table kBonusEntryStrips{{
    {12, 8, 1, 8, 12, 10, 11, 7, 9, 11, 11, 9, 4, 6, 9, 7, 8, 10, 4, 5, 10, 7, 8, 11, 11, 5},
    {11, 7, 1, 7, 11, 4, 8, 5, 6, 11, 10, 6, 10, 7, 4, 8, 9, 4, 3, 11, 9, 11, 11, 6, 7, 9},
    {6, 10, 1, 6, 10, 3, 9, 10, 3, 7, 5, 6, 8, 11, 9, 7, 10, 4, 7, 8, 11, 5, 10, 4, 11, 5},
    {14, 9, 1, 14, 9, 8, 4, 6, 11, 3, 9, 10, 11, 4, 7, 11, 8, 11, 5, 10, 5, 11, 6, 10, 8, 7},
    {4, 3, 1, 4, 3, 10, 6, 11, 8, 4, 8, 6, 4, 8, 11, 9, 5, 10, 11, 9, 5, 11, 6, 7, 10, 9},
}};
// Shown as the machine opens and when the bonus ends.
inline constexpr Table kNormalStrips{{
    {10, 14, 1, 14, 10, 9, 8, 11, 6, 4, 7, 9, 10, 11, 8, 10, 4, 11, 7, 6, 5, 7, 8, 9, 10, 6},
    {9, 2, 1, 2, 9, 6, 9, 11, 8, 7, 9, 11, 4, 11, 6, 7, 11, 2, 5, 11, 7, 6, 8, 10, 4, 2},
    {8, 2, 1, 2, 8, 11, 4, 11, 3, 5, 11, 3, 4, 5, 6, 11, 9, 5, 6, 7, 8, 2, 4, 8, 9, 10},
    {7, 2, 1, 2, 7, 2, 8, 7, 2, 5, 11, 8, 4, 6, 9, 11, 6, 10, 8, 2, 4, 5, 11, 7, 2, 11},
    {6, 3, 1, 3, 6, 8, 10, 11, 7, 10, 11, 4, 8, 7, 11, 9, 4, 5, 8, 4, 11, 5, 6, 10, 7, 6},
}};
inline constexpr Table kBaseStrips{{
    {13, 12, 1, 12, 7, 11, 9, 10, 8, 6, 6, 6, 8, 10, 9, 14, 8, 7, 9, 13, 11, 12, 6, 7, 14, 10},
    {8, 10, 1, 7, 2, 6, 13, 9, 14, 10, 12, 13, 9, 11, 12, 6, 6, 6, 8, 11, 12, 7, 2, 13, 14, 11},
    {9, 8, 1, 11, 12, 13, 11, 14, 10, 6, 7, 14, 2, 9, 11, 6, 6, 6, 7, 14, 13, 8, 10, 13, 2, 12},
    {11, 7, 1, 8, 9, 14, 2, 11, 13, 2, 6, 12, 7, 10, 14, 7, 8, 6, 6, 6, 13, 2, 9, 10, 12, 14},
    {7, 13, 1, 11, 14, 7, 12, 3, 8, 7, 9, 10, 8, 9, 6, 14, 10, 11, 3, 9, 13, 6, 10, 14, 12, 8},
}};
// Reel 5 without a Medusa: for a respin, and for a spin that already holds the bonus's scatters.
inline constexpr std::array<int, kStripLength> kBaseReel5WithoutMedusa{
    7, 13, 1, 11, 14, 7, 12, 6, 8, 7, 9, 10, 14, 9, 8, 14, 10, 11, 14, 6, 13, 9, 10, 14, 12, 8};
// No scatter: the bonus never starts again within itself.
inline constexpr Table kBonusStrips{{
    {13, 9, 1, 12, 14, 6, 6, 6, 11, 10, 9, 13, 9, 8, 10, 12, 14, 8, 11, 7, 13, 11, 12, 7, 14, 10},
    {12, 7, 1, 11, 8, 14, 9, 7, 10, 13, 6, 6, 6, 13, 14, 7, 13, 8, 11, 12, 9, 10, 11, 12, 14, 8},
    {9, 14, 1, 13, 9, 10, 7, 8, 13, 14, 12, 7, 13, 14, 12, 7, 10, 11, 12, 8, 9, 11, 6, 6, 6, 11},
    {10, 13, 1, 7, 14, 8, 11, 14, 10, 9, 7, 10, 11, 6, 6, 6, 8, 14, 9, 13, 11, 12, 8, 9, 13, 12},
    {9, 12, 1, 10, 12, 14, 6, 8, 10, 4, 11, 13, 8, 7, 3, 13, 11, 14, 4, 10, 9, 11, 6, 7, 12, 3},
}};
inline constexpr std::array<int, kStripLength> kBonusReel5WithoutMedusa{
    9, 12, 1, 10, 12, 14, 6, 8, 10, 4, 11, 13, 8, 7, 14, 13, 11, 14, 4, 10, 9, 11, 6, 7, 12, 14};

constexpr Table withLastReel(const Table& table, const std::array<int, kStripLength>& last) {
    Table result = table;
    result[kReels - 1] = last;
    return result;
}
inline constexpr Table kBaseStripsWithoutMedusa = withLastReel(kBaseStrips, kBaseReel5WithoutMedusa);
inline constexpr Table kBonusStripsWithoutMedusa = withLastReel(kBonusStrips, kBonusReel5WithoutMedusa);

// The six sets, by the numbers they go by.
enum StripSet { BonusEntrySet, NormalSet, BaseSet, BaseRespinSet, BonusSet, BonusRespinSet };
inline constexpr std::array<const Table*, 6> kStripSets{&kBonusEntryStrips, &kNormalStrips,
                                                        &kBaseStrips,       &kBaseStripsWithoutMedusa,
                                                        &kBonusStrips,      &kBonusStripsWithoutMedusa};

// The set that spins: a respin, or a spin whose outcome already holds the bonus's scatters, has no Medusa.
constexpr StripSet spinningSet(bool bonus, bool respin, bool triggerComing) {
    if (bonus) return respin ? BonusRespinSet : BonusSet;
    return respin || triggerComing ? BaseRespinSet : BaseSet;
}

inline constexpr slot::Moduli kModuli{.hitUp = 79, .hitDown = 80, .freeSpinUp = 1034, .freeSpinDown = 36};

// Multiples of the line bet for two to five. Five Andromeda wilds win the jackpot and pay nothing.
inline constexpr slot::PayTable kPays{
    {Wild, {2, 15, 45, 0}},     {Cracked, {2, 15, 45, 150}}, {Vuzuzur, {1, 15, 45, 150}},
    {Shield, {0, 12, 36, 120}}, {Shoe, {0, 10, 30, 100}},    {Helmet, {0, 8, 24, 80}},
    {Sword, {0, 6, 18, 60}},    {A, {0, 4, 12, 40}},         {K, {0, 3, 9, 30}},
    {Q, {0, 2, 6, 20}},         {J, {0, 1, 3, 10}},
};

constexpr bool isWild(int symbol) { return symbol == Wild || symbol == Cracked; }
constexpr bool isArtifact(int symbol) { return symbol >= Shield && symbol <= Sword; }

struct LineRead {
    int symbol = 0;
    int count = 0;
    Money pay = 0;  // in line bets
    bool jackpot = false;

    // Two of a kind go into the hits only for the wilds and the Vuzuzur, which pay for two.
    constexpr bool isHit() const { return (pay > 0 || jackpot) && (count >= 3 || symbol < Shield); }
};

// The better of two reads, the substituted run standing on a tie: the run whose symbol is the first that
// is not a wild (a wild before it takes on any symbol but the Andromeda), and the run of the line's first
// symbol alone when that is a wild. Four Andromeda wilds from the left win the party's jackpot, five the
// jackpot itself.
constexpr LineRead readLine(slot::Line s, bool party) {
    if (s[0] == Scatter) return {Scatter};
    LineRead a{s[0], 1};
    for (int k = 1; k < kReels; ++k) {
        const int t = s[k];
        if (t == Scatter) break;
        if (isWild(a.symbol) && t != Wild) a.symbol = t;
        if (t != a.symbol && !isWild(t)) break;
        a.count = k + 1;
    }
    a.pay = a.count >= 2 ? kPays.pay(a.symbol, a.count) : 0;
    if (a.symbol == Wild && a.count == 5) a.jackpot = true;
    if (a.symbol == Wild && a.count == 4 && party) a.jackpot = true;
    if (!isWild(s[0])) return a;

    LineRead b{s[0], 1};
    while (b.count < kReels && s[b.count] == s[0]) ++b.count;
    b.pay = b.count >= 2 ? kPays.pay(b.symbol, b.count) : 0;
    if (b.symbol == Wild && b.count == 5) b.jackpot = true;
    if (b.symbol == Wild && b.count == 4 && party) b.jackpot = true;
    LineRead best = b.pay > a.pay ? b : a;
    best.jackpot = a.jackpot || b.jackpot;
    return best;
}

// What the Medusa and the black Pegasus find, reading the window reel by reel and each from the bottom:
// either counts only after a Vuzuzur has been met.
struct Scan {
    std::vector<slot::Cell> medusas;
    std::vector<slot::Cell> pegasi;
};

inline Scan scanWindow(const slot::Window& window, bool pegasusCounts) {
    Scan scan;
    bool vuzuzurSeen = false;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            const int symbol = window[reel][row];
            if (symbol == Vuzuzur) vuzuzurSeen = true;
            if (symbol == Medusa && vuzuzurSeen) scan.medusas.push_back({reel, row});
            if (symbol == BlackPegasus && vuzuzurSeen && pegasusCounts) scan.pegasi.push_back({reel, row});
        }
    }
    return scan;
}

}  // namespace vuzuzur
