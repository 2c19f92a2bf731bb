#include "titles/cocktail/machine.h"

#include <gmock/gmock.h>

#include "core/free_spins.h"
#include "hud/super_free_spin.h"

#include "tests/support/machine/machine.h"
#include "tests/support/sampled_windows.h"

namespace cocktail {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

// A frame, or the one or two after it at which a wait of whole milliseconds is over.
auto AtFrame(int frame) { return AllOf(Ge(frame), Le(frame + 2)); }

TEST(CocktailRules, LinesPayTheBetterReadingTimesTheirPurpleWild) {
    const std::pair<slot::PayLine, Money> cases[]{
        {{Wild, Wild, Cherry, Cherry, Cherry}, 100},
        {{Wild, Wild, Scatter, Wild, Wild}, 2},
        {{Wild, Wild, Wild, Wild, Wild}, 0},
        {{Wild, RedShaker, Wild, BlueShaker, Wild}, 160},
        {{LimeWild, RedShaking, BlueMega, BlueShaking, Y}, 32},
        {{Orange, RedShaking, PurpleX3, Orange, T}, 3 * 10},
        {{Orange, Lime, PurpleX4, Orange, Orange}, 0},
    };
    for (const auto& [line, pay] : cases) {
        EXPECT_EQ(slot::evaluateLine(line, kLineRules, slot::JackpotPays{kPays}).total(), pay)
            << testing::PrintToString(line);
    }
}

TEST(CocktailRules, MegaWildsRiseAsHighAsTheShakersStand) {
    const std::pair<Shakers, slot::Window::Column> cases[]{{{0, 2}, {PurpleMega, BlueMega, BlueMega}},
                                                           {{2, 1}, {PurpleMega, PurpleMega, RedMega}},
                                                           {{1, 1}, {PurpleMega, PurpleMega}}};
    for (const auto& [shakers, column] : cases) {
        slot::Window window;
        for (const auto& [cell, symbol] : shakers.heldWilds()) window[cell] = symbol;
        EXPECT_EQ(window[kMegaReel], column);
    }
}

TEST(CocktailRules, FruitsTurnFromTheStripsEndAndNotOnTheMiddleReel) {
    slot::Strips strips(kFreeSpinStrips);
    turnFruits(strips, 6);
    EXPECT_EQ(strips.window({23, 23, 23, 23, 23}, 3),
              slot::Window::fromRows({{LimeWild, R, A, LimeWild, CherryWild},
                                      {Y, OrangeWild, R, R, LimeWild},
                                      {P, A, T, OrangeWild, T}}));
    EXPECT_EQ(strips.at(4, 22), Blueberry);
}

// The totals were worked out apart from this code, from the strips and the rules of the pay table.
TEST(CocktailRules, WindowsAcrossEverySetOfStripsPayTheWorkedOutTotals) {
    slot::Strips base(kStrips);
    plantShakers(base, false);
    slot::Strips freeSpins(kFreeSpinStrips);
    turnFruits(freeSpins, 20);
    plantShakers(freeSpins, true);
    const std::pair<slot::Strips, Money> cases[]{
        {base, 29'127}, {slot::Strips(kRespinStrips), 15'559}, {freeSpins, 161'301}};
    for (const auto& [strips, total] : cases) {
        EXPECT_EQ(
            test::paySampledWindows(strips, 3, 4'000, slot::kLines25, kLineRules, slot::JackpotPays{kPays}),
            (test::LineTotals{total, total}));
    }
}

class Cocktail : public test::Machine<CCocktail, title> {
protected:
    void start(slot::Stops stops, bool plantsShakers = false) {
        forceStops(stops);
        startSpin();
        machine().m_PlantsShakers = plantsShakers;
    }
    void forceFreeSpins(int count) {
        for (int free = 0; free < count; ++free) forceStops(kNoShakers);
    }
    void expectOneBetAndEveryWin() {
        Money chips = kChips - machine().TotalBet();
        for (const slot::SpinTrace& trace : traces) chips += trace.lineWin;
        EXPECT_EQ(user().m_Coin, chips);
        expectBooksAgree();
    }

    static constexpr slot::Stops kShakers{2, 2, 10, 4, 6};
    static constexpr slot::Stops kNoShakers{17, 17, 8, 18, 18};
    static constexpr slot::Stops kScatters{2, 19, 4, 12, 6};
    static constexpr slot::Stops kParty{2, 2, 10, 6, 1};
    static constexpr slot::Stops kWinningShakers{1, 3, 6, 3, 5};
    static constexpr slot::Stops kLosingShakers{13, 6, 20, 7, 21};
};

// A win along the bottom row stands a row higher, clear of the symbols that won, and the cabinet's plate
// with it.
TEST_F(Cocktail, AWinAlongTheBottomRowStandsOverTheRowAboveOnItsPlate) {
    const float plateAtRest = machine().m_WinPlate->position().y;
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Lime, Lime, Lime, Lime, Lime}},
                                 "cocktail-win-bottom-row");
    EXPECT_GT(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    EXPECT_FLOAT_EQ(machine().m_WinPlate->position().y - plateAtRest,
                    machine().m_WinCounter->position().y - machine().m_WinCounterFoot);
}

// The payout's sparkle plays over the win counter.
TEST_F(Cocktail, ThePayoutsAnimationPlaysOverTheWinCounter) {
    forceWindow({{_, _, _, _, _}, {Lime, Lime, Lime, Lime, Lime}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_PayoutAnimation->isVisible(); });
    wait(0.3f);
    screenshot("cocktail-payout");
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_GT(drawnAt(*machine().m_PayoutAnimation), drawnAt(*machine().m_WinCounter));
    playOut();
}

TEST_F(Cocktail, BothShakersPourMultiplyingWildsForOneFreeRespin) {
    screenshot("cocktail-rest");
    start(kShakers, true);
    forceStops({4, 14, 4, 14, 4});
    playUntil([&] { return log().find("Shake wild") != std::string::npos; });
    // The chime and its log line come the action delay before the shakers are put up.
    EXPECT_FALSE(machine().m_IsSpecialMode);
    playUntil([&] { return machine().m_IsSpecialMode; });
    EXPECT_THAT(log(), testing::ContainsRegex("addRedWildIcon 1, [0-2]"));
    EXPECT_THAT(log(), testing::ContainsRegex("addBlueWildIcon 3, [0-2]"));
    wait(2.4f);
    screenshot("cocktail-shakers");
    EXPECT_EQ(log().find("Set Scheduler"), std::string::npos);
    wait(1.2f);  // 0.96 s of shaking, then 1.04 s and 1.5 s of pouring
    EXPECT_NE(log().find("Set Scheduler"), std::string::npos);
    playUntil([&] { return featureCount("mega_multiplier") == 1; });
    wait(0.9f);
    screenshot("cocktail-multiplied");
    playOut();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].window.find(PurpleMega).size(), 2);
    EXPECT_GT(traces[1].lineWin, machine().m_Payout);
    expectOneBetAndEveryWin();
    EXPECT_THAT(log(), testing::HasSubstr("shakeWildIcon diff :"));
}

// What the shakers hold stands over the respin's result at full strength, where no winning line passes it
// too, and goes as the next spin starts.
TEST_F(Cocktail, TheHeldWildsStandBrightThroughTheRespinsResult) {
    const auto held = [&] {
        std::vector<const CSlotIcon*> icons;
        for (const auto& child : machine().m_IconLayer2->children()) {
            if (const auto* icon = dynamic_cast<const CSlotIcon*>(child.get()); icon && icon->isVisible())
                icons.push_back(icon);
        }
        return icons;
    };
    start({13, 7, 20, 8, 21}, true);
    forceStops({7, 8, 11, 4, 15});
    playUntil([&] { return traces.size() == 2; });
    step();
    constexpr slot::Cell kBlueShaker{kBlueReel, 1};
    ASSERT_FALSE(machine().m_HitList.empty());
    ASSERT_FALSE(machine().IsHit(kBlueShaker)) << "no winning line passes the blue shaker";
    ASSERT_EQ(held().size(), 5);
    for (const CSlotIcon* icon : held()) EXPECT_EQ(icon->opacity(), CCocktail::kOpaque) << icon->m_Id;
    EXPECT_TRUE(std::ranges::any_of(held(), [&](const CSlotIcon* icon) {
        return icon->m_Id == BlueShaking && icon->position() == machine().m_Layout.cellInWindow(kBlueShaker) -
                                                                    icon->contentSize().center();
    }));
    playUntil([&] { return !machine().IsBusy(); });
    forceStops(kNoShakers);
    startSpin();
    EXPECT_TRUE(held().empty());
    playOut();
}

// The machine with a respin that can spell the party: the title's own respin strip on the fifth reel holds no
// Y, so this one spins the free spins' fifth strip there, which does.
class PartyOnARespin : public CCocktail {
public:
    using CCocktail::CCocktail;
    void UpdateReelArray() override {
        CCocktail::UpdateReelArray();
        if (m_IsSpecialMode && !m_FreeSpinMode) CopyReelArray(kFreeSpinStrips);
    }
};

// What a respin's shakers hold stands over the reels through the party that the respin spelled: its letters,
// the intro and the small shakers' turning of the fruits; it goes as the first free spin starts.
TEST_F(Cocktail, TheHeldWildsStandOverThePartyARespinSpelledUntilTheFirstFreeSpin) {
    leave();
    enter(test::probeOf<PartyOnARespin, title>());
    const auto over = [&](auto wanted) {
        std::vector<const CSlotIcon*> icons;
        for (const auto& child : machine().m_IconLayer2->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->isVisible() && wanted(icon->m_Id)) icons.push_back(icon);
        }
        return icons;
    };
    const auto held = [&] { return over([](int id) { return kWilds.contains(id); }).size(); };
    constexpr std::size_t kShakersAndAPurpleWild = 3;  // both shakers on the bottom row
    start({13, 3, 20, 3, 21}, true);
    forceStops({5, 3, 6, 1, 1});  // P, A, R, T and Y clear of the wilds
    playUntil([&] { return log().find("Hide PARTY") != std::string::npos; });
    EXPECT_EQ(held(), kShakersAndAPurpleWild) << "the letters";
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(held(), kShakersAndAPurpleWild) << "the intro";
    playUntil([&] { return log().find("shaker count :") != std::string::npos; });
    wait(0.5f);  // the turning fruits come on
    // The red shaker stands on a blueberry of the free spins' window, and over its turning.
    const auto red = over([](int id) { return id == RedShaking; });
    const auto turning = over([](int id) { return id == turningFruit(Blueberry); });
    ASSERT_EQ(red.size(), 1);
    ASSERT_FALSE(turning.empty());
    EXPECT_GT(drawnAt(*red[0]), drawnAt(*turning[0]));
    wait(1.7f);  // the fruits have turned, and the window is drawn anew
    EXPECT_EQ(held(), kShakersAndAPurpleWild) << "the fruits' turning";
    playUntil([&] { return machine().m_FreeSpinLeft < 5; });
    EXPECT_EQ(held(), 0);
    playOut();
}

// The shakers' chime sounds once auto-play's delay from the stop has passed, and they shake the result's
// action delay after it: half a second after a spin that won nothing, two after a win.
TEST_F(Cocktail, TheShakersChimeAfterAutoPlaysDelayAndShakeTheActionDelayLater) {
    const struct {
        slot::Stops stops;
        bool wins;
        int chime;  // frames from the stop
        int shake;
    } cases[]{{kLosingShakers, false, 30, 60}, {kWinningShakers, true, 138, 258}};
    for (const auto& c : cases) {
        finished.clear();
        start(c.stops, true);
        forceStops({4, 14, 4, 14, 4});
        playOut();
        ASSERT_GE(finished.size(), 2);
        const slot::SpinTimeline& at = finished[0].at;
        EXPECT_EQ(at.shown.has_value(), c.wins);
        const int rest = *at.reels.back();
        EXPECT_THAT(soundFrames(at, "multiCoin.mp3"), ElementsAre(AtFrame(rest + c.chime)));
        EXPECT_THAT(soundFrames(at, "shakerShaking.mp3"), ElementsAre(AtFrame(rest + c.shake)));
        // The multiplied respin's win is in the balance three seconds after its stop, as its lines show
        // again.
        const slot::SpinTimeline& respin = finished[1].at;
        ASSERT_TRUE(respin.credited);
        const int respinRest = *respin.reels.back();
        EXPECT_NEAR(*respin.credited - respinRest, 180, 1);
        EXPECT_THAT(soundFrames(respin, "shaker_multi.mp3"), ElementsAre(respinRest + 120));
    }
}

// A popup holds none of the result's timed shows: the shakers shake the action delay after their chime, pour
// 0.96 s later and give play back 2.54 s after that; the multiplied respin counts its multipliers 2 s after
// its stop and is in the balance a second later.
TEST_F(Cocktail, TheShakersAndTheMultipliersKeepTheirTimesUnderAPopup) {
    const auto logged = [this](const char* line) { return log().find(line) != std::string::npos; };
    start(kLosingShakers, true);
    forceStops({4, 14, 4, 14, 4});
    framesUntil([&] { return logged("Shake wild"); });
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil([&] { return machine().m_IsSpecialMode; }), 30, 1);
        EXPECT_NEAR(framesUntil([&] { return logged("shakeWildIcon"); }), 58, 1);
        EXPECT_NEAR(framesUntil([&] { return logged("Set Scheduler"); }), 152, 2);
        wait(1);
        EXPECT_EQ(machine().m_StepsLeft, 0) << "the respin waits for the close";
    });
    framesUntil([&] { return traces.size() == 2; });
    playUnderAPopup([&] {
        EXPECT_NEAR(framesUntil([&] { return featureCount("mega_multiplier") == 1; }), 120, 1);
        EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 60, 1);
    });
    playOut();
    expectBooksAgree();
    const std::string lines = log();
    std::size_t resumed = 0;
    for (std::size_t at = 0; (at = lines.find("Set Scheduler", at)) != std::string::npos; ++at) ++resumed;
    EXPECT_EQ(resumed, 1u) << "once, as the pour gives play back";
}

// The big shaker stands in the middle of the screen, as the bonus's backdrop and title do, not over the
// window's middle.
TEST_F(Cocktail, TheBigShakerStandsInTheMiddleOfTheScreen) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    const auto shaker = [&]() -> engine::Animation* {
        for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
            auto* scene = dynamic_cast<engine::Animation*>(child.get());
            if (scene && scene->zOrder() == CCocktail::kSceneDepth) return scene;
        }
        return nullptr;
    };
    playUntil([&] { return shaker() != nullptr; });
    EXPECT_EQ(shaker()->position(), slot::kScreen.center());
    playOut();
}

// Once auto-play's delay has passed, the action delay before a bonus, its greeting, intro, big shaker and
// shelf keep their times under a popup: the free spins are set up beneath it, and their first spin waits for
// its close.
TEST_F(Cocktail, ABonusesOpeningGoesOnUnderAPopup) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    playUntil(
        [&] { return !traces.empty() && slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; });
    step();  // the frame that sees the delay passed
    EXPECT_NE(log().find("scatter bonus mode"), std::string::npos) << "told as it falls due";
    const std::size_t spins = traces.size();
    underAPopup(machine().m_ActionDelay + 6, [&] { EXPECT_TRUE(machine().m_FreeSpinMode); });
    underAPopup(30, [&] {
        EXPECT_EQ(traces.size(), spins);
        EXPECT_GT(machine().m_ShakerCount, 0);
    });
    EXPECT_TRUE(log().find("shaker count : 0") != std::string::npos) << "every shaker has found its fruit";
    playOut();
    expectBooksAgree();
}

// The free spins' end keeps its time under a popup as well: the outro comes the action delay after
// auto-play's delay from the last stop, and the base game's cabinet three seconds after it.
TEST_F(Cocktail, TheFreeSpinsEndGoesOnUnderAPopup) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    const auto seconds = [](double s) { return static_cast<int>(s * engine::kFramesPerSecond + 0.5); };
    // From the stop, which the look for the last spin's row may have passed by a few frames.
    const int sinceStop = seconds((slot::nowMs() - machine().m_LastStopTime) / 1000.0);
    const int toOutro =
        seconds(machine().m_AutoDelay / 1000.0) + 1 + seconds(machine().m_ActionDelay) - sinceStop;
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return findNode("congratulations.png") != nullptr; }), toOutro);
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), seconds(3));
    });
    playOut();
    expectBooksAgree();
}

TEST_F(Cocktail, ThePartyTurnsAsManyFruitsAsItHasShakers) {
    start(kParty);
    forceFreeSpins(kFreeSpins);
    playUntil([&] { return machine().m_Window.count(shakingLetter(P)) > 0; });
    const std::vector<slot::Cell> letters = machine().m_Window.find(
        {shakingLetter(P), shakingLetter(A), shakingLetter(R), shakingLetter(T), shakingLetter(Y)});
    ASSERT_EQ(letters.size(), 5);
    for (const slot::Cell cell : letters)
        EXPECT_THAT(log(), testing::HasSubstr(engine::format("Hide PARTY %d, %d", cell.reel, cell.row)));
    // The letters shake for 1.28 s and leave their cells empty as the surprise comes on.
    const auto lettersShown = [&] {
        return std::ranges::count_if(letters,
                                     [&](slot::Cell cell) { return machine().IconAt(cell)->isVisible(); });
    };
    for (const auto& [name, seconds, shown] : {std::tuple{"letters", 0.5f, 5}, {"surprise", 1.8f, 0}}) {
        wait(seconds);
        screenshot(std::string("cocktail-") + name);
        EXPECT_EQ(lettersShown(), shown) << name;
    }
    for (const auto& [name, seconds] : {std::pair{"intro", 4.0f}, {"shaker", 2.6f}}) {
        wait(seconds);
        screenshot(std::string("cocktail-") + name);
    }
    playUntil([&] { return machine().m_Window.count(kFruitWilds) > 0; });
    screenshot("cocktail-shelf");
    playUntil([&] { return traces.size() == 2; });
    screenshot("cocktail-free-spin");
    int wilds = 0;
    for (int reel = 0; reel < 5; ++reel) {
        for (const int symbol : machine().m_ReelArray[reel]) wilds += kFruitWilds.contains(symbol);
    }
    EXPECT_EQ(wilds, machine().m_ShakerCount);
    // Left-over shakers scroll the window on by three rows, half a second each, and pour a second after.
    const std::vector<int> scrolls = soundFrames(finished.at(0), "uptoReel.mp3");
    const std::vector<int> pours = soundFrames(finished.at(0), "changeToWild.mp3");
    ASSERT_FALSE(scrolls.empty());
    for (const int scroll : scrolls) {
        const auto next = std::ranges::upper_bound(pours, scroll);
        ASSERT_NE(next, pours.end());
        EXPECT_NEAR(*next - scroll, 3 * 30 + 60, 1);
    }
    // The closing banner shows what they won in all, and the base game after them.
    playUntil([&] { return findNode("congratulations.png") != nullptr; });
    Money series = 0;
    for (std::size_t spin = 1; spin < traces.size(); ++spin) series += traces[spin].lineWin;
    ASSERT_GT(series, 0);
    wait(1.5f);
    EXPECT_TRUE(showsAmount(series));
    screenshot("cocktail-outro");
    playUntil([&] { return !machine().m_FreeSpinMode && traces.size() == 1 + kFreeSpins; });
    wait(1);
    screenshot("cocktail-after-free-spins");
    EXPECT_TRUE(machine().m_WinCounter->isVisibleInTree());
    EXPECT_EQ(machine().m_WinCounter->value(), series);
    playOut();
    EXPECT_EQ(traces.size(), 1 + kFreeSpins);
    expectOneBetAndEveryWin();
    // Once as the shelf leaves for the free spins, and once as the base game comes back.
    const std::string lines = log();
    std::size_t resumed = 0;
    for (std::size_t at = 0; (at = lines.find("Set Scheduler", at)) != std::string::npos; ++at) ++resumed;
    EXPECT_GE(resumed, 2u);
}

// Both ways in keep their times from the action delay after the bonus falls due: the scatters light until the
// first frame past 1.12 s, or the letters shake for 1.28 s and the surprise plays; then 4 s of intro to the
// big shaker, half a second from its end to the first small shaker, the others 0.2 s apart, and the fruits
// turn a second after the shelf's 0.2 s a shaker and 0.3 s more.
TEST_F(Cocktail, TheWaysIntoTheBonusKeepTheirTimes) {
    const auto scene = [&]() -> engine::Animation* {
        for (const engine::Ref<engine::Node>& child : machine().m_MachineLayer->children()) {
            auto* played = dynamic_cast<engine::Animation*>(child.get());
            if (played && played->zOrder() == CCocktail::kSceneDepth) return played;
        }
        return nullptr;
    };
    const auto frames = [](double seconds) { return static_cast<int>(std::lround(seconds * 60)); };
    const struct {
        slot::Stops stops;
        const char* due;
        int lit;  // frames from the action delay's end to the surprise, or to the intro without one
        const char* surprise;
    } cases[]{{kScatters, "scatter bonus mode", 68, nullptr}, {kParty, "party bonus mode", 77, "bonus_in"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due);
        finished.clear();
        start(c.stops);
        forceFreeSpins(kFreeSpins);
        playUntil([&] { return !traces.empty(); });
        framesUntil([&] { return log().find(c.due) != std::string::npos; });
        const int pause = frames(machine().m_ActionDelay);
        const auto intro = [&] { return findNode("bg_bonus.png") != nullptr; };
        if (c.surprise) {
            EXPECT_EQ(framesUntil([&] { return scene() != nullptr; }), pause + c.lit);
            ASSERT_NE(scene(), nullptr);
            EXPECT_EQ(framesUntil(intro), frames(scene()->duration(c.surprise)));
        } else {
            EXPECT_EQ(framesUntil(intro), pause + c.lit);
        }
        EXPECT_EQ(framesUntil([&] { return scene() != nullptr; }), 240);
        ASSERT_NE(scene(), nullptr);
        const int shaking = frames(scene()->duration("shaker"));
        playOut();
        ASSERT_FALSE(finished.empty());
        const slot::SpinTimeline& at = finished[0].at;
        const std::vector<int> big = soundFrames(at, "BigShaker.mp3");
        const std::vector<int> shakers = soundFrames(at, "kungShaker.mp3");
        const std::vector<int> pours = soundFrames(at, "changeToWild.mp3");
        ASSERT_EQ(big.size(), 1u);
        ASSERT_GE(shakers.size(), 12u);
        ASSERT_LE(shakers.size(), 20u);
        ASSERT_FALSE(pours.empty());
        EXPECT_EQ(shakers[0] - big[0], shaking + 30);
        for (std::size_t next = 1; next < shakers.size(); ++next)
            EXPECT_EQ(shakers[next] - shakers[next - 1], 12);
        const int count = static_cast<int>(shakers.size());
        EXPECT_EQ(pours[0] - shakers[0], frames(0.2 * count + 0.3) + 60);
    }
}

// Half a second after a small shaker leaves the shelf, the turning fruit comes over its fruit, with the
// shaker that falls into its cell; the fruit stands beneath it until the window is drawn anew.
TEST_F(Cocktail, AFruitTurnsHalfASecondAfterItsShakerLeavesTheShelf) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    playUntil([&] { return machine().m_ShakerCount > 0; });
    framesUntil([&] { return log().find("shaker count : ") != std::string::npos; });
    std::vector<CSlotIcon*> turning;
    for (const engine::Ref<engine::Node>& child : machine().m_IconLayer2->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && kFruits.contains(icon->m_Id / 1000) && icon->m_Id % 1000 == 1) turning.push_back(icon);
    }
    ASSERT_FALSE(turning.empty());
    const auto fruitsShown = [&] {
        return std::ranges::count_if(machine().m_Window.find(kFruits), [&](slot::Cell cell) {
            return cell.reel != kMegaReel && machine().IconAt(cell)->isVisible();
        });
    };
    const auto fruitsAtFirst = fruitsShown();
    EXPECT_GE(fruitsAtFirst, static_cast<long>(turning.size()));
    const int shown = framesUntil(
        [&] { return std::ranges::any_of(turning, [](CSlotIcon* icon) { return icon->isVisible(); }); });
    EXPECT_EQ(shown, 30);
    EXPECT_TRUE(std::ranges::all_of(turning, [](CSlotIcon* icon) { return icon->isVisible(); }));
    // The fruit stays beneath its turning one, which pops its wild open over it, until the window is drawn
    // anew with the wilds.
    wait(0.8f);
    EXPECT_EQ(fruitsShown(), fruitsAtFirst);
    const auto middle = [](const engine::Node& node) {
        return node.convertToWorldSpace(node.contentSize().center());
    };
    for (const CSlotIcon* icon : turning) {
        const std::vector<slot::Cell> cells = machine().m_Window.find(kFruits);
        EXPECT_TRUE(std::ranges::any_of(cells, [&](slot::Cell cell) {
            const CSlotIcon* fruit = machine().IconAt(cell);
            return fruit->isVisible() && fruit->m_Id == icon->m_Id / 1000 &&
                   middle(*fruit) == middle(*icon) && drawnAt(*fruit) < drawnAt(*icon);
        })) << icon->m_Id;
    }
    playOut();
}

// The fruits turn for 2.12 s from their shakers' leaving the shelf: the window shows their wilds on the first
// frame past that, and half a second later the shakers left over start the window's steps on, its first a
// second later, or the shelf goes for the free spins.
TEST_F(Cocktail, TheWildsComeOnTheFirstFramePastTheFruitsTurn) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    playUntil([&] { return machine().m_ShakerCount > 0; });
    framesUntil([&] { return log().find("shaker count : ") != std::string::npos; });
    EXPECT_EQ(framesUntil([&] { return machine().m_Window.count(kFruitWilds) > 0; }), 128);
    const int stop = machine().m_ReelPos[0];
    EXPECT_EQ(framesUntil([&] { return machine().m_ReelPos[0] != stop; }), 30 + 30);
    framesUntil([&] { return log().find("shaker count : 0") != std::string::npos; });
    EXPECT_EQ(framesUntil([&] { return log().find("Set Scheduler") != std::string::npos; }), 128 + 30);
    playOut();
}

// For the shakers left over, the window goes down by a reel's width and gap, 156 points, in the half second
// before each of its three steps on.
TEST_F(Cocktail, TheWindowGoesDownAReelsPitchForEachStepOn) {
    start(kScatters);
    forceFreeSpins(kFreeSpins);
    const auto logged = [this] {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = log().find("shaker count :", at)) != std::string::npos; ++at) ++count;
        return count;
    };
    playUntil([&] { return logged() == 1; });
    const slot::Cell corner{0, 0};
    const auto drop = [&] {
        const CSlotIcon* icon = machine().IconAt(corner);
        const engine::Vec2 atRest = machine().m_Layout.cellInWindow(corner) - icon->contentSize().center();
        return std::abs(icon->position().y - atRest.y);
    };
    float deepest = 0;
    while (logged() == 1) {
        step();
        deepest = std::max(deepest, drop());
    }
    // Deepest on the half second's last frame before the step on: 29 of its 30 frames, whole points.
    EXPECT_FLOAT_EQ(deepest, std::floor(156.0f * 29 / 30));
    playOut();
}

// The machine that counts the draws each spin's start takes.
class CountsDraws : public CCocktail {
public:
    using CCocktail::CCocktail;
    bool RunReel() override {
        const core::Random before = core::random();
        if (!CCocktail::RunReel()) return false;
        core::Random after = core::random();
        const int next = after.next();
        core::Random counted = before;
        int draws = 0;
        while (draws < 100 && core::Random(counted).next() != next) {
            counted.next();
            ++draws;
        }
        m_Draws.push_back(draws);
        return true;
    }
    std::vector<int> m_Draws;
};

// Every spin draws the shakers' chance, free spins and respins too, where it plants them always or never.
TEST_F(Cocktail, EverySpinDrawsTheShakersChance) {
    leave();
    enter(test::probeOf<CountsDraws, title>());
    start(kScatters);
    forceFreeSpins(kFreeSpins - 1);
    forceStops(kShakers);
    playOut();
    const auto& draws = static_cast<CountsDraws&>(machine()).m_Draws;
    ASSERT_EQ(draws.size(), 1 + kFreeSpins + 1);
    for (const int count : draws) EXPECT_EQ(count, draws[0]);
}

TEST_F(Cocktail, ARespinOnTheLastFreeSpinComesBeforeTheOutro) {
    start(kScatters);
    forceFreeSpins(kFreeSpins - 1);
    forceStops(kShakers);
    playOut();
    EXPECT_EQ(traces.size(), 1 + kFreeSpins + 1);
    EXPECT_EQ(traces.back().mode, "free_spins");
    expectOneBetAndEveryWin();
}

// A respin's multipliers stand through the party's letters and its surprise, and go as the intro starts.
TEST_F(Cocktail, APartysMultipliersStayUntilItsIntro) {
    forceFreeSpins(kFreeSpins);
    machine().m_Window = slot::Window::fromRows(
        {{Cherry, Lime, Orange, Lime, Cherry}, {P, A, R, T, Y}, {Lime, Orange, Lime, Cherry, Lime}});
    machine().CalculateScore();
    machine().m_MultiplierLayer->addChild(engine::Sprite::create());
    playUntil([&] { return machine().m_Window.count(shakingLetter(P)) > 0; });
    wait(1.5f);
    EXPECT_EQ(machine().m_MultiplierLayer->children().size(), 1u);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_MultiplierLayer->children().empty());
    playOut();
}

// In a granted event its badge gives way to the free-spin panel for the bonus, and comes back with the outro
// while the event has spins left; a spent event's stays away, to end at the next spin.
class CocktailEvent : public Cocktail {
protected:
    bool badgeShownWithTheOutro(int eventSpins) {
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, title().gameType, 1'000, eventSpins, 0,
                                                                   0, "");
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
        open(title());
        EXPECT_NE(machine().m_SuperFreeSpinBadge, nullptr);
        if (!machine().m_SuperFreeSpinBadge) return false;
        forceStops(kScatters);
        forceFreeSpins(kFreeSpins);
        playUntil([&] { return machine().m_FreeSpinMode; });
        EXPECT_FALSE(machine().m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return findNode("congratulations.png") != nullptr; });
        return machine().m_SuperFreeSpinBadge->isVisible();
    }
    void TearDown() override {
        CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinInfo();
        Cocktail::TearDown();
    }
};

TEST_F(CocktailEvent, WithASpinLeftItsBadgeComesBackWithTheOutro) { EXPECT_TRUE(badgeShownWithTheOutro(2)); }

TEST_F(CocktailEvent, SpentItsBadgeStaysAwayAfterTheFreeSpins) {
    EXPECT_FALSE(badgeShownWithTheOutro(1));
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
}

using CocktailBigWins = test::Machine<CCocktail, test::everyWinIsBig<title>>;

// A second after the reels' rest the win is in the balance, and two more later a big win's popup opens.
TEST_F(CocktailBigWins, ABigWinIsSharedThreeSecondsAfterTheStop) {
    forceStops({3, 5, 8, 8, 9});
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    EXPECT_NEAR(framesUntil([&] { return featureCount("big_win") == 1; }), 180, 2);
    EXPECT_EQ(machine().m_AutoDelay, 500 + 1800 + 2000);
    playOut();
    const slot::SpinTimeline& at = finished.at(0).at;
    const int rest = *at.reels.back();
    ASSERT_TRUE(at.credited);
    EXPECT_NEAR(*at.credited - rest, 60, 1);
    ASSERT_EQ(at.moments.size(), 1);
    EXPECT_NEAR(at.moments[0].second - rest, 180, 2);
    expectBooksAgree();
}

// Another popup over the result does not hold a big win's back: it is shared three seconds after the stop,
// its popup waiting its turn.
TEST_F(CocktailBigWins, ABigWinsPopupOpensOnTimeUnderAnother) {
    forceStops({3, 5, 8, 8, 9});
    startSpin();
    framesUntil([&] { return machine().m_StepsLeft == 0; });
    playUnderAPopup([&] { EXPECT_NEAR(framesUntil([&] { return featureCount("big_win") == 1; }), 180, 2); });
    playOut();
    expectBooksAgree();
}

TEST_F(Cocktail, ASpinBeforeTheDelayedCreditKeepsTheWin) {
    constexpr slot::Stops kSmallWin{3, 5, 8, 8, 9};
    start(kSmallWin);
    playUntil([&] { return !traces.empty() && !machine().IsBusy(); });
    ASSERT_EQ(traces[0].lineWin, 12 * machine().m_LineBet);
    ASSERT_LT(user().m_Coin, machine().Balance());
    forceStops(kSmallWin);
    tap(machine().SpinButton());
    playUntil([&] { return traces.size() == 2; });
    playOut();
    EXPECT_EQ(user().m_Coin, kChips - 2 * machine().TotalBet() + 2 * traces[0].lineWin);
    expectBooksAgree();
}

// The party's bonus is played in full after the scatters' one: were its entry to run as their free spins
// start, its intro would set them back to five and draw new shakers, and one of the two bonuses would be
// lost. The base strips can't show both, so the window is put together by hand.
TEST_F(Cocktail, TwoBonusesWonTogetherAreBothPlayed) {
    forceFreeSpins(2 * kFreeSpins);
    machine().m_Window = slot::Window::fromRows(
        {{Cherry, Scatter, Scatter, Scatter, Lime}, {P, A, R, T, Y}, {Lime, Orange, Y, P, A}});
    machine().CalculateScore();
    playUntil([&] { return traces.size() == 1 + kFreeSpins; });
    playOut();
    EXPECT_EQ(traces.size(), 1 + 2 * kFreeSpins);
    EXPECT_EQ(featureCount("party_bonus"), 1);
    expectBooksAgree();
}

TEST_F(Cocktail, ThePayTablePricesEverySymbol) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[4].size(), 9 * 3);
}

}  // namespace
}  // namespace cocktail
