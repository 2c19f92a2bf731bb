// Voziz E: 25 lines over strips of 26. Four agents turn every agent and character on the reels undercover and
// the reels respin around them, after which all of them reveal one identity; three scatters start a bonus of
// five spins with a stacked impossible wild, bombs that add spins and a bar that sets an all-wins multiplier.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace vozize {

enum Symbol {
    Wild = 1,  // five on a line win the jackpot
    Scatter,
    Agent,
    Doctor,
    Secretary,
    Police,
    Housekeeper,
    Ace,
    King,
    Queen,
    Jack,
    Bomb,        // bonus spins: one more spin
    Undercover,  // the start pictures only
    ImpossibleTop,
    ImpossibleMiddle,
    ImpossibleBottom,
};

// Pictures over the cells of the undercover mode: an undercover agent for each symbol it was made from, and
// the four identities they reveal (each counts as the identity's symbol, id - 18).
enum Overlay {
    UndercoverAgent = 17,
    UndercoverDoctor,
    UndercoverSecretary,
    UndercoverPolice,
    UndercoverHousekeeper,
    RevealedDoctor,
    RevealedSecretary,
    RevealedPolice,
    RevealedHousekeeper,
    HoldFrame = 100,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kLines = 25;
constexpr int kStripLength = 26;
constexpr int kScatterCount = 3;
constexpr int kUndercoverAgentCount = 4;
constexpr int kBonusSpinTotal = 5;
constexpr int kMaxMultiCount = 6;
constexpr int kMultiBarUnitWidth = 133;
// A respin win of this many line bets or more is counted in line by line.
constexpr int kLineByLineFrom = 100;

using Table = slot::StripTable<kReels, kStripLength>;

// The playing tables are stored from the top down: position j of a strip in play is entry 2 - j.
constexpr int kFirstStoredEntry = 2;

// clang-format off
inline constexpr Table kStoredBase{{
    {1, 11, 6, 3, 10, 11, 8, 4, 2, 10, 5, 8, 9, 2, 5, 11, 7, 10, 3, 9, 7, 4, 3, 11, 6, 8},
    {1, 7, 11, 4, 6, 8, 9, 3, 5, 7, 8, 3, 10, 6, 4, 9, 5, 11, 3, 4, 10, 6, 9, 7, 11, 5},
    {1, 10, 8, 2, 5, 11, 6, 8, 3, 11, 10, 4, 5, 9, 3, 7, 9, 10, 11, 7, 4, 2, 8, 4, 3, 6},
    {1, 4, 6, 8, 10, 11, 5, 9, 11, 3, 4, 10, 6, 7, 3, 9, 6, 5, 9, 7, 10, 5, 11, 3, 8, 7},
    {1, 9, 4, 2, 9, 5, 3, 10, 11, 2, 7, 10, 9, 8, 5, 2, 8, 11, 3, 6, 7, 11, 3, 6, 10, 4},
}};
// The plain sets with every scatter and agent replaced.
inline constexpr Table kStoredBaseRespin{{
    {1, 11, 6, 8, 10, 11, 8, 4, 11, 10, 5, 8, 9, 11, 5, 11, 7, 10, 8, 9, 7, 4, 11, 10, 6, 8},
    {1, 7, 11, 4, 6, 8, 9, 11, 5, 7, 8, 9, 10, 6, 4, 9, 5, 11, 9, 4, 10, 6, 9, 7, 11, 5},
    {1, 10, 8, 11, 5, 11, 6, 8, 9, 11, 10, 4, 5, 9, 11, 7, 9, 10, 11, 7, 4, 11, 8, 4, 8, 6},
    {1, 4, 6, 8, 10, 11, 5, 9, 11, 9, 4, 10, 6, 7, 8, 9, 6, 5, 9, 7, 10, 5, 11, 9, 8, 7},
    {1, 9, 4, 11, 9, 5, 8, 10, 11, 11, 7, 10, 9, 8, 5, 11, 8, 11, 10, 6, 7, 11, 9, 6, 10, 4},
}};
// No scatters; the impossible wild stands three high on reels 2 to 4, the bomb on reel 5.
inline constexpr Table kStoredBonus{{
    {1, 6, 10, 9, 11, 8, 7, 9, 11, 3, 9, 11, 4, 5, 6, 3, 7, 8, 6, 11, 4, 5, 11, 4, 3, 10},
    {1, 7, 9, 10, 3, 4, 8, 6, 10, 11, 3, 5, 8, 9, 4, 5, 7, 11, 3, 6, 9, 14, 15, 16, 8, 11},
    {1, 8, 9, 6, 11, 3, 4, 5, 7, 8, 10, 9, 11, 10, 3, 11, 7, 4, 5, 6, 3, 14, 15, 16, 10, 5},
    {1, 10, 11, 4, 6, 11, 3, 7, 10, 11, 3, 9, 5, 6, 7, 8, 11, 3, 4, 5, 14, 15, 16, 7, 9, 8},
    {1, 5, 11, 10, 3, 11, 4, 6, 7, 12, 8, 3, 5, 8, 9, 10, 3, 6, 4, 5, 10, 11, 9, 11, 8, 7},
}};
inline constexpr Table kStoredBonusRespin{{
    {1, 6, 10, 9, 11, 8, 7, 9, 11, 8, 9, 11, 4, 5, 6, 9, 7, 8, 6, 11, 4, 5, 11, 4, 8, 10},
    {1, 7, 9, 10, 9, 4, 8, 6, 10, 11, 8, 5, 8, 9, 4, 5, 7, 11, 8, 6, 9, 14, 15, 16, 8, 11},
    {1, 8, 9, 6, 11, 8, 4, 5, 7, 8, 10, 9, 11, 10, 8, 11, 7, 4, 5, 6, 8, 14, 15, 16, 10, 5},
    {1, 10, 11, 4, 6, 11, 8, 7, 10, 11, 8, 9, 5, 6, 7, 8, 11, 9, 4, 5, 14, 15, 16, 7, 9, 8},
    {1, 5, 11, 10, 8, 11, 4, 6, 7, 12, 8, 9, 5, 8, 9, 10, 11, 6, 4, 5, 10, 11, 9, 11, 8, 7},
}};
// Shown as they stand at stop 0, never spun: when the machine opens and after the bonus, and at its start.
inline constexpr Table kStartStrips{{
    {7, 2, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {8, 4, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {9, 3, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {10, 5, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
    {13, 6, 1, 11, 11, 10, 10, 10, 10, 9, 9, 9, 2, 8, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3},
}};
inline constexpr Table kBonusStartStrips{{
    {3, 2, 1, 6, 10, 9, 5, 11, 8, 9, 10, 5, 9, 7, 11, 6, 10, 7, 5, 4, 8, 6, 11, 3, 4, 8},
    {16, 15, 14, 10, 7, 9, 3, 5, 8, 7, 6, 11, 3, 5, 8, 7, 6, 9, 10, 4, 8, 11, 5, 4, 9, 3},
    {6, 5, 4, 7, 5, 6, 4, 8, 3, 7, 10, 5, 11, 4, 9, 8, 6, 10, 11, 5, 4, 8, 3, 9, 11, 6},
    {16, 15, 14, 10, 4, 11, 8, 3, 7, 9, 6, 10, 5, 11, 4, 8, 7, 5, 3, 6, 9, 11, 8, 3, 10, 4},
    {13, 12, 11, 3, 7, 6, 5, 10, 4, 9, 8, 11, 6, 3, 7, 9, 10, 4, 6, 9, 10, 4, 3, 7, 5, 8},
}};
// clang-format on

constexpr Table inPlayOrder(const Table& stored) { return slot::readBackwards(stored, kFirstStoredEntry); }

// The set in play follows the bonus mode and the respin.
constexpr const Table& storedStrips(bool bonus, bool respin) {
    if (bonus) return respin ? kStoredBonusRespin : kStoredBonus;
    return respin ? kStoredBaseRespin : kStoredBase;
}

// Multiples of the line bet for two to five.
inline constexpr slot::PayTable kPays{
    {Wild, {1, 20, 60, 200}},    {Agent, {0, 15, 45, 150}}, {Doctor, {0, 10, 30, 100}},
    {Secretary, {0, 8, 24, 80}}, {Police, {0, 7, 21, 70}},  {Housekeeper, {0, 6, 18, 60}},
    {Ace, {0, 4, 12, 40}},       {King, {0, 3, 9, 30}},     {Queen, {0, 2, 6, 20}},
    {Jack, {0, 1, 3, 10}},
};

// The impossible wild's pieces stand in as the wild does; a scatter ends a line and starts none. The better
// of the substituted run and the run of wilds pays, and a tie goes to the substituted one.
inline constexpr slot::LineRules kLineRules{
    .wilds = {Wild, ImpossibleTop, ImpossibleMiddle, ImpossibleBottom},
    .stoppers = Scatter,
};

// Five plain wilds on a line (four leading ones at a jackpot party) win the jackpot and pay nothing there.
struct LinePays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (run.symbol == Wild && run.count >= kReels - 1 && slot::leadingCount(line, Wild) >= run.count &&
            slot::isJackpotLine(line, party && run.count == 4))
            return 0;
        return kPays(run, line);
    }

    bool party = false;
};

inline slot::Run readLine(slot::Line line, bool party) {
    return slot::evaluateLine(line, kLineRules, LinePays{party});
}

constexpr bool turnsUndercover(int symbol) { return symbol >= Agent && symbol <= Housekeeper; }
constexpr int undercoverIconOf(int symbol) { return symbol + 14; }
// The revealed identity of kind 0 to 3, and the symbol it counts as.
constexpr int identityOf(int kind) { return RevealedDoctor + kind; }
constexpr int symbolOfIdentity(int identity) { return identity - 18; }
// Kind 3 comes up only when a draw rounds to 1.
constexpr int revealKind(float draw) { return static_cast<int>(3 * draw); }

// The bonus bar's level sets the all-wins multiplier; its picture is this wide.
constexpr int allWinMultiOf(int multiCount) { return multiCount < 3 ? 1 : multiCount < 6 ? 2 : 3; }
constexpr int bonusBarWidth(int multiCount) { return 29 + 51 * multiCount; }

inline constexpr slot::Moduli kModuli{.hitUp = 120, .hitDown = 76, .freeSpinUp = 1146, .freeSpinDown = 39};

}  // namespace vozize
