#include "titles/zuveroruridido/machine.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "core/jackpot_party.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "popups/win/big_win.h"
#include "popups/win/custom_jackpot.h"
#include "server/events.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "ui/button.h"
#include "ui/money_object.h"

namespace zuveroruridido {
namespace {

// What a window pays by the rules alone.
struct Reading {
    Money lineBets = 0;  // with the multipliers
    Money extra = 0;
    int tier = 0;
    int diamond = 1;
    int scatters = 0;
};

Reading read(const slot::Window& window, bool party = false) {
    Reading reading{.scatters = window.count(Scatter)};
    for (const slot::PayLine& rows : kLines) {
        const LineOutcome outcome = evaluateLine(slot::LineSymbols(window, rows), party);
        reading.lineBets += outcome.run.total();
        reading.extra += outcome.run.total() - outcome.run.pay;
        if (outcome.tier > reading.tier) reading.diamond = outcome.diamond;
        reading.tier = std::max(reading.tier, outcome.tier);
    }
    return reading;
}

class ZuveroRuridido : public test::Machine<CZuveroRuridido, title> {
protected:
    Money lineBets(Money count) const { return count * machine().m_LineBet; }

    // The next spin rests where the strips then in play show a window that `wanted` takes. The strip set is
    // drawn as the spin starts, so a window that only one set holds may not be there: then, unless it must,
    // the spin wins nothing, and `found` tells.
    void forceWhere(std::function<bool(const slot::Window&)> wanted, bool mustFind = true) {
        found = false;
        room().ScriptSpin([this, wanted, mustFind](const slot::Strips& strips) {
            const auto search =
                [&](const std::function<bool(const slot::Window&)>& take) -> std::optional<slot::Stops> {
                std::uint32_t draw = 12345;
                for (int tries = 0; tries < 3'000'000; ++tries) {
                    slot::Stops rests{};
                    for (int reel = 0; reel < kReels; ++reel) {
                        draw = draw * 1'103'515'245u + 12'345u;
                        rests[reel] = static_cast<int>((draw >> 16) % kStripLength);
                    }
                    if (take(strips.window(rests, kRows))) return rests;
                }
                return std::nullopt;
            };
            if (const auto rests = search(wanted)) {
                found = true;
                return *rests;
            }
            if (mustFind) ADD_FAILURE() << "no such window on the strips";
            return search([](const slot::Window& w) { return quiet(read(w)); }).value_or(slot::Stops{});
        });
    }
    // Plays spins until one shows the window.
    void spinWhere(const std::function<bool(const slot::Window&)>& wanted) {
        for (int tries = 0; tries < 30 && !found; ++tries) {
            traces.clear();
            forceWhere(wanted, false);
            spin();
        }
    }
    // Low symbols only.
    static slot::Window plainWindow() {
        slot::Window window(kReels, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) window[reel][row] = LowJ;
        }
        return window;
    }
    static bool quiet(const Reading& r) { return r.lineBets == 0 && r.tier == 0 && r.scatters < 3; }
    // Below a big win, with no jackpot and no free spins: a plain line win, or one a diamond multiplies.
    static bool plain(const slot::Window& w) {
        const Reading r = read(w);
        return r.lineBets > 0 && r.lineBets <= kBigWin && r.extra == 0 && r.tier == 0 && r.scatters < 3;
    }
    static bool pumped(const slot::Window& w) {
        const Reading r = read(w);
        return r.extra > 0 && r.lineBets <= kBigWin && r.tier == 0 && r.scatters < 3;
    }
    static constexpr Money kBigWin = 11 * std::ssize(kLines);
    slot::Window shown() const { return machine().m_ReelArray.window(machine().m_Targets, kRows); }
    // Three scatters that win nothing else, then ten free spins that win nothing.
    void forceALosingRound() {
        forceWhere([](const slot::Window& w) {
            const Reading r = read(w);
            return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
        });
        for (int spin = 0; spin < 10; ++spin)
            forceWhere([](const slot::Window& w) { return quiet(read(w)); });
    }
    // Three scatters that win nothing else, then ten free spins of which only the last wins, as `last` says.
    void forceARoundWonByItsLastSpin(std::function<bool(const Reading&)> last) {
        forceWhere([](const slot::Window& w) {
            const Reading r = read(w);
            return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
        });
        for (int spin = 0; spin < 9; ++spin) forceWhere([](const slot::Window& w) { return quiet(read(w)); });
        forceWhere([last](const slot::Window& w) { return last(read(w)); });
    }

    bool found = false;
};

// The bet digits stand inside their boxes, clear of the captions over them.
TEST_F(ZuveroRuridido, TheBetDigitsStandInTheirBoxes) {
    for (const auto& [label, box] :
         {std::pair{machine().m_BetLabel, "lineBet"}, {machine().m_TotalBetLabel, "totalBet"}}) {
        const engine::Rect place = machine().m_Layout.box(box);
        ASSERT_FALSE(label->children().empty());
        for (const auto& digit : label->children()) {
            const engine::Rect drawn = digit->worldBoundingBox();
            EXPECT_GE(drawn.y, place.y) << box;
            EXPECT_LE(drawn.maxY(), place.maxY()) << box;
        }
    }
}

// The framework's bet and jackpot texts, which the digits stand in for, are hidden in white at size 20.
TEST_F(ZuveroRuridido, TheBetTextsAreHiddenBehindTheDigits) {
    test::expectBetTextsHidden(machine(), 20, engine::kWhite);
}

// The pools follow the line bet's step of the room's base bet; below the top level a bet off the steps shares
// in none, and the labels show the fixed parts alone.
TEST_F(ZuveroRuridido, ThePoolsFollowTheBetsStep) {
    const struct {
        int level;
        int multiple;
        Money pool;
        int shareTier;
    } cases[]{{2, 1, 2'000, 1},
              {2, 5, 10'000, 5},
              {2, 7, 0, 0},
              {slot::kTopBetLevel, 10, 6'000, 3},
              {slot::kTopBetLevel, 7, 10'000, 5}};
    CZuveroRuridido& m = machine();
    for (const auto& [level, multiple, pool, shareTier] : cases) {
        room().m_MultiJackpot.fill(1'000'000);
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        EXPECT_EQ(m.SetJackpotValue(), shareTier) << level << " " << multiple;
        for (int index = 0; index < kTierCount; ++index) {
            EXPECT_EQ(m.m_TierShares[index], pool) << level << " " << multiple;
            EXPECT_EQ(m.m_TierLabels[index]->value(), m.m_LineBet * kTierLineBets[index] + pool);
        }
        // The top tier's preview at each of the level's bet steps, whatever the bet: its fixed part and a
        // fifth of the tier a step, highest step first.
        for (int step = 1; step <= slot::kBetChoices; ++step) {
            const Money lineBet = m.m_RoomBaseBet * slot::betMultiple(level, step - 1);
            EXPECT_EQ(user().m_JackpotTier[slot::kBetChoices - step], lineBet * 37'500 + step * 2'000)
                << level << " " << multiple << " step " << step;
        }
    }
    // The hint after the change of bet says as much.
    m.m_BetLevel = 2;
    ASSERT_TRUE(m.SetLineBet(m.m_RoomBaseBet * 7));
    EXPECT_NE(findNode("jackpot_multi_0.png"), nullptr);
    EXPECT_EQ(findNode("jackpot_multi_1.png"), nullptr);
}

// The middle and the lowest tier end at the right of their places, however long their amounts, on both
// screens; the top tier stays in the middle of its own.
TEST_F(ZuveroRuridido, TheLowerTiersStandRightAligned) {
    CZuveroRuridido& m = machine();
    // From the left of the first digit to the right of the last.
    const auto drawn = [](const CVMMoneyObject* label) {
        float left = 1e9f;
        float right = -1e9f;
        for (const auto& digit : label->children()) {
            left = std::min(left, digit->worldBoundingBox().x);
            right = std::max(right, digit->worldBoundingBox().maxX());
        }
        return engine::Rect(left, 0.0f, right - left, 1.0f);
    };
    for (const Money multiple : {1, 5}) {
        ASSERT_TRUE(m.SetLineBet(m.m_RoomBaseBet * multiple));
        m.m_DiamondMultiple = 3;
        m.updateMultiJackpot();
        for (int index = 0; index < kTierCount; ++index) {
            const engine::Rect place = m.m_Layout.box(engine::format("tier%d", kTopTier - index));
            for (const CVMMoneyObject* label : {m.m_TierLabels[index], m.m_BonusTierLabels[index]}) {
                ASSERT_FALSE(label->children().empty());
                const engine::Rect digits = drawn(label);
                if (index == 0) {
                    EXPECT_NEAR(digits.center().x, place.center().x, 12) << multiple;
                } else {
                    EXPECT_NEAR(digits.maxX(), place.maxX() - 6, 1) << index << " at " << multiple;
                    EXPECT_GT(digits.x, place.x) << index << " at " << multiple;
                }
            }
        }
    }
    screenshot("zuveroruridido-tiers");
}

// At the top room's highest bet the bets and the tiers, on both screens and with a 5x diamond, still fit
// their places.
class ZuveroRurididoTopRoom : public test::Machine<CZuveroRuridido, title> {
protected:
    void SetUp() override { enter(title(), 37); }
};

TEST_F(ZuveroRurididoTopRoom, EveryAmountFitsItsPlaceAtTheHighestBet) {
    CZuveroRuridido& m = machine();
    ASSERT_EQ(m.m_BetLevel, slot::kTopBetLevel);
    ASSERT_TRUE(m.SetLineBet(m.m_RoomBaseBet * slot::kTopLevelBetSteps.back()));
    m.m_DiamondMultiple = 5;
    m.updateMultiJackpot();
    const auto fits = [&](const CVMMoneyObject* label, const std::string& box) {
        const engine::Rect place = m.m_Layout.box(box);
        for (const auto& digit : label->children()) {
            const engine::Rect drawn = digit->worldBoundingBox();
            if (drawn.x < place.x || drawn.maxX() > place.maxX()) return false;
        }
        return !label->children().empty();
    };
    EXPECT_TRUE(fits(m.m_BetLabel, "lineBet"));
    EXPECT_TRUE(fits(m.m_TotalBetLabel, "totalBet"));
    for (int index = 0; index < kTierCount; ++index) {
        const std::string place = engine::format("tier%d", kTopTier - index);
        EXPECT_TRUE(fits(m.m_TierLabels[index], place)) << place;
        EXPECT_TRUE(fits(m.m_BonusTierLabels[index], place)) << place << " on the bonus screen";
    }
    wait(0.1f);
    screenshot("zuveroruridido-top-bet");
}

TEST_F(ZuveroRuridido, ALossEndsAtOnceAndTracesTheWindowAsPlayed) {
    screenshot("zuveroruridido-base");
    forceWhere([](const slot::Window& w) { return quiet(read(w)); });
    EXPECT_EQ(spin(), 0);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, shown());
    EXPECT_EQ(traces[0].lineWin, 0);
    EXPECT_FALSE(machine().IsBusy());
}

// The reels start on the sample strips, which run into the strips in play where the outcome's jump takes
// them.
TEST_F(ZuveroRuridido, TheSampleStripsJoinTheStripsInPlay) {
    forceWhere([](const slot::Window& w) { return quiet(read(w)); });
    startSpin();
    const CZuveroRuridido& m = machine();
    EXPECT_TRUE(m.ShowsSampleStrips());
    for (int reel = 0; reel < kReels; ++reel) {
        for (int ahead = 4; ahead <= 9; ++ahead) {
            EXPECT_EQ(m.m_SampleReelArray.at(reel, m.m_ReelPos[reel] + ahead),
                      m.m_ReelArray.at(reel, m.m_ReelPos[reel] + m.m_ReelOffset[reel] + ahead));
        }
    }
    playOut();
    EXPECT_FALSE(m.ShowsSampleStrips());
    EXPECT_EQ(m.m_SampleReelArray[0][0], m.m_ReelArray[0][0]) << "the result's strips are the next start's";
}

// The diamond's extra is counted into the counter after the line win; the spin is paid once, as traced.
TEST_F(ZuveroRuridido, TheDiamondMultipliesItsLinesAndPumpsTheExtra) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.extra > 0 && r.tier == 0 && r.scatters < 3;
    });
    startSpin();
    playUntil([&] { return machine().m_IsPumping || !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_IsPumping);
    screenshot("zuveroruridido-diamond");
    playOut();
    expectBooksAgree();
    const Reading r = read(traces.at(0).window);
    EXPECT_EQ(traces[0].lineWin, lineBets(r.lineBets));
    EXPECT_EQ(machine().m_MultiExtra, lineBets(r.extra));
    EXPECT_EQ(machine().m_DisplayTotal, machine().m_LineWin + machine().m_MultiExtra);
    EXPECT_EQ(account().won, traces[0].lineWin);
    // The diamond's cell holds what it added, and the lines it multiplied.
    ASSERT_EQ(machine().m_MultiCells.size(), 1);
    const slot::Cell diamond = machine().m_MultiCells[0];
    EXPECT_EQ(diamond.reel, 0);
    const CMultiWildInfo& info = machine().m_MultiWildInfo[0][diamond.row];
    EXPECT_EQ(std::pair(info.m_Reel, info.m_Row), std::pair(0, diamond.row));
    EXPECT_EQ(info.m_TotalAward, machine().m_MultiExtra);
    EXPECT_FALSE(info.getHitBetLines().empty());
}

// What a diamond added, and the lines it multiplied, are the spin's own: the next diamond's record starts
// afresh, so its pumping draws none of the lines of an earlier spin.
TEST_F(ZuveroRuridido, ADiamondsRecordHoldsItsOwnSpinAlone) {
    for (int round = 0; round < 2; ++round) {
        forceWhere(pumped);
        spin();
        ASSERT_EQ(machine().m_MultiCells.size(), 1) << round;
        const slot::Cell diamond = machine().m_MultiCells[0];
        const CMultiWildInfo& info = machine().m_MultiWildInfo[diamond.reel][diamond.row];
        EXPECT_EQ(info.m_TotalAward, machine().m_MultiExtra) << round;
        std::vector<int> multiplied;
        for (const int line : machine().m_WinLines) {
            if (machine().GetYIndexByBetLine(line, 0) == diamond.row) multiplied.push_back(line);
        }
        EXPECT_EQ(info.getHitBetLines(), multiplied) << round;
    }
}

// A win of four or five along the bottom row, under the counter's place, stands higher, clear of the symbols
// that won.
TEST_F(ZuveroRuridido, AWinAlongTheBottomRowStandsClearOfTheSymbolsThatWon) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        if (r.lineBets == 0 || r.tier != 0 || r.scatters >= 3) return false;
        slot::LineWins wins;
        for (int line = 0; line < std::ssize(kLines); ++line) {
            const LineOutcome outcome = evaluateLine(slot::LineSymbols(w, kLines[line]), false);
            if (outcome.run.pay > 0) wins.add(line, outcome.run);
        }
        return winsAlongTheBottomRow(wins, kLines, 4);
    });
    startSpin();
    playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
    screenshot("zuveroruridido-win-bottom-row");
    EXPECT_TRUE(winStandsOverTheBottomRow());
    playOut();
}

// The welcome voice speaks once, 0.6 s after the machine has opened, to the frame.
TEST_F(ZuveroRuridido, TheWelcomeVoiceSpeaksOnceSixTenthsOfASecondIn) {
    closeMachine();
    std::vector<int> heard;
    int frame = 1;  // open() plays the machine's first frame
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("voc_welcome.mp3")) heard.push_back(frame);
    });
    open(title());
    while (frame < 2 * engine::kFramesPerSecond) {
        ++frame;
        step();
    }
    engine::Audio::instance().setListener({});
    EXPECT_THAT(heard, testing::ElementsAre(36));
}

// A won line runs level through the rows' middles, from the window's left edge at 141 through the middles of
// the reels' 136-point pitch to its right edge, 678 points on; no two lines are moved apart.
TEST_F(ZuveroRuridido, AWonLineRunsThroughTheMiddlesOfItsCellsFromEdgeToEdge) {
    constexpr std::array<float, 7> kXs{141, 209, 345, 481, 617, 753, 819};
    const float bottom = machine().m_Layout.window.y + 67;
    for (int line = 0; line < std::ssize(kLines); ++line) {
        const slot::LinePath& path = machine().m_WinLineDrawer->path(line);
        for (int point = 0; point < std::ssize(path); ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            EXPECT_EQ(path[point], (engine::Vec2{kXs[point], bottom + 134.0f * kLines[line][reel]}))
                << "line " << line + 1 << ", point " << point;
        }
    }
    EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(0).spread, engine::Vec2{});
}

// Each step counts on from the frame in which the one before hands over to it: the picture shows in the
// frame of the score, the payout 8 frames after the hand-over, a plain win reaches the balance 0.7 s later
// and frees the machine in the frame after its 60 frames of pause, a loss at its payout; the diamond's
// pictures come 58 frames after the hand-over and its count 2 later. The steps count in the frame hook, so a
// popup opened over the score holds none of them, the spin's end included.
TEST_F(ZuveroRuridido, EachStepCountsFromTheFrameThatHandsOverToIt) {
    const auto loss = [](const slot::Window& w) { return quiet(read(w)); };
    for (const bool popup : {false, true}) {
        for (const auto& wanted : {std::function<bool(const slot::Window&)>(loss), {plain}, {pumped}}) {
            SCOPED_TRACE(popup ? "under a popup" : "");
            finished.clear();
            forceWhere(wanted);
            startSpin();
            if (popup) {
                framesUntil([&] { return !traces.empty(); });
                playUnderAPopup([&] {
                    framesUntil([&] { return isCredited(); });
                    wait(1.2f);
                    EXPECT_FALSE(room().IsBusy()) << "the spin ends under the popup";
                });
                step();  // the spin's timeline notes it free
            }
            playOut();
            traces.clear();
            ASSERT_FALSE(finished.empty());
            const slot::SpinTimeline& at = finished.back().at;
            const int score = at.reels.back().value_or(0);
            const int handOver = score + 1;
            if (!at.shown) {
                if (!popup) {
                    EXPECT_EQ(at.free, handOver + 8);
                }
                continue;
            }
            EXPECT_EQ(at.shown, score);
            if (machine().m_MultiExtra > 0) {
                EXPECT_EQ(soundFrames(at, "snd_hit_2x_payout.mp3"), std::vector{handOver + 58});
                const std::vector<int> coins = soundFrames(at, "addWinCoinOnce.mp3");
                ASSERT_FALSE(coins.empty());
                EXPECT_EQ(coins.front(), handOver + 60);
            } else {
                EXPECT_EQ(at.credited, handOver + 8 + 42);
                if (!popup) {
                    EXPECT_EQ(at.free, *at.credited + 61);
                }
            }
        }
    }
    expectBooksAgree();
}

// The coin sound repeats every 7th frame of a count, and the frames since its last repeat carry over into the
// next count: the second count's first repeat comes that much sooner.
TEST_F(ZuveroRuridido, TheCoinSoundsRepeatCountCarriesOverToTheNextCount) {
    std::vector<std::vector<int>> counts;
    for (int spin = 0; spin < 2; ++spin) {
        forceWhere(pumped);
        startSpin();
        playOut();
        ASSERT_FALSE(finished.empty());
        counts.push_back(soundFrames(finished.back().at, "addWinCoinOnce.mp3"));
        ASSERT_GE(counts.back().size(), 3u);
    }
    // The first count: the start's sound, repeats 6 frames later and then every 7, and one more at its end.
    const std::vector<int>& first = counts[0];
    EXPECT_EQ(first[1], first[0] + 6);
    const int end = first.back();
    const int lastRepeat = first[first.size() - 2];
    const int carried = end - lastRepeat;
    ASSERT_GT(carried, 0) << "pick a count that does not end on a repeat";
    const std::vector<int>& second = counts[1];
    EXPECT_EQ(second[1], second[0] + std::max(0, 6 - carried));
}

// Auto-play's delay runs from the reels' stop: a loss goes on half a second after it, a win as soon as its
// closing pause is over.
TEST_F(ZuveroRuridido, AutoPlaysDelayCountsFromTheStop) {
    const auto loss = [](const slot::Window& w) { return quiet(read(w)); };
    for (const auto& wanted : {std::function<bool(const slot::Window&)>(loss), {plain}}) {
        finished.clear();
        forceWhere(wanted);
        const slot::SpinTimeline at = autoPlayTimelines(1)[0];
        ASSERT_TRUE(at.free);
        if (at.credited) {
            EXPECT_EQ(at.free, *at.credited + 61);
        } else {
            EXPECT_NEAR(*at.free, at.reels.back().value_or(0) + 30, 1);
        }
    }
}

// Every reading of a line is priced by getPayOut(), which records a run of jackpot diamonds as its tier, with
// the diamond that leads it; a check for the steering records nothing.
class PricedLines : public CZuveroRuridido {
public:
    using CZuveroRuridido::CZuveroRuridido;
    using CZuveroRuridido::getPayOut;
    Money getPayOut(slot::Line line, int count, bool check) override {
        ++priced;
        return CZuveroRuridido::getPayOut(line, count, check);
    }
    int priced = 0;
};

class ZuveroRurididoPricing : public test::Machine<PricedLines, test::probeOf<PricedLines, title>> {};

TEST_F(ZuveroRurididoPricing, LinesArePricedByGetPayOutWhichRecordsTheirJackpot) {
    PricedLines& m = machine();
    const std::tuple<slot::PayLine, int, Money, int, int> cases[]{
        // line, run, line bets, tier, diamond
        {{JackpotDiamond, 1, 1, 1, 1}, 5, 0, 5, 1},          {{Diamond2 + 1, 1, 1, Watch, Shoes}, 3, 0, 3, 3},
        {{JackpotDiamond, 1, 1, 1, Wild}, 5, 0, 4, 1},       {{Wild, 1, 1, 1, 1}, 5, 190, 0, 1},
        {{JackpotDiamond, 1, High, High, High}, 2, 2, 0, 1},
    };
    for (const auto& [line, count, lineBets, tier, diamond] : cases) {
        SCOPED_TRACE(testing::PrintToString(line));
        for (const bool check : {true, false}) {
            m.m_IsJackpotWin = false;
            m.m_JackpotTier = 0;
            m.m_JackpotDiamondMultiple = m.m_LineDiamondMultiple = 1;
            EXPECT_EQ(m.getPayOut(line, count, check), lineBets * m.m_LineBet);
            EXPECT_EQ(m.m_IsJackpotWin, !check && tier > 0);
            EXPECT_EQ(m.m_JackpotTier, check ? 0 : tier);
            EXPECT_EQ(m.m_JackpotDiamondMultiple, check ? 1 : diamond);
        }
    }
    // A scoring run: the middle line's diamond leads two jackpot diamonds, and two lines that leave the
    // middle row on the third reel pay two of the first row, doubled.
    slot::Window window(kReels, kRows);
    for (int row = 0; row < kRows; ++row) {
        for (const auto& [reel, symbol] :
             {std::pair(0, High), {1, Clutch}, {2, Earring}, {3, LowA}, {4, LowK}})
            window[reel][row] = symbol;
    }
    for (const auto& [reel, symbol] : {std::pair(0, int{Diamond2}), {1, JackpotDiamond}, {2, JackpotDiamond}})
        window[reel][1] = symbol;
    m.m_Window = window;
    m.priced = 0;
    EXPECT_EQ(m.CalculatePayout(false), (2 * 1000 + 2 * 2 * 2) * m.m_LineBet);
    EXPECT_GT(m.priced, 0);
    EXPECT_TRUE(m.m_IsJackpotWin);
    EXPECT_EQ(std::pair(m.m_JackpotTier, m.m_JackpotDiamondMultiple), std::pair(3, 2));
    // A window that wins jackpots and no line pay is still a hit for the steering: the three lines over the
    // middle of the first two reels each win the tier.
    for (int row = 0; row < kRows; ++row) window[2][row] = JackpotDiamond;
    m.m_Window = window;
    EXPECT_EQ(m.CalculatePayout(false), 3 * 2 * 1000 * m.m_LineBet);
    EXPECT_EQ(m.m_LineWin, 0);
    EXPECT_GT(m.CalculatePayout(true), 0);
}

// The pool is claimed as it is credited: times the diamond, once. A jackpot is never a big win too.
TEST_F(ZuveroRuridido, ThreeDiamondsWinTheMinorTierTimesTheDiamond) {
    const Money pool = machine().m_TierShares[tierIndex(3)];
    ASSERT_GT(pool, 0);
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 3 && r.diamond == 2 && r.scatters < 3;
    });
    startSpin();
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr || !machine().IsBusy(); });
    ASSERT_NE(find<CCustomJackPotPopup>(), nullptr);
    wait(1.8f);  // the amounts after 1 s, the buttons 0.7 s later
    screenshot("zuveroruridido-jackpot");
    // The amount stands inside the dark well of the popup's picture, 660 by 92 around (480, 250).
    const CVMMoneyObject* amount = nullptr;
    const std::function<void(const engine::Node&)> look = [&](const engine::Node& node) {
        if (const auto* counter = dynamic_cast<const CVMMoneyObject*>(&node); counter && counter->isVisible())
            amount = amount ? amount : counter;
        for (const engine::Ref<engine::Node>& child : node.children()) look(*child);
    };
    look(*find<CCustomJackPotPopup>());
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(drawnWithin(*amount, {150, 204, 660, 92}));
    // Its OK button stands below the panel, whose gold border ends 130 points above the screen's foot.
    const engine::Node* ok = nullptr;
    const std::function<void(const engine::Node&)> lookForButton = [&](const engine::Node& node) {
        if (const auto* button = dynamic_cast<const ui::Button*>(&node); button && button->isVisible())
            ok = ok ? ok : button;
        for (const engine::Ref<engine::Node>& child : node.children()) lookForButton(*child);
    };
    lookForButton(*find<CCustomJackPotPopup>());
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(drawnWithin(*ok, {0, 0, 960, 128}));
    // Under the WINNER! banner the tier shows no amount of its own, and shows it again once the popup closes:
    // the normal screen's, though the diamond was a 2x, never the free spins' one over it.
    const int won = tierIndex(3);
    EXPECT_FALSE(machine().m_TierLabels[won]->isVisible());
    EXPECT_FALSE(machine().m_BonusTierLabels[won]->isVisible());
    playOut();
    EXPECT_TRUE(machine().m_TierLabels[won]->isVisible());
    EXPECT_FALSE(machine().m_BonusTierLabels[won]->isVisible());
    // Its pool is spent: until the next spin the tier shows its fixed part alone.
    EXPECT_EQ(machine().m_TierLabels[won]->value(), lineBets(1000));
    EXPECT_EQ(machine().m_JackpotWinnable, 0);
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_EQ(machine().m_JackpotTier, 3);
    // The pool has grown with the spin's own bet.
    EXPECT_GE(machine().m_JackpotPoolWin, 2 * pool);
    EXPECT_EQ(machine().m_JackpotPoolWin % 2, 0);
    EXPECT_GE(traces.at(0).lineWin, lineBets(2 * 1000)) << "the fixed part, times the diamond";
    EXPECT_EQ(account().won, traces[0].lineWin + machine().m_JackpotPoolWin);
    EXPECT_GE(machine().m_MultiJackpot[tierIndex(3)], 0) << "the won pool is spent, and no more";
    // The tournament's star counts the whole win, the tier's pool with it.
    const Money whole = traces[0].lineWin + machine().m_JackpotPoolWin;
    const std::string star =
        "Spinathon INFO : winamount(" + std::to_string(whole / machine().m_LineBet) + ")";
    EXPECT_THAT(log(), testing::HasSubstr(star));
}

// Once the jackpot's popup has closed, the rest of the payout runs on under any other popup, as a plain
// win's does: under one that follows it at once, the whole win shows in the frame after the close, the
// balance 0.7 s and the spin's end after the 60 frames of pause that follow.
TEST_F(ZuveroRuridido, AfterItsPopupAJackpotSpinEndsUnderAnotherPopup) {
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "later");
        forceWhere([](const slot::Window& w) {
            const Reading r = read(w);
            return r.tier == 3 && r.scatters < 3;
        });
        startSpin();
        playUntil([&] { return find<CCustomJackPotPopup>() != nullptr || !machine().IsBusy(); });
        ASSERT_NE(find<CCustomJackPotPopup>(), nullptr);
        if (atOnce) {
            ASSERT_FALSE(machine().m_WinCounter->isVisible());
            ui::popupManager().RemoveAllPopup();
            playUnderAPopup([&] {
                EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->isVisible(); }), 1);
                EXPECT_EQ(framesUntil([&] { return !room().IsBusy(); }), 42 + 61);
            });
        } else {
            playUntil([&] { return !ui::popupManager().IsExistPopup() || !machine().IsBusy(); });
            ASSERT_TRUE(machine().IsBusy());
            playUnderAPopup([&] {
                wait(2.0f);
                EXPECT_FALSE(room().IsBusy()) << "the spin ends under the popup";
            });
        }
        playOut();
    }
    expectBooksAgree();
}

// The popup shows the jackpot before the balance has it: the whole win comes into the counter in the frame
// after the popup's close, and into the balance 0.7 s after that.
TEST_F(ZuveroRuridido, AJackpotReachesTheBalanceOnlyAfterItsPopup) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 3 && r.scatters < 3;
    });
    startSpin();
    const Money staked = user().m_Coin;
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr || !machine().IsBusy(); });
    ASSERT_NE(find<CCustomJackPotPopup>(), nullptr);
    wait(2.0f);
    EXPECT_EQ(user().m_Coin, staked) << "while the popup stands";
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(framesUntil([&] { return user().m_Coin != staked; }), 1 + 42);
    EXPECT_EQ(user().m_Coin, staked + machine().m_SpinWin + machine().m_JackpotPoolWin);
    playOut();
    expectBooksAgree();
}

// The diamond doubles what the player wins of the tier's pool, but the tier gives up its pool once: with a
// share of 60 %, 40 % of it stays.
TEST_F(ZuveroRuridido, ADiamondsJackpotSpendsTheTiersPoolOnce) {
    ASSERT_TRUE(machine().SetLineBet(machine().m_RoomBaseBet * 3));
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 3 && r.diamond == 2 && r.scatters < 3;
    });
    startSpin();
    const int won = tierIndex(3);
    const Money tier = machine().m_MultiJackpot[won];
    const Money pool = machine().m_TierShares[won];
    ASSERT_GT(pool, 0);
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr || !machine().IsBusy(); });
    EXPECT_EQ(machine().m_JackpotPoolWin, 2 * pool);
    EXPECT_EQ(machine().m_MultiJackpot[won], tier - pool * slot::kTierScale);
    EXPECT_NEAR(static_cast<double>(machine().m_MultiJackpot[won]), 0.4 * static_cast<double>(tier),
                slot::kTierScale);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, traces.at(0).lineWin + machine().m_JackpotPoolWin);
}

TEST_F(ZuveroRuridido, InAPartyFourDiamondsWinTheGrandTier) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    spinWhere([](const slot::Window& w) {
        const Reading r = read(w, true);
        return r.tier == 5 && read(w).tier == 4 && r.scatters < 3;
    });
    ASSERT_TRUE(found) << "the second strip set holds no four diamonds";
    EXPECT_EQ(machine().m_JackpotTier, 5);
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(account().won - traces.at(0).lineWin, machine().m_JackpotPoolWin) << "with My Pot";
    expectBooksAgree();
}

// The claim goes out with the score, but a party that the top jackpot ends goes on until its popup comes, 34
// frames later; leaving before that still ends it.
TEST_F(ZuveroRuridido, APartysTopJackpotEndsThePartyAsItsPopupComes) {
    const auto wanted = [](const slot::Window& w) {
        const Reading r = read(w, true);
        return r.tier == 5 && r.extra == 0 && r.scatters < 3;
    };
    auto& party = *CJackpotPartyInfo::sharedInstance();
    for (const bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving" : "staying");
        if (leaving) enter(title());
        party.m_PartyActive = machine().m_IsPartyMachine = true;
        party.m_PartyEvent.clear();
        found = false;
        for (int tries = 0; tries < 30 && !found; ++tries) {
            forceWhere(wanted, false);
            startSpin();
            playUntil([&] { return machine().m_JackpotTier != 0 || !machine().IsBusy(); });
            if (!found) playOut();
        }
        ASSERT_TRUE(found) << "the second strip set holds no four diamonds";
        EXPECT_TRUE(machine().m_IsPartyMachine);
        EXPECT_EQ(party.m_PartyEvent, "");
        if (leaving) {
            leave();
            EXPECT_EQ(party.m_PartyEvent, "USER_JACKPOTPARTY_END");
            continue;
        }
        EXPECT_EQ(framesUntil([&] {
                      if (find<CCustomJackPotPopup>()) return true;
                      EXPECT_EQ(party.m_PartyEvent, "");
                      return false;
                  }),
                  34);
        EXPECT_EQ(party.m_PartyEvent, "USER_JACKPOTPARTY_END");
        EXPECT_FALSE(machine().m_IsPartyMachine);
        playOut();
    }
}

// On a party machine the banner over the middle tier shows the right end of its pair of pictures, fades out
// and in, and scrolls right until the left end stands in view; then again with the other picture.
TEST_F(ZuveroRuridido, ThePartysBannerScrollsRightAcrossTheMiddleTier) {
    machine().m_IsPartyMachine = true;
    machine().updateMultiJackpot();
    ASSERT_NE(machine().m_PartyBanner, nullptr);
    const auto leftEnd = [&] { return machine().m_PartyBanner->children().front()->position().x; };
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        const float start = leftEnd();
        EXPECT_LT(start, 0) << "the pair's left end starts out of view";
        wait(0.9f);  // out and in
        EXPECT_FLOAT_EQ(leftEnd(), start);
        wait(0.85f);
        EXPECT_GT(leftEnd(), start);
        screenshot("zuveroruridido-party-banner-" + std::to_string(cycle));
        wait(0.8f);
        EXPECT_NEAR(leftEnd(), 0, 1);
        wait(0.15f);  // to the next picture
    }
    machine().m_IsPartyMachine = false;
    machine().updateMultiJackpot();
    EXPECT_EQ(machine().m_PartyBanner, nullptr);
}

// Four and five diamonds from the first reel win the major and the grand tier; the grand brings My Pot, and
// only the major earns a tournament star.
TEST_F(ZuveroRuridido, FourAndFiveDiamondsWinTheMajorAndTheGrandTier) {
    for (const int tier : {4, 5}) {
        traces.clear();
        found = false;
        const Money share = machine().m_TierShares[tierIndex(tier)];
        ASSERT_GT(share, 0);
        const Money wonBefore = account().won;
        const Money myPot = machine().m_TopBar->getMyPotMoney();
        const auto stars = [this] {
            const std::string logged = log();
            std::size_t count = 0;
            for (std::size_t at = logged.find("Spinathon INFO"); at != std::string::npos;
                 at = logged.find("Spinathon INFO", at + 1))
                ++count;
            return count;
        };
        const std::size_t starsBefore = stars();
        spinWhere([tier](const slot::Window& w) {
            const Reading r = read(w);
            return r.tier == tier && r.diamond == 1 && r.scatters < 3;
        });
        ASSERT_TRUE(found) << tier;
        EXPECT_EQ(machine().m_JackpotTier, tier);
        EXPECT_GE(traces.at(0).lineWin, lineBets(kTierLineBets[tierIndex(tier)]));
        EXPECT_GE(machine().m_JackpotPoolWin, share + (tier == 5 ? myPot : 0))
            << "the tier's pool, grown with the spin's bet, and My Pot with the grand";
        EXPECT_EQ(account().won - wonBefore, traces.back().lineWin + machine().m_JackpotPoolWin);
        // The tournament hears of the major, not of the grand.
        EXPECT_EQ(stars() - starsBefore, tier == 4 ? 1u : 0u) << tier;
        expectBooksAgree();
    }
    EXPECT_EQ(featureCount("jackpot"), 2);
    EXPECT_EQ(featureCount("big_win"), 0);
}

// Whatever the moment, leaving keeps what the spin won: during the diamond's count, under the jackpot's
// popup, and in the free spins.
TEST_F(ZuveroRuridido, LeavingLosesNothing) {
    const std::function<bool(const slot::Window&)> windows[]{
        [](const slot::Window& w) { return read(w).extra > 0 && read(w).tier == 0 && read(w).scatters < 3; },
        [](const slot::Window& w) { return read(w).tier == 3 && read(w).scatters < 3; },
        [](const slot::Window& w) { return read(w).scatters == 3 && read(w).tier == 0; },
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        if (kind > 0) enter(title());
        traces.clear();
        const Money wonBefore = account().won;
        forceWhere(windows[kind]);
        startSpin();
        playUntil([&] {
            return kind == 0   ? machine().m_IsPumping
                   : kind == 1 ? find<CCustomJackPotPopup>() != nullptr
                               : machine().m_FreeSpinMode && traces.size() >= 3;
        });
        leave();
        expectBooksAgree();
        Money traced = 0;
        for (const slot::SpinTrace& trace : traces) traced += trace.lineWin;
        EXPECT_EQ(account().won - wonBefore, traced + (kind == 1 ? machine().m_JackpotPoolWin : 0));
    }
}

TEST_F(ZuveroRuridido, ABigWinFreezesThenCreditsThroughItsPopup) {
    forceWhere([this](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 0 && r.scatters < 3 && r.lineBets >= 12 * std::ssize(kLines);
    });
    startSpin();
    playUntil([&] { return find<CBigWinPopup>() != nullptr || !machine().IsBusy(); });
    ASSERT_NE(find<CBigWinPopup>(), nullptr);
    EXPECT_TRUE(machine().IsBusy()) << "the steps wait for the popup";
    EXPECT_TRUE(machine().m_IsPaused);  // until the credit, 1.5 s after the popup opened
    wait(1);
    screenshot("zuveroruridido-big-win");
    playOut();
    EXPECT_FALSE(machine().m_IsPaused);
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_EQ(account().won, traces.at(0).lineWin);
}

// The popup 1 s after the whole win shows and the balance 1.5 s after it; the closing pause counts from the
// balance, 190 frames while the popup still stands then, 60 when it has closed before, and the spin ends
// only once the popup has closed, looked for every second.
TEST_F(ZuveroRuridido, ABigWinsClosingPauseCountsFromItsBalanceAndWaitsForThePopup) {
    enum Close { BeforeTheBalance, AtTheBalance, LongAfter };
    const auto isOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    const auto isOver = [this] { return !machine().IsBusy(); };
    for (const Close close : {AtTheBalance, BeforeTheBalance, LongAfter}) {
        SCOPED_TRACE(testing::Message() << "closed " << close);
        forceWhere([this](const slot::Window& w) {
            const Reading r = read(w);
            return r.tier == 0 && r.scatters < 3 && r.lineBets >= 12 * std::ssize(kLines);
        });
        startSpin();
        // Frame by frame: the popup's frame is where the balance's wait counts from.
        framesUntil([&] { return isOpen() || isOver(); });
        ASSERT_TRUE(isOpen());
        if (close == BeforeTheBalance) {
            find<CBigWinPopup>()->ClosePopup();
            EXPECT_NEAR(framesUntil(isOver), 90 + 60, 2);
        } else {
            EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 90, 2);
            if (close == LongAfter) {
                for (int frame = 0; frame < 200; ++frame) step();
                ASSERT_TRUE(isOpen());
                EXPECT_FALSE(isOver()) << "ended under the popup";
            }
            find<CBigWinPopup>()->ClosePopup();
            if (close == AtTheBalance) {
                EXPECT_NEAR(framesUntil(isOver), 190, 2);
            } else {
                EXPECT_LE(framesUntil(isOver), 62) << "the pause was over before the popup closed";
            }
        }
        playOut();
        expectBooksAgree();
    }
}

// Once the big win's popup has closed, another popup that follows it at once holds the spin's end no longer
// than the second in which that end is looked for again.
TEST_F(ZuveroRuridido, ABigWinsSpinEndsUnderAPopupThatFollowsItsOwn) {
    forceWhere([this](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 0 && r.scatters < 3 && r.lineBets >= 12 * std::ssize(kLines);
    });
    startSpin();
    expectSpinEndsUnderAPopupThatFollowsTheBigWins([&] { return !machine().IsBusy(); });
    playOut();
    expectBooksAgree();
}

// Four scatters: fifteen free spins whose diamond is 4x, with the tiers shown four times over; auto-play is
// as it was afterwards.
TEST_F(ZuveroRuridido, FourScattersPlayFifteenFreeSpinsWithA4xDiamond) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.scatters == 4 && r.lineBets == 0 && r.tier == 0;
    });
    startSpin();
    playUntil([&] { return machine().m_Opening != nullptr || !machine().IsBusy(); });
    wait(1);
    screenshot("zuveroruridido-free-spin-opening");
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_EQ(machine().m_DiamondMultiple, 4);
    EXPECT_EQ(std::ranges::count(machine().m_ReelArray[0], 204), machine().m_BonusStrips);
    EXPECT_EQ(std::ranges::count(machine().m_ReelArray[0], Diamond2), 0);
    EXPECT_EQ(machine().m_BonusTierLabels[2]->value(),
              4 * (lineBets(kTierLineBets[2]) + machine().m_TierShares[2]));
    EXPECT_TRUE(machine().m_BonusTierLabels[2]->isVisible());
    EXPECT_TRUE(machine().m_BetLabel->isVisible() && machine().m_TotalBetLabel->isVisible());
    EXPECT_FALSE(machine().m_BetTouchArea->isVisible());  // the bet is chosen in the base game only
    EXPECT_TRUE(machine().m_IsAuto);
    // Frame by frame: the free spins rest only for a frame between one and the next.
    playUntil([&] { return traces.size() == 3; });
    framesUntil([&] { return !machine().IsBusy(); });
    screenshot("zuveroruridido-free-spins");
    playUntil([&] { return machine().m_Congratulation != nullptr || !machine().m_FreeSpinMode; });
    if (machine().m_Congratulation) {
        wait(3);
        screenshot("zuveroruridido-congratulation");
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u + 15);
    // Every spin, the free ones too, starts its reels to the title's own sound, and to that alone.
    ASSERT_EQ(finished.size(), traces.size());
    for (const slot::SpinTrace& played : finished) {
        EXPECT_EQ(soundFrames(played, "snd_spin_reel.mp3"), std::vector<int>{0});
        EXPECT_EQ(soundFrames(played, "spin.mp3"), std::vector<int>{});
    }
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(machine().m_DiamondMultiple, kNormalDiamond);
    EXPECT_TRUE(machine().m_TierLabels[2]->isVisible());
    EXPECT_TRUE(machine().m_BetLabel->isVisible() && machine().m_TotalBetLabel->isVisible());
    EXPECT_TRUE(machine().m_BetTouchArea->isVisible());
}

// The bonus screen's tier labels come with it at 190 and show what they showed in normal play; the round's 4x
// comes to them at 520, with the jackpot bar.
TEST_F(ZuveroRuridido, TheBonusTierLabelsTakeTheRoundsMultipleAsTheRoundStarts) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.scatters == 4 && r.lineBets == 0 && r.tier == 0;
    });
    startSpin();
    const auto shown = [&] { return machine().m_BonusTierLabels[2]->value(); };
    const auto amount = [&] { return lineBets(kTierLineBets[2]) + machine().m_TierShares[2]; };
    framesUntil([&] { return machine().m_IsOpening; });
    EXPECT_TRUE(machine().m_TierLabels[2]->isVisible());
    const int screen = framesUntil([&] { return machine().m_BonusFrame->isVisible(); });
    EXPECT_TRUE(machine().m_BonusTierLabels[2]->isVisible());
    EXPECT_FALSE(machine().m_TierLabels[2]->isVisible());
    EXPECT_EQ(shown(), kNormalDiamond * amount());
    const int bar = framesUntil([&] { return machine().m_JackpotBar != nullptr; });
    EXPECT_EQ(bar, 520 - 190);
    EXPECT_EQ(shown(), 4 * amount());
    EXPECT_EQ(screen, 190 - 2);
    playOut();
}

// Opened into a granted event whose first spin wins free spins: they count down as ever, and the event closes
// once they are over.
class ZuveroRurididoEvent : public ZuveroRuridido, protected test::EventPorts {
protected:
    void SetUp() override {}

    void openInEventOf(int spins) {
        grant(server(), 86, 1'000, spins);
        open(title());
        forceWhere([](const slot::Window& w) {
            const Reading r = read(w);
            return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
        });
    }

    bool badgeShownWithTheNormalScreen() {
        playUntil([&] { return traces.size() > 10 && machine().m_NormalFrame->isVisible(); });
        return machine().m_SuperFreeSpinBadge && machine().m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(ZuveroRurididoEvent, FreeSpinsWonInAnEventCountDownAndEnd) {
    openInEventOf(1);
    // The event's one spin was the trigger: its badge stays away as the normal screen comes back.
    EXPECT_FALSE(badgeShownWithTheNormalScreen());
    ASSERT_NE(machine().m_SuperFreeSpinBadge, nullptr);
    playUntil([&] { return traces.size() > 10 && !machine().m_FreeSpinMode && !machine().IsBusy(); });
    EXPECT_EQ(traces.size(), 1u + 10);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playUntil([&] { return !results.empty(); });
    playOut();
    expectBooksAgree();
}

// An event's spins share a fifth of each tier, whatever the bet and its level.
TEST_F(ZuveroRurididoEvent, AnEventsSpinsShareAFifthOfEachTier) {
    grant(server(), 86, 1'000, 1);
    open(title());
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    CZuveroRuridido& m = machine();
    for (const auto& [level, multiple] : {std::pair{2, 7}, {2, 5}, {slot::kTopBetLevel, 50}}) {
        room().m_MultiJackpot.fill(1'000'000);
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        EXPECT_EQ(m.SetJackpotValue(), 1) << level << " " << multiple;
        for (int index = 0; index < kTierCount; ++index) {
            EXPECT_EQ(m.m_TierShares[index], 2'000) << level << " " << multiple;
            EXPECT_EQ(m.m_TierLabels[index]->value(), m.m_LineBet * kTierLineBets[index] + 2'000);
        }
    }
}

// A spin's result goes out as an event's feature result when it won a jackpot, and only then: the free spins
// that an event's spin wins go out as the event's ordinary results.
TEST_F(ZuveroRurididoEvent, OnlyAJackpotReportsAsTheEventsFeature) {
    grant(server(), 86, 1'000, 2);
    open(title());
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 3 && r.scatters < 3;
    });
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
    });
    for (int spin = 0; spin < 10; ++spin) forceWhere(plain);
    test::takeReportedResults();
    playUntil([&] { return traces.size() >= 12 && !machine().m_FreeSpinMode && !machine().IsBusy(); });
    playOut();
    ASSERT_EQ(traces.size(), 12u);
    std::vector<std::pair<Money, int>> expected;
    for (std::size_t spin = 0; spin < traces.size(); ++spin) {
        expected.emplace_back(traces[spin].lineWin, spin == 0 ? server::SpinReported::SuperFeature
                                                              : server::SpinReported::SuperFreeSpin);
    }
    EXPECT_EQ(test::takeReportedResults(), expected);
    expectBooksAgree();
}

TEST_F(ZuveroRurididoEvent, WithASpinLeftBringsItsBadgeBackAfterTheFreeSpins) {
    openInEventOf(2);
    EXPECT_TRUE(badgeShownWithTheNormalScreen());
    playUntil([&] { return !results.empty(); });
    EXPECT_EQ(traces.size(), 2u + 10);
    playOut();
    expectBooksAgree();
}

// A round that wins nothing skips the congratulation. Its opening and closing count from the frame in which
// a spin ends, which is their second count: the intro at 85, the start at 520, play at 660; the closing jumps
// from 60 to 240 and from 276 to 570, and is over at 600.
TEST_F(ZuveroRuridido, ALosingRoundSkipsTheCongratulation) {
    forceALosingRound();
    startSpin();
    bool congratulated = false;
    playUntil([&] {
        congratulated |= machine().m_Congratulation != nullptr;
        return traces.size() == 11 && !machine().IsBusy() && !machine().m_FreeSpinMode;
    });
    EXPECT_FALSE(congratulated);
    EXPECT_EQ(machine().m_FreeSpinWin, 0);
    EXPECT_EQ(featureCount("free_spins"), 1);
    playOut();
    expectBooksAgree();

    ASSERT_EQ(finished.size(), 11u);
    const auto ended = [](const slot::SpinTrace& spin) { return spin.at.reels.back().value_or(0) + 1 + 8; };
    const slot::SpinTrace& trigger = finished.front();
    EXPECT_EQ(soundFrames(trigger, "snd_change_scatter.mp3"), std::vector{ended(trigger)});
    EXPECT_EQ(soundFrames(trigger, "snd_bonus_intro.mp3"), std::vector{ended(trigger) + 85 - 2});
    // Three scatters: the voice names ten spins at 100 and the 3x diamond at 300.
    EXPECT_EQ(soundFrames(trigger, "voc_bonus_3s_10s.mp3"), std::vector{ended(trigger) + 100 - 2});
    EXPECT_EQ(soundFrames(trigger, "voc_bonus_3x_M.mp3"), std::vector{ended(trigger) + 300 - 2});
    EXPECT_EQ(soundFrames(trigger, "snd_bonus_start.mp3"), std::vector{ended(trigger) + 520 - 2});
    EXPECT_EQ(trigger.at.free, ended(trigger) + 660 - 2);
    const slot::SpinTrace& last = finished.back();
    EXPECT_EQ(last.at.free, ended(last) + (60 - 2) + (276 - 240) + (600 - 570));
    // At 276 the music stops for the result's fanfare, played once as an effect.
    EXPECT_EQ(soundFrames(last, "BGM_bonus_result.mp3"), std::vector{ended(last) + (60 - 2) + (276 - 240)});
}

// A big win's popup still open as the last free spin's pause ends holds the spin's end to the next look a
// second on, a call that comes after the frame's steps: the closing's count then first rises in the next
// frame, and the congratulation comes at 276.
TEST_F(ZuveroRuridido, AClosingStartedOnceTheBigWinsPopupHasClosedCountsFromTheNextFrame) {
    forceARoundWonByItsLastSpin(
        [](const Reading& r) { return r.tier == 0 && r.lineBets >= 12 * std::ssize(kLines); });
    startSpin();
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 200));
    ASSERT_EQ(machine().m_FreeSpinLeft, 0);
    framesUntil([&] { return isCredited(); });
    // The pause's 190 frames from the frame after the balance; its end is looked for again a second on.
    step(1 + 190 + 20);
    find<CBigWinPopup>()->ClosePopup();
    EXPECT_EQ(framesUntil([&] { return machine().m_IsClosing; }), 60 - 20);
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulation != nullptr; }), (60 - 1) + (276 - 240));
    playOut();
    expectBooksAgree();
}

// The opening and the closing keep their frames under a popup opened as they start: the bonus begins and
// ends beneath it, and only the next spin waits for it to close.
TEST_F(ZuveroRuridido, APopupHoldsNoneOfTheFreeSpinsOpeningOrClosing) {
    forceALosingRound();
    startSpin();
    framesUntil([&] { return machine().m_IsOpening; });
    playUnderAPopup([&] {
        const int shown = framesUntil([&] { return machine().m_Opening != nullptr; });
        EXPECT_EQ(shown + framesUntil([&] { return !machine().m_IsOpening; }), 660 - 2);
        EXPECT_EQ(machine().m_FreeSpinMode, 1);
    });
    playUntil([&] { return traces.size() == 11; });
    framesUntil([&] { return machine().m_IsClosing; });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return !machine().m_IsClosing; }), (60 - 2) + (276 - 240) + (600 - 570));
        EXPECT_EQ(machine().m_FreeSpinMode, 0);
    });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(finished.size(), 11u);
    const slot::SpinTrace& trigger = finished.front();
    const int ended = trigger.at.reels.back().value_or(0) + 1 + 8;
    EXPECT_EQ(soundFrames(trigger, "snd_bonus_intro.mp3"), std::vector{ended + 85 - 2});
    EXPECT_EQ(soundFrames(trigger, "snd_bonus_start.mp3"), std::vector{ended + 520 - 2});
}

// A round that wins shows its congratulation from 276 and its total from 400; the picture goes with the bonus
// screen at 570, and the next spin may start at 600.
TEST_F(ZuveroRuridido, AWinningRoundsCongratulationGoesWithTheBonusScreen) {
    forceARoundWonByItsLastSpin(
        [](const Reading& r) { return r.lineBets > 0 && r.lineBets < 10 && r.tier == 0 && r.scatters == 0; });
    startSpin();
    playUntil([&] { return traces.size() == 11 && machine().m_Congratulation != nullptr; });
    playUntil([&] { return machine().m_NormalFrame->isVisible(); });
    EXPECT_EQ(machine().m_Congratulation, nullptr);
    screenshot("zuveroruridido-back-from-free-spins");
    playOut();
    expectBooksAgree();

    ASSERT_EQ(finished.size(), 11u);
    const slot::SpinTrace& last = finished.back();
    const std::vector<int> fanfare = soundFrames(last, "BGM_bonus_result.mp3");
    ASSERT_EQ(fanfare.size(), 1u);
    EXPECT_EQ(soundFrames(last, "voc_bonus_result.mp3"), std::vector{fanfare[0] + (400 - 276)});
    EXPECT_EQ(last.at.free, fanfare[0] + (600 - 276));
}

// The free spins' opening stands over the jackpot banner of a party machine.
TEST_F(ZuveroRuridido, TheOpeningStandsOverThePartysBanner) {
    machine().m_IsPartyMachine = true;
    machine().updateMultiJackpot();
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
    });
    startSpin();
    playUntil([&] { return machine().m_Opening != nullptr; });
    ASSERT_NE(machine().m_PartyBanner, nullptr);
    EXPECT_TRUE(test::drawnOver(*machine().m_Opening, *machine().m_PartyBanner));
    playOut();
    machine().m_IsPartyMachine = false;
    machine().updateMultiJackpot();
}

// Scatters greet their landing while three can still come; the jackpot diamonds while each reel so far has
// one.
TEST_F(ZuveroRuridido, LandingEffectsGreetOnlyWhatCanStillWin) {
    CZuveroRuridido& m = machine();
    slot::Window window = plainWindow();
    window[0][1] = Scatter;
    window[4][0] = Scatter;
    window[0][2] = JackpotDiamond;
    window[1][0] = JackpotDiamond;
    window[3][2] = JackpotDiamond;
    m.m_Window = window;
    for (int reel = 1; reel <= kReels; ++reel) m.checkLeftReelCount(reel);
    EXPECT_TRUE(m.m_ScatterAppear[0][1]->isVisible());
    EXPECT_FALSE(m.m_ScatterAppear[4][0]->isVisible()) << "two scatters; reel 5 needs three";
    EXPECT_TRUE(m.m_HitLight[0][2]->isVisible());
    EXPECT_TRUE(m.m_HitLight[1][0]->isVisible());
    EXPECT_FALSE(m.m_HitLight[3][2]->isVisible()) << "reel 3 held none";

    // In free spins the scatters never greet; the diamonds still do.
    m.m_ScatterAppear[0][1]->setVisible(false);
    m.m_HitLight[0][2]->setVisible(false);
    m.ResumeFreeSpins();
    m.checkLeftReelCount(1);
    EXPECT_FALSE(m.m_ScatterAppear[0][1]->isVisible());
    EXPECT_TRUE(m.m_HitLight[0][2]->isVisible());
    m.PauseFreeSpins();
}

// The pumping diamond's picture leaves with its own sheet: a 4x diamond's, not the 2x one's.
// The pumping diamond and the payout's effect take their sheets away as they go, and the texture cache lets
// go of the pictures that nothing shows.
TEST_F(ZuveroRuridido, ThePumpingPictureAndThePayoutEffectTakeTheirSheetsAway) {
    CZuveroRuridido& m = machine();
    slot::Window window = plainWindow();
    window[0][1] = 204;
    m.m_Window = window;
    m.m_MultiCells = {{0, 1}};
    const std::string unused = "common/loading/btn_movilemove.png";
    const struct {
        std::string sheet;
        std::function<void()> show, remove;
    } effects[]{
        {"icon_diamond_jackpot_4x_pumping", [&] { m.startMultiPumping(); },
         [&] { m.stopMultiPumpingSymbols(); }},
        {"payout_render", [&] { m.DisplayMultiPayoutEffect(); }, [&] { m.removePayoutEffect(); }},
    };
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.sheet);
        const std::string sheet = m.m_Folder + "/effect/" + effect.sheet + ".plist";
        effect.show();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().hasSheet(sheet));
        ASSERT_TRUE(engine::TextureCache::instance().load(unused));
        effect.remove();
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(sheet));
        EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    }
}

// Past its wind-up a running reel moves a third of its row's height (134) a frame, in whole points, and a
// row at each step.
// A winning frame icon loops its pictures at 0.1 s each; the diamonds and the wild play theirs at 0.08 s.
TEST_F(ZuveroRuridido, AWinningSymbolPlaysItsWinAnimationsFrameTime) {
    for (const int id : {Scatter, High, Earring}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id), testing::Each(engine::kFramesPerSecond / 10));
    }
    for (const int id : {int{JackpotDiamond}, int{Wild}, 202, 205}) {
        SCOPED_TRACE(id);
        EXPECT_THAT(framesPerPicture(id, 4), testing::Each(testing::Le(engine::kFramesPerSecond / 10)));
    }
}

TEST_F(ZuveroRuridido, ARunningReelMovesAThirdOfARowEachFrame) {
    startSpin();
    for (int frame = 0; frame < 24; ++frame) step();
    ASSERT_FALSE(machine().IsWindingUp());
    EXPECT_EQ(movesOnCell({0, 1}, 9), (std::set<int>{134 / 3, 2 * (134 / 3)}));
    playOut();
}

// The reels run from the sample strips into the strips in play without a jump: from one frame to the next
// every symbol of the first reel moves down by a third of a row, or by the rest of the row as a step is
// taken.
TEST_F(ZuveroRuridido, TheReelsRunFromTheSampleStripsWithoutAJump) {
    CZuveroRuridido& m = machine();
    const auto firstReel = [&] {
        std::map<int, int> symbols;  // by the height of their middles
        const float right = m.m_Layout.cellInWindow({0, 0}).x + m.m_Layout.cell.width / 2;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible() || icon->position().x + icon->contentSize().width / 2 > right)
                continue;
            symbols[static_cast<int>(icon->position().y + icon->contentSize().height / 2)] = icon->m_Id;
        }
        return symbols;
    };
    const int row = static_cast<int>(m.m_Layout.pitch().y);
    const int third = row / 3;
    const int rest = row - 2 * third;
    startSpin();
    playUntil([&] { return !m.IsWindingUp(); });
    bool leftTheSample = false;
    for (auto last = firstReel();;) {
        const bool wasSample = m.ShowsSampleStrips();
        step();
        if (!m.IsReelRunning(0)) break;  // then it bounces
        const auto now = firstReel();
        leftTheSample |= wasSample && !m.ShowsSampleStrips();
        for (const auto& [height, id] : now) {
            if (height + rest > last.rbegin()->first) continue;  // came in over the window
            const auto before =
                last.count(height + third) ? last.find(height + third) : last.find(height + rest);
            ASSERT_NE(before, last.end()) << "nothing above " << height;
            EXPECT_EQ(before->second, id) << "at " << height << (wasSample ? ", from the sample" : "");
        }
        last = now;
    }
    EXPECT_TRUE(leftTheSample);
    playOut();
}

// A stopped reel bounces with the rows of its window alone; a running one shows a row beyond it each way.
TEST_F(ZuveroRuridido, AStoppedReelBouncesWithItsWindowsRowsAlone) {
    CZuveroRuridido& m = machine();
    const auto iconsOnReel = [&](int reel) {
        const float left = m.m_Layout.cellInWindow({reel, 0}).x - m.m_Layout.cell.width / 2;
        int icons = 0;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            const float middle = icon ? icon->position().x + icon->contentSize().width / 2 : 0;
            icons += icon && icon->isVisible() && middle > left && middle < left + m.m_Layout.cell.width;
        }
        return icons;
    };
    startSpin();
    playUntil([&] { return !m.IsWindingUp(); });
    EXPECT_EQ(iconsOnReel(0), kRows + 2);
    playUntil([&] { return !m.IsReelRunning(0); });
    for (int frame = 0; frame < 16; ++frame, step()) {
        EXPECT_EQ(iconsOnReel(0), kRows) << frame;
        if (frame == 9) screenshot("zuveroruridido-bounce");
    }
    playOut();
}

// A win dims the symbols that did not win; the next draw of the reels shows every symbol bright again, also
// the sample reels that the free spins' opening and closing draw without a spin of their own.
TEST_F(ZuveroRuridido, TheReelsAreDrawnBrightAfterAWinDimmedThem) {
    CZuveroRuridido& m = machine();
    const auto dimmed = [&] {
        int icons = 0;
        for (const auto& child : m.m_IconLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            icons += icon && icon->isVisible() && (icon->opacity() != 255 || icon->color() != engine::kWhite);
        }
        return icons;
    };
    forceWhere(plain);
    EXPECT_GT(spin(), 0);
    ASSERT_GT(dimmed(), 0);
    m.DisplaySampleReel();
    EXPECT_EQ(dimmed(), 0);
}

// Every cell that greets its landing sounds: two diamonds on the first reel sound twice, a scatter beside
// them once.
TEST_F(ZuveroRuridido, EachGreetedCellSoundsWithItsPicture) {
    CZuveroRuridido& m = machine();
    slot::Window window = plainWindow();
    window[0][0] = JackpotDiamond;
    window[0][1] = Scatter;
    window[0][2] = 203;
    m.m_Window = window;
    std::vector<std::string> sounds;
    core::sound().ListenToEffects(this, [&](std::string_view path) { sounds.emplace_back(path); });
    m.checkLeftReelCount(1);
    core::sound().StopListening(this);
    const auto played = [&](std::string_view file) {
        return std::ranges::count_if(sounds, [&](const std::string& path) { return path.ends_with(file); });
    };
    EXPECT_TRUE(m.m_HitLight[0][0]->isVisible());
    EXPECT_TRUE(m.m_HitLight[0][2]->isVisible());
    EXPECT_EQ(played("snd_symbol_jackpot.mp3"), 2);
    EXPECT_EQ(played("snd_symbol_scatter.mp3"), 1);
}

// Steering judges where the reels will rest: every window shown, free spins included, is the one it judged.
class SteeredZuveroRuridido : public ZuveroRuridido {
protected:
    void SetUp() override {
        server().steer({.hitRatio = 60, .freeSpinRatio = 150, .jackpotRetries = 30});
        ZuveroRuridido::SetUp();
    }
};

TEST_F(SteeredZuveroRuridido, EveryWindowShownIsTheOneSteeringJudged) {
    const auto traced = machine().m_OnSpinTraced;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traced(trace);
        EXPECT_EQ(trace.window, shown()) << trace.mode << " spin " << traces.size();
    };
    while (traces.size() < 300 && !HasFailure()) spin();
    expectBooksAgree();
    EXPECT_GT(featureCount("free_spins"), 0);
}

// The machine's own touch end: a swipe over the reels spins from a rise of more than 5 points, and the
// touch's end is not logged.
TEST_F(ZuveroRuridido, ASwipeRisingMoreThanFivePointsSpinsUnlogged) {
    user().m_SoundLogOn = true;
    for (const float rise : {5.0f, 5.5f}) {
        const engine::Vec2 from{480, 330};
        const engine::Touch end{.location = from + engine::Vec2{0, rise}, .startLocation = from};
        if (rise > 5) forceWhere([](const slot::Window& w) { return quiet(read(w)); });
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(end);
        machine().onTouchEnded(end);
        EXPECT_EQ(machine().IsBusy(), rise > 5) << rise;
        playOut();
    }
    const std::string sent = engine::readFile(phone.webLogPath()).value_or("");
    EXPECT_THAT(sent, testing::HasSubstr(":\"s 480.000000, 330.000000"));
    EXPECT_THAT(sent, testing::Not(testing::HasSubstr(":\"e ")));
}

TEST_F(ZuveroRuridido, PayTableShowsTheDiamondsTwiceAndTheSymbols) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4u);
    const std::string five = "5 - " + CMiscFunc::MakeShortPriceString(lineBets(190));
    EXPECT_EQ(std::ranges::count(pages[0], five), 2);
    EXPECT_EQ(pages[0].size(), 8u);
    EXPECT_THAT(pages[2], testing::Contains("3 - " + CMiscFunc::MakeShortPriceString(lineBets(1))));
    EXPECT_EQ(pages[2].size(), 27u);
}

// A press of AUTO between the spin that wins the free spins and their start is not taken: auto-play is off
// after them, as the winning spin found it.
TEST_F(ZuveroRuridido, APressOfAutoBeforeTheFreeSpinsIsNotKeptAfterThem) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.scatters == 3 && r.lineBets == 0 && r.tier == 0;
    });
    startSpin();
    EXPECT_FALSE(autoPlayOnAfterFreeSpinsPressedBefore());
    playOut();
}

// The WINNER! banner blinks in, out and in again over 0.9 s, both its halves alike, and then scrolls by one
// width over 1.5 s: the halves stay side by side and whole.
TEST_F(ZuveroRuridido, TheWinnerBannersHalvesBlinkAndScrollTogether) {
    forceWhere([](const slot::Window& w) {
        const Reading r = read(w);
        return r.tier == 3 && r.scatters < 3;
    });
    startSpin();
    playUntil([&] { return machine().m_WinnerBanner != nullptr || !machine().IsBusy(); });
    ASSERT_NE(machine().m_WinnerBanner, nullptr);
    const auto& halves = machine().m_WinnerBanner->children();
    ASSERT_EQ(halves.size(), 2u);
    const float width = halves[1]->position().x - halves[0]->position().x;
    float waited = 0;
    for (const float at : {0.95f, 1.5f, 2.5f}) {
        SCOPED_TRACE(at);
        wait(at - std::exchange(waited, at));
        EXPECT_FLOAT_EQ(halves[1]->position().x - halves[0]->position().x, width);
        for (const auto& half : halves) EXPECT_EQ(half->opacity(), 255);
    }
    EXPECT_NEAR(halves[0]->position().x, -width, 1) << "scrolled by one width";
    playOut();
}

// Every window scores as its lines read one by one: the substituted run against the first symbol with the
// wilds after it, the multiplier of the run's symbols, a jackpot tier from the diamonds that follow the
// first, and the cells each shown line lights. Read here by bare ids, apart from the title's own lists and
// tables, from windows of the strips and from windows of any symbols.
struct LineScore {
    Money pay = 0;  // in line bets, with the multiplier
    Money extra = 0;
    int tier = 0;
    int diamond = 1;
    int cells = 0;
    bool shown = false;
};

LineScore scoreLine(std::array<int, 5> line, bool party) {
    const auto wild = [](int s) { return s >= 100 && s <= 104; };
    const auto multiplier = [](int s) {
        return (s >= 102 && s <= 104) || (s >= 202 && s <= 205) ? s % 100 : 0;
    };
    const std::map<int, std::array<Money, 6>> table{
        {3, {0, 0, 0, 15, 45, 150}}, {4, {0, 0, 0, 13, 39, 130}}, {5, {0, 0, 0, 11, 33, 110}},
        {6, {0, 0, 0, 9, 27, 90}},   {7, {0, 0, 0, 7, 21, 70}},   {8, {0, 0, 0, 5, 15, 50}},
        {9, {0, 0, 0, 4, 12, 40}},   {10, {0, 0, 0, 3, 9, 30}},   {11, {0, 0, 0, 1, 3, 10}}};
    std::array<bool, 6> flags{};
    int lineDiamond = 1;
    const auto payOut = [&](std::array<int, 5> l, int count) -> Money {
        const int f = l[0];
        const bool diamond = f >= 202 && f <= 205;
        if (f == 1 || wild(f) || diamond) {
            if (f == 1 || diamond) {
                const auto ones = [&](int to) {
                    for (int i = 1; i <= to; ++i)
                        if (l[i] != 1) return false;
                    return true;
                };
                int tier = 0;
                if (count == 5 && ones(4))
                    tier = 5;
                else if (count >= 4 && ones(3))
                    tier = 4;
                else if (count >= 3 && ones(2))
                    tier = 3;
                if (tier > 0) {
                    flags[tier] = true;
                    if (tier == 4 && party) flags[5] = true;
                    if (diamond) lineDiamond = f - 200;
                    return 0;
                }
            }
            return std::array<Money, 6>{0, 0, 2, 19, 57, 190}[count];
        }
        if (table.contains(f)) return table.at(f)[count];
        return 0;
    };
    int s = line[0];
    int k = 1;
    int remembered = 0;
    while (k < 5 && s != 2) {
        if (wild(s) && !wild(line[k])) {
            if (line[k] == 1) remembered = s;
            s = line[k];
        }
        if (line[k] == s || wild(line[k]) || (s >= 202 && s <= 205 && line[k] == 1)) {
            ++k;
        } else {
            break;
        }
    }
    if (remembered) s = remembered;
    std::array<int, 5> led = line;
    led[0] = s;
    const Money a = k >= 2 ? payOut(led, k) : 0;
    int kb = 1;
    while (kb < 5 && line[0] != 2 && wild(line[kb])) ++kb;
    const Money b = kb >= 2 ? payOut(line, kb) : 0;
    LineScore score;
    Money pay = a;
    if (b > a) {
        pay = b;
        k = kb;
    }
    int m = 0;
    for (int i = 0; i < k; ++i) m += multiplier(line[i]);
    score.pay = m > 0 ? m * pay : pay;
    score.extra = m > 0 ? (m - 1) * pay : 0;
    score.tier = flags[5] ? 5 : flags[4] ? 4 : flags[3] ? 3 : 0;
    if (score.tier == 3 || score.tier == 4) k = score.tier;
    score.diamond = score.tier > 0 ? lineDiamond : 1;
    score.cells = k;
    score.shown = pay > 0 || score.tier > 0 || k == 5;
    return score;
}

TEST_F(ZuveroRuridido, EveryWindowScoresAsItsLinesReadOneByOne) {
    CZuveroRuridido& m = machine();
    std::uint32_t draw = 2027;
    const auto next = [&](int below) {
        draw = draw * 1'103'515'245u + 12'345u;
        return static_cast<int>((draw >> 16) % below);
    };
    const std::array firstReel{1, 1, 1, 2, 3, 5, 8, 11, 100, 100, 101, 102, 202, 203, 204, 205};
    const std::array otherReels{1, 1, 1, 2, 3, 4, 5, 8, 11, 100, 100, 101, 103};
    int compared = 0;
    for (const bool party : {false, true}) {
        m.m_IsPartyMachine = party;
        for (int trial = 0; trial < 30'000; ++trial) {
            slot::Window window(kReels, kRows);
            if (trial % 2 == 0) {
                const StripTable* sets[]{&kNormal1, &kNormal2, &kFree1, &kFree2};
                slot::Stops stops{};
                for (int reel = 0; reel < kReels; ++reel) stops[reel] = next(kStripLength);
                window = slot::Strips(*sets[next(4)]).window(stops, kRows);
                for (int row = 0; row < kRows; ++row)
                    if (isDiamond(window[0][row])) window[0][row] = diamondOf(2 + next(4));
            } else {
                for (int reel = 0; reel < kReels; ++reel)
                    for (int row = 0; row < kRows; ++row)
                        window[reel][row] = reel == 0 ? firstReel[next(std::ssize(firstReel))]
                                                      : otherReels[next(std::ssize(otherReels))];
            }
            Money lines = 0, extra = 0, jackpots = 0;
            int tier = 0, diamond = 1;
            std::vector<slot::Cell> hits;
            std::vector<int> shownLines;
            for (int line = 0; line < std::ssize(kLines); ++line) {
                std::array<int, 5> symbols{};
                for (int reel = 0; reel < kReels; ++reel) symbols[reel] = window[reel][kLines[line][reel]];
                const LineScore score = scoreLine(symbols, party);
                lines += score.pay - score.extra;
                extra += score.extra;
                if (score.tier > 0) {
                    jackpots += kTierLineBets[tierIndex(score.tier)] * score.diamond;
                    tier = std::max(tier, score.tier);
                    diamond = std::max(diamond, score.diamond);
                }
                if (!score.shown) continue;
                shownLines.push_back(line);
                for (int reel = 0; reel < score.cells; ++reel) hits.push_back({reel, kLines[line][reel]});
            }
            m.m_Window = window;
            m.ClearMultiCells();
            m.m_WinLines.clear();
            const Money win = m.CalculatePayout(false);
            const std::string shown = testing::PrintToString(window);
            ASSERT_EQ(m.m_LineWin, lines * m.m_LineBet) << shown;
            ASSERT_EQ(m.m_MultiExtra, extra * m.m_LineBet) << shown;
            ASSERT_EQ(m.m_JackpotWin, jackpots * m.m_LineBet) << shown;
            ASSERT_EQ(win, (lines + extra + jackpots) * m.m_LineBet) << shown;
            ASSERT_EQ(m.m_JackpotTier, tier) << shown;
            ASSERT_EQ(m.m_IsJackpotWin, tier > 0) << shown;
            ASSERT_EQ(m.m_JackpotDiamondMultiple, diamond) << shown;
            ASSERT_EQ(m.m_HitList, hits) << shown;
            ASSERT_EQ(m.m_WinLines, shownLines) << shown;
            ASSERT_EQ(m.CalculatePayout(true) > 0, lines + jackpots > 0) << shown;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 60'000);
}

}  // namespace
}  // namespace zuveroruridido
