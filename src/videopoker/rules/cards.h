// How cards are numbered, and one check for each pattern that a hand can have.
#pragma once

#include <array>

namespace poker {

// 0 to 51: four suits of thirteen, each from the ace up to the king.
using Card = int;

inline constexpr Card kNoCard = -1;
inline constexpr int kRanks = 13;
inline constexpr int kDeckSize = 52;
inline constexpr int kHandSize = 5;

enum Rank { Ace, Deuce, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King };

constexpr Rank rankOf(Card card) { return static_cast<Rank>(card % kRanks); }

using Hand = std::array<Card, kHandSize>;
// One for each position of a hand: the cards that score, or that are held.
using Marks = std::array<bool, kHandSize>;

}  // namespace poker

// A check that passes marks its scoring cards, and one that fails writes nothing. Each answers for its own
// pattern only, so a hand can pass several: it is a game's ranking that picks among them.
class VideoPokerEngine {
public:
    using Hand = poker::Hand;
    using Marks = poker::Marks;

    VideoPokerEngine() = delete;

    // The suit, 1 to 4; 0 for what is no card.
    static int GetCardType(poker::Card card) {
        return card >= 0 && card < poker::kDeckSize ? card / poker::kRanks + 1 : 0;
    }

    static bool CheckRoyalStraightFlush(const Hand& hand, Marks& marks);
    static bool CheckStraightFlush(const Hand& hand, Marks& marks);  // not the royal
    static bool CheckFourCard(const Hand& hand, Marks& marks);
    static bool CheckFullHouse(const Hand& hand, Marks& marks);
    static bool CheckFlush(const Hand& hand, Marks& marks);
    static bool CheckStraight(const Hand& hand, Marks& marks);
    static bool CheckTriple(const Hand& hand, Marks& marks);
    static bool CheckTwoPairs(const Hand& hand, Marks& marks);
    static bool CheckJackOrBetter(const Hand& hand, Marks& marks);

    // With deuces standing in for any card.
    static bool CheckFourDeuces(const Hand& hand, Marks& marks);
    static bool CheckWildRoyalFlush(const Hand& hand, Marks& marks);
    static bool CheckFiveofKind(const Hand& hand, Marks& marks);
    static bool CheckDeucesStraightFlush(const Hand& hand, Marks& marks);
    static bool CheckDeucesFourCard(const Hand& hand, Marks& marks);
    static bool CheckDeucesFullHouse(const Hand& hand, Marks& marks);
    static bool CheckDeucesFlush(const Hand& hand, Marks& marks);
    static bool CheckDeucesStraight(const Hand& hand, Marks& marks);
    static bool CheckDeucesTriple(const Hand& hand, Marks& marks);

    // Four of a kind by rank; the first two also need a low fifth card.
    static bool CheckFourAce234(const Hand& hand, Marks& marks);
    static bool CheckFour234Ace(const Hand& hand, Marks& marks);
    static bool CheckFourAce(const Hand& hand, Marks& marks);
    static bool CheckFour234(const Hand& hand, Marks& marks);
    static bool CheckFour5K(const Hand& hand, Marks& marks);
};
