#include "titles/takers/machine.h"

#include <gmock/gmock.h>

#include <set>

#include "core/jackpot_party.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"

namespace takers {
namespace {

TEST(TakersRules, LinesPayTheBetterReadingTimesTheirAddedMultipliers) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Wild, Wild, Jackpot, Jackpot, Jackpot}, 160},
        {{Wild, Jackpot, Jackpot, Mask, Red}, 16},
        {{Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, 0},
        {{RedWild, Wild, Super6, Uniform, Uniform}, 16},
        {{Wild, Wild, Scatter, Red, Red}, 2},
        {{Red, Green, Blue, Red, Red}, 0},
        {{Mask, DoubleWild, TripleWild, Red, Red}, 5 * 4},
        {{Mask, DoubleWild, BlueWild, Red, TripleWild}, 2 * 4},
    };
    for (const auto& [line, pay] : cases) {
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays}).total(), pay)
            << testing::PrintToString(line);
    }
}

TEST(TakersRules, OnlyTakersThatTheLasersMissTurnWild) {
    auto window = slot::Window::fromRows(
        {{Red, Green, Mask, Blue, Red}, {Red, Red, Red, Red, Red}, {Blue, Wild, Red, Jackpot, Green}});
    turnTakers(window, {.row = 1, .reels = {4, 0}});
    EXPECT_EQ(window, slot::Window::fromRows({{Red, GreenWild, Mask, BlueWild, Red},
                                              {Red, Red, Red, Red, Red},
                                              {Blue, Wild, RedWild, Jackpot, Green}}));
}

TEST(TakersRules, FixedWildsTakeDifferentCellsAndSpareTheSuperWilds) {
    core::Random random(1);
    for (int round = 0; round < 50; ++round) {
        slot::Window window;
        for (const slot::Cell cell : drawFixedWilds({2, 1}, 8, random)) window[cell] = Wild;
        ASSERT_EQ(window.count(Wild), 8);
        ASSERT_EQ(window[2][1], 0);
    }
}

// The totals were worked out apart from this code, from the strips and the rules of the pay table.
TEST(TakersRules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    StripTable planted = kStrips;
    planted[kSuperReel][14] = Super6;
    const std::pair<StripTable, Money> cases[]{
        {kStrips, 31'511}, {planted, 39'190}, {kRespinStrips, 63'900}, {kFreeSpinStrips, 55'614}};
    for (const auto& [strips, total] : cases) {
        const test::LineTotals totals{total, total};
        EXPECT_EQ(test::paySampledWindows(slot::Strips(strips), 3, 4'000, slot::kLines25, kLineRules,
                                          slot::JackpotPays{kPays}),
                  totals);
    }
}

template <const slot::Title& (*played)()>
class TakersOf : public test::Machine<CTakers, played> {
protected:
    Money tracedWins() const {
        Money sum = 0;
        for (const slot::SpinTrace& trace : this->traces) sum += trace.lineWin;
        return sum;
    }
    void start(slot::Stops stops, std::optional<SuperWild> planted = {}) {
        this->forceStops(stops);
        this->startSpin();
        this->machine().m_SuperWild = planted;
    }

    static constexpr slot::Stops kScatters{3, 5, 4, 3, 1};
};
using Takers = TakersOf<title>;
using TakersBigWins = TakersOf<test::everyWinIsBig<title>>;

TEST_F(Takers, ASuperWildThrowsItsWildsForOneFreeRespin) {
    screenshot("takers-rest");
    start({3, 5, 17, 8, 9}, SuperWild{Super6, 18});
    playUntil([&] { return !machine().m_FixedWilds.empty(); });
    wait(1.5f);
    screenshot("takers-fixed-wilds");
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    playUntil([&] { return traces.size() == 2; });
    screenshot("takers-respin");
    playOut();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(machine().m_FixedWilds.size(), 6);
    for (const slot::Cell cell : machine().m_FixedWilds) EXPECT_EQ(traces[1].window[cell], Wild);
    // All six land together, each with its sound.
    const std::vector<int> landings = soundFrames(finished.at(0), "wild_hold.mp3");
    ASSERT_EQ(landings.size(), 6);
    EXPECT_EQ(std::ranges::count(landings, landings[0]), 6);
    // The respin comes 2.86 s after the throw, which lands 0.5 s after it starts.
    EXPECT_EQ(finished.at(0).at.free, landings[0] + 172 - 30);
    EXPECT_EQ(account().won, tracedWins());
    EXPECT_EQ(user().m_Coin, kChips - machine().TotalBet() + tracedWins());
    expectBooksAgree();
}

// A planted super wild stands on the base game's strip alone: the respin starts from its own strips as they
// are.
TEST_F(Takers, APlantedSuperWildStaysOffTheRespinsStrips) {
    start({3, 5, 17, 8, 9}, SuperWild{Super6, 18});
    playUntil([&] { return !machine().m_FixedWilds.empty() && machine().m_StepsLeft > 0; });
    EXPECT_EQ(machine().m_ReelArray.at(kSuperReel, 18), kRespinStrips[kSuperReel][18]);
    playOut();
}

// Once auto-play's delay has let the respin's feature start, the result's pause, the super wild's throw and
// the 2.86 s after it go on beneath a popup; the respin itself waits for the popup to close.
TEST_F(Takers, ASuperWildsThrowGoesOnUnderAPopup) {
    start({3, 5, 17, 8, 9}, SuperWild{Super6, 18});
    playUntil([&] {
        return featureCount("super_wild") == 1 &&
               slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay;
    });
    underAPopup(6, [&] {
        EXPECT_EQ(machine().m_FixedWilds.size(), 6);
        EXPECT_EQ(traces.size(), 1);
        EXPECT_EQ(machine().m_StepsLeft, 0);
    });
    EXPECT_LT(framesUntil([&] { return machine().m_StepsLeft > 0; }), 5);
    playOut();
    ASSERT_EQ(traces.size(), 2);
    for (const slot::Cell cell : machine().m_FixedWilds) EXPECT_EQ(traces[1].window[cell], Wild);
    expectBooksAgree();
}

TEST_F(Takers, ThreeScattersBringFiveFreeSpinsWithMultiplyingTakers) {
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return featureCount("scatter_bonus") == 1; });
    wait(6);
    screenshot("takers-intro");
    playUntil([&] { return machine().m_FreeSpinLeft == 4; });
    wait(2.4f);
    screenshot("takers-lasers");
    playUntil([&] { return featureCount("taker_multiplier") > 0; });
    wait(1.5f);
    screenshot("takers-multiplied");
    EXPECT_GT(traces.back().lineWin, machine().m_BaseWin);
    EXPECT_EQ(machine().m_WinCounter->value(), traces.back().lineWin);
    playUntil([&] { return machine().m_FreeSpinLeft == 1; });
    EXPECT_NE(findNode("text_freespin2.png", machine().m_FreeSpinPanel), nullptr);  // "1 FREE SPIN"
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_IsControlsLocked; });
    EXPECT_NE(findNode("text_freespin2.png", machine().m_FreeSpinPanel), nullptr);  // as the last one runs
    playUntil([&] { return machine().m_HitList.empty(); });
    wait(1);
    screenshot("takers-outro");
    playOut();
    EXPECT_EQ(traces.size(), 1 + kFreeSpins);
    EXPECT_EQ(user().m_Coin, kChips - machine().TotalBet() + tracedWins());
    expectBooksAgree();
}

// The intro and the outro stand over the frame and the lasers, beneath the payout's effect; the runners over
// all. Each stands by its own tag, the runners by the outro's and their index: red 1, blue 2, green 3.
TEST_F(Takers, TheBonusScenesStandBeneathThePayoutEffectAndTheRunners) {
    const auto scenes = [&] {
        std::multiset<std::pair<int, int>> found;  // depth, tag
        for (const auto& child : machine().m_MachineLayer->children())
            if (dynamic_cast<const engine::Animation*>(&*child)) found.emplace(child->zOrder(), child->tag());
        return found;
    };
    using Scenes = std::multiset<std::pair<int, int>>;
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return core::sound().GetBGMPath().ends_with("/bonus_bg.mp3"); });
    EXPECT_EQ(scenes(), (Scenes{{4, 1001}}));
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(scenes(), Scenes{});
    playUntil(
        [&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0 && scenes().size() > 1; });
    EXPECT_EQ(scenes(), (Scenes{{4, 1002}, {12, 1003}, {12, 1004}, {12, 1005}}));
    playOut();
}

// The outro reads its file at twice the resolution: one that does not fix its own scale has its parts' places
// doubled.
TEST_F(Takers, TheOutroReadsItsFileAtTwiceTheResolution) {
    folder.write("game/slot/takers/ccbi/bonus_out.ccbi",
                 R"({"timelines": [{"name": "Default Timeline", "duration": 3.4}],
                     "root": {"children": [{"tag": 5, "position": [10, 20]}]}})");
    engine::Animation::purgeCache();
    const auto outroPart = [&]() -> const engine::Node* {
        for (const auto& child : machine().m_MachineLayer->children())
            if (dynamic_cast<const engine::Animation*>(&*child) && child->childByTag(5))
                return child->childByTag(5);
        return nullptr;
    };
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return outroPart() != nullptr; });
    EXPECT_EQ(outroPart()->position(), (engine::Vec2{20, 40}));
    playOut();
}

// The row's beam hangs from its lower left corner at the row's start, each reel's, turned down, from its
// upper left above the reel; each lies over the middle of its row or reel and across the whole window.
TEST_F(Takers, TheLasersLieAlongTheirRowAndDownTheirReels) {
    start(kScatters);
    forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return machine().m_FreeSpinLeft == 4; });
    wait(1.3f);
    const Lasers& lasers = machine().m_Lasers;
    const slot::Layout& layout = machine().m_Layout;
    const engine::Rect& window = layout.window;
    const auto& beams = machine().m_Beams;
    const engine::Rect row = beams[0]->worldBoundingBox();
    EXPECT_EQ(beams[0]->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_NEAR(row.x, window.x, 0.5f);
    EXPECT_NEAR(row.width, window.width, 0.5f);
    EXPECT_NEAR(row.y + row.height / 2, layout.cellCentre({0, lasers.row}).y, 0.5f);
    for (int beam = 1; beam < 3; ++beam) {
        const engine::Rect reel = beams[beam]->worldBoundingBox();
        EXPECT_EQ(beams[beam]->anchorPoint(), (engine::Vec2{0, 1})) << beam;
        EXPECT_NEAR(reel.x + reel.width / 2, layout.cellCentre({lasers.reels[beam - 1], 0}).x, 0.5f) << beam;
        EXPECT_NEAR(reel.y, window.y, 0.5f) << beam;
        EXPECT_NEAR(reel.height, window.height, 0.5f) << beam;
    }
    playOut();
}

// A runner plays its file as the file has it: one whose timeline does not loop stands still once it is over,
// while it is still on its way across.
TEST_F(Takers, TheRunnersPlayTheirFilesAsTheFilesSay) {
    folder.write("Resources/takers/ccbi/red.ccbi",
                 R"({"timelines": [{"name": "Default Timeline", "duration": 0.2}], "root": {}})");
    engine::Animation::purgeCache();
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    const auto red = [&] { return machine().m_MachineLayer->childByTag<engine::Animation>(1003); };
    playUntil([&] { return red() != nullptr; });
    EXPECT_TRUE(red()->isPlaying());
    wait(0.5f);
    ASSERT_NE(red(), nullptr);
    EXPECT_FALSE(red()->isPlaying());
    playOut();
}

// Each runner's timeline starts as it sets off: red at once, blue 0.2 s later, green 0.4 s later.
TEST_F(Takers, EachRunnersTimelineStartsAsItSetsOff) {
    for (const char* file : {"red", "blue", "green"})
        folder.write(std::string("Resources/takers/ccbi/") + file + ".ccbi",
                     R"({"timelines": [{"name": "Default Timeline", "duration": 0.2}], "root": {}})");
    engine::Animation::purgeCache();
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    const auto playing = [&] {
        std::array<bool, 3> found{};  // red, blue, green
        for (int index = 1; index <= 3; ++index) {
            const auto* runner = machine().m_MachineLayer->childByTag<engine::Animation>(1002 + index);
            found[index - 1] = runner && runner->isPlaying();
        }
        return found;
    };
    playUntil([&] { return machine().m_MachineLayer->childByTag(1003) != nullptr; });
    wait(0.1f);
    EXPECT_EQ(playing(), (std::array{true, false, false}));
    wait(0.2f);
    EXPECT_EQ(playing(), (std::array{false, true, false}));
    wait(0.2f);
    EXPECT_EQ(playing(), (std::array{false, false, true}));
    playOut();
}

// A hit taker wild's border lies on the effect layer beneath the multipliers that come up over it.
TEST_F(Takers, ATurnedTakersBorderLiesBeneathTheMultipliers) {
    const auto depths = [&] {
        std::multiset<int> found;
        for (const auto& child : machine().m_IconLayer2->children()) found.insert(child->zOrder());
        return found;
    };
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return machine().m_FreeSpinMode && !machine().m_IconLayer2->children().empty(); });
    EXPECT_THAT(depths(), testing::Each(2));
    playUntil([&] { return featureCount("taker_multiplier") > 0; });
    EXPECT_THAT(depths(), testing::Contains(5));
    EXPECT_THAT(depths(), testing::Each(testing::AnyOf(2, 5)));
    playOut();
}

// The count of the multiplied part starts as the counter swells to 1.2, and the counter is back at its 0.9 a
// tenth of a second after the swell's half second.
// The bonus's steps and a free spin's shows are timed: under a popup the intro, the free spins' opening, a
// multiplied win's display, the outro and the base game's return come on the frames they come on without one;
// only the first free spin waits for the popup to close.
TEST_F(Takers, TheBonusKeepsItsTimesUnderAPopup) {
    // Plays until one of the effects starts, and gives which.
    const auto hear = [&](std::vector<std::string> effects) {
        std::string heard;
        engine::Audio::instance().setListener([&](std::string_view path) {
            for (const std::string& effect : effects)
                if (heard.empty() && path.ends_with(effect)) heard = effect;
        });
        playUntil([&] { return !heard.empty(); });
        engine::Audio::instance().setListener({});
        return heard;
    };
    const auto music = [](const char* file) { return core::sound().GetBGMPath().ends_with(file); };
    struct Frames {
        int intro = 0, freeSpins = 0, outro = 0, baseGame = 0;
        std::set<int> multiplied;  // from the takers' turn
    };
    const auto bonus = [&](bool popup, int bonuses) {
        const auto maybeUnder = [&](const std::function<void()>& play) {
            popup ? playUnderAPopup(play) : play();
        };
        Frames frames;
        start(kScatters);
        for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
        playUntil([&] {
            return featureCount("scatter_bonus") == bonuses &&
                   slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay;
        });
        maybeUnder([&] {
            frames.intro = framesUntil([&] { return music("/bonus_bg.mp3"); });
            frames.freeSpins = framesUntil([&] { return machine().m_FreeSpinMode; });
            if (!popup) return;
            wait(4);
            EXPECT_EQ(machine().m_FreeSpinLeft, kFreeSpins);
        });
        while (hear({"takers_wild.mp3", "bonus_end.mp3"}) == "takers_wild.mp3") {
            const int before = featureCount("taker_multiplier");
            maybeUnder([&] {
                const int frame = framesUntil([&] { return featureCount("taker_multiplier") > before; });
                if (frame < kFramesAtMost) frames.multiplied.insert(frame);
            });
        }
        maybeUnder([&] {
            frames.outro = framesUntil([&] { return !machine().m_FreeSpinMode; });
            frames.baseGame = framesUntil([&] { return music("/bg.mp3"); });
        });
        playOut();
        return frames;
    };
    const Frames alone = bonus(false, 1);
    const Frames underAPopup = bonus(true, 2);
    EXPECT_GT(alone.intro, 120);
    EXPECT_NEAR(underAPopup.intro, alone.intro, 1);
    EXPECT_NEAR(underAPopup.freeSpins, alone.freeSpins, 1);
    for (const Frames& frames : {alone, underAPopup}) {
        // The takers' 1.5 s and the show's 2 s; the outro's 3.5 s and the 2.5 s after it.
        EXPECT_FALSE(frames.multiplied.empty());
        for (const int frame : frames.multiplied) EXPECT_NEAR(frame, 210, 2);
        EXPECT_NEAR(frames.outro, 210, 2);
        EXPECT_NEAR(frames.baseGame, 150, 2);
    }
    expectBooksAgree();
}

TEST_F(Takers, AMultipliedWinsCounterSwellsWhileItCountsAndSettlesBack) {
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return featureCount("taker_multiplier") > 0; });
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        largest = std::max(largest, machine().m_WinCounter->scale());
        if (frame == 15) screenshot("takers-counter-swell");
    }
    EXPECT_GT(largest, 1.15f);
    wait(0.2f);
    EXPECT_FLOAT_EQ(machine().m_WinCounter->scale(), 0.9f);
    playOut();
}

// Measured from the reels' rest: the free spins' intro music comes 2.02 s after the scatters show, and those
// show once auto-play's delay (2.3 s, a loss's as a win's) has passed and then the result's own shows, a
// second. The end of the free spins waits for auto-play's delay alone.
TEST_F(Takers, FeaturesWaitForAutoPlaysDelayAndTheResultsShows) {
    const auto linePay = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
    };
    const auto scatters = [&](bool wins) {
        return [&, wins](const slot::Window& w) {
            const Money pay = linePay(w);
            return w.count(Scatter) == 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 &&
                   w.count(Jackpot) < 3 && (pay > 0) == wins && pay < 11 * 25;
        };
    };
    const auto quiet = [&](const slot::Window& w) {
        return w.count(Scatter) < 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 &&
               w.count({Red, Green, Blue}) == 0 && linePay(w) == 0;
    };
    const auto msFromRestTo = [&](const char* heard) {
        playUntil([&] { return machine().m_StepsLeft == 0; });
        const std::int64_t rest = slot::nowMs();
        std::int64_t at = 0;
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (at == 0 && path.ends_with(heard)) at = slot::nowMs();
        });
        playUntil([&] { return at > 0; });
        engine::Audio::instance().setListener({});
        return at - rest;
    };
    for (const bool wins : {false, true}) {
        forceWhere(scatters(wins), 3);
        for (int free = 0; free < kFreeSpins; ++free) forceWhere(quiet, 3);
        startSpin();
        // The stop is timed in the frame before the one that finds the reels at rest.
        EXPECT_NEAR(msFromRestTo("bonus_bg.mp3"), 2300 + 1000 + 2020, 34) << wins;
        playUntil([&] { return machine().m_FreeSpinLeft == 0 && machine().m_StepsLeft > 0; });
        EXPECT_NEAR(msFromRestTo("bonus_end.mp3"), 2300, 34) << wins;
        playOut();
    }
    expectBooksAgree();
}

// From the win's show: with turned takers the multiplied win's display two seconds later; the balance a
// second and a half later for a plain win, and at the result's action delay, under its popup, for a big one.
TEST_F(Takers, AFreeSpinsWinIsMultipliedAndCreditedOnItsShowsTimes) {
    const auto plain = [](const slot::Window& w) {
        const Money pay =
            slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
        return w.count({Red, Green, Blue}) == 0 && w.count(Scatter) < 3 &&
               w.countOnReel(kSuperWilds, kSuperReel) == 0 && pay > 0 && pay < 5 * 25;
    };
    constexpr int kSecond = engine::kFramesPerSecond;
    start(kScatters);
    forceStops({18, 16, 10, 7, 1});
    forceWhere(plain, 3);
    playUntil([&] { return machine().m_FreeSpinLeft == 4; });
    machine().m_Lasers = {.row = 0, .reels = {3, 4}};
    playOut();
    std::vector<slot::SpinTimeline> free;
    for (const slot::SpinTrace& spin : finished) {
        if (spin.mode == "free_spins" && spin.lineWin > 0) free.push_back(spin.at);
    }
    ASSERT_GE(free.size(), 2);
    const auto multiplied = [](const slot::SpinTimeline& at) -> std::optional<int> {
        const auto moment = std::ranges::find(at.moments, "multiplied", &std::pair<std::string, int>::first);
        return moment == at.moments.end() ? std::nullopt : std::optional{moment->second - *at.shown};
    };
    ASSERT_TRUE(multiplied(free[0]));
    EXPECT_NEAR(*multiplied(free[0]), 2 * kSecond, 2);
    EXPECT_GT(*free[0].credited - *multiplied(free[0]), 2 * kSecond);
    EXPECT_EQ(multiplied(free[1]), std::nullopt);
    EXPECT_NEAR(*free[1].credited - *free[1].shown, 3 * kSecond / 2, 2);
    expectBooksAgree();
}

// Turned takers put the show off by a second and a half, and auto-play's delay counts from the show: 500 ms,
// 1500 ms for the takers, 2800 ms with a win and 500 ms more when it is multiplied.
TEST_F(Takers, AfterTurnedTakersTheNextFreeSpinWaitsFromTheShow) {
    const auto takersOffTheLasers = [](const slot::Window& w) {
        return w.count(Scatter) < 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 &&
               std::ranges::any_of(w.find({Red, Green, Blue}),
                                   [](slot::Cell cell) { return cell.reel < 3 && cell.row > 0; });
    };
    start(kScatters);
    for (int free = 0; free < kFreeSpins; ++free) forceWhere(takersOffTheLasers, 3);
    for (int left = kFreeSpins - 1; left >= 0; --left) {
        playUntil([&] { return machine().m_FreeSpinLeft == left; });
        machine().m_Lasers = {.row = 0, .reels = {3, 4}};
    }
    playOut();
    int turned = 0;
    // The last is followed by the free spins' end.
    ASSERT_EQ(finished.size(), 1u + kFreeSpins);
    for (const slot::SpinTrace& spin : std::span(finished).subspan(1, kFreeSpins - 1)) {
        if (soundFrames(spin, "takers_wild.mp3").empty()) continue;
        const auto had = [&](const char* name) {
            return std::ranges::any_of(spin.at.moments,
                                       [&](const auto& moment) { return moment.first == name; });
        };
        if (had("big_win")) continue;  // its popup holds the machine
        ++turned;
        const bool multiplied = had("multiplied");
        const int delayMs = 2000 + (spin.lineWin > 0 ? 2800 : 0) + (multiplied ? 500 : 0);
        const int show = *spin.at.reels.back() + 3 * engine::kFramesPerSecond / 2;
        if (spin.lineWin > 0) {
            EXPECT_EQ(spin.at.shown, show);
        }
        EXPECT_NEAR(*spin.at.free - show, delayMs * engine::kFramesPerSecond / 1000, 2)
            << spin.lineWin << (multiplied ? " multiplied" : "");
    }
    EXPECT_GE(turned, 3);
    expectBooksAgree();
}

// A big win's popup opens in its time from the show, while the multiplied win's display still holds the
// machine: with turned takers 2 s to the display, 1.5 s more to the popup, and the next free spin no sooner
// than the result's action delay after the display.
TEST_F(TakersBigWins, AMultipliedFreeSpinsPopupOpensWhileItsDisplayHoldsTheMachine) {
    constexpr int kSecond = engine::kFramesPerSecond;
    start(kScatters);
    forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return machine().m_FreeSpinLeft == 4; });
    machine().m_Lasers = {.row = 0, .reels = {3, 4}};
    playUntil([&] { return finished.size() >= 2; });
    const slot::SpinTimeline& at = finished[1].at;
    const auto moment = [&](const char* name) {
        const auto found = std::ranges::find(at.moments, name, &std::pair<std::string, int>::first);
        return found == at.moments.end() ? -1 : found->second - *at.shown;
    };
    ASSERT_TRUE(at.shown && at.free);
    EXPECT_NEAR(moment("multiplied"), 2 * kSecond, 2);
    EXPECT_NEAR(moment("big_win"), 7 * kSecond / 2, 2);
    // Its action delay: 0.5 s, 1 s for the turned takers, 0.5 s for the win, 0.5 s for the multipliers, 1.5 s
    // for the big win and 0.5 s for the credit.
    EXPECT_GE(*at.free - *at.shown, 2 * kSecond + 9 * kSecond / 2);
    // The balance has it at that delay, under the popup.
    ASSERT_TRUE(at.credited);
    EXPECT_NEAR(*at.credited - *at.shown, 9 * kSecond / 2, 2);
    playOut();
    expectBooksAgree();
}

// In the base game: the popup 1.5 s after the stop, and the balance a second after it, the popup still up.
TEST_F(Takers, ABigWinIsCreditedUnderItsPopupAtTheResultsActionDelay) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pay =
                slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
            return w.count(Scatter) < 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 &&
                   w.count(Jackpot) < 5 && pay >= 13 * 25 && pay < 20 * 25;
        },
        3);
    startSpin();
    expectBigWinCreditedUnderItsPopup(90, 60, 60);
    expectBooksAgree();
}

// On the last free spin, with their end to follow, the popup 2 s after the stop and the balance a second
// after it.
TEST_F(Takers, ABigWinOnTheLastFreeSpinIsCreditedASecondIntoItsPopup) {
    const auto pays = [](const slot::Window& w) {
        return slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
    };
    const auto plainWhere = [&](auto wanted) {
        return [=](const slot::Window& w) {
            return w.count(Scatter) < 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 &&
                   w.count({Red, Green, Blue}) == 0 && w.count(Jackpot) < 5 && wanted(pays(w));
        };
    };
    start(kScatters);
    for (int free = 1; free < kFreeSpins; ++free)
        forceWhere(plainWhere([](Money pay) { return pay == 0; }), 3);
    forceWhere(plainWhere([](Money pay) { return pay >= 13 * 25 && pay < 20 * 25; }), 3);
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    const std::size_t traced = traces.size();
    playUntil([&] { return traces.size() > traced; });
    EXPECT_NEAR(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }), 120, 2);
    EXPECT_NEAR(framesUntil([this] { return isCredited(); }), 60, 2);
    playOut();
    expectBooksAgree();
}

// A plain win of the base game reaches the balance a second after its show, a popup up or not.
TEST_F(Takers, APlainWinIsCreditedOnTimeUnderAPopup) {
    const auto smallWin = [](const slot::Window& w) {
        const Money pay =
            slot::evaluateLines(w, slot::kLines25, kLineRules, slot::JackpotPays{kPays}).total();
        return w.count(Scatter) < 3 && w.countOnReel(kSuperWilds, kSuperReel) == 0 && w.count(Jackpot) < 5 &&
               pay > 0 && pay < 5 * 25;
    };
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup);
        forceWhere(smallWin, 3);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        int frames = 0;
        const auto play = [&] { frames = framesUntil([&] { return isCredited(); }); };
        popup ? playUnderAPopup(play) : play();
        EXPECT_NEAR(frames, 60, 2);
        playOut();
    }
    expectBooksAgree();
}

TEST_F(Takers, LeavingWhileTheTakersTurnKeepsTheWin) {
    start(kScatters);
    forceStops({18, 16, 10, 7, 1});
    playUntil([&] { return machine().m_FreeSpinLeft == 4; });
    machine().m_Lasers = {.row = 0, .reels = {3, 4}};
    playUntil([&] { return traces.size() == 2; });
    leave();
    EXPECT_GT(traces[1].lineWin, 0);
    EXPECT_EQ(account().won, tracedWins());
}

// A paid win on the family's times, and a multiplied free spin on the title's own.
TEST_F(Takers, LeavingAtAnyFrameOfAWinsShowPaysItOnce) {
    expectWinsKeptLeavingAtAnyFrame(title(), [&] {
        start({1, 2, 11, 8, 9});
        playUntil([&] { return !traces.empty(); });
    });
    expectWinsKeptLeavingAtAnyFrame(title(), [&] {
        start(kScatters);
        forceStops({18, 16, 10, 7, 1});
        playUntil([&] { return machine().m_FreeSpinLeft == 4; });
        machine().m_Lasers = {.row = 0, .reels = {3, 4}};
        playUntil([&] { return traces.size() == 2; });
    });
}

TEST_F(Takers, AWinStandsOnTheCabinetsPlateAlone) {
    start({1, 2, 11, 8, 9});
    playUntil([&] { return !traces.empty(); });
    wait(0.5f);
    ASSERT_GT(traces[0].lineWin, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_NE(findNode("payout_bg.png"), nullptr) << "the cabinet's plate";
    EXPECT_EQ(machine().childByTag<engine::Node>(CWinPlate::kTag), nullptr) << "a second plate inside it";
    screenshot("takers-win-plate");
    playOut();
}

TEST_F(Takers, ASpinBeforeTheDelayedCreditKeepsTheWin) {
    start({1, 2, 11, 8, 9});
    playUntil([&] { return !machine().IsBusy(); });
    ASSERT_GT(traces[0].lineWin, 0);
    forceStops({3, 5, 8, 8, 9});
    ASSERT_LT(user().m_Coin, machine().Balance());
    ASSERT_TRUE(machine().RunReel());
    playOut();
    EXPECT_EQ(account().won, tracedWins());
    expectBooksAgree();
}

TEST_F(Takers, FiveNaturalJackpotSymbolsWinTheJackpot) {
    start({});
    playOut();
    EXPECT_EQ(featureCount("jackpot"), 1);
    expectBooksAgree();
}

// On a party machine four jackpot symbols from the left win the jackpot only where a wild makes the run five,
// and the steering seeks the jackpot on the same windows.
TEST_F(Takers, OnAPartyMachineFourJackpotSymbolsNeedAWildForTheJackpot) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    const std::pair<slot::Stops, int> cases[]{{{0, 0, 0, 0, 4}, 0}, {{0, 0, 0, 0, 3}, 1}};
    for (const auto& [stops, jackpots] : cases) {
        EXPECT_EQ(machine().CheckIfJackPot(stops), jackpots > 0) << testing::PrintToString(stops);
        const int before = featureCount("jackpot");
        start(stops);
        playOut();
        EXPECT_EQ(featureCount("jackpot") - before, jackpots) << testing::PrintToString(stops);
    }
    expectBooksAgree();
}

TEST_F(Takers, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[3].size(), 7 * 3);
    for (const int wild : {Wild, RedWild, GreenWild, BlueWild, Super4, Super6, Super8}) {
        const std::array<int, 5> line{wild, Mask, Mask, Mask, Mask};
        EXPECT_EQ(machine().getPayOut(line, 5), 160 * machine().m_LineBet) << wild;
    }
}

}  // namespace
}  // namespace takers
