#include <gmock/gmock.h>

#include <set>

#include "engine/files.h"
#include "slot/win_plate.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/vuzuzur/machine.h"
#include "ui/popup_manager.h"

namespace vuzuzur {
namespace {

constexpr int V = Vuzuzur;
constexpr int S = Scatter;
constexpr int M = Medusa;
constexpr int P = BlackPegasus;
// A bonus spin that wins next to nothing and brings no Medusa or Pegasus.
constexpr slot::Stops kQuietBonusStops{3, 3, 3, 3, 3};

template <const slot::Title& (*played)()>
class VuzuzurStage : public test::Machine<CVuzuzur, played> {
protected:
    static Money linePay(const slot::Window& window) {
        Money pay = 0;
        for (const slot::PayLine& rows : slot::kLines25)
            pay += readLine(slot::LineSymbols(window, rows), false).pay;
        return pay;
    }
    // Stones on reel 1 (or on all of it and on two rows of each of reels 2 to 4, with `stonesUpToReel4`),
    // and then three scatters and a win of 75 line bets or more in the respin, from `from` and below `below`
    // line bets.
    void forceABigRespinThatWinsTheBonus(Money below = std::numeric_limits<Money>::max(), Money from = 0,
                                         bool stonesUpToReel4 = false) {
        this->forceWhere(
            [stonesUpToReel4](const slot::Window& window) {
                bool stones =
                    window.countOnReel(V, 0) == kRows && window.count(M) > 0 && window.count(S) == 0;
                for (int reel = 1; reel < kMarkedReels; ++reel)
                    stones &= window.countOnReel(V, reel) == (stonesUpToReel4 ? kRows - 1 : 0);
                return stones;
            },
            kRows);
        this->forceWhere(
            [this, below, from](const slot::Window& landed) {
                slot::Window window = landed;
                for (int reel = 0; reel < kMarkedReels; ++reel)
                    for (int row = 0; row < kRows; ++row)
                        if (this->machine().MarkAt({reel, row}) == CVuzuzur::Mark::Stone)
                            window[reel][row] = Cracked;
                const Money pay = linePay(window);
                return window.count(S) >= kScattersToTrigger && pay >= std::max(kBigRespinBets, from) &&
                       pay < below;
            },
            kRows);
    }
};

class Vuzuzur : public VuzuzurStage<title> {
protected:
    void triggerBonus() { forceWindow({{_, S, S, S, _}, {_, _, _, _, _}, {_, _, _, _, _}}); }
    // Quiet bonus spins, and then the last one wins a big win of Vuzuzur.
    void forceALastBonusSpinsBigWin() {
        triggerBonus();
        for (int spin = 1; spin < kBonusSpins; ++spin) forceStops(kQuietBonusStops);
        forceWindow({{V, V, V, V, _}, {V, V, V, V, _}, {V, V, V, V, _}});
    }
    // The shield and the shoe make the multiple 2, and the last spin lands `last`: plays until it is scored.
    void playToALastBonusSpinMultipliedByTwo(Rows last) {
        triggerBonus();
        forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
        forceWindow({{_, _, _, _, _}, {Shoe, Shoe, Shoe, _, _}, {_, _, _, _, _}});
        for (int spin = 3; spin < kBonusSpins; ++spin) forceStops(kQuietBonusStops);
        forceWindow(last);
        startSpin();
        playUntil([&] { return traces.size() == 1 + kBonusSpins; });
        ASSERT_EQ(machine().m_AllWinsMultiple, 2);
    }
    // A Medusa in the bonus, and a respin of 75 line bets or more with a black Pegasus and, or not, a new
    // artifact: from the respin's score, the first line's share, the Pegasus and the closing step.
    void playABigRespinWinWithAPegasus(bool artifact) {
        triggerBonus();
        forceWindow({{V, _, _, _, _}, {V, _, _, _, M}, {V, _, _, _, _}});
        forceWhere(
            [artifact](const slot::Window& landed) {
                slot::Window window = landed;
                for (int row = 0; row < kRows; ++row) window[0][row] = Cracked;
                if (window.count(Scatter) > 0 || window.count(Medusa) > 0) return false;
                int artifacts = 0;
                for (const slot::PayLine& rows : slot::kLines25) {
                    const LineRead read = readLine(slot::LineSymbols(window, rows), false);
                    artifacts += isArtifact(read.symbol) && read.count >= 3;
                }
                return (artifacts > 0) == artifact && !scanWindow(window, true).pegasi.empty() &&
                       linePay(window) >= kBigRespinBets;
            },
            kRows);
        startSpin();
        playUntil([&] { return machine().m_IsSpecialMode; });
        framesUntil([&] { return !machine().m_IsSpecialMode; });  // the respin's score
        const int lines = static_cast<int>(machine().m_WinLines.size());
        ASSERT_GT(lines, 1);
        const int left = machine().m_FreeSpinLeft;
        const std::size_t played = traces.size();
        EXPECT_EQ(framesUntil([&] { return machine().m_CountIndex == 1; }), 36);
        int frames = 36;  // longer than framesUntil plays
        for (; featureCount("black_pegasus") == 0 && frames < 3000; ++frames) step();
        const double wait = artifact ? 1.9 + 0.5 : 0.5;
        EXPECT_EQ(frames, std::lround((0.6 * (lines - 1) + wait) * engine::kFramesPerSecond));
        EXPECT_EQ(machine().m_FreeSpinLeft, artifact ? left - 1 : left);
        EXPECT_EQ(traces.size(), played);
        playOut();
        expectBooksAgree();
    }
    // The bonus spins played, a Medusa spin and its respin counting as one.
    int bonusSpinsPlayed() const {
        int played = 0;
        for (std::size_t i = 0; i < traces.size(); ++i) {
            if (traces[i].mode != "free_spins") continue;
            ++played;
            if (!scanWindow(traces[i].window, false).medusas.empty()) ++i;
        }
        return played;
    }
    // For each result reported since the event log was switched on: whether the spin was a free spin, and
    // whether it was a respin ("0/1" for a respin of the base game), as a free-spin event's report tells.
    std::vector<std::string> reportedResults() {
        std::vector<std::string> results;
        for (const std::vector<std::string>& fields : reportedSpins()) {
            if (fields.at(4) == "1") results.push_back(fields.at(5) + "/" + fields.at(6));
        }
        return results;
    }
    // Plates drawn beside `counter`, as drawing places them.
    static int shownPlatesBeside(CVMMoneyObject& counter) {
        int shown = 0;
        for (const engine::Ref<engine::Node>& sibling : counter.parent()->children()) {
            auto* plate = dynamic_cast<CWinPlate*>(sibling.get());
            if (!plate) continue;
            plate->follow();
            const engine::Rect under = plate->boundingBox(), digits = CWinPlate::digitsOf(counter);
            shown += plate->isVisible() && under.contains(digits.origin()) &&
                     under.contains({digits.maxX(), digits.maxY()});
        }
        return shown;
    }
    static int countPlates(engine::Node& node) {
        int plates = dynamic_cast<CWinPlate*>(&node) ? 1 : 0;
        for (const engine::Ref<engine::Node>& child : node.children()) plates += countPlates(*child);
        return plates;
    }
    int countOnReel(const slot::Window& window, int symbol, int reel) const {
        return static_cast<int>(
            std::ranges::count(window[reel].begin(), window[reel].begin() + kRows, symbol));
    }
};

// The jackpot and the bets under the reels read at 22, the bet list's entries at 30.
TEST_F(Vuzuzur, TheBetTextsAndTheBetListTakeTheirOwnSizes) {
    EXPECT_EQ(machine().m_JackpotText->label()->fontSize(), 22);
    EXPECT_EQ(machine().m_LineBetText->label()->fontSize(), 22);
    EXPECT_EQ(machine().m_TotalBetText->label()->fontSize(), 22);
    EXPECT_EQ(machine().m_BetListStyle.fontSize, 30);
    machine().ShowBetList(true);
    screenshot("vuzuzur-bet-list");
}

// A step every third frame: the first reel makes 12 steps and each after it 7 more; each stops with its sound
// and rests from the eleventh frame of its bounce, when the last one's brings the score. The lightning holds
// the reels 65 steps longer. The frame in which a spin is scored counts towards the first step of the next,
// whose reels so come to rest a frame sooner.
TEST_F(Vuzuzur, TheReelsStepEveryThirdFrameAndTheNextSpinCountsOnFromTheScore) {
    const std::vector<std::optional<int>> rested{46, 67, 88, 109, 130};
    const std::vector<int> stops{36, 57, 78, 99, 120};
    const auto stopSounds = [](const auto& spin) {
        std::vector<int> frames;
        for (const auto& [frame, file] : spin.at.sounds) {
            if (file == "spin_stop.mp3" || file == "scatter.mp3") frames.push_back(frame);
        }
        return frames;
    };
    for (int spins = 0; spins < 3; ++spins) {
        forceWhere([](const slot::Window& w) { return w.count(M) == 0 && w.count(S) < kScattersToTrigger; },
                   kRows);
        startSpin();
        playOut();
        ASSERT_EQ(finished.size(), spins + 1u);
        const bool lightning = !soundFrames(finished.at(spins), "wildEff.mp3").empty();
        const int later = (lightning ? kLightningPause * 3 : 0) - (spins == 0 ? 0 : 1);
        std::vector<std::optional<int>> reels;
        for (const std::optional<int>& frame : rested) reels.push_back(*frame + later);
        std::vector<int> sounds;
        for (const int frame : stops) sounds.push_back(frame + later);
        EXPECT_EQ(finished.at(spins).at.reels, reels) << spins;
        EXPECT_EQ(stopSounds(finished.at(spins)), sounds) << spins;
    }
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(Vuzuzur, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Shield, Shield, Shield, Shield, Shield}},
                                 "vuzuzur-win-bottom-row");
}

TEST_F(Vuzuzur, AMedusaAfterAVuzuzurTurnsItToStoneForAFreeRespinInWhichTheStonesAreWild) {
    forceWindow({{V, _, _, _, _}, {V, _, _, _, M}, {V, _, _, _, _}});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode; });
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(machine().MarkAt({0, row}), CVuzuzur::Mark::Stone);
    screenshot("vuzuzur-medusa");
    playUntil([&] { return traces.size() == 2; });
    screenshot("vuzuzur-respin");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces[1].mode, "respin");
    EXPECT_EQ(countOnReel(traces[1].window, Cracked, 0), kRows);
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(account().bet, machine().TotalBet());
    // The spin after the respin is a plain one: the stones are gone.
    spin();
    EXPECT_EQ(countOnReel(traces[2].window, Cracked, 0), 0);
    EXPECT_TRUE(machine().m_Held.empty());
}

// The Medusa spin is a base-game spin; its respin's result is the feature's.
TEST_F(Vuzuzur, ARespinsResultIsReportedAsAFeatureSpin) {
    user().m_SoundLogOn = true;
    forceWindow({{V, _, _, _, _}, {V, _, _, _, M}, {V, _, _, _, _}});
    forceStops({0, 0, 0, 0, 0});
    spin();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_THAT(reportedResults(), testing::ElementsAre("0/0", "0/1"));
}

TEST_F(Vuzuzur, AMedusaWithNoVuzuzurBeforeItBringsNoRespin) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(M) > 0 && window.count(V) == 0 && window.count(S) < kScattersToTrigger;
        },
        kRows);
    spin();
    EXPECT_EQ(traces.size(), 1);
    EXPECT_EQ(featureCount("respin"), 0);
}

// Twelve stones make every line of the respin pay: it is counted in line by line, and each of the two spins
// opens its big-win popup once.
TEST_F(Vuzuzur, ABigRespinWinIsCountedInLineByLineAndSharedOnce) {
    forceWindow({{V, V, V, V, _}, {V, V, V, V, M}, {V, V, V, V, _}});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(featureCount("line_by_line"), 1);
    wait(3);
    screenshot("vuzuzur-line-by-line");
    playOut();
    expectBooksAgree();
    EXPECT_GE(traces[1].lineWin, kBigRespinBets * machine().m_LineBet);
    EXPECT_EQ(featureCount("big_win"), 2);
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
}

// A big respin win on one line counts nothing in line by line: the counter shows the whole win as its line
// is drawn.
TEST_F(Vuzuzur, ABigRespinWinOnASingleLineShowsItsWinOnTheCounter) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(M) > 0 && window.count(V) == 1 && window[0][1] == V &&
                   window.count(S) < kScattersToTrigger;
        },
        kRows);
    forceWhere(
        [](const slot::Window& landed) {
            slot::Window window = landed;
            window[0][1] = Cracked;
            int paying = 0;
            for (const slot::PayLine& rows : slot::kLines25)
                paying += readLine(slot::LineSymbols(window, rows), false).pay > 0;
            return paying == 1 && linePay(window) >= kBigRespinBets && window.count(S) < kScattersToTrigger;
        },
        kRows);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(machine().m_WinLines.size(), 1u);
    EXPECT_EQ(featureCount("line_by_line"), 1);
    step();
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    playUntil([&] { return !machine().IsWinCounting(); });
    EXPECT_EQ(machine().m_WinCounter->value(), traces[1].lineWin);
    playOut();
    expectBooksAgree();
}

// The closing step comes a second and a half after the count's end under the respin's big-win popup too, so
// that the machine is free as the popup closes.
TEST_F(Vuzuzur, ABigRespinWinCountedInLineByLineClosesUnderItsPopup) {
    forceWindow({{V, V, V, V, _}, {V, V, V, V, M}, {V, V, V, V, _}});
    forceStops({0, 0, 0, 0, 0});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_EQ(featureCount("line_by_line"), 1);
    EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    expectBooksAgree();
}

// A multiplied bonus win closes its spin 1.9 s (for the new artifact) and 0.5 s after the score, counting the
// spin down then; the balance takes the multiplied win 1.5 s later.
TEST_F(Vuzuzur, AMultipliedBonusSpinIsCountedDownAsItClosesAndCreditedAsItsCountEnds) {
    triggerBonus();
    forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Shoe, Shoe, Shoe, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_AllWinsMultiple == 1; });
    framesUntil([&] { return machine().m_AllWinsMultiple == 2; });  // the shoe's score
    ASSERT_FALSE(machine().CheckBigHitMission(machine().m_LastWin));
    const int left = machine().m_FreeSpinLeft;
    EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinLeft == left - 1; }),
                (1.9 + 0.5) * engine::kFramesPerSecond, 2);
    EXPECT_FALSE(isCredited());
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 1.5 * engine::kFramesPerSecond, 2);
    playOut();
    expectBooksAgree();
}

// Stones on reel 1, and then three scatters and a win of 75 line bets or more in the respin: its lines are
// counted in, a popup opens at most once, and then the bonus begins, once, with all of its eight spins.
TEST_F(Vuzuzur, ABigRespinWinThatWinsTheBonusOpensItOnce) {
    forceABigRespinThatWinsTheBonus();
    startSpin();
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(featureCount("line_by_line"), 1);
    EXPECT_EQ(featureCount("big_win"), machine().CheckBigHitMission(traces[1].lineWin) ? 1 : 0);
    EXPECT_EQ(traces[1].mode, "respin");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_EQ(bonusSpinsPlayed(), kBonusSpins);
}

// A big win of a respin that wins the bonus opens its popup in the frame of the score, as the count of its
// lines begins, and the count goes on beneath it. The bonus begins a second after the popups have closed,
// and not before a second after the count's end.
TEST_F(Vuzuzur, ABigRespinWinThatWinsTheBonusOpensItsPopupAsTheCountBegins) {
    const Money big = Money{machine().m_Title.quirks.bigWinBets} * std::ssize(slot::kLines25);
    for (const bool heldPastTheCount : {false, true}) {
        traces.clear();
        forceABigRespinThatWinsTheBonus(std::numeric_limits<Money>::max(), big, true);
        startSpin();
        playUntil([&] { return machine().m_IsSpecialMode; });
        const int bigWins = featureCount("big_win");              // the Medusa spin's own
        framesUntil([&] { return !machine().m_IsSpecialMode; });  // the respin's score
        ASSERT_EQ(traces.back().mode, "respin");
        const auto bigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
        EXPECT_TRUE(bigWinOpen());
        EXPECT_EQ(featureCount("big_win"), bigWins + 1);
        EXPECT_EQ(machine().m_CountIndex, 0);
        const int lines = static_cast<int>(machine().m_WinLines.size());
        ASSERT_GT(lines, 2);
        // Closed at once, or held by another over it until after the count.
        ui::popupManager().RemoveAllPopup();
        if (heldPastTheCount) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        int frames = 0;
        for (int k = 1; k < lines; ++k) frames += framesUntil([&] { return machine().m_CountIndex == k; });
        EXPECT_EQ(frames, 36 * (lines - 1));
        if (heldPastTheCount) {
            wait(2);
            ui::popupManager().RemoveAllPopup();
        }
        // A frame to find the popups gone, and then the second.
        EXPECT_EQ(framesUntil([&] { return !machine().m_LineBetText->isVisible(); }),
                  heldPastTheCount ? 61 : 60);
        EXPECT_EQ(featureCount("big_win"), bigWins + 1);
        playOut();
        expectBooksAgree();
        EXPECT_EQ(bonusSpinsPlayed(), kBonusSpins);
    }
}

// Without a big win, a bonus won by a line-by-line count begins after the count's 0.6 s for each line but
// the last, then 0.5 s, 0.7 s a line and 2 s, also beneath a popup opened at the score: all of it is timed.
TEST_F(Vuzuzur, ABigRespinThatWinsTheBonusBeginsItAsItsLinesAndTheTriggerTell) {
    for (const bool popup : {false, true}) {
        traces.clear();
        const int counted = featureCount("line_by_line");
        forceABigRespinThatWinsTheBonus(Money{machine().m_Title.quirks.bigWinBets} *
                                        std::ssize(slot::kLines25));
        startSpin();
        playUntil([&] { return machine().m_IsSpecialMode; });
        framesUntil([&] { return !machine().m_IsSpecialMode; });  // the respin's score
        ASSERT_EQ(featureCount("line_by_line"), counted + 1);
        ASSERT_FALSE(machine().CheckBigHitMission(traces[1].lineWin));
        const double lines = static_cast<double>(machine().m_WinLines.size());
        int frames = 0;  // longer than framesUntil plays
        const auto entry = [&] {
            for (; machine().m_LineBetText->isVisible() && frames < 3000; ++frames) step();
        };
        popup ? playUnderAPopup(entry) : entry();
        EXPECT_EQ(frames, std::lround((0.6 * (lines - 1) + 0.5 + 0.7 * lines + 2) * engine::kFramesPerSecond))
            << popup;
        playOut();
        expectBooksAgree();
    }
}

// A Medusa that wins: its stones come with the win's wait, and the closing step 1.9 s after them.
TEST_F(Vuzuzur, AWinningMedusaSpinClosesTheFeaturesTimeAfterItsStones) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(M) > 0 && window.countOnReel(V, 0) > 0 && linePay(window) > 0 &&
                   window.count(S) < kScattersToTrigger;
        },
        kRows);
    startSpin();
    playUntil([&] { return finished.size() == 1; });
    const slot::SpinTrace& medusa = finished[0];
    ASSERT_EQ(soundFrames(medusa, "medusaOpen.mp3").size(), 1u);
    ASSERT_TRUE(medusa.at.shown && medusa.at.credited);
    const int stones = soundFrames(medusa, "medusaOpen.mp3")[0];
    EXPECT_EQ(stones - *medusa.at.shown, 0.5 * engine::kFramesPerSecond);
    EXPECT_EQ(*medusa.at.credited - stones, 114);  // 1.9 s
    playOut();
    expectBooksAgree();
}

// The stones and the closing step are timed actions, which go on under a popup opened as the win shows; only
// the respin waits for it to close.
TEST_F(Vuzuzur, AWinningMedusaSpinsStonesAndClosingStepGoOnUnderAPopup) {
    forceWhere(
        [this](const slot::Window& window) {
            return window.count(M) > 0 && window.countOnReel(V, 0) > 0 && linePay(window) > 0 &&
                   window.count(S) < kScattersToTrigger &&
                   !machine().CheckBigHitMission(linePay(window) * machine().m_LineBet);
        },
        kRows);
    startSpin();
    framesUntil([&] { return machine().m_WinCounter->isVisible(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsSpecialMode; }), 0.5 * engine::kFramesPerSecond);
    EXPECT_EQ(framesUntil([&] { return isCredited(); }), 114);  // 1.9 s
    EXPECT_TRUE(machine().CheckPopupList());
    wait(3);
    EXPECT_EQ(traces.size(), 1u) << "the respin waits for the popup";
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

TEST_F(Vuzuzur, ThreeScattersPlayEightBonusSpinsOnTheirOwnScreen) {
    const int platesBefore = countPlates(*machine().m_MachineLayer);
    triggerBonus();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    wait(1.5f);
    screenshot("vuzuzur-bonus-entry");
    playUntil([&] { return traces.size() == 2; });
    screenshot("vuzuzur-bonus-spin");
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playUntil([&] { return !machine().m_FreeSpinPanel->isVisible(); });  // the congratulation's
    wait(1.5f);
    screenshot("vuzuzur-bonus-end");
    // Its total stands on a plate over the bottom row, which goes with it.
    ASSERT_TRUE(machine().m_BonusTotal);
    EXPECT_EQ(shownPlatesBeside(*machine().m_BonusTotal), 1);
    playOut();
    EXPECT_EQ(machine().m_BonusTotal, nullptr);
    EXPECT_EQ(countPlates(*machine().m_MachineLayer), platesBefore);
    expectBooksAgree();
    EXPECT_EQ(bonusSpinsPlayed(), kBonusSpins);
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(machine().m_AllWinsMultiple, 0);
    EXPECT_FALSE(machine().m_IsAuto);
}

// A spin whose outcome holds the bonus's scatters runs on strips without a Medusa from the step that fixes
// it: in that frame reel 5 is drawn from them already, where the base game's strip shows a Medusa.
TEST_F(Vuzuzur, AComingBonusDrawsReel5WithoutAMedusaInTheFrameThatFixesIt) {
    forceStops({0, 4, 12, 6, 14});
    startSpin();
    for (int frames = 0; !machine().m_IsOutcomeFixed && frames < engine::kFramesPerSecond; ++frames) step();
    ASSERT_TRUE(machine().m_IsFreeSpinTriggerComing);
    bool baseShowsAMedusa = false;
    for (int row = -1; row <= kRows; ++row)
        baseShowsAMedusa |=
            kBaseStrips[kReels - 1][slot::wrap(machine().m_ReelPos[kReels - 1] + row, kStripLength)] == M;
    ASSERT_TRUE(baseShowsAMedusa);

    int medusas = 0;
    for (const auto& child : machine().m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        medusas += icon && icon->m_IsInUse && icon->isVisible() && icon->m_Id == M;
    }
    EXPECT_EQ(medusas, 0);
    playOut();
}

// The bonus's entry goes on under a popup: the free-spin panel comes only with the bonus's background a
// second in, and the winning spin's win reaches the balance as the first bonus spin is free, 3.2 s in.
TEST_F(Vuzuzur, TheBonusEntryShowsItsPanelWithItsBackgroundASecondIn) {
    forceWhere(
        [](const slot::Window& window) {
            return window.count(S) >= kScattersToTrigger && linePay(window) > 0 && linePay(window) <= 20;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_IsBonusMode; });
    ASSERT_GT(traces.back().lineWin, 0);
    ASSERT_FALSE(machine().m_IsBigHitMission);
    playUnderAPopup([&] {
        EXPECT_FALSE(isCredited());
        EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
        EXPECT_FALSE(machine().m_LineBetText->isVisible());
        EXPECT_NEAR(framesUntil([&] { return machine().m_FreeSpinPanel->isVisible(); }),
                    engine::kFramesPerSecond, 2);
        EXPECT_NEAR(framesUntil([&] { return !machine().IsBusy(); }), 2.2 * engine::kFramesPerSecond, 2);
        EXPECT_TRUE(isCredited());
    });
    playOut();
    expectBooksAgree();
}

// The bonus takes a background of its own as its panel shows, its first window five wilds along the top
// row, and gives the base game's back with the cleanup.
TEST_F(Vuzuzur, TheBonusTakesItsOwnBackgroundAndOpensOnFiveWildsAlongTheTop) {
    triggerBonus();
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kQuietBonusStops);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinPanel->isVisible(); });
    for (const char* picture : {"bg_front_bonus.png", "bg_back_bonus.png"})
        EXPECT_NE(findNode(picture), nullptr);
    EXPECT_EQ(findNode("bg_front.png"), nullptr);
    for (int reel = 0; reel < kReels; ++reel) {
        const CSlotIcon* icon = machine().IconAt({reel, kRows - 1});
        ASSERT_NE(icon, nullptr) << reel;
        EXPECT_EQ(icon->m_Id, Wild) << reel;
    }
    playUntil([&] { return traces.size() == 1 + kBonusSpins && machine().m_BetTouchArea->isVisible(); });
    for (const char* picture : {"bg_front.png", "bg_back.png"}) EXPECT_NE(findNode(picture), nullptr);
    EXPECT_EQ(findNode("bg_front_bonus.png"), nullptr);
    playOut();
    expectBooksAgree();
}

// The end display's cleanup and the release after it keep their times under a popup; the pay table opens
// again with the cleanup, not only with the release. Until the cleanup the artifacts' tray stands in the
// place of the bet's fields, which come back with the bet touch area.
TEST_F(Vuzuzur, TheBonusCleanupAndReleaseKeepTheirTimesUnderAPopup) {
    triggerBonus();
    for (int spin = 0; spin < kBonusSpins; ++spin) forceStops(kQuietBonusStops);
    startSpin();
    playUntil([&] { return traces.size() == kBonusSpins; });
    ASSERT_LT(framesUntil([&] { return machine().m_AutoButton->isVisible(); }), 1200);
    const std::int64_t ended = slot::nowMs();
    playUnderAPopup([&] {
        EXPECT_FALSE(machine().m_BetTouchArea->isVisible());
        EXPECT_FALSE(machine().m_LineBetText->isVisible() || machine().m_TotalBetText->isVisible());
        EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
        framesUntil([&] { return machine().m_BetTouchArea->isVisible(); });
        EXPECT_NEAR(slot::nowMs() - ended, 2500, 17);
        EXPECT_TRUE(machine().m_LineBetText->isVisible() && machine().m_TotalBetText->isVisible());
        EXPECT_EQ(machine().m_AllWinsMultiple, 0);
        EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
        framesUntil([&] { return !machine().IsBusy(); });
        EXPECT_NEAR(slot::nowMs() - ended, 4500, 17);
    });
    playOut();
    expectBooksAgree();
}

// The first artifact makes the multiple 1, the second 2, which doubles that spin's win; an artifact already
// collected changes nothing.
TEST_F(Vuzuzur, EachNewArtifactRaisesTheAllWinsMultiple) {
    triggerBonus();
    forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Shoe, Shoe, Shoe, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(machine().m_AllWinsMultiple, 1);
    EXPECT_EQ(machine().m_LastWin, traces[1].lineWin);
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(machine().m_AllWinsMultiple, 2);
    EXPECT_EQ(machine().m_LastWin, 2 * traces[2].lineWin);
    wait(2);
    screenshot("vuzuzur-artifacts");
    playUntil([&] { return traces.size() == 4; });
    EXPECT_EQ(machine().m_AllWinsMultiple, 2);
    EXPECT_EQ(machine().m_CollectedArtifacts, (std::vector<int>{Shield, Shoe}));
    playOut();
    expectBooksAgree();
}

// The multiple's banner sweeps between the bonus's line numbers and the lines drawn over the reels.
TEST_F(Vuzuzur, TheAllWinsBannerSweepsUnderTheWinLinesAndOverTheLineNumbers) {
    triggerBonus();
    forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
    forceWindow({{_, _, _, _, _}, {Shoe, Shoe, Shoe, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 3 && findNode("allwins_02.png") != nullptr; });
    const engine::Node* banner = findNode("allwins_02.png");
    EXPECT_EQ(banner->parent(), machine().m_WinLineDrawer->parent());
    EXPECT_LT(banner->zOrder(), machine().m_WinLineDrawer->zOrder());
    const engine::Node* number = nullptr;
    for (int line = 1; line <= 25 && !number; ++line)
        number = findNode(engine::format("line_hit_num_bonus_%02d.png", line));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->parent(), banner->parent());
    EXPECT_LT(number->zOrder(), banner->zOrder());
}

// Once the bonus's lines are drawn one at a time, only the drawn line's bonus number shows, as the usual
// numbers do in the base game.
TEST_F(Vuzuzur, TheBonusLineNumbersShowInTurnWithTheirLines) {
    triggerBonus();
    forceWhere(
        [](const slot::Window& window) {
            int lines = 0;
            for (const slot::PayLine& rows : slot::kLines25)
                lines += readLine(slot::LineSymbols(window, rows), false).pay > 0;
            return lines >= 2 && window.count(M) == 0 && window.count(P) == 0;
        },
        kRows);
    startSpin();
    CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    const auto bonusNumber = [&](int line) {
        return findNode(engine::format("line_hit_num_bonus_%02d.png", line + 1)) != nullptr;
    };
    playUntil([&] { return traces.size() == 2 && drawer.visibleCount() > 0; });
    const std::vector<int> won = machine().m_WinLines;
    ASSERT_GE(won.size(), 2u);
    wait(0.6f);
    drawer.showNumbersInTurn();
    ASSERT_EQ(drawer.drawnLines().size(), 1u);
    for (const int line : won) {
        EXPECT_EQ(bonusNumber(line), line == drawer.drawnLines()[0]) << line;
        EXPECT_FALSE(machine().m_LineNumbers[line]->isVisible()) << line;
    }
    wait(0.8f);
    drawer.showNumbersInTurn();
    ASSERT_EQ(drawer.drawnLines().size(), 1u);
    for (const int line : won) EXPECT_EQ(bonusNumber(line), line == drawer.drawnLines()[0]) << line;
    playOut();
}

// Two new artifacts of one spin fly one after the other, 1.2 s and 2.05 s after the score, each with its
// sound, to the first two slots, and the spin's close waits the 1.9 s once.
TEST_F(Vuzuzur, TwoNewArtifactsOfOneSpinFlyOneAfterTheOther) {
    triggerBonus();
    forceWhere(
        [](const slot::Window& window) {
            std::set<int> artifacts;
            for (const slot::PayLine& rows : slot::kLines25) {
                const LineRead read = readLine(slot::LineSymbols(window, rows), false);
                if (isArtifact(read.symbol) && read.count >= 3) artifacts.insert(read.symbol);
            }
            return artifacts.size() == 2 && window.count(M) == 0 && window.count(P) == 0;
        },
        kRows);
    const auto artifactPicture = [](int symbol) {
        return symbol == Shield   ? "bonus_icon_shield.png"
               : symbol == Shoe   ? "bonus_icon_shoe.png"
               : symbol == Helmet ? "bonus_icon_helmet.png"
                                  : "bonus_icon_harpe.png";
    };
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().IsBusy(); });
    framesUntil([&] { return machine().m_AllWinsMultiple == 2; });  // the score, to the frame
    ASSERT_EQ(machine().m_AllWinsMultiple, 2);
    ASSERT_FALSE(machine().m_IsBigHitMission);
    const int left = machine().m_FreeSpinLeft;
    int frames = 0;
    std::vector<int> flights;
    for (; machine().m_FreeSpinLeft == left && frames < 600; ++frames) {
        step();
        for (int slot = 0; slot < 2; ++slot) {
            if (std::ssize(flights) == slot &&
                findNode(artifactPicture(machine().m_CollectedArtifacts[slot])))
                flights.push_back(frames + 1);
        }
    }
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[1] - flights[0], 51);
    EXPECT_NEAR(frames, (1.9 + 0.5) * engine::kFramesPerSecond, 2);
    // The first collected takes the first slot, whichever artifact it is.
    wait(0.5f);
    for (int slot = 0; slot < 2; ++slot) {
        const engine::Node* icon = findNode(artifactPicture(machine().m_CollectedArtifacts[slot]));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->position(), (engine::Vec2{32.0f + 58 * slot, 31})) << slot;
    }
    playUntil([&] { return traces.size() == 3; });
    const std::vector<int> sounds = soundFrames(finished[1], "artifactEff.mp3");
    ASSERT_TRUE(finished[1].at.shown);
    EXPECT_EQ(sounds, (std::vector<int>{*finished[1].at.shown + 72, *finished[1].at.shown + 123}));
    playOut();
    expectBooksAgree();
}

// A bonus that wins nothing ends as its last spin closes, and its total reads 0.
TEST_F(Vuzuzur, ABonusThatWinsNothingEndsAtOnceWithATotalOfZero) {
    triggerBonus();
    for (int spin = 0; spin < kBonusSpins; ++spin) {
        forceWhere(
            [](const slot::Window& window) {
                return linePay(window) == 0 && window.count(M) == 0 && window.count(P) == 0;
            },
            kRows);
    }
    startSpin();
    playUntil([&] { return traces.size() == 1 + kBonusSpins && machine().m_FreeSpinLeft == 0; });
    EXPECT_LE(framesUntil([&] { return machine().m_BonusTotal != nullptr; }), 1);
    playUntil([&] { return findNode("bonus_cong.png") != nullptr; });
    wait(1);
    EXPECT_EQ(machine().m_BonusTotal->value(), 0);
    EXPECT_TRUE(machine().m_BonusTotal->isVisible());
    playOut();
    expectBooksAgree();
}

// The fourth artifact takes the last of the four slots; a fifth win of one already taken changes nothing.
TEST_F(Vuzuzur, AllFourArtifactsMultiplyByFour) {
    triggerBonus();
    for (const int artifact : {Shield, Shoe, Helmet, Sword, Shoe})
        forceWindow({{_, _, _, _, _}, {artifact, artifact, artifact, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return traces.size() == 5; });
    EXPECT_EQ(machine().m_AllWinsMultiple, 4);
    EXPECT_EQ(machine().m_LastWin, 4 * traces[4].lineWin);
    playUntil([&] { return traces.size() == 6; });
    EXPECT_EQ(machine().m_AllWinsMultiple, 4);
    EXPECT_EQ(machine().m_CollectedArtifacts, (std::vector<int>{Shield, Shoe, Helmet, Sword}));
    playOut();
    expectBooksAgree();
}

// A big respin win in the bonus with an all-wins multiple of 3: the count of all lines runs up to twice the
// line win, and the closing step then counts from the line win up to three times it.
TEST_F(Vuzuzur, ABigRespinWinInTheBonusCountsItsLinesUpToTheMultipleLessOne) {
    triggerBonus();
    for (const int artifact : {Shield, Shoe, Helmet})
        forceWindow({{_, _, _, _, _}, {artifact, artifact, artifact, _, _}, {_, _, _, _, _}});
    forceWindow({{V, _, _, _, _}, {V, _, _, _, M}, {V, _, _, _, _}});
    forceWhere(
        [](const slot::Window& landed) {
            slot::Window window = landed;
            for (int row = 0; row < kRows; ++row) window[0][row] = Cracked;
            for (const int symbol : {Scatter, Medusa, BlackPegasus, Sword})
                if (window.count(symbol) > 0) return false;
            return linePay(window) >= kBigRespinBets;
        },
        kRows);
    startSpin();
    playUntil([&] { return featureCount("line_by_line") == 1; });
    ASSERT_EQ(machine().m_AllWinsMultiple, 3);
    framesUntil([&] { return machine().m_CountIndex + 1 == std::ssize(machine().m_WinLines); });
    framesUntil([&] { return !machine().IsWinCounting(); });
    EXPECT_EQ(machine().m_WinCounter->value(), 2 * machine().m_LineWin);
    playOut();
    expectBooksAgree();
}

// A black Pegasus in a bonus respin counted in line by line comes the win's wait after the count's last
// line, the count itself starting at the score; with a new artifact's 1.9 s too it comes after the closing
// step, and the next spin waits for it.
TEST_F(Vuzuzur, ABlackPegasusOfABigRespinWinFollowsItsLineCount) { playABigRespinWinWithAPegasus(false); }
TEST_F(Vuzuzur, ABlackPegasusOfABigRespinWinWithANewArtifactFollowsItsClosingStep) {
    playABigRespinWinWithAPegasus(true);
}

TEST_F(Vuzuzur, TheBlackPegasusMarksTheVuzuzurForTheRestOfTheBonus) {
    triggerBonus();
    forceWindow({{V, _, _, _, _}, {V, _, _, _, P}, {V, _, _, _, _}});
    forceStops(kQuietBonusStops);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    playUntil([&] { return machine().MarkAt({0, 0}) == CVuzuzur::Mark::Black; });
    wait(0.6f);
    screenshot("vuzuzur-black-pegasus");
    playUntil([&] { return traces.size() == 3; });
    EXPECT_EQ(countOnReel(traces[2].window, V, 0), kRows);
    EXPECT_EQ(featureCount("black_pegasus"), 1);
    playOut();
    expectBooksAgree();
    EXPECT_TRUE(machine().m_Held.empty());
}

// A big win on the last bonus spin opens its popup once, and the bonus ends after it.
TEST_F(Vuzuzur, TheLastBonusSpinsBigWinIsSharedOnce) {
    forceALastBonusSpinsBigWin();
    spin();
    EXPECT_EQ(bonusSpinsPlayed(), kBonusSpins);
    EXPECT_EQ(featureCount("big_win"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

// The win's 4.5 s on the counter run on while the last bonus spin's big-win popup stands: the counter is gone
// as the popup closes by itself, not at the bonus end a second later.
TEST_F(Vuzuzur, TheWinCounterGoesAsTheLastBonusSpinsBigWinPopupCloses) {
    forceALastBonusSpinsBigWin();
    startSpin();
    playUntil([&] { return traces.size() == 1 + kBonusSpins; });
    const auto popupOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    playUntil(popupOpen);
    while (popupOpen()) step(1);
    ASSERT_FALSE(machine().m_AutoButton->isVisible()) << "the bonus has not ended yet";
    EXPECT_LE(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }), 1);
    playOut();
    expectBooksAgree();
}

// The bonus's end waits for the last spin's big win, and comes a second after its popup has closed.
TEST_F(Vuzuzur, TheBonusEndsASecondAfterTheLastSpinsBigWinPopupCloses) {
    forceALastBonusSpinsBigWin();
    startSpin();
    playUntil([&] { return traces.size() == 1 + kBonusSpins; });
    const auto popupOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    playUntil(popupOpen);
    playUntil([&] { return !popupOpen(); });
    ASSERT_FALSE(machine().m_AutoButton->isVisible());
    // AUTO and SPIN come back as the congratulation shows.
    EXPECT_NEAR(framesUntil([&] { return machine().m_AutoButton->isVisible(); }), engine::kFramesPerSecond,
                2);
    playOut();
    expectBooksAgree();
}

// The last bonus spin wins with the all-wins multiple and a big win: the balance takes it as its popup shows,
// and the bonus ends a second after the popup has closed.
TEST_F(Vuzuzur, AMultipliedLastBonusSpinsBigWinIsCreditedUnderItsPopupAndTheBonusEndsASecondAfter) {
    playToALastBonusSpinMultipliedByTwo({{V, V, V, V, _}, {V, V, V, V, _}, {V, V, V, V, _}});
    const auto popupOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    playUntil(popupOpen);
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 1.5 * engine::kFramesPerSecond, 2);
    EXPECT_TRUE(popupOpen());
    playUntil([&] { return !popupOpen(); });
    EXPECT_NEAR(framesUntil([&] { return machine().m_AutoButton->isVisible(); }), engine::kFramesPerSecond,
                2);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("big_win"), 1);
}

// Without a big win the bonus ends two seconds after the closing step, the balance having taken the
// multiplied win half a second before.
TEST_F(Vuzuzur, AMultipliedLastBonusSpinEndsTheBonusTwoSecondsAfterItsClosingStep) {
    playToALastBonusSpinMultipliedByTwo({{_, _, _, _, _}, {Shoe, Shoe, Shoe, _, _}, {_, _, _, _, _}});
    ASSERT_FALSE(machine().CheckBigHitMission(machine().m_LastWin));
    // The closing step comes half a second after the scoring.
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 2 * engine::kFramesPerSecond, 2);
    EXPECT_NEAR(framesUntil([&] { return machine().m_AutoButton->isVisible(); }),
                0.5 * engine::kFramesPerSecond, 2);
    playOut();
    expectBooksAgree();
}

// At rest, a win stays on its counter three times auto-play's delay from the stop, 4.5 s, the bet list open
// or not.
TEST_F(Vuzuzur, AWinStaysShownFourAndAHalfSecondsAfterTheStop) {
    for (const bool betList : {true, false}) {
        forceWhere(
            [](const slot::Window& w) {
                const Money pay = linePay(w);
                return pay > 0 && pay < 10 * 25 && w.count(S) < kScattersToTrigger && w.count(M) == 0 &&
                       w.count(V) == 0;
            },
            kRows);
        startSpin();
        playUntil([&] { return machine().m_WinCounter->isVisible(); });
        machine().ShowBetList(betList);
        EXPECT_NEAR(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }),
                    4.5 * engine::kFramesPerSecond, 2);
        machine().ShowBetList(false);
        playOut();
    }
    expectBooksAgree();
    // The win lit the torches; the next spin puts them out and lets go of their flames' sheets.
    const auto held = [&](const char* sheet) {
        return engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet));
    };
    ASSERT_TRUE(held("eff_torch_normal.plist"));
    EXPECT_FALSE(held("eff_torch_bonus.plist"));
    startSpin();
    EXPECT_FALSE(held("eff_torch_normal.plist"));
    playOut();
}

// Under auto-play the next spin comes auto-play's 1.5 s after a win's score, and a second sooner after a
// loss.
TEST_F(Vuzuzur, AutoPlaySpinsAgainASecondSoonerAfterALoss) {
    const auto plain = [](bool wins) {
        return [wins](const slot::Window& w) {
            return (linePay(w) > 0) == wins && w.count(M) == 0 && w.count(S) < kScattersToTrigger;
        };
    };
    forceWhere(plain(false), kRows);
    forceWhere(plain(true), kRows);
    forceWhere(plain(false), kRows);
    tap(machine().m_AutoButton);
    std::vector<int> pauses;
    for (std::size_t spin = 1; spin <= 2; ++spin) {
        framesUntil([&] { return traces.size() == spin; });
        pauses.push_back(framesUntil([&] { return machine().m_StepsLeft > 0; }));
    }
    EXPECT_NEAR(pauses[0], 0.5 * engine::kFramesPerSecond, 1);
    EXPECT_EQ(pauses[1] - pauses[0], engine::kFramesPerSecond);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

TEST_F(Vuzuzur, FiveAndromedaWildsWinTheJackpot) {
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {Wild, Wild, Wild, Wild, Wild}});
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

TEST_F(Vuzuzur, TheSuperWildTurnsAWholeReelWild) {
    // One paid spin in twenty, by chance.
    for (int spins = 0; spins < 400 && featureCount("super_wild") == 0 && !HasFailure(); ++spins) {
        traces.clear();
        startSpin();
        playUntil([&] { return !traces.empty(); });
    }
    ASSERT_EQ(featureCount("super_wild"), 1);
    screenshot("vuzuzur-super-wild");
    // over the window's symbols and its stones, shown or not
    const engine::Node* superWild = nullptr;
    for (const auto& child : machine().m_IconLayer2->children())
        if (child->zOrder() == slot::kReelsDepth && dynamic_cast<const CSlotIcon*>(child.get()))
            superWild = child.get();
    ASSERT_NE(superWild, nullptr);
    const std::function<void(const engine::Node&)> expectUnder = [&](const engine::Node& node) {
        if (&node != superWild && dynamic_cast<const CSlotIcon*>(&node)) {
            EXPECT_TRUE(test::drawnOver(*superWild, node)) << static_cast<const CSlotIcon&>(node).m_Id;
        }
        for (const auto& child : node.children()) expectUnder(*child);
    };
    expectUnder(*machine().m_MachineLayer);
    const slot::Window& played = traces.front().window;
    EXPECT_TRUE(countOnReel(played, Cracked, 1) == kRows || countOnReel(played, Cracked, 2) == kRows ||
                countOnReel(played, Cracked, 3) == kRows);
    playOut();
    expectBooksAgree();

    // The next spin takes its image away and frees the pictures that nothing shows.
    constexpr std::string_view kUnused = "common/gold_chip.png";
    ASSERT_NE(engine::TextureCache::instance().load(kUnused), nullptr);
    startSpin();
    EXPECT_EQ(engine::TextureCache::instance().find(kUnused), nullptr);
    playOut();
}

// A spin refused for want of chips takes the last super wild's image away too, as any spin start does; one
// asked for while a spin runs leaves the image with its result.
TEST_F(Vuzuzur, ASpinRefusedForWantOfChipsTakesTheSuperWildAway) {
    const auto superWildShown = [&] {
        for (const auto& child : machine().m_IconLayer2->children())
            if (child->zOrder() == slot::kReelsDepth && dynamic_cast<const CSlotIcon*>(child.get()))
                return true;
        return false;
    };
    for (int spins = 0; spins < 400 && featureCount("super_wild") == 0 && !HasFailure(); ++spins) {
        traces.clear();
        startSpin();
        playUntil([&] { return featureCount("super_wild") > 0 || !traces.empty(); });
    }
    ASSERT_EQ(featureCount("super_wild"), 1);
    ASSERT_TRUE(machine().IsBusy());
    EXPECT_FALSE(machine().RunReel());
    EXPECT_TRUE(superWildShown());
    playOut();
    ASSERT_TRUE(superWildShown());
    user().m_Coin = machine().TotalBet() - 1;
    EXPECT_FALSE(machine().RunReel());
    EXPECT_FALSE(superWildShown());
}

// A winning symbol made new, the pool having none of it left, shows its still picture; drawn again from the
// pool, it animates.
TEST_F(Vuzuzur, AWinningSymbolMadeNewShowsItsStillPicture) {
    forceWindow({{_, _, _, _, _}, {Shield, Shield, Shield, _, _}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Cell hit = machine().m_HitList.at(0);
    machine().ClearReel();
    machine().ClearIconPool();
    machine().DisplayWildReel(true);
    ASSERT_NE(machine().IconAt(hit), nullptr);
    EXPECT_FALSE(machine().IconAt(hit)->m_IsAnimating);
    machine().DisplayWildReel(true);
    EXPECT_TRUE(machine().IconAt(hit)->m_IsAnimating);
    playOut();
}

TEST_F(Vuzuzur, PayTable) {
    screenshot("vuzuzur-base");
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 6);
    // Five Andromeda wilds win the jackpot; five cracked Vuzuzur pay 150 line bets.
    const std::string fiveCracked = "5 - " + CMiscFunc::MakeShortPriceString(150 * machine().m_LineBet);
    EXPECT_THAT(pages[0], testing::IsSupersetOf({std::string("5 - JackPot"), fiveCracked}));
    // Four counts of the Vuzuzur, three of the others.
    EXPECT_EQ(pages[4].size(), 4 + 8 * 3);
}

// Every win a big one, though too small for a popup: it closes as it opens.
class VuzuzurBigWins : public VuzuzurStage<test::everyWinIsBig<title>> {
protected:
    void forceATriggerThatWins() {
        forceWhere(
            [](const slot::Window& window) {
                return window.count(S) >= kScattersToTrigger && window.count(M) == 0 && linePay(window) > 0;
            },
            kRows);
    }
    // Frames until the bonus's entry, which puts the bet's fields away.
    int framesUntilEntry() {
        return framesUntil([&] { return !machine().m_LineBetText->isVisible(); });
    }
};

// The spin that wins the bonus with a big win: the entry comes a second after the popup has closed, whether
// the lines were shown at once or, after stones, counted in one by one.
TEST_F(VuzuzurBigWins, TheBonusBeginsASecondAfterTheBigWinOfTheSpinThatWonIt) {
    forceATriggerThatWins();
    startSpin();
    playUntil([&] { return !traces.empty(); });
    EXPECT_NEAR(framesUntilEntry(), engine::kFramesPerSecond, 3);
    playOut();
    expectBooksAgree();
}

// That second is timed once the big win has gone: a popup that opens within it does not hold the entry.
TEST_F(VuzuzurBigWins, TheSecondBeforeTheBonusGoesOnUnderAPopupThatOpensInIt) {
    forceATriggerThatWins();
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    wait(0.5f);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntilEntry(), engine::kFramesPerSecond / 2);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

TEST_F(VuzuzurBigWins, TheBonusBeginsASecondAfterTheBigWinOfARespinThatWonItLineByLine) {
    forceABigRespinThatWinsTheBonus();
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    framesUntil([&] { return traces.size() == 2; });  // the respin's score, to the frame
    ASSERT_EQ(featureCount("line_by_line"), 1);
    // Each line but the last for 0.6 s, and then all of them.
    const double count = 0.6 * (static_cast<double>(machine().m_WinLines.size()) - 1);
    EXPECT_NEAR(framesUntilEntry(), (count + 1) * engine::kFramesPerSecond, 2);
    playOut();
    expectBooksAgree();
}

// A big respin win's line count keeps its beats to the frame, in the open and beneath a popup: each line's
// share 0.6 s after the one before, all lines at (n - 1) x 0.6 s and the closing step 1.5 s after that.
TEST_F(Vuzuzur, ABigRespinWinsLineCountKeepsItsBeatsUnderAPopup) {
    std::vector<std::vector<int>> beats;
    for (const bool popup : {false, true}) {
        forceWindow({{V, V, V, V, _}, {V, V, V, V, M}, {V, V, V, V, _}});
        forceStops({0, 0, 0, 0, 0});
        const int counted = featureCount("line_by_line");
        startSpin();
        playUntil([&] { return machine().m_IsSpecialMode; });
        framesUntil([&] { return !machine().m_IsSpecialMode; });  // the respin's score
        ASSERT_GT(featureCount("line_by_line"), counted);
        const int lines = static_cast<int>(machine().m_WinLines.size());
        ASSERT_GT(lines, 2);
        std::vector<int> at;
        const auto count = [&] {
            for (int k = 1; k < lines; ++k)
                at.push_back(framesUntil([&] { return machine().m_CountIndex == k; }));
            at.push_back(framesUntil([&] { return isCredited(); }));
        };
        popup ? playUnderAPopup(count) : count();
        beats.push_back(at);
        playOut();
        expectBooksAgree();
    }
    std::vector<int> expected(beats[0].size() - 1, 36);
    expected.push_back(90);
    EXPECT_EQ(beats[0], expected);
    EXPECT_EQ(beats[1], expected);
}

}  // namespace
}  // namespace vuzuzur
