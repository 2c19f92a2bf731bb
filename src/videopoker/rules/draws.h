// Where cards come from: the deal and the draw of the table, and the two cards of a double-up.
#pragma once

#include <bitset>
#include <functional>

#include "videopoker/rules/cards.h"

namespace poker {

// A random number, 0 or more.
using Dice = std::function<int()>;

// New cards for the positions that are not held. None of them is in `before`, but older discards can return.
Hand redraw(const Hand& before, const Marks& held, const Dice& dice);
// A new hand, none of whose cards is in `before`; dealt again, from scratch, while `redeal` asks for it.
Hand deal(const Hand& before, const Dice& dice, const std::function<bool(const Hand&)>& redeal);

enum class Guess { Low, High };
enum class Outcome { Tie, Lose, Win };

// The ace is the lowest card.
Outcome judge(Card standard, Card target, Guess guess);

// The cards of one double-up, none of which comes twice.
class GambleDeck {
public:
    explicit GambleDeck(Dice dice) : m_dice(std::move(dice)) {}

    // Draws the standard card: all but certainly a six, a seven or an eight.
    Card drawStandard();
    // Draws the target card, which, unless it ties, is as likely to be higher as lower.
    Card drawTarget(Card standard);

private:
    Card take(Card card);

    Dice m_dice;
    std::bitset<kDeckSize> m_used;
};

}  // namespace poker
