/*
 * Recognises poker hands by treating ranks as bit sets. ofAKind, fills and isFlush answer
 * questions about the hand, and each Check function combines them, returns whether the hand passes
 * and marks the cards that make it. The deuces variants pass kDeuces as the wild set. A check does
 * not rule out better hands, so a full house also passes CheckTriple; a caller that wants the best
 * hand must try the higher ones first.
 */
#include "videopoker/rules/cards.h"

#include <bit>

using namespace poker;

namespace {

// A set of ranks, one bit each.
using Ranks = unsigned;

constexpr Ranks only(int rank) { return 1u << rank; }
// Subtracting two powers of two sets every bit from the lowest to the highest: for 2 to 4, 32 - 4
// = 28, which is bits 2, 3 and 4.
constexpr Ranks between(Rank lowest, Rank highest) { return only(highest + 1) - only(lowest); }

constexpr Ranks kAnyRank = between(Ace, King);
constexpr Ranks kRoyal = between(Ten, King) | only(Ace);
constexpr Ranks kHighCards = between(Jack, King) | only(Ace);
constexpr Ranks kNothingWild = 0;
constexpr Ranks kDeuces = only(Deuce);

bool isAmong(Card card, Ranks ranks) { return (only(rankOf(card)) & ranks) != 0; }

int count(const Hand& hand, Ranks ranks) {
    int found = 0;
    for (const Card card : hand) found += isAmong(card, ranks);
    return found;
}

// The ranks of which the hand has exactly so many, wild cards included.
Ranks ofAKind(const Hand& hand, int size, Ranks wild = kNothingWild) {
    Ranks found = 0;
    for (const Card card : hand) {
        const Ranks rank = only(rankOf(card));
        // Wild cards count towards each rank. In 7 7 2 9 K with deuces wild, 7 reaches three, 9
        // and K two each. The match is exact, so four of a rank are not reported as three.
        if (count(hand, rank | wild) == size) found |= rank;
    }
    return found;
}

// The ace has the lowest bit but ranks above the king, so it is looked for first. An empty set
// stays empty.
Ranks highest(Ranks ranks) { return (ranks & only(Ace)) != 0 ? only(Ace) : std::bit_floor(ranks); }

bool isFlush(const Hand& hand, Ranks wild) {
    unsigned suits = 0;
    for (const Card card : hand) {
        if (!isAmong(card, wild)) suits |= 1u << VideoPokerEngine::GetCardType(card);
    }
    // Wild cards add no suit, so the others must all share one.
    return std::has_single_bit(suits);
}

// Whether each card that is not wild takes a place of its own in these five ranks.
bool fills(const Hand& hand, Ranks run, Ranks wild) {
    for (const Card card : hand) {
        if (isAmong(card, wild)) continue;
        if (!isAmong(card, run)) return false;
        // A place once taken is removed from this copy of the run, so a second card of the same
        // rank fails. Wild cards are skipped and stand for the places left over.
        run &= ~only(rankOf(card));
    }
    return true;
}

bool isStraightBelowRoyal(const Hand& hand, Ranks wild) {
    // Each shift moves the run up one rank, from ace-to-five to nine-to-king. Ten-to-ace is not a
    // run of neighbouring bits and is left to kRoyal.
    for (Ranks run = between(Ace, Five); run <= between(Nine, King); run <<= 1) {
        if (fills(hand, run, wild)) return true;
    }
    return false;
}

bool isStraight(const Hand& hand, Ranks wild) {
    return isStraightBelowRoyal(hand, wild) || fills(hand, kRoyal, wild);
}

bool markAll(bool passed, Marks& marks) {
    // A failed check leaves the marks as they were.
    if (passed) marks.fill(true);
    return passed;
}

// Passes unless `ranks` is empty.
bool mark(const Hand& hand, Ranks ranks, Marks& marks, Ranks wild = kNothingWild) {
    if (ranks == 0) return false;
    for (int position = 0; position < kHandSize; ++position) {
        // Marks are only ever set here, so the caller has to start with cleared ones.
        if (isAmong(hand[position], ranks | wild)) marks[position] = true;
    }
    return true;
}

// Of several ranks that qualify, the one met first in the hand.
bool markFirst(const Hand& hand, Ranks ranks, Marks& marks, Ranks wild = kNothingWild) {
    for (const Card card : hand) {
        if (isAmong(card, ranks)) return mark(hand, only(rankOf(card)), marks, wild);
    }
    return false;
}

bool markFour(const Hand& hand, Ranks wanted, Marks& marks) {
    return mark(hand, ofAKind(hand, 4) & wanted, marks);
}

bool markFourWithLowKicker(const Hand& hand, Ranks wanted, Marks& marks) {
    // All five cards must lie between ace and four, so the fifth is a low kicker: A A A A 3 passes
    // for aces, A A A A 9 does not. The kicker is marked as well.
    return markAll(count(hand, between(Ace, Four)) == kHandSize && (ofAKind(hand, 4) & wanted) != 0, marks);
}

}  // namespace

bool VideoPokerEngine::CheckRoyalStraightFlush(const Hand& hand, Marks& marks) {
    return markAll(fills(hand, kRoyal, kNothingWild) && isFlush(hand, kNothingWild), marks);
}

bool VideoPokerEngine::CheckStraightFlush(const Hand& hand, Marks& marks) {
    // A suited ten-to-ace fails here, because only runs below the royal are tried.
    return markAll(isFlush(hand, kNothingWild) && isStraightBelowRoyal(hand, kNothingWild), marks);
}

bool VideoPokerEngine::CheckFourCard(const Hand& hand, Marks& marks) {
    return markFour(hand, kAnyRank, marks);
}

bool VideoPokerEngine::CheckFullHouse(const Hand& hand, Marks& marks) {
    // Exact counts keep the two ranks apart: K K K 9 9 gives K for the three and 9 for the two.
    return markAll(ofAKind(hand, 3) != 0 && ofAKind(hand, 2) != 0, marks);
}

bool VideoPokerEngine::CheckFlush(const Hand& hand, Marks& marks) {
    return markAll(isFlush(hand, kNothingWild), marks);
}

bool VideoPokerEngine::CheckStraight(const Hand& hand, Marks& marks) {
    return markAll(isStraight(hand, kNothingWild), marks);
}

bool VideoPokerEngine::CheckTriple(const Hand& hand, Marks& marks) {
    return mark(hand, ofAKind(hand, 3), marks);
}

bool VideoPokerEngine::CheckTwoPairs(const Hand& hand, Marks& marks) {
    const Ranks pairs = ofAKind(hand, 2);
    // Four of one rank do not count as two pairs, since ofAKind wants exactly two of each.
    return std::popcount(pairs) == 2 && mark(hand, pairs, marks);
}

bool VideoPokerEngine::CheckJackOrBetter(const Hand& hand, Marks& marks) {
    // With J J Q Q only the pair met first in the hand is marked.
    return markFirst(hand, ofAKind(hand, 2) & kHighCards, marks);
}

bool VideoPokerEngine::CheckFourDeuces(const Hand& hand, Marks& marks) {
    return markFour(hand, kDeuces, marks);
}

bool VideoPokerEngine::CheckWildRoyalFlush(const Hand& hand, Marks& marks) {
    // A natural royal passes too, so CheckRoyalStraightFlush must come first to tell them apart.
    return markAll(fills(hand, kRoyal, kDeuces) && isFlush(hand, kDeuces), marks);
}

bool VideoPokerEngine::CheckFiveofKind(const Hand& hand, Marks& marks) {
    // K K K 2 2 passes, and so do four deuces with any fifth card.
    return markAll(ofAKind(hand, 5, kDeuces) != 0, marks);
}

bool VideoPokerEngine::CheckDeucesStraightFlush(const Hand& hand, Marks& marks) {
    return markAll(isFlush(hand, kDeuces) && isStraightBelowRoyal(hand, kDeuces), marks);
}

bool VideoPokerEngine::CheckDeucesFourCard(const Hand& hand, Marks& marks) {
    // Five are included because ofAKind matches exactly. In 2 2 2 9 K both 9 and K reach four; the
    // higher is chosen, so K and the deuces are marked.
    return mark(hand, highest(ofAKind(hand, 4, kDeuces) | ofAKind(hand, 5, kDeuces)), marks, kDeuces);
}

// Deuces may complete the three, but the pair must be natural.
bool VideoPokerEngine::CheckDeucesFullHouse(const Hand& hand, Marks& marks) {
    const Ranks threes = ofAKind(hand, 3, kDeuces);
    // In K K 9 9 2 both ranks reach three with the deuce. The higher, K, is taken as the three,
    // which leaves 9 as the natural pair.
    return markAll(threes != 0 && (ofAKind(hand, 2) & ~highest(threes) & ~kDeuces) != 0, marks);
}

bool VideoPokerEngine::CheckDeucesFlush(const Hand& hand, Marks& marks) {
    return markAll(isFlush(hand, kDeuces), marks);
}

bool VideoPokerEngine::CheckDeucesStraight(const Hand& hand, Marks& marks) {
    return markAll(isStraight(hand, kDeuces), marks);
}

// Two deuces go with the first card that they fit.
bool VideoPokerEngine::CheckDeucesTriple(const Hand& hand, Marks& marks) {
    return markFirst(hand, ofAKind(hand, 3, kDeuces), marks, kDeuces);
}

bool VideoPokerEngine::CheckFourAce234(const Hand& hand, Marks& marks) {
    return markFourWithLowKicker(hand, only(Ace), marks);
}

bool VideoPokerEngine::CheckFour234Ace(const Hand& hand, Marks& marks) {
    // The kicker may be an ace or another low card: 3 3 3 3 A and 3 3 3 3 2 both pass.
    return markFourWithLowKicker(hand, between(Deuce, Four), marks);
}

bool VideoPokerEngine::CheckFourAce(const Hand& hand, Marks& marks) {
    // Ignores the kicker, so A A A A 3 passes here as well as in CheckFourAce234, which has to be
    // tried first.
    return markFour(hand, only(Ace), marks);
}

bool VideoPokerEngine::CheckFour234(const Hand& hand, Marks& marks) {
    return markFour(hand, between(Deuce, Four), marks);
}

bool VideoPokerEngine::CheckFour5K(const Hand& hand, Marks& marks) {
    // Shares no rank with the ace and two-to-four checks, so its order among them does not matter.
    return markFour(hand, between(Five, King), marks);
}
