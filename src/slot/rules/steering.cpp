/*
 * Biases a drawn outcome by testing it and drawing it again. No state is kept here: the outcome
 * lives behind the callbacks of `Outcome`, so what one step re-draws is what the next one tests.
 * `adjustRatios` stands apart; it draws nothing and only works out ratios on the scale that
 * `steerHits` and `steerFreeSpins` take.
 */
#include "slot/rules/steering.h"

#include <algorithm>

namespace slot {
namespace {

constexpr int kRatioCap = 150;
constexpr int kMostPercent = 70;
constexpr int kFourInFivePercent = 80;
constexpr int kFiftyFivePercent = 55;

// Re-draws until the outcome is `wanted`. False at the limit, whose last draw is not looked at.
bool search(const Outcome& outcome, int limit, const auto& wanted) {
    // A limit of zero or less tests and draws nothing, which `steerJackpot` relies on when its
    // retries are negative.
    for (int tries = 0; tries < limit; ++tries) {
        if (wanted()) return true;
        outcome.redraw();
    }
    return false;
}

// The jackpot test stands before the random call, so an outcome without a jackpot uses up no
// random number; `MostDraws` takes one either way.
bool partyCutApplies(const Outcome& outcome, PartyCut cut, core::Random& random) {
    switch (cut) {
        case PartyCut::OneJackpotInThree: return outcome.isJackpot() && random.mixedBelow(3) == 0;
        case PartyCut::TwoJackpotsInThree: return outcome.isJackpot() && random.mixedBelow(3) != 0;
        case PartyCut::MostJackpots: return outcome.isJackpot() && random.mixedBelow(100) < kMostPercent;
        case PartyCut::FiftyFiveJackpotsInHundred:
            return outcome.isJackpot() && random.mixedBelow(100) < kFiftyFivePercent;
        case PartyCut::FourJackpotsInFive:
            return outcome.isJackpot() && random.mixedBelow(100) < kFourInFivePercent;
        case PartyCut::MostDraws: return random.mixedBelow(100) < kMostPercent;
        case PartyCut::None: break;
    }
    return false;
}

bool chance(int draw, int modulus, int points) { return core::Random::reduce(draw, modulus) < points; }

}  // namespace

// Each cut re-draws once at most, and the new draw may hold a jackpot again. So the later cuts
// test afresh, and so does the return value.
bool steerJackpot(const Outcome& outcome, const JackpotOdds& odds, core::Random& random) {
    search(outcome, std::min(odds.retries, kRemovalLimit), outcome.isJackpot);
    if (odds.dropsTwice && odds.retries < 0 && outcome.isJackpot() &&
        chance(fineDraw(random), 100, -odds.retries))
        outcome.redraw();
    if (odds.divisor > 1 && outcome.isJackpot()) {
        // The cast to float keeps the fraction: in whole numbers 1 / divisor would be 0 and every
        // drawn jackpot would go. A divisor of 4 drops on draws 0 to 74.
        const float dropped = (1 - 1 / static_cast<float>(odds.divisor)) * 100;
        const int drawn = core::Random::reduce(fineDraw(random), 100);
        if (odds.unroundedThinning ? static_cast<float>(drawn) < dropped : drawn < static_cast<int>(dropped))
            outcome.redraw();
    }
    if (partyCutApplies(outcome, odds.partyCut, random)) outcome.redraw();
    if (odds.retries < 0 && outcome.isJackpot() &&
        (odds.fineNegativeDrop ? chance(fineDraw(random), 100, -odds.retries)
                               : random.mixedBelow(100) < -odds.retries))
        outcome.redraw();
    return outcome.isJackpot();
}

void steerHits(const Outcome& outcome, int ratio, const Moduli& moduli, core::Random& random) {
    // A ratio of 120 leads by 20 and touches only outcomes without a hit; 80 touches only hits. At
    // 100 nothing is drawn or logged.
    const int lead = ratio - kNeutralRatio;
    if (lead > 0 && moduli.hitUp > 0 && !outcome.isHit()) {
        const auto log = [&](const char* text) {
            if (!moduli.quietHitSearch) outcome.log(text);
        };
        log("HitReel Not Detected - Main");
        if (!chance(coarseDraw(random), moduli.hitUp, lead)) return;
        if (search(outcome, kSearchLimit, outcome.isHit)) log("HitReel Genrated - Main");
    } else if (lead < 0 && moduli.hitDown > 0 && outcome.isHit()) {
        outcome.log("HitReel Detected - Main");
        if (!chance(coarseDraw(random), moduli.hitDown, -lead)) return;
        outcome.log("HitReel Skipped - Main");
        search(outcome, moduli.removalLimit,
               [&] { return !outcome.isHit() && !(moduli.hitDownAvoidsTrigger && outcome.isFreeSpin()); });
    }
}

void steerFreeSpins(const Outcome& outcome, int ratio, const Moduli& moduli, core::Random& random) {
    const int lead = ratio - kNeutralRatio;
    const auto draw = [&] { return moduli.freeSpinsAsHits ? coarseDraw(random) : fineDraw(random); };
    if (lead > 0 && moduli.freeSpinUp > 0 && !outcome.isFreeSpin()) {
        outcome.log("FreeSpin Not Detected - Main");
        if (!chance(draw(), moduli.freeSpinUp, lead)) return;
        if (search(outcome, kSearchLimit, outcome.isFreeSpin)) outcome.log("FreeSpin Genrated - Main");
    } else if (lead < 0 && moduli.freeSpinDown > 0 && outcome.isFreeSpin()) {
        outcome.log("FreeSpin Detected - Main");
        if (!chance(draw(), moduli.freeSpinDown, -lead)) return;
        outcome.log("FreeSpin Skipped - Main");
        // By default the replacement must hold neither trigger nor hit; either flag lifts the
        // second demand.
        const bool hitMayStay = moduli.freeSpinsAsHits || moduli.freeSpinCutLeavesHits;
        search(outcome, moduli.removalLimit,
               [&] { return !outcome.isFreeSpin() && (hitMayStay || !outcome.isHit()); });
    }
}

void removeFreeSpins(const Outcome& outcome) {
    search(outcome, kRemovalLimit, [&] { return !outcome.isFreeSpin(); });
}

AdjustedRatios adjustRatios(Ratios server, const RatioContext& context) {
    if (context.inEvent) return {server};
    // Later lines override earlier ones: the weight replaces a boost, and both replace the capped
    // values. A server hit ratio of 90 with the payout not reached and a weight of 100 gives 100,
    // raised; an individual boost of 5 then makes it 105.
    Ratios ratios{std::min(server.hit, kRatioCap), std::min(server.freeSpin, kRatioCap)};
    if (context.boosted) ratios = {server.hit + context.boost, server.freeSpin + context.boost};
    if (!context.payoutReached) ratios = {context.weight, context.weight};
    // Taken before the individual boost, which so does not count as raising. In free spins the
    // mark is kept although the server's ratios go back unchanged.
    const bool raised = ratios.hit > server.hit;
    if (context.inFreeSpins) return {server, raised};
    return {{ratios.hit + context.individualBoost.hit, ratios.freeSpin + context.individualBoost.freeSpin},
            raised};
}

}  // namespace slot
