// Steering: how the server's rates bias a drawn outcome. It knows an outcome only through a function that
// draws it afresh and three tests, so it serves any reels.
#pragma once

#include <functional>

#include "core/random.h"

namespace slot {

// Percentages; 100 is neutral, more adds hits or free spins, less removes them.
struct Ratios {
    int hit = 0;
    int freeSpin = 0;

    bool operator==(const Ratios&) const = default;
};

constexpr int kNeutralRatio = 100;

// Re-draws that search for a hit or a trigger, and those that get rid of one. Past the limit the last draw
// stays.
constexpr int kSearchLimit = 100;
constexpr int kRemovalLimit = 10'000;

// Each point of a ratio away from 100 steers one spin in this many; with 0 that way is not steered at all.
struct Moduli {
    int hitUp = 1000;
    int hitDown = 1000;
    int freeSpinUp = 1000;
    int freeSpinDown = 1000;
    bool hitDownAvoidsTrigger = false;  // the draw that replaces a hit holds no trigger either
    // Free spins are steered as hits are: on the coarse draw, and a removed trigger may leave a hit.
    bool freeSpinsAsHits = false;
    // Only that last: a removed trigger may leave a hit.
    bool freeSpinCutLeavesHits = false;
    bool quietHitSearch = false;       // a search for a hit leaves no log lines, as a cut still does
    int removalLimit = kRemovalLimit;  // of the re-draws that cut a hit or a trigger
};

// The tests must not change any state.
struct Outcome {
    std::function<void()> redraw;
    std::function<bool()> isHit;
    std::function<bool()> isFreeSpin;
    std::function<bool()> isJackpot;
    std::function<void(const char*)> log = [](const char*) {};
};

// One more re-draw, on a machine of the jackpot party.
enum class PartyCut {
    None,
    OneJackpotInThree,
    TwoJackpotsInThree,
    MostJackpots,  // 70 in 100
    FiftyFiveJackpotsInHundred,
    FourJackpotsInFive,
    MostDraws,  // 70 in 100, jackpot or not
};

struct JackpotOdds {
    int retries = 0;  // extra draws in search of a jackpot; if negative, the percentage of jackpots dropped
    int divisor = 1;  // one drawn jackpot in this many is kept
    PartyCut partyCut = PartyCut::None;
    bool dropsTwice = false;  // a negative count drops its percentage once before the other cuts as well
    // The divisor's chance keeps its fraction: one in three drops 67 jackpots in 100 (draws 0 to 66), not 66.
    bool unroundedThinning = false;
    // The negative count's drop reads one draw on the fine scale, not a mixed one.
    bool fineNegativeDrop = false;
};

// The two scales on which the generator is read: 0 to 2,147 and 0 to 21,474.
inline int coarseDraw(core::Random& random) { return random.next() / 1'000'000; }
inline int fineDraw(core::Random& random) { return random.next() / 100'000; }

// Whether the final outcome holds a jackpot.
bool steerJackpot(const Outcome& outcome, const JackpotOdds& odds, core::Random& random);
void steerHits(const Outcome& outcome, int ratio, const Moduli& moduli, core::Random& random);
// Removing a trigger removes any hit too.
void steerFreeSpins(const Outcome& outcome, int ratio, const Moduli& moduli, core::Random& random);
// Re-draws while free spins would start, as when their retriggers are used up.
void removeFreeSpins(const Outcome& outcome);

// What the ratios of the next spin depend on besides the server's.
struct RatioContext {
    bool inEvent = false;  // a super or custom free-spin event
    bool inFreeSpins = false;
    bool boosted = false;  // a beginner on a small bet, or boost balance left
    int boost = 0;
    bool payoutReached = true;  // otherwise `weight` replaces both ratios
    int weight = kNeutralRatio;
    Ratios individualBoost;
};

struct AdjustedRatios {
    Ratios ratios;
    bool raised = false;  // above the server's hit ratio, which the reports tell
};

AdjustedRatios adjustRatios(Ratios server, const RatioContext& context);

}  // namespace slot
