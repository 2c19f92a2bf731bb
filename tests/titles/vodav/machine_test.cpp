#include <gmock/gmock.h>

#include <set>

#include "engine/audio.h"
#include "engine/texture.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/vodav/machine.h"
#include "ui/popup_manager.h"

namespace vodav {
namespace {

constexpr int S = Scatter;

int multiWilds(const slot::Window& window) {
    int count = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) count += isMultiWild(window[reel][row]);
    }
    return count;
}

bool pays(const slot::Window& window) {
    return std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
        const LineRead read = readLine(slot::LineSymbols(window, rows), false);
        return read.pay > 0 || read.jackpot;
    });
}

bool multiplies(const slot::Window& window) {
    return std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
        const LineRead read = readLine(slot::LineSymbols(window, rows), false);
        return read.pay > 0 && read.total() > read.pay;
    });
}

// Free spins, with a line win that no multi-wild adds to.
bool triggersWithAPlainLineWin(const slot::Window& window) {
    return window.count(Scatter) >= kScattersToTrigger && pays(window) && !multiplies(window);
}

// A win of twelve total bets or more, with what its multi-wilds add.
bool winsBig(const slot::Window& w) {
    Money win = 0;
    for (const slot::PayLine& rows : slot::kLines25)
        win += readLine(slot::LineSymbols(w, rows), false).total();
    return win >= 12 * 25 && w.count(Jackpot) < kReels && w.count(S) == 0;
}

// Two multi-wilds or more and no win: a respin is owed.
bool owesRespin(const slot::Window& window) {
    return multiWilds(window) >= kWildsToRespin && !pays(window) &&
           window.count(Scatter) < kScattersToTrigger;
}

class Vodav : public test::Machine<CVodav, title> {
protected:
    // A free spin that owes a respin and its respin count as one.
    int freeSpinsPlayed() const {
        int played = 0;
        for (std::size_t i = 0; i < traces.size(); ++i) {
            if (traces[i].mode != "free_spins") continue;
            ++played;
            if (owesRespin(traces[i].window)) ++i;
        }
        return played;
    }
    // No rose may spoil the forced windows of the free spins: each drop is taken away again before its spin.
    // `beforeEach` looks at the machine as each drop is done.
    void takeAwayEachDrop(const std::function<void()>& beforeEach = [] {}) {
        for (int left = kFreeSpins; left > 0; --left) {
            playUntil([&] {
                return machine().m_FreeSpinLeft == left && machine().m_IsBonusWildStep &&
                       !machine().m_Steps.busy();
            });
            beforeEach();
            machine().m_RandomWildValue = {};
            machine().m_Held.clear();
        }
    }
    // The colours that the drawn line's triangles take.
    std::set<std::tuple<int, int, int, int>> lineColours(int line) {
        std::set<std::tuple<int, int, int, int>> seen;
        for (const engine::Vertex& vertex : machine().m_WinLineDrawer->triangles(line))
            seen.insert({vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a});
        return seen;
    }
};

// Half a second into a paid spin the icons that are not on show leave the pool; the first paid spin keeps
// them, as do respins and free spins.
TEST_F(Vodav, APaidSpinDropsTheIconsThatAreNotOnShow) {
    const auto pooled = [&] {
        int count = 0;
        machine().m_IconPool.forEach([&](CSlotIcon&) { ++count; });
        return count;
    };
    play(2);
    // Ten paid spins, so that the counter towards experience reads 1 once.
    for (int paid = 0; paid < 10; ++paid) {
        startSpin();
        wait(0.45f);
        const int before = pooled();
        wait(0.1f);
        const bool drops = machine().m_PaidSpinCount != 1;
        EXPECT_EQ(pooled() < before, drops) << machine().m_PaidSpinCount;
        playOut();
    }
}

TEST_F(Vodav, TheMultiWildsOfALineAddUpAndEachCountsInItsShare) {
    constexpr int x2 = WildX2, x3 = WildX3;
    machine().m_LineBet = 10;
    const struct {
        slot::Window window;
        Money award, extra;
        std::vector<std::tuple<int, int, Money>> cells;  // reel, row, share
    } cases[]{
        // x2 and x3 with three hearts: 100 line bets, and 400 more, 100 at the x2 and 300 at the x3.
        {slot::Window::fromRows({{Ace, Promise, King, Ace, Promise},
                                 {Heart, x2, Heart, x3, Heart},
                                 {Smile, Tear, Queen, Smile, Tear}}),
         100,
         400,
         {{1, 1, 100}, {3, 1, 300}}},
        // An x1 adds nothing.
        {slot::Window::fromRows({{Ace, Promise, King, Ace, Promise},
                                 {Heart, WildX1, Heart, Tear, Smile},
                                 {Smile, Tear, Queen, Smile, Tear}}),
         10,
         0,
         {}},
        // A dropped rose over a cell counts in place of what the reel brought there.
        {slot::Window::fromRows({{Ace, Promise, King, Ace, Promise},
                                 {Heart, Jack, Heart, Heart, Smile},
                                 {Smile, Tear, Queen, Smile, Tear}}),
         30,
         90,
         {{1, 1, 90}}},
    };
    for (int index = 0; const auto& c : cases) {
        machine().m_Held.clear();
        if (index++ == 2) machine().m_Held.hold({1, 1}, WildX4, 4);
        machine().m_Window = machine().m_Held.over(c.window);
        EXPECT_EQ(machine().CalculatePayout(false), c.award * 10) << index;
        EXPECT_EQ(machine().m_MultiExtra, c.extra * 10) << index;
        std::vector<std::tuple<int, int, Money>> cells;
        for (const CMultiWildInfo& cell : machine().m_MultiCells)
            cells.emplace_back(cell.m_Reel, cell.m_Row, cell.m_TotalAward / 10);
        EXPECT_EQ(cells, c.cells) << index;
    }
    machine().m_Held.clear();
}

// The jackpot's popup opens in the frame that shows the spin's result, with the jackpot in the balance; the
// spin's line win follows two seconds later, beneath the popup, and the spin ends with it.
TEST_F(Vodav, FiveJackpotsWinTheJackpotAndTheLineWinIsCreditedTwoSecondsLater) {
    forceWindow({{_, _, _, _, _}, {Jackpot, Jackpot, Jackpot, Jackpot, Jackpot}, {_, _, _, _, _}});
    const Money before = user().m_Coin;
    startSpin();
    playUntil([&] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
    ASSERT_EQ(traces.size(), 1u);
    const Money award = traces[0].lineWin;
    ASSERT_GT(award, 0);
    const auto won = [&] { return user().m_Coin + machine().TotalBet() - before; };
    const Money jackpot = won();
    EXPECT_GT(jackpot, 0);
    EXPECT_NEAR(framesUntil([&] { return won() != jackpot; }), 2 * engine::kFramesPerSecond, 3);
    EXPECT_EQ(won(), jackpot + award);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    // The spin is over with it, beneath the popup.
    wait(0.1f);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// The room's thinning drops about one drawn jackpot in two, but not on the machine of a jackpot party.
TEST_F(Vodav, TheRoomsThinningSparesTheJackpotsOfAPartyMachine) {
    std::optional<slot::Stops> jackpot;
    std::uint32_t draw = 99;
    for (int tries = 0; tries < 2'000'000 && !jackpot; ++tries) {
        slot::Stops stops{};
        for (int reel = 0; reel < kReels; ++reel) {
            draw = draw * 1'103'515'245u + 12'345u;
            stops[reel] = static_cast<int>((draw >> 16) % kStripLength);
        }
        if (machine().CheckIfJackPot(stops)) jackpot = stops;
    }
    ASSERT_TRUE(jackpot);
    machine().m_JackpotDivisor = 2;
    for (const bool party : {true, false}) {
        machine().m_IsPartyMachine = party;
        int kept = 0;
        constexpr int kDraws = 40;
        for (int i = 0; i < kDraws; ++i) {
            slot::Stops targets = *jackpot;
            machine().ControlJackpotRetry(targets);
            kept += machine().CheckIfJackPot(targets);
        }
        if (party) {
            EXPECT_EQ(kept, kDraws);
        } else {
            EXPECT_LT(kept, kDraws - 5);
        }
    }
    machine().m_IsPartyMachine = false;
}

// On a jackpot party's machine four jackpots from the left win it, unless the fifth cell stands in for a
// fifth one: then the line pays the table, and the steering must not count it as a jackpot either.
TEST_F(Vodav, TheSteeringCountsAPartysJackpotsAsTheLinesPayThem) {
    machine().m_IsPartyMachine = true;
    std::array<int, 2> seen{};  // windows with four leading jackpots that do not win it, and that do
    std::uint32_t draw = 7;
    for (int tries = 0; tries < 3'000'000 && std::ranges::min(seen) < 3; ++tries) {
        slot::Stops stops{};
        for (int reel = 0; reel < kReels; ++reel) {
            draw = draw * 1'103'515'245u + 12'345u;
            stops[reel] = static_cast<int>((draw >> 16) % kStripLength);
        }
        const slot::Window window = machine().WindowAt(stops);
        bool four = false;
        bool wins = false;
        for (const slot::PayLine& rows : machine().ActiveLines()) {
            const slot::LineSymbols own(window, rows);
            if (slot::leadingCount(own, Jackpot) < 4) continue;
            four = true;
            wins |= slot::leadingCount(own, Jackpot) == 5 || readLine(own, true).count == 4;
        }
        if (!four) continue;
        ++seen[wins];
        EXPECT_EQ(machine().CheckIfJackPot(stops), wins) << "draw " << tries;
    }
    EXPECT_GE(std::ranges::min(seen), 3);
    machine().m_IsPartyMachine = false;
}

TEST_F(Vodav, AMultipliedWinShowsItsLinePayFirstAndCountsTheMultipliersInCellByCell) {
    forceWhere(multiplies, kRows);
    startSpin();
    waitUntil([&] { return !traces.empty(); });
    const Money win = traces[0].lineWin;
    const Money extra = machine().m_MultiExtra;
    ASSERT_GT(extra, 0);
    // The trace tells the whole win; the counter starts from the lines' pays.
    EXPECT_EQ(machine().m_WinCounter->value(), win - extra);
    waitUntil([&] { return machine().IsWinCounting(); });
    screenshot("vodav-payout-walk");
    // The multiplier shown over the cell pulses; the symbol beneath stands still.
    wait(0.15f);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) EXPECT_FLOAT_EQ(machine().IconAt({reel, row})->scale(), 1);
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, win);
    EXPECT_EQ(featureCount("multiplier"), 1);
}

// Once the machine is at rest, the lines that the walk restyled are drawn white on blue again.
TEST_F(Vodav, TheWalksLinesTakeTheirUsualColoursAtRest) {
    forceWhere(multiplies, kRows);
    startSpin();
    playUntil([&] { return machine().IsWinCounting(); });
    const std::vector<int> lines = machine().m_WinLines;
    ASSERT_FALSE(lines.empty());
    playUntil([&] { return machine().IsAtRest(); });
    step();
    screenshot("vodav-walk-at-rest");
    for (const int line : lines) {
        const auto seen = lineColours(line);
        EXPECT_TRUE(seen.contains({255, 255, 255, 255})) << line;
        EXPECT_FALSE(seen.contains({255, 0, 0, 255}) || seen.contains({255, 255, 255, 128})) << line;
    }
    playOut();
    expectBooksAgree();
}

// As a share counts in, the won lines through its cell turn red on white with their numbers in red, shown;
// the other won lines fade to half white and keep their usual numbers. The cell shows its multiplier.
TEST_F(Vodav, TheLinesThroughTheCountedCellStandOutAsItsShareCountsIn) {
    const auto crosses = [](int line, slot::Cell cell) {
        return slot::kLines25[line][cell.reel] == cell.row;
    };
    forceWhere(
        [&](const slot::Window& w) {
            if (!multiplies(w) || w.count(S) > 0 || w.count(Jackpot) == kReels) return false;
            std::vector<int> won;
            for (int line = 0; line < std::ssize(slot::kLines25); ++line) {
                if (readLine(slot::LineSymbols(w, slot::kLines25[line]), false).pay > 0) won.push_back(line);
            }
            // Some won line misses the first multi-wild that the walk comes to.
            for (int index = 0; index < kReels * kRows; ++index) {
                const slot::Cell cell{index / kRows, index % kRows};
                if (w[cell] < WildX1) continue;
                return std::ranges::any_of(won, [&](int line) { return !crosses(line, cell); });
            }
            return false;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().IsWinCounting(); });
    const CMultiWildInfo& counted = machine().m_MultiCells.front();
    const slot::Cell cell{counted.m_Reel, counted.m_Row};
    const auto number = [&](const std::string& picture) -> const engine::Sprite* {
        return dynamic_cast<const engine::Sprite*>(findNode(picture, machine().m_MachineLayer));
    };
    const std::vector<int> lines = machine().m_WinLines;
    ASSERT_TRUE(std::ranges::any_of(lines, [&](int line) { return !crosses(line, cell); }));
    for (const int line : lines) {
        SCOPED_TRACE(line);
        const auto seen = lineColours(line);
        const std::string bonus = engine::format("line/line_bonus_%d.png", line + 1);
        if (crosses(line, cell)) {
            EXPECT_TRUE(seen.contains({255, 0, 0, 255}));
            EXPECT_TRUE(seen.contains({255, 255, 255, 0}));  // the white border's outer edge
            ASSERT_NE(number(bonus), nullptr);
            EXPECT_TRUE(number(bonus)->isVisible());
        } else {
            EXPECT_FALSE(seen.contains({255, 0, 0, 255}));
            EXPECT_TRUE(seen.contains({255, 255, 255, 128}));
            EXPECT_EQ(number(bonus), nullptr);
            EXPECT_NE(number(engine::format("line/line_normal_%d.png", line + 1)), nullptr);
        }
    }
    const engine::Node* shown =
        findNode(CVodav::GetWildIcon(machine().m_Window[cell]), machine().m_MachineLayer);
    ASSERT_NE(shown, nullptr);
    const engine::Vec2 centre = machine().IconAt(cell)->worldBoundingBox().center();
    EXPECT_NEAR(shown->worldBoundingBox().center().x, centre.x, 1);
    EXPECT_NEAR(shown->worldBoundingBox().center().y, centre.y, 1);
    playOut();
    expectBooksAgree();
}

// Each multi-wild's share counts in as soon as the one before it has, to the coins' sound in every frame of
// its count, and the balance shows the win 2 s after the last.
TEST_F(Vodav, TheMultiWildsCountInOneAfterAnotherAndTheWinIsCreditedTwoSecondsAfter) {
    forceWhere([](const slot::Window& w) { return multiplies(w) && multiWilds(w) >= 2; }, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_GE(machine().m_MultiCells.size(), 2u);
    std::vector<int> starts;  // the frames at which each share starts counting in
    int lastCount = -1;       // and the last at which the counter counted
    int idle = 0;             // frames without a count between the first share's and the last
    int counting = 0;         // frames in which the counter counted
    Money counted = machine().m_BaseAward;
    int frame = 0;
    for (; !isCredited() && frame < kFramesAtMost; ++frame) {
        if (machine().m_BaseAward != counted) starts.push_back(frame);
        counted = machine().m_BaseAward;
        if (machine().IsWinCounting()) {
            ++counting;
            if (lastCount >= 0) idle += frame - lastCount - 1;
            lastCount = frame;
        }
        step();
    }
    ASSERT_EQ(starts.size(), machine().m_MultiCells.size());
    EXPECT_NEAR(starts[0], 1.5 * engine::kFramesPerSecond, 2);
    EXPECT_LE(idle, kReels * kRows);  // a frame for each cell that the walk passes between two counts
    // Two seconds after the walk has passed the last reel.
    EXPECT_GT(frame - lastCount, 2 * engine::kFramesPerSecond);
    EXPECT_LE(frame - lastCount, 2 * engine::kFramesPerSecond + kReels * kRows + 1);
    playOut();
    expectBooksAgree();
    ASSERT_FALSE(finished.empty());
    EXPECT_GE(std::ssize(soundFrames(finished[0], "coinspin.mp3")), counting - std::ssize(starts));
}

// The payout walk and the two seconds after it keep their times under a popup: the first share counts in
// 1.5 s after the stop beneath it, and once the walk is done and two seconds have passed, the win is credited
// beneath it too; so is a plain win two seconds after the stop.
TEST_F(Vodav, ThePayoutWalkGoesOnUnderAPopup) {
    for (const bool walks : {true, false}) {
        SCOPED_TRACE(walks);
        forceWhere(
            [walks](const slot::Window& w) {
                return pays(w) && multiplies(w) == walks && !winsBig(w) &&
                       w.count(Scatter) < kScattersToTrigger;
            },
            kRows);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        const Money lines = machine().m_BaseAward;
        playUnderAPopup([&] {
            if (walks) {
                wait(1.7f);
                EXPECT_GT(machine().m_BaseAward, lines);
                playUntil([&] { return machine().m_PayoutCursor == CVodav::kWalkDone; });
            }
            wait(1.9f);
            EXPECT_FALSE(isCredited());
            wait(0.2f);
            EXPECT_TRUE(isCredited());
        });
        playOut();
        expectBooksAgree();
    }
}

// The walk looks at a cell a frame, reel by reel and each reel from the bottom row, and waits at the first
// multi-wild it comes to until more than 1.5 s have gone by since the stop: a share counts in then, or the
// walk passes on where the multi-wild earned nothing. Each later share counts in as many frames after the
// frame in which the one before ended as its cell lies further on, and the win is credited 2 s after the
// walk has passed the last reel.
void expectTheWalksFrames(const slot::SpinTrace& spin, const slot::Window& window,
                          const std::vector<CMultiWildInfo>& cells) {
    ASSERT_GE(cells.size(), 2u);
    const slot::SpinTimeline& at = spin.at;
    ASSERT_TRUE(at.shown && at.credited);
    // The counts, as runs of frames in which the coins ring.
    std::vector<std::pair<int, int>> counts;
    for (const int frame : test::soundFrames(at, "coinspin.mp3")) {
        if (counts.empty() || frame != counts.back().second + 1) counts.push_back({frame, frame});
        counts.back().second = frame;
    }
    ASSERT_EQ(counts.size(), cells.size());
    const auto walkIndex = [](const CMultiWildInfo& cell) { return cell.m_Reel * kRows + cell.m_Row; };
    int firstWild = 0;
    while (window[firstWild / kRows][firstWild % kRows] < WildX1) ++firstWild;
    EXPECT_EQ(counts[0].first, *at.shown + 91 + walkIndex(cells[0]) - firstWild);
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(counts[i].first - counts[i - 1].second, 1 + walkIndex(cells[i]) - walkIndex(cells[i - 1]))
            << i;
    EXPECT_EQ(*at.credited - counts.back().second, 1 + kReels * kRows - walkIndex(cells.back()) + 120);
}

TEST_F(Vodav, ThePayoutWalkTakesAFrameACell) {
    forceWhere([](const slot::Window& w) { return multiplies(w) && multiWilds(w) >= 2; }, kRows);
    startSpin();
    playOut();
    ASSERT_FALSE(finished.empty());
    expectTheWalksFrames(finished[0], traces[0].window, machine().m_MultiCells);
}

// An x1 at the first cell holds the walk there for the 1.5 s; the shares on the next reels stand in rows of
// their own, so that the walk's order within a reel shows in its frames.
TEST_F(Vodav, AnX1HoldsTheWalkAtItsCellAndTheWalkGoesUpEachReel) {
    const std::array<std::pair<slot::Cell, int>, 3> held{
        {{{0, 0}, WildX1}, {{1, 2}, WildX2}, {{2, 0}, WildX3}}};
    const auto played = [&](slot::Window w) {
        for (const auto& [cell, value] : held) w[cell] = value;
        return w;
    };
    const auto earns = [](const slot::Window& w, slot::Cell cell) {
        return std::ranges::any_of(slot::kLines25, [&](const slot::PayLine& rows) {
            const LineRead read = readLine(slot::LineSymbols(w, rows), false);
            return read.pay > 0 && rows[cell.reel] == cell.row && read.multipliers[cell.reel] > 0;
        });
    };
    forceWhere(
        [&](const slot::Window& raw) {
            const slot::Window w = played(raw);
            Money win = 0;
            for (const slot::PayLine& rows : slot::kLines25)
                win += readLine(slot::LineSymbols(w, rows), false).total();
            return earns(w, {1, 2}) && earns(w, {2, 0}) && multiWilds(w) == 3 && win < 12 * 25 &&
                   w.count(S) == 0 && w.count(Jackpot) < kReels;
        },
        kRows);
    for (const auto& [cell, value] : held) machine().m_RandomWildValue[cell.reel][cell.row] = value;
    startSpin();
    playOut();
    machine().ClearRandomWild();
    ASSERT_FALSE(finished.empty());
    const std::vector<CMultiWildInfo> cells = machine().m_MultiCells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(slot::Cell(cells[0].m_Reel, cells[0].m_Row), (slot::Cell{1, 2}));
    expectTheWalksFrames(finished[0], traces[0].window, cells);
    expectBooksAgree();
}

// Behind a win the symbols that take no part in it turn grey, and the next spin brings them back.
// The next spin stills the last one's winning symbols as it starts, in the frame that auto-play starts it.
TEST_F(Vodav, AnAutomaticSpinStillsTheWinAsItStarts) {
    const auto animating = [&] {
        int count = 0;
        machine().m_IconPool.forEach(
            [&](const CSlotIcon& icon) { count += icon.m_IsInUse && icon.m_IsAnimating; });
        return count;
    };
    forceWhere(
        [](const slot::Window& w) { return pays(w) && !multiplies(w) && !winsBig(w) && w.count(S) == 0; },
        kRows);
    machine().m_IsAuto = true;
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    EXPECT_GT(animating(), 0);
    const int paid = machine().m_SpinsPaidFor;
    playUntil([&] { return machine().m_SpinsPaidFor != paid; });
    EXPECT_EQ(animating(), 0);
    machine().m_IsAuto = false;
    playOut();
}

TEST_F(Vodav, TheSymbolsOutsideAWinTurnGreyUntilTheNextSpin) {
    constexpr engine::Color kWhite{255, 255, 255}, kGrey{80, 80, 80};
    forceWhere([](const slot::Window& w) { return pays(w) && !owesRespin(w) && w.count(S) == 0; }, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    int grey = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const bool hit =
                std::ranges::find(machine().m_HitList, slot::Cell{reel, row}) != machine().m_HitList.end();
            EXPECT_EQ(icon->color(), hit ? kWhite : kGrey) << reel << ", " << row;
            EXPECT_EQ(icon->opacity(), 255);
            grey += !hit;
        }
    }
    EXPECT_GT(grey, 0);
    playOut();
    startSpin();
    machine().m_IconPool.forEach([&](CSlotIcon& icon) { EXPECT_EQ(icon.color(), kWhite); });
    playOut();
}

// It opens the big win once and is credited once.
TEST_F(Vodav, ABigWinIsSharedAndCreditedOnce) {
    forceWhere(winsBig, kRows);
    spin();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_TRUE(machine().CheckBigHitMission(traces[0].lineWin));
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(featureCount("big_win"), 1);
}

// The spin is over as the popup opens: however long it stands, the machine is free as it closes.
TEST_F(Vodav, ABigWinsPopupHeldLongLeavesTheMachineFreeAsItCloses) {
    forceWhere(winsBig, kRows);
    startSpin();
    EXPECT_LE(framesFreeAfterPopupHeld(6), 1);
    expectBooksAgree();
}

TEST_F(Vodav, TwoMultiWildsWithoutAWinHoldTheirReelsForARespinThatCostsNothing) {
    forceWhere(owesRespin, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    const slot::Window first = traces[0].window;
    screenshot("vodav-respin-running");
    playUntil([&] { return traces.size() == 2; });
    screenshot("vodav-respin");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    EXPECT_EQ(traces[1].mode, "respin");
    for (int reel = 0; reel < kReels; ++reel) {
        bool held = false;
        for (int row = 0; row < kRows; ++row) held |= isMultiWild(first[reel][row]);
        if (held) {
            EXPECT_EQ(traces[1].window[reel], first[reel]) << reel;
        }
    }
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// A held reel's superwild stands over the roses' markers; the line numbers lie beneath the drawn lines.
TEST_F(Vodav, TheSuperwildsStandOverTheMarkersAndTheLinesOverTheirNumbers) {
    const auto sprites = [&](std::string_view picture) {
        std::vector<const engine::Sprite*> found;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
            if (sprite &&
                ((sprite->frame() && sprite->frame()->name().find(picture) != std::string::npos) ||
                 (sprite->texture() && sprite->texture()->path().find(picture) != std::string::npos)))
                found.push_back(sprite);
            for (const auto& child : node.children()) walk(*child);
        };
        walk(*machine().m_MachineLayer);
        return found;
    };
    const auto markers = sprites("rose_scatter_fix_06.png");
    const auto numbers = sprites("line/line_normal_");
    ASSERT_EQ(markers.size(), std::size_t{kReels * kRows});
    ASSERT_EQ(numbers.size(), std::size_t{25});
    for (const engine::Sprite* number : numbers)
        EXPECT_TRUE(test::drawnOver(*machine().m_WinLineDrawer, *number));
    forceWhere(owesRespin, kRows);
    startSpin();
    playUntil([&] { return traces.size() == 1 && machine().m_IsSpecialMode && machine().m_StepsLeft > 0; });
    const auto superwilds = sprites("icon_vodav_superwild");
    ASSERT_FALSE(superwilds.empty());
    for (const engine::Sprite* superwild : superwilds) {
        for (const engine::Sprite* marker : markers) EXPECT_TRUE(test::drawnOver(*superwild, *marker));
    }
    playOut();
}

// The respin comes with the auto-play delay from a stop set a second back, on the 31st frame after the reels
// are fixed, while the held reels' wilds still play their eight pictures at a tenth of a second: the respin's
// start breaks none of them off, and each stays shown on its last picture.
TEST_F(Vodav, TheRespinStartsAfterTheAutoPlayDelayWhileTheHeldReelsWildsPlay) {
    forceWhere(owesRespin, kRows);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode; });
    std::vector<CSlotIcon*> held;
    const std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        auto* icon = dynamic_cast<CSlotIcon*>(&node);
        if (icon && icon->isVisible() && icon->frame() &&
            icon->frame()->name().find("icon_vodav_superwild") != std::string::npos)
            held.push_back(icon);
        for (const auto& child : node.children()) walk(*child);
    };
    walk(*machine().m_MachineLayer);
    ASSERT_GE(held.size(), 1u);
    // Each held wild's pictures, one entry per change, and the frame of the respin's start.
    std::vector<std::vector<const engine::SpriteFrame*>> shown(held.size());
    int frame = 0;
    int respinAt = -1;
    for (; frame < 60; ++frame) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            ASSERT_TRUE(held[i]->isVisible()) << frame;
            if (shown[i].empty() || shown[i].back() != held[i]->frame()) shown[i].push_back(held[i]->frame());
        }
        if (respinAt < 0 && machine().m_StepsLeft > 0) respinAt = frame;
        step();
    }
    ASSERT_GT(respinAt, 0);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(shown[i].size(), std::size_t(held[i]->FrameCount())) << "played once, unbroken";
        EXPECT_EQ(std::set(shown[i].begin(), shown[i].end()).size(), shown[i].size());
        EXPECT_EQ(held[i]->runningActionCount(), 0);
    }
    playUntil([&] { return finished.size() == 1; });
    const std::vector<int> fixed = soundFrames(finished[0].at, "RellFix.mp3");
    ASSERT_EQ(fixed.size(), 1u);
    ASSERT_TRUE(finished[0].at.free);
    EXPECT_EQ(*finished[0].at.free - fixed[0], 31);
    playOut();
}

// The respin is free and pays at the line bet of the spin that owed it, so while it waits the bet, the pay
// table and the spin button stay out of use, auto-play off or not.
TEST_F(Vodav, TheControlsStayOffWhileARespinWaits) {
    forceWhere(owesRespin, kRows);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && !machine().IsBusy(); });
    CVodav& m = machine();
    for (int frame = 0; m.m_StepsLeft == 0 && frame < 120; ++frame) {
        ASSERT_FALSE(m.m_BetTouchArea->isEnabled()) << frame;
        ASSERT_FALSE(m.m_PayTableButton->isEnabled()) << frame;
        ASSERT_FALSE(m.m_SpinButton->isEnabled()) << frame;
        step();
    }
    EXPECT_GT(m.m_StepsLeft, 0);
    playOut();
    expectBooksAgree();
}

// A popup that opens as the spin is scored holds no part of the respin's start: the reels are fixed, with
// their sound, beneath it; only the respin itself waits for the close.
TEST_F(Vodav, TheRespinIsSetUpUnderAPopupAndSpinsAfterItsClose) {
    forceWhere(owesRespin, kRows);
    startSpin();
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traces.push_back(trace);
        if (traces.size() == 1) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    };
    playUntil([&] { return !traces.empty(); });
    wait(1.5f);
    EXPECT_TRUE(machine().CheckPopupList());
    EXPECT_TRUE(machine().m_IsSpecialMode);
    EXPECT_EQ(traces.size(), 1u) << "no respin under the popup";
    EXPECT_EQ(machine().m_StepsLeft, 0);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(traces[1].mode, "respin");
    playOut();
    expectBooksAgree();
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& at = finished[0].at;
    const std::vector<int> fixed = soundFrames(at, "RellFix.mp3");
    ASSERT_EQ(fixed.size(), 1u);
    ASSERT_FALSE(at.reels.empty() || !at.reels.back());
    EXPECT_LE(fixed[0] - *at.reels.back(), 2) << "the reels are fixed as the spin is scored";
}

// A spin that wins nothing silences the effects still sounding as it is scored; a win leaves them.
TEST_F(Vodav, ALossSilencesTheEffectsStillSoundingAsItIsScored) {
    const auto loses = [](const slot::Window& w) {
        return !pays(w) && multiWilds(w) < kWildsToRespin && w.count(Scatter) < kScattersToTrigger;
    };
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "a win" : "a loss");
        if (win) {
            forceWhere([](const slot::Window& w) { return pays(w) && !multiplies(w); }, kRows);
        } else {
            forceWhere(loses, kRows);
        }
        startSpin();
        const int looping = machine().PlayInstanceSound("coinspin.mp3", true);
        ASSERT_TRUE(engine::Audio::instance().isEffectPlaying(looping));
        playUntil([&] { return !traces.empty(); });
        EXPECT_EQ(engine::Audio::instance().isEffectPlaying(looping), win);
        engine::Audio::instance().stopEffect(looping);
        playOut();
        traces.clear();
    }
}

// A rose never drops on the payout cursor: (0, 0) as a spin starts, the first rose's cell for the second.
TEST_F(Vodav, ARoseNeverDropsOnThePayoutCursor) {
    for (int drop = 0; drop < 100; ++drop) {
        machine().ClearRandomWild();
        machine().m_PayoutCursor = {};
        machine().Randomwild();
        const slot::Cell first = machine().m_PayoutCursor;
        ASSERT_NE(first, slot::Cell{}) << drop;
        ASSERT_NE(machine().m_RandomWildValue[first.reel][first.row], 0);
        machine().Randomwild();
        ASSERT_NE(machine().m_PayoutCursor, first) << drop;
    }
    machine().ClearRandomWild();
}

// A dropped rose comes in from a screen's width to the right of its cell and a screen's height above it, off
// the screen whatever the cell.
TEST_F(Vodav, ADroppedRoseComesInFromAScreenAwayAboveAndRight) {
    for (int drop = 0; drop < 20; ++drop) {
        machine().ClearRandomWild();
        machine().Randomwild();
        const slot::Cell cell = machine().m_PayoutCursor;
        const engine::Node* rose = findNode("rose_01.png", machine().m_MachineLayer);
        ASSERT_NE(rose, nullptr);
        const engine::Vec2 from = rose->position() - machine().m_Layout.cellInWindow(cell);
        EXPECT_FLOAT_EQ(from.x, slot::kScreen.width) << cell.reel << "," << cell.row;
        EXPECT_FLOAT_EQ(from.y, slot::kScreen.height) << cell.reel << "," << cell.row;
        EXPECT_FALSE(rose->worldBoundingBox().intersects({{}, slot::kScreen}));
    }
    machine().ClearRandomWild();
}

TEST_F(Vodav, ThreeScattersPlayThreeFreeSpinsEachAfterTwoRosesDrop) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    wait(2);
    screenshot("vodav-bonus-entry");
    playUntil([&] { return machine().m_IsBonusWildStep && !machine().m_Held.empty(); });
    wait(1);
    screenshot("vodav-roses-drop");
    playUntil([&] { return traces.size() == 2; });
    screenshot("vodav-free-spin");
    // Each drop holds two cells of its own until the next.
    int dropped = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int value = machine().m_RandomWildValue[reel][row];
            if (value == 0) continue;
            ++dropped;
            EXPECT_THAT(value, testing::AllOf(testing::Ge(WildX1), testing::Le(WildX4)));
            EXPECT_EQ(traces[1].window[reel][row], value);
        }
    }
    EXPECT_EQ(dropped, kRandomWilds);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    screenshot("vodav-bonus-end");
    Money paid = 0;
    for (const slot::SpinTrace& free : std::span(traces).subspan(1)) paid += free.lineWin;
    ASSERT_GT(paid, 0);
    EXPECT_TRUE(showsAmount(paid)) << "the result card shows what the free spins paid";
    EXPECT_FALSE(machine().m_WinCounter->isVisible()) << "and the last spin's win is not shown under it";
    const auto anyRose = [&] {
        return std::ranges::any_of(machine().m_RandomWildValue, [](const auto& reel) {
            return std::ranges::any_of(reel, std::identity{});
        });
    };
    wait(2.1f);
    screenshot("vodav-base-again");
    EXPECT_TRUE(machine().m_AutoButton->isVisible());
    EXPECT_TRUE(machine().m_IsAuto) << "auto-play stays on until the way back ends";
    EXPECT_TRUE(anyRose()) << "the last drop's roses stay over the base picture until the way back ends";
    wait(1);
    EXPECT_FALSE(anyRose());
    EXPECT_FALSE(machine().m_IsAuto) << "and then it is as the player had it";
    playOut();
    expectBooksAgree();
    EXPECT_EQ(freeSpinsPlayed(), kFreeSpins);
    EXPECT_EQ(featureCount("random_wild"), kFreeSpins);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(featureCount("free_spins"), 1);
}

// A dropped rose counts in the window as its multi-wild, while the reels beneath it show their own symbols:
// running through its cell, and at rest.
TEST_F(Vodav, TheReelsShowTheirOwnSymbolsBeneathADroppedRose) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsBonusWildStep && !machine().m_Steps.busy(); });
    std::vector<slot::Cell> roses;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (machine().m_RandomWildValue[reel][row] != 0) roses.push_back({reel, row});
        }
    }
    ASSERT_EQ(roses.size(), std::size_t{kRandomWilds});
    const auto expectStripSymbols = [&](const char* when) {
        for (const slot::Cell cell : roses) {
            const CSlotIcon* icon = machine().IconAt(cell);
            ASSERT_NE(icon, nullptr) << when;
            EXPECT_EQ(icon->m_Id,
                      machine().m_ReelArray.at(cell.reel, machine().m_ReelPos[cell.reel] + cell.row))
                << when << " " << cell.reel << "," << cell.row;
        }
    };
    playUntil([&] { return machine().m_StepsLeft > 0 && machine().m_FramePhase == 1; });
    for (int frame = 0; frame < 9; ++frame) step();
    expectStripSymbols("running");
    playUntil([&] { return traces.size() == 2; });
    expectStripSymbols("at rest");
    for (const slot::Cell cell : roses)
        EXPECT_EQ(traces[1].window[cell], machine().m_RandomWildValue[cell.reel][cell.row]);
    playOut();
}

// A drop of roses keeps its times under a popup: both roses fall beneath it, the second 0.3 s after the
// first.
TEST_F(Vodav, TheRosesDropUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsBonusWildStep && !machine().m_Held.empty(); });
    const auto dropped = [&] {
        int roses = 0;
        for (const auto& reel : machine().m_RandomWildValue)
            roses += std::ranges::count_if(reel, std::identity{});
        return roses;
    };
    EXPECT_EQ(dropped(), 1);
    underAPopup(0.4f, [&] { EXPECT_EQ(dropped(), kRandomWilds); });
    playOut();
    expectBooksAgree();
}

// Counted from the frame in which the drop begins: the first rose falls on the next frame, the second 0.3 s
// in, each rose's sound 0.3 s after its fall was due, and the spin's end comes 2 s in.
TEST_F(Vodav, TheRosesOfADropFallAndSoundOnTheirFrames) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] {
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == kFreeSpins &&
               !machine().m_IsBonusWildStep && !machine().m_Steps.busy();
    });
    int frame = 0;
    std::vector<int> sounds;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("RoseRam.mp3")) sounds.push_back(frame);
    });
    while (!machine().m_IsBonusWildStep) step();
    std::vector<int> drops;
    int dropped = 0, ended = 0;
    while (frame <= 130) {
        int roses = 0;
        for (const auto& reel : machine().m_RandomWildValue)
            roses += std::ranges::count_if(reel, std::identity{});
        for (; dropped < roses; ++dropped) drops.push_back(frame);
        if (!ended && machine().m_SpinState == slot::SpinState::Idle) ended = frame;
        ++frame;
        step();
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(drops, (std::vector<int>{1, 18}));
    EXPECT_EQ(sounds, (std::vector<int>{18, 36}));
    EXPECT_EQ(ended, 120);
    playOut();
}

// A dropped rose lies under its cell's marker, which rises over it a second after the drop.
TEST_F(Vodav, ADroppedRoseLiesUnderItsMarker) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsBonusWildStep && !machine().m_Steps.busy(); });
    const engine::Node* marker = findNode("rose_scatter_fix_06.png");
    const engine::Node* rose = nullptr;
    for (int value = 101; value <= 104 && !rose; ++value) rose = findNode(CVodav::GetWildIcon(value));
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(rose, nullptr);
    // Where each is drawn: children below zero before their parent, the others after it, in their order.
    std::vector<const engine::Node*> drawn;
    const std::function<void(const engine::Node&)> draw = [&](const engine::Node& node) {
        const std::vector<engine::Ref<engine::Node>> children = node.children();
        for (const auto& child : children)
            if (child->zOrder() < 0) draw(*child);
        drawn.push_back(&node);
        for (const auto& child : children)
            if (child->zOrder() >= 0) draw(*child);
    };
    const engine::Node* root = marker;
    while (root->parent()) root = root->parent();
    draw(*root);
    EXPECT_GT(std::ranges::find(drawn, marker) - drawn.begin(),
              std::ranges::find(drawn, rose) - drawn.begin());
    playOut();
}

// Behind a drop of roses the symbols stay grey until the free spin starts.
TEST_F(Vodav, TheSymbolsStayGreyAfterADropUntilTheFreeSpinStarts) {
    constexpr engine::Color kWhite{255, 255, 255}, kGrey{80, 80, 80};
    const auto colours = [&] {
        std::set<std::tuple<int, int, int>> seen;
        machine().m_IconPool.forEach([&](CSlotIcon& icon) {
            if (icon.m_IsInUse) seen.insert({icon.color().r, icon.color().g, icon.color().b});
        });
        return seen;
    };
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_IsBonusWildStep && !machine().m_Steps.busy(); });
    EXPECT_EQ(colours(), (std::set<std::tuple<int, int, int>>{{kGrey.r, kGrey.g, kGrey.b}}));
    playUntil([&] { return machine().m_StepsLeft > 0; });
    EXPECT_EQ(colours(), (std::set<std::tuple<int, int, int>>{{kWhite.r, kWhite.g, kWhite.b}}));
    playOut();
    expectBooksAgree();
}

// Without a multiplier extra the win of the spin reaches the balance a second after the stop, and the free
// spins open a second after that.
TEST_F(Vodav, ScattersWithALineWinOpenTheFreeSpinsTwoSecondsAfterTheStop) {
    forceWhere(triggersWithAPlainLineWin, kRows);
    wait(2);  // past the screen's own purge after it opens
    startSpin();
    // The trigger lets go of the pictures nothing shows any more.
    const std::string unused = "common/loading/gameloading/loading_vodav_bw.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    playUntil([&] { return !traces.empty(); });
    const auto stopped = engine::Director::instance().frameCount();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    const double seconds =
        static_cast<double>(engine::Director::instance().frameCount() - stopped) / engine::kFramesPerSecond;
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(1.9), testing::Le(2.3)));
    playOut();
    expectBooksAgree();
}

// Between the trigger and the free spins the auto button is out of use: a press there leaves auto-play off
// for after them, as the spin that won them found it.
TEST_F(Vodav, APressBetweenTheTriggerAndTheFreeSpinsLeavesAutoPlayOff) {
    forceWhere(triggersWithAPlainLineWin, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUntil([&] { return !machine().m_FreeSpinMode && !machine().IsBusy(); });
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    expectBooksAgree();
}

// The result card's total begins with the spin that won the free spins.
TEST_F(Vodav, TheFreeSpinsTotalHoldsTheTriggersWin) {
    forceWhere(triggersWithAPlainLineWin, kRows);
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    ASSERT_GE(traces.size(), 1 + kFreeSpins);
    const Money trigger = traces[0].lineWin;
    ASSERT_GT(trigger, 0);
    Money total = 0;
    for (const slot::SpinTrace& spin : traces) total += spin.lineWin;
    EXPECT_TRUE(showsAmount(total));
    playOut();
    expectBooksAgree();
}

// Under a popup too the trigger's win reaches the balance a second after the stop, or after its payout walk,
// and the free spins open a second after that.
TEST_F(Vodav, TheFreeSpinsOpenOnTimeUnderAPopup) {
    for (const bool walks : {false, true}) {
        SCOPED_TRACE(walks);
        forceWhere(
            [walks](const slot::Window& window) {
                return window.count(Scatter) >= kScattersToTrigger && pays(window) &&
                       multiplies(window) == walks;
            },
            kRows);
        const std::size_t before = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > before; });
        playUnderAPopup([&] {
            if (walks) playUntil([&] { return machine().m_PayoutCursor == CVodav::kWalkDone; });
            wait(1.1f);
            EXPECT_TRUE(isCredited());
            wait(1.1f);
            EXPECT_NE(machine().m_FreeSpinMode, 0);
        });
        playOut();
        expectBooksAgree();
    }
}

// A loss without a respin ends on the frame after its score, a win without multipliers two seconds after
// it. Auto-play's next spin follows on the first frame more than its 1.5 s after the end, less the second
// that a loss gains and the half second that a win gains.
TEST_F(Vodav, ASpinEndsItsDelayAfterItsScore) {
    const auto loses = [](const slot::Window& w) {
        return !pays(w) && multiWilds(w) < kWildsToRespin && w.count(Scatter) < kScattersToTrigger;
    };
    forceWhere(loses, kRows);
    forceWhere(loses, kRows);
    const std::vector<slot::SpinTimeline> spins = autoPlayTimelines(2);
    for (const slot::SpinTimeline& at : spins) {
        ASSERT_TRUE(at.reels.back() && at.free);
        EXPECT_EQ(*at.free, *at.reels.back() + 1 + 31);
    }
    forceWhere(
        [](const slot::Window& w) {
            return pays(w) && !multiplies(w) && w.count(Scatter) < kScattersToTrigger;
        },
        kRows);
    const slot::SpinTimeline at = autoPlayTimelines(1)[0];
    ASSERT_TRUE(at.reels.back() && at.free);
    EXPECT_EQ(*at.free, *at.reels.back() + 120 + 61);
}

// A loss ends as it is scored, under a popup too: the machine is free as the popup closes.
TEST_F(Vodav, ALossEndsUnderAPopup) {
    forceWhere(
        [](const slot::Window& w) {
            return !pays(w) && multiWilds(w) < kWildsToRespin && w.count(Scatter) < kScattersToTrigger;
        },
        kRows);
    startSpin();
    std::int64_t stopped = 0;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traces.push_back(trace);
        stopped = machine().m_LastStopTime;
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    };
    playUntil([&] { return !traces.empty(); });
    underAPopup(1, [&] { EXPECT_NE(machine().m_LastStopTime, stopped) << "the spin has ended"; });
    EXPECT_TRUE(machine().IsAtRest());
    playOut();
    expectBooksAgree();
}

// The big win's popup opens with the win already in the balance, and the spin is over while it stands.
TEST_F(Vodav, ABigWinIsCreditedAsItsPopupOpens) {
    forceWhere(winsBig, kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_LE(framesUntil([&] { return isCredited(); }), 1);
    wait(1);
    screenshot("vodav-big-win-credited");
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A big win comes to its end beneath another popup too: its own popup opens there.
TEST_F(Vodav, ABigWinEndsBeneathAnotherPopup) {
    forceWhere(winsBig, kRows);
    startSpin();
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traces.push_back(trace);
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    };
    playUntil([&] { return !traces.empty(); });
    wait(6);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), 1);
}

// The free spins' way in (four seconds of card and flower, three of the new screen) and their way out (two
// seconds of the result picture, one of the way back) keep their times under a popup: the first drop comes as
// the popup closes, and the base game stands ready beneath it.
TEST_F(Vodav, TheFreeSpinsWayInAndOutKeepTheirTimesUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    underAPopup(10, [&] { EXPECT_FALSE(machine().m_IsBonusWildStep); });
    EXPECT_LE(framesUntil([&] { return machine().m_IsBonusWildStep; }), 2);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    underAPopup(3.2f, [&] {
        EXPECT_TRUE(machine().m_AutoButton->isVisible()) << "the base game's buttons are back";
        for (const auto& reel : machine().m_RandomWildValue)
            EXPECT_EQ(std::ranges::count_if(reel, std::identity{}), 0) << "the last drop's roses are gone";
    });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(freeSpinsPlayed(), kFreeSpins);
}

// The free spins' opening and their end keep their times under a popup: the bonus screen four seconds into
// the opening and the first drop's wait three seconds later; the way back two seconds after the result card
// and the last roses gone a second on.
TEST_F(Vodav, TheFreeSpinsOpeningAndEndKeepTheirTimesUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    playUnderAPopup([&] {
        wait(3.9f);
        EXPECT_EQ(findNode("bg_front_bonus.png"), nullptr);
        wait(0.2f);
        EXPECT_NE(findNode("bg_front_bonus.png"), nullptr);
        EXPECT_TRUE(machine().m_IsControlsLocked);
        wait(3);
        EXPECT_FALSE(machine().m_IsControlsLocked);
    });
    playUntil([&] { return findNode("bonus_result.png") != nullptr; });
    const auto roses = [&] { return findNode("rose_scatter_fix_06.png") != nullptr; };
    ASSERT_TRUE(roses());
    playUnderAPopup([&] {
        wait(2.1f);
        EXPECT_EQ(findNode("bg_front_bonus.png"), nullptr);
        EXPECT_TRUE(roses());
        wait(1);
        EXPECT_FALSE(roses());
    });
    playOut();
    expectBooksAgree();
}

// Each step of the way in and out comes on its own frame: the bonus screen 4 s after the card drops, the
// first drop's wait 3 s on; the way back 2 s after the result card, the last roses gone 1 s on.
TEST_F(Vodav, TheFreeSpinsWayInAndOutKeepTheirExactFrames) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    framesUntil([&] { return machine().m_IsControlsLocked; });
    // The flower opens 0.3 s in, a picture each 0.15 s.
    const int flower = framesUntil([&] { return findNode("bonus_flower_02.png") != nullptr; });
    EXPECT_EQ(flower, 18 + 9);
    // The black comes over the window from 0.3 s in, in 2.4 s.
    const int black =
        flower + framesUntil([&] { return machine().m_DimLayer->opacity() == CVodav::kOpaque; });
    EXPECT_EQ(black, 18 + 144);
    EXPECT_EQ(black + framesUntil([&] { return findNode("bg_front_bonus.png") != nullptr; }),
              4 * engine::kFramesPerSecond);
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsControlsLocked; }), 3 * engine::kFramesPerSecond);
    playUntil([&] { return machine().m_FreeSpinLeft == 0; });
    framesUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_EQ(framesUntil([&] { return findNode("bg_front_bonus.png") == nullptr; }),
              2 * engine::kFramesPerSecond);
    EXPECT_EQ(framesUntil([&] { return findNode("rose_scatter_fix_06.png") == nullptr; }),
              engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// After the result picture (two seconds) and the way back (one), auto-play's next spin comes three seconds
// on: in the very frame in which the machine takes spins again.
TEST_F(Vodav, AutoPlayResumesThreeSecondsAfterTheWayBack) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    machine().m_IsAuto = true;
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const std::size_t spins = traces.size();
    // The way back ends as the last drop's roses go.
    framesUntil([&] { return findNode("rose_scatter_fix_06.png") == nullptr; });
    EXPECT_EQ(framesUntil([&] { return machine().m_StepsLeft > 0; }), 3 * engine::kFramesPerSecond);
    EXPECT_EQ(traces.size(), spins);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// The card opens over a window that goes black; after the free spins the base game takes no spin, tapped or
// automatic, until six seconds after the result card came up.
TEST_F(Vodav, TheFreeSpinsOpenOverABlackWindowAndTheBaseGameWaitsSixSecondsAfterThem) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_DimLayer->opacity() > 0; });
    wait(2.5f);
    EXPECT_EQ(machine().m_DimLayer->opacity(), CVodav::kOpaque);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    const int frames = framesUntil([&] { return machine().IsAtRest(); });
    EXPECT_NEAR(frames, 6.0 * engine::kFramesPerSecond, 3);
    playOut();
    expectBooksAgree();
}

// The black of the way in and out covers the whole screen, so that the frame and the console change beneath
// it; the card drops from beyond the screen's top-right corner to its middle, where the flower opens and the
// result card comes up.
TEST_F(Vodav, TheFreeSpinsComeAndGoInTheMiddleOfAScreenThatGoesBlack) {
    const engine::Rect screen{{}, slot::kScreen};
    const auto expectInTheMiddle = [&](const char* picture) {
        const engine::Node* node = findNode(picture);
        ASSERT_NE(node, nullptr) << picture;
        const engine::Vec2 centre = node->worldBoundingBox().center();
        EXPECT_NEAR(centre.x, screen.center().x, 0.5f) << picture;
        EXPECT_NEAR(centre.y, screen.center().y, 0.5f) << picture;
    };
    EXPECT_EQ(machine().m_DimLayer->worldBoundingBox(), screen);
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return findNode("bonus_flower_01.png") != nullptr; });
    expectInTheMiddle("bonus_flower_01.png");
    waitUntil([&] { return machine().m_DimLayer->opacity() == CVodav::kOpaque; });
    expectInTheMiddle("bonus_card.png");
    playUntil([&] { return findNode("bonus_result.png") != nullptr; });
    expectInTheMiddle("bonus_result.png");
    playOut();
}

// The black that comes over the window as the free spins open draws over the flower, beneath the card.
TEST_F(Vodav, TheWindowGoesBlackOverTheFlowerAndBeneathTheCard) {
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return findNode("bonus_card.png") != nullptr; });
    const std::vector<engine::Ref<engine::Node>> drawn = machine().m_DimLayer->parent()->children();
    const auto at = [&](const engine::Node* node) {
        EXPECT_NE(node, nullptr);
        return std::ranges::find(drawn, node, &engine::Ref<engine::Node>::get) - drawn.begin();
    };
    EXPECT_LT(at(findNode("bonus_flower_01.png")), at(machine().m_DimLayer));
    EXPECT_GT(at(findNode("bonus_card.png")), at(machine().m_DimLayer));
    playOut();
}

// The last free spin owes a respin, which wins: the free spins end after it all the same.
TEST_F(Vodav, AWinningRespinOnTheLastFreeSpinEndsTheFreeSpins) {
    const auto played = [this](const slot::Window& window) { return machine().m_Held.over(window); };
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    for (int spin = 0; spin < 2; ++spin)
        forceWhere([&](const slot::Window& w) { return pays(played(w)); }, kRows);
    forceWhere(owesRespin, kRows);
    forceWhere([&](const slot::Window& w) { return pays(played(w)); }, kRows);
    startSpin();
    takeAwayEachDrop();
    playUntil([&] { return traces.size() == 5; });
    EXPECT_TRUE(owesRespin(traces[3].window));
    EXPECT_GT(traces[4].lineWin, 0);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_FreeSpinLeft, 0);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(traces.size(), 5);
}

// The last free spin leads to the free spins' end once: on the frame after a loss is scored, two seconds
// after a win without multipliers is.
TEST_F(Vodav, TheLastFreeSpinEndsTheFreeSpinsOnceOnTime) {
    const auto played = [this](const slot::Window& window) { return machine().m_Held.over(window); };
    const auto loses = [&](const slot::Window& w) { return !pays(played(w)) && !owesRespin(played(w)); };
    const auto winsPlainly = [&](const slot::Window& w) {
        return pays(played(w)) && !multiplies(played(w)) && !winsBig(played(w));
    };
    for (const auto& [last, afterScore] :
         {std::pair{std::function<bool(const slot::Window&)>(loses), 1},
          std::pair{std::function<bool(const slot::Window&)>(winsPlainly), 120}}) {
        traces.clear();
        finished.clear();
        forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
        for (int spin = 0; spin < 2; ++spin) forceWhere(loses, kRows);
        forceWhere(last, kRows);
        startSpin();
        takeAwayEachDrop();
        playUntil([&] { return finished.size() == 1 + kFreeSpins; });
        playOut();
        ASSERT_EQ(finished.size(), std::size_t{1 + kFreeSpins});
        const slot::SpinTimeline& at = finished.back().at;
        const std::vector<int> ends = soundFrames(at, "Sound_bonus_end.mp3");
        ASSERT_EQ(ends.size(), 1u) << afterScore;
        ASSERT_FALSE(at.reels.empty() || !at.reels.back());
        EXPECT_EQ(ends[0] - *at.reels.back(), afterScore);
        expectBooksAgree();
    }
}

// The last free spin's big win goes to the free spins' result card without a popup of its own; an earlier
// free spin's opens one.
TEST_F(Vodav, OnlyTheLastFreeSpinsBigWinOpensNoPopup) {
    const auto played = [this](const slot::Window& window) { return machine().m_Held.over(window); };
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    forceWhere([&](const slot::Window& w) { return winsBig(played(w)); }, kRows);
    forceWhere([&](const slot::Window& w) { return !pays(played(w)) && !owesRespin(played(w)); }, kRows);
    forceWhere([&](const slot::Window& w) { return winsBig(played(w)); }, kRows);
    startSpin();
    std::vector<int> bigWins;  // after each free spin
    takeAwayEachDrop([&] { bigWins.push_back(featureCount("big_win")); });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 4u);
    ASSERT_TRUE(machine().CheckBigHitMission(traces[3].lineWin));
    EXPECT_EQ(bigWins, (std::vector<int>{0, 1, 1})) << "the first free spin's big win opens its popup";
    EXPECT_EQ(featureCount("big_win"), 1) << "the last one's none";
}

// A respin owed by the last free spin that counts in multipliers goes from its walk to the free spins' result
// card, big as its win is, without a popup of its own.
TEST_F(Vodav, ALastFreeSpinsMultipliedRespinOpensNoPopup) {
    const auto played = [this](const slot::Window& window) { return machine().m_Held.over(window); };
    const auto loses = [&](const slot::Window& w) { return !pays(played(w)) && !owesRespin(played(w)); };
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    for (int spin = 0; spin < 2; ++spin) forceWhere(loses, kRows);
    forceWhere([&](const slot::Window& w) { return owesRespin(played(w)); }, kRows);
    forceWhere([&](const slot::Window& w) { return winsBig(played(w)) && multiplies(played(w)); }, kRows);
    startSpin();
    takeAwayEachDrop();
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 5u);
    ASSERT_TRUE(owesRespin(traces[3].window));
    ASSERT_TRUE(multiplies(traces[4].window));
    ASSERT_TRUE(machine().CheckBigHitMission(traces[4].lineWin));
    EXPECT_EQ(featureCount("big_win"), 0);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// The multipliers that the last free spin's walk showed stay on the reels under the free spins' result card,
// with the lines they were counted on, and go as the way back ends.
TEST_F(Vodav, TheLastFreeSpinsMultipliersStayUnderTheResultCard) {
    const auto played = [this](const slot::Window& window) { return machine().m_Held.over(window); };
    const auto loses = [&](const slot::Window& w) { return !pays(played(w)) && !owesRespin(played(w)); };
    const auto multipliers = [&] {
        int shown = 0;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            if (!node.isVisible()) return;
            const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
            if (sprite && sprite->texture() &&
                sprite->texture()->path().find("multi_vodav_") != std::string::npos)
                ++shown;
            for (const auto& child : node.children()) walk(*child);
        };
        walk(*machine().m_MachineLayer);
        return shown;
    };
    forceWindow({{_, _, _, _, _}, {_, S, S, S, _}, {_, _, _, _, _}});
    for (int spin = 0; spin < 2; ++spin) forceWhere(loses, kRows);
    forceWhere([&](const slot::Window& w) { return multiplies(played(w)); }, kRows);
    startSpin();
    takeAwayEachDrop([&] { machine().ClearRandomWild(); });
    playUntil([&] { return findNode("bonus_result.png") != nullptr; });
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_GT(multipliers(), 0) << "as the card opens";
    wait(2.9f);
    EXPECT_GT(multipliers(), 0) << "until the way back ends";
    wait(0.2f);
    EXPECT_EQ(multipliers(), 0);
    playOut();
    expectBooksAgree();
}

// A running reel is drawn lower by the frame's phase times the reels' pitch across (155), over three, and
// moves a row at each step.
TEST_F(Vodav, ARunningReelMovesByThirdsOfThePitchAcross) {
    startSpin();
    for (int frame = 0; frame < 12; ++frame) step();
    EXPECT_EQ(movesOnCell({0, 1}, 9), (std::set<int>{155 / 3, 2 * 155 / 3 - 155 / 3, 2 * 155 / 3}));
    playOut();
}

// Each reel of the three that carry scatters greets its own as it stops, when those before it showed theirs.
TEST_F(Vodav, EachScatterReelSoundsItsScatterAsItStops) {
    // In the top row, which the reel's last step brings in.
    forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    playOut();
    std::vector<std::string> stops;
    for (const auto& [frame, file] : finished.at(0).at.sounds) {
        if (file == "scatter.mp3" || file == "spin_stop.mp3") stops.push_back(file);
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"spin_stop.mp3", "scatter.mp3", "scatter.mp3", "scatter.mp3",
                                               "spin_stop.mp3"}));
}

// The reels run without a sound of their own: a spin is heard as its reels stop.
TEST_F(Vodav, TheReelsRunWithoutASpinSound) {
    startSpin();
    playOut();
    EXPECT_THAT(test::soundFrames(finished.at(0).at, "spin.mp3"), testing::IsEmpty());
    EXPECT_EQ(std::ssize(test::soundFrames(finished.at(0).at, "spin_stop.mp3")) +
                  std::ssize(test::soundFrames(finished.at(0).at, "scatter.mp3")),
              kReels);
}

// A reel held for a respin greets the scatter that it shows, as the third when the running reels before it
// brought theirs.
TEST_F(Vodav, AHeldReelSoundsTheScatterItShows) {
    const auto heldScatter = [](const slot::Window& w) {
        const auto wildOn = [&](int reel) { return std::ranges::any_of(w[reel], isMultiWild); };
        return isMultiWild(w[3][0]) && w[3][2] == S && !wildOn(1) && !wildOn(2) && owesRespin(w);
    };
    forceWhere(heldScatter, kRows);
    startSpin();
    playUntil([&] { return finished.size() == 1 && machine().m_IsSpecialMode; });
    ASSERT_EQ(finished[0].window[3][2], S);
    forceWhere([](const slot::Window& w) { return w.countOnReel(S, 1) > 0 && w.countOnReel(S, 2) > 0; },
               kRows);
    playUntil([&] { return finished.size() == 2; });
    ASSERT_EQ(finished[1].mode, "respin");
    ASSERT_EQ(finished[1].window.count(S), 3);
    std::vector<std::string> stops;
    for (const auto& [frame, file] : finished[1].at.sounds) {
        if (file == "scatter.mp3" || file == "spin_stop.mp3") stops.push_back(file);
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"spin_stop.mp3", "scatter.mp3", "scatter.mp3", "scatter.mp3",
                                               "spin_stop.mp3"}));
}

// A pooled symbol handed out for a winning cell loops its win animation; one that has to be made stays still.
TEST_F(Vodav, ASymbolMadeNewForAWinningCellStaysStill) {
    CSlotIcon* made = machine().GetIconObjectByID(WildX4, true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->m_IsAnimating);
    machine().m_IconPool.releaseAll();
    CSlotIcon* pooled = machine().GetIconObjectByID(WildX4, true);
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pooled->m_IsAnimating);
    // Its win animation, at a tenth of a second a picture.
    const engine::SpriteFrame* first = pooled->frame();
    int frames = 0;
    for (; pooled->frame() == first && frames < 60; ++frames) step();
    EXPECT_NEAR(frames, CSlotIcon::kLoopFrame * engine::kFramesPerSecond, 1);
}

TEST_F(Vodav, TheMachineOpensOnTheStillPicture) {
    const slot::Window window = machine().m_Window;
    EXPECT_EQ(std::vector(window[0].begin(), window[0].begin() + kRows), (std::vector{4, 1, 102}));
    EXPECT_EQ(std::vector(window[4].begin(), window[4].begin() + kRows), (std::vector{3, 1, 105}));
    screenshot("vodav-base");
}

// The reels stand 155.7 points apart, a little more than a cell across, and the rows a cell's height.
TEST_F(Vodav, TheReelsStandALittleMoreThanACellApart) {
    const CSlotIcon* corner = machine().IconAt({0, 0});
    ASSERT_NE(corner, nullptr);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr);
            const engine::Vec2 centre = icon->position() + icon->contentSize().center();
            const engine::Vec2 first = corner->position() + corner->contentSize().center();
            EXPECT_NEAR(centre.x - first.x, reel * 155.7f, 0.01f) << reel;
            EXPECT_NEAR(centre.y - first.y, row * 154.0f, 0.01f) << row;
        }
    }
}

// The symbol just above the window wears its multiplier while the reels spin and until the spin's result has
// been shown, and goes without it at rest; the same pooled icon wears it again when drawn in the window.
TEST_F(Vodav, TheSymbolAboveTheWindowWearsItsMultiplierOnlyDuringASpin) {
    CVodav& m = machine();
    const auto above = [&](int reel) -> CSlotIcon* {
        CSlotIcon* found = nullptr;
        m.m_IconPool.forEach([&](CSlotIcon& icon) {
            if (icon.m_IsInUse &&
                icon.position() == m.m_Layout.cellInWindow({reel, kRows}) - icon.contentSize().center())
                found = &icon;
        });
        return found;
    };
    const auto shown = [](const auto& child) { return child->isVisible(); };
    const auto wears = [&](const CSlotIcon& icon) {
        return icon.childCount() > 0 && std::ranges::all_of(icon.childrenView(), shown);
    };
    const auto bare = [&](const CSlotIcon& icon) { return std::ranges::none_of(icon.childrenView(), shown); };
    // At rest, with an x2 on the first reel's rose just above the window and then in its top row.
    constexpr int kRoseAt = 18;
    ASSERT_EQ(kStrips[0][kRoseAt], Rose);
    m.m_RoseValue[0][kRoseAt] = WildX2;
    m.UpdateReelArrayFake();
    step();
    m.m_ReelPos[0] = kRoseAt - kRows;
    m.RedisplayReel();
    CSlotIcon* x2 = above(0);
    ASSERT_NE(x2, nullptr);
    ASSERT_EQ(x2->m_Id, WildX2);
    EXPECT_TRUE(bare(*x2));
    m.m_ReelPos[0] = kRoseAt - kRows + 1;
    m.RedisplayReel();
    ASSERT_EQ(m.IconAt({0, 2}), x2);
    EXPECT_TRUE(wears(*x2));
    m.m_ReelPos[0] = 0;

    // A rose of x2 or more stops just above the first reel's window.
    bool seen = false;
    for (int spin = 0; spin < 20 && !seen; ++spin) {
        forceStops({kRoseAt - kRows, 0, 0, 0, 0});
        const std::size_t scored = traces.size() + 1;
        startSpin();
        playUntil([&] { return traces.size() == scored; });
        CSlotIcon* icon = above(0);
        ASSERT_NE(icon, nullptr);
        seen = icon->m_Id > WildX1;
        if (seen) {
            EXPECT_TRUE(wears(*icon));
        }
        playOut();
        if (!seen) continue;
        m.RedisplayReel();
        ASSERT_NE(above(0), nullptr);
        EXPECT_TRUE(bare(*above(0)));
    }
    EXPECT_TRUE(seen);
}

TEST_F(Vodav, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[0], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[2].size(), 4 + 8 * 3);  // the vodav pays from two, the others from three
}

}  // namespace
}  // namespace vodav

namespace vodav {
namespace {

// The reels stand still under a popup and take up their steps as it closes; the icons not on show leave the
// pool half a second into the spin all the same.
TEST_F(Vodav, TheReelsStandStillUnderAPopupWhileThePoolIsClearedOnTime) {
    const auto plain = [](const slot::Window& w) { return !pays(w) && !owesRespin(w) && w.count(S) == 0; };
    play(2);
    forceWhere(plain, kRows);
    startSpin();
    playOut();
    const std::vector<std::optional<int>> rested = finished.back().at.reels;
    EXPECT_EQ(rested, (std::vector<std::optional<int>>{52, 73, 94, 115, 123}));

    const auto pooled = [&] {
        int count = 0;
        machine().m_IconPool.forEach([&](CSlotIcon&) { ++count; });
        return count;
    };
    forceWhere(plain, kRows);
    startSpin();
    for (int frame = 0; frame < 20; ++frame) step();
    const slot::Stops at = machine().m_ReelPos;
    const int before = pooled();
    underAPopup(1.0f, [&] {
        EXPECT_EQ(machine().m_ReelPos, at);
        if (machine().m_PaidSpinCount != 1) {
            EXPECT_LT(pooled(), before);
        }
    });
    playOut();
    std::vector<std::optional<int>> later;
    for (const std::optional<int>& frame : rested) later.push_back(*frame + engine::kFramesPerSecond);
    EXPECT_EQ(finished.back().at.reels, later);
}

}  // namespace
}  // namespace vodav
