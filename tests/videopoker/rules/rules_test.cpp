/*
 * Checks the poker rules by themselves, with no scene or server: how many hands fall under each
 * paying entry, what each pattern check marks, what a hand pays, and how cards are drawn for a
 * deal, a redraw and the double-up. Hands are written as card names and turned into numbers by the
 * helpers in cards.h. Where a draw needs chance, loaded feeds it chosen numbers in order, so a
 * test can foresee which are turned down and which are taken.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "core/random.h"
#include "tests/videopoker/cards.h"
#include "videopoker/rules/draws.h"
#include "videopoker/rules/ranking.h"

using namespace poker;
using test::cards;
using test::hand;
using testing::ElementsAre;

namespace {

// These numbers first, and then chance.
Dice loaded(std::vector<int> numbers) {
    // The list and the position live in the closure, so each call of loaded starts at its first
    // number. An empty list means chance from the start.
    return [numbers, next = std::size_t{0}]() mutable {
        return next < numbers.size() ? numbers[next++] : core::random().next();
    };
}

// How many of all hands make each paying hand, from the top down.
std::vector<int> census(Game game) {
    std::vector<int> counts(ranking(game).size());
    // Each card is lower than the one before, so every set of five comes up once: 2,598,960 hands,
    // not their 120 orders each.
    for (Card a = 0; a < kDeckSize; ++a)
        for (Card b = 0; b < a; ++b)
            for (Card c = 0; c < b; ++c)
                for (Card d = 0; d < c; ++d)
                    for (Card e = 0; e < d; ++e)
                        if (const int index = evaluate(game, {c, a, e, b, d}).index) ++counts[index - 1];
    return counts;
}

TEST(Census, OfJacksOrBetter) {
    // The last entry, for example, is a pair of jacks, queens, kings or aces: 4 ranks x 6 pairs x
    // 220 sets of other ranks x 64 suits = 337,920.
    EXPECT_THAT(census(JacksOrBetter), ElementsAre(4, 36, 624, 3744, 5108, 10200, 54912, 123552, 337920));
}

TEST(Census, OfDeucesWild) {
    // A hand counts once, under its highest entry. Four deuces with any of the 48 other cards are
    // the 48 here, though they would pass as five of a kind too.
    EXPECT_THAT(census(DeucesWild), ElementsAre(4, 48, 480, 624, 2068, 31552, 12672, 14472, 62232, 355080));
}

TEST(Census, OfDoubleBonus) {
    // The 12, 36, 36, 108 and 432 split the 624 fours of a kind by rank and fifth card: four aces
    // with one of the twelve 2s, 3s and 4s are the 12, and nine ranks from 5 to K with 48 fifth
    // cards each are the 432.
    EXPECT_THAT(census(DoubleBonus),
                ElementsAre(4, 12, 36, 36, 108, 432, 36, 3744, 5108, 10200, 54912, 123552, 337920));
}

// Each check answers for its own pattern, whatever the ranking would make of the hand; "" is a hand that
// fails.
TEST(Checks, AnswerForTheirOwnPatternAndMarkItsCards) {
    using Is = VideoPokerEngine;
    struct Case {
        bool (*check)(const Hand&, Marks&);
        const char* cards;
        std::string marks;
    };
    // The pairs of similar rows show the borders. An ace ends a straight low or high but never
    // stands inside one, and a royal is no straight flush. A full house has a triple and a pair
    // but not two pairs. A natural royal passes the wild check, while a royal with a deuce fails
    // the natural one.
    const Case kCases[] = {
        {Is::CheckStraight, "As 2h 3d 4c 5d", "xxxxx"},
        {Is::CheckStraightFlush, "As 2s 3s 4s 5s", "xxxxx"},
        {Is::CheckRoyalStraightFlush, "As 2s 3s 4s 5s", ""},
        {Is::CheckStraight, "Ts Jh Qd Kc Ad", "xxxxx"},
        {Is::CheckStraightFlush, "Ts Js Qs Ks As", ""},
        {Is::CheckStraight, "Js Qh Kd Ac 2d", ""},
        {Is::CheckJackOrBetter, "Ts 4h Td 8c 9d", ""},
        {Is::CheckJackOrBetter, "As 4h Ad 8c 9d", "x.x.."},
        {Is::CheckJackOrBetter, "Js Qh Jd Qc 5d", "x.x.."},
        {Is::CheckFullHouse, "As Kh Ad Kc Ah", "xxxxx"},
        {Is::CheckTriple, "As Kh Ad Kc Ah", "x.x.x"},
        {Is::CheckJackOrBetter, "As Kh Ad Kc Ah", ".x.x."},
        {Is::CheckTwoPairs, "As Kh Ad Kc Ah", ""},
        {Is::CheckFourAce234, "As Ah Ad Ac 3d", "xxxxx"},
        {Is::CheckFourAce, "As Ah Ad Ac 3d", "xxxx."},
        {Is::CheckFourAce234, "As Ah Ad Ac 5d", ""},
        {Is::CheckFour234Ace, "3s 3h Ad 3c 3d", "xxxxx"},
        {Is::CheckFour234Ace, "3s 3h 4d 3c 3d", "xxxxx"},
        {Is::CheckFour234, "3s 3h 5d 3c 3d", "xx.xx"},
        {Is::CheckFour234Ace, "3s 3h 5d 3c 3d", ""},
        {Is::CheckFour5K, "5s 5h Kd 5c 5d", "xx.xx"},
        {Is::CheckFour234, "5s 5h Kd 5c 5d", ""},
        {Is::CheckWildRoyalFlush, "2h Ts Js Qs Ks", "xxxxx"},
        {Is::CheckRoyalStraightFlush, "2h Ts Js Qs Ks", ""},
        {Is::CheckWildRoyalFlush, "As Ts Js Qs Ks", "xxxxx"},
        {Is::CheckDeucesFourCard, "2s 5h 2d Kc 2c", "x.xxx"},
        {Is::CheckFiveofKind, "2s Kh 2d Kc 2c", "xxxxx"},
        {Is::CheckFourDeuces, "2s 2h 2d 2c 7d", "xxxx."},
        {Is::CheckFiveofKind, "2s 2h 2d 2c 7d", "xxxxx"},
        {Is::CheckWildRoyalFlush, "2s 2h 2d 2c 7d", ""},
        {Is::CheckWildRoyalFlush, "2s 2h 2d 2c Qd", "xxxxx"},
        {Is::CheckDeucesStraight, "2s 2h 3d 4c 9d", ""},
        {Is::CheckDeucesStraight, "2s 2h 3d 4c 5d", "xxxxx"},
        {Is::CheckDeucesFullHouse, "7s 7h 2d 9c 9d", "xxxxx"},
        {Is::CheckDeucesFullHouse, "7s 7h 2d 9c Jd", ""},
        {Is::CheckDeucesTriple, "7s 7h 2d 9c Jd", "xxx.."},
        {Is::CheckDeucesFlush, "2s 7h 9h Jh Kh", "xxxxx"},
        {Is::CheckDeucesStraightFlush, "2s 7h 9h Jh Kh", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cards);
        Marks marks{};
        const bool passed = c.check(hand(c.cards), marks);
        std::string marked;
        for (const bool scores : marks) marked += scores ? 'x' : '.';
        EXPECT_EQ(passed, !c.marks.empty());
        // A check that fails must leave no marks behind, not even for a pattern it found in part.
        EXPECT_EQ(marked, c.marks.empty() ? "....." : c.marks);
    }
}

TEST(Ranking, MarksTheScoringCardsAndPaysByTheCoin) {
    struct Case {
        Game game;
        const char* cards;
        std::string scoring;
        int coins;
        int payPerCoin;
    };
    // The same royal flush pays 800 a coin at five coins and 250 at four; a hand that makes
    // nothing has no marks and pays 0.
    const Case kCases[] = {
        {JacksOrBetter, "Ts Js Qs Ks As", "xxxxx", 5, 800},
        {JacksOrBetter, "Ts Js Qs Ks As", "xxxxx", 4, 250},
        {JacksOrBetter, "7s 7h Kd 7c 7d", "xx.xx", 1, 25},
        {JacksOrBetter, "3s 9h 3d Kc 9d", "xxx.x", 2, 2},
        {JacksOrBetter, "As 4h Ad 8c 9d", "x.x..", 1, 1},
        {JacksOrBetter, "Ts 4h Td 8c 9d", ".....", 1, 0},
        {JacksOrBetter, "Js Qh Kd Ac 2d", ".....", 1, 0},
        {DeucesWild, "Th Jh Qh Kh Ah", "xxxxx", 1, 300},
        {DeucesWild, "2s 2h Kd 2c 2d", "xx.xx", 5, 200},
        {DeucesWild, "2s 5h 2d Kc 2c", "x.xxx", 1, 5},
        {DeucesWild, "2s Ah 2d 8c 2c", "xxx.x", 1, 5},
        {DeucesWild, "7s 2h 9d 7c Jd", "xx.x.", 1, 1},
        {DeucesWild, "2s 3h 2d 4c 9d", "xxx..", 1, 1},
        {DoubleBonus, "As Ah Ad Ac 4d", "xxxxx", 1, 400},
        {DoubleBonus, "As Ah Ad Ac 9d", "xxxx.", 1, 160},
        {DoubleBonus, "2s 2h 9d 2c 2d", "xx.xx", 1, 80},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cards);
        const MadeHand made = evaluate(c.game, hand(c.cards));
        std::string scoring;
        for (const bool scores : made.scoring) scoring += scores ? 'x' : '.';
        EXPECT_EQ(scoring, c.scoring);
        // The product starts as Money because the first case, 1,000,000 x 5 x 800, is
        // 4,000,000,000 and would overflow a 32-bit int.
        EXPECT_EQ(payOf(c.game, made.index, {1'000'000, c.coins}), Money{1'000'000} * c.coins * c.payPerCoin);
    }
}

TEST(Ranking, ThresholdsOfCoinsBigWinsAndJackpots) {
    // The bounds belong to the lower coin: a balance of exactly 200,000 still gets 1,000, and one
    // chip more gets 10,000.
    EXPECT_EQ(suggestedCoinValue(200'000), 1'000);
    EXPECT_EQ(suggestedCoinValue(200'001), 10'000);
    EXPECT_EQ(suggestedCoinValue(20'000'001), 1'000'000);

    // The whole bet is 10,000 x 1 x 10 = 100,000, so the kinds begin at 3, 5 and 10 times it, the
    // bound included.
    const Bet bet{10'000, 1, 10};
    for (const auto& [win, kind] : {std::pair{299'999, 0}, {300'000, 1}, {500'000, 2}, {1'000'000, 3}}) {
        EXPECT_EQ(bigWinKind(win, bet), kind) << win;
    }
    // Each winner takes the percentage of what the one before left: 800 of 1000, then 160 of 200.
    // At 100 percent the first takes it all and the others add nothing.
    EXPECT_EQ(jackpotShare(1000, 80, 2), 960);
    EXPECT_EQ(jackpotShare(1000, 100, 3), 1000);
}

TEST(Draws, KeepTheHoldsAndAvoidWhatIsOnTheTable) {
    // For the second place 2s and As are turned down, being on the table, and 9h is taken. For the
    // fourth, 9h is now in use and 4s is the very card being replaced, so Kd comes in.
    EXPECT_EQ(
        redraw(hand("As 2s 3s 4s 5s"), {true, false, true, false, true}, loaded(cards("2s As 9h 9h 4s Kd"))),
        hand("As 9h 3s Kd 5s"));
}

TEST(Draws, DealAgainWhileAsked) {
    const Hand before = hand("2c 3c 4c 5c 7d");
    const std::vector<Card> deck = cards("Ts Js Qs Ks As 2h 5h 7h 9h Jd");
    const auto royal = [](const Hand& dealt) { return dealt == hand("Ts Js Qs Ks As"); };
    // The predicate says whether to deal again. When it refuses, the first five cards stand; when
    // it accepts the royal, all five are replaced by the next five.
    EXPECT_EQ(deal(before, loaded(deck), [](const Hand&) { return false; }), hand("Ts Js Qs Ks As"));
    EXPECT_EQ(deal(before, loaded(deck), royal), hand("2h 5h 7h 9h Jd"));
}

TEST(Gamble, IsAsOftenHigherAsLowerAndRepeatsNoCard) {
    std::map<Outcome, int> outcomes;
    for (int popup = 0; popup < 4000; ++popup) {
        // One deck serves a popup's five games, and none of their ten cards may come twice.
        GambleDeck deck(loaded({}));
        std::set<Card> seen;
        for (int game = 0; game < 5; ++game) {
            const Card standard = deck.drawStandard();
            const Card target = deck.drawTarget(standard);
            ASSERT_TRUE(seen.insert(standard).second && seen.insert(target).second);
            // Only the first standard card is bound to lie between six and eight.
            ASSERT_TRUE(game > 0 || (rankOf(standard) >= Six && rankOf(standard) <= Eight));
            ++outcomes[judge(standard, target, Guess::High)];
        }
    }
    // Over 20,000 games with the same guess, wins and losses may differ by 400, or 2 percent.
    EXPECT_NEAR(outcomes[Outcome::Win], outcomes[Outcome::Lose], 400);
    EXPECT_GT(outcomes[Outcome::Tie], 0);
    // The ace is the lowest rank here, so it lies below the eight.
    EXPECT_EQ(judge(cards("8s")[0], cards("Ah")[0], Guess::Low), Outcome::Win);
}

TEST(Gamble, FindsATargetForTheLastKing) {
    std::vector<int> numbers;
    // With nothing but kings coming up, even the first draw, which looks for a six to an eight,
    // has to settle for one in the end.
    for (const Card king : cards("Ks Kh Kd Kc")) numbers.insert(numbers.end(), 101, king);
    GambleDeck deck(loaded(numbers));
    Card standard = kNoCard;
    for (int kings = 0; kings < 4; ++kings) ASSERT_EQ(rankOf(standard = deck.drawStandard()), King);
    // All four kings are used up, so no target can equal or beat the last one; the draw must still
    // finish, with a lower card.
    EXPECT_LT(rankOf(deck.drawTarget(standard)), King);
}

}  // namespace
