// The pumped machines' result, read off its timeline: a plain win in the balance, one that its multipliers
// count up in the balance once the title's wait from the scoring is over, as each machine states it, and the
// frame at which the counter tops its swell. And the family's bar: the jackpot's text set smaller, the two
// bets' drawn smaller; and the points its won lines run through.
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

// A won line runs through seven points: from just inside the window's left edge over the middle of each reel
// to just inside its right edge, at the heights of its rows.
TEST_P(PumpedTimes, TheWonLinesRunThroughTheFamilysOwnPoints) {
    const std::pair<int, std::array<engine::Vec2, 7>> printed[]{
        {0, {{{110, 485}, {185, 485}, {340, 485}, {485, 485}, {630, 485}, {775, 485}, {850, 485}}}},
        {3, {{{110, 130}, {185, 130}, {340, 130}, {485, 130}, {630, 130}, {775, 130}, {850, 130}}}},
        {4, {{{110, 485}, {185, 485}, {340, 485}, {485, 485}, {630, 365}, {775, 250}, {850, 250}}}},
        {7, {{{110, 250}, {185, 250}, {340, 250}, {485, 250}, {630, 365}, {775, 485}, {850, 485}}}},
    };
    const CDrawWinLine* drawer = dynamic_cast<const CSlotBase&>(room()).m_WinLineDrawer;
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->m_LineWidth, 3);
    for (const auto& [line, points] : printed) {
        const slot::LinePath& path = drawer->path(line);
        ASSERT_EQ(path.size(), points.size());
        for (std::size_t point = 0; point < points.size(); ++point)
            EXPECT_EQ(path[point], points[point]) << "line " << line + 1 << " point " << point;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, PumpedTimes, testing::ValuesIn(kMembers), test::memberName);

}  // namespace
