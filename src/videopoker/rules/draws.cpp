/*
 * Draws cards by rejection: a random number modulo 52 names a card, and a barred card is dropped
 * and another drawn. For a hand, the bars are the hand before and the cards already in the new
 * one; for a double-up, they are the used cards, which take() records.
 */
#include "videopoker/rules/draws.h"

#include <algorithm>

namespace poker {
namespace {

bool holds(const Hand& hand, Card card) { return std::ranges::find(hand, card) != hand.end(); }

void replaceCards(Hand& hand, const Hand& before, const Marks& held, const Dice& dice) {
    for (int position = 0; position < kHandSize; ++position) {
        if (held[position]) continue;
        Card card = dice() % kDeckSize;
        while (holds(before, card) || holds(hand, card)) card = dice() % kDeckSize;
        hand[position] = card;
    }
}

}  // namespace

Hand redraw(const Hand& before, const Marks& held, const Dice& dice) {
    Hand hand = before;
    replaceCards(hand, before, held, dice);
    return hand;
}

Hand deal(const Hand& before, const Dice& dice, const std::function<bool(const Hand&)>& redeal) {
    Hand hand = redraw(before, {}, dice);
    while (redeal(hand)) replaceCards(hand, before, {}, dice);
    return hand;
}

Outcome judge(Card standard, Card target, Guess guess) {
    if (rankOf(target) == rankOf(standard)) return Outcome::Tie;
    // Ties have left already, so not higher means lower: a Four (3) against a Seven (6) gives
    // false, which matches a Low guess and wins.
    return (rankOf(target) > rankOf(standard)) == (guess == Guess::High) ? Outcome::Win : Outcome::Lose;
}

Card GambleDeck::drawStandard() {
    constexpr int kChoosyTries = 100;
    for (int tries = 0;; ++tries) {
        const Card card = m_dice() % kDeckSize;
        const bool middling = rankOf(card) >= Six && rankOf(card) <= Eight;
        // After 100 tries any unused rank will do, or the loop would never end once all twelve
        // middling cards are gone.
        if (!m_used[card] && (middling || tries >= kChoosyTries)) return take(card);
    }
}

Card GambleDeck::drawTarget(Card standard) {
    Card lower = kNoCard;
    Card higher = kNoCard;
    // Nothing is lower than an ace or higher than a king, and their three ties may be gone.
    std::bitset<kDeckSize> seen = m_used;
    while ((lower == kNoCard || higher == kNoCard) && !seen.all()) {
        const Card card = m_dice() % kDeckSize;
        if (seen[card]) continue;
        seen[card] = true;
        if (rankOf(card) == rankOf(standard)) return take(card);
        Card& side = rankOf(card) < rankOf(standard) ? lower : higher;
        if (side == kNoCard) side = card;
    }
    // kNoCard is -1, so the larger of the two is the side that was found.
    if (lower == kNoCard || higher == kNoCard) return take(std::max(lower, higher));
    return take(m_dice() % 2 == 1 ? higher : lower);
}

Card GambleDeck::take(Card card) {
    m_used[card] = true;
    return card;
}

}  // namespace poker
