#include "titles/zedidare/machine.h"

#include <gmock/gmock.h>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/sprite_frame.h"
#include "popups/win/jackpot.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "ui/popup_manager.h"

namespace zedidare {
namespace {

TEST(ZediDareRules, LinesPayTheirSymbolOrTheirClassTimesTheAddedWilds) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        {{GoldSeven, GoldSeven, GoldSeven, Blank, SingleBar}, {GoldSeven, 3, 17, 17}},
        {{Wild2x, GoldSeven, GoldSeven, GoldSeven, GoldSeven}, {GoldSeven, 5, 170, 170}},
        {{GoldSeven, Wild2x, GoldSeven, GoldSeven, GoldSeven}, {GoldSeven, 5, 170, 340}},
        {{GoldSeven, Wild2x, Wild2x, GoldSeven, GoldSeven}, {GoldSeven, 5, 170, 680}},
        {{GoldSeven, SilverSeven, GoldSeven, Blank, TripleBar}, {AnySeven, 3, 5, 5}},
        {{TripleBar, DoubleBar, SingleBar, TripleBar, DoubleBar}, {AnyBar, 5, 20, 20}},
        {{Wild2x, Wild2x, Wild2x, Wild2x, Wild2x}, {AnySeven, 5, 50, 500}},
        {{Coin, Wild2x, Wild2x, Wild2x, Wild2x}, {Coin, 5, 0, 0}},
        {{Wild2x, Wild2x, SingleBar, SingleBar, Blank}, {SingleBar, 4, 21, 42}},
        {{Wild2x, Wild2x, TripleBar, DoubleBar, Blank}, {TripleBar, 3, 10, 20}},
        {{SilverSeven, SilverSeven, Coin, SilverSeven, SilverSeven}, {SilverSeven, 2, 5, 5}},
        {{TripleBar, TripleBar, Blank, TripleBar, TripleBar}, {TripleBar, 2, 0, 0}},
        {{Blank, GoldSeven, GoldSeven, GoldSeven, GoldSeven}, {}},
    };
    for (const auto& [line, pay] : cases) {
        LinePay reading = evaluateLine<CZediDare>(line);
        if (pay == LinePay{}) reading.count = 0;
        EXPECT_EQ(reading, pay) << testing::PrintToString(line);
    }
}

// The reading asks the lists, not sets of its own: here a blank no longer ends a run, and the 2x wild is
// neither wild nor multiplying (the plain 1x wild multiplies instead).
struct OtherLists {
    static bool checkInNoPaySymbolList(int symbol) { return symbol == Coin; }
    static bool checkInWildSymbolList(int symbol) { return symbol == Wild; }
    static bool checkInMultiplySymbolList(int symbol) { return symbol == Wild1x; }
};

TEST(ZediDareRules, LinesAreReadThroughTheMachinesLists) {
    const std::pair<slot::PayLine, LinePay> cases[]{
        {{GoldSeven, Wild2x, GoldSeven, GoldSeven, GoldSeven}, {AnySeven, 5, 50, 50}},
        {{SilverSeven, Wild2x, GoldSeven, Blank, Blank}, {AnySeven, 3, 5, 5}},
        {{Wild, Blank, Blank, Coin, GoldSeven}, {Blank, 3, 0, 0}},
    };
    for (const auto& [line, pay] : cases) {
        EXPECT_EQ(evaluateLine<OtherLists>(line), pay) << testing::PrintToString(line);
        EXPECT_NE(evaluateLine<CZediDare>(line), pay) << testing::PrintToString(line);
    }
}

TEST(ZediDareRules, CoinsPayByTheirCountAndCountUpInStepsThatEnd) {
    EXPECT_EQ(coinAward(4, false), 0);
    EXPECT_EQ(coinAward(1, true), 50);
    EXPECT_EQ(coinAward(5, false), 500);
    EXPECT_EQ(coinAward(9, false), 2000);
    EXPECT_EQ(freeSpinsFor(4), 0);
    EXPECT_EQ(freeSpinsFor(7), 5);
    EXPECT_EQ(freeSpinsFor(9), 8);
    EXPECT_EQ(freeSpinsFor(10), 10);
    EXPECT_TRUE(isJackpot(10, false));
    EXPECT_FALSE(isJackpot(9, false));
    EXPECT_TRUE(isJackpot(9, true));
    // 500 line bets are 16 total bets: 600 frames.
    EXPECT_EQ(countUpFrames(500 * 30, 30 * 30), 600);
    EXPECT_EQ(countUpStep(500 * 30, 30 * 30), 25);
    EXPECT_EQ(countUpStep(50, 30), 1) << "an award below its frame count still counts";
}

// A column resting at p shows strip positions p to p + 4 from the bottom; the pay rows are p + 1 to p + 3.
constexpr slot::Stops kTwoCoinsEach{1, 1, 1, 1, 1};
constexpr slot::Stops kFiveCoins{1, 13, 1, 7, 7};          // no line pays
constexpr slot::Stops kLoss{8, 36, 4, 16, 7};              // neither coin nor pay
constexpr slot::Stops kFourCoinsFirst{1, 20, 39, 25, 18};  // columns 4 and 5 held
constexpr slot::Stops kSevenChance{31, 27, 27, 27, 23};    // five sevens on the first three

// The free spins' clips and their award board, which the screen holds.
class BoardProbe : public CZediDare {
public:
    using CZediDare::CZediDare;
    using CZediDare::m_AwardBoard;
    using CZediDare::m_AwardBoardCongratulations;
    using CZediDare::m_AwardBoardIn;
    using CZediDare::m_AwardBoardMoney;
    using CZediDare::m_BonusExtraSpinClip;
    using CZediDare::m_BonusOpeningClip;
};

// The console's digits and its max bet button.
class ConsoleProbe : public CZediDare {
public:
    using CZediDare::CZediDare;
    using CZediDare::m_JackpotMoney;
    using CZediDare::m_LineBetMoney;
    using CZediDare::m_MaxBetButton;
    using CZediDare::m_TotalBetMoney;
};

class ZediDare : public test::Machine<CZediDare, title> {
protected:
    // The machine anew, with its board open to the test.
    BoardProbe& enterProbe() {
        leave();
        enter(test::probeOf<BoardProbe, title>());
        return dynamic_cast<BoardProbe&>(room());
    }
    Money bets(Money count) const { return count * machine().m_LineBet; }
    void lose(int spins) {
        for (int i = 0; i < spins; ++i) forceStops(kLoss);
    }
    slot::Window shown() const { return machine().m_IndividualReelWindow; }
    // Whether each clip plays its animation file, found in the package.
    static bool playTheirFiles(std::initializer_list<const CSlotIconCcbi2*> clips) {
        return std::ranges::all_of(clips, [](const CSlotIconCcbi2* clip) {
            const auto* file =
                clip ? clip->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag) : nullptr;
            return file && file->isLoaded();
        });
    }
    bool showsPicture(const char* file) const {
        const engine::Texture* texture = engine::TextureCache::instance().find(machine().Path(file));
        return texture && std::ranges::any_of(machine().m_MachineLayer->children(), [&](const auto& child) {
                   const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
                   return sprite && sprite->isVisible() && sprite->texture() == texture;
               });
    }
    // A win from the lines alone, without a coin, of so many line bets.
    void forceLineWin(const std::function<bool(Money)>& wanted) {
        const auto linePays = [](const slot::Window& w) {
            Money sum = 0;
            for (const slot::PayLine& line : kLines) {
                std::array<int, kReels> symbols{};
                for (int reel = 0; reel < kReels; ++reel) symbols[reel] = w[reel][line[reel]];
                sum += evaluateLine<CZediDare>(symbols).pay;
            }
            return sum;
        };
        // The test is called while the spin is steered, long after this returns: it holds its own copies.
        forceWhere(
            [wanted, linePays](const slot::Window& w) { return payRowCoins(w) == 0 && wanted(linePays(w)); },
            kRows);
    }
    void forceBigLineWin() {
        forceLineWin([](Money pays) { return pays > 11 * 30; });
    }
    // The lit rung on the ladder and the hit over it, where they show.
    std::pair<const CSlotIcon*, const CSlotIconTwoAni*> ladderClips() const {
        const CSlotIcon* rung = nullptr;
        const CSlotIconTwoAni* hit = nullptr;
        for (const auto& child : machine().m_MachineLayer->children()) {
            if (const auto* two = dynamic_cast<const CSlotIconTwoAni*>(child.get())) {
                hit = two;
            } else if (const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
                       icon && icon->frame() && icon->frame()->name().starts_with("hit_")) {
                rung = icon;
            }
        }
        return {rung, hit};
    }
    slot::Window windowAt(const slot::Stops& rests) const {
        return machine().m_ReelArray.window(rests, kRows);
    }
};

TEST_F(ZediDare, OpensOnItsOwnStripsAndShowsTheWindowAsPlayed) {
    screenshot("zedidare-rest");
    EXPECT_THAT(shown()[0], testing::ElementsAre(0, 6, 0, 2, 0, 0));
    forceStops(kLoss);
    EXPECT_EQ(spin(), 0);
    EXPECT_EQ(shown(), windowAt(kLoss));
    EXPECT_EQ(shown(), slot::Strips(kStrips).window(kLoss, kRows)) << "the first spin plays the spin strips";
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, windowAt(kLoss));
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CZediDare()"));
}

// Entered from the lobby, whose music plays until then.
class ZediDareFromTheLobby : public ZediDare {
protected:
    void SetUp() override {
        core::sound().PlayBackGroundMusic("sound/LobbyBGM.mp3");
        ZediDare::SetUp();
    }
};

TEST_F(ZediDareFromTheLobby, TheLobbysMusicStopsAndIsForgotten) {
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_EQ(core::sound().GetBGMPath(), "");
    core::sound().ToggleBackGroundMusic();
    core::sound().ToggleBackGroundMusic();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying()) << "switching the music on plays nothing";
}

TEST_F(ZediDare, FiveCoinsCountTheirAwardInAndWinFreeSpins) {
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    for (int frame = 0; !machine().m_AddTakeRunning && frame < 2000; ++frame) step(1);
    // 500 line bets are 16 total bets, counted in over 600 frames.
    int frames = 0;
    for (; machine().m_AddTakeRunning && frames < 1000; ++frames) {
        step(1);
        if (frames == 60) screenshot("zedidare-coin-award");
    }
    EXPECT_EQ(frames, 600);
    playUntil([&] { return machine().m_FreeSpinMode; });
    EXPECT_EQ(machine().m_FreeSpinLeft, 5);
    // Through the opening, before the spins run by themselves, SPIN and AUTO keep their look, and the held
    // machine turns a press of SPIN down; SPIN rests from the moment the spins run by themselves.
    const std::size_t spins = traces.size();
    for (int frame = 0; !machine().m_IsAuto; ++frame) {
        ASSERT_TRUE(machine().m_SpinButton->isEnabled()) << frame;
        ASSERT_TRUE(machine().m_AutoButton->isEnabled()) << frame;
        if (frame == 150) {
            screenshot("zedidare-free-spins-opening");
            tap(machine().m_SpinButton);
        }
        step(1);
    }
    EXPECT_EQ(traces.size(), spins);
    EXPECT_EQ(machine().m_FreeSpinLeft, 5);
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    screenshot("zedidare-free-spins");
    // The bonus pot is written with its sign before its digits.
    ASSERT_TRUE(machine().m_BonusPotMoney->isVisible());
    const auto potGlyphs = machine().m_BonusPotMoney->children();
    ASSERT_FALSE(potGlyphs.empty());
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*potGlyphs.front()).frame()->name(), "num_bonuspot_11.png");
    // The top panel changes its background; the ladder's picture stays as it is.
    EXPECT_TRUE(showsPicture("bonus/bonus_bg.png"));
    EXPECT_TRUE(showsPicture("bonus/normal_text.png"));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 6u);
    EXPECT_EQ(traces[0].lineWin, bets(500));
    EXPECT_EQ(account().won, bets(500));
    EXPECT_EQ(account().bet, bets(30));
    EXPECT_EQ(machine().m_FreeSpinMode, 0);
    // The coins' hit and the count's clips are let go of as they go.
    for (const std::string sheet : {"bonus/hit_01.plist", "bonus/hit_02.plist",
                                    "bonus/payout_effect_count.plist", "bonus/payout_effect.plist"})
        EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(machine().Path(sheet))) << sheet;
}

// A coin rings as its column rests on the first three columns, on the fourth from two coins so far, and on
// the fifth from four; free spins ring none.
TEST_F(ZediDare, CoinsRingAsTheirColumnsRestOnlyWithEnoughBeforeThem) {
    struct Case {
        slot::Stops stops;
        std::vector<int> ringing;  // columns
    };
    const Case cases[]{
        {{0, 8, 8, 8, 8}, {0}},        // one coin
        {{8, 8, 8, 0, 8}, {}},         // the fourth column's coin alone
        {{0, 8, 8, 0, 8}, {0, 3}},     // and one before it
        {{0, 0, 8, 8, 0}, {0, 1}},     // the fifth column's coin after two
        {{1, 0, 8, 8, 0}, {0, 1, 4}},  // and after three
    };
    for (const Case& c : cases) forceStops(c.stops);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ringing));
        finished.clear();
        startSpin();
        playOut();
        ASSERT_EQ(finished.size(), 1u);
        std::vector<int> rests;
        for (const int column : c.ringing) rests.push_back(finished[0].at.reels[column].value());
        EXPECT_EQ(soundFrames(finished[0], "scatter.mp3"), rests);
    }
    forceStops(kFiveCoins);
    forceStops({1, 0, 8, 8, 0});
    lose(4);
    finished.clear();
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 6u);
    EXPECT_EQ(finished[1].mode, "free_spins");
    EXPECT_THAT(soundFrames(finished[1], "scatter.mp3"), testing::IsEmpty());
    EXPECT_THAT(soundFrames(finished[1], "screenCoinEffect.mp3"), testing::SizeIs(1)) << "its coins light";
}

// The rung that the coins reach stands from its left edge on the top panel, the hit over its middle, higher
// and larger up the ladder; outside free spins fewer than five coins light nothing, and ten have no hit.
TEST_F(ZediDare, TheCoinsRungAndHitStandOverTheirPlaceOnTheLadder) {
    struct Case {
        int coins;
        const char* rung;  // none when nothing lights
        engine::Vec2 rungAt;
        engine::Vec2 hitAt;  // none at 0 height; the burst, 48 across, no higher than to the panel's top
        float hitScale;
    };
    const Case cases[]{
        {4, nullptr, {}, {}, 0},
        {5, "hit_5coin", {257, 0}, {292, 140 - 24 * 1.16f}, 1.16f},
        {8, "hit_8coin", {488, 0}, {530, 140 - 24 * 1.52f}, 1.52f},
        {9, "hit_9coin", {575, 0}, {624, 140 - 24 * 1.72f}, 1.72f},
        {10, "hit_10coin", {676, 0}, {}, 0},
    };
    const engine::Vec2 panel = machine().m_Layout.box("topPanel").origin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        machine().ZediDareAppearReset();
        machine().m_ZediDareCount = c.coins;
        machine().ZediDareAppearCountFocus();
        const auto [rung, hit] = ladderClips();
        if (!c.rung) {
            EXPECT_EQ(rung, nullptr);
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(rung, nullptr);
        EXPECT_TRUE(rung->frame()->name().starts_with(c.rung)) << rung->frame()->name();
        EXPECT_EQ(rung->anchorPoint(), engine::kAnchorBottomLeft);
        EXPECT_EQ(rung->position(), panel + c.rungAt);
        if (c.hitScale == 0) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->position(), panel + c.hitAt);
        EXPECT_FLOAT_EQ(hit->scale(), c.hitScale);
    }
    // The panel's upper edge meets the top bar: a hit never reaches above it, where the bar would hide it.
    const float panelTop = machine().m_Layout.box("topPanel").maxY();
    for (int coins = kPayingCoins; coins < kJackpotCoins; ++coins) {
        SCOPED_TRACE(coins);
        machine().ZediDareAppearReset();
        machine().m_ZediDareCount = coins;
        machine().ZediDareAppearCountFocus();
        const CSlotIconTwoAni* hit = ladderClips().second;
        ASSERT_NE(hit, nullptr);
        EXPECT_LE(hit->position().y + hit->contentSize().height * hit->scale() / 2, panelTop + 0.01f);
    }
    machine().ZediDareAppearReset();
}

// The ladder on the panel's picture has its rungs where the lit rungs ring them: from 5 in, 3 apart. Across
// the rungs' middle the picture is solid over each rung and clear between them.
TEST_F(ZediDare, TheLaddersRungsLieWhereTheyLight) {
    const auto bytes = engine::Files::instance().readAsset(machine().Path("bonus/normal_text.png"));
    ASSERT_TRUE(bytes);
    const std::optional<engine::Image> picture = engine::Image::decode(*bytes);
    ASSERT_TRUE(picture);
    const int middle = picture->height() - 40;
    std::vector<std::pair<int, int>> rungs;  // first and last solid point of each
    for (int x = 0; x < picture->width(); ++x) {
        if (picture->at(x, middle).a < 128) continue;
        if (rungs.empty() || rungs.back().second != x - 1) rungs.emplace_back(x, x);
        rungs.back().second = x;
    }
    const int widths[]{60, 60, 60, 60, 70, 74, 78, 84, 98, 123};
    std::vector<std::pair<int, int>> wanted;
    for (int left = 5; const int width : widths) {
        wanted.emplace_back(left, left + width - 1);
        left += width + 3;
    }
    EXPECT_EQ(rungs, wanted);
}

// In free spins fewer than five coins light too: their rung shows the one-coin clip from its own left edge,
// playing only its own frames, with the hit over its middle; in a party nine coins also turn the ladder's
// caption to the party's.
TEST_F(ZediDare, FreeSpinsLightFewCoinsAndAPartysNineTurnTheCaption) {
    forceStops(kFiveCoins);
    forceStops({1, 0, 8, 8, 0});  // four coins
    lose(4);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && traces.size() == 2; });
    const engine::Vec2 panel = machine().m_Layout.box("topPanel").origin();
    const auto [rung, hit] = ladderClips();
    ASSERT_EQ(machine().m_ZediDareShownCount, 4);
    ASSERT_NE(rung, nullptr);
    EXPECT_EQ(rung->position(), panel + engine::Vec2(194, 0));
    std::set<std::string> played;
    for (int frame = 0; frame < 40; ++frame, step(1)) played.insert(rung->frame()->name());
    EXPECT_THAT(played, testing::Each(testing::StartsWith("hit_1coin_"))) << "the ring of its own rung";
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->position(), panel + engine::Vec2(224, 85));
    EXPECT_FLOAT_EQ(hit->scale(), 1);
    playOut();

    struct Case {
        bool party;
        int coins;
        bool partyCaption;
    };
    for (const Case c : {Case{false, 9, false}, Case{true, 8, false}, Case{true, 9, true}}) {
        SCOPED_TRACE(testing::Message() << c.party << " " << c.coins);
        machine().m_IsPartyMachine = c.party;
        machine().ZediDareAppearReset();
        machine().m_ZediDareCount = c.coins;
        machine().ZediDareAppearCountFocus();
        EXPECT_EQ(showsPicture("bonus/normal_text_party.png"), c.partyCaption);
    }
    machine().m_IsPartyMachine = false;
    machine().ZediDareAppearReset();
}

// The top panel changes to its bonus art only over the panel's two pictures: where one of them came up
// empty, it stays as it is, without the bonus text.
TEST_F(ZediDare, TheTopPanelStaysAsItIsWhereItsPicturesAreEmpty) {
    for (const char* emptied : {"bonus/normal_bg.png", "bonus/normal_text.png"}) {
        SCOPED_TRACE(emptied);
        const engine::Texture* texture = engine::TextureCache::instance().find(machine().Path(emptied));
        engine::Sprite* picture = nullptr;
        for (const auto& child : machine().m_MachineLayer->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (sprite && texture && sprite->texture() == texture) picture = sprite;
        }
        ASSERT_NE(picture, nullptr);
        picture->setTexture(nullptr);
        machine().changeBonusScreen(true);
        EXPECT_FALSE(showsPicture("bonus/bonus_bg.png"));
        EXPECT_FALSE(showsPicture("bonus/bonus_text.png"));
        picture->setImage(machine().Path(emptied));
        machine().changeBonusScreen(false);
    }
}

// Half a second after the count, its music stops and is forgotten: switching the music off and on again
// does not bring the count back.
TEST_F(ZediDare, TheCoinAwardsMusicIsForgottenOnceTheCountEnds) {
    forceStops(kFiveCoins);
    startSpin();
    framesUntil([&] { return machine().m_AddTakeRunning; });
    EXPECT_EQ(core::sound().GetBGMPath(), machine().Path("sound/addWinCoinUp.mp3"));
    framesUntil([&] { return !machine().m_AddTakeRunning; });
    step(29);
    EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());
    step(1);
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_EQ(core::sound().GetBGMPath(), "");
    core::sound().ToggleBackGroundMusic();
    core::sound().ToggleBackGroundMusic();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying()) << "switching the music on plays nothing";
    playOut();
}

// The free spins' music stops and is forgotten as they finish: back in the normal game, switching the music
// off and on again plays nothing.
TEST_F(ZediDare, TheFreeSpinsMusicIsForgottenAsTheyFinish) {
    forceStops(kFiveCoins);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode; });
    playUntil([&] { return core::sound().GetBGMPath() == machine().Path("sound/bonus_bg.mp3"); });
    playUntil([&] { return !machine().m_FreeSpinMode && machine().IsAtRest(); });
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_EQ(core::sound().GetBGMPath(), "");
    core::sound().ToggleBackGroundMusic();
    core::sound().ToggleBackGroundMusic();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying())
        << "switching the music on plays the free spins'";
}

// A popup that opens as the spin is scored holds neither the coins' count, which starts a second later and
// lasts 600 frames, nor, once the big win's popup has gone, the free spins' opening: the pot shows 6.4 s
// after they were won, and the spins run by themselves 3.7 s after that.
TEST_F(ZediDare, TheCoinAwardAndTheFreeSpinsOpeningGoOnUnderAPopup) {
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_AddTakeRunning; }), 60);
    EXPECT_EQ(framesUntil([&] { return !machine().m_AddTakeRunning; }), 600);
    ASSERT_TRUE(machine().m_IsBigHitMission);
    framesUntil([&] { return isCredited(); });
    ui::popupManager().RemoveAllPopup();
    framesUntil([&] { return machine().m_FreeSpinMode != 0; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusPotMoney->isVisible(); }), 384);
    EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 222);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces[0].lineWin, bets(500));
}

// A big win's popup opens a second after the result, and the balance shows the win 1.5 s after that while
// the popup is still up, the title paused till then; the spin goes on within a second of its closing.
TEST_F(ZediDare, ABigWinIsCreditedWhileItsPopupStandsAndTheSpinGoesOnSoonAfterIt) {
    forceBigLineWin();
    startSpin();
    // From the payout the title's own frame work stands still, its countdowns too, until the balance shows.
    playUntil([&] { return machine().m_FramePaused; });
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    machine().m_ReelChanceDelay = 2;
    step(1);
    EXPECT_EQ(machine().m_ReelChanceDelay, 2);
    machine().m_ReelChanceDelay = 0;
    playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
    EXPECT_FALSE(isCredited());
    EXPECT_NEAR(framesUntil([&] { return isCredited(); }), 90, 2);
    EXPECT_FALSE(machine().m_FramePaused);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    while (ui::popupManager().IsExistPopup()) step(1);
    EXPECT_LE(framesUntil([&] { return !machine().IsBusy(); }), engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// The end of a big win's spin is looked for every second from its time on: once the big win's popup has
// closed, another popup holds it no longer.
TEST_F(ZediDare, ABigWinsSpinEndsUnderAPopupThatFollowsItsOwn) {
    forceBigLineWin();
    startSpin();
    expectSpinEndsUnderAPopupThatFollowsTheBigWins([&] { return !machine().IsBusy(); });
    playOut();
    expectBooksAgree();
}

TEST_F(ZediDare, LeavingWhileTheCoinAwardCountsKeepsIt) {
    forceStops(kFiveCoins);
    startSpin();
    playUntil([&] { return machine().m_AddTakeRunning; });
    leave();
    expectBooksAgree();
    EXPECT_EQ(account().won, bets(500));
}

// Whether every shown clip of the top panel (the free spins' pictures) is drawn at full opacity, with all
// that lies on it, and at least one is shown.
bool clipsStandWhole(const engine::Node& node) {
    constexpr int kClip = 222;
    const std::function<bool(const engine::Node&)> opaque = [&](const engine::Node& part) {
        return !part.isVisible() ||
               (part.opacity() == CSlotBase::kOpaque &&
                std::ranges::all_of(part.children(), [&](const auto& child) { return opaque(*child); }));
    };
    int clips = 0;
    const std::function<bool(const engine::Node&)> look = [&](const engine::Node& part) {
        if (!part.isVisible()) return true;
        if (const auto* icon = dynamic_cast<const CSlotIcon*>(&part); icon && icon->m_Id == kClip) {
            ++clips;
            return opaque(part);
        }
        return std::ranges::all_of(part.children(), [&](const auto& child) { return look(*child); });
    };
    return look(node) && clips > 0;
}

TEST_F(ZediDare, FreeSpinsPayEvenOneCoinAndAddSpinsAtMostTwice) {
    forceStops(kFiveCoins);
    for (int award = 0; award < 3; ++award) forceStops(kFiveCoins);
    forceStops({6, 31, 1, 24, 27});  // two coins
    lose(15);
    startSpin();
    playUntil([&] { return machine().m_BonusRetriggerCount == 1; });
    wait(2.5f);
    screenshot("zedidare-extra-spins");
    playUntil([&] { return traces.size() == 6; });
    screenshot("zedidare-free-spin-win");
    playUntil([&] { return machine().m_FreeSpinLeft == 0 && !machine().m_BonusPotMoney->isVisible(); });
    wait(2.5f);
    screenshot("zedidare-award-board");
    // The board stands whole under its total to the last moment of it, rather than fading into the panel.
    wait(1.9f);
    ASSERT_TRUE(showsAmount(machine().m_FreeSpinWin));
    EXPECT_TRUE(clipsStandWhole(scene()));
    // The free spins are last seen on the board: once its total has gone the screen is the base game's.
    EXPECT_EQ(machine().ShownFeature(), "free_spins");
    playUntil([&] { return machine().ShownFeature() == slot::Room::kBaseGame; });
    EXPECT_EQ(machine().CurrentFeature(), "free_spins");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(machine().m_BonusRetriggerCount, 2);
    EXPECT_EQ(traces.size(), 1u + 5 + 5 + 5);
    EXPECT_EQ(traces[4].lineWin, bets(100)) << "two coins in a free spin";
    EXPECT_EQ(account().won, bets(4 * 500 + 100));
}

// Extra spins won on the last free spin keep the free spins going: the end looks for spins left after them.
// All through them the counter's caption is the single spin's only while it shows one spin left.
TEST_F(ZediDare, ExtraSpinsWonOnTheLastFreeSpinKeepThemGoing) {
    forceStops(kFiveCoins);
    lose(4);
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    const CSlotFreeSpin& counter = *machine().m_FreeSpinPanel;
    std::set<std::pair<int, bool>> shown;  // the count and whether the caption is the single spin's
    const auto look = [&] {
        const engine::Texture* single =
            engine::TextureCache::instance().find(machine().m_Folder + "/text_freespin2.png");
        if (counter.isVisible())
            shown.emplace(counter.m_FreeSpinCount, single && counter.m_Caption->texture() == single);
    };
    playUntil([&] {
        look();
        return machine().m_BonusRetriggerCount == 1;
    });
    EXPECT_EQ(machine().m_FreeSpinLeft, 5);
    EXPECT_TRUE(machine().m_FreeSpinMode);
    playUntil([&] {
        look();
        return !machine().m_FreeSpinMode;
    });
    EXPECT_EQ(shown, (std::set<std::pair<int, bool>>{
                         {0, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}}));
    playOut();
    expectBooksAgree();
    EXPECT_EQ(traces.size(), 1u + 5 + 5);
    EXPECT_EQ(machine().m_FreeSpinMode, 0);
}

// The coins' rung and its hit stand on the top panel with its pictures, over the bonus text and beneath the
// spins left, the pot and the clips: a hit of five coins reaches into the pot, one of eight or nine into the
// spins left.
TEST_F(ZediDare, TheCoinsHitStandsOnThePanelBeneathThePotAndTheSpinsLeft) {
    forceStops(kFiveCoins);
    forceStops(kFiveCoins);
    lose(12);
    startSpin();
    const auto place = [&](const auto& found) { return test::drawPlace(*machine().m_MachineLayer, found); };
    const auto hit = [](const engine::Node* node) {
        return dynamic_cast<const CSlotIconTwoAni*>(node) != nullptr;
    };
    const auto rung = [](const engine::Node* node) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node);
        return icon && icon->frame() && icon->frame()->name().find("hit_5coin") != std::string::npos;
    };
    const auto bonusText = [&](const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->texture() &&
               sprite->texture() ==
                   engine::TextureCache::instance().find(machine().Path("bonus/bonus_text.png"));
    };
    playUntil([&] { return place(bonusText) >= 0 && place(rung) >= 0; });
    screenshot("zedidare-free-spin-coins");
    const auto text = place(bonusText);
    ASSERT_GE(place(hit), 0);
    EXPECT_GT(place(rung), text);
    EXPECT_GT(place(hit), text);
    for (const engine::Node* over : {static_cast<const engine::Node*>(machine().m_FreeSpinPanel),
                                     static_cast<const engine::Node*>(machine().m_BonusPotMoney)}) {
        const auto at = place(over);
        EXPECT_GT(at, place(hit));
        EXPECT_GT(at, place(rung));
    }
}

// The spins left come up a second into the opening, beneath its clip and the pot; once the clip goes they
// show.
TEST_F(ZediDare, TheFreeSpinsOpeningStandsOverTheSpinsLeftUntilItGoes) {
    const BoardProbe& board = enterProbe();
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    playUntil([&] { return board.m_BonusOpeningClip && machine().m_FreeSpinPanel->isVisible(); });
    EXPECT_TRUE(test::drawnOver(*board.m_BonusOpeningClip, *machine().m_FreeSpinPanel));
    EXPECT_TRUE(test::drawnOver(*machine().m_BonusPotMoney, *machine().m_FreeSpinPanel));
    playUntil([&] { return !board.m_BonusOpeningClip || !board.m_BonusOpeningClip->isVisible(); });
    EXPECT_TRUE(machine().m_FreeSpinPanel->isVisible());
    playOut();
}

// The coin award's clips stand over the columns and the spins left, beneath the bonus pot.
TEST_F(ZediDare, TheCoinAwardsClipsStandBeneathThePot) {
    forceStops(kFiveCoins);
    startSpin();
    const auto clip = [&](const char* name) -> const engine::Node* {
        for (const auto& child : machine().m_MachineLayer->children()) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            if (icon && icon->isVisible() && icon->frame() && icon->frame()->name().starts_with(name))
                return icon;
        }
        return nullptr;
    };
    const auto expectBeneathThePot = [&](const char* name) {
        const engine::Node* shown = clip(name);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_TRUE(test::drawnOver(*machine().m_BonusPotMoney, *shown)) << name;
        EXPECT_TRUE(test::drawnOver(*shown, *machine().m_FreeSpinPanel)) << name;
        EXPECT_TRUE(test::drawnOver(*shown, *machine().m_IndividualReels)) << name;
    };
    playUntil([&] { return machine().m_AddTakeRunning; });
    expectBeneathThePot("payout_effect_count");
    playUntil([&] { return !machine().m_AddTakeRunning; });
    expectBeneathThePot("payout_effect_0");
    playOut();
}

// A free spin's win shows in the pot at once and the spin goes on 2.5 s after its payout (auto-play's 1 s and
// 1.5 s for a win), the pot's own second running inside that wait: 1.8 s after the balance shows it.
TEST_F(ZediDare, AFreeSpinsWinGoesOnAsSoonAsAPlainWin) {
    forceStops(kFiveCoins);
    forceStops({6, 31, 1, 24, 27});  // two coins
    lose(4);
    startSpin();
    playUntil([&] { return finished.size() == 3; });
    const slot::SpinTimeline& at = finished[1].at;
    ASSERT_EQ(finished[1].mode, "free_spins");
    ASSERT_TRUE(at.credited && at.free);
    EXPECT_EQ(*at.free - *at.credited, 108);
    playOut();
    expectBooksAgree();
}

// A free spin's win added to the pot locks the controls for a second, under a popup too.
TEST_F(ZediDare, AFreeSpinsWinAddedToThePotLocksTheControlsForASecond) {
    forceStops(kFiveCoins);
    forceStops({6, 31, 1, 24, 27});  // two coins
    lose(4);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0 && machine().m_FreeSpinLeft < 5; });
    framesUntil([&] { return machine().m_FreeSpinWin > 0; });
    EXPECT_TRUE(machine().m_IsControlsLocked);
    EXPECT_EQ(framesUntil([&] { return !machine().m_IsControlsLocked; }, true), engine::kFramesPerSecond);
    playOut();
    expectBooksAgree();
}

// While a win is paid out the machine is held: a tap on spin or a swipe does nothing, and makes no sound.
TEST_F(ZediDare, ATapWhileAWinIsPaidOutIsRefusedSilently) {
    forceStops({9, 9, 9, 9, 9});  // sevens and bars across the pay rows, no coin
    startSpin();
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    wait(0.3f);
    ASSERT_TRUE(machine().IsBusy());
    tap(machine().m_SpinButton);
    playUntil([&] { return !finished.empty(); });
    EXPECT_THAT(soundFrames(finished[0].at, "Common_Click.mp3"), testing::IsEmpty());
    playOut();
    EXPECT_EQ(traces.size(), 1u);
}

// Auto-play is turned off by a click while the columns run; a click once they have stopped leaves it on.
TEST_F(ZediDare, AutoPlayGoesOffOnlyWhileTheColumnsRun) {
    forceStops({9, 9, 9, 9, 9});  // a win, whose payout holds the machine
    lose(1);
    tap(machine().m_AutoButton);
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    ASSERT_TRUE(machine().IsBusy());
    tap(machine().m_AutoButton);
    EXPECT_TRUE(machine().m_IsAuto);
    playUntil([&] { return machine().IsReelRunning(0); });
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    EXPECT_EQ(traces.size(), 2u);
}

// The jackpot's digits show the whole jackpot, as it grows with each bet, not the share that the bet can win.
TEST_F(ZediDare, TheJackpotsDigitsShowTheWholeJackpot) {
    const auto digitsShown = [&] {
        std::vector<Money> shown;
        for (const auto& child : machine().m_MachineLayer->children()) {
            if (const auto* digits = dynamic_cast<const CVMMoneyObject*>(child.get());
                digits && digits->isVisible())
                shown.push_back(digits->value());
        }
        return shown;
    };
    for (int spins = 0; spins < 2; ++spins) {
        ASSERT_LT(machine().m_JackpotWinnable, machine().m_Jackpot);
        EXPECT_THAT(digitsShown(), testing::Contains(machine().m_Jackpot));
        EXPECT_THAT(digitsShown(), testing::Not(testing::Contains(machine().m_JackpotWinnable)));
        forceStops(kLoss);
        spin();
    }
}

TEST_F(ZediDare, TheBetListIsLabelledInItsOwnSize) {
    tap(machine().m_BetTouchArea);
    ASSERT_TRUE(machine().m_BetList->isVisible());
    screenshot("zedidare-bet-list");
    int texts = 0;
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        for (const auto& child : machine().m_BetList->Item(entry)->children()) {
            if (const auto* text = dynamic_cast<const CVMText*>(child.get())) {
                EXPECT_EQ(text->label()->fontSize(), 23);
                ++texts;
            }
        }
    }
    EXPECT_EQ(texts, slot::kBetChoices);
}

TEST_F(ZediDare, FourCoinsOnTheFirstColumnsHoldTheLastTwoOnlyOutsideFreeSpins) {
    forceStops(kFourCoinsFirst);
    startSpin();
    playUntil([&] { return machine().m_ReelStopCount[2] > 0; });
    wait(0.5f);
    screenshot("zedidare-hold");
    EXPECT_TRUE(machine().m_IndividualReels->reel(3).isSpinning());
    playOut();
    EXPECT_EQ(traces.back().window, windowAt(kFourCoinsFirst));
    EXPECT_TRUE(machine().m_BonusEnterChance1);

    // In free spins nothing holds them, so they rest where steering judged them.
    machine().ResumeFreeSpins();
    slot::Stops rests = kFourCoinsFirst;
    EXPECT_FALSE(machine().CheckIfBonusChance1(rests));
    EXPECT_EQ(rests, kFourCoinsFirst);
    machine().PauseFreeSpins();
    machine().CancleReelChance();
    rests = kFourCoinsFirst;
    EXPECT_TRUE(machine().CheckIfBonusChance1(rests));
    EXPECT_EQ(rests[3], (kFourCoinsFirst[3] + 35) % kStripLength);
}

TEST_F(ZediDare, TenCoinsWinTheJackpotAndThenTenFreeSpins) {
    forceStops(kTwoCoinsEach);
    lose(10);
    startSpin();
    playUntil([&] { return find<CJackPotPopup>() != nullptr; });
    wait(1);
    screenshot("zedidare-jackpot");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(traces.size(), 11u);
    EXPECT_EQ(traces[0].lineWin, 0);
    EXPECT_GT(account().won, 0);
    // The jackpot's display, which also credits it, comes a second after the columns rest.
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.reels.back() && at.credited);
    EXPECT_EQ(*at.credited - *at.reels.back(), engine::kFramesPerSecond);
}

// The jackpot's window pays nothing of its own, nor the coin award left from the spin before.
TEST_F(ZediDare, AJackpotsWindowKeepsNoCoinAwardOfTheSpinBefore) {
    CZediDare& m = machine();
    m.m_CoinAward = bets(500);
    m.m_CoinAwardCount = 5;
    slot::Window tenCoins(kReels, kRows);
    for (int reel = 0; reel < kReels; ++reel) tenCoins[reel][1] = tenCoins[reel][3] = Coin;
    m.m_Window = tenCoins;
    EXPECT_EQ(m.CalculatePayout(false), 0);
    EXPECT_TRUE(m.m_IsJackpotWin);
    EXPECT_EQ(m.m_CoinAward, 0);
    EXPECT_EQ(m.m_CoinAwardCount, 0);
    m.m_IsJackpotWin = false;
}

// Free spins won with the jackpot in a granted event end with auto-play on, although the jackpot's popup
// has closed before they begin.
TEST_F(ZediDare, FreeSpinsWonWithTheJackpotInAGrantedEventEndWithAutoPlayOn) {
    forceStops(kTwoCoinsEach);
    startSpin();
    ASSERT_FALSE(machine().m_IsAuto);
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    playUntil([&] { return machine().m_FreeSpinMode; });
    event.InitSuperFreeSpinInfo();
    playUntil([&] { return !machine().m_FreeSpinMode; });
    EXPECT_TRUE(machine().m_IsAuto);
    machine().m_IsAuto = false;
}

TEST_F(ZediDare, InAPartyNineCoinsCountAsTen) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    forceStops({1, 12, 1, 1, 1});
    lose(8);
    spin();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(traces.size(), 9u);
}

TEST_F(ZediDare, FiveSevensOnTheFirstColumnsGiveTheLastTwoAChance) {
    forceStops(kSevenChance);
    startSpin();
    playUntil([&] { return machine().m_SevenChanceStep >= 3; });
    wait(0.3f);
    screenshot("zedidare-seven-chance");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("seven_chance"), 1);
    EXPECT_EQ(traces.size(), 1u) << "the score waits for every respin";
    EXPECT_EQ(traces[0].window, shown());
}

// A fourth column without a seven spins again a second after it came to rest.
TEST_F(ZediDare, ASevenChanceRespinsItsColumnASecondAfterItStopped) {
    forceStops(kSevenChance);
    startSpin();
    playUntil([&] { return machine().m_SevenChance4Respin; });
    const CSingleReel& fourth = machine().m_IndividualReels->reel(3);
    ASSERT_FALSE(fourth.isSpinning());
    EXPECT_NEAR(framesUntil([&] { return fourth.isSpinning(); }), 60, 2);
    playOut();
}

// A respun column's rest in the spin's timeline is where it stood at last, from which the score follows; the
// first column, which runs once, fixes the timeline's frames against the clock's.
TEST_F(ZediDare, ARespunColumnsRestIsItsLast) {
    forceStops(kSevenChance);
    finished.clear();
    startSpin();
    const auto now = [] { return static_cast<int>(engine::Director::instance().frameCount()); };
    std::array<std::vector<int>, kReels> stops;
    std::array<bool, kReels> spinning{};
    for (int frame = 0; finished.empty() && frame < 20'000; ++frame) {
        step();
        for (int reel = 0; reel < kReels; ++reel) {
            const bool runs = machine().m_IndividualReels->reel(reel).isSpinning();
            if (spinning[reel] && !runs) stops[reel].push_back(now());
            spinning[reel] = runs;
        }
    }
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(stops[0].size(), 1u);
    ASSERT_EQ(stops[3].size(), 2u) << "the fourth column is respun";
    const std::vector<std::optional<int>>& rests = finished[0].at.reels;
    ASSERT_EQ(rests.size(), std::size_t{kReels});
    for (int reel = 0; reel < kReels; ++reel) {
        ASSERT_FALSE(stops[reel].empty()) << reel;
        EXPECT_EQ(rests[reel], *rests[0] + stops[reel].back() - stops[0][0]) << "column " << reel + 1;
    }
    playOut();
}

// A popup that opens as the columns start holds neither them nor a seven chance's respin, a second after its
// column stopped; the score comes under it too.
TEST_F(ZediDare, TheColumnsAndASevenChancesRespinGoOnUnderAPopup) {
    forceStops(kSevenChance);
    startSpin();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const CSingleReel& fourth = machine().m_IndividualReels->reel(3);
    EXPECT_NEAR(framesUntil([&] { return !machine().m_IndividualReels->reel(0).isSpinning(); }), 48, 1);
    framesUntil([&] { return machine().m_SevenChance4Respin; });
    ASSERT_FALSE(fourth.isSpinning());
    EXPECT_EQ(framesUntil([&] { return fourth.isSpinning(); }), 60);
    framesUntil([&] { return !traces.empty(); });
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// The extra spins' award and the free spins' end keep their times under a popup: the spins go on 4.4 s after
// the award, and the machine is back in its base game 7.6 s after the end's sound (0.1 s, the board's 6.5 s
// and 1.0 s).
TEST_F(ZediDare, TheExtraSpinsAndTheFreeSpinsEndGoOnUnderAPopup) {
    BoardProbe& board = enterProbe();
    forceStops(kFiveCoins);
    forceStops(kFiveCoins);
    lose(15);
    startSpin();
    playUntil([&] { return traces.size() == 2; });
    while (machine().m_BonusRetriggerCount == 0) step(1);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    // The extra spins' clip 1.4 s after the award, the new count 1.04 s after it, play again at 4.4 s.
    const auto clipShown = [&] {
        return board.m_BonusExtraSpinClip && board.m_BonusExtraSpinClip->isVisible();
    };
    EXPECT_EQ(framesUntil(clipShown), 84);
    EXPECT_TRUE(playTheirFiles({board.m_BonusExtraSpinClip}));
    EXPECT_EQ(board.m_BonusExtraSpinClip->zOrder(), kClips);
    const int shownAt = 84 + framesUntil([&] { return machine().m_FreeSpinPanel->m_FreeSpinCount == 9; });
    EXPECT_EQ(shownAt, 146);
    EXPECT_EQ(shownAt + framesUntil([&] { return !machine().IsBusy(); }), 264);
    EXPECT_EQ(machine().m_FreeSpinLeft, 9);
    ui::popupManager().RemoveAllPopup();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    while (machine().m_BonusPotMoney->isVisible()) step(1);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    // From the frame the pot goes: the board's total 2.0 s and 4.5 s on, the board gone at 5.5 s and the
    // normal screen's steps at 6.5 s, 0.9 s and 1.0 s after that.
    ASSERT_NE(board.m_AwardBoard, nullptr);
    // The board stands with the digits, beneath the pot and the opening's clips.
    EXPECT_EQ(board.m_AwardBoard->zOrder(), kNumbers);
    EXPECT_LT(board.m_AwardBoard->zOrder(), kClips);
    EXPECT_LT(board.m_AwardBoard->zOrder(), machine().m_BonusPotMoney->zOrder());
    EXPECT_TRUE(board.m_AwardBoard->isVisible());
    EXPECT_TRUE(playTheirFiles({board.m_AwardBoardIn, board.m_AwardBoardCongratulations}));
    const auto money = [&] { return board.m_AwardBoardMoney && board.m_AwardBoardMoney->isVisible(); };
    int frame = framesUntil(money);
    EXPECT_EQ(frame, 120);
    // The total is written with its sign before its digits.
    const auto totalGlyphs = board.m_AwardBoardMoney->children();
    ASSERT_FALSE(totalGlyphs.empty());
    EXPECT_EQ(dynamic_cast<engine::Sprite&>(*totalGlyphs.front()).frame()->name(), "bonus_payout_num_11.png");
    EXPECT_EQ(frame += framesUntil([&] { return !money(); }), 270);
    EXPECT_EQ(frame += framesUntil([&] { return !board.m_AwardBoard->isVisible(); }), 330);
    EXPECT_EQ(frame += framesUntil([&] { return board.m_AwardBoard == nullptr; }), 390);
    EXPECT_EQ(frame += framesUntil([&] { return machine().m_FreeSpinMode == 0; }), 450);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// Free spins that won nothing show no board: the normal screen's steps come 1.1 s after the counters go,
// and 0.9 s and 1.0 s after that, under a popup too.
TEST_F(ZediDare, FreeSpinsThatWonNothingReturnWithoutTheBoard) {
    const BoardProbe& board = enterProbe();
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    while (machine().m_BonusPotMoney->isVisible()) step(1);
    EXPECT_EQ(machine().m_FreeSpinWin, 0);
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    EXPECT_FALSE(machine().m_FreeSpinPanel->isVisible());
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinMode == 0; }), 126);
    EXPECT_EQ(board.m_AwardBoard, nullptr);
    EXPECT_TRUE(machine().CheckPopupList());
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A chance drawn with the predictions starts in the fifth frame of its countdown, the frame that made them
// being the first: four frames after it.
TEST_F(ZediDare, AWildChanceStartsInTheFifthFrameCountingThePredictionsOwn) {
    for (int spins = 0; spins < 1000 && featureCount("wild_chance") == 0; ++spins) {
        startSpin();
        framesUntil([&] { return machine().m_ReelChanceDelay > 0; });
        if (!machine().m_WildChance) {
            playOut();
            continue;
        }
        EXPECT_EQ(machine().m_ReelChanceDelay, 4);
        EXPECT_EQ(framesUntil([&] { return machine().m_ReelChanceDelay == 0; }), 4);
        playOut();
        EXPECT_THAT(soundFrames(finished.back(), "WildChance.mp3"), testing::SizeIs(1));
    }
    EXPECT_EQ(featureCount("wild_chance"), 1);
}

TEST_F(ZediDare, ChancesLandTheReelsTheyPromise) {
    for (int spins = 0; spins < 600 && !HasFailure(); ++spins) {
        startSpin();
        playUntil([&] { return !machine().IsBusy() || machine().m_ReelChance; });
        const bool wild = machine().m_WildChance;
        const bool coins = machine().m_BonusEnterChance2;
        if (machine().m_BonusEnterChance2 || machine().m_BonusEnterChance3) {
            wait(1.5f);
            screenshot(coins ? "zedidare-bonus-chance" : "zedidare-synchronised-chance");
        }
        playOut();
        if (wild) {
            screenshot("zedidare-wild-chance");
            EXPECT_EQ(traces.back().window[1][2], Wild2x);
            EXPECT_EQ(traces.back().window[3][2], Wild2x);
        }
        if (coins) {
            EXPECT_EQ(payRowCoins(traces.back().window, 2), 4);
        }
        if (featureCount("wild_chance") > 0 && featureCount("bonus_chance") > 0) break;
    }
    expectBooksAgree();
    EXPECT_GT(featureCount("wild_chance"), 0);
    EXPECT_GT(featureCount("bonus_chance"), 0);
}

// The slow music of a chance that holds the last columns stops and is forgotten as the columns come to rest:
// switching the music off and on again brings it back no more.
TEST_F(ZediDare, TheSlowMusicOfAChanceIsForgottenAsTheColumnsRest) {
    const auto slowMusic = [&] { return core::sound().GetBGMPath() == machine().Path("sound/reelSlow.mp3"); };
    bool slowed = false;
    for (int spins = 0; spins < 2000 && !slowed; ++spins) {
        const std::size_t scored = traces.size();
        startSpin();
        for (int frame = 0; traces.size() == scored && frame < 3000; ++frame) {
            slowed |= slowMusic();
            step(1);
        }
        if (slowed) {
            EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
            EXPECT_EQ(core::sound().GetBGMPath(), "");
            core::sound().ToggleBackGroundMusic();
            core::sound().ToggleBackGroundMusic();
            EXPECT_FALSE(slowMusic()) << "switching the music on plays the slow music";
        }
        playOut();
    }
    EXPECT_TRUE(slowed);
}

// The synchronised chance's slow music starts half a second after the chance, under a popup as well.
TEST_F(ZediDare, TheSlowMusicStartsHalfASecondAfterTheSynchronisedChance) {
    const auto slowMusic = [&] { return core::sound().GetBGMPath() == machine().Path("sound/reelSlow.mp3"); };
    std::vector<int> frames;
    for (int spins = 0; spins < 3000 && frames.size() < 2; ++spins) {
        startSpin();
        framesUntil([&] { return machine().m_ReelChanceDelay > 0; });
        if (!machine().m_BonusEnterChance3) {
            playOut();
            continue;
        }
        framesUntil([&] { return machine().m_ReelChanceDelay == 0; });
        frames.push_back(framesUntil(slowMusic, !frames.empty()));
        playOut();
    }
    EXPECT_THAT(frames, testing::ElementsAre(30, 30));
}

// A chance is drawn once a spin, before the win rate is steered: the win rate's re-draws draw none, so that a
// raised ratio never brings more chances.
TEST_F(ZediDare, TheWinRatesRedrawsDrawNoChance) {
    forceStops(kLoss);
    spin();
    ASSERT_FALSE(machine().CheckIfHitReel(kLoss));
    machine().m_SlotProfitRatio1 = 150;
    int steered = 0;
    for (int spin = 0; spin < 500 && !HasFailure(); ++spin) {
        slot::Stops rests = kLoss;
        machine().CancleReelChance();
        machine().ControlWinningRate(rests);
        steered += rests != kLoss;
        EXPECT_FALSE(machine().m_ReelChance) << spin;
    }
    EXPECT_GT(steered, 250);
}

// Steering judges where the columns will rest, holds and chances included, free spins and hurried spins as
// well: only a seven chance's holds and respins, which are drawn afresh, show another window.
class SteeredZediDare : public ZediDare {
protected:
    void SetUp() override {
        server().steer({.hitRatio = 90, .freeSpinRatio = 150, .jackpotRetries = 2});
        ZediDare::SetUp();
    }
};

TEST_F(SteeredZediDare, EveryWindowShownIsTheOneThatSteeringJudged) {
    int judged = 0;
    int freeSpins = 0;
    const auto traced = machine().m_OnSpinTraced;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traced(trace);
        if (machine().CheckIfSevenChance(machine().m_Targets)) return;
        ++judged;
        freeSpins += trace.mode == "free_spins";
        EXPECT_EQ(trace.window, windowAt(machine().m_Targets)) << trace.mode;
    };
    // Every other spin is hurried, before the columns jump or after.
    for (int spin = 0; traces.size() < 400 && !HasFailure(); ++spin) {
        startSpin();
        if (spin % 2 == 1) {
            step(spin % 4 == 1 ? 8 : 24);
            tap(machine().m_SpinButton);
        }
        playOut();
    }
    expectBooksAgree();
    EXPECT_GT(judged, 350);
    EXPECT_GT(freeSpins, 0);
}

// A tap on SPIN while the columns run hurries them all, but never a chance's: its columns keep their pace.
TEST_F(ZediDare, ATapHurriesTheColumnsButNeverAChance) {
    constexpr int kLastRest = 132;  // of a spin left to run
    bool hurried = false;
    bool chance = false;
    for (int spins = 0; spins < 1000 && !(hurried && chance) && !HasFailure(); ++spins) {
        startSpin();
        framesUntil([&] { return machine().m_ReelChanceDelay > 0; });
        const bool isChance = machine().m_ReelChance;
        if (machine().m_HoldsPlanned || (isChance ? chance : hurried)) {
            playOut();
            continue;
        }
        tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_IsFastSpin, !isChance);
        playOut();
        const std::optional<int> lastRest = finished.back().at.reels.back();
        ASSERT_TRUE(lastRest.has_value());
        if (isChance) {
            EXPECT_GE(*lastRest, kLastRest);
        } else {
            EXPECT_LT(*lastRest, kLastRest);
        }
        (isChance ? chance : hurried) = true;
    }
    EXPECT_TRUE(hurried);
    EXPECT_TRUE(chance);
}

TEST_F(ZediDare, MaxBetRaisesTheLineBetToFiveRoomBetsOrFiftyInTheProfessionalRoom) {
    constexpr int kProfessionalRoom = 37;
    leave();
    enter(title(), kProfessionalRoom);
    ASSERT_EQ(machine().m_RoomBaseBet, machine().m_ProfessionalBaseBet);
    // The share of the jackpot shown as the machine opened has gone by then.
    playUntil([&] { return machine().m_JackpotHint == nullptr; });
    tap(findNode("btn_max_01.png"));
    EXPECT_EQ(machine().m_LineBet, 50 * machine().m_RoomBaseBet);
    // The raised bet shows in the digits and on the list's fifth entry; no share of the jackpot comes up.
    EXPECT_EQ(machine().m_JackpotHint, nullptr);
    for (int entry = 0; entry < slot::kBetChoices; ++entry) {
        const CVMText* text = test::betTextOf(*machine().m_BetList, entry);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->label()->color() == (engine::Color{239, 236, 0}), entry == 4) << entry;
    }
    playOut();
    expectBooksAgree();
}

// Short of coins for the raised bet, max bet keeps it raised and starts no spin.
TEST_F(ZediDare, MaxBetShortOfCoinsKeepsTheRaisedBetAndStartsNoSpin) {
    const Money base = machine().m_RoomBaseBet;
    setChips(30 * 5 * base - 1);
    settle();
    tap(findNode("btn_max_01.png"));
    EXPECT_EQ(machine().m_LineBet, 5 * base);
    EXPECT_FALSE(machine().IsBusy());
    EXPECT_FALSE(machine().m_IsAuto);
}

// A bet already at five room bets stays, and spins again.
TEST_F(ZediDare, MaxBetRaisesTheBetAndSpins) {
    const Money base = machine().m_RoomBaseBet;
    startSpin();
    playOut();
    for (int press = 0; press < 2; ++press) {
        tap(findNode("btn_max_01.png"));
        EXPECT_EQ(machine().m_LineBet, 5 * base);
        EXPECT_TRUE(machine().IsBusy()) << press;
        playOut();
    }
    expectBooksAgree();
    EXPECT_EQ(account().bet, 30 * base + 2 * 30 * 5 * base);
}

// Max bet plays the raised bet at once, with no warning against it: a balance that is low for it but covers
// it spins as it is.
TEST_F(ZediDare, MaxBetSpinsWithoutAnOverBetWarning) {
    const Money raised = 30 * 5 * machine().m_RoomBaseBet;
    setChips(2 * raised);
    settle();
    tap(findNode("btn_max_01.png"));
    EXPECT_EQ(machine().TotalBet(), raised);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
    EXPECT_TRUE(machine().IsBusy());
    playOut();
    expectBooksAgree();
}

// MAX BET keeps its look through a spin and its payout, where a press does nothing, and rests only while the
// free spins run by themselves.
TEST_F(ZediDare, MaxBetRestsOnlyWhileTheFreeSpinsRun) {
    CVMButton* maxBet = nullptr;
    for (engine::Node* node = findNode("btn_max_01.png"); node && !maxBet; node = node->parent())
        maxBet = dynamic_cast<CVMButton*>(node);
    ASSERT_NE(maxBet, nullptr);
    const Money lineBet = machine().m_LineBet;
    forceStops({9, 9, 9, 9, 9});  // a win, whose payout holds the machine
    forceStops(kFiveCoins);
    lose(5);
    startSpin();
    playUntil([&] { return machine().m_WinCounter->isVisible(); });
    ASSERT_TRUE(machine().IsBusy());
    EXPECT_TRUE(maxBet->isEnabled());
    tap(maxBet);
    EXPECT_EQ(machine().m_LineBet, lineBet);
    playOut();
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode != 0; });
    EXPECT_TRUE(maxBet->isEnabled()) << "through the opening";
    playUntil([&] { return machine().m_IsAuto; });
    EXPECT_FALSE(maxBet->isEnabled());
    playUntil([&] { return machine().m_FreeSpinMode == 0; });
    EXPECT_TRUE(maxBet->isEnabled());
    playOut();
    expectBooksAgree();
}

TEST_F(ZediDare, PayTableShowsTheClassesAndTheCoinLadder) {
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 3u);
    // 170 line bets at the room's lowest bet of 240.
    EXPECT_THAT(pages[1], testing::Contains("5 - 40,800"));
}

// From the columns' rest, a plain win shows in the balance 0.7 s later and frees the machine 2.0 s later; a
// big win's popup opens 1.0 s later and its balance shows 1.5 s after that; a jackpot's popup opens 1.0 s
// after the rest, and its spin is looked at again every second from 0.5 s after the rest. All of them are
// timed and hold their frames under another popup. The evaluated spin is seen a frame after the rest, so a
// second is 59 frames from there.
TEST_F(ZediDare, APayoutsStepsKeepTheirFramesFromTheRest) {
    constexpr int kSecond = engine::kFramesPerSecond;
    enum class Win { Plain, Big, Jackpot };
    struct Case {
        const char* name;
        Win win;
        bool underAPopup;
    };
    for (const Case& c : {Case{"plain win under a popup", Win::Plain, true}, Case{"big win", Win::Big, false},
                          Case{"big win under a popup", Win::Big, true}, Case{"jackpot", Win::Jackpot, false},
                          Case{"jackpot under a popup", Win::Jackpot, true}}) {
        SCOPED_TRACE(c.name);
        if (c.win == Win::Plain) {
            forceLineWin([](Money pays) { return pays > 0 && pays < 5 * 30; });
        } else if (c.win == Win::Jackpot) {
            forceStops(kTwoCoinsEach);
            lose(10);
        } else {
            forceBigLineWin();
        }
        const std::size_t evaluated = traces.size();
        startSpin();
        playUntil([&] { return traces.size() > evaluated; });
        if (c.underAPopup) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        if (c.win == Win::Plain) {
            EXPECT_EQ(framesUntil([&] { return isCredited(); }), 42 - 1);
            EXPECT_EQ(framesUntil([&] { return !machine().IsBusy(); }), 2 * kSecond - 42);
        } else if (c.win == Win::Jackpot) {
            EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); }),
                      kSecond - 1);
            // Its spin goes on at the first whole second from the half second after the rest at which the
            // popup has gone.
            ui::popupManager().RemoveAllPopup();
            if (!c.underAPopup) {
                EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft > 0; }), kSecond / 2);
            }
        } else {
            EXPECT_EQ(framesUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }),
                      kSecond - 1);
            EXPECT_EQ(framesUntil([&] { return isCredited(); }), 90);
        }
        ui::popupManager().RemoveAllPopup();
        playOut();
        expectBooksAgree();
    }
}

// Five coins with no paying line: the counter shows the award as the columns rest, 0 a second later as the
// count begins; the count's closing clip stands a second after the count, all of it under a popup too.
TEST_F(ZediDare, ACoinAwardStartsFromZeroAndItsClosingClipStandsASecond) {
    forceStops(kFiveCoins);
    startSpin();
    framesUntil([&] { return !traces.empty(); });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const Money award = machine().m_CoinAward;
    ASSERT_GT(award, 0);
    EXPECT_TRUE(machine().m_WinCounter->isVisible());
    EXPECT_EQ(machine().m_WinCounter->value(), award);
    EXPECT_EQ(framesUntil([&] { return machine().m_AddTakeRunning; }), 60);
    EXPECT_EQ(machine().m_WinCounter->value(), 0);
    framesUntil([&] { return !machine().m_AddTakeRunning; });
    EXPECT_EQ(machine().m_WinCounter->value(), award);
    const auto shows = [&](const char* name) {
        return std::ranges::any_of(machine().m_MachineLayer->children(), [&](const auto& child) {
            const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
            return icon && icon->isVisible() && icon->frame() && icon->frame()->name().starts_with(name);
        });
    };
    EXPECT_TRUE(shows("payout_effect_0"));
    EXPECT_FALSE(shows("payout_effect_count"));
    step(59);
    EXPECT_TRUE(shows("payout_effect_0"));
    step(1);
    EXPECT_FALSE(shows("payout_effect_0"));
    ui::popupManager().RemoveAllPopup();
    playOut();
}

// The console's places: the bet's digits 7 right of and 5 below their texts' points, the bet's touch area 66
// in and 4 up, the buttons' lower edges 4 up (the pay table's centred), and the bet list's texts 16 below the
// middle of their entries.
TEST_F(ZediDare, TheConsolesControlsStandAtTheirPoints) {
    leave();
    enter(test::probeOf<ConsoleProbe, title>());
    const auto& console = dynamic_cast<ConsoleProbe&>(room());
    const struct {
        const CVMMoneyObject* digits;
        engine::Vec2 at;
    } digits[]{
        {console.m_LineBetMoney, {133, 16}},
        {console.m_TotalBetMoney, {280, 16}},
        {console.m_JackpotMoney, {slot::kScreen.width / 2 + 7, 47}},
    };
    for (const auto& [number, at] : digits) {
        // The digits drawn stand centred on the point, to the whole point.
        float left = slot::kScreen.width, right = 0;
        for (const auto& digit : number->children()) {
            const engine::Rect box = digit->worldBoundingBox();
            left = std::min(left, box.x);
            right = std::max(right, box.x + box.width);
        }
        EXPECT_NEAR((left + right) / 2, at.x, 1);
        EXPECT_EQ(number->position().y, at.y);
    }
    EXPECT_EQ(test::cornerOf(*machine().m_BetTouchArea), (engine::Vec2{66, 4}));
    // The reels' back and their frame are whole-screen pictures, the frame a point below the screen's foot.
    EXPECT_EQ(test::cornerOf(*machine().m_BgBack), (engine::Vec2{}));
    EXPECT_EQ(test::cornerOf(*machine().m_BgFront), (engine::Vec2{0, -1}));
    EXPECT_EQ(test::cornerOf(*machine().m_BgMenu), (engine::Vec2{}));
    const struct {
        const engine::Node* button;
        float x;
    } buttons[]{
        {console.m_MaxBetButton, 566},
        {machine().m_AutoButton, 672},
        {machine().m_SpinButton, 798},
    };
    for (const auto& [button, x] : buttons) EXPECT_EQ(test::cornerOf(*button), (engine::Vec2{x, 4}));
    // The texts the digits stand in for are hidden, in white at size 20.
    test::expectBetTextsHidden(machine(), 20, engine::kWhite);
    const engine::Rect payTable = machine().m_PayTableButton->worldBoundingBox();
    EXPECT_FLOAT_EQ(payTable.center().x, slot::kScreen.width / 2);
    EXPECT_EQ(payTable.y, 4);
    const CVMText* betText = test::betTextOf(*machine().m_BetList);
    EXPECT_NE(betText, nullptr);
    if (betText) {
        EXPECT_EQ(betText->position().y - machine().m_BetList->Item(0)->contentSize().height / 2, -16);
    }
    const engine::Node* entry = machine().m_BetList->Item(0);
    EXPECT_EQ(machine().m_BetList->Item(1)->position().x - entry->position().x,
              entry->contentSize().width + 18);
    // The list opens centred on the screen, its entries' middles as far above the raised columns' foot as at
    // (182, 180) over columns at y 77.
    const engine::Vec2 first = machine().m_BetList->convertToWorldSpace(entry->position());
    const engine::Vec2 last =
        machine().m_BetList->convertToWorldSpace(machine().m_BetList->Item(4)->position());
    EXPECT_FLOAT_EQ((first.x + last.x) / 2, slot::kScreen.width / 2);
    EXPECT_FLOAT_EQ(first.y, machine().m_Layout.window.y + 180 - 77);
    machine().OnClickBet();
    screenshot("zedidare-console");
}

// A drag up or down of 6 points on the reels spins, 5 do not, nor 80 across, nor one from below y 90; one
// that ends on the console spins, as the back is the whole screen's. While a coin award counts in, neither a
// swipe, SPIN, MAX BET nor the bet area does anything.
TEST_F(ZediDare, ASwipeSpinsWithinItsBoundsAndNothingStartsWhileCoinsCountIn) {
    const auto swipe = [&](engine::Vec2 from, engine::Vec2 way) {
        const engine::Touch touch{.location = from + way, .startLocation = from};
        machine().onTouchBegan({.location = from, .startLocation = from});
        machine().onTouchMoved(touch);
        machine().onTouchEnded(touch);
    };
    const struct {
        engine::Vec2 from, way;
        bool spins;
    } cases[]{
        {{480, 300}, {0, 6}, true},   {{480, 300}, {0, -6}, true},    {{480, 300}, {0, 5.9f}, false},
        {{480, 300}, {79, 40}, true}, {{480, 300}, {80, -40}, false}, {{480, 300}, {0, -5}, false},
        {{480, 89}, {0, 40}, false},  {{480, 91}, {0, 40}, true},     {{480, 120}, {0, -60}, true},
    };
    for (const auto& c : cases) {
        if (c.spins) forceStops(kLoss);
        swipe(c.from, c.way);
        EXPECT_EQ(machine().IsBusy(), c.spins) << c.from.y << ": " << c.way.x << ", " << c.way.y;
        playOut();
    }
    forceStops(kFiveCoins);
    startSpin();
    playUntil([&] { return machine().m_AddTakeRunning; });
    const Money lineBet = machine().m_LineBet;
    const Money bet = account().bet;
    swipe({480, 300}, {0, 40});
    tap(machine().m_SpinButton);
    machine().OnMaxBetClick();
    tap(machine().m_BetTouchArea);
    EXPECT_FALSE(machine().m_BetList->isVisible());
    EXPECT_EQ(machine().m_LineBet, lineBet);
    playOut();
    EXPECT_EQ(account().bet, bet) << "no paid spin followed";
    expectBooksAgree();
}

}  // namespace
}  // namespace zedidare
