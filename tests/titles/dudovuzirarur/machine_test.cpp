#include "titles/dudovuzirarur/machine.h"

#include <gmock/gmock.h>

#include "core/jackpot_party.h"
#include "popups/win/custom_jackpot.h"
#include "tests/support/machine/machine.h"

namespace dudovuzirarur {
namespace {

TEST(DudovuziRarurRules, LinesPayTheBestReadingTimesTheirWilds) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        // The blank stops the count: three sevens doubled.
        {{Seven, Wild2x, Seven, Blank, Seven}, {Seven, 3, 9, 2}},
        // The own reading stops at the cherry; any fruit counts all five.
        {{Wild2x, Wild2x, Lemon, Cherry, Lemon}, {AnyFruit, 5, 10, 4}},
        {{Wild2x, Wild2x, Wild2x, Wild2x, Wild2x}, {Wild2x, 5, 110, 10}},
        {{TripleBar, DoubleBar, SingleBar, Cherry, Cherry}, {AnyBar, 3, 1, 0}},
        {{TripleBar, TripleBar, TripleBar, DoubleBar, Blank}, {TripleBar, 3, 7, 0}},
        {{Seven, Seven, Lemon, Lemon, Lemon}, {Seven, 2, 1, 0}},
        {{Lemon, Lemon, Cherry, Blank, Blank}, {AnyFruit, 3, 1, 0}},
        {{Lemon, Lemon, Seven, Seven, Seven}, {Lemon, 2, 0, 0}},
        // Leading wilds pay as wilds when that pays more than the symbol after them.
        {{Wild2x, Wild2x, Wild2x, Cherry, Blank}, {Wild2x, 3, 11, 6}},
    };
    for (const auto& [line, pay] : cases) EXPECT_EQ(evaluateLine(line), pay) << testing::PrintToString(line);
    for (const int first : {Jackpot, Scatter, Blank})
        EXPECT_EQ(evaluateLine(slot::PayLine{first, Wild2x, Wild2x, Wild2x, Wild2x}).total(), 0) << first;
    EXPECT_EQ(testPay(slot::PayLine{TripleBar, DoubleBar, SingleBar, Blank, Blank}), 0)
        << "steering's test skips the classes";
}

TEST(DudovuziRarurRules, SymbolsAndScattersPayByTheirCountAndTheCountUpStepsDown) {
    EXPECT_EQ(jackpotSymbolPay(2), 0);
    EXPECT_EQ(jackpotSymbolPay(3), 30);
    EXPECT_EQ(jackpotSymbolPay(9), 30000);
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 5);
    EXPECT_EQ(freeSpinsFor(5), 15);
    EXPECT_EQ(kTiers.tier(8, true), 0);
    // 1234 counts in eleven steps of 100, twelve of 10 and fourteen of 1; 25 in one of 10 and fifteen of 1.
    for (const auto& [amount, frames] : {std::pair<Money, int>{1234, 37}, {25, 16}}) {
        int count = 0;
        for (Money left = amount; left > 0; ++count) left -= countUpStep(left);
        EXPECT_EQ(count, frames) << amount;
    }
}

// Stored tables are read from entry 83 down: position k holds entry (83 - k) mod 80.
TEST(DudovuziRarurRules, StripsArePlayedFromTheirStoredOrder) {
    EXPECT_EQ(kNormalStrips1[0][0], kStoredNormal1[0][3]);
    EXPECT_EQ(kNormalStrips1[0][3], kStoredNormal1[0][0]);
    EXPECT_EQ(kNormalStrips1[0][4], kStoredNormal1[0][79]);
    for (const StripTable* strips : {&kNormalStrips1, &kNormalStrips2, &kFreeStrips1, &kFreeStrips2}) {
        EXPECT_EQ((*strips)[4], (*strips)[0]);
        EXPECT_EQ((*strips)[3], (*strips)[1]);
    }
    // The chances' rests: three wilds on columns 1 and 3, three jackpot symbols in the centre.
    for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
        EXPECT_EQ(kNormalStrips1[1][60 + row], Wild2x);
        EXPECT_EQ(kNormalStrips1[3][60 + row], Wild2x);
        EXPECT_EQ(kNormalStrips1[2][0 + row], Jackpot);
    }
    EXPECT_EQ(std::ranges::count(kFreeStrips2[0], Scatter) + std::ranges::count(kFreeStrips2[1], Scatter) +
                  std::ranges::count(kFreeStrips2[2], Scatter),
              0);
}

// A column resting at p shows strip positions p to p + 4 from the bottom; the pay rows are p + 1 to p + 3.
constexpr slot::Stops kLoss{5, 5, 12, 5, 5};

class DudovuziRarur : public test::Machine<CDudovuziRarur, title> {
protected:
    Money bets(Money count) const { return count * machine().m_LineBet; }
    slot::Window shown() const { return machine().m_IndividualReelWindow; }
    slot::Window windowAt(const slot::Stops& rests) const { return machine().m_ReelArray.window(rests, kRows); }
    // Searches the strips in play for rests whose window passes `wanted`.
    slot::Stops find(const std::function<bool(const slot::Window&)>& wanted) const {
        for (int seed = 0; seed < 400'000; ++seed) {
            slot::Stops rests{};
            int draw = seed * 7919 + 17;
            for (int column = 0; column < kReels; ++column) {
                rests[column] = draw % kStripLength;
                draw = draw / 3 + column * 31 + 7;
            }
            if (wanted(windowAt(rests))) return rests;
        }
        ADD_FAILURE() << "no such window";
        return {};
    }
};

TEST_F(DudovuziRarur, ALossRunsTheShortQueueAndShowsTheWindowAsPlayed) {
    screenshot("dudovuzirarur-rest");
    forceStops(kLoss);
    EXPECT_EQ(spin(), 0);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, shown());
    EXPECT_EQ(traces[0].window, windowAt(kLoss));
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
}

}  // namespace
}  // namespace dudovuzirarur
