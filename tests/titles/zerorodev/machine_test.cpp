#include "titles/zerorodev/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/notifications.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "hud/game_top.h"
#include "popups/win/custom_jackpot.h"
#include "slot/win_plate.h"
#include "tests/support/machine/machine.h"
#include "tests/support/printed.h"
#include "ui/popup_manager.h"

namespace zerorodev {
namespace {

constexpr int E = JackpotEgg;
constexpr int S = ScatterEgg;

// The strips as listed, in play order.
// clang-format off
const std::pair<const StripTable*, std::array<const char*, kReels>> kListed[]{
    {&kNormalStrips, {
        "7 6 1 1 10 9 8 6 5 4 3 10 7 5 2 3 10 9 8 10 6 5 10 9 100 3 6 9 5 4 1 1 8 4 7 2 7 8 100 4",
        "5 3 1 1 7 6 3 2 8 10 100 10 9 100 9 5 100 8 1 1 8 4 7 9 8 6 5 4 7 6 100 3 4 2 3 5 4 7 9 10",
        "10 9 1 1 100 7 6 5 4 9 2 100 8 7 3 6 1 1 7 3 5 10 7 3 8 100 9 10 6 3 2 4 6 5 10 9 8 10 4 2",
        "5 8 1 1 5 4 3 7 100 4 3 100 2 100 10 4 1 1 8 6 5 9 8 2 9 7 8 6 7 10 6 5 10 9 3 7 3 2 9 6",
        "9 8 1 1 8 6 10 5 3 100 4 5 1 1 7 5 4 7 2 5 2 10 4 3 8 6 4 9 6 100 2 10 3 9 1 1 8 100 7 6",
    }},
    {&kFreeStrips, {
        "3 100 4 5 7 5 7 3 10 9 8 100 6 5 10 9 100 3 6 9 5 4 3 9 8 4 3 100 7 8 10 4 7 6 1 1 8 6 10 5",
        "5 4 3 100 9 100 9 5 100 8 7 6 8 4 7 4 3 6 5 4 7 6 100 3 4 100 3 5 4 7 9 10 5 3 1 1 10 9 8 7",
        "8 10 100 10 100 8 3 6 7 8 4 3 100 5 10 7 3 8 100 9 10 6 3 5 4 6 5 4 9 8 4 100 10 9 1 1 7 6 3 100",
        "5 4 9 10 100 10 4 10 9 8 6 5 100 8 7 9 7 100 8 6 7 10 6 7 3 9 3 4 3 100 9 6 5 8 1 1 7 100 7 6",
        "100 4 3 7 10 100 3 7 5 4 7 5 3 100 8 3 4 9 8 4 3 6 100 10 3 9 9 7 8 100 5 6 9 8 1 1 5 4 3 9",
    }},
};
// clang-format on

TEST(ZerorOdevRules, StripsPlayAsListed) {
    for (const auto& [strips, reels] : kListed) {
        for (int reel = 0; reel < kReels; ++reel) {
            std::istringstream in(reels[reel]);
            std::vector<int> listed;
            for (int symbol = 0; in >> symbol;) listed.push_back(symbol);
            EXPECT_EQ(std::vector<int>((*strips)[reel].begin(), (*strips)[reel].end()), listed) << reel;
        }
    }
}

TEST(ZerorOdevRules, LinesPayTheLongerReadingAndEggsEndThem) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        // The symbol's count against the wild's own: 33 line bets beat 2.
        {{Wild, Wild, Middle1, Middle1, LowQ}, {Middle1, 4, 33}},
        {{Wild, Wild, Wild, Wild, Wild}, {Wild, 5, 160}},
        {{Wild, Wild, Wild, LowJ, LowJ}, {Wild, 3, 16}},
        {{Middle4, Middle4, LowA, LowA, LowA}, {Middle4, 2, 1}},
        {{LowA, LowA, Middle1, Middle1, Middle1}, {LowA, 2, 0}},
        {{LowK, Wild, LowK, E, LowK}, {LowK, 3, 3}},
        {{Middle2, E, Middle2, Middle2, Middle2}, {Middle2, 1, 0}},
    };
    for (const auto& [line, pay] : cases) EXPECT_EQ(evaluateLine(line), pay) << testing::PrintToString(line);
    for (const int egg : {E, S})
        EXPECT_EQ(evaluateLine(slot::PayLine{egg, Wild, Wild, Wild, Wild}), LinePay{});
}

TEST(ZerorOdevRules, EggsPayAnywhereAndWinTiersFromSix) {
    const std::tuple<int, bool, Money, std::optional<int>> cases[]{
        {3, false, 0, std::nullopt}, {4, false, 8, std::nullopt}, {5, false, 24, std::nullopt},
        {6, false, 96, 4},           {9, false, 8000, 1},         {10, false, 20000, 0},
        {9, true, 20000, 0},  // a party's nine count as ten
    };
    for (const auto& [eggs, party, money, tier] : cases) {
        EXPECT_EQ(eggMoney(eggs, party), money) << eggs;
        EXPECT_EQ(kTiers.tier(eggs, party), tier) << eggs;
    }
    EXPECT_EQ(freeSpinsFor(2), 0);
    EXPECT_EQ(freeSpinsFor(3), 7);
    EXPECT_EQ(freeSpinsFor(4), 10);
    EXPECT_EQ(freeSpinsFor(5), 15);
    // In free spins the fixed cells count as jackpot eggs whatever they show, and the top row is played.
    slot::Window window(kReels, kRows);
    window[1][2] = S;
    window[0][1] = S;
    EXPECT_EQ(countEggs(window, true).jackpot, 3);
    EXPECT_EQ(countEggs(window, true).scatter, 1);
    EXPECT_EQ(countEggs(window, false).total(), 1);
    EXPECT_EQ(eggCountStep(30, false), 1);
    EXPECT_EQ(eggCountStep(3000, true), 10);
}

// Stored tables are read from entry 83 down: position k holds entry (83 - k) mod 40.
TEST(ZerorOdevRules, StripsArePlayedFromTheirStoredOrder) {
    EXPECT_EQ(kNormalStrips[0][0], kStoredNormal[0][3]);
    EXPECT_EQ(kNormalStrips[0][4], kStoredNormal[0][39]);
    EXPECT_EQ((std::array{kNormalStrips[0][38], kNormalStrips[0][39], kNormalStrips[0][0]}),
              (std::array{100, 4, 7}));
    for (int reel = 0; reel < kReels; ++reel) {
        EXPECT_EQ(std::ranges::count(kFreeStrips[reel], S), 0) << reel;
        EXPECT_EQ(std::ranges::count(kFreeStrips[reel], E), 2) << reel;
    }
}

// The hold that six jackpot eggs start carries the later reels 47 steps on; scatter eggs start none.
TEST(ZerorOdevRules, ThePredictionHoldsForJackpotEggsAlone) {
    slot::Strips strips(kNormalStrips);
    const auto stopsShowing = [&](int reel, int first, int second) {
        for (int stop = 0; stop < kStripLength; ++stop) {
            if (strips.at(reel, stop) == first && strips.at(reel, stop + 1) == second) return stop;
        }
        ADD_FAILURE() << "no such pair on reel " << reel;
        return 0;
    };
    const slot::Stops sixJackpots{stopsShowing(0, E, E), stopsShowing(1, E, E), stopsShowing(2, E, E), 7, 9};
    const slot::Stops held = predictHolds(strips, sixJackpots, false);
    EXPECT_EQ(held[3], slot::wrap(7 + kHoldSteps, kStripLength));
    EXPECT_EQ(held[4], slot::wrap(9 + 2 * kHoldSteps, kStripLength));
    EXPECT_EQ(held[2], sixJackpots[2]);

    // Four jackpot eggs and two scatter eggs on the first four reels start no hold.
    const auto scatterOnly = [&](int reel) {
        for (int stop = 0; stop < kStripLength; ++stop) {
            const int low = strips.at(reel, stop);
            const int high = strips.at(reel, stop + 1);
            if ((low == S || high == S) && low != E && high != E) return stop;
        }
        ADD_FAILURE() << "no scatter egg on reel " << reel;
        return 0;
    };
    const slot::Stops withScatters{sixJackpots[0], sixJackpots[1], scatterOnly(2), scatterOnly(3), 9};
    const EggCount first = countEggs(strips.window(withScatters, kRows), false, 4);
    ASSERT_LT(first.jackpot, kHoldingEggs);
    ASSERT_GE(first.total(), kHoldingEggs);
    EXPECT_EQ(predictHolds(strips, withScatters, false), withScatters);
}

// In free spins the three fixed eggs count from the first reel on, so three more jackpot eggs on the first
// three reels start the hold.
TEST(ZerorOdevRules, InFreeSpinsAllThreeFixedEggsCountTowardsTheHold) {
    slot::Window window(kReels, kRows);
    window[0][0] = window[1][0] = window[1][2] = E;
    EXPECT_EQ(countLanded(window, true, 0).jackpot, 3);
    EXPECT_EQ(countLanded(window, true, 3).jackpot, 6);
    EXPECT_EQ(countLanded(window, false, 3).jackpot, 2);  // the top row is not played

    slot::Strips strips(kFreeStrips);
    // A rest of the reel showing this many jackpot eggs outside its fixed cell.
    const auto showing = [&](int reel, int eggs) {
        for (int stop = 0; stop < kStripLength; ++stop) {
            int found = 0;
            for (int row = 0; row < kRows; ++row)
                found += !isFixedEggCell(reel, row) && strips.at(reel, stop + row) == E;
            if (found == eggs) return stop;
        }
        ADD_FAILURE() << "no rest with " << eggs << " eggs on reel " << reel;
        return 0;
    };
    const slot::Stops rests{showing(0, 1), showing(1, 2), showing(2, 0), 5, 9};
    const slot::Stops held = predictHolds(strips, rests, true);
    EXPECT_EQ(held[3], slot::wrap(5 + kHoldSteps, kStripLength));
    EXPECT_EQ(held[2], rests[2]);
}

class ZerorOdev : public test::Machine<CZerorOdev, title> {
protected:
    Money lineBets(Money count) const { return count * machine().m_LineBet; }
    slot::Window windowAt(const slot::Stops& rests) const {
        return machine().m_ReelArray.window(rests, kRows);
    }
    // The next spin rests where the strips then in play show a window that `wanted` takes.
    void forceWhere(std::function<bool(const slot::Window&)> wanted) {
        MachineStage::forceWhere(std::move(wanted), kRows);
    }
    static bool pays(const slot::Window& window, int lines = kNormalLines) {
        for (int line = 0; line < lines; ++line) {
            if (evaluateLine(slot::LineSymbols(window, kLines[line])).pay > 0) return true;
        }
        return false;
    }
    static EggCount eggs(const slot::Window& w) { return countEggs(w, false); }
    static int dimmedPicture(int symbol) {
        return isWild(symbol) ? CZerorOdev::kDimmedWild : symbol + CZerorOdev::kDimmedCode;
    }
    // Every cell of the window stands in its symbol's dimmed picture, at full light and still.
    void expectWindowInDimmedPictures() const {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_NE(icon, nullptr) << reel << "," << row;
                EXPECT_EQ(icon->m_Id, dimmedPicture(machine().m_Window[reel][row])) << reel << "," << row;
                EXPECT_EQ(icon->opacity(), CZerorOdev::kOpaque) << reel << "," << row;
                EXPECT_EQ(icon->runningActionCount(), 0) << reel << "," << row;
            }
        }
    }
    // Plays until the spin is scored; gives the top tier's share and My Pot as they stood then. Both grow
    // with the bet: what they hold as the reels stop is won.
    std::pair<Money, Money> topTierAtTheScore() {
        Money tier = 0;
        Money myPot = 0;
        playUntil([&] {
            if (machine().m_IsScored) return true;
            tier = machine().m_TierShares[0];
            myPot = machine().m_TopBar->getMyPotMoney();
            return false;
        });
        return {tier, myPot};
    }
    void forceLoss() {
        forceWhere(
            [](const slot::Window& w) { return !pays(w) && eggs(w).total() < 4 && eggs(w).scatter < 3; });
    }
    void forceFreeSpins(int scatters) {
        forceWhere([scatters](const slot::Window& w) {
            return eggs(w).scatter == scatters && eggs(w).jackpot == 0 && !pays(w);
        });
    }
    // Starts the round; its first spin rests where `wanted` takes the window as played, with the fixed eggs,
    // and the count of eggs in it.
    void forceFirstFreeSpin(std::function<bool(const slot::Window&, int)> wanted) {
        forceFreeSpins(3);
        startSpin();
        playUntil([&] { return machine().m_LogicController.isInScatterStatus(); });
        forceWhere([wanted = std::move(wanted)](const slot::Window& w) {
            slot::Window played = w;
            for (const int reel : kFixedEggReels) played[reel][kFixedEggRow] = JackpotEgg;
            return wanted(played, countEggs(w, true).total());
        });
    }
};

TEST_F(ZerorOdev, TheBetTextsAreWhiteInItsOwnFont) {
    for (const CVMText* text : {machine().m_LineBetText, machine().m_TotalBetText}) {
        EXPECT_EQ(text->label()->font(), "font/DroidSans-Bold.ttf");
        EXPECT_EQ(text->label()->fontSize(), 24);
        EXPECT_EQ(text->label()->color(), engine::kWhite);
    }
    EXPECT_EQ(machine().m_JackpotText->label()->color(), (engine::Color{255, 255, 126}));
    EXPECT_EQ(machine().m_BetButton, nullptr);  // its image is never shown here
}

// The low symbols are animation files that play in the machine's cell, the others sprites of their own.
TEST_F(ZerorOdev, TheLowSymbolsAreAnimationFilesOfTheCellsSize) {
    for (const int symbol : {LowA, LowK, LowQ, LowJ}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(symbol);
        const auto* clip = dynamic_cast<const CSlotIconCcbi2*>(icon.get());
        ASSERT_NE(clip, nullptr) << symbol;
        EXPECT_EQ(clip->contentSize(), (engine::Size{148, 98})) << symbol;
        EXPECT_NE(clip->childByTag(CSlotIconCcbi::kAnimationTag), nullptr) << symbol;
    }
    for (const int symbol : {JackpotEgg, ScatterEgg, Middle1, Middle4, Wild}) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(symbol);
        ASSERT_NE(icon, nullptr) << symbol;
        EXPECT_EQ(dynamic_cast<const CSlotIconCcbi*>(icon.get()), nullptr) << symbol;
    }
}

// An egg stands as a still picture and plays as its lit form while its egg money shows; beside a win on show
// what it leaves unlit is drawn in its dimmed picture, the wild in its own.
TEST_F(ZerorOdev, TheSymbolsPicturesComeFromTheIconFolder) {
    // Every picture a symbol may take, the low symbols' animation files aside.
    const int ids[]{JackpotEgg,
                    ScatterEgg,
                    CZerorOdev::kLitJackpotEgg,
                    CZerorOdev::kLitScatterEgg,
                    Middle1,
                    Middle4,
                    Wild,
                    JackpotEgg + CZerorOdev::kDimmedCode,
                    LowA + CZerorOdev::kDimmedCode,
                    LowJ + CZerorOdev::kDimmedCode,
                    CZerorOdev::kDimmedWild,
                    CZerorOdev::kFixedEgg,
                    CZerorOdev::kLitFixedEgg,
                    CZerorOdev::kDimmedFixedEgg};
    for (const int id : ids) {
        const engine::Ref<CSlotIcon> icon = machine().CreateNewIconById(id);
        ASSERT_TRUE(icon) << id;
        ASSERT_TRUE(icon->texture()) << id;
        EXPECT_THAT(icon->texture()->path(), testing::HasSubstr("zerorodev/icon/")) << id;
    }
}

TEST_F(ZerorOdev, EachSymbolIsDrawnStillLitOrDimmedInItsOwnPicture) {
    // The pictures of the rows played, by cell.
    const auto pictures = [&] {
        std::map<std::pair<int, int>, const CSlotIcon*> drawn;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kNormalRows; ++row) drawn[{reel, row}] = machine().IconAt({reel, row});
        }
        return drawn;
    };
    const auto symbolAt = [&](const std::pair<int, int>& cell) {
        return machine().m_Window[cell.first][cell.second];
    };
    const auto isStill = [](const CSlotIcon* icon) {
        return dynamic_cast<const CSlotIconSingleSprite*>(icon);
    };
    forceWhere([](const slot::Window& w) { return !pays(w) && eggs(w).total() == 3 && eggs(w).scatter < 3; });
    startSpin();
    playOut();
    for (const auto& [cell, icon] : pictures()) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_Id, symbolAt(cell));
        EXPECT_TRUE(!isEgg(symbolAt(cell)) || isStill(icon)) << cell.first << "," << cell.second;
    }
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() == 4 && eggs(w).scatter < 3; });
    startSpin();
    playUntil([&] { return machine().m_IsScored; });
    // The line win: its cells at full light, the rest, the eggs among them, dimmed.
    for (const auto& [cell, icon] : pictures()) {
        ASSERT_NE(icon, nullptr);
        const int symbol = symbolAt(cell);
        EXPECT_EQ(icon->m_Id, machine().IsHit({cell.first, cell.second}) ? symbol : dimmedPicture(symbol));
        EXPECT_TRUE(icon->m_Id < CZerorOdev::kDimmedCode || isStill(icon));
    }
    playUntil([&] { return machine().m_JackpotMoneyCounting || !machine().IsBusy(); });
    // The egg money: the eggs play, all else is dimmed.
    int lit = 0;
    for (const auto& [cell, icon] : pictures()) {
        const int symbol = symbolAt(cell);
        if (!isEgg(symbol)) {
            EXPECT_EQ(icon->m_Id, dimmedPicture(symbol));
            continue;
        }
        ++lit;
        EXPECT_EQ(icon->m_Id, symbol == JackpotEgg ? CZerorOdev::kLitJackpotEgg : CZerorOdev::kLitScatterEgg);
        EXPECT_FALSE(isStill(icon));
        EXPECT_GT(icon->runningActionCount(), 0);
    }
    EXPECT_EQ(lit, 4);
    screenshot("zerorodev-eggs-lit");
    playOut();
}

// What draws over what on the cabinet: the big win's and the jackpot's flourish over the reels and the eggs'
// landing effects but beneath the pot area and its amounts, the tiers' animations over those.
TEST_F(ZerorOdev, ItsPicturesStackAsTheScreenIsLaidOut) {
    const auto depth = [](const engine::Node* node) { return node->zOrder(); };
    const int effect = depth(machine().m_EffectPlayer);
    EXPECT_GT(effect, depth(machine().m_BgFront));
    EXPECT_LT(effect, depth(machine().m_PotArea));
    EXPECT_LT(effect, depth(machine().m_PotAreaBonus));
    EXPECT_LT(effect, depth(machine().m_TierTexts[0]));
    EXPECT_LT(effect, depth(machine().m_BonusTierTexts[1]));
    EXPECT_LT(depth(machine().m_TierTexts[0]), depth(machine().m_TierPlayer));
    EXPECT_LT(depth(machine().m_TierPlayer), depth(machine().m_IntroPlayer));
    // At the depths of the set-up, the tiers' animations among them, and the won tier's amount over those.
    const std::pair<const engine::Node*, int> depths[]{
        {machine().m_BonusFront, 3},
        {machine().m_EffectPlayer, 4},
        {machine().m_PotArea, 5},
        {machine().m_TierTexts[0], 6},
        {machine().m_BonusTierTexts[1], 6},
        {machine().m_TierPlayer, 7},
        {machine().m_PartyTextPlayer, 7},
        {machine().m_BonusWinText, 7},
        {machine().m_IntroPlayer, 11},
        {machine().m_Congratulations, 9},
        {machine().m_CongratulationsMoney, 10},
    };
    for (const auto& [node, z] : depths) EXPECT_EQ(depth(node), z) << z;
    machine().showHideJackpotEff(true, 6);
    EXPECT_EQ(depth(machine().m_JackpotAmountText), 8);
    machine().showHideJackpotEff(false, 0);
    // The eggs' landing effects stay under it.
    const auto children = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find(children, node, &engine::Ref<engine::Node>::get) - children.begin();
    };
    EXPECT_EQ(depth(machine().m_OverlayLayer), effect);
    EXPECT_LT(place(machine().m_OverlayLayer), place(machine().m_EffectPlayer));
    // The round's front stands at the cabinet's depth.
    EXPECT_EQ(depth(machine().m_BonusFront), depth(machine().m_BgFront));
    EXPECT_LT(place(machine().m_BgFront), place(machine().m_BonusFront));
}

// On the reels each row stands over the one above it, from 4 for the lower row played to 2 for the top row,
// as they run and as a win lights them.
TEST_F(ZerorOdev, EachReelRowStandsOverTheRowAboveIt) {
    const auto expectRowsStacked = [&] {
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_NE(icon, nullptr) << reel << "," << row;
                EXPECT_EQ(icon->zOrder(), 4 - row) << reel << "," << row;
            }
        }
    };
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 3; });
    startSpin();
    for (int frame = 0; frame < 60; ++frame) step();
    expectRowsStacked();
    playUntil([&] { return machine().m_Directions.current() == CZerorOdev::kWinProc; });
    step();
    expectRowsStacked();
    playOut();
}

// A new bet's share of the jackpot shows near the top, over the pot area: its plate 155 below the top of the
// screen and the share beside it.
TEST_F(ZerorOdev, ANewBetsJackpotShareShowsOverThePotArea) {
    const auto [plate, share] = jackpotHintAfterChoosing(3);
    EXPECT_EQ(plate, (engine::Vec2{slot::kScreen.width / 2, slot::kScreen.height - 155}));
    EXPECT_EQ(share, (engine::Vec2{slot::kScreen.width / 2 - 30, slot::kScreen.height - 150}));
    screenshot("zerorodev-bet-share");
    playOut();
}

// The bet popup's choice, like the list's, moves the share up over the pot area; a bet button's choice leaves
// it where the framework puts it, 110 above the bottom.
TEST_F(ZerorOdev, OnlyThePopupsAndTheListsBetMoveTheShareOverThePotArea) {
    const auto plate = [&] {
        const engine::Node* hint = machine().m_JackpotHint;
        return hint ? hint->convertToWorldSpace(hint->children()[0]->position()) : engine::Vec2{};
    };
    machine().CallBackSetSelectedBet(2);
    EXPECT_EQ(plate(), (engine::Vec2{slot::kScreen.width / 2, slot::kScreen.height - 155}));
    const auto button = engine::Node::create();
    button->setTag(1);
    machine().setBetBtn(button.get());
    EXPECT_EQ(machine().m_LineBet, 2 * machine().m_RoomBaseBet);
    EXPECT_EQ(plate(), (engine::Vec2{slot::kScreen.width / 2, 110}));
}

// Its end lets go of the effects' sheets, a loss's as well.
TEST_F(ZerorOdev, ALossRunsTheShortQueueAndShowsTheWindowAsPlayed) {
    screenshot("zerorodev-rest");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::vector<std::string> sheets{"payouteffect.plist", "reeldelay.plist", "reelbonusdel.plist",
                                          "jackpot_ccbi/icon_zerorodev_scatter_appear.plist"};
    for (const std::string& sheet : sheets) ASSERT_FALSE(frames.addSheet(machine().Path(sheet)).empty());
    forceLoss();
    EXPECT_EQ(spin(), 0);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, windowAt(machine().m_Targets));
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
    EXPECT_EQ(machine().m_Directions.current(), -1);
    for (const std::string& sheet : sheets) EXPECT_FALSE(frames.hasSheet(machine().Path(sheet))) << sheet;
}

// The free spins' steps run from the frame of the stop: the scatter eggs light 10 frames on, two pauses of 30
// follow, the screen clears 70 frames later and, in that frame, the intro's own step starts, which plays the
// intro 30 frames on.
TEST_F(ZerorOdev, TheFreeSpinsIntroStepsCountFromTheFrameThatHandsOverToThem) {
    forceFreeSpins(3);
    startSpin();
    framesUntil([&] { return machine().m_Directions.current() >= 0; });
    EXPECT_EQ(
        framesUntil([&] { return machine().m_Directions.current() == CZerorOdev::kScatterIntroBefore; }),
        10 + 31 + 31);
    EXPECT_EQ(framesUntil([&] { return machine().m_Directions.current() == CZerorOdev::kScatterIntro; }), 71);
    EXPECT_EQ(framesUntil([&] { return machine().m_IntroPlayer->isVisible(); }), 30);
    playOut();
}

// As the screen clears for the intro, every symbol on the reels is drawn in its dimmed picture, the scatters
// that won the round among them, and none of them moves; the landing effects over them, which have no
// dimmed picture, fade.
TEST_F(ZerorOdev, BeforeTheIntroEverySymbolIsInItsDimmedPictureAndStill) {
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_Directions.current() == CZerorOdev::kScatterIntroBefore; });
    framesUntil([&] { return machine().m_Directions.current() != CZerorOdev::kScatterIntroBefore; });
    ASSERT_EQ(machine().m_Directions.current(), CZerorOdev::kScatterIntro);
    expectWindowInDimmedPictures();
    int effects = 0;
    for (const engine::Node* layer : {machine().m_OverlayLayer, machine().m_HitIconLayer}) {
        for (const auto& child : layer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (!icon || !icon->isVisible()) continue;
            ++effects;
            EXPECT_EQ(icon->opacity(), CZerorOdev::kDimmed) << icon->m_Id;
        }
    }
    EXPECT_GT(effects, 0);
    screenshot("zerorodev-before-intro");
    playOut();
}

// Each free spin starts with the window it follows still, in its dimmed pictures, the first one with the
// window of the round's screen.
TEST_F(ZerorOdev, EachFreeSpinStartsWithTheLastWindowInItsDimmedPictures) {
    forceFirstFreeSpin(
        [](const slot::Window& played, int eggs) { return !pays(played, kFreeSpinLines) && eggs < 4; });
    for (const int left : {6, 5}) {
        SCOPED_TRACE(left);
        playUntil([&] { return machine().m_FreeSpinLeft == left + 1 && machine().m_IsScored; });
        slot::Window before;
        framesUntil([&] {
            if (machine().m_FreeSpinLeft == left) return true;
            before = machine().m_Window;
            return false;
        });
        ASSERT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
        EXPECT_EQ(machine().m_Window, before);
        expectWindowInDimmedPictures();
    }
    playOut();
    expectBooksAgree();
}

// The spin that wins the round and pays has its win counted and credited before the intro plays.
TEST_F(ZerorOdev, AnAwardsOwnWinIsCreditedBeforeTheIntro) {
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).scatter == 3 && eggs(w).jackpot == 0; });
    const Money before = user().m_Coin;
    startSpin();
    playUntil([&] { return machine().m_IntroPlayer->isVisible() || !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_IntroPlayer->isVisible());
    const Money win = machine().m_LogicController.getTotalAward();
    EXPECT_GT(win, 0);
    EXPECT_EQ(user().m_Coin, before - machine().TotalBet() + win);
    EXPECT_EQ(machine().m_TopBar->balanceOnScreen(), user().m_Coin);
    playOut();
    expectBooksAgree();
}

// A round whose spins all lose ends through its plain end, without a congratulation, and the spin button
// works again.
TEST_F(ZerorOdev, ARoundThatWonNothingEndsWithoutACongratulation) {
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_LogicController.isInScatterStatus(); });
    for (int spin = 0; spin < 7; ++spin) {
        forceWhere([](const slot::Window& w) {
            slot::Window played = w;
            for (const int reel : kFixedEggReels) played[reel][kFixedEggRow] = JackpotEgg;
            return !pays(played, kFreeSpinLines) && countEggs(w, true).total() < 4;
        });
    }
    bool congratulated = false;
    bool plainEnd = false;
    playUntil([&] {
        congratulated |= machine().m_Congratulations->isVisible();
        plainEnd |= machine().m_Directions.current() == CZerorOdev::kScatterJustEnd;
        return !machine().m_FreeSpinPending;
    });
    EXPECT_TRUE(plainEnd);
    EXPECT_FALSE(congratulated);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    playOut();
    EXPECT_EQ(traces.size(), 1u + 7);
    EXPECT_TRUE(machine().m_SpinButton->isVisible());
    EXPECT_TRUE(machine().m_SpinButton->isEnabled());
    spin();
    EXPECT_EQ(traces.size(), 1u + 7 + 1);
}

// The round's screen shows the free spins' reels where the award's spin rests, and its end the reels where
// the last free spin rests, the symbols beneath the fixed eggs among them.
TEST_F(ZerorOdev, TheRoundsScreenAndItsEndDrawTheReelsWhereTheyRest) {
    const slot::Strips freeStrips(kFreeStrips);
    const auto expectDrawnAtRest = [&] {
        const slot::Window resting = freeStrips.window(machine().m_ReelPos, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                ASSERT_NE(icon, nullptr) << reel << "," << row;
                EXPECT_EQ(icon->m_Id, resting[reel][row]) << reel << "," << row;
            }
        }
    };
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_LogicController.isInScatterStatus(); });
    expectDrawnAtRest();
    playUntil([&] { return !machine().m_FreeSpinPending; });
    expectDrawnAtRest();
    playOut();
}

// The strips in play follow the mode from the next frame on, also while a win is on show.
TEST_F(ZerorOdev, TheStripsFollowTheModeFromTheNextFrame) {
    const slot::Stops rests{0, 7, 14, 21, 38};
    const auto expectStrips = [&](const StripTable& strips) {
        EXPECT_EQ(windowAt(rests), slot::Strips(strips).window(rests, kRows));
    };
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 4 && eggs(w).scatter < 3; });
    startSpin();
    playUntil([&] { return machine().m_IsScored; });
    ASSERT_TRUE(machine().IsBusy());
    machine().ResumeFreeSpins();
    expectStrips(kNormalStrips);
    step();
    expectStrips(kFreeStrips);
    machine().PauseFreeSpins();
    step();
    expectStrips(kNormalStrips);
    playOut();
}

// The outcome is locked in as the spin starts, and a click while the reels run still hurries them.
TEST_F(ZerorOdev, TheRunLockHoldsFromTheSpinsStartAndAClickHurriesTheReels) {
    forceLoss();
    startSpin();
    for (int frame = 0; frame < 10; ++frame) step();
    EXPECT_TRUE(machine().m_LogicController.isRunLock());
    EXPECT_FALSE(machine().RunReel());
    machine().OnSpinClick();
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
    expectBooksAgree();
}

// While the result is on show a click does nothing within a second of the stop or while money is counted;
// later it sounds, as a click during the spin does, and starts no spin until the presentation is over.
TEST_F(ZerorOdev, AClickDuringThePresentationSoundsOnceASecondHasPassedSinceTheStop) {
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("sound/Common_Click.mp3")) ++clicks;
    });
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 3; });
    startSpin();
    for (int frame = 0; frame < 30; ++frame) step();
    clicks = 0;
    tap(machine().m_SpinButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(machine().m_IsFastSpin);
    framesUntil([&] { return machine().m_IsScored; });
    const int spins = machine().m_SpinsPaidFor;
    int sounded = 0;
    for (int frame = 0; machine().m_LogicController.isRunLock() && frame < 600; ++frame) {
        const bool quiet = slot::nowMs() - machine().m_LastStopTime <= 1000 ||
                           machine().m_MultiRemaining > 0 || machine().IsWinCounting();
        clicks = 0;
        machine().OnSpinClick();
        EXPECT_EQ(clicks, quiet ? 0 : 1) << frame;
        sounded += clicks;
        EXPECT_EQ(machine().m_SpinsPaidFor, spins) << frame;
        step();
    }
    EXPECT_GT(sounded, 0);
    engine::Audio::instance().setListener({});
    playOut();
}

// Under auto-play a click once a second has passed since the stop starts the next spin at once, before
// auto-play's own delay is over.
TEST_F(ZerorOdev, UnderAutoPlayAClickAfterASecondStartsTheNextSpin) {
    forceLoss();
    forceLoss();
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_SpinsPaidFor == 1 && machine().m_ScoreShown; });
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > 1000; });
    ASSERT_LT(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
    tap(machine().m_SpinButton);
    EXPECT_EQ(machine().m_SpinsPaidFor, 2);
    EXPECT_EQ(machine().m_SpinState, slot::SpinState::Spinning);
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// Short of chips for the bet, a click at rest is silent and spins nothing.
TEST_F(ZerorOdev, AClickWithoutTheChipsForTheBetIsSilent) {
    setChips(machine().TotalBet() - 1);
    wait(1.5f);
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("sound/Common_Click.mp3")) ++clicks;
    });
    machine().OnSpinClick();
    engine::Audio::instance().setListener({});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(machine().m_SpinsPaidFor, 0);
}

// A spin lets go of the pictures nothing shows any more.
TEST_F(ZerorOdev, ASpinPurgesThePicturesNotInUse) {
    const std::string unused = "common/loading/gameloading/loading_zerorodev.png";
    ASSERT_TRUE(engine::TextureCache::instance().load(unused));
    ASSERT_TRUE(engine::TextureCache::instance().find(unused));
    forceLoss();
    startSpin();
    EXPECT_FALSE(engine::TextureCache::instance().find(unused));
    playOut();
}

// The reels pull back on the last rest; once they run, they are drawn a row ahead of where they are for
// their first four steps.
TEST_F(ZerorOdev, TheReelsPullBackOnTheLastRestAndRunARowAheadAtFirst) {
    forceLoss();
    spin();
    const slot::Stops rest = machine().m_ReelPos;
    forceLoss();
    startSpin();
    const int spinSteps = machine().m_SpinSteps;
    int ahead = 0;
    for (int frame = 0; machine().m_StepsLeft > spinSteps - 8 && frame < 100; ++frame) {
        step();
        const int left = machine().m_StepsLeft;
        slot::Stops next = machine().m_ReelPos;
        for (int& stop : next) stop = slot::wrap(stop + 1, kStripLength);
        ahead += left < spinSteps && left > spinSteps - 5;
        const slot::Stops& shown = left >= spinSteps      ? rest
                                   : left > spinSteps - 5 ? next
                                                          : machine().m_ReelPos;
        EXPECT_EQ(machine().m_Window, windowAt(shown)) << frame;
    }
    EXPECT_EQ(ahead, 4 * 3);
    playOut();
}

// A spin that auto-play starts clears the last win's lit and dimmed pictures in its own frame: every cell
// shows its symbol at full light, still.
TEST_F(ZerorOdev, AnAutoSpinDrawsTheReelsPlainInTheFrameItStarts) {
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 3; });
    forceLoss();
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().m_SpinsPaidFor == 1 && machine().m_IsScored; });
    const auto plainCells = [&] {
        int plain = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kNormalRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                plain += icon && icon->m_Id == machine().m_Window[reel][row];
            }
        }
        return plain;
    };
    int plainBefore = 0;
    framesUntil([&] {
        if (machine().m_SpinsPaidFor == 2) return true;
        plainBefore = plainCells();
        return false;
    });
    ASSERT_LT(plainBefore, kReels * kNormalRows);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kNormalRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            ASSERT_NE(icon, nullptr) << reel << "," << row;
            EXPECT_EQ(icon->m_Id, machine().m_Window[reel][row]) << reel << "," << row;
            EXPECT_EQ(icon->opacity(), CZerorOdev::kOpaque) << reel << "," << row;
        }
    }
    tap(machine().m_AutoButton);
    playOut();
    expectBooksAgree();
}

// Each reel sounds its stop as its bounce is readied, when its count stands four steps from its stop: three
// more steps of three frames move it, and it is at rest once its 16 frames of bounce are over.
TEST_F(ZerorOdev, EachReelSoundsItsStopFourStepsBeforeItStands) {
    forceLoss();
    finished.clear();
    spin();
    ASSERT_EQ(finished.size(), 1u);
    const std::vector<int> sounded = soundFrames(finished[0], "snd_stop_reel.mp3");
    ASSERT_EQ(sounded.size(), std::size_t{kReels});
    const auto& rests = finished[0].at.reels;
    for (int reel = 0; reel + 1 < kReels; ++reel) {
        ASSERT_TRUE(rests[reel]) << reel;
        EXPECT_EQ(sounded[reel], *rests[reel] - 16 - 3 * 3) << reel;
    }
}

// The spin ends three frames into the last reel's bounce, and nothing draws a lost spin's reels again: that
// reel stands where it came to rest from the spin's last frame on, not a few points off for the spin after.
TEST_F(ZerorOdev, AsTheSpinEndsTheLastReelStandsAtRest) {
    forceLoss();
    startSpin();
    const int last = kReels - 1;
    const auto offRest = [&] {
        std::set<int> offsets;
        for (int row = 0; row < kNormalRows; ++row) {
            const CSlotIcon* icon = machine().IconAt({last, row});
            if (!icon) continue;
            const engine::Vec2 atRest =
                machine().m_Layout.cellInWindow({last, row}) - icon->contentSize().center();
            offsets.insert(static_cast<int>(std::lround(atRest.y - icon->position().y)));
        }
        return offsets;
    };
    framesUntil([&] { return !machine().IsReelRunning(last); });
    step(2);
    EXPECT_NE(offRest(), std::set<int>{0}) << "still bouncing";
    step();
    ASSERT_EQ(machine().m_StepsLeft, 0);
    EXPECT_EQ(offRest(), std::set<int>{0});
    playUntil([&] { return machine().m_ScoreShown; });
    EXPECT_EQ(offRest(), std::set<int>{0});
    playOut();
}

// As the line win's count ends the payout flourish plays behind the counter, at twice its size, for 1.8 s.
TEST_F(ZerorOdev, ACountEndsWithThePayoutFlourish) {
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 3; });
    startSpin();
    playUntil([this] { return machine().m_MoneyBg != nullptr || !machine().IsBusy(); });
    ASSERT_NE(machine().m_MoneyBg, nullptr);
    EXPECT_FALSE(machine().m_MultiMoneyCounting);
    EXPECT_FLOAT_EQ(machine().m_MoneyBg->scale(), 2);
    EXPECT_EQ(machine().m_MoneyBg->zOrder(), 8);
    // It stands over the tiers' animations, beneath the free spins' closing picture.
    const auto children = machine().m_MachineLayer->children();
    const auto place = [&](const engine::Node* node) {
        return std::ranges::find(children, node, &engine::Ref<engine::Node>::get) - children.begin();
    };
    const auto flourish = place(machine().m_MoneyBg);
    for (const engine::Node* tier : {static_cast<const engine::Node*>(machine().m_TierPlayer),
                                     static_cast<const engine::Node*>(machine().m_PartyTextPlayer)})
        EXPECT_LT(place(tier), flourish);
    EXPECT_LT(flourish, place(machine().m_Congratulations));
    const std::int64_t shown = slot::nowMs();
    for (int frame = 0; frame < 20; ++frame) step();
    screenshot("zerorodev-payout-flourish");
    playUntil([this] { return machine().m_MoneyBg == nullptr; });
    EXPECT_NEAR(slot::nowMs() - shown, 1800, 20);
    playOut();
}

// An egg's landing effect stays over it while the win is presented, and goes with the presentation's last
// step.
TEST_F(ZerorOdev, LandingEffectsStayUntilThePresentationEnds) {
    constexpr int kLandingEffect = 1001;  // a jackpot egg's
    forceWhere([](const slot::Window& w) {
        return pays(w) && eggs(w).total() < 3 && eggs(w).scatter == 0 && countLanded(w, false, 3).jackpot > 0;
    });
    const std::function<int(const engine::Node&)> effects = [&](const engine::Node& node) {
        int found = 0;
        for (const auto& child : node.children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            found += (icon && icon->m_Id == kLandingEffect) + effects(*child);
        }
        return found;
    };
    const std::size_t scored = traces.size();
    startSpin();
    framesUntil([&] { return traces.size() > scored; });
    ASSERT_GT(effects(*machine().m_MachineLayer), 0);
    wait(1.0f);
    ASSERT_TRUE(machine().m_LogicController.isRunLock());
    EXPECT_GT(effects(*machine().m_MachineLayer), 0);
    playUntil([&] { return !machine().m_LogicController.isRunLock(); });
    EXPECT_EQ(effects(*machine().m_MachineLayer), 0);
    playOut();
}

// A landing effect plays its pictures once at the symbols' usual pace for it, 0.08 s a picture: its first
// pictures stand five frames each.
TEST_F(ZerorOdev, ALandingEffectPlaysOnceAtTheUsualPace) {
    forceWhere([](const slot::Window& w) {
        return eggs(w).total() < 3 && eggs(w).scatter == 0 && countLanded(w, false, 1).jackpot > 0;
    });
    startSpin();
    framesUntil([&] { return !machine().m_OverlayLayer->children().empty(); });
    ASSERT_FALSE(machine().m_OverlayLayer->children().empty());
    const auto* effect = dynamic_cast<const CSlotIcon*>(machine().m_OverlayLayer->children().front().get());
    ASSERT_NE(effect, nullptr);
    std::vector<int> frames;
    for (int change = 0; change < 3; ++change) {
        const engine::SpriteFrame* shown = effect->frame();
        frames.push_back(framesUntil([&] { return effect->frame() != shown; }));
    }
    EXPECT_THAT(frames, testing::ElementsAre(5, 5, 5));
    playOut();
}

// Eggs on the first reels greet their landing; on the fourth reel a jackpot egg needs one before it or a
// second beside it, on the last reel two jackpot eggs need two before them and a scatter egg two scatter
// eggs before it.
TEST_F(ZerorOdev, LaterReelsGreetTheirEggsOnlyAfterEnoughBeforeThem) {
    struct Case {
        std::array<std::array<int, kNormalRows>, kReels> reels;
        std::string jackpot;  // by reel, 'x' where its jackpot eggs greet their landing
        std::string scatter;  // and where its scatter eggs do
    };
    constexpr int J = LowJ;
    const Case cases[]{
        {{{{J, J}, {J, J}, {J, J}, {E, J}, {J, J}}}, ".....", "....."},
        {{{{J, J}, {J, J}, {J, J}, {E, E}, {J, J}}}, "...x.", "....."},
        {{{{E, J}, {J, J}, {J, J}, {E, J}, {J, J}}}, "x..x.", "....."},
        {{{{E, J}, {E, J}, {J, J}, {J, J}, {E, J}}}, "xx...", "....."},
        {{{{E, J}, {E, J}, {J, J}, {J, J}, {E, E}}}, "xx..x", "....."},
        {{{{E, J}, {J, J}, {J, J}, {J, J}, {E, E}}}, "x....", "....."},
        {{{{S, J}, {J, J}, {J, J}, {J, J}, {S, J}}}, ".....", "x...."},
        {{{{S, J}, {S, J}, {J, J}, {J, J}, {S, J}}}, ".....", "xx..x"},
        {{{{J, J}, {J, J}, {J, J}, {S, J}, {J, J}}}, ".....", "...x."},
    };
    for (const Case& test : cases) {
        slot::Window window(kReels, kRows);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row)
                window[reel][row] = row < kNormalRows ? test.reels[reel][row] : J;
        }
        machine().m_Window = window;
        std::string jackpot;
        std::string scatter;
        for (int reel = 0; reel < kReels; ++reel) {
            machine().m_OverlayLayer->removeAllChildren();
            machine().checkLanding(reel);
            std::set<int> greeted;
            for (const auto& child : machine().m_OverlayLayer->children())
                greeted.insert(dynamic_cast<const CSlotIcon&>(*child).m_Id);
            jackpot += greeted.contains(1001) ? 'x' : '.';
            scatter += greeted.contains(1002) ? 'x' : '.';
        }
        EXPECT_EQ(jackpot, test.jackpot) << testing::PrintToString(test.reels);
        EXPECT_EQ(scatter, test.scatter) << testing::PrintToString(test.reels);
    }
}

// The queue ticks with the machine's frame, which a popup stops: a popup that opens with the score holds the
// count and the credit for as long as it stands, and each comes as many frames after its close as it would
// have after the score.
TEST_F(ZerorOdev, APopupOverTheScoreHoldsTheWholeQueue) {
    std::vector<std::pair<int, int>> frames;  // to the count's start, to the credit
    for (const bool popup : {false, true}) {
        forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() < 3; });
        const std::size_t scored = traces.size();
        startSpin();
        framesUntil([&] { return traces.size() > scored; });
        if (popup) underAPopup(1, [&] { EXPECT_FALSE(isCredited()); });
        const int counts = framesUntil([&] { return machine().m_WinCounter->value() > 0; });
        frames.emplace_back(counts, counts + framesUntil([&] { return isCredited(); }));
        playOut();
        expectBooksAgree();
    }
    EXPECT_NEAR(frames[1].first, frames[0].first, 1);
    EXPECT_NEAR(frames[1].second, frames[0].second, 1);
    EXPECT_GT(frames[0].second, 0);
    EXPECT_LT(frames[0].second, 60);  // all of it shorter than the popup stood
}

// A won line runs through its row on each reel at the cabinet's points, x 110 to 850 and y 150, 250 and 350
// by row, with no line set apart from another on the same row: the middle row's lies on the reels' middle
// row. Its number stands at 50 on the left and at 870 on the right, each at a height of its own near its
// line's end.
TEST_F(ZerorOdev, WonLinesRunThroughTheirOwnPoints) {
    const std::vector<int> rows = test::printedNumbers(
        "2 2 2 2 2, 1 1 1 1 1, 2 1 1 1 2, 1 2 2 2 1, 2 1 2 1 2, 1 2 1 2 1, 2 2 1 2 2, 1 1 2 1 1, 3 3 3 3 3,"
        "3 2 1 2 3, 1 2 3 2 1, 3 3 2 1 1, 1 1 2 3 3, 3 2 2 2 3, 3 2 3 2 3, 3 3 1 3 3, 1 1 3 1 1, 3 1 1 1 3,"
        "1 3 3 3 1, 3 3 2 3 3");
    constexpr float kX[]{110, 175, 330, 480, 630, 785, 850};
    const auto rowY = [](int row) { return 50.f + 100.f * static_cast<float>(row); };
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    EXPECT_EQ(drawer.m_LineWidth, 3);
    EXPECT_EQ(drawer.position().y + rowY(2), machine().m_Layout.cellCentre({0, 1}).y);
    ASSERT_EQ(machine().m_LineNumbers.size(), 20u);
    std::array<std::set<float>, 2> heights;  // right, left
    for (int line = 0; line < 20; ++line) {
        SCOPED_TRACE(line + 1);
        const int* row = &rows[static_cast<std::size_t>(line) * kReels];
        slot::LinePath expected{};
        for (std::size_t point = 0; point < expected.size(); ++point)
            expected[point] = {kX[point], rowY(row[std::clamp<int>(static_cast<int>(point) - 1, 0, 4)])};
        EXPECT_EQ(drawer.path(line), expected);
        const bool left = kLineNumberPlaces[static_cast<std::size_t>(line)] < 10;
        const engine::Vec2 number = machine().m_LineNumbers[line]->position();
        EXPECT_EQ(number.x, left ? 50 : 870);
        EXPECT_NEAR(number.y, drawer.position().y + rowY(row[left ? 0 : 4]), 50);
        EXPECT_TRUE(heights[left].insert(number.y).second);
    }
    // Down each side the numbers stand in the order of their places, the first at the top.
    std::array<std::map<int, float>, 2> byPlace;  // right, left
    for (int line = 0; line < 20; ++line) {
        const int place = kLineNumberPlaces[static_cast<std::size_t>(line)];
        byPlace[place < 10][place] = machine().m_LineNumbers[line]->position().y;
    }
    for (const auto& side : byPlace) {
        for (auto above = side.begin(), below = std::next(above); below != side.end(); ++above, ++below)
            EXPECT_GT(above->second, below->second) << "places " << above->first << " and " << below->first;
    }
    machine().m_WinLines = {0, 1, 8, 9};
    machine().showWinBettingLine();
    screenshot("zerorodev-won-lines");
}

TEST_F(ZerorOdev, LinesAndEggMoneyAreCountedUpAndPaidOnce) {
    forceWhere([](const slot::Window& w) { return pays(w) && eggs(w).total() == 4 && eggs(w).scatter < 3; });
    startSpin();
    playUntil([&] { return machine().m_JackpotMoneyCounting || !machine().IsBusy(); });
    screenshot("zerorodev-egg-money");
    // Won lines are green, edged in white, and drawn with their numbers: lines 1 to 4 left of the reels, 5 to
    // 8 right of them.
    ASSERT_FALSE(machine().m_WinLines.empty());
    ASSERT_EQ(machine().m_LineNumbers.size(), 20u);
    const float middle = machine().m_Layout.window.center().x;
    for (const int line : machine().m_WinLines) {
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(line).lineColor, engine::Color4(0, 177, 0, 255));
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(line).borderColor, engine::kWhite) << line;
        const engine::Sprite* number = machine().m_LineNumbers[line];
        EXPECT_EQ(machine().m_WinLineDrawer->m_Lines.at(line).number.get(), number) << line;
        EXPECT_EQ(number->position().x < middle, line < 4) << line;
    }
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(account().won, traces[0].lineWin);
    EXPECT_EQ(machine().m_LogicController.getUnderJackpotAward(), lineBets(8));
    EXPECT_GT(machine().m_LogicController.getRunningAward(), 0);
}

// A big win's lit symbols stand still while its popup is open.
TEST_F(ZerorOdev, ABigWinsLitSymbolsStandStillUnderItsPopup) {
    forceWhere([](const slot::Window& w) {
        int pay = 0;
        for (int line = 0; line < kNormalLines; ++line)
            pay += evaluateLine(slot::LineSymbols(w, kLines[line])).pay;
        return pay > 11 * kNormalLines && eggs(w).total() < 3 && eggs(w).scatter < 3;
    });
    startSpin();
    playUntil([&] { return ui::popupManager().top() != nullptr; });
    ASSERT_TRUE(machine().m_IsBigHitMission);
    for (const engine::Node* icon : machine().m_IconLayer->children())
        EXPECT_EQ(icon->runningActionCount(), 0);
    playOut();
}

// The tier is reported with the jackpot and paid by it alone; the spin's own report holds only what the
// lines and the eggs pay.
TEST_F(ZerorOdev, SixEggsWinTheLowestTierPaidOnce) {
    const Money tier = machine().m_TierValues[4];
    ASSERT_GT(tier, 0);
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 6 && eggs(w).scatter < 3 && !pays(w); });
    startSpin();
    // The amount that counts down stands in the tier's own place, never over its text, in the tier's colour.
    playUntil([&] { return machine().m_JackpotAmountText != nullptr; });
    EXPECT_FALSE(machine().m_TierTexts[4]->isVisible());
    EXPECT_EQ(machine().m_JackpotAmountText->label()->color(), (engine::Color{255, 42, 0}));
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    wait(1);
    screenshot("zerorodev-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(machine().m_WonTier, 4);
    EXPECT_EQ(account().won, tier + lineBets(96));
    EXPECT_EQ(machine().m_LogicController.getJackpotAward(), tier + lineBets(96));
    // Then the winner's animation stands there alone, and the tier's text comes back with the next spin.
    EXPECT_FALSE(machine().m_TierTexts[4]->isVisible());
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 0 && !pays(w); });
    startSpin();
    EXPECT_TRUE(machine().m_TierTexts[4]->isVisible());
    playOut();
}

// Each tier's text shows the egg money of its count on eight lines and the bet's share of the tier: a fifth
// of it at the lowest step, the whole at the top one, a fifth at any bet of a super free-spin event. The top
// tier's prize at each step of the room is kept for the bet popup, the highest step first.
TEST_F(ZerorOdev, TheTiersShareGrowsWithTheBet) {
    const struct {
        int level;
        int multiple;
        bool event;
        int fifths;
    } cases[]{{2, 1, false, 1},
              {2, 4, false, 4},
              {2, 7, false, 1},
              {slot::kTopBetLevel, 25, false, 4},
              {slot::kTopBetLevel, 50, false, 5},
              {slot::kTopBetLevel, 7, false, 5},
              {slot::kTopBetLevel, 50, true, 1}};
    constexpr std::array<Money, slot::kJackpotTiers> kEggMoney{2500, 1000, 100, 50, 12};
    const slot::Tiers pools{4'000'000, 2'000'000, 1'000'000, 500'000, 250'000};
    CZerorOdev& m = machine();
    for (const auto& [level, multiple, event, fifths] : cases) {
        SCOPED_TRACE(testing::Message() << level << " " << multiple << (event ? " event" : ""));
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 88, m.m_RoomBaseBet, 5, 0, 0, "");
        CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(event);
        room().m_MultiJackpot = pools;
        m.m_BetLevel = level;
        m.m_LineBet = m.m_RoomBaseBet * multiple;
        m.SetJackpotValue();
        for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
            const Money share = pools[tier] * fifths / 5 / slot::kTierScale;
            EXPECT_EQ(m.m_TierValues[tier], share) << tier;
            EXPECT_EQ(m.m_TierTexts[tier]->text(),
                      "$" + CMiscFunc::MakePriceString(m.m_LineBet * 8 * kEggMoney[tier] + share))
                << tier;
        }
        for (int step = 1; step <= slot::kBetChoices; ++step) {
            EXPECT_EQ(CUserInfo::sharedInstance()->m_JackpotTier[slot::kBetChoices - step],
                      m.m_RoomBaseBet * slot::betMultiple(level, step - 1) * 8 * 2500 +
                          pools[0] * step / 5 / slot::kTierScale)
                << step;
        }
    }
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(false);
}

// Nine eggs' text steps aside for its amount and the winner's animation as every tier's does, though the
// party's check looks at it every frame; the others stay.
TEST_F(ZerorOdev, NineEggsTextStaysAsideAsTheOtherTiersDo) {
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 9 && eggs(w).scatter < 3 && !pays(w); });
    startSpin();
    playUntil([&] { return machine().m_JackpotAmountText != nullptr; });
    const auto shown = [&] {
        std::vector<bool> visible;
        for (const CVMText* text : machine().m_TierTexts) visible.push_back(text->isVisible());
        return visible;
    };
    const std::vector<bool> aside{true, false, true, true, true};
    for (int frame = 0; frame < 10; ++frame) {
        step();
        ASSERT_EQ(shown(), aside) << frame;
    }
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    EXPECT_EQ(shown(), aside);
    playOut();
    EXPECT_EQ(machine().m_WonTier, 1);
    EXPECT_EQ(shown(), aside);
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 0 && !pays(w); });
    startSpin();
    EXPECT_EQ(shown(), std::vector<bool>(slot::kJackpotTiers, true));
    playOut();
}

// The jackpot popup's loop takes the intro's place 75 points above the middle of the window, and 60 higher
// still for the top tier.
TEST_F(ZerorOdev, TheJackpotPopupsLoopStandsAboveItsIntro) {
    const auto animations = [](engine::Node* popup) {
        std::vector<engine::Animation*> found;
        const auto walk = [&](auto& self, engine::Node* node) -> void {
            for (const auto& child : node->children()) {
                if (auto* animation = dynamic_cast<engine::Animation*>(child.get()))
                    found.push_back(animation);
                self(self, child.get());
            }
        };
        walk(walk, popup);
        return found;
    };
    const engine::Vec2 middle = engine::winSize().center();
    for (const auto& [tier, above] : {std::pair{0, 135.f}, std::pair{1, 75.f}}) {
        SCOPED_TRACE(tier);
        const auto popup = CCustomJackPotPopup::create(5'000, 100, 88, tier, 0, title().jackpotStyle);
        ui::popupManager().ShowPopup(popup, PopupKind::JackPot);
        ASSERT_EQ(animations(popup.get()).size(), 1U);
        const engine::Animation* intro = animations(popup.get()).front();
        EXPECT_EQ(intro->parent()->convertToWorldSpace(intro->position()), middle);
        framesUntil([&] { return animations(popup.get()).front() != intro; });
        const std::vector<engine::Animation*> loop = animations(popup.get());
        ASSERT_EQ(loop.size(), 1U);
        EXPECT_EQ(loop.front()->parent()->convertToWorldSpace(loop.front()->position()),
                  (middle + engine::Vec2{0, above}));
        ui::popupManager().RemoveAllPopup();
        step();
    }
    takeMissingAssets();
}

// The tier's pumping gives way to its loop as the player's end notice reaches the machine, in the frame after
// the notice was posted; the loop's own end moves nothing on.
TEST_F(ZerorOdev, TheTiersLoopStartsInTheFrameItsPumpingsEndNoticeArrives) {
    int notices = 0;
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(listener.get(), CAniFileObserver::kEndNotice,
                                                       [&] { ++notices; });
    machine().showHideJackpotEff(true, 6);
    ASSERT_EQ(machine().m_TierPlayer->getCurId(), 1151);
    // Frame by frame: whether the pumping stood ended at the end of the frame before the loop's.
    bool endedTheFrameBefore = false;
    framesUntil([&] {
        if (machine().m_TierPlayer->getCurId() == 1152) return true;
        endedTheFrameBefore = machine().m_TierPlayer->hasEnded();
        notices = 0;
        return false;
    });
    ASSERT_EQ(machine().m_TierPlayer->getCurId(), 1152);
    EXPECT_TRUE(endedTheFrameBefore);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(machine().m_TierPlayer->isVisible());
    framesUntil([&] { return machine().m_TierPlayer->hasEnded(); });
    step();
    EXPECT_EQ(machine().m_TierPlayer->getCurId(), 1152);
    machine().showHideJackpotEff(false, 0);
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
}

// The won tier's amount: at 34 in yellow beside the ten eggs' text, at 26 to 32 beside a normal tier's, 10
// right and 2 up, and at 27 beside a bonus tier's, 18 right.
TEST_F(ZerorOdev, TheWonTiersAmountStandsBesideItsTextAtItsTiersSize) {
    const struct {
        int eggs;
        bool bonus;
        float size;
        engine::Vec2 offset;
    } cases[] = {
        {10, false, 34, {10, 2}}, {9, false, 32, {10, 2}}, {6, false, 26, {10, 2}}, {7, true, 27, {18, 0}}};
    for (const auto& [eggs, bonus, size, offset] : cases) {
        machine().m_LogicController.setInScatterStatus(bonus);
        machine().showHideJackpotEff(true, eggs);
        const CVMText* amount = machine().m_JackpotAmountText;
        ASSERT_TRUE(amount) << eggs;
        const CVMText* beside = (bonus ? machine().m_BonusTierTexts : machine().m_TierTexts)[10 - eggs];
        EXPECT_EQ(amount->label()->fontSize(), size) << eggs;
        EXPECT_EQ(amount->position(), beside->position() + offset) << eggs;
        if (eggs == 10) {
            EXPECT_EQ(amount->label()->color(), (engine::Color{255, 255, 0}));
        }
        machine().showHideJackpotEff(false, 0);
    }
    machine().m_LogicController.setInScatterStatus(false);
}

// Its music plays at half volume from the start; the jackpot's pot sound plays over silenced music, and
// leaving then gives the lobby its music back at full volume.
TEST_F(ZerorOdev, LeavingDuringTheJackpotRestoresTheMusic) {
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.5f);
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 6 && eggs(w).scatter < 3 && !pays(w); });
    startSpin();
    playUntil([&] { return engine::Audio::instance().musicVolume() == 0 || !machine().IsBusy(); });
    ASSERT_EQ(engine::Audio::instance().musicVolume(), 0);
    closeMachine();
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 1);
    EXPECT_EQ(engine::Audio::instance().effectsVolume(), 1);
}

// Ten eggs pay the top egg money and win the top tier; My Pot comes with it into the total shown, but not
// into the jackpot's award nor the spin's own report.
TEST_F(ZerorOdev, TenEggsWinTheTopTierWithMyPot) {
    user().m_SlotMyPot = lineBets(500);
    forceWhere([](const slot::Window& w) { return eggs(w).total() == 10 && eggs(w).scatter < 3; });
    startSpin();
    const auto [tier, myPot] = topTierAtTheScore();
    ASSERT_GE(myPot, lineBets(500));
    EXPECT_EQ(machine().m_WonTier, 0);
    EXPECT_EQ(machine().m_LogicController.getUnderJackpotAward(), lineBets(20000));
    EXPECT_EQ(machine().m_LogicController.getTotalAward(), lineBets(20000) + tier + myPot);
    EXPECT_EQ(machine().m_LogicController.getJackpotAward(), lineBets(20000) + tier);
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].lineWin, lineBets(20000));
    EXPECT_EQ(account().won, lineBets(20000) + tier + myPot);
}

// Three of six eggs are scatter eggs: the lowest tier and seven free spins are won by the same spin.
TEST_F(ZerorOdev, SixEggsWithThreeScattersWinATierAndFreeSpins) {
    forceWhere(
        [](const slot::Window& w) { return eggs(w).total() == 6 && eggs(w).scatter == 3 && !pays(w); });
    startSpin();
    playUntil([&] { return machine().m_IsScored; });
    EXPECT_EQ(machine().m_WonTier, 4);
    EXPECT_TRUE(machine().m_FreeSpinPending);
    EXPECT_EQ(machine().m_FreeSpinLeft, 7);
    EXPECT_EQ(machine().m_LogicController.getUnderJackpotAward(), lineBets(96));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
}

// With one jackpot in three kept, two thirds of them are drawn away, unrounded: a draw of 66 in 100 too.
TEST_F(ZerorOdev, TheJackpotsThinningDropsTwoThirdsUnrounded) {
    // Each reel in turn rests where it shows the most eggs: ten in all.
    slot::Stops jackpot{};
    for (int reel = 0; reel < kReels; ++reel) {
        slot::Stops tried = jackpot;
        for (int stop = 0; stop < kStripLength; ++stop) {
            tried[reel] = stop;
            if (eggs(windowAt(tried)).total() > eggs(windowAt(jackpot)).total()) jackpot = tried;
        }
    }
    ASSERT_TRUE(machine().CheckIfJackPot(jackpot));
    machine().m_JackpotDivisor = 3;
    std::int64_t seed = 0;
    for (core::Random probe{seed}; core::Random::reduce(slot::fineDraw(probe), 100) != 66;
         probe.seed(++seed)) {
    }
    core::random().seed(seed);
    slot::Stops targets = jackpot;
    machine().ControlJackpotRetry(targets);
    EXPECT_NE(targets, jackpot);
}

// In a party nine eggs win the top tier with My Pot. It ends a personal party, and a shared one with fewer
// than two jackpots left; a shared one with more goes on.
TEST_F(ZerorOdev, InAPartyNineEggsWinTheTopTier) {
    const struct {
        bool personal;
        int left;
        bool ends;
    } cases[] = {{true, 5, true}, {false, 2, false}, {false, 1, true}};
    auto& party = *CJackpotPartyInfo::sharedInstance();
    int personalEnds = 0;
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(listener.get(), "USER_PUSH_JACKPOTPARTY_END",
                                                       [&] { ++personalEnds; });
    for (const auto& [personal, left, ends] : cases) {
        party.m_PartyActive = machine().m_IsPartyMachine = true;
        party.m_PersonalParty = personal;
        party.m_JackpotLeft = left;
        party.m_PartyEvent.clear();
        personalEnds = 0;
        user().m_SlotMyPot = lineBets(500);
        const Money wonBefore = account().won;
        forceWhere([](const slot::Window& w) { return eggs(w).total() == 9 && eggs(w).scatter < 3; });
        startSpin();
        const auto [tier, myPot] = topTierAtTheScore();
        EXPECT_EQ(machine().m_WonTier, 0) << left;
        playOut();
        expectBooksAgree();
        ASSERT_GE(myPot, lineBets(500));
        EXPECT_EQ(account().won - wonBefore, lineBets(20000) + tier + myPot) << left;
        EXPECT_EQ(machine().m_IsPartyMachine, !ends) << left;
        EXPECT_EQ(personalEnds, personal && ends ? 1 : 0) << left;
        EXPECT_EQ(party.m_PartyEvent, !personal && ends ? "USER_JACKPOTPARTY_END" : "") << left;
    }
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
    party.m_PersonalParty = party.m_PartyActive = false;
}

TEST_F(ZerorOdev, SixJackpotEggsOnTheFirstReelsHoldTheOthers) {
    forceWhere([](const slot::Window& w) {
        return countEggs(w, false, 3).jackpot >= kHoldingEggs && eggs(w).scatter < 3;
    });
    startSpin();
    playUntil([&] { return machine().m_HoldSteps > 0 || !machine().IsBusy(); });
    EXPECT_GT(machine().m_HoldSteps, 0);
    screenshot("zerorodev-reel-delay");
    // The hold's frame blinks at the symbols' slow pace, 0.2 s a picture.
    const CSlotIcon* delay = machine().m_ReelDelay;
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->zOrder(), 6);
    std::vector<int> frames;
    for (int change = 0; change < 3; ++change) {
        const engine::SpriteFrame* shown = delay->frame();
        frames.push_back(framesUntil([&] { return delay->frame() != shown; }));
    }
    // The first picture had stood since the hold began.
    EXPECT_THAT(std::vector(frames.begin() + 1, frames.end()), testing::ElementsAre(12, 12));
    EXPECT_FALSE(machine().isCanSpin());
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_ReelHolds, 2) << "after reel 3 and again after reel 4";
    EXPECT_GE(featureCount("reel_delay"), 1);
}

// The hold lasts until the step in which the countdown goes on: until then a click neither spins nor hurries
// the reels.
TEST_F(ZerorOdev, AClickDuringTheHoldIsRefusedUntilTheCountdownGoesOn) {
    forceWhere([](const slot::Window& w) {
        return countEggs(w, false, 3).jackpot >= kHoldingEggs && eggs(w).scatter < 3;
    });
    startSpin();
    framesUntil([&] { return machine().m_HoldSteps > 0 || !machine().IsBusy(); });
    ASSERT_GT(machine().m_HoldSteps, 0);
    const int held = machine().m_StepsLeft;
    int refused = 0;
    while (machine().m_StepsLeft == held) {
        EXPECT_FALSE(machine().isCanSpin()) << machine().m_HoldSteps;
        machine().OnSpinClick();
        EXPECT_FALSE(machine().m_IsFastSpin) << machine().m_HoldSteps;
        ++refused;
        step();
    }
    EXPECT_EQ(refused, 1 + 3 * kHoldSteps + 2)
        << "the hold's start, its paused steps, and the frames to the next";
    EXPECT_TRUE(machine().isCanSpin());
    playOut();
}

// From the spin that wins the round to the round's end the spin, auto-play, pay-table and bet controls are
// all off, in every frame: the round plays by itself.
TEST_F(ZerorOdev, NoControlWorksFromTheRoundsAwardToItsEnd) {
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinPending || !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_FreeSpinPending);
    const auto on = framesWithControlsOn([&] { return machine().m_FreeSpinPending; });
    EXPECT_FALSE(machine().m_FreeSpinPending);
    for (const auto& [control, frames] : on) EXPECT_EQ(frames, 0) << control;
    playOut();
}

TEST_F(ZerorOdev, ThreeScatterEggsPlaySevenFreeSpinsOnThreeRowsAndEndTheRound) {
    forceFreeSpins(3);
    startSpin();
    // The spin that wins the round shows its own cells, scatters and all, until the round's screen comes.
    bool eggsBeforeTheRound = false;
    playUntil([&] {
        eggsBeforeTheRound |=
            !machine().m_LogicController.isInScatterStatus() && machine().m_FixedEggLayer->isVisible();
        return machine().m_IntroPlayer->isVisible() || !machine().IsBusy();
    });
    EXPECT_FALSE(eggsBeforeTheRound);
    wait(1);
    screenshot("zerorodev-free-spin-intro");
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_SpinState == slot::SpinState::Spinning; });
    EXPECT_FALSE(machine().m_SpinButton->isVisible());
    EXPECT_FALSE(machine().isCanSpin());
    playUntil([&] { return traces.size() == 2 && !machine().m_LogicController.isRunLock(); });
    screenshot("zerorodev-free-spin");
    const auto console = [&] { return machine().m_BgMenu->texture()->path(); };
    EXPECT_TRUE(console().ends_with("/bg_menu_bonus.png")) << console();
    // The round's front stands in the cabinet's place.
    EXPECT_TRUE(machine().m_BonusFront->isVisible());
    EXPECT_FALSE(machine().m_BgFront->isVisible());
    // The lit symbols stand still under the congratulation.
    playUntil([&] { return machine().m_Congratulations->isVisible() || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_Congratulations->isVisible());
    EXPECT_EQ(machine().m_Congratulations->worldBoundingBox().center(), (engine::Vec2{480, 280}));
    step();
    screenshot("zerorodev-congratulations");
    // The round's win is written in the overlapping digits of the congratulation.
    CVMMoneyObject& won = *machine().m_CongratulationsMoney;
    const int width = won.rowWidth();
    won.MakeSpecialMoneySprite(won.value());
    EXPECT_EQ(won.rowWidth(), width);
    for (const engine::Node* icon : machine().m_IconLayer->children())
        EXPECT_EQ(icon->runningActionCount(), 0);
    // A tier's winner still stands alone over its place, its text aside until the round ends.
    if (machine().m_TierPlayer->getCurId() > 0) {
        int aside = 0;
        for (const CVMText* text : machine().m_BonusTierTexts) aside += text && !text->isVisible();
        EXPECT_EQ(aside, 1);
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u + 7);
    // The round's result sounds as an effect, once the music has stopped.
    ASSERT_EQ(finished.size(), 1u + 7);
    EXPECT_THAT(soundFrames(finished.back(), "BGM_bonus_result.mp3"), testing::SizeIs(1));
    EXPECT_EQ(featureCount("free_spins"), 1);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_FreeSpinPending);
    EXPECT_EQ(machine().m_LineCount, kNormalLines);
    EXPECT_TRUE(console().ends_with("/bg_menu.png")) << console();
    EXPECT_TRUE(machine().m_BgFront->isVisible());
    EXPECT_FALSE(machine().m_BonusFront->isVisible());
}

// The round's screen shows the lower tiers' amounts on its own plates from the moment it comes, and the base
// game's come back with the base game's screen; the top tier's stays throughout.
TEST_F(ZerorOdev, TheTierAmountsFollowTheRoundsScreen) {
    const auto shown = [&] {
        std::vector<bool> visible;
        for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
            visible.push_back(machine().m_TierTexts[tier]->isVisible());
            if (tier > 0) visible.push_back(machine().m_BonusTierTexts[tier]->isVisible());
        }
        return visible;
    };
    const std::vector<bool> base{true, true, false, true, false, true, false, true, false};
    const std::vector<bool> round{true, false, true, false, true, false, true, false, true};
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_LogicController.isInScatterStatus(); });
    EXPECT_EQ(shown(), round);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(shown(), round);
    playOut();
    EXPECT_EQ(shown(), base);
}

// The round plays itself; after it auto-play is as it was before the award.
TEST_F(ZerorOdev, AutoPlayAfterTheRoundIsAsItWasBeforeTheAward) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "on before" : "off before");
        forceFreeSpins(3);
        if (before) {
            tap(machine().m_AutoButton);
            ASSERT_TRUE(machine().m_IsAuto);
        } else {
            startSpin();
        }
        playUntil([&] { return machine().m_FreeSpinPending; });
        playUntil([&] { return machine().m_FreeSpinLeft < 7; });
        EXPECT_TRUE(machine().m_IsAuto);
        playUntil([&] { return !machine().m_FreeSpinPending; });
        EXPECT_FALSE(machine().m_FreeSpinMode);
        EXPECT_EQ(machine().m_IsAuto, before);
        if (before) tap(machine().m_AutoButton);
        playOut();
        EXPECT_FALSE(machine().m_IsAuto);
    }
    expectBooksAgree();
}

// What the round schedules, and the intro's own end, go on under a popup; its queue and spins wait.
TEST_F(ZerorOdev, UnderAPopupTheRoundsScheduledStepsGoOnAndItsQueueWaits) {
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_IntroPlayer->isVisible() || !machine().IsBusy(); });
    ASSERT_TRUE(machine().m_IntroPlayer->isVisible());
    underAPopup(1, [&] {
        EXPECT_TRUE(machine().m_LogicController.isInScatterStatus()) << "the screen switched 0.8 s in";
        EXPECT_EQ(machine().m_Directions.current(), CZerorOdev::kScatterIntro) << "the queue waits";
        EXPECT_EQ(machine().m_FreeSpinLeft, 7) << "no free spin starts";
    });
    playUntil([&] { return machine().m_Congratulations->isVisible() || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_Congratulations->isVisible());
    underAPopup(2.1f, [&] {
        EXPECT_FALSE(machine().m_Congratulations->isVisible()) << "it goes 2 s after it came";
        EXPECT_FALSE(machine().m_FreeSpinPending);
    });
    playOut();
    expectBooksAgree();
}

// The round's scheduled steps keep their seconds to the frame, under a popup as well: the intro's voice and
// quieter music 0.5 s after the intro starts, the round's screen 0.8 s after it, and the congratulation
// gone 2 s after it came.
TEST_F(ZerorOdev, TheRoundsScheduledStepsComeOnTheirFrames) {
    for (const bool beneath : {false, true}) {
        SCOPED_TRACE(beneath ? "under a popup" : "alone");
        forceFreeSpins(3);
        startSpin();
        playUntil([&] { return machine().m_Directions.current() == CZerorOdev::kScatterIntro; });
        framesUntil([&] { return machine().m_IntroPlayer->isVisible(); });
        ASSERT_TRUE(machine().m_IntroPlayer->isVisible());
        const engine::Audio& audio = engine::Audio::instance();
        EXPECT_EQ(framesUntil([&] { return audio.musicVolume() == 0.1f; }, beneath), 30);
        EXPECT_EQ(framesUntil([&] { return machine().m_LogicController.isInScatterStatus(); }, beneath), 18);
        playUntil([&] {
            return machine().m_Directions.current() == CZerorOdev::kScatterCongraturation ||
                   !machine().m_FreeSpinPending;
        });
        framesUntil([&] { return machine().m_Congratulations->isVisible(); });
        ASSERT_TRUE(machine().m_Congratulations->isVisible());
        EXPECT_EQ(framesUntil([&] { return !machine().m_Congratulations->isVisible(); }, beneath), 120);
        playOut();
    }
}

// The round takes over as the intro's end notice reaches the machine, in the frame after the notice was
// posted.
TEST_F(ZerorOdev, TheRoundStartsInTheFrameTheIntrosEndNoticeArrives) {
    int notices = 0;
    const auto listener = engine::make<engine::Object>();
    engine::NotificationCenter::instance().addObserver(listener.get(), CAniFileObserver::kEndNotice,
                                                       [&] { ++notices; });
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_IntroPlayer->isVisible() || !machine().IsBusy(); });
    ASSERT_EQ(machine().m_IntroPlayer->getCurId(), CZerorOdev::kScatterIntro);
    bool endedTheFrameBefore = false;
    framesUntil([&] {
        if (machine().m_IntroPlayer->getCurId() != CZerorOdev::kScatterIntro) return true;
        endedTheFrameBefore = machine().m_IntroPlayer->hasEnded();
        notices = 0;
        return false;
    });
    EXPECT_TRUE(endedTheFrameBefore);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(machine().m_IntroPlayer->isVisible());
    EXPECT_NE(machine().m_Directions.current(), CZerorOdev::kScatterIntro);
    EXPECT_TRUE(machine().m_FreeSpinPending);
    engine::NotificationCenter::instance().removeAllObservers(listener.get());
    playOut();
    expectBooksAgree();
}

// The round starts even when its intro never tells of its end.
TEST_F(ZerorOdev, AnIntroThatNeverEndsStillStartsTheFreeSpins) {
    forceFreeSpins(4);
    startSpin();
    playUntil([&] { return machine().m_IntroPlayer->isVisible() || !machine().IsBusy(); });
    machine().m_IntroPlayer->stop();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u + 10);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_FALSE(machine().m_LogicController.isRunLock());
}

// While a free spin's reels run, the middle cells of reels 1, 3 and 5 leave their symbols undrawn: the
// fixed eggs stand there, and nothing of the strip peeks past them. The round's end draws them again.
TEST_F(ZerorOdev, AFreeSpinsReelsDrawNothingBeneathTheFixedEggs) {
    forceFirstFreeSpin(
        [](const slot::Window& played, int eggs) { return !pays(played, kFreeSpinLines) && eggs < 4; });
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_StepsLeft > 0; });
    int frames = 0;
    for (; machine().m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) {
        step();
        if (frames == 40) screenshot("zerorodev-free-spin-running");
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (!icon) continue;
                EXPECT_EQ(icon->opacity(), isFixedEggCell(reel, row) ? 0 : CZerorOdev::kOpaque)
                    << frames << ": " << reel << "," << row;
            }
        }
    }
    EXPECT_GT(frames, 40);
    playUntil([&] { return !machine().m_FreeSpinPending; });
    for (const int reel : kFixedEggReels) {
        const CSlotIcon* icon = machine().IconAt({reel, kFixedEggRow});
        ASSERT_NE(icon, nullptr) << reel;
        EXPECT_EQ(icon->opacity(), CZerorOdev::kOpaque) << reel;
    }
    playOut();
}

// In free spins the fixed eggs stand in the window as it is scored: with one more egg they pay egg money for
// four, a line ends at them, a line that starts on the first reel's pays nothing, and they are no line's
// cells to light.
TEST_F(ZerorOdev, InFreeSpinsTheFixedEggsEndLinesAndCountAsEggs) {
    machine().ResumeFreeSpins();
    machine().m_Window = slot::Window::fromRows({{LowK, LowK, LowK, E, LowK},
                                                 {Middle2, Middle2, Middle2, Middle2, Middle2},
                                                 {Middle1, Middle1, Middle1, Middle1, Middle1}});
    machine().checkCalcPayoutBefore();
    EXPECT_EQ(machine().CalculatePayout(true), lineBets(110));
    const Money total = machine().CalculatePayout(false);
    machine().PauseFreeSpins();
    // Counted from 1: line 2 pays five, lines 8 and 13 two before a fixed egg, line 17 two, and line 9 three
    // before the fourth egg.
    EXPECT_EQ(machine().m_LineWin, lineBets(110 + 1 + 1 + 1 + 3));
    EXPECT_EQ(machine().m_LogicController.getUnderJackpotAward(), lineBets(8));
    EXPECT_EQ(total, lineBets(116 + 8));
    EXPECT_FALSE(machine().m_IsJackpotWin);
    EXPECT_THAT(machine().m_WinLines, testing::ElementsAre(1, 7, 8, 12, 16));
    for (const slot::Cell cell : machine().m_HitList)
        EXPECT_FALSE(isFixedEggCell(cell.reel, cell.row)) << cell.reel << "," << cell.row;
}

// In the round the fixed eggs are lit with the cells that won: a line win leaves them dimmed with the rest of
// the window in their dimmed picture, egg money lights them with the other eggs, and each spin starts with
// them still.
TEST_F(ZerorOdev, TheFixedEggsAreLitOnlyWithTheEggs) {
    forceFreeSpins(3);
    startSpin();
    playUntil([&] { return machine().m_LogicController.isInScatterStatus(); });
    const auto played = [](const slot::Window& raw) {
        slot::Window window = raw;
        for (const int reel : kFixedEggReels) window[reel][kFixedEggRow] = JackpotEgg;
        return window;
    };
    forceWhere([&](const slot::Window& w) {
        return pays(played(w), kFreeSpinLines) && countEggs(w, true).total() == 3;
    });
    forceWhere([&](const slot::Window& w) {
        return !pays(played(w), kFreeSpinLines) && countEggs(w, true).total() == 4;
    });
    // The eggs' pictures, in full light.
    const auto pictures = [&] {
        std::vector<int> shown;
        for (const auto& child : machine().m_FixedEggLayer->children()) {
            const auto* egg = dynamic_cast<const CSlotIcon*>(child.get());
            EXPECT_EQ(egg->opacity(), CZerorOdev::kOpaque);
            EXPECT_EQ(egg->runningActionCount() > 0, egg->m_Id == CZerorOdev::kLitFixedEgg)
                << "a lit egg plays, a dimmed one stands still";
            shown.push_back(egg->m_Id);
        }
        return shown;
    };
    const std::vector<int> dimmed(3, CZerorOdev::kDimmedFixedEgg);
    const std::vector<int> lit(3, CZerorOdev::kLitFixedEgg);
    playUntil([&] { return machine().m_MultiMoneyCounting || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_MultiMoneyCounting);
    EXPECT_TRUE(machine().m_FixedEggLayer->isVisible());
    EXPECT_EQ(pictures(), dimmed);
    for (const int reel : kFixedEggReels) {
        const CSlotIcon* beneath = machine().IconAt({reel, kFixedEggRow});
        EXPECT_TRUE(!beneath || beneath->opacity() == 0) << "nothing shows through egg " << reel;
    }
    playUntil([&] { return machine().m_ScoreShown; });
    playUntil([&] { return !machine().m_ScoreShown; });
    EXPECT_EQ(pictures(), std::vector<int>(3, CZerorOdev::kFixedEgg)) << "still as the next spin starts";
    playUntil([&] { return machine().m_JackpotMoneyCounting || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_JackpotMoneyCounting);
    EXPECT_EQ(pictures(), lit);
    playOut();
    expectBooksAgree();
}

// In a winning free spin the fixed eggs stay on show from the frame it is scored, still until the win's
// step draws them lit or dimmed, so no frame leaves their cells empty.
TEST_F(ZerorOdev, AWinningFreeSpinNeverLeavesTheFixedCellsEmpty) {
    for (const bool eggMoney : {false, true}) {
        SCOPED_TRACE(eggMoney);
        forceFirstFreeSpin([eggMoney](const slot::Window& played, int eggs) {
            return eggMoney ? !pays(played, kFreeSpinLines) && eggs == 4
                            : pays(played, kFreeSpinLines) && eggs == 3;
        });
        framesUntil([&] { return machine().m_FreeSpinMode && !machine().m_IsScored; });
        framesUntil([&] { return machine().m_IsScored; });
        ASSERT_GT(machine().m_ScoreWin, 0);
        for (int frame = 0; !machine().m_ScoreShown && frame < kFramesAtMost; ++frame, step()) {
            EXPECT_TRUE(machine().m_FixedEggLayer->isVisible()) << frame;
            EXPECT_THAT(machine().m_FixedEggLayer->children(), testing::SizeIs(3)) << frame;
        }
        playOut();
    }
}

// A free spin that won pauses three times more before the machine is free, as a winning spin of the base
// game does: the credit, the pot step, a pause, three pauses and the last step follow the line win's count.
TEST_F(ZerorOdev, AWinningFreeSpinPausesThreeTimesBeforeTheNext) {
    forceFirstFreeSpin(
        [](const slot::Window& played, int eggs) { return pays(played, kFreeSpinLines) && eggs == 3; });
    playUntil([&] { return machine().m_MultiMoneyCounting || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_MultiMoneyCounting);
    ASSERT_FALSE(machine().m_IsBigHitMission);
    framesUntil([&] { return !machine().m_MultiMoneyCounting; });
    EXPECT_EQ(framesUntil([&] { return !machine().m_LogicController.isRunLock(); }), 146);
    playOut();
    expectBooksAgree();
}

// In the round a big win's lit fixed eggs stand still under its popup with the other lit symbols.
TEST_F(ZerorOdev, InTheRoundABigWinsLitFixedEggsStandStillUnderItsPopup) {
    forceFirstFreeSpin([](const slot::Window& played, int eggs) {
        if (eggs < 4 || eggs > 5) return false;
        Money pay = eggMoney(eggs, false);
        for (int line = 0; line < kFreeSpinLines; ++line)
            pay += evaluateLine(slot::LineSymbols(played, kLines[line])).pay;
        return pay >= 12 * kFreeSpinLines;
    });
    playUntil([&] { return ui::popupManager().top() != nullptr || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_IsBigHitMission);
    for (const auto& egg : machine().m_FixedEggLayer->children()) EXPECT_EQ(egg->runningActionCount(), 0);
    playOut();
    expectBooksAgree();
}

// The round's last spin lit the fixed eggs with its egg money: they stand still under the congratulation.
TEST_F(ZerorOdev, TheLastSpinsLitFixedEggsStandStillUnderTheCongratulation) {
    forceFirstFreeSpin(
        [](const slot::Window& played, int eggs) { return !pays(played, kFreeSpinLines) && eggs == 4; });
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 7; });
    machine().m_FreeSpinLeft = 1;
    playUntil([&] { return machine().m_JackpotMoneyCounting || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_JackpotMoneyCounting);
    playUntil([&] { return machine().m_Congratulations->isVisible() || !machine().m_FreeSpinPending; });
    ASSERT_TRUE(machine().m_Congratulations->isVisible());
    ASSERT_THAT(machine().m_FixedEggLayer->children(), testing::SizeIs(3));
    for (const auto& child : machine().m_FixedEggLayer->children()) {
        EXPECT_EQ(dynamic_cast<const CSlotIcon*>(child.get())->m_Id, CZerorOdev::kLitFixedEgg);
        EXPECT_EQ(child->runningActionCount(), 0);
    }
    playOut();
}

// The counter's second caption, text_freespin2, stands over the last free spin alone.
// The count's middle stands 58 in on its panel, 20 further left while it has two digits.
TEST_F(ZerorOdev, TheCounterTakesItsSecondCaptionForOneSpinLeftAndStandsByItsDigits) {
    for (const int left : {15, 10, 9, 2, 1, 0}) {
        machine().displaySpinNum(left);
        const CSlotFreeSpin& panel = *machine().m_FreeSpinPanel;
        const std::string caption = panel.m_Caption->texture()->path();
        EXPECT_TRUE(caption.ends_with(left == 1 ? "/text_freespin2.png" : "/text_freespin.png"))
            << left << " " << caption;
        EXPECT_NEAR(CWinPlate::digitsOf(*panel.m_Number).center().x, left > 9 ? 38 : 58, 0.5) << left;
    }
}

// Three, four and five scatter eggs win 7, 10 and 15 free spins: the round's screen counts them from the
// intro on, with its own opening for each, and plays them all.
TEST_F(ZerorOdev, EachCountOfScatterEggsPlaysItsOwnNumberOfFreeSpins) {
    for (const auto& [scatters, spins] : {std::pair{3, 7}, {4, 10}, {5, 15}}) {
        SCOPED_TRACE(scatters);
        const std::size_t before = traces.size();
        forceFreeSpins(scatters);
        startSpin();
        playUntil([&] { return machine().m_LogicController.isInScatterStatus() || !machine().IsBusy(); });
        ASSERT_TRUE(machine().m_IntroPlayer->isVisible());
        EXPECT_EQ(machine().m_FreeSpinPanel->m_Number->value(), spins);
        playOut();
        EXPECT_EQ(traces.size(), before + 1 + spins);
        EXPECT_FALSE(machine().m_FreeSpinMode);
    }
    expectBooksAgree();
}

// Steering judges where the reels will rest, holds included, so every window shown is the one it judged.
class SteeredZerorOdev : public ZerorOdev {
protected:
    void SetUp() override {
        server().steer({.hitRatio = 60, .freeSpinRatio = 150, .jackpotRetries = 30});
        ZerorOdev::SetUp();
    }
};

TEST_F(SteeredZerorOdev, EveryWindowShownIsTheOneSteeringJudged) {
    const auto traced = machine().m_OnSpinTraced;
    int holds = 0;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traced(trace);
        holds += machine().m_ReelHolds;
        slot::Window judged = windowAt(machine().m_Targets);
        if (machine().m_FreeSpinMode) {
            for (const int reel : kFixedEggReels) judged[reel][kFixedEggRow] = JackpotEgg;
        }
        EXPECT_EQ(trace.window, judged) << trace.mode << " spin " << traces.size();
    };
    while (traces.size() < 300 && !HasFailure()) spin();
    expectBooksAgree();
    EXPECT_GT(holds, 0);
}

TEST_F(ZerorOdev, PayTableShowsTheLinePays) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 4u);
    // At the room's lowest line bet of 1,000, on page 3 alone.
    EXPECT_THAT(pages[2], testing::IsSupersetOf({"5 - 160K", "2 - 2,000", "4 - 9,000", "3 - 1,000"}));
    for (const int page : {0, 1, 3}) EXPECT_THAT(pages[page], testing::IsEmpty()) << page;
}

}  // namespace
}  // namespace zerorodev
