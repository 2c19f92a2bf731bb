/*
 * Ranks a hand and works out its winnings from one ordered array per game. evaluate() walks the
 * array from the top and stops at the first check that passes, so the order of the rows decides
 * between patterns that overlap. The index it returns is the row's place plus one, and payOf()
 * takes the one off again to find the pay.
 */
#include "videopoker/rules/ranking.h"

#include <algorithm>

namespace poker {
namespace {

using Is = VideoPokerEngine;

constexpr int kRoyalPayWithMaxCoins = 800;

constexpr PayingHand kJacksOrBetter[] = {
    {Is::CheckRoyalStraightFlush, 250, "", 0, "RoyalStraightFlush", "win_09.png"},
    {Is::CheckStraightFlush, 50, "Straight Flush", 3, "StraightFlush", "win_08.png"},
    {Is::CheckFourCard, 25, "Four of a Kind", 2, "Four of a Kind", "win_07.png"},
    {Is::CheckFullHouse, 9, "Full House", 1, "Full House", "win_06.png"},
    {Is::CheckFlush, 6, "Flush", 1, "Flush", "win_05.png"},
    {Is::CheckStraight, 4, "Straight", 0, "Straight", "win_04.png"},
    {Is::CheckTriple, 3, "Three of a Kind", 0, "Triple", "win_03.png"},
    {Is::CheckTwoPairs, 2, "Two Pair", 0, "Two Pair", "win_02.png"},
    {Is::CheckJackOrBetter, 1, "Jacks or Better", 0, "Jacks or Better", "win_01.png"},
};

constexpr PayingHand kDeucesWild[] = {
    {Is::CheckRoyalStraightFlush, 300, "", 0, "RoyalStraightFlush", "win_NaturalRoyalFlush.png"},
    {Is::CheckFourDeuces, 200, "Four Deuces", 3, "Four Deuces", "win_FourDeuces.png"},
    // Named, and logged, as its row on the pay table reads.
    {Is::CheckWildRoyalFlush, 25, "Wild Royal Flush", 2, "Wild Royal Flush", "win_WildRoyalFlush.png"},
    {Is::CheckFiveofKind, 15, "Five of a Kind", 1, "Five of Kind", "win_FiveofaKind.png"},
    {Is::CheckDeucesStraightFlush, 9, "Straight Flush", 1, "Deuces Straight Flush", "win_08.png"},
    {Is::CheckDeucesFourCard, 5, "Four of a Kind", 1, "Deuces Four of a Kind", "win_07.png"},
    {Is::CheckDeucesFullHouse, 3, "Full House", 0, "Deuces Full House", "win_06.png"},
    {Is::CheckDeucesFlush, 2, "Flush", 0, "Deuce Flush", "win_05.png"},
    {Is::CheckDeucesStraight, 2, "Straight", 0, "Straight", "win_04.png"},
    {Is::CheckDeucesTriple, 1, "Three of a Kind", 0, "Triple", "win_03.png"},
};

// The narrower fours come before the wider ones: four aces with a 2, 3 or 4 would otherwise be
// paid 160 as plain Four Aces, not 400. The royal stays first although its 250 is less than the
// next row's pay, because payOf() knows it by index 1.
constexpr PayingHand kDoubleBonus[] = {
    {Is::CheckRoyalStraightFlush, 250, "", 0, "RoyalStraightFlush", "win_09.png"},
    {Is::CheckFourAce234, 400, "Four Aces + 2,3,4", 3, "Ace Four + 2,3,4", "win_FourAce234.png"},
    {Is::CheckFour234Ace, 160, "Four 2,3,4 + Ace~4", 3, "2,3,4 Four + Ace", "win_Four234Ace.png"},
    {Is::CheckFourAce, 160, "Four Aces", 3, "Ace Four", "win_FourAces.png"},
    {Is::CheckFour234, 80, "Four 2,3,4", 3, "2,3,4 Four", "win_Four234.png"},
    {Is::CheckFour5K, 50, "Four 5~K", 2, "Four 5-K", "win_Four5K.png"},
    {Is::CheckStraightFlush, 50, "Straight Flush", 2, "Straight Flush", "win_08.png"},
    {Is::CheckFullHouse, 10, "Full House", 1, "Full House", "win_06.png"},
    {Is::CheckFlush, 6, "Flush", 0, "Flush", "win_05.png"},
    {Is::CheckStraight, 4, "Straight", 0, "Straight", "win_04.png"},
    {Is::CheckTriple, 3, "Three of a Kind", 0, "Triple", "win_03.png"},
    {Is::CheckTwoPairs, 1, "Two Pair", 0, "Two Pair", "win_02.png"},
    {Is::CheckJackOrBetter, 1, "Jacks or Better", 0, "Jacks or Better", "win_01.png"},
};

}  // namespace

// Relies on kCoins rising: the last threshold that the balance exceeds wins, so 2,500,000 gives
// 100,000 and exactly 200,000 still gives 1,000.
int suggestedCoinValue(Money balance) {
    int value = kCoins.front().value;
    for (const Coin& coin : kCoins) {
        if (balance > coin.suggestedAbove) value = coin.value;
    }
    return value;
}

std::span<const PayingHand> ranking(Game game) {
    constexpr std::array<std::span<const PayingHand>, kGames> kRankings{kJacksOrBetter, kDeucesWild,
                                                                        kDoubleBonus};
    // The spans follow the order of Game; at() throws for a number outside 1 to 3.
    return kRankings.at(game - 1);
}

Money payOf(Game game, int index, const Bet& bet) {
    if (index == 0) return 0;
    // Five coins of 1,000 on a royal pay 5,000 * 800 = 4,000,000; four coins at Jacks or Better
    // pay 4,000 * 250 = 1,000,000.
    const bool topPrize = index == kRoyalFlush && bet.coins == kMaxCoins;
    return bet.perHand() * (topPrize ? kRoyalPayWithMaxCoins : ranking(game)[index - 1].payPerCoin);
}

MadeHand evaluate(Game game, const Hand& hand) {
    MadeHand made;
    for (const PayingHand& paying : ranking(game)) {
        ++made.index;
        if (paying.check(hand, made.scoring)) return made;
    }
    // Not `made`, whose index has by now counted every row.
    return {};
}

// Counts the multiples reached: with 50,000 bet in total, a win of 250,000 passes 150,000 and just
// meets 250,000, so it is kind 2.
int bigWinKind(Money win, const Bet& bet) {
    constexpr std::array kMultiples{3, 5, 10};
    return static_cast<int>(
        std::ranges::count_if(kMultiples, [&](int multiple) { return win >= bet.total() * multiple; }));
}

Money jackpotShare(Money jackpot, int ratio, int royals) {
    Money left = jackpot;
    // A jackpot of 1,000,000 at 40 percent loses 400,000 to the first royal and 240,000 to the
    // second, 640,000 together.
    for (int royal = 0; royal < royals; ++royal) left -= left * ratio / 100;
    return jackpot - left;
}

}  // namespace poker
