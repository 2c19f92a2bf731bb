// The pumped machines' result, read off its timeline: a plain win in the balance, one that its multipliers
// count up in the balance once the title's wait from the scoring is over, as each machine states it, and the
// frame at which the counter tops its swell. And the family's bar: the jackpot's text set smaller, the two
// bets' drawn smaller.
#include "tests/slot/member_times.h"
#include "titles/duzudove/machine.h"
#include "titles/zadavazozavi/machine.h"

namespace {

using test::framesOfMs;

constexpr int kRows = 4;
constexpr int kBalanceAfterWinMs = 900;  // a plain win, from the scoring

struct Member {
    const char* name;
    const slot::Title& (*title)();
    bool (*wins)(const slot::Window&, bool multiplied);  // a win of a few total bets that starts nothing
    int balanceAfterExtraMs;  // from the scoring, for a win that the multipliers add to, while they count
    int firstPumpAfterTop;    // frames from the counter's top to its first pumping sound
    void (*scriptMultiplied)(slot::Room&) = nullptr;  // where the strips alone show no multiplier
};

const Member kMembers[] = {
    {"zadavazozavi", zadavazozavi::title,
     [](const slot::Window& window, bool multiplied) {
         using namespace zadavazozavi;
         return !multiplied &&
                test::winsAFew(window, slot::kLines40, kLineRules, kLinePays, {Scatter, Jackpot}, false);
     },
     3000, 0,
     // Snowballs on two reels, under lines of hats.
     [](slot::Room& room) {
         using namespace zadavazozavi;
         SnowWildIndex& snowballs = dynamic_cast<CZadavAzozavi&>(room).m_SnowWildIndex;
         snowballs = {};
         snowballs[{2, 3}] = 4;
         snowballs[{3, 3}] = 2;
         room.ScriptSpin([](const slot::Strips&) { return slot::Stops{39, 10, 0, 0, 3}; });
     }},
    // Without J-wilds to burst, which hold it longer.
    {"duzudove", duzudove::title,
     [](const slot::Window& window, bool multiplied) {
         using namespace duzudove;
         return test::winsAFew(window, slot::kLines40, kLineRules, kLinePays, {Scatter, Jackpot, JWildDrop},
                               multiplied);
     },
     1700, 0},
};

class PumpedTimes : public test::MemberSuite<Member> {
protected:
    slot::SpinTimeline playWin(bool multiplied) {
        if (multiplied && GetParam().scriptMultiplied) {
            GetParam().scriptMultiplied(room());
            return playScripted();
        }
        return playWhere(
            [this, multiplied](const slot::Window& window) { return GetParam().wins(window, multiplied); },
            kRows);
    }
};

// The multipliers' count begins 80 frames after the scoring, the counter swelling by 0.05 in that frame and
// each one after: the eighth step brings it to 1.4, its top, where the pumping sounds.
TEST_P(PumpedTimes, AWinReachesTheBalanceOnceItsWaitFromTheScoringIsOver) {
    constexpr int kCountStart = 80;
    constexpr int kSwellSteps = 8;
    for (const bool multiplied : {false, true}) {
        const slot::SpinTimeline at = playWin(multiplied);
        ASSERT_TRUE(at.credited) << multiplied;
        const int wait = multiplied ? GetParam().balanceAfterExtraMs : kBalanceAfterWinMs;
        EXPECT_NEAR(*at.credited, lastRest(at) + framesOfMs(wait), 1) << multiplied;
        if (!multiplied) continue;
        const auto pumped = std::ranges::find(at.sounds, std::string("multi_money_pumping.mp3"),
                                              &std::pair<int, std::string>::second);
        ASSERT_NE(pumped, at.sounds.end());
        EXPECT_EQ(pumped->first, lastRest(at) + kCountStart + kSwellSteps - 1 + GetParam().firstPumpAfterTop);
    }
}

TEST_P(PumpedTimes, TheBarSetsTheJackpotAtItsOwnSizeAndDrawsTheBetsSmaller) {
    const auto& machine = dynamic_cast<const CSlotBase&>(room());
    EXPECT_FLOAT_EQ(machine.m_JackpotText->label()->fontSize(), 25);
    EXPECT_FLOAT_EQ(machine.m_JackpotText->scale(), 1);
    for (const CVMText* text : {machine.m_LineBetText, machine.m_TotalBetText}) {
        EXPECT_FLOAT_EQ(text->label()->fontSize(), 28);
        EXPECT_FLOAT_EQ(text->scale(), 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, PumpedTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
