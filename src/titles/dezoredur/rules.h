// Dezoredur: American football on 40 lines, four rows and strips of 40. A quarterback wild on the first reel
// holds the reels after the second for a moment, and with a running back beside it on the third reel makes
// that row a run of dezoredur wilds; bonus wilds of the free spins multiply every win by what they show
// added up; three scatters in the base game give six free spins.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/steering.h"
#include "slot/rules/strips.h"

namespace dezoredur {

// clang-format off
enum Symbol {
    Jackpot = 1,
    Scatter = 2,
    Logo = 3,
    Middle1 = 4, Middle2, Middle3, Middle4, Middle5,
    Low1 = 9, Low2, Low3, Low4, Low5,
    BallWild = 100,
    Quarterback = 101,
    RunningBack = 102,
    DezoredurWild = 103,   // what a pitchout makes of its row on the last three reels
    QuarterAction = 104,   // the throwing quarterback
    RunningArt = 105,
    DezoredurAction = 106,
    ScatterTurn = 199,     // a pompom that flips as the free spins begin
    BonusWild = 200,       // on the free-spin strips; it shows x1 or x2 once the reels stand
    BonusWildX1 = 201,
    BonusWildX2 = 202,
    AllWinsX1 = 203,       // the pictures of 201 and 202 when all wins flip
    AllWinsX2 = 204,
};
// clang-format on

constexpr int kReels = 5;
constexpr int kRows = 4;
constexpr int kStripLength = 40;
constexpr int kTriggeringScatters = 3;
constexpr int kFreeSpinAward = 6;
constexpr int kQuarterbackReel = 0;
constexpr int kRunningBackReel = 2;
constexpr slot::Moduli kModuli{.hitUp = 77, .hitDown = 69, .freeSpinUp = 1568, .freeSpinDown = 53};

using StripTable = slot::StripTable<kReels, kStripLength>;

// In play order: the window at stop s shows positions s to s + 3, the bottom row first.
// clang-format off
inline constexpr StripTable kBaseStrips{{
    {4, 7, 11, 1, 3, 6, 5, 13, 9, 10, 2, 7, 12, 9, 2, 8, 12, 13, 11, 9, 12, 7, 13, 3, 5, 12, 6, 4, 10, 13, 8, 101, 5, 6, 3, 11, 4, 8, 10, 2},
    {7, 9, 3, 1, 13, 9, 11, 12, 4, 7, 11, 12, 3, 7, 6, 5, 13, 9, 4, 8, 10, 6, 5, 8, 11, 8, 12, 3, 100, 4, 10, 7, 9, 5, 12, 100, 100, 6, 10, 13},
    {13, 9, 12, 1, 4, 13, 7, 12, 8, 7, 10, 2, 5, 12, 10, 2, 3, 10, 6, 5, 11, 6, 102, 102, 5, 3, 8, 102, 102, 4, 9, 11, 102, 102, 8, 9, 11, 4, 102, 102},
    {4, 9, 8, 1, 9, 13, 3, 12, 9, 5, 3, 100, 13, 10, 11, 8, 6, 4, 7, 7, 5, 11, 6, 8, 11, 6, 13, 10, 4, 6, 8, 12, 10, 3, 11, 5, 100, 12, 7, 10},
    {6, 11, 7, 1, 8, 10, 5, 2, 10, 6, 7, 11, 2, 6, 12, 3, 11, 4, 1, 10, 100, 13, 7, 4, 9, 12, 13, 2, 3, 5, 9, 13, 8, 5, 4, 1, 12, 9, 8, 3},
}};
inline constexpr StripTable kFreeSpinStrips{{
    {13, 3, 12, 1, 10, 9, 5, 13, 12, 200, 7, 6, 4, 8, 12, 8, 3, 10, 5, 10, 13, 7, 101, 6, 11, 13, 5, 4, 9, 101, 11, 4, 9, 100, 6, 11, 101, 3, 7, 8},
    {12, 4, 8, 1, 5, 9, 3, 12, 8, 3, 6, 5, 200, 10, 100, 11, 13, 9, 7, 7, 11, 9, 3, 8, 100, 10, 11, 13, 9, 12, 4, 6, 13, 7, 10, 6, 12, 4, 7, 5},
    {8, 100, 10, 1, 3, 6, 13, 9, 12, 200, 4, 9, 102, 5, 3, 11, 4, 102, 10, 5, 6, 102, 10, 13, 5, 8, 200, 7, 9, 102, 11, 7, 6, 12, 102, 7, 8, 11, 102, 4},
    {11, 4, 6, 1, 5, 7, 13, 8, 200, 10, 8, 9, 12, 3, 10, 7, 12, 8, 6, 13, 9, 100, 11, 13, 7, 12, 4, 3, 6, 11, 7, 5, 9, 10, 6, 4, 5, 100, 12, 13},
    {12, 11, 5, 1, 6, 8, 7, 10, 3, 10, 200, 12, 11, 8, 7, 9, 1, 12, 1, 13, 4, 10, 200, 6, 13, 11, 5, 4, 9, 3, 7, 4, 13, 100, 9, 5, 8, 10, 3, 6},
}};
// Shown at stop 0 as the machine opens and after the free spins: a row of wilds over the second row.
inline constexpr StripTable kSampleStrips{{
    {9, 101, 4, 3, 5, 13, 8, 10, 2, 6, 101, 5, 4, 8, 9, 13, 7, 101, 9, 6, 8, 12, 7, 101, 11, 2, 6, 4, 13, 10, 11, 101, 12, 13, 3, 10, 9, 2, 11, 12},
    {10, 100, 5, 1, 7, 5, 10, 13, 9, 3, 7, 12, 13, 2, 3, 6, 12, 10, 9, 8, 4, 10, 6, 11, 5, 13, 11, 2, 9, 5, 7, 11, 9, 100, 12, 13, 8, 4, 11, 6},
    {11, 102, 6, 2, 10, 7, 4, 9, 2, 12, 3, 7, 102, 13, 4, 6, 10, 8, 9, 6, 102, 11, 9, 5, 2, 12, 11, 7, 2, 13, 5, 10, 102, 13, 8, 5, 102, 11, 4, 3},
    {12, 100, 7, 1, 11, 9, 6, 5, 12, 11, 3, 13, 8, 10, 9, 13, 4, 10, 6, 100, 4, 12, 9, 10, 6, 4, 8, 11, 12, 7, 10, 5, 13, 8, 7, 3, 6, 12, 5, 8},
    {13, 100, 8, 3, 12, 11, 3, 7, 10, 1, 12, 4, 9, 7, 3, 11, 8, 5, 7, 6, 4, 8, 6, 7, 5, 9, 10, 13, 6, 12, 8, 1, 13, 10, 12, 9, 11, 100, 13, 5},
}};
// clang-format on

// The sample as the free spins begin: two pompoms waiting to flip, and no scatter.
constexpr StripTable bonusSampleStrips() {
    StripTable strips = kSampleStrips;
    strips[1][1] = ScatterTurn;
    strips[2][3] = Logo;
    strips[3][1] = ScatterTurn;
    return strips;
}
inline constexpr StripTable kBonusSampleStrips = bonusSampleStrips();

inline constexpr slot::PayLines kLines = slot::kLines40;

// Multiples of the line bet for runs of two to five; the jackpot symbol's own row ends at four, since five
// of them win the jackpot.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 30, 400, 0}}, {BallWild, {2, 30, 400, 1600}}, {Logo, {1, 10, 100, 600}},
    {Middle1, {0, 9, 80, 400}}, {Middle2, {0, 7, 60, 200}},     {Middle3, {0, 6, 50, 150}},
    {Middle4, {0, 5, 30, 100}}, {Middle5, {0, 4, 20, 60}},      {Low1, {0, 3, 9, 35}},
    {Low2, {0, 3, 9, 35}},      {Low3, {0, 2, 6, 20}},          {Low4, {0, 2, 6, 20}},
    {Low5, {0, 1, 3, 10}},
};

constexpr bool paysAsWild(int symbol) {
    return (symbol >= BallWild && symbol <= RunningArt) || (symbol >= BonusWild && symbol <= BonusWildX2);
}

struct Pays {
    constexpr Money operator()(const slot::Run& run, slot::Line line) const {
        if (paysAsWild(run.symbol)) return kPays.pay(BallWild, run.count);
        return kPays(run, line);
    }
};

inline constexpr slot::SymbolSet kWilds{BallWild,      Quarterback, RunningBack, DezoredurWild,
                                        QuarterAction, BonusWild,   BonusWildX1, BonusWildX2};

// The better of the run with substitutes and the first symbol with the wilds behind it; on a tie the first.
// Wilds before jackpot symbols pay as wilds and never win the jackpot.
inline constexpr slot::LineRules kLineRules{.wilds = kWilds,
                                            .stoppers = Scatter,
                                            .wildKeepsPrice = Jackpot,
                                            .wildRun = slot::WildRun::AfterFirst,
                                            .jackpotRun = Jackpot,
                                            .jackpotRunPaysAs = BallWild};

// The row in which the quarterback on the first reel meets a running back on the third; the last of them,
// -1 for none.
constexpr int pitchoutRow(const slot::Window& window) {
    int found = -1;
    for (int row = 0; row < window.rows(); ++row) {
        if (window[kQuarterbackReel][row] == Quarterback && window[kRunningBackReel][row] == RunningBack)
            found = row;
    }
    return found;
}

// The pitchout's row becomes dezoredur wilds from the third reel on; bonus wilds stay what they are.
constexpr void applyPitchout(slot::Window& window, int row) {
    for (int reel = kRunningBackReel; reel < window.reels(); ++reel) {
        if (window[reel][row] < BonusWild) window[reel][row] = DezoredurWild;
    }
}

// The quarterback's row on the first reel, the last if there are several; -1 for none.
constexpr int quarterbackRow(const slot::Window& window) {
    int found = -1;
    for (int row = 0; row < window.rows(); ++row) {
        if (window[kQuarterbackReel][row] == Quarterback) found = row;
    }
    return found;
}

// Three bonus wilds in ten show x2, the others x1.
constexpr int kX2Below = 30;

// Each bonus wild of the window shows x1 or x2 by `draw`, a number from 0 on. What they show, added up; the
// multiplier of all wins when it is 2 or more.
template <class Draw>
int resolveBonusWilds(slot::Window& window, Draw&& draw) {
    int sum = 0;
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (window[reel][row] != BonusWild) continue;
            const bool doubles = draw() % 100 < kX2Below;
            window[reel][row] = doubles ? BonusWildX2 : BonusWildX1;
            sum += doubles ? 2 : 1;
        }
    }
    return sum;
}

// The cheerleader of a multiplier: her own from 2 to 10, the first one's for any other.
constexpr int cheerleaderOf(int multiplier) { return multiplier >= 2 && multiplier <= 10 ? multiplier : 2; }

}  // namespace dezoredur
