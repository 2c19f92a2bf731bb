#include <gmock/gmock.h>

#include <cmath>

#include "engine/audio.h"
#include "hud/super_free_spin.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "titles/vozize/machine.h"
#include "ui/popup_manager.h"

namespace vozize {
namespace {

constexpr int W = Wild;
constexpr int S = Scatter;

using VozizE = test::Machine<CVozizE, title>;

TEST_F(VozizE, OpensOnTheStartPicture) {
    const slot::Window& window = machine().m_Window;
    EXPECT_EQ(std::vector(window[0].begin(), window[0].begin() + kRows), (std::vector{7, 2, 1}));
    EXPECT_EQ(std::vector(window[4].begin(), window[4].begin() + kRows), (std::vector{13, 6, 1}));
    // Its undercover picture stands larger than the other symbols.
    EXPECT_FLOAT_EQ(machine().IconAt({4, 0})->scale(), CVozizE::kUndercoverScale);
    EXPECT_FLOAT_EQ(machine().IconAt({4, 1})->scale(), 1);
    EXPECT_FLOAT_EQ(machine().m_TotalBetText->scale(), 0.9f);
    screenshot("vozize-base");
}

// A step every third frame: the first reel makes 12 steps and each after it 7 more, and every reel rests
// from the tenth frame of its bounce. The frame in which a spin is scored counts towards the first step of
// the next, whose reels so come to rest a frame sooner. Beneath a popup the reels stand where they are.
TEST_F(VozizE, TheReelsStepEveryThirdFrameAndStandStillUnderAPopup) {
    const auto plain = [](const slot::Window& w) {
        return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount;
    };
    forceWhere(plain, kRows);
    startSpin();
    playOut();
    const std::vector<std::optional<int>> rested{46, 67, 88, 109, 130};
    EXPECT_EQ(finished.at(0).at.reels, rested);
    std::vector<int> stops;
    for (const auto& [frame, file] : finished.at(0).at.sounds) {
        if (file == "spin_stop.mp3") stops.push_back(frame);
    }
    EXPECT_EQ(stops, (std::vector{36, 57, 78, 99, 120}));

    forceWhere(plain, kRows);
    startSpin();
    for (int frame = 0; frame < 20; ++frame) step();
    const slot::Stops at = machine().m_ReelPos;
    underAPopup(1.0f, [&] { EXPECT_EQ(machine().m_ReelPos, at); });
    playOut();
    std::vector<std::optional<int>> later;
    for (const std::optional<int>& frame : rested) later.push_back(*frame - 1 + engine::kFramesPerSecond);
    EXPECT_EQ(finished.at(1).at.reels, later);
}

// The hit and free-spin rates are steered on an outcome with a jackpot too: a hit ratio far below 100 draws
// the top row of wilds away like any other hit.
TEST_F(VozizE, AJackpotOutcomeIsStillSteeredByTheHitRate) {
    forceWhere(
        [](const slot::Window& w) { return w.count(Agent) < kUndercoverAgentCount && w.count(S) == 0; },
        kRows);
    startSpin();
    playOut();  // onto the base set
    constexpr slot::Stops kWildsOnTop{};
    expectJackpotStillSteeredByTheHitRate(kWildsOnTop);
}

// The hit and free-spin rates are steered in the base game alone: a hit drawn in the bonus or in the
// undercover respin stays however far below 100 the hit ratio is, where the base game draws it away.
TEST_F(VozizE, TheWinRateIsSteeredInTheBaseGameAlone) {
    CVozizE& vozize = machine();
    // Plays the running spin to the step that fixes its outcome, there to be a hit, and tells whether the
    // hit stands.
    const auto hitStays = [&] {
        playUntil([&] { return vozize.m_StepsLeft > 0 && vozize.FixesInNextFrame(); });
        slot::Stops hit{};
        for (int n = 1; n < 1000 && !vozize.CheckIfHitReel(hit); ++n) {
            for (int reel = 0; reel < kReels; ++reel) hit[reel] = (n * (2 * reel + 3) + reel) % kStripLength;
        }
        EXPECT_TRUE(vozize.CheckIfHitReel(hit));
        // The outcome's jump is added in that step, and from there reel r makes 7 + 7 r steps.
        for (int reel = 0; reel < kReels; ++reel) {
            vozize.m_ReelPos[reel] =
                slot::wrap(hit[reel] - vozize.m_ReelOffset[reel] - 7 - 7 * reel, kStripLength);
        }
        vozize.m_SlotProfitRatio1 = 1;
        vozize.m_SlotProfitRatio2 = 100;
        step();
        return vozize.m_Targets == hit;
    };

    startSpin();
    EXPECT_FALSE(hitStays()) << "the base game";
    playOut();

    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    startSpin();
    playUntil([&] { return vozize.m_IsSpecialMode; });
    EXPECT_TRUE(hitStays()) << "the undercover respin";
    playOut();

    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return vozize.m_FreeSpinMode && vozize.m_StepsLeft > 0; });
    EXPECT_TRUE(hitStays()) << "the bonus";
}

// The framework pays it, once, its popup opening with the score; the line itself pays nothing, and so is
// neither drawn nor counted among the won lines.
TEST_F(VozizE, FiveWildsOnALineWinTheJackpotOnce) {
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(machine().m_WinLines.empty());
    for (const int line : machine().m_WinLines) {
        EXPECT_GT(readLine(slot::LineSymbols(machine().m_Window, slot::kLines25[line]), false).pay, 0)
            << "line " << line;
    }
    EXPECT_LE(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }), 1);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
}

// The jackpot's popup pays the jackpot as it opens with the score; the lines that its wilds win beside it
// come into the balance as any win does, 0.9 s after the score, beneath that popup.
TEST_F(VozizE, AJackpotsLineWinsAreCreditedOnTheirOwnTime) {
    forceWindow({{_, _, _, _, _}, {W, W, W, W, W}, {_, _, _, _, _}});
    startSpin();
    const Money afterCharge = user().m_Coin;
    framesUntil([&] { return !traces.empty(); });
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::JackPot));
    const Money lineWin = traces.at(0).lineWin;
    ASSERT_GT(lineWin, 0);
    const Money jackpotPaid = user().m_Coin - afterCharge;
    EXPECT_GT(jackpotPaid, 0);
    EXPECT_EQ(framesUntil([&] { return user().m_Coin - afterCharge > jackpotPaid; }), 54);
    EXPECT_EQ(user().m_Coin - afterCharge, jackpotPaid + lineWin);
    playOut();
    expectBooksAgree();
}

// A line's pay: its plain wilds pay nothing where they win the jackpot, the impossible wild's pieces pay as
// wilds, and the pay table's symbol alone is priced whole.
TEST_F(VozizE, ALinesPayLeavesTheJackpotsWildsUnpaid) {
    constexpr int I = ImpossibleMiddle;
    constexpr int K = King;
    struct Case {
        std::array<int, 5> line;
        int count;
        bool party;
        Money multiple;
    } cases[]{
        {{W, W, W, W, W}, 5, false, 0},  {{W, I, W, W, W}, 5, false, 200}, {{W, 0, 0, 0, 0}, 5, false, 200},
        {{W, W, W, W, K}, 4, false, 60}, {{W, W, W, W, K}, 4, true, 0},    {{W, I, W, W, K}, 4, true, 60},
        {{W, 0, 0, 0, 0}, 4, true, 60},  {{W, W, K, K, K}, 2, true, 1},    {{K, K, K, K, K}, 5, true, 30},
    };
    for (const Case& c : cases) {
        machine().m_IsPartyMachine = c.party;
        EXPECT_EQ(machine().getPayOut(c.line, c.count), c.multiple * machine().m_LineBet)
            << c.line[0] << c.line[1] << " " << c.count << " party " << c.party;
    }
}

// A win along the bottom row stands a row higher, clear of the symbols that won.
TEST_F(VozizE, AWinAlongTheBottomRowStandsOverTheRowAbove) {
    expectTheWinOverTheBottomRow({{_, _, _, _, _}, {_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}},
                                 "vozize-win-bottom-row");
}

// Won lines stand over the revealed agents, the impossible wild's text and the all-wins multiplier, and over
// the numbers at their ends.
TEST_F(VozizE, WonLinesAreDrawnOverTheFeaturesPicturesAndTheirNumbers) {
    const CVozizE& vozize = machine();
    const int lines = vozize.m_WinLineDrawer->zOrder();
    ASSERT_EQ(vozize.m_WinLineDrawer->parent(), vozize.m_MachineLayer);
    // The agents' layer, and the one over it that the impossible wild's text stands on.
    const engine::Node* agents = vozize.m_HoldIcon[0][0]->parent();
    EXPECT_GT(lines, agents->zOrder());
    EXPECT_GT(lines, agents->zOrder() + 1);
    const engine::Sprite* badge = nullptr;
    for (const auto& child : vozize.m_MachineLayer->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->texture() && sprite->texture()->path().ends_with("bonus/CX2.png"))
            badge = sprite;
    }
    ASSERT_NE(badge, nullptr);
    EXPECT_GT(lines, badge->zOrder());
    ASSERT_FALSE(vozize.m_LineNumbers.empty());
    for (const engine::Sprite* number : vozize.m_LineNumbers) EXPECT_LT(number->zOrder(), lines);
}

// A reel's stop sound is chosen in the frame it lands, before that frame draws it: the choice reads the
// scatters at the reels' stops, not the window drawn a step short. The play strips give the second reel no
// scatter, so the opening strips (a scatter at entry 12 of reels 2 to 4) stand in.
TEST_F(VozizE, TheStopSoundReadsTheScattersAtTheReelsStops) {
    constexpr int kScatterAt = 12;
    struct Case {
        int reel;        // the reel landing
        int landingRow;  // where its scatter stands, -1 one step short of the window
        int scatter;
    };
    const Case cases[]{
        {1, kRows - 1, 1}, {1, 0, 1}, {1, -1, 0}, {2, kRows - 1, 1}, {3, 0, 1}, {3, -1, 0},
    };
    CVozizE& vozize = machine();
    ASSERT_EQ(vozize.m_ReelArray.at(1, kScatterAt), S);
    const slot::Stops opening = vozize.m_ReelPos;
    for (const Case& c : cases) {
        slot::Stops stops = opening;
        for (int reel = 1; reel < c.reel; ++reel) stops[reel] = kScatterAt - 1;  // on the middle row
        stops[c.reel] = kScatterAt - c.landingRow;
        slot::Stops shortOf = stops;
        shortOf[c.reel] = stops[c.reel] - 1;
        vozize.m_ReelPos = stops;
        vozize.m_Window = vozize.WindowAt(shortOf);
        EXPECT_EQ(vozize.CheckScatter(c.reel), c.scatter) << "reel " << c.reel << ", row " << c.landingRow;
    }
    vozize.m_ReelPos = opening;
    vozize.RedisplayReel();
}

// Every agent and character turns undercover and is held for a free respin, after which all of them reveal
// one identity and count as it.
TEST_F(VozizE, FourAgentsRespinTheReelsAroundTheirUndercoverCells) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    machine().m_PaidSpinCount = 0;
    startSpin();
    playUntil([&] { return machine().m_IsUndercoverShown; });
    EXPECT_THAT(log(), testing::HasSubstr("OnEnterFrame: Undercovermode"));
    // The holder's own animation plays behind them, centred on the reels' back.
    const engine::Animation* holder = machine().m_UndercoverHolder;
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->hasTimeline("agent_fix"));
    EXPECT_EQ(holder->runningTimeline(), "agent_fix");
    EXPECT_NEAR(holder->position().x, machine().m_BgBack->boundingBox().center().x, 1);
    EXPECT_NEAR(holder->position().y, machine().m_BgBack->boundingBox().center().y, 1);
    // Over the frame and beneath the console, whose won lines' numbers stand over it in turn.
    EXPECT_TRUE(test::drawnOver(*holder, *machine().m_BgFront));
    EXPECT_TRUE(test::drawnOver(*machine().m_BgMenu, *holder));
    EXPECT_TRUE(test::drawnOver(*machine().m_LineNumbers.front(), *machine().m_BgMenu));
    // The agents and their hold frames stand on the reels: beneath the frame, and so the console, and the
    // holder's glow.
    const slot::Cell turned = machine().m_UndercoverCells.front();
    for (const CSlotIcon* onTheReels : {machine().m_UndercoverIcon[turned.reel][turned.row],
                                        machine().m_HoldIcon[turned.reel][turned.row]}) {
        EXPECT_TRUE(test::drawnOver(*machine().m_BgFront, *onTheReels));
        EXPECT_TRUE(test::drawnOver(*holder, *onTheReels));
    }
    wait(1.5);
    screenshot("vozize-undercover");
    // Each held cell's frame has landed over it, centred on the cell.
    for (const slot::Cell cell : machine().m_UndercoverCells) {
        const CSlotIcon* hold = machine().m_HoldIcon[cell.reel][cell.row];
        const engine::Size size = hold->contentSize() * hold->scale();
        const engine::Vec2 anchor = hold->anchorPoint();
        const engine::Vec2 middle =
            hold->position() + engine::Vec2{size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)};
        EXPECT_NEAR(middle.x, machine().m_Layout.cellInWindow(cell).x, 1);
        EXPECT_NEAR(middle.y, machine().m_Layout.cellInWindow(cell).y, 1);
        EXPECT_FLOAT_EQ(hold->scale(), 1.06f);
    }
    const slot::Window first = traces.at(0).window;
    playUntil([&] { return traces.size() == 2; });
    wait(1.2);
    screenshot("vozize-undercover-revealed");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2);
    const slot::Window& respin = traces[1].window;
    std::set<int> revealed;
    int cells = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!turnsUndercover(first[reel][row])) continue;
            ++cells;
            revealed.insert(respin[reel][row]);
        }
    }
    EXPECT_GE(cells, kUndercoverAgentCount);
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_THAT(*revealed.begin(), testing::AllOf(testing::Ge(Doctor), testing::Le(Housekeeper)));
    EXPECT_EQ(respin.count(Agent) + respin.count(S), 0);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_EQ(featureCount("undercover"), 1);
    EXPECT_FALSE(machine().m_IsSpecialMode);
    EXPECT_EQ(machine().m_PaidSpinCount, 2);  // the respin counts towards experience too
    // The revealed agents stay until the next spin.
    EXPECT_FALSE(machine().m_Held.empty());
    spin();
    EXPECT_TRUE(machine().m_Held.empty());
    EXPECT_EQ(machine().m_UndercoverHolder, nullptr);
}

// Through the respin the reels run beneath the undercover agents: every cell is drawn in every frame until
// the respin is scored, when the revealed cells show their identity alone. Its outcome is steered on the
// windows as the strips give them.
TEST_F(VozizE, TheRespinsReelsRunBeneathTheUndercoverAgents) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode; });
    const std::vector<slot::Cell> turned = machine().m_UndercoverCells;
    ASSERT_FALSE(turned.empty());
    int frames = 0, empty = 0;
    while (traces.size() < 2) {
        const slot::Stops stops = machine().m_ReelPos;
        EXPECT_EQ(machine().WindowAt(stops), machine().m_ReelArray.window(stops, kRows)) << frames;
        step();
        if (traces.size() == 2) break;
        ++frames;
        for (const slot::Cell cell : turned) {
            if (machine().IconAt(cell) == nullptr) ++empty;
        }
    }
    EXPECT_GT(frames, 120);
    EXPECT_EQ(empty, 0);
    for (const slot::Cell cell : turned) EXPECT_EQ(machine().IconAt(cell), nullptr);
    playOut();
    expectBooksAgree();
}

// The respin starts 2 s after the cells turn undercover, under a popup too, with its sounds; its reels stand
// until the popup closes.
TEST_F(VozizE, TheUndercoverRespinStartsOnItsTimeUnderAPopup) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; });
    framesUntil([&] { return machine().m_IsUndercoverShown; });
    std::vector<std::string> heard;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { heard.emplace_back(path.substr(path.rfind('/') + 1)); });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return machine().m_IsSpecialMode; }), 120);
        EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
        EXPECT_THAT(heard, testing::Contains("respin.mp3"));
        const slot::Stops stood = machine().m_ReelPos;
        wait(1);
        EXPECT_EQ(machine().m_ReelPos, stood);
    });
    engine::Audio::instance().setListener({});
    const slot::Stops stood = machine().m_ReelPos;
    EXPECT_LE(framesUntil([&] { return machine().m_ReelPos != stood; }), 3);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 2u);
}

// Every agent and character turns undercover with a shot, and no other symbol does; its agent, drawn alone in
// the cell, turns 0.4 s later, and its hold frame lands over it from 1.0 s to 1.3 s, when the frames lock
// with their sound.
TEST_F(VozizE, EachCharacterTurnsUndercoverWithAShotAndIsHeldOnTime) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount &&
                   w.count(Doctor) + w.count(Police) > 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_SpinState != slot::SpinState::Spinning; });
    std::map<std::string, std::vector<int>> heard;
    int frame = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        heard[std::string(path.substr(path.rfind('/') + 1))].push_back(frame);
    });
    framesUntil([&] { return machine().m_IsUndercoverShown; });

    std::vector<slot::Cell> characters;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (turnsUndercover(traces.at(0).window[reel][row])) characters.push_back({reel, row});
        }
    }
    EXPECT_THAT(machine().m_UndercoverCells, testing::UnorderedElementsAreArray(characters));
    const slot::Cell cell = characters.front();
    const CSlotIcon* agent = machine().m_UndercoverIcon[cell.reel][cell.row];
    const CSlotIcon* hold = machine().m_HoldIcon[cell.reel][cell.row];
    EXPECT_EQ(agent->m_Id, undercoverIconOf(traces.at(0).window[cell]));
    EXPECT_TRUE(hold->isVisible());
    // Only their undercover agents show in those cells: the reels draw nothing beneath them.
    for (const slot::Cell at : characters)
        EXPECT_EQ(machine().IconAt(at), nullptr) << at.reel << "," << at.row;
    EXPECT_EQ(machine().m_Window, traces.at(0).window);
    // Frame by frame from the turn: the first that shows the agent's next picture (0.1 s after it starts),
    // and the first and last in which the hold frame moves.
    const engine::SpriteFrame* shown = agent->frame();
    int turned = 0, landing = 0, landed = 0;
    for (frame = 1; frame <= 2 * engine::kFramesPerSecond && !machine().m_IsSpecialMode; ++frame) {
        const auto [opacity, scale] = std::pair{hold->opacity(), hold->scale()};
        step();
        if (!turned && agent->frame() != shown) turned = frame;
        if (hold->opacity() != opacity || hold->scale() != scale) {
            if (!landing) landing = frame;
            landed = frame;
        }
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(turned, 30);
    EXPECT_EQ(landing, 61);
    EXPECT_EQ(landed, 78);
    EXPECT_EQ(hold->opacity(), 255);
    EXPECT_FLOAT_EQ(hold->scale(), 1.06f);
    EXPECT_EQ(heard["gun.mp3"], std::vector<int>(characters.size(), 0));
    EXPECT_EQ(heard["fixUndercover.mp3"], std::vector<int>(characters.size(), 78));
    // The respin's reels start to its own sound in place of the spin's.
    EXPECT_EQ(heard["respin.mp3"], std::vector<int>{120});
    EXPECT_EQ(heard["spin.mp3"], std::vector<int>{});

    // Revealed, a cell off the winning lines keeps its identity without the loop; the identity shows alone,
    // with nothing of the reels beneath it.
    playUntil([&] { return traces.size() == 2; });
    wait(1.5);
    for (const slot::Cell at : characters) {
        const CSlotIcon* identity = machine().m_UndercoverIcon[at.reel][at.row];
        ASSERT_TRUE(identity && identity->isVisible());
        EXPECT_EQ(machine().IconAt(at), nullptr) << at.reel << "," << at.row;
        EXPECT_EQ(identity->m_Id, identityOf(machine().m_RevealKind));
        const bool won = std::ranges::find(machine().m_HitList, at) != machine().m_HitList.end();
        EXPECT_EQ(identity->frame()->name().starts_with("icon_agent_"), won) << at.reel << "," << at.row;
    }
    playOut();
    expectBooksAgree();
}

int winningLines(const slot::Window& window) {
    int lines = 0;
    for (const slot::PayLine& rows : slot::kLines25)
        lines += readLine(slot::LineSymbols(window, rows), false).pay > 0;
    return lines;
}

Money linePays(const slot::Window& window) {
    Money pay = 0;
    for (const slot::PayLine& rows : slot::kLines25)
        pay += readLine(slot::LineSymbols(window, rows), false).pay;
    return pay;
}

// The identity that the generator's next draw gives, as a score draws it.
int nextIdentity() {
    core::Random next = core::random();
    return identityOf(revealKind(static_cast<float>(next.next()) * 0x1p-31f));
}

// The window as a respin whose outcome is fixed now will score it: its undercover cells reveal the identity
// of the next draw, which its score makes.
slot::Window revealedOver(const std::vector<slot::Cell>& undercover, const slot::Window& w) {
    EXPECT_FALSE(undercover.empty());
    slot::HeldCells revealed;
    for (const slot::Cell cell : undercover) revealed.holdOverlaid(cell, symbolOfIdentity(nextIdentity()));
    return revealed.over(w);
}

// The respin is free: it starts on its time though the chips left after the spin that won it fall short of
// another bet, with no offer or shop in its way.
TEST_F(VozizE, TheRespinStartsThoughTheChipsFallShortOfABet) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount &&
                   linePays(w) < kLines;
        },
        kRows);
    user().m_Coin = machine().TotalBet();
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode || traces.size() == 2; });
    EXPECT_LT(machine().Balance(), machine().TotalBet());
    EXPECT_TRUE(machine().m_IsSpecialMode);
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_FALSE(machine().m_IsCoinCheckPending);
    EXPECT_EQ(account().bet, machine().TotalBet());
}

// Every score draws an identity, a spin without undercover agents too; a respin's agents reveal the one that
// its own score draws and are scored as that character.
TEST_F(VozizE, EveryScoreDrawsAnIdentityAndARespinRevealsItsOwn) {
    std::vector<int> drawn;
    const auto noted = [&](auto wanted) {
        return [&drawn, wanted](const slot::Window& w) {
            if (!wanted(w)) return false;
            drawn.push_back(nextIdentity());
            return true;
        };
    };
    const auto plain = [](const slot::Window& w) {
        return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount;
    };
    for (int spin = 0; spin < 10; ++spin) {
        forceWhere(noted(plain), kRows);
        startSpin();
        playOut();
        EXPECT_EQ(identityOf(machine().m_RevealKind), drawn.back()) << spin;
    }
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    forceWhere(noted([](const slot::Window&) { return true; }), kRows);
    traces.clear();
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    ASSERT_FALSE(machine().m_UndercoverCells.empty());
    for (const slot::Cell cell : machine().m_UndercoverCells) {
        EXPECT_EQ(machine().m_UndercoverIcon[cell.reel][cell.row]->m_Id, drawn.back());
        EXPECT_EQ(traces[1].window[cell], symbolOfIdentity(drawn.back()));
    }
    playOut();
    expectBooksAgree();
}

// For the hit rate, four agents are a hit though no line pays; three are not.
TEST_F(VozizE, FourAgentsAreAHitWithoutAPayingLine) {
    CVozizE& vozize = machine();
    startSpin();
    playOut();  // onto the base set
    const auto showsAgent = [&](int reel, int stop) {
        for (int row = 0; row < kRows; ++row) {
            if (vozize.m_ReelArray.at(reel, stop + row) == Agent) return true;
        }
        return false;
    };
    std::optional<slot::Stops> found[2];  // four agents, three
    slot::Stops stops{};
    for (stops[0] = 0; stops[0] < kStripLength; ++stops[0]) {
        for (stops[1] = 0; stops[1] < kStripLength; ++stops[1]) {
            if (!showsAgent(0, stops[0]) || !showsAgent(1, stops[1])) continue;
            for (stops[2] = 0; stops[2] < kStripLength; ++stops[2]) {
                for (stops[3] = 0; stops[3] < kStripLength; ++stops[3]) {
                    for (stops[4] = 0; stops[4] < kStripLength; ++stops[4]) {
                        const slot::Window window = vozize.WindowAt(stops);
                        const int agents = window.count(Agent);
                        if (agents < 3 || agents > 4 || found[4 - agents] || linePays(window) > 0) continue;
                        found[4 - agents] = stops;
                    }
                }
            }
        }
    }
    ASSERT_TRUE(found[0] && found[1]);
    EXPECT_TRUE(vozize.CheckIfHitReel(*found[0]));
    EXPECT_FALSE(vozize.CheckIfHitReel(*found[1]));
}

// The spin is handed over to the undercover mode a frame after the stop without a win, or after the win's
// 1.1 s; the cells turn half a second later, or 1.5 s after a win. The respin starts in the frame 2 s later
// that readies it.
TEST_F(VozizE, TheUndercoverRespinStartsTwoSecondsAfterTheCellsTurn) {
    const struct {
        bool lineWin;
        int toTurn;  // frames from the score
    } cases[]{{false, 1 + 30}, {true, 66 + 90}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const Money pays = linePays(w);
                return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount &&
                       (pays > 0) == c.lineWin && pays <= 10 * kLines;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        EXPECT_EQ(framesUntil([&] { return machine().m_IsUndercoverShown; }), c.toTurn) << c.lineWin;
        EXPECT_EQ(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }),
                  2 * engine::kFramesPerSecond);
        EXPECT_TRUE(machine().m_IsSpecialMode);
        playOut();
        expectBooksAgree();
    }
}

// Three scatters and two bonus spins that start nothing: the third counts its wins twice.
struct VozizEAtX2 : VozizE {
    void forceTheBonusToItsThirdSpin() {
        const auto quiet = [](const slot::Window& w) {
            return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0;
        };
        forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
        forceWhere(quiet, kRows);
        forceWhere(quiet, kRows);
    }
};

// A multiplied win is shown plain, then counted on to the whole a second after the score, its count starting
// 0.001 s later: its first step comes on the third frame after that second, beneath a popup too.
TEST_F(VozizEAtX2, AMultipliedWinCountsOnASecondAfterTheScore) {
    forceTheBonusToItsThirdSpin();
    const auto multipliedWin = [](const slot::Window& w) {
        return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && linePays(w) > 0 &&
               linePays(w) < 3 * kLines;
    };
    forceWhere(multipliedWin, kRows);
    forceWhere(multipliedWin, kRows);
    startSpin();
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "beneath a popup" : "in the open");
        const std::size_t scored = beneathAPopup ? 5 : 4;
        playUntil([&] { return traces.size() == scored - 1 && machine().m_StepsLeft > 0; });
        framesUntil([&] { return traces.size() == scored; });
        ASSERT_GE(machine().m_AllWinMulti, 2);
        const Money plain = machine().m_TotalWinMoney / machine().m_AllWinMulti;
        EXPECT_EQ(machine().m_WinCounter->value(), plain);
        EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->value() > plain; }, beneathAPopup),
                  engine::kFramesPerSecond + 3);
    }
    playOut();
    expectBooksAgree();
}

// In the bonus a multiplied win counts up from its plain amount a second after the score; four agents turn
// undercover 1.5 s after that count has ended, not after the result's own 1.6 s.
TEST_F(VozizEAtX2, TheUndercoverModeWaitsForAMultipliedWinsCount) {
    forceTheBonusToItsThirdSpin();
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(Bomb) == 0 && linePays(w) > 0 &&
                   linePays(w) < 3 * kLines;
        },
        kRows);
    startSpin();
    playUntil([&] { return traces.size() == 3; });
    framesUntil([&] { return traces.size() == 4; });
    ASSERT_GE(machine().m_AllWinMulti, 2);
    EXPECT_EQ(framesUntil([&] { return machine().IsWinCounting(); }), engine::kFramesPerSecond);
    EXPECT_GT(framesUntil([&] { return !machine().IsWinCounting(); }), 36) << "the count outlasts the result";
    EXPECT_EQ(framesUntil([&] { return machine().m_IsUndercoverShown; }), 90);
    playOut();
    expectBooksAgree();
}

// A base win of twelve total bets or more opens the big win once, whose time the features wait on, and is
// credited once.
TEST_F(VozizE, ABigWinIsSharedAndCreditedOnce) {
    forceWhere(
        [](const slot::Window& w) {
            return linePays(w) >= 12 * kLines && w.count(W) < kReels &&
                   w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount;
        },
        kRows);
    spin();
    EXPECT_GT(machine().m_BigWinTime, 0);
    EXPECT_EQ(featureCount("big_win"), 1);
    const Money win = traces.at(0).lineWin;
    EXPECT_TRUE(machine().CheckBigHitMission(win));
    EXPECT_EQ(account().won, win);
    expectBooksAgree();
}

using VozizEBigWins = test::Machine<CVozizE, test::everyWinIsBig<title>>;

// A big win's result is shown 2.1 s from its score, beneath its own popup too; under auto-play the next spin
// comes in the first frame after the popup closes.
TEST_F(VozizE, ABigWinsSpinEndsOnItsTimeBeneathItsPopupAndAutoPlayGoesOnAsItCloses) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(S) < kScatterCount && w.count(Agent) < kUndercoverAgentCount &&
                   linePays(w) >= 12 * kLines && linePays(w) <= 1000 * kLines && w.count(W) < kReels;
        },
        kRows);
    machine().m_IsAuto = true;
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_EQ(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; }), 126);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    wait(1);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle) << "no spin starts beneath the popup";
    ui::popupManager().RemoveAllPopup();
    EXPECT_EQ(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }), 1);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// A big win holds back the bonus for three seconds from its score, not from the look for its popup.
TEST_F(VozizEBigWins, TheBonusWaitsThreeSecondsFromABigWinsScore) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(S) >= kScatterCount && w.count(Agent) < kUndercoverAgentCount && linePays(w) > 0 &&
                   w.count(W) < kReels;
        },
        kRows);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_GT(machine().m_BigWinTime, 0);
    // More than 3000 ms: the frame after the 180th.
    EXPECT_EQ(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }),
              3 * engine::kFramesPerSecond + 1);
    playOut();
    expectBooksAgree();
}

// A respin win of 100 line bets or more is counted in line by line; what is credited is the win as scored.
// The win sound starts once for each line shown alone, all as the count begins.
// Four agents, and a respin whose win of a hundred line bets or more is on `lines` lines or more.
struct VozizELineByLine : VozizE {
    void forceALargeRespinWin(int lines) {
        forceWhere(
            [](const slot::Window& w) {
                return w.count(Agent) >= kUndercoverAgentCount && w.count(S) < kScatterCount;
            },
            kRows);
        forceWhere(
            [this, lines](const slot::Window& w) {
                const slot::Window held = revealedOver(machine().m_UndercoverCells, w);
                return linePays(held) >= kLineByLineFrom && winningLines(held) >= lines;
            },
            kRows);
    }
};

TEST_F(VozizELineByLine, ALargeRespinWinIsCountedLineByLineAndCreditedOnceAsScored) {
    forceALargeRespinWin(3);
    startSpin();
    framesUntil([&] { return traces.size() == 2; });
    EXPECT_TRUE(machine().m_IsDrawingOneLine);
    // The first line stands alone for 0.6 s before the counter counts its share.
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->isVisible(); }), 36);
    wait(0.1);
    screenshot("vozize-line-by-line");
    // A second after the reveal, each winning identity loops its character's own win animation.
    wait(0.4);
    int looping = 0;
    for (const slot::Cell cell : machine().m_HitList) {
        const CSlotIcon* icon = machine().m_UndercoverIcon[cell.reel][cell.row];
        if (!icon || !icon->isVisible()) continue;
        ++looping;
        EXPECT_THAT(icon->frame()->name(), testing::StartsWith("icon_agent_"))
            << cell.reel << "," << cell.row;
    }
    EXPECT_GT(looping, 0);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("line_by_line"), 1);
    EXPECT_THAT(log(), testing::HasSubstr("Now IncreaseCount = 1, resumeMoney = "));
    EXPECT_GE(traces[1].lineWin, kLineByLineFrom * machine().m_LineBet);
    EXPECT_EQ(account().won, traces[0].lineWin + traces[1].lineWin);
    const std::vector<int> sounds = soundFrames(finished.at(1), "win.mp3");
    EXPECT_EQ(std::ssize(sounds), winningLines(traces[1].window) - 1);
    EXPECT_THAT(sounds, testing::Each(sounds.front()));
}

// Each line of a large respin win stands alone 0.6 s after the one before, the numbers of the lines shown so
// staying lit, the counter showing 0.6 s after the first and all lines together 0.6 s after the last alone;
// all on time beneath a popup too.
TEST_F(VozizELineByLine, ALargeRespinWinsLinesComeOneByOneOnTimeTheirNumbersStayingLit) {
    for (const bool beneathAPopup : {false, true}) {
        SCOPED_TRACE(beneathAPopup ? "beneath a popup" : "in the open");
        forceALargeRespinWin(4);
        startSpin();
        const std::size_t scored = traces.size() + 2;
        playUntil([&] { return traces.size() == scored - 1; });
        framesUntil([&] { return traces.size() == scored; });
        const std::vector<int> lines = machine().m_WinLines;
        ASSERT_GE(lines.size(), 4u);
        const auto lit = [&](std::size_t shown) {
            return machine().m_LineNumbers[lines[shown]]->isVisible();
        };
        EXPECT_EQ(framesUntil([&] { return lit(0); }), 0);
        const auto played = [&](const std::function<void()>& play) {
            beneathAPopup ? playUnderAPopup(play) : play();
        };
        played([&] {
            for (std::size_t shown = 1; shown + 1 < lines.size(); ++shown) {
                EXPECT_EQ(framesUntil([&] { return lit(shown); }), 36) << shown;
                if (shown == 1) {
                    EXPECT_TRUE(machine().m_WinCounter->isVisible());
                }
                for (std::size_t before = 0; before < shown; ++before) EXPECT_TRUE(lit(before)) << before;
                EXPECT_EQ(machine().m_WinLineDrawer->visibleCount(), 1);
            }
            EXPECT_EQ(framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 1; }), 36);
        });
        playOut();
    }
    expectBooksAgree();
}

// Once all the lines are drawn together the counter counts on at once, with no start delay of its own: its
// first step comes 0.02 s later, on the second frame.
TEST_F(VozizELineByLine, TheLinesDrawnTogetherCountOnAtOnce) {
    forceALargeRespinWin(3);
    startSpin();
    framesUntil([&] { return traces.size() == 2; });
    framesUntil([&] { return machine().m_WinLineDrawer->visibleCount() > 1; });
    const Money left = machine().m_WinCounter->remaining();
    ASSERT_GT(left, 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_WinCounter->remaining() < left; }), 2);
    playOut();
    expectBooksAgree();
}

// In the bonus the respin's win is judged as multiplied: 50 line bets at x2 are counted in line by line.
TEST_F(VozizEAtX2, AMultipliedBonusRespinWinOfAHundredLineBetsIsCountedLineByLine) {
    forceTheBonusToItsThirdSpin();
    forceWhere(
        [](const slot::Window& w) {
            int turning = 0;
            for (int symbol = Agent; symbol <= Housekeeper; ++symbol) turning += w.count(symbol);
            return w.count(Agent) == kUndercoverAgentCount && turning == kUndercoverAgentCount &&
                   w.count(Bomb) == 0;
        },
        kRows);
    forceWhere(
        [this](const slot::Window& w) {
            const Money pays = linePays(revealedOver(machine().m_UndercoverCells, w));
            return pays >= kLineByLineFrom / 2 && pays < kLineByLineFrom && w.count(Bomb) == 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return traces.size() == 5; });
    EXPECT_EQ(featureCount("undercover"), 1);
    EXPECT_EQ(machine().m_AllWinMulti, 2);
    EXPECT_TRUE(machine().m_IsDrawingOneLine);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("line_by_line"), 1);
}

// When the last bonus spin's respin is counted line by line, the bonus's end waits for its result's time and
// two seconds more from the moment the lines are all drawn together (the lines drawn alone are waited for
// twice), or from the close of a popup that stands then.
TEST_F(VozizE, TheBonusEndsAfterALineByLineRespinWaitsItsTimeFromTheLinesDrawnTogether) {
    const auto quiet = [](const slot::Window& w) {
        return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && w.count(S) < kScatterCount;
    };
    // Frames that a popup, open from the score, stands after the lines are drawn together: the end is looked
    // for by the machine's frames, so its time counts from the popup's close.
    for (const int popupAfter : {0, 60}) {
        forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
        for (int spin = 1; spin < kBonusSpinTotal; ++spin) forceWhere(quiet, kRows);
        forceWhere(
            [](const slot::Window& w) {
                int turning = 0;
                for (int symbol = Agent; symbol <= Housekeeper; ++symbol) turning += w.count(symbol);
                return w.count(Agent) == kUndercoverAgentCount && turning == kUndercoverAgentCount &&
                       w.count(Bomb) == 0 && w.count(S) < kScatterCount;
            },
            kRows);
        forceWhere(
            [this](const slot::Window& w) {
                const slot::Window held = revealedOver(machine().m_UndercoverCells, w);
                const Money pays = linePays(held) * std::max(machine().m_AllWinMulti, 1);
                return pays >= kLineByLineFrom && pays < slot::kBigWinBets * kLines &&
                       winningLines(held) >= 3 && w.count(Bomb) == 0;
            },
            kRows);
        traces.clear();
        startSpin();
        playUntil([&] { return traces.size() == kBonusSpinTotal + 1 && machine().m_StepsLeft > 0; });
        framesUntil([&] { return traces.size() == kBonusSpinTotal + 2; });
        ASSERT_TRUE(machine().m_IsDrawingOneLine);
        ASSERT_EQ(machine().m_BonusSpinCount, 0);
        const int alone = static_cast<int>(machine().m_WinLines.size()) - 1;
        if (popupAfter > 0) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        const int drawnTogether = framesUntil([&] { return !machine().m_IsDrawingOneLine; });
        EXPECT_EQ(drawnTogether, alone * 36);
        if (popupAfter > 0) {
            step(popupAfter);
            ui::popupManager().RemoveAllPopup();
        }
        // Its time: 1 s for a respin, 1 s and 0.6 s a line alone for the count; then 2 s. After a popup it
        // counts from the first frame that the machine sees again, the one after the close.
        const int seen = popupAfter > 0 ? 1 : 0;
        EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), seen + 240 + alone * 36)
            << popupAfter;
        playOut();
        expectBooksAgree();
    }
}

// Opened by the test, into a granted event whose one spin wins the bonus: the event's badge gives way to the
// bonus's panels and comes back with the base look.
// The event's badge gives way to the bonus screen and comes back with the base look while the event has
// spins left; a spent event's stays away, to end at the next spin.
class VozizEEvent : public test::MachineStage, protected test::EventPorts {
protected:
    bool badgeShownWithTheBaseLook(int eventSpins) {
        grant(server(), title().gameType, 1'000, eventSpins);
        open(title());
        forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
        auto& machine = dynamic_cast<CVozizE&>(room());
        EXPECT_NE(machine.m_SuperFreeSpinBadge, nullptr);
        if (!machine.m_SuperFreeSpinBadge) return false;
        playUntil([&] { return machine.m_FreeSpinMode; });
        wait(1.2f);  // the bonus screen is set up
        EXPECT_FALSE(machine.m_SuperFreeSpinBadge->isVisible());
        playUntil([&] { return machine.m_BonusSpinCount < 0; });
        return machine.m_SuperFreeSpinBadge->isVisible();
    }
};

TEST_F(VozizEEvent, WithASpinLeftTheBadgeComesBackWithTheBaseLook) {
    EXPECT_TRUE(badgeShownWithTheBaseLook(2));
    screenshot("vozize-event-base-look");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(results.size(), 1);
}

TEST_F(VozizEEvent, SpentTheBadgeStaysAwayAfterTheBonus) {
    EXPECT_FALSE(badgeShownWithTheBaseLook(1));
    // Nor does the base game's return bring it back before the next spin ends the event.
    EXPECT_FALSE(eventBadgeShownUntilItEnds());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(results.size(), 1);
}

// The spin start that ends a spent event clears the last spin's show as any start does: its lines, their
// numbers and its win go as the event's result shows.
TEST_F(VozizEEvent, TheSpinThatEndsASpentEventClearsTheLastWin) {
    grant(server(), title().gameType, 1'000, 1);
    open(title());
    auto& machine = dynamic_cast<CVozizE&>(room());
    forceWindow({{_, _, _, _, _}, {_, _, _, _, _}, {Ace, Ace, Ace, Jack, Queen}});
    tap(machine.m_SpinButton);
    playUntil([&] { return !traces.empty(); });
    ASSERT_GT(machine.m_WinLineDrawer->visibleCount(), 0);
    playUntil([&] { return !results.empty(); });
    EXPECT_EQ(machine.m_SpinState, slot::SpinState::Idle);
    EXPECT_EQ(machine.m_WinLineDrawer->visibleCount(), 0);
    for (const engine::Sprite* number : machine.m_LineNumbers) EXPECT_FALSE(number->isVisible());
    EXPECT_FALSE(machine.m_WinCounter->isVisible());
    playOut();
    expectBooksAgree();
}

// Five bonus spins, one more for a bomb; the bar raises the multiplier, which multiplies each win.
TEST_F(VozizE, ThreeScattersPlayTheBonusMode) {
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode; });
    settle();
    const Money beforeBonus = account().won;
    wait(1.5);
    screenshot("vozize-bonus-intro");
    const CAniFileObserver* intro = nullptr;
    for (const auto& child : machine().m_MachineLayer->children()) {
        const auto* observer = dynamic_cast<const CAniFileObserver*>(child.get());
        if (observer && observer->isVisible()) intro = observer;
    }
    ASSERT_TRUE(intro && intro->node());
    EXPECT_EQ(intro->node()->runningTimeline(), "bonus_in");
    EXPECT_FLOAT_EQ(intro->scale(), 1.25f) << "the intro plays a quarter larger than its file";
    playUntil([&] { return traces.size() == 2; });
    EXPECT_EQ(machine().m_MultiCount, 1);
    wait(0.5);
    screenshot("vozize-bonus-spin");
    playUntil([&] { return traces.size() == 5; });
    EXPECT_EQ(machine().m_AllWinMulti, 2);
    int freeSpinsLeft = 0;
    playUntil([&] {
        freeSpinsLeft = std::max(freeSpinsLeft, machine().m_FreeSpinLeft);
        return !machine().m_FreeSpinMode;
    });
    EXPECT_EQ(freeSpinsLeft, 0) << "the bonus has a counter of its own";
    wait(1);
    screenshot("vozize-bonus-result");
    const std::vector<Money> onTheResult = amountsShown();
    // Once the base look is back, so are its buttons, and the pay table opens; spin and auto wait for the
    // base game.
    waitUntil([&] { return !findNode("bonus/bonus_bg.png"); });
    EXPECT_TRUE(machine().SpinButton()->isVisible());
    EXPECT_TRUE(machine().AutoButton()->isVisible());
    EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    playOut();
    expectBooksAgree();
    int bonusSpins = 0;
    for (const slot::SpinTrace& trace : traces) bonusSpins += trace.mode == "bonus";
    EXPECT_GE(bonusSpins, kBonusSpinTotal);
    EXPECT_EQ(machine().m_BonusSpinCount, -1);
    EXPECT_EQ(machine().m_AllWinMulti, 1);
    EXPECT_EQ(account().bet, machine().TotalBet());
    EXPECT_FALSE(machine().m_IsAuto);
    ASSERT_GT(account().won, beforeBonus);
    EXPECT_THAT(onTheResult, testing::Contains(account().won - beforeBonus))
        << "the result card shows what the bonus paid";
    EXPECT_THAT(log(), testing::HasSubstr("Set Scheduler"));
}

// The intro locks the controls and the top bar; the spin and auto buttons leave only as the bonus screen is
// set up, a second in.
TEST_F(VozizE, TheBonusHidesTheSpinButtonsAsItsScreenIsSetUp) {
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode; });
    step();
    for (const CVMButton* button : {machine().m_SpinButton, machine().m_AutoButton}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    wait(0.9f);
    screenshot("vozize-bonus-intro-locked");
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    wait(0.2f);
    screenshot("vozize-bonus-set-up");
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().m_AutoButton->isVisible());
}

// The bonus's way in and way out keep their times under a popup: the bonus screen is set up a second into
// the intro and the spins are let go a second after it, the base look comes back two seconds into the result
// and the base game 4.5 seconds in; only the spins wait for the close.
TEST_F(VozizE, TheBonusComesInAndGoesOutOnTimeUnderAPopup) {
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode; });
    const std::size_t spins = traces.size();
    playUnderAPopup([&] {
        wait(1.1f);
        EXPECT_FALSE(machine().m_SpinButton->isVisible()) << "the bonus screen is set up";
        playUntil([&] { return log().find("Set Scheduler") != std::string::npos; });
        wait(1);
        EXPECT_EQ(traces.size(), spins) << "no bonus spin under the popup";
    });
    playUntil([&] { return !machine().m_FreeSpinMode; });
    underAPopup(4.6f, [&] {
        EXPECT_EQ(machine().m_BonusSpinCount, -1) << "the base look is back";
        EXPECT_TRUE(machine().m_SpinButton->isEnabled()) << "the base game is back";
    });
    playOut();
    expectBooksAgree();
}

// Without a big win the scatters' show and the bonus's start are timed from the score, the result's time
// first, and go on under a popup that opens as the result is scored; only the bonus spins wait for its close.
TEST_F(VozizE, TheBonusStartsOnItsTimeFromTheScoreUnderAPopup) {
    const struct {
        bool lineWin;
        int toScatters, toStart;  // frames from the score
    } cases[]{{false, 0, 63}, {true, 66, 129}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const Money pays = linePays(w);
                return w.count(S) >= kScatterCount && w.count(W) < kReels && (pays > 0) == c.lineWin &&
                       pays <= 10 * kLines;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        playUnderAPopup([&] {
            EXPECT_EQ(framesUntil([&] { return machine().m_HitList == machine().m_Window.find(S); }),
                      c.toScatters)
                << c.lineWin;
            EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }), c.toStart - c.toScatters)
                << c.lineWin;
        });
        playUntil([&] { return !machine().m_FreeSpinMode; });
        playOut();
        expectBooksAgree();
    }
}

// While the notice of a login elsewhere stands, neither the bonus nor the undercover mode begins, however
// long; each comes on its time from the notice's close. The notice opens as a winning spin is scored, while
// its win is shown and before either is due.
TEST_F(VozizE, NoFeatureBeginsBeneathTheNoticeOfALoginElsewhere) {
    const struct {
        int scatters, agents;
        std::function<bool(const CVozizE&)> begun;
        int toBegin;  // frames from the notice's close
    } cases[]{
        {kScatterCount, 0, [](const CVozizE& m) { return m.m_FreeSpinMode; }, 64},
        {0, kUndercoverAgentCount, [](const CVozizE& m) { return m.m_IsUndercoverShown; }, 91},
    };
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const Money pays = linePays(w);
                return (w.count(S) >= kScatterCount) == (c.scatters > 0) &&
                       (w.count(Agent) >= kUndercoverAgentCount) == (c.agents > 0) && pays > 0 &&
                       pays <= 10 * kLines;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::DuplicateLogin);
        step(600);
        EXPECT_FALSE(c.begun(machine())) << c.scatters;
        ui::popupManager().RemoveAllPopup();
        EXPECT_EQ(framesUntil([&] { return c.begun(machine()); }), c.toBegin) << c.scatters;
        playUntil([&] { return !machine().m_FreeSpinMode && !machine().m_IsSpecialMode; });
        playOut();
        expectBooksAgree();
    }
}

// Three scatters, then bonus spins that pay nothing and start nothing.
struct VozizEQuietBonus : VozizE {
    static bool quiet(const slot::Window& w) {
        return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && linePays(w) == 0;
    }
    // The bonus up to its last spin, which is left to the test.
    void forceABonusUpToItsLastSpin() {
        forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
        for (int spin = 1; spin < kBonusSpinTotal; ++spin) forceWhere(quiet, kRows);
    }
    void startAQuietBonus() {
        forceABonusUpToItsLastSpin();
        forceWhere(quiet, kRows);
        startSpin();
    }
};

// A bonus whose every spin pays nothing ends on the result card with its 0 on the card's lower half, where
// the amount belongs, rather than on an empty band.
TEST_F(VozizEQuietBonus, ABonusThatPaidNothingShowsItsZeroOnTheResultCard) {
    startAQuietBonus();
    waitUntil([&] { return machine().m_FreeSpinMode; });
    const Money beforeBonus = account().won;
    playUntil([&] { return !machine().m_FreeSpinMode; });
    wait(1);
    screenshot("vozize-bonus-result-nothing");
    EXPECT_EQ(account().won, beforeBonus);
    EXPECT_THAT(amountsShown(), testing::Contains(0)) << "the result card shows the bonus's 0";
    playOut();
}

// Without a big win the bonus ends two seconds after its last spin's result has been shown, timed from the
// score, under a popup that opens as the last spin is scored.
TEST_F(VozizEQuietBonus, TheBonusEndsOnItsTimeFromTheLastScoreUnderAPopup) {
    startAQuietBonus();
    waitUntil([&] { return machine().m_FreeSpinMode && machine().m_BonusSpinCount == 0; });
    const std::size_t scored = traces.size() + 1;
    framesUntil([&] { return traces.size() == scored; });
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }, true), 120);
    playOut();
    expectBooksAgree();
}

// The bonus's way in and out, frame by frame: the scatters play as the result is scored, the intro starts
// 1.05 s later and the bonus screen a second into it; the result card comes 2 s after the last score, the
// base look 2 s into it and the base game, its frame loop on again, 4.5 s into it.
TEST_F(VozizEQuietBonus, TheBonusKeepsItsTimesToTheFrame) {
    const auto schedulerOn = [&] {
        int count = 0;
        for (std::size_t at = log().find("Set Scheduler"); at != std::string::npos;
             at = log().find("Set Scheduler", at + 1))
            ++count;
        return count;
    };
    startAQuietBonus();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_EQ(framesUntil([&] { return machine().m_HitList == machine().m_Window.find(S); }), 0);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode; }), 63);
    const CAniFileObserver* intro = nullptr;
    for (const auto& child : machine().m_MachineLayer->children()) {
        const auto* observer = dynamic_cast<const CAniFileObserver*>(child.get());
        if (observer && observer->isVisible()) intro = observer;
    }
    ASSERT_TRUE(intro && intro->node());
    const auto introFrames = static_cast<int>(std::ceil(intro->node()->duration("bonus_in") * 60 - 0.01f));
    const int paused = schedulerOn();
    EXPECT_EQ(framesUntil([&] { return !machine().m_SpinButton->isVisible(); }), 60);
    // The frame loop comes back a second after the intro's timeline has ended, the intro having started
    // with the bonus, a second before the screen was set up.
    EXPECT_EQ(framesUntil([&] { return schedulerOn() > paused; }), introFrames);
    waitUntil([&] { return machine().m_BonusSpinCount == 0; });
    const std::size_t scored = traces.size() + 1;
    framesUntil([&] { return traces.size() == scored; });
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 120);
    const int resumed = schedulerOn();
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusSpinCount == -1; }), 120);
    EXPECT_EQ(framesUntil([&] { return schedulerOn() > resumed; }), 150) << "the frame loop comes back";
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    playOut();
    expectBooksAgree();
}

// A multiplied win on the last bonus spin is shown for 1.6 s (0.5 s for the multiplier, 1.1 s for the win)
// and the result card comes 2 s after that, while its credit, 1.9 s after the score, is still on its way.
TEST_F(VozizEQuietBonus, TheBonusEndsTwoSecondsAfterAMultipliedLastWinsTime) {
    forceABonusUpToItsLastSpin();
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && linePays(w) > 0 &&
                   linePays(w) < 3 * kLines && w.count(S) < kScatterCount;
        },
        kRows);
    startSpin();
    waitUntil([&] { return machine().m_FreeSpinMode && machine().m_BonusSpinCount == 0; });
    const std::size_t scored = traces.size() + 1;
    framesUntil([&] { return traces.size() == scored; });
    ASSERT_GE(machine().m_AllWinMulti, 2);
    ASSERT_EQ(machine().m_BigWinTime, 0);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode; }), 36 * engine::kFramesPerSecond / 10);
    playOut();
    expectBooksAgree();
}

// A winning piece of the impossible wild wears its text and radar until it is drawn again without its win:
// in the bonus, as four agents turn undercover.
// A piece of the impossible wild is part of a paying run.
bool winsOnAnImpossiblePiece(const slot::Window& w) {
    for (const slot::PayLine& rows : slot::kLines25) {
        const slot::LineSymbols line(w, rows);
        const slot::Run run = readLine(line, false);
        for (int reel = 0; run.pay > 0 && reel < run.count; ++reel) {
            if (line[reel] >= ImpossibleTop && line[reel] <= ImpossibleBottom) return true;
        }
    }
    return false;
}

TEST_F(VozizE, TheImpossibleWildsTextGoesAsTheCellsTurnUndercover) {
    constexpr const char* kText = "bonus/CIcon_impossible-wild-text.png";
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) >= kUndercoverAgentCount && w.count(Bomb) == 0 &&
                   winsOnAnImpossiblePiece(w);
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    wait(1.0f);
    EXPECT_NE(findNode(kText), nullptr) << "the winning piece wears its text";
    playUntil([&] { return machine().m_IsUndercoverShown; });
    EXPECT_EQ(findNode(kText), nullptr);
    EXPECT_EQ(findNode("bonus/CIcon_radar.png"), nullptr);
    playOut();
    expectBooksAgree();
}

// A winning piece's radar stands hidden as the spin is scored, and shows as its sweep begins, a frame later.
TEST_F(VozizE, TheRadarShowsAsItsSweepBegins) {
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && winsOnAnImpossiblePiece(w);
        },
        kRows);
    startSpin();
    playUntil(
        [&] { return machine().m_FreeSpinMode && traces.size() == 1 && machine().m_BonusSpinCount == 4; });
    framesUntil([&] { return traces.size() == 2; });
    ASSERT_NE(findNode("bonus/CIcon_impossible-wild-text.png"), nullptr) << "the piece has won";
    EXPECT_EQ(findNode("bonus/CIcon_radar.png"), nullptr) << "in the frame that scores the spin";
    step();
    EXPECT_NE(findNode("bonus/CIcon_radar.png"), nullptr);
    playOut();
    expectBooksAgree();
}

// Under the bar, the row of multipliers shows each one reached so far: x1 from the first bonus spin on.
TEST_F(VozizE, TheBonusBarShowsTheMultiplierItHasReached) {
    forceWindow({{_, _, _, _, _}, {S, _, S, _, S}, {_, _, _, _, _}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_MultiCount == 1; });
    ASSERT_EQ(machine().m_AllWinMulti, 1);
    const auto* row = dynamic_cast<const engine::Sprite*>(findNode("bonus/bonus_multi.png"));
    ASSERT_NE(row, nullptr);
    EXPECT_GT(solidShare(*row), 0.05);
    screenshot("vozize-bonus-bar");
    playOut();
}

// A bomb on the last of the five spins adds a sixth, shown on the counter 1.25 s after the score, beneath a
// popup too; at the sixth the bar stands full and every win counts three times, and the trace and the credit
// take the multiplied win.
TEST_F(VozizEQuietBonus, ABombAddsASpinAndTheFullBarTriplesItsWin) {
    forceABonusUpToItsLastSpin();
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 1 && linePays(w) == 0;
        },
        kRows);
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) < kUndercoverAgentCount && w.count(Bomb) == 0 && linePays(w) > 0;
        },
        kRows);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_BonusSpinCount == 0; });
    framesUntil([&] { return traces.size() == kBonusSpinTotal + 1; });
    playUnderAPopup([&] {
        EXPECT_EQ(framesUntil([&] { return findNode("bonus/bonus_freespin_num_01.png") != nullptr; }),
                  5 * engine::kFramesPerSecond / 4);
    });
    playUntil([&] { return traces.size() == kBonusSpinTotal + 2; });
    EXPECT_EQ(machine().m_MultiCount, kMaxMultiCount);
    EXPECT_EQ(machine().m_AllWinMulti, 3);
    const slot::SpinTrace& last = traces.back();
    EXPECT_EQ(last.mode, "bonus");
    EXPECT_EQ(last.lineWin, 3 * linePays(last.window) * machine().m_LineBet);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("bomb"), 1);
    int bonusSpins = 0;
    for (const slot::SpinTrace& trace : traces) bonusSpins += trace.mode == "bonus";
    EXPECT_EQ(bonusSpins, kBonusSpinTotal + 1);
    EXPECT_EQ(account().won, traces[0].lineWin + last.lineWin);
}

// Auto-play's next spin starts half a second after the reels stopped, two and a half after a win.
// From the score, a win is looked at for a big win 0.7 s later and is in the balance 0.2 s after that; a big
// win's popup opens then, and the balance shows it 0.6 s later with the popup still open.
TEST_F(VozizE, AWinIsCreditedSoonAfterItsPopupWouldOpen) {
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    const struct {
        Money minPays, maxPays;
        int toPopup, toCredit;  // frames from the score
    } cases[]{{1, 10 * kLines, -1, 54}, {12 * kLines, 1000 * kLines, 42, 78}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const Money pays = linePays(w);
                return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount &&
                       w.count(W) < kReels && pays >= c.minPays && pays <= c.maxPays;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        int popup = -1;
        int frames = 0;
        for (; !isCredited() && frames < kFramesAtMost; ++frames) {
            if (popup < 0 && isBigWinOpen()) popup = frames;
            step();
        }
        EXPECT_EQ(popup, c.toPopup) << c.minPays;
        EXPECT_EQ(frames, c.toCredit) << c.minPays;
        EXPECT_EQ(isBigWinOpen(), c.toPopup >= 0);
        playOut();
        expectBooksAgree();
    }
}

// While a win waits for its credit nothing can be pressed, auto-play's button included, whoever asks for the
// buttons' state (a popup's close does); at rest they come back.
TEST_F(VozizE, NothingCanBePressedWhileAWinWaitsForItsCredit) {
    forceWhere(
        [&](const slot::Window& w) {
            const Money pays = linePays(w);
            return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount &&
                   w.count(W) < kReels && pays >= 1 && pays <= 10 * kLines;
        },
        kRows);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ASSERT_FALSE(isCredited());
    playUnderAPopup([] {});
    machine().CheckButtonStatus();
    EXPECT_FALSE(machine().m_AutoButton->isEnabled());
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
    playOut();
    EXPECT_TRUE(isCredited());
    EXPECT_TRUE(machine().m_AutoButton->isEnabled());
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
}

// The result's times are the machine's own: a popup opened at the score holds neither the count, the credit
// nor the spin's end.
TEST_F(VozizE, AWinsShowGoesOnUnderAPopup) {
    std::vector<int> toCredit;
    for (const bool popup : {false, true}) {
        forceWhere(
            [](const slot::Window& w) {
                const Money pays = linePays(w);
                return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount &&
                       w.count(W) < kReels && pays >= 1 && pays <= 10 * kLines;
            },
            kRows);
        traces.clear();
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        if (popup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        toCredit.push_back(framesUntil([&] { return isCredited(); }));
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::News), popup);
        wait(2);
        EXPECT_EQ(machine().m_SpinState, slot::SpinState::Idle);
        ui::popupManager().RemoveAllPopup();
        playOut();
    }
    EXPECT_EQ(toCredit[1], toCredit[0]);
    EXPECT_EQ(toCredit[0], 54);
    expectBooksAgree();
}

TEST_F(VozizE, AutoPlayWaitsLongerAfterAWin) {
    const struct {
        Money minPays, maxPays;
        int frames;  // from the stop: more than 500 ms, or 2500 ms
    } cases[]{{0, 0, 31}, {1, 50, 151}};
    for (const auto& c : cases) {
        forceWhere(
            [&](const slot::Window& w) {
                const Money pays = linePays(w);
                return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount &&
                       pays >= c.minPays && pays <= c.maxPays;
            },
            kRows);
        traces.clear();
        machine().m_IsAuto = true;
        startSpin();
        framesUntil([&] { return !traces.empty(); });
        const int closed = framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
        EXPECT_EQ(closed + framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }),
                  c.frames)
            << c.maxPays;
        machine().m_IsAuto = false;
        playOut();
        expectBooksAgree();
    }
}

// After a respin that won less than a hundred line bets, auto-play waits 3000 ms from its stop.
TEST_F(VozizE, AutoPlayWaitsThreeSecondsAfterASmallRespin) {
    forceWhere(
        [](const slot::Window& w) {
            return w.count(Agent) == kUndercoverAgentCount && w.count(S) < kScatterCount &&
                   w.count(Doctor) + w.count(Secretary) + w.count(Police) + w.count(Housekeeper) == 0;
        },
        kRows);
    forceWhere(
        [this](const slot::Window& w) {
            return linePays(revealedOver(machine().m_UndercoverCells, w)) < kLineByLineFrom;
        },
        kRows);
    machine().m_IsAuto = true;
    startSpin();
    framesUntil([&] { return traces.size() == 2; });
    ASSERT_LT(linePays(traces[1].window), kLineByLineFrom);
    const int closed = framesUntil([&] { return machine().m_SpinState == slot::SpinState::Idle; });
    EXPECT_EQ(closed + framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }), 181);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// An idle machine shows a win until 1.1 times the time since the stop has passed the wait after a win.
TEST_F(VozizE, AnIdleMachineHidesTheWinOnceElevenTenthsOfTheTimeSinceTheStopPassTheWait) {
    forceWhere(
        [](const slot::Window& w) {
            const Money pays = linePays(w);
            return w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount && pays >= 1 &&
                   pays <= 10 * kLines;
        },
        kRows);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    // 2500 / 1.1 ms after the stop is 136.4 frames: the counter goes on the 137th.
    EXPECT_EQ(framesUntil([&] { return !machine().m_WinCounter->isVisible(); }), 137);
    playOut();
    expectBooksAgree();
}

// A reel that stops sounds as it does, dips and springs back over ten frames, and rests; the spin is scored
// only once the last reel has settled.
TEST_F(VozizE, ReelsBounceForTenFramesAndTheSpinIsScoredOnceTheLastHasSettled) {
    const auto& director = engine::Director::instance();
    std::vector<std::uint64_t> stopSounds;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("spin_stop.mp3") || path.ends_with("/scatter.mp3"))
            stopSounds.push_back(director.frameCount());
    });
    forceWhere([](const slot::Window& w) { return w.count(Agent) < kUndercoverAgentCount; }, kRows);
    startSpin();
    std::vector<float> ys;  // of reel 1's second row, from the frame in which it stood
    std::uint64_t scored = 0;
    while (scored == 0 && machine().m_SpinState == slot::SpinState::Spinning) {
        step();
        if (!machine().IsReelRunning(0)) ys.push_back(machine().IconAt({0, 1})->position().y);
        if (!traces.empty()) scored = director.frameCount();
    }
    engine::Audio::instance().setListener({});
    ASSERT_GE(ys.size(), 11u);
    std::vector<int> offsets;
    for (std::size_t frame = 0; frame < 11; ++frame) offsets.push_back(std::lround(ys.back() - ys[frame]));
    EXPECT_THAT(offsets, testing::ElementsAre(8, 4, 0, -4, -8, -12, -4, 0, 4, 8, 0));
    ASSERT_EQ(stopSounds.size(), std::size_t{kReels});
    EXPECT_EQ(scored - stopSounds.back(), 10u);
    playOut();
    const slot::SpinTimeline& at = finished.at(0).at;
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(*at.reels[reel] - at.sounds[reel + 1].first, 10) << reel;
    }
}

// A winning symbol made new, the pool having none of it left, shows its still picture; drawn again from the
// pool, it animates.
TEST_F(VozizE, AWinningSymbolMadeNewShowsItsStillPicture) {
    forceWhere(
        [](const slot::Window& w) {
            return linePays(w) > 0 && w.count(Agent) < kUndercoverAgentCount && w.count(S) < kScatterCount &&
                   w.count(W) < kReels;
        },
        kRows);
    startSpin();
    playUntil([&] { return !traces.empty(); });
    const slot::Cell hit = machine().m_HitList.at(0);
    machine().ClearReel();
    machine().ClearIconPool();
    machine().DisplayWindow(CVozizE::kDimmed);
    ASSERT_NE(machine().IconAt(hit), nullptr);
    EXPECT_FALSE(machine().IconAt(hit)->m_IsAnimating);
    machine().DisplayWindow(CVozizE::kDimmed);
    EXPECT_TRUE(machine().IconAt(hit)->m_IsAnimating);
    playOut();
    expectBooksAgree();
}

TEST_F(VozizE, PayTable) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 5);
    EXPECT_THAT(pages[2], testing::Contains("5 - JackPot"));
    EXPECT_EQ(pages[3].size(), 9 * 3);
}

}  // namespace
}  // namespace vozize
