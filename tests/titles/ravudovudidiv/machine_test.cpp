#include "titles/ravudovudidiv/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <set>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "core/sound.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/sprite_frame.h"
#include "hud/game_top.h"
#include "net/command.h"
#include "popups/counter.h"
#include "popups/win/custom_jackpot.h"
#include "slot/rules/bets.h"
#include "tests/support/console_places.h"
#include "tests/support/draw_order.h"
#include "tests/support/machine/machine.h"
#include "ui/build.h"
#include "ui/popup_manager.h"

namespace ravudovudidiv {
namespace {

constexpr int S = Seven;
constexpr int G = Grape;
constexpr int W = Watermelon;
constexpr int C = Cherry;
constexpr int P = Pig;
constexpr int Y = YellowPig;
constexpr int R = RedPig;

// The stars that the top bar is told of, and the big wins reported to the tournament.
struct TournamentReports : engine::Object {
    TournamentReports() {
        ui::observe(this, "USER_SPINATHON_GET_STAR", [this] { ++stars; });
    }
    int stars = 0;
};

// The mean colour of the solid pixels that a sprite shows.
std::array<long, 3> colourOf(const engine::Sprite& sprite) {
    const auto bytes = engine::Files::instance().readAsset(sprite.texture()->path());
    const std::optional<engine::Image> pixels = bytes ? engine::Image::decode(*bytes) : std::nullopt;
    EXPECT_TRUE(pixels.has_value()) << sprite.texture()->path();
    std::array<long, 3> sum{};
    long solid = 0;
    const engine::Rect shown = sprite.textureRect();
    for (int y = static_cast<int>(shown.y); pixels && y < static_cast<int>(shown.maxY()); ++y) {
        for (int x = static_cast<int>(shown.x); x < static_cast<int>(shown.maxX()); ++x) {
            const engine::Color4 pixel = pixels->at(x, y);
            if (pixel.a < 200) continue;
            sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b};
            ++solid;
        }
    }
    EXPECT_GT(solid, 0);
    return std::array<long, 3>{sum[0] / std::max(solid, 1L), sum[1] / std::max(solid, 1L),
                               sum[2] / std::max(solid, 1L)};
}

class RavudOvudidiv : public test::Machine<CRavudOvudidiv, title> {
protected:
    int reportsSent() {
        settle();
        return server().requestCount(static_cast<int>(net::Command::SpinathonUpdate));
    }
    engine::Ref<TournamentReports> reports = engine::make<TournamentReports>();
    Money totalBets(Money count) const { return count * machine().TotalBet(); }
    // The next spin shows this grid, top row first; `_` takes whatever the strip has. The cells' placeholders
    // become `pig` from this spin on.
    void forceGrid(std::array<std::array<int, 3>, 3> rows, int pig = Pig) {
        machine().m_PigSeedTable.fill(pig);
        machine().m_LastCellPigs.fill(pig);  // what the placeholders show while the cells are steered
        room().ScriptSpin([rows](const slot::Strips& strips) {
            slot::Stops stops{};
            for (int cell = 0; cell < kCells; ++cell) {
                const int wanted = rows[cell / 3][cell % 3];
                if (wanted == _) continue;
                int position = 0;
                while (position < kStripLength - 1 && strips.at(cell, position) != wanted) ++position;
                EXPECT_EQ(strips.at(cell, position), wanted) << "the forced grid is not on cell " << cell;
                stops[cell] = position;
            }
            return stops;
        });
    }
    Cells shown() const { return machine().CellWindow(); }
    // A step's work shows in the frame after the step begins: not yet, then after one frame.
    void expectWorkInTheNextFrame(const std::function<bool()>& done, int step) {
        EXPECT_FALSE(done()) << "as step " << step << " begins";
        this->step();
        EXPECT_TRUE(done()) << "a frame into step " << step;
    }
    static bool any(const std::array<CSlotIcon*, kCells>& icons) {
        return std::ranges::any_of(icons, [](const CSlotIcon* icon) { return icon != nullptr; });
    }
    // Each cell's symbol's opacity, -1 for a cell that shows none.
    std::vector<int> opacities() const {
        std::vector<int> shown;
        for (int cell = 0; cell < kCells; ++cell) {
            const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
            shown.push_back(icon ? icon->opacity() : -1);
        }
        return shown;
    }
    void lose(int spins = 1) {
        for (int i = 0; i < spins; ++i) forceGrid({{{W, C, C}, {G, C, G}, {W, W, G}}});
    }
};

TEST_F(RavudOvudidiv, ALossShowsTheGridAsPlayedAndThePagesHoldTheirOwnPays) {
    screenshot("ravudovudidiv-rest");
    lose();
    EXPECT_EQ(spin(), 0);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].window, machine().m_IndividualReelWindow);
    EXPECT_EQ(shown(), (Cells{W, C, C, G, C, G, W, W, G}));
    const auto pages = turnPayTablePages();
    // The pictures carry the pays in line bets; nothing is written over them.
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& texts : pages) EXPECT_THAT(texts, testing::IsEmpty());
    closeMachine();
    EXPECT_THAT(log(), testing::HasSubstr("~CRavudOvudidiv()"));
}

// The overlays of a spin and the winner's marks are let go of as the next spin starts.
TEST_F(RavudOvudidiv, ASpinLetsGoOfTheLastSpinsOverlayPictures) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const std::vector<std::string> sheets{machine().Path("icon_piggy_ribbon_red.plist"),
                                          machine().Path("icon_piggy_pig_red_showup.plist")};
    for (const std::string& sheet : sheets) ASSERT_FALSE(frames.addSheet(sheet).empty()) << sheet;
    lose();
    spin();
    for (const std::string& sheet : sheets) EXPECT_FALSE(frames.hasSheet(sheet)) << sheet;
}

// The machine's own pooled symbols are hidden and freed as a spin starts, those still shown included; the
// pool keeps them for the next draw.
TEST_F(RavudOvudidiv, ASpinHidesAndFreesThePooledSymbols) {
    CSlotIcon* shown = machine().GetIconObjectByID(Seven, false);
    ASSERT_NE(shown, nullptr);
    machine().m_MachineLayer->addChild(shown);
    ASSERT_TRUE(shown->isVisible());
    lose();
    spin();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(shown->m_IsInUse);
    EXPECT_EQ(machine().GetIconObjectByID(Seven, false), shown);
}

// A pig's overlay and its ribbons stand with the line numbers, under the front picture and the bet's digits;
// the ribbon, drawn after its pig, shows over it.
TEST_F(RavudOvudidiv, ThePigOverlaysStandWithTheLineNumbersUnderTheFront) {
    CRavudOvudidiv& game = machine();
    game.DisplayPigEffect(0, HeldRibbonPig, false);
    game.DisplayPigAppearEffect(4, Pig);
    ASSERT_FALSE(game.m_LineNumbers.empty());
    const int numbers = game.m_LineNumbers[0]->zOrder();
    for (const CSlotIcon* overlay :
         {game.m_PigOverlays[0], game.m_RedRibbons[0], game.m_YellowRibbons[0], game.m_PigOverlays[4]}) {
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->zOrder(), numbers);
    }
    EXPECT_LT(numbers, game.m_FrontOverlay->zOrder());
    EXPECT_LT(game.m_FrontOverlay->zOrder(), game.m_BetMoney->zOrder());
    const auto drawn = game.m_MachineLayer->children();
    const auto at = [&drawn](const engine::Node* node) {
        return std::ranges::find(drawn, node,
                                 [](const engine::Ref<engine::Node>& child) { return child.get(); }) -
               drawn.begin();
    };
    EXPECT_LT(at(game.m_PigOverlays[0]), at(game.m_RedRibbons[0]));
}

// A yellow pig stopped after its jump keeps the pose it landed in, the loop's first frame, and is not put
// back where it stood before it jumped; a yellow pig held for the respin too.
TEST_F(RavudOvudidiv, AStoppedYellowPigStaysWhereItsJumpLanded) {
    CRavudOvudidiv& game = machine();
    const engine::SpriteFrames& loop =
        engine::SpriteFrameCache::instance().addSheet(game.Path("icon_piggy_pig_yellow_freespin_01.plist"));
    ASSERT_FALSE(loop.empty());
    for (const int code : {YellowPig, HeldYellowPig}) {
        game.DisplayPigEffectForScatter(2, code, true);
        for (int frame = 0; frame < 30; ++frame) step();
        game.StopAniPigEffect(2, code);
        ASSERT_NE(game.m_PigOverlays[2], nullptr) << code;
        EXPECT_EQ(game.m_PigOverlays[2]->frame(), loop[0].get()) << code;
        EXPECT_EQ(game.m_PigOverlays[2]->runningActionCount(), 0) << code;
        game.ClearEffect();
    }
}

// A cell jumps by its skip and tells where it will rest on its first step after the wind-up, 24 frames before
// the first cell's stop sound: the cells' rests are steered then. Ten steps later, as the first cell readies
// its stop, it has the spin's pig kinds drawn; until then the placeholders show the last spin's.
TEST_F(RavudOvudidiv, TheCellsTellTheirRestsAsTheirScrollBeginsAndDrawTheirPigsTenStepsOn) {
    machine().m_PigSeedTable.fill(RedPig);
    int frame = 0;
    int steered = -1;
    int seeded = -1;
    int firstStop = -1;
    const auto redPigs = [](const slot::Strips& strips) {
        int count = 0;
        for (int cell = 0; cell < kCells; ++cell) count += std::ranges::count(strips[cell], RedPig);
        return count;
    };
    int redWhileSteered = -1;
    room().ScriptSpin([&](const slot::Strips& strips) {
        steered = frame;
        redWhileSteered = redPigs(strips);
        return slot::Stops{};
    });
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (firstStop < 0 && path.ends_with("snd_reel_stop.mp3")) firstStop = frame;
    });
    startSpin();
    int redOnStrips = -1;
    for (; (firstStop < 0 || redOnStrips < 0) && frame < 200; ++frame) {
        step();
        if (seeded < 0 && machine().m_SeedsDrawn) seeded = frame;
        if (seeded >= 0 && redOnStrips < 0 && redPigs(machine().m_ReelArray) > redWhileSteered)
            redOnStrips = frame;
    }
    engine::Audio::instance().setListener({});
    EXPECT_EQ(firstStop - steered, 24);
    EXPECT_EQ(seeded - steered, 30);
    EXPECT_EQ(redOnStrips - seeded, 1) << "the drawn kinds reach the strips at the next frame's refill";
    playOut();
    EXPECT_EQ(traces.back().window, machine().WindowAt({})) << "the cells rest where they were steered";
}

// From a spin's start until it draws its pig kinds, the placeholders show the kinds drawn for the spin
// before, whatever landed on the cells: a yellow pig the strip itself holds is no placeholder, and steering
// must not count a placeholder as one.
TEST_F(RavudOvudidiv, ThePlaceholdersSteeredOnShowTheKindsDrawnBeforeNotTheLastSymbols) {
    forceGrid({{{Y, C, G}, {W, Y, G}, {W, C, G}}}, RedPig);
    startSpin();
    playOut();
    ASSERT_EQ(shown()[0], YellowPig);
    std::array<int, kCells> yellowWhileSteered{};
    std::array<int, kCells> redWhileSteered{};
    room().ScriptSpin([&](const slot::Strips& strips) {
        for (int cell = 0; cell < kCells; ++cell) {
            yellowWhileSteered[cell] = static_cast<int>(std::ranges::count(strips[cell], YellowPig));
            redWhileSteered[cell] = static_cast<int>(std::ranges::count(strips[cell], RedPig));
        }
        return slot::Stops{};
    });
    // Auto-play's spin starts after the frame's refill, and its cells move in that frame.
    machine().m_IsAuto = true;
    framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    machine().m_IsAuto = false;
    for (int cell = 0; cell < kCells; ++cell)
        EXPECT_EQ(std::ranges::count(machine().m_ReelArray[cell], YellowPig),
                  std::ranges::count(kNormalStrips[cell], YellowPig))
            << "as the spin starts, cell " << cell;
    playOut();
    for (int cell = 0; cell < kCells; ++cell) {
        EXPECT_EQ(yellowWhileSteered[cell], std::ranges::count(kNormalStrips[cell], YellowPig)) << cell;
        EXPECT_EQ(redWhileSteered[cell], std::ranges::count(kNormalStrips[cell], Pig)) << cell;
    }
}

// The cabinet and its console stand 2 below the screen's foot; the auto and spin buttons, the bet list, the
// free-spin panel and the win counter stand at the title's own points.
TEST_F(RavudOvudidiv, TheConsolesControlsStandAtTheirPoints) {
    machine().ShowBetList(true);
    machine().m_FreeSpinPanel->setVisible(true);
    machine().m_WinCounter->setVisible(true);
    machine().m_WinCounter->MakeMoneySprite(888);
    screenshot("ravudovudidiv-console");
    test::expectPlaced({
        {"console", machine().m_BgMenu->position(), {0, -2}},
        {"back", machine().m_BgBack->position(), {0, 88}},
        {"front", machine().m_BgFront->position(), {0, 88}},
    });
    test::expectPlaced(machine(),
                       {{"autoButton", {650, 5}},
                        {"spinButton", {790, 5}},
                        {"betList", {151, 120}},
                        {"betText", {0, -10}},
                        {"freeSpinPanel", {790, 37}},
                        {"freeSpinCaption", {175, 36}},
                        {"winCounter", {slot::kScreen.width / 2 + 23, 110}}},
                       0.5);
}

// The bet list writes its bets in digits: the chosen one in the console's bet digits, the others in the
// list's own, in the middle of the entry; it writes no text. The chosen entry's highlight is dark enough for
// the gold digits to read on it.
TEST_F(RavudOvudidiv, TheBetListWritesItsBetsInDigits) {
    tap(machine().m_BetTouchArea);
    step(30);
    screenshot("ravudovudidiv-bet-list");
    for (int item = 0; item < 2; ++item) {
        const engine::Node& entry = *machine().m_BetList->Item(item);
        const CVMText* text = test::betTextOf(*machine().m_BetList, item);
        EXPECT_TRUE(text == nullptr || !text->isVisible()) << item;
        std::vector<std::string> shown;
        for (const auto& child : entry.children()) {
            const auto* digits = dynamic_cast<const CVMMoneyObject*>(child.get());
            if (!digits || !digits->isVisible()) continue;
            EXPECT_EQ(digits->value(), machine().m_BetList->BetAt(item)) << item;
            EXPECT_NEAR(test::drawnBox(*digits).center().x, entry.worldBoundingBox().center().x, 1) << item;
            const auto* first = dynamic_cast<const engine::Sprite*>(digits->children().at(0).get());
            ASSERT_TRUE(first && first->frame()) << item;
            if (digits->value() == machine().m_LineBet) {
                for (const auto& other : entry.children()) {
                    const auto* highlight = dynamic_cast<const engine::Sprite*>(other.get());
                    if (!highlight || !highlight->isVisible() || !highlight->texture() ||
                        !highlight->texture()->path().ends_with("bet_selected.png"))
                        continue;
                    const auto brightness = [](const std::array<long, 3>& rgb) {
                        return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
                    };
                    EXPECT_GT(brightness(colourOf(*first)) - brightness(colourOf(*highlight)), 40)
                        << "the chosen bet's digits on its highlight";
                }
            }
            const std::string& frame = first->frame()->name();
            shown.push_back(frame.starts_with("selected_num") ? "selected_num"
                            : frame.starts_with("bet_num")    ? "bet_num"
                                                              : frame);
        }
        const bool selected = machine().m_BetList->BetAt(item) == machine().m_LineBet;
        EXPECT_EQ(shown, std::vector<std::string>{selected ? "bet_num" : "selected_num"}) << item;
    }
    tap(machine().m_BetList->Item(0));
}

// A new bet's share of the jackpot shows over the grid's top row, from the list as from a bet button, and
// leaves the last win's counter in sight.
TEST_F(RavudOvudidiv, ANewBetsJackpotShareShowsOverTheTopOfTheGrid) {
    constexpr engine::Vec2 kPlate{slot::kScreen.width / 2 + 23, 515};
    forceGrid({{{C, W, C}, {W, C, W}, {C, G, C}}});
    ASSERT_GT(spin(), 0);
    playOut();
    const auto [plate, share] = jackpotHintAfterChoosing(3);
    EXPECT_EQ(plate, kPlate);
    EXPECT_EQ(share, (kPlate + engine::Vec2{-30, 5})) << "on its plate";
    ASSERT_TRUE(machine().m_WinCounter->isVisible());
    const auto platePicture = [this] { return machine().m_JackpotHint->children().at(0).get(); };
    EXPECT_FALSE(platePicture()->worldBoundingBox().intersects(machine().m_WinCounter->worldBoundingBox()));
    screenshot("ravudovudidiv-bet-share");
    const auto button = engine::Node::create();
    button->setTag(1);
    machine().setBetBtn(button.get());
    EXPECT_EQ(machine().m_LineBet, 2 * machine().m_RoomBaseBet);
    EXPECT_EQ(platePicture()->worldBoundingBox().center(), kPlate);
}

// A cell shows its symbols blurred while it scrolls: not in its wind-up, nor in its bounce, nor at rest.
TEST_F(RavudOvudidiv, ACellScrollsBlurredAndLandsPlain) {
    const auto blurred = [this](int cell) {
        const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
        return icon && icon->isVisible() && icon->m_Id > kBlurred;
    };
    lose();
    startSpin();
    EXPECT_NEAR(framesUntil([&] { return blurred(0); }), 7 * CSingleReel::kFramesPerStep, 3);
    EXPECT_LT(machine().m_IndividualReelWindow[0][0], kBlurred) << "the window keeps the symbol itself";
    wait(0.3f);
    screenshot("ravudovudidiv-scrolling");
    framesUntil([&] { return !blurred(0); });
    EXPECT_TRUE(machine().m_CellReels->reel(0).isSpinning()) << "it bounces on the plain symbol";
    playOut();
    for (int cell = 0; cell < kCells; ++cell) EXPECT_FALSE(blurred(cell)) << cell;
    EXPECT_EQ(shown(), (Cells{W, C, C, G, C, G, W, W, G}));
}

// A cell's symbols follow each other one cell's height apart, the grid's gap lying between the cells, and
// move down a third of that a frame between the steps.
TEST_F(RavudOvudidiv, ACellScrollsItsSymbolsOneCellHeightApart) {
    constexpr int kCellHeight = 124;
    const auto blurred = [this] {
        const CSlotIcon* icon = machine().m_IndividualReelIcon[0][0];
        return icon && icon->isVisible() && icon->m_Id > kBlurred;
    };
    lose();
    startSpin();
    framesUntil(blurred);
    std::set<int> gaps;
    std::set<int> drops;
    for (int frame = 0; frame < 6; ++frame) {
        step();
        std::vector<float> ys;
        for (const auto& child : machine().m_CellReels->reel(0).children().front()->children()) {
            if (child->isVisible()) ys.push_back(child->position().y);
        }
        std::ranges::sort(ys);
        for (std::size_t i = 1; i < ys.size(); ++i) gaps.insert(static_cast<int>(ys[i] - ys[i - 1]));
        const CSlotIcon* icon = machine().m_IndividualReelIcon[0][0];
        const float centred = (kCellHeight - icon->contentSize().height) / 2;
        drops.insert(static_cast<int>(centred - icon->position().y));
    }
    EXPECT_THAT(gaps, testing::ElementsAre(kCellHeight));
    EXPECT_THAT(drops, testing::ElementsAre(0, kCellHeight / 3, 2 * (kCellHeight / 3)));
}

// The cells stand at their strips' start, each showing its strip's second symbol, the middle of the start's
// three; the first spin winds up from them.
TEST_F(RavudOvudidiv, TheCellsStandAtTheirStripsStartOnTheMiddleOfItsThreeSymbols) {
    Cells start{};
    for (int cell = 0; cell < kCells; ++cell) start[cell] = kNormalStrips[cell][1];
    EXPECT_EQ(shown(), start);
    startSpin();
    step();
    for (int cell = 0; cell < kCells; ++cell)
        EXPECT_EQ(machine().m_IndividualReelWindow[cell][0], start[cell]);
}

// Redrawn, the cells show their strips' start whatever they last rested on; told to redraw only the pig
// cells, the others keep what they show. The numbering of a single cell's clearing starts at 1.
TEST_F(RavudOvudidiv, TheCellsRedrawAtTheirStripsStartAndClearByNumber) {
    lose();
    startSpin();
    playOut();
    const Cells rested = shown();
    Cells start{};
    for (int cell = 0; cell < kCells; ++cell) start[cell] = machine().m_ReelArray.at(cell, 1);
    ASSERT_NE(rested, start);
    CRavudOvudidivIndividualReels& cells = *machine().m_CellReels;
    const auto window = [this] {
        Cells cells{};
        for (int cell = 0; cell < kCells; ++cell) cells[cell] = machine().m_IndividualReelWindow[cell][0];
        return cells;
    };
    Cells pigs{};
    pigs[4] = HeldPig;
    cells.initReels(pigs, true);
    Cells expected = rested;
    expected[4] = HeldPig;
    EXPECT_EQ(window(), expected) << "only the pig cell is redrawn";
    cells.initReels({}, false);
    EXPECT_EQ(window(), start);
    EXPECT_EQ(cells.reel(4).heldSymbol(), 0) << "the pig is let go";
    const auto visible = [&](int cell) {
        return std::ranges::count_if(findAll<CSlotIcon>(&cells.reel(cell)),
                                     [](const CSlotIcon* icon) { return icon->isVisible(); });
    };
    cells.ClearReel(1);
    EXPECT_EQ(visible(0), 0);
    EXPECT_GT(visible(1), 0);
    cells.ClearReel(kCells + 1);
    EXPECT_GT(visible(8), 0) << "a number past the last cell clears none";
}

// Steering redraws the spinning cells where they will rest, held pigs standing: every grid shown, a respin's
// too, is the one it judged.
class SteeredRavudOvudidiv : public RavudOvudidiv {
protected:
    void SetUp() override {
        server().steer({.hitRatio = 60, .freeSpinRatio = 150, .jackpotRetries = 3});
        RavudOvudidiv::SetUp();
    }
};

TEST_F(SteeredRavudOvudidiv, EveryGridShownIsTheOneSteeringJudgedRespinsIncluded) {
    int respins = 0;
    const auto traced = machine().m_OnSpinTraced;
    machine().m_OnSpinTraced = [&](const slot::SpinTrace& trace) {
        traced(trace);
        respins += machine().m_IsSpecialMode;
        EXPECT_EQ(trace.window, machine().WindowAt(machine().m_Targets))
            << trace.mode << " spin " << traces.size() << " hurried " << machine().m_IsFastSpin;
    };
    for (int spin = 0; traces.size() < 400 && !HasFailure(); ++spin) {
        startSpin();
        if (spin % 3 == 1) {
            for (int frame = 0; frame < 30; ++frame) step();
            tap(machine().m_SpinButton);
        }
        playOut();
    }
    expectBooksAgree();
    EXPECT_GT(respins, 0);
}

// Steering judges a grid by its pigs of every kind, held ones included, its lines and its yellow pigs that
// land; in a party eight pigs are a jackpot.
TEST_F(RavudOvudidiv, SteeringJudgesAGridByItsPigsLinesAndYellowPigs) {
    constexpr int kNone = 0;
    const struct {
        std::array<int, kCells> grid;
        int heldOnTheMiddle;  // over the grid's symbol there
        bool party, jackpot, hit, freeSpins;
    } cases[]{
        {{P, P, P, P, P, P, P, P, P}, kNone, false, true, true, false},
        {{P, P, P, P, C, P, P, P, P}, kNone, false, false, true, false},
        {{P, P, P, P, C, P, P, P, P}, kNone, true, true, true, false},
        {{P, P, P, P, C, P, P, P, P}, HeldPig, false, true, true, false},
        {{P, P, P, W, C, G, W, C, G}, kNone, false, false, false, false},
        {{Y, C, Y, W, Y, G, W, C, G}, kNone, false, false, false, true},
        {{Y, C, Y, W, C, G, W, C, G}, HeldYellowPig, false, false, false, false},
        {{Y, P, Y, W, Y, G, W, C, G}, kNone, false, false, true, true},
        {{W, C, G, S, S, S, W, C, G}, kNone, false, false, true, false},
    };
    CRavudOvudidiv& game = machine();
    for (const auto& [grid, held, party, jackpot, hit, freeSpins] : cases) {
        game.m_IsPartyMachine = party;
        game.m_Held.clear();
        if (held != kNone) game.m_Held.hold({4, 0}, held);
        slot::Stops rests{};
        for (int cell = 0; cell < kCells; ++cell) {
            while (rests[cell] < kStripLength - 1 && game.m_ReelArray.at(cell, rests[cell]) != grid[cell])
                ++rests[cell];
            ASSERT_EQ(game.m_ReelArray.at(cell, rests[cell]), grid[cell]) << cell;
        }
        const std::string label = testing::PrintToString(grid) + " held " + std::to_string(held);
        EXPECT_EQ(game.CheckIfJackPot(rests), jackpot) << label << " party " << party;
        EXPECT_EQ(game.CheckIfHitReel(rests), hit) << label;
        EXPECT_EQ(game.CheckIfFreeSpin(rests), freeSpins) << label;
    }
}

// A tap spins again only once auto-play's delay has passed since the last stop, however soon the result is
// over; the machine is at rest from then.
TEST_F(RavudOvudidiv, ATapWaitsForAutoPlaysDelay) {
    lose(2);
    startSpin();
    playUntil([this] { return !traces.empty() && machine().m_Directions.current() < 0; });
    tap(machine().SpinButton());
    step();
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_GT(framesUntil([this] { return room().IsAtRest(); }), 1);
    EXPECT_GE(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
    startSpin();
    playOut();
    EXPECT_EQ(traces.size(), 2u);
}

// While a big win is being shown no spin starts, from any caller: nothing is charged and the cells stay.
TEST_F(RavudOvudidiv, NoSpinStartsWhileABigWinShows) {
    lose();
    startSpin();
    playOut();
    machine().m_IsBigHitMission = true;
    const Money coins = user().m_Coin;
    const int freeSpins = machine().m_FreeSpinLeft;
    EXPECT_FALSE(machine().RunReel());
    EXPECT_EQ(user().m_Coin, coins);
    EXPECT_EQ(machine().m_FreeSpinLeft, freeSpins);
    EXPECT_FALSE(machine().m_CellReels->isSpinning());
    EXPECT_NE(machine().m_SpinState, slot::SpinState::Spinning);
}

// A tap while the cells run hurries them, but not once a red pig or a third yellow pig has landed, nor in a
// respin.
TEST_F(RavudOvudidiv, ATapHurriesTheCellsUntilAFeatureShows) {
    const auto hurriesAfter = [&](int landed) {
        startSpin();
        playUntil([&] { return machine().m_CellStopped[landed - 1] > 0; });
        tap(machine().SpinButton());
        return machine().m_IsFastSpin;
    };
    lose();
    EXPECT_TRUE(hurriesAfter(3));
    playOut();
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    EXPECT_TRUE(hurriesAfter(6)) << "two yellow pigs";
    playOut();
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    EXPECT_FALSE(hurriesAfter(7)) << "three yellow pigs";
    playOut();
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    EXPECT_FALSE(hurriesAfter(1)) << "a red pig";
    playUntil(
        [&] { return machine().m_IsSpecialMode && machine().m_SpinState == slot::SpinState::Spinning; });
    tap(machine().SpinButton());
    EXPECT_FALSE(machine().m_IsFastSpin) << "a respin";
    playOut();
    expectBooksAgree();
}

// A hurrying tap clicks as a starting one does.
TEST_F(RavudOvudidiv, ATapThatHurriesTheCellsClicks) {
    lose();
    startSpin();
    playUntil([&] { return machine().m_CellStopped[2] > 0; });
    tap(machine().SpinButton());
    EXPECT_TRUE(machine().m_IsFastSpin);
    playOut();
    ASSERT_FALSE(finished.empty());
    const std::vector<int> clicks = soundFrames(finished.back().at, "Common_Click.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GT(clicks[0], 0);
}

// While a free-spin event runs a tap never hurries the cells.
TEST_F(RavudOvudidiv, ATapDoesNotHurryTheCellsDuringAFreeSpinEvent) {
    lose();
    startSpin();
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    ASSERT_TRUE(machine().IsSuperFreeSpin());
    playUntil([&] { return machine().m_CellStopped[2] > 0; });
    ASSERT_TRUE(machine().m_CellReels->isSpinning());
    machine().OnSpinClick();
    EXPECT_FALSE(machine().m_IsFastSpin);
    event.InitSuperFreeSpinInfo();
    playOut();
}

// Auto-play's delay, 1000 ms, runs from the total's showing, 1200 ms later after a win: not from the end
// of the result's steps.
TEST_F(RavudOvudidiv, TheNextSpinWaitsForAutoPlaysDelayFromTheTotal) {
    constexpr int kSecond = engine::kFramesPerSecond;
    lose();
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline loss = finished[0].at;
    int stop = 0;
    for (const auto& rest : loss.reels) stop = std::max(stop, rest.value_or(0));
    ASSERT_TRUE(loss.free);
    // The total shows in the frame of the score.
    EXPECT_NEAR(*loss.free, stop + kSecond, 1);

    forceGrid({{{C, G, W}, {S, S, S}, {G, W, C}}});
    startSpin();
    playOut();
    ASSERT_EQ(finished.size(), 2u);
    const slot::SpinTimeline win = finished[1].at;
    const std::vector<int> total = soundFrames(win, "snd_coin_x.mp3");
    ASSERT_FALSE(total.empty());
    ASSERT_TRUE(win.free);
    EXPECT_NEAR(*win.free, total.back() + kSecond * 22 / 10, 1);
}

// The score's steps act in the frame of the last stop: a line win shows at once, four pigs start counting on
// the 20th frame of their display, and the balance takes the win 0.7 s after its total.
TEST_F(RavudOvudidiv, AWinShowsFromTheFrameOfTheStopAndIsCreditedAfterItsTotal) {
    const struct {
        const char* name;
        std::array<std::array<int, 3>, 3> grid;
        int toShown;
    } kCases[]{
        {"line", {{{C, G, W}, {S, S, S}, {G, W, C}}}, 0},
        {"pigs", {{{P, C, P}, {G, W, C}, {P, G, P}}}, 20},
    };
    for (const auto& win : kCases) {
        finished.clear();
        forceGrid(win.grid);
        startSpin();
        playOut();
        ASSERT_EQ(finished.size(), 1u) << win.name;
        const slot::SpinTimeline& at = finished[0].at;
        ASSERT_TRUE(at.reels.back() && at.shown && at.credited) << win.name;
        EXPECT_EQ(*at.shown - *at.reels.back(), win.toShown) << win.name;
        const std::vector<int> total = soundFrames(at, "snd_coin_x.mp3");
        ASSERT_FALSE(total.empty()) << win.name;
        EXPECT_EQ(*at.credited - total.back(), 42) << win.name;
    }
}

// The pigs' money is looked at once a frame after that frame's count step. Shown at once, the pigs are there
// for that frame's look, and the count steps from the 20th frame on; shown two seconds after a line win, by a
// timer that fires after the frame's look, they are first seen a frame later, and so is the count.
TEST_F(RavudOvudidiv, ThePigMoneyCountsFromTheTwentiethLookAtThePigs) {
    const struct {
        const char* name;
        std::array<std::array<int, 3>, 3> grid;
        int toDisplay;
        int toCount;
    } kCases[]{
        {"pigs alone", {{{P, C, P}, {G, W, C}, {P, G, P}}}, 0, 20},
        {"pigs and a line", {{{P, C, P}, {S, S, S}, {P, G, P}}}, 120, 141},
    };
    for (const auto& win : kCases) {
        forceGrid(win.grid);
        startSpin();
        playUntil([&] { return machine().m_Directions.current() >= 0; });
        const int toDisplay = framesUntil([&] {
            const CSlotIcon* icon = machine().m_IndividualReelIcon[0][0];
            return !icon || !icon->isVisible();
        });
        EXPECT_EQ(toDisplay, win.toDisplay) << win.name;
        const int toCount = framesUntil([&] { return machine().m_ShownWin > machine().m_LineWin; });
        EXPECT_EQ(toDisplay + toCount, win.toCount) << win.name;
        playOut();
    }
    expectBooksAgree();
}

// Under a popup other than a big win's or a jackpot's the cells spin on and stop, and the pigs' money is
// counted in and credited as without it; only the next spin waits for it to close.
TEST_F(RavudOvudidiv, ThePigsAreCountedInUnderAPopup) {
    forceGrid({{{P, C, P}, {G, W, C}, {P, G, P}}});
    startSpin();
    step();
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    const auto scored = [&] { return traces.size() == 1 && machine().m_Directions.current() < 0; };
    EXPECT_LT(framesUntil([&] { return scored() && isCredited(); }), 10 * engine::kFramesPerSecond);
    EXPECT_TRUE(machine().CheckPopupList());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_GT(machine().m_PigWin, 0);
    EXPECT_EQ(machine().m_WinCounter->value(), machine().m_PigWin);
    ui::popupManager().RemoveAllPopup();
    playOut();
    expectBooksAgree();
}

// A big win is in the balance under its popup, 3 s after its total shows for a line win alone, 0.7 s when
// four pigs count in it.
TEST_F(RavudOvudidiv, ABigWinIsCreditedAfterItsTotalLaterForLinesThanForPigs) {
    const struct {
        std::array<std::array<int, 3>, 3> grid;
        Money won;
        float seconds;
    } cases[]{
        {{{{S, S, S}, {S, S, S}, {S, S, S}}}, 0, 3},
        // Four lines of sevens and four pigs.
        {{{{S, S, S}, {S, S, P}, {P, P, P}}}, 25, 0.7f},
    };
    for (const auto& c : cases) {
        forceGrid(c.grid);
        finished.clear();
        const Money before = account().won;
        startSpin();
        playOut();
        ASSERT_EQ(finished.size(), 1u) << c.seconds;
        const slot::SpinTimeline at = finished[0].at;
        if (c.won > 0) {
            EXPECT_EQ(account().won - before, totalBets(c.won));
        }
        const std::vector<int> total = soundFrames(at, "bigwin2.mp3");
        ASSERT_EQ(total.size(), 1u) << c.seconds;
        ASSERT_TRUE(at.credited);
        EXPECT_NEAR(*at.credited, total[0] + c.seconds * engine::kFramesPerSecond, 1) << c.seconds;
    }
    EXPECT_EQ(featureCount("big_win"), 2);
}

// Auto-play cannot be switched on while a big win is shown, before its popup opens.
TEST_F(RavudOvudidiv, AutoPlayWaitsForABigWinsPopup) {
    forceGrid({{{S, S, S}, {S, S, P}, {P, P, P}}});
    startSpin();
    playUntil([&] { return machine().m_Directions.current() == CRavudOvudidiv::kPiggyDelay; });
    ASSERT_TRUE(machine().m_IsBigHitMission);
    ASSERT_FALSE(machine().CheckPopupList());
    ASSERT_TRUE(machine().AutoButton()->isEnabled());
    tap(machine().AutoButton());
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    expectBooksAgree();
}

// The credit's step counts on under a big win's popup, for a line win and for the pigs' alike, so that the
// machine is free as the popup closes.
TEST_F(RavudOvudidiv, ABigWinsPopupHeldLongTakesUpTheCreditsStep) {
    for (const auto& grid : {std::array<std::array<int, 3>, 3>{{{S, S, S}, {S, S, S}, {S, S, S}}},
                             std::array<std::array<int, 3>, 3>{{{S, S, S}, {S, S, P}, {P, P, P}}}}) {
        forceGrid(grid);
        startSpin();
        EXPECT_LE(framesFreeAfterPopupHeld(5), 2);
    }
    expectBooksAgree();
}

TEST_F(RavudOvudidiv, ThreeEqualSymbolsOnALinePayAndPigsNeverDo) {
    forceGrid({{{C, G, W}, {S, S, S}, {G, W, C}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    wait(0.5f);
    screenshot("ravudovudidiv-line-win");
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, 200 * machine().m_LineBet);
    EXPECT_EQ(machine().m_WinLines, std::vector<int>{0});
    // Three pigs pay nothing, on a line or off it.
    forceGrid({{{P, P, P}, {C, G, W}, {G, W, C}}});
    EXPECT_EQ(spin(), 0);
}

// A winning cell's symbol plays at its own pace, a tenth of a second, six frames, a picture.
TEST_F(RavudOvudidiv, AWinningCellPlaysAtATenthOfASecondAPicture) {
    forceGrid({{{C, G, W}, {S, S, S}, {G, W, C}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    const CSlotIcon* icon = machine().m_IndividualReelIcon[machine().m_HitList.front().reel][0];
    ASSERT_NE(icon, nullptr);
    const std::vector<int> changes = pictureChanges(*icon, 60);
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 6) << i;
    playOut();
}

// The bars and the fruit rest on their pictures and play their animation files when they win.
TEST_F(RavudOvudidiv, BarsAndFruitPlayTheirAnimationFilesWhenTheyWin) {
    const auto animation = [](const CSlotIcon* icon) -> const engine::Animation* {
        return icon ? icon->childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag) : nullptr;
    };
    forceGrid({{{C, W, C}, {G, G, G}, {W, C, W}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    for (int cell = 0; cell < kCells; ++cell) {
        const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
        ASSERT_NE(dynamic_cast<const CSlotIconCcbi2Sprite*>(icon), nullptr) << cell;
        const engine::Animation* file = animation(icon);
        ASSERT_NE(file, nullptr) << cell;
        const bool hit =
            std::ranges::any_of(machine().m_HitList, [&](slot::Cell c) { return c.reel == cell; });
        EXPECT_EQ(file->isVisible() && file->isPlaying(), hit) << cell;
    }
    wait(0.3f);
    screenshot("ravudovudidiv-fruit-win");
    playOut();
}

// A bar or a fruit is its picture alone, centred on its cell, from the frame it is made in, at rest and while
// it wins: the symbol draws nothing of its own under it.
TEST_F(RavudOvudidiv, ABarOrAFruitShowsItsPictureAloneCentredOnItsCell) {
    const auto picture = [](const CSlotIcon& icon) -> const engine::Node* {
        for (const auto& child : icon.children()) {
            if (child->isVisible() && child->tag() != CSlotIconCcbi::kAnimationTag) return child.get();
        }
        return nullptr;
    };
    // `drop`: how far below its rest the bounce has it.
    const auto expectAlone = [&](int cell, const char* when, float drop = 0) {
        const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
        ASSERT_NE(icon, nullptr) << when << ", cell " << cell;
        EXPECT_EQ(icon->texture(), nullptr) << when << ", cell " << cell;
        const CSingleReel& reel = machine().m_CellReels->reel(cell);
        const engine::Vec2 centre = reel.convertToWorldSpace({172 / 2, 124 / 2 - drop});
        if (const engine::Node* still = picture(*icon)) {
            EXPECT_EQ(still->worldBoundingBox().center(), centre) << when << ", cell " << cell;
        }
    };
    forceGrid({{{C, W, C}, {G, G, G}, {W, C, W}}});
    startSpin();
    const auto blurred = [this] { return machine().m_IndividualReelIcon[0][0]->m_Id > kBlurred; };
    framesUntil(blurred);
    framesUntil([&] { return !blurred(); });
    ASSERT_TRUE(machine().m_CellReels->reel(0).isSpinning());
    expectAlone(0, "as it lands", 8);
    playUntil([&] { return !machine().m_HitList.empty(); });
    for (int cell = 0; cell < kCells; ++cell) expectAlone(cell, "winning");
    playOut();
    lose();
    startSpin();
    playOut();
    for (int cell = 0; cell < kCells; ++cell) expectAlone(cell, "at rest");
}

// What a win dimmed is drawn bright again by the spins that follow.
TEST_F(RavudOvudidiv, TheCellsThatAWinDimmedRunAndRestBright) {
    forceGrid({{{C, G, W}, {S, S, S}, {G, W, C}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    EXPECT_THAT(opacities(), testing::Contains(testing::Lt(255))) << "the cells off the line are dimmed";
    playOut();
    lose();
    startSpin();
    wait(0.5f);
    ASSERT_TRUE(machine().m_CellReels->isSpinning());
    EXPECT_THAT(opacities(), testing::Each(255)) << "running";
    playOut();
    EXPECT_THAT(opacities(), testing::Each(255)) << "at rest";
}

// Brightening the cells lights every symbol they show, also those that a win's hits left dimmed.
TEST_F(RavudOvudidiv, BrighteningTheCellsLightsTheSymbolsAWinDimmed) {
    forceGrid({{{C, G, W}, {S, S, S}, {G, W, C}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    ASSERT_THAT(opacities(), testing::Contains(testing::Lt(255)));
    machine().m_CellReels->allIconBright();
    EXPECT_THAT(opacities(), testing::Each(255));
    machine().m_CellReels->allIconDim();
    EXPECT_THAT(opacities(), testing::Each(testing::Lt(255)));
}

// A line's number stands beside the cell of the grid's edge that the line starts from: those beside one cell
// are spread evenly about its middle, left and right of the grid, and below and above it.
TEST_F(RavudOvudidiv, TheLineNumbersStandAboutTheCellsTheyStartFrom) {
    const engine::Rect window = machine().m_Layout.window;
    std::map<std::pair<char, int>, std::vector<float>> beside;
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        const engine::Vec2 number = machine().m_LineNumberPositions[line];
        const auto at = [&](char edge, auto edgeCell) {
            const auto cell = std::ranges::find_if(kCellLines[line], edgeCell);
            ASSERT_NE(cell, kCellLines[line].end()) << line;
            beside[{edge, *cell}].push_back(edge == 'L' || edge == 'R' ? number.y : number.x);
        };
        if (number.x < window.x)
            at('L', [](int cell) { return cell % 3 == 0; });
        else if (number.x > window.maxX())
            at('R', [](int cell) { return cell % 3 == 2; });
        else if (number.y < window.y)
            at('B', [](int cell) { return cell / 3 == 2; });
        else
            at('T', [](int cell) { return cell / 3 == 0; });
    }
    EXPECT_EQ(beside.size(), 12u);
    for (const auto& [place, numbers] : beside) {
        const auto [edge, cell] = place;
        const engine::Vec2 centre = machine().CellCentre(cell);
        const float middle = std::accumulate(numbers.begin(), numbers.end(), 0.0f) / std::ssize(numbers);
        EXPECT_NEAR(middle, edge == 'L' || edge == 'R' ? centre.y : centre.x, 2)
            << edge << " of cell " << cell;
    }
}

// Each won line is drawn from its number through its three cells, nearest first, and only the won ones.
TEST_F(RavudOvudidiv, TheWonLinesAreDrawnWithTheirNumbersUntilTheNextSpin) {
    const Cells cherries{C, G, C, W, C, W, C, G, C};
    forceGrid({{{C, G, C}, {W, C, W}, {C, G, C}}});
    startSpin();
    playUntil([&] { return !machine().m_HitList.empty(); });
    wait(0.5f);
    screenshot("ravudovudidiv-win-lines");
    const CDrawWinLine& drawer = *machine().m_WinLineDrawer;
    std::vector<int> drawn;
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        const slot::LinePath& path = drawer.path(line);
        const engine::Vec2 number = machine().m_LineNumberPositions[line];
        EXPECT_FALSE(machine().m_Layout.window.contains(number)) << line;
        EXPECT_EQ(path.front(), number) << line;
        std::vector<engine::Vec2> cells;
        for (const int cell : kCellLines[line]) cells.push_back(machine().CellCentre(cell));
        EXPECT_THAT((std::vector{path[2], path[4], path[6]}), testing::UnorderedElementsAreArray(cells))
            << line;
        for (const engine::Vec2 cell : cells)
            EXPECT_LE((path[2] - number).length(), (cell - number).length()) << line;
        // A drawn frame may have hidden a won line's number until its turn; it is shown all the same.
        const bool numbered =
            machine().m_LineNumbers.at(line)->isVisible() || drawer.m_Lines[line].numberWaits;
        EXPECT_EQ(numbered, drawer.m_Lines[line].visible) << line;
        if (drawer.m_Lines[line].visible) drawn.push_back(line);
    }
    EXPECT_THAT(drawn, testing::ElementsAre(3, 4, 13, 14, 18, 21));
    EXPECT_EQ(drawer.visibleCount(), 6);
    for (const int line : drawn) EXPECT_EQ(linePay(cherries, line), 4) << line;
    playOut();
    EXPECT_EQ(account().won, 24 * machine().m_LineBet);
    lose();
    startSpin();
    EXPECT_EQ(drawer.visibleCount(), 0);
    EXPECT_TRUE(std::ranges::none_of(machine().m_LineNumbers, &engine::Node::isVisible));
    playOut();
}

// Five total bets are counted up over 300 frames, and credited 0.7 s after the last.
TEST_F(RavudOvudidiv, FourPigsAnywhereCountFiveTotalBetsUp) {
    forceGrid({{{P, C, P}, {G, W, C}, {P, G, P}}});
    startSpin();
    playUntil([&] { return machine().m_PendingPigMoney > 0; });
    wait(0.5f);
    screenshot("ravudovudidiv-pig-count-up");
    EXPECT_GT(machine().m_CountStep, 0);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(account().won, totalBets(5));
    EXPECT_EQ(machine().m_PendingPigMoney, 0);
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline& at = finished[0].at;
    ASSERT_TRUE(at.shown && at.credited);
    EXPECT_EQ(*at.credited - *at.shown, 300 + 42);
}

// The pigs' payout shows their overlays alone in their cells, after a line win's two seconds too; the other
// cells keep their symbols.
TEST_F(RavudOvudidiv, ThePigPayoutTakesThePigCellsOwnSymbolsAway) {
    for (const auto& grid : {std::array<std::array<int, 3>, 3>{{{P, C, P}, {G, W, C}, {P, G, P}}},
                             std::array<std::array<int, 3>, 3>{{{P, C, P}, {S, S, S}, {P, G, P}}}}) {
        forceGrid(grid);
        startSpin();
        playUntil([&] { return machine().m_PendingPigMoney > 0; });
        for (int cell = 0; cell < kCells; ++cell) {
            const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
            const bool pig = machine().m_PigList[cell] != 0;
            EXPECT_EQ(pig, machine().m_PigOverlays[cell] != nullptr) << cell;
            EXPECT_EQ(icon && icon->isVisible(), !pig) << cell;
        }
        playOut();
    }
    expectBooksAgree();
}

// The count's plate, which stands over the bottom row, rises clear of the pigs that lie under it.
TEST_F(RavudOvudidiv, ThePigCountStandsClearOfThePigsItCounts) {
    forceGrid({{{P, C, G}, {P, W, C}, {P, P, G}}});
    startSpin();
    playUntil([&] { return machine().m_PendingPigMoney > 0; });
    wait(0.5f);
    screenshot("ravudovudidiv-pig-count-clear");
    EXPECT_GT(machine().m_WinCounter->position().y, machine().m_WinCounterFoot);
    playOut();
}

// Whatever is still counting up when the player leaves was paid when the spin was scored.
TEST_F(RavudOvudidiv, LeavingDuringTheCountUpLosesNoChip) {
    const Money tier = machine().m_TierValues[4];
    const Money paid = totalBets(12);
    forceGrid({{{P, C, P}, {G, P, C}, {P, G, P}}});
    startSpin();
    playUntil([&] { return machine().m_PendingPigMoney > 0; });
    leave();
    EXPECT_EQ(account().won, tier + paid);
}

// At the lowest line bet four pigs' five total bets take more frames than there are chips to count. Five,
// six and eight pigs with a tier of less than a total bet count as long as with a larger one.
TEST_F(RavudOvudidiv, TheCountUpEndsAtAnyBetAndTakesLongerForMorePigs) {
    const struct {
        Money bets;
        int frames;
    } cases[]{{4, 180},  {5, 300},   {11, 300},  {12, 600},    {49, 600},
              {50, 900}, {100, 900}, {999, 900}, {1000, 1200}, {2500, 1200}};
    for (const auto& [bets, frames] : cases) {
        machine().m_PendingPigMoney = totalBets(bets);
        machine().calCoinDesc();
        EXPECT_EQ(machine().m_CountStep, std::max<Money>(totalBets(bets) / frames, 1)) << bets;
    }
    machine().m_PendingPigMoney = 3;
    machine().calCoinDesc();
    EXPECT_EQ(machine().m_CountStep, 1);
    machine().m_PendingPigMoney = 0;
}

TEST_F(RavudOvudidiv, FivePigsWinTheLowestTierOnceBesideTheirFixedPay) {
    const Money tier = machine().m_TierValues[4];
    ASSERT_GT(tier, 0);
    const int reportsBefore = reportsSent();
    forceGrid({{{P, C, P}, {G, P, C}, {P, G, P}}});
    startSpin();
    playUntil([&] { return machine().m_PendingPigMoney > 0; });
    EXPECT_EQ(reports->stars, 0) << "not before the count-up is over";
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    EXPECT_EQ(machine().m_WinCounter->value(), tier + totalBets(12)) << "the whole count stands";
    wait(1);
    screenshot("ravudovudidiv-jackpot");
    playOut();
    expectBooksAgree();
    // The total sounds as the count ends, with the jackpot's own sound, and nothing sounds after the popup;
    // the machine is free once the popup has closed and auto-play's delay from the total has passed.
    ASSERT_EQ(finished.size(), 1u);
    const slot::SpinTimeline at = finished[0].at;
    const std::vector<int> jackpot = soundFrames(at, "snd_payout_5-8hit.mp3");
    const std::vector<int> closed = soundFrames(at, "Common_Click.mp3");
    ASSERT_EQ(jackpot.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_LE(soundFrames(at, "snd_coin_x.mp3").back(), jackpot[0]);
    ASSERT_TRUE(at.free);
    EXPECT_NEAR(*at.free, std::max(closed[0], jackpot[0] + engine::kFramesPerSecond * 22 / 10), 2);
    // The coins take the win 0.7 s after the total, while the popup still stands.
    ASSERT_TRUE(at.credited);
    EXPECT_EQ(*at.credited, jackpot[0] + 42);
    EXPECT_LT(*at.credited, closed[0]);
    EXPECT_EQ(featureCount("jackpot_5"), 1);
    EXPECT_EQ(account().won, tier + totalBets(12));
    // The whole shown win, in line bets, is reported once, and the top bar shows a star.
    EXPECT_EQ(reports->stars, 1);
    EXPECT_EQ(reportsSent() - reportsBefore, 1);
    EXPECT_EQ(user().GetSpinathonWinStar(), slot::tournamentStars(tier + totalBets(12)));
}

// The won tier is worth nothing more until the next bet sets the tiers again: its amount shows the pigs'
// fixed pay alone from the jackpot's display on, after its popup has closed too.
TEST_F(RavudOvudidiv, AWonTiersValueStaysNothingUntilTheNextBet) {
    forceGrid({{{P, C, P}, {G, P, C}, {P, G, P}}});
    startSpin();
    playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
    EXPECT_EQ(machine().m_TierValues[4], 0);
    EXPECT_EQ(machine().m_TierValueTexts[4]->value(), totalBets(12));
    playOut();
    EXPECT_EQ(find<CCustomJackPotPopup>(), nullptr);
    EXPECT_EQ(machine().m_TierValues[4], 0);
    EXPECT_EQ(machine().m_TierValueTexts[4]->value(), totalBets(12));
    lose();
    startSpin();
    EXPECT_GT(machine().m_TierValues[4], 0);
    EXPECT_EQ(machine().m_TierValueTexts[4]->value(), totalBets(12) + machine().m_TierValues[4]);
    playOut();
    expectBooksAgree();
}

// Nine pigs stop auto-play unless free spins are left: the bonus spins that three yellow pigs among them win
// count, as they are added with the total, before the popup.
TEST_F(RavudOvudidiv, NinePigsStopAutoPlayUnlessTheyWinBonusSpins) {
    const struct {
        std::array<std::array<int, 3>, 3> grid;
        bool keepsAutoPlay;
    } cases[]{{{{{P, P, P}, {P, P, P}, {P, P, P}}}, false}, {{{{Y, P, Y}, {P, P, P}, {Y, P, P}}}, true}};
    for (const auto& c : cases) {
        forceGrid(c.grid);
        startSpin();
        machine().m_IsAuto = true;
        playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
        EXPECT_EQ(machine().m_JackpotPigCount, 9);
        EXPECT_EQ(machine().m_IsAuto, c.keepsAutoPlay);
        if (c.keepsAutoPlay) {
            playUntil([&] { return machine().m_FreeSpinMode; });
            playUntil([&] { return !machine().m_FreeSpinMode && machine().m_BonusStep == 0; });
            EXPECT_TRUE(machine().m_IsAuto) << "as it was before the bonus";
        }
        machine().m_IsAuto = false;
        playOut();
    }
    expectBooksAgree();
}

// The pigs' pays, their amounts and the party's sign are part of the front picture's panel: they stand on it
// in their rows, under the front overlay and under the bet's digits.
TEST_F(RavudOvudidiv, ThePigsPaysStandOnTheFrontPictureUnderItsOverlay) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    wait(0.1f);
    std::vector<std::pair<const engine::Node*, int>> pays{{machine().m_AnyPaySprite, 4},
                                                          {machine().m_PartySign, 8}};
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier)
        pays.emplace_back(machine().m_TierValueTexts[tier], kTiers.countOf(tier));
    for (const auto& [pay, pigs] : pays) {
        ASSERT_NE(pay, nullptr) << pigs;
        EXPECT_EQ(pay->parent(), machine().m_BgFront) << pigs;
        EXPECT_TRUE(test::drawnOver(*machine().m_FrontOverlay, *pay)) << pigs;
        EXPECT_TRUE(test::drawnOver(*machine().m_BetMoney, *pay)) << pigs;
        EXPECT_TRUE(machine()
                        .m_Layout.box(engine::format("tier%dValue", pigs).c_str())
                        .contains(pay->worldBoundingBox().center()))
            << pigs;
    }
}

// The party sign stands on the 8-pig row in place of its amount, inside the panel and clear of the first reel
// and of the other rows.
TEST_F(RavudOvudidiv, ThePartySignTakesTheEightPigAmountsPlace) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    wait(0.1f);
    ASSERT_TRUE(machine().m_PartySign->isVisible());
    EXPECT_FALSE(machine().m_TierValueTexts[1]->isVisible()) << "the sign replaces the 8-pig amount";
    const engine::Rect sign = machine().m_PartySign->worldBoundingBox();
    const engine::Rect row = machine().m_Layout.box("tier8Value");
    EXPECT_TRUE(row.contains(sign.origin()) && row.contains({sign.maxX(), sign.maxY()}))
        << "the sign runs off its row: " << sign.x << "," << sign.y << " " << sign.width << "x"
        << sign.height;
    EXPECT_FALSE(sign.intersects(machine().m_Layout.reelBox(0)));
    for (const int pigs : {9, 7})
        EXPECT_FALSE(sign.intersects(machine().m_Layout.box(engine::format("tier%dValue", pigs).c_str())))
            << pigs;
    // A win and its winner display leave the row as the party has it.
    machine().ShowJackpotWinner(7);
    machine().HideJackpotWinner();
    EXPECT_FALSE(machine().m_TierValueTexts[1]->isVisible());
    EXPECT_TRUE(machine().m_TierValueTexts[2]->isVisible());
}

// The party sign blinks three times, 0.2 s on and 0.2 s off, then holds 3 s on its other picture, over and
// over; the blinking is scheduled, so it goes on under a popup.
TEST_F(RavudOvudidiv, ThePartySignBlinksThriceThenHoldsThreeSecondsUnderAPopup) {
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    const CObjectSlot& sign = *machine().m_PartySign;
    std::vector<int> changes;
    std::vector<const engine::SpriteFrame*> pictures;
    bool shown = sign.isVisible();
    for (int frame = 1; frame <= 300; ++frame) {
        step();
        if (sign.isVisible() == shown) continue;
        shown = sign.isVisible();
        changes.push_back(frame);
        if (shown) pictures.push_back(sign.frame());
    }
    ASSERT_FALSE(changes.empty());
    const int start = changes[0];
    for (int& frame : changes) frame -= start;
    EXPECT_THAT(changes, testing::ElementsAre(0, 12, 24, 36, 48, 60, 72, 252, 264, 276, 288));
    ASSERT_GE(pictures.size(), 5u);
    EXPECT_EQ(pictures[1], pictures[0]) << "the cycle keeps its picture";
    EXPECT_NE(pictures[4], pictures[0]) << "the next cycle shows the other";
    ui::popupManager().RemoveAllPopup();
}

// A party that comes again in the same screen, once the last one's blinking has stopped, has its sign in the
// 8-pig row blink again: the row is never left empty.
TEST_F(RavudOvudidiv, ALaterPartyBlinksItsSignAgain) {
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    wait(0.1f);
    ASSERT_TRUE(machine().m_PartySign->isVisible());
    machine().m_IsPartyMachine = false;
    wait(4);
    ASSERT_FALSE(machine().m_PartySign->isVisible());
    machine().m_IsPartyMachine = true;
    std::vector<int> changes;
    bool shown = false;
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        if (machine().m_PartySign->isVisible() == shown) continue;
        shown = !shown;
        changes.push_back(frame);
    }
    EXPECT_FALSE(machine().m_TierValueTexts[1]->isVisible());
    EXPECT_THAT(changes, testing::ElementsAre(1, 13, 25, 37, 49)) << "three quick blinks, at once";
}

// The winner's label stands on the front picture in its amount's place, under its frame, which stands under
// the front overlay; it blinks, 0.2 s shown and 0.2 s hidden, from the frame in which the jackpot's popup
// opens and on under it.
TEST_F(RavudOvudidiv, TheWinnersLabelBlinksUnderItsFrameEveryFifthOfASecond) {
    forceGrid({{{P, C, P}, {G, P, C}, {P, G, P}}});
    startSpin();
    while (!machine().m_WinnerLabel) step();
    ASSERT_NE(find<CCustomJackPotPopup>(), nullptr);
    const engine::Sprite& label = *machine().m_WinnerLabel;
    const engine::Sprite& frame = *machine().m_WinnerFrame;
    EXPECT_EQ(label.parent(), machine().m_BgFront);
    EXPECT_EQ(frame.parent(), machine().m_MachineLayer);
    EXPECT_EQ(frame.zOrder(), 5);
    EXPECT_TRUE(test::drawnOver(frame, label));
    EXPECT_TRUE(test::drawnOver(*machine().m_FrontOverlay, frame));
    const engine::Vec2 place = machine().m_Layout.box("tier5Value").center();
    for (const engine::Node* picture :
         {static_cast<const engine::Node*>(&label), static_cast<const engine::Node*>(&frame)}) {
        EXPECT_NEAR(picture->worldBoundingBox().center().x, place.x, 0.5);
        EXPECT_NEAR(picture->worldBoundingBox().center().y, place.y, 0.5);
    }
    std::vector<int> changes;
    int shown = label.opacity();
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        if (label.opacity() != shown) changes.push_back(frame);
        shown = label.opacity();
    }
    EXPECT_THAT(changes, testing::ElementsAre(12, 24, 36, 48, 60));
    EXPECT_EQ(shown, 0);
    ASSERT_NE(find<CCustomJackPotPopup>(), nullptr) << "all under the popup";
    playOut();
    while (machine().m_WinnerLabel->opacity() != 255) step();
    screenshot("ravudovudidiv-winner");
}

TEST_F(RavudOvudidiv, InAPartyEightPigsWinTheTopTier) {
    const auto pictureOf = [](const engine::Sprite* sprite) { return sprite->texture()->path(); };
    CJackpotPartyInfo::sharedInstance()->m_PartyActive = machine().m_IsPartyMachine = true;
    wait(0.2f);
    screenshot("ravudovudidiv-party");
    EXPECT_THAT(pictureOf(machine().m_BgBack), testing::EndsWith("/bg_back_jackpot.png"));
    EXPECT_THAT(pictureOf(machine().m_BgFront), testing::EndsWith("/bg_front_jackpot.png"));
    EXPECT_THAT(pictureOf(machine().m_FrontOverlay), testing::EndsWith("/bg_front_jackpot_01.png"));
    EXPECT_TRUE(machine().m_FrontOverlay->isVisible());
    // The overlay stands from the screen's lower left corner, its party frame round the grid.
    EXPECT_EQ(machine().m_FrontOverlay->worldBoundingBox().origin(), engine::Vec2{});
    const Money tier = machine().m_TierValues[0];
    forceGrid({{{P, P, P}, {P, C, P}, {P, P, P}}});
    spin();
    expectBooksAgree();
    EXPECT_EQ(machine().m_JackpotPigCount, 9);
    EXPECT_EQ(machine().m_WonTier, 0);
    EXPECT_GE(account().won, tier + totalBets(2500));
    EXPECT_EQ(reports->stars, 0) << "nine pigs earn no tournament star";
    // Nine pigs end the party, and the back and the front are the usual ones again.
    ASSERT_FALSE(machine().m_IsPartyMachine);
    EXPECT_THAT(pictureOf(machine().m_BgBack), testing::EndsWith("/bg_back.png"));
    EXPECT_THAT(pictureOf(machine().m_BgFront), testing::EndsWith("/bg_front.png"));
    EXPECT_THAT(pictureOf(machine().m_FrontOverlay), testing::EndsWith("/bg_front_01.png"));
    ASSERT_NE(machine().m_WinnerFrame, nullptr);
    EXPECT_THAT(machine().m_WinnerFrame->texture()->path(), testing::EndsWith("/winner_9_hit_frame.png"));
    EXPECT_THAT(machine().m_WinnerLabel->texture()->path(), testing::EndsWith("/winner_9.png"));
}

// A tier shows its pool's share at the bet's step, a fifth at the room's base bet up to the whole at the top,
// with the pigs' fixed pay; the lobby keeps the nine pigs' prize at each of the room's five steps.
TEST_F(RavudOvudidiv, TheTiersShowTheirShareAtTheBetsStep) {
    const slot::Tiers pools{100'000'003, 50'000'000, 20'000'000, 10'000'000, 5'000'000};
    constexpr std::array<Money, 5> kFixed{2500, 1000, 100, 50, 12};
    const struct {
        int level, multiple, step;
    } cases[]{{1, 1, 1}, {2, 2, 2},  {3, 4, 4},  {1, 5, 5},  {1, 7, 1}, {4, 1, 1},
              {4, 3, 2}, {4, 10, 3}, {4, 25, 4}, {4, 50, 5}, {4, 7, 5}};
    for (const auto& c : cases) {
        machine().m_BetLevel = c.level;
        machine().m_LineBet = machine().m_RoomBaseBet * c.multiple;
        machine().m_MultiJackpot = pools;
        EXPECT_EQ(machine().SetJackpotValue(), c.step) << c.level << " x" << c.multiple;
        for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
            const auto value = static_cast<Money>(0.2 * c.step * static_cast<double>(pools[tier]) / 100.0);
            EXPECT_EQ(machine().m_TierValues[tier], value)
                << c.level << " x" << c.multiple << " tier " << tier;
            EXPECT_EQ(machine().m_TierValueTexts[tier]->value(), totalBets(kFixed[tier]) + value);
        }
        std::set<Money> stored;
        for (int k = 1; k <= slot::kBetChoices; ++k) {
            const Money bet =
                machine().m_RoomBaseBet * slot::betMultiple(c.level, k - 1) * machine().m_LineCount;
            stored.insert(bet * 2500 + static_cast<Money>(0.2 * k * static_cast<double>(pools[0]) / 100.0));
        }
        EXPECT_EQ(std::set<Money>(user().m_JackpotTier.begin(), user().m_JackpotTier.end()), stored)
            << c.level;
    }
    // A free-spin event's spins win a fifth whatever the bet.
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, title().gameType, static_cast<int>(machine().m_LineBet), 2, 0, 0, "");
    event.SetSuperFreeSpinPlay(true);
    EXPECT_EQ(machine().SetJackpotValue(), 1);
    EXPECT_EQ(machine().m_TierValues[0], static_cast<Money>(0.2 * static_cast<double>(pools[0]) / 100.0));
    event.InitSuperFreeSpinInfo();
}

// Nine pigs in a party, here eight counted as nine, end a shared party that has one jackpot left and a
// personal one at once; a shared party with more left goes on. Each shows the nine pigs' winner and sound.
TEST_F(RavudOvudidiv, NinePigsEndAPartyWithOneJackpotLeftOrAPersonalOne) {
    const struct {
        bool personal;
        int left;
        bool goesOn;
        std::string event, notice;
    } cases[]{{false, 1, false, "USER_JACKPOTPARTY_END", "USER_JACKPOTPARTY_END"},
              {false, 5, true, "", ""},
              {true, 5, false, "", "USER_PUSH_JACKPOTPARTY_END"}};
    std::string notice;
    const engine::Ref<engine::Object> listener = engine::make<engine::Object>();
    for (const char* name : {"USER_JACKPOTPARTY_END", "USER_PUSH_JACKPOTPARTY_END"})
        ui::observe(listener.get(), name, [&notice, name] { notice += name; });
    for (const auto& c : cases) {
        notice.clear();
        auto& party = *CJackpotPartyInfo::sharedInstance();
        party.m_PartyActive = machine().m_IsPartyMachine = true;
        party.m_PersonalParty = c.personal;
        party.m_JackpotLeft = c.left;
        party.m_PartyEvent.clear();
        forceGrid({{{P, P, P}, {P, C, P}, {P, P, P}}});
        startSpin();
        playUntil([&] { return find<CCustomJackPotPopup>() != nullptr; });
        EXPECT_EQ(machine().m_IsPartyMachine, c.goesOn) << c.personal << " " << c.left;
        EXPECT_EQ(party.m_PartyEvent, c.event) << c.personal << " " << c.left;
        wait(0.1f);
        EXPECT_EQ(notice, c.notice) << c.personal << " " << c.left;
        ASSERT_NE(machine().m_WinnerFrame, nullptr);
        EXPECT_THAT(machine().m_WinnerFrame->texture()->path(), testing::EndsWith("/winner_9_hit_frame.png"));
        playOut();
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(soundFrames(finished.back().at, "snd_9hit_payout.mp3").size(), 1u);
        EXPECT_TRUE(soundFrames(finished.back().at, "snd_payout_5-8hit.mp3").empty());
        machine().m_IsPartyMachine = false;
    }
    expectBooksAgree();
}

// A red pig holds every pig; the respin costs nothing, and a held red pig starts no other.
TEST_F(RavudOvudidiv, ARedPigHoldsThePigsForAFreeRespinThatScoresThemAll) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    const Money before = account().bet;
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode || traces.size() == 2; });
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    wait(0.4f);
    screenshot("ravudovudidiv-respin");
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(featureCount("respin"), 1);
    EXPECT_EQ(account().bet - before, machine().TotalBet()) << "one paid spin";
    EXPECT_EQ(shown(), (Cells{HeldRedPig, C, HeldRedPig, HeldRedPig, W, G, W, C, HeldRedPig}));
    EXPECT_EQ(account().won, totalBets(5));
    // The respin's timeline has a place for every cell, a held one's empty, the last cell's too.
    ASSERT_FALSE(finished.empty());
    const slot::SpinTimeline& respin = finished.back().at;
    ASSERT_EQ(respin.reels.size(), 9u);
    for (const int held : {0, 2, 3, 8}) EXPECT_FALSE(respin.reels[held]) << held;
    EXPECT_TRUE(respin.reels[1]);
    EXPECT_EQ(machine().m_RespinPopup, nullptr) << "the RESPIN! banner stays over the reels";
}

// A landing pig greets on the first seven cells; on the eighth only with another pig before it, on the last
// with two.
TEST_F(RavudOvudidiv, APigOnTheLastCellsGreetsOnlyAfterEnoughPigs) {
    const struct {
        std::array<std::array<int, 3>, 3> grid;
        int greetings;
    } cases[]{
        {{{{P, C, G}, {W, C, G}, {W, C, P}}}, 1},  // the last cell's pig has one before it
        {{{{P, P, G}, {W, C, G}, {W, C, P}}}, 3},  // and with two
        {{{{P, C, G}, {W, C, G}, {W, P, G}}}, 2},  // the eighth's with one
        {{{{W, C, G}, {W, C, G}, {W, P, G}}}, 0},  // and with none
    };
    for (const auto& [grid, greetings] : cases) {
        forceGrid(grid);
        startSpin();
        playOut();
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(soundFrames(finished.back().at, "snd_symbol_pig.mp3").size(), greetings) << greetings;
    }
}

// A red pig that lands on a cell the respin spun holds the pigs for another respin; the held red pigs do not,
// and a respin without a new one ends the chain.
TEST_F(RavudOvudidiv, ANewRedPigInARespinArmsTheNextAndTheHeldOnesDoNot) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, R, _}, {_, W, G}, {W, C, _}}}, RedPig);
    forceGrid({{{_, _, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    playOut();
    expectBooksAgree();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(featureCount("respin"), 2);
    EXPECT_EQ(shown(), (Cells{HeldRedPig, HeldRedPig, HeldRedPig, HeldRedPig, W, G, W, C, HeldRedPig}));
    EXPECT_EQ(machine().m_JackpotPigCount, 5) << "the last respin scores the five held pigs";
}

// A held pig's cell draws nothing of its own through the respin: the pig is the machine's overlay alone, and
// the cell's window still holds it.
TEST_F(RavudOvudidiv, AHeldPigsCellDrawsNoSymbolOfItsOwn) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode || traces.size() == 2; });
    playUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; });
    const auto drawn = [&](int cell) {
        return findAll<CSlotIcon>(&machine().m_CellReels->reel(cell)).size();
    };
    const auto expectHeldAlone = [&](const char* when) {
        for (const int held : {0, 2, 3, 8}) {
            EXPECT_EQ(drawn(held), 0u) << when << ", cell " << held;
            ASSERT_NE(machine().m_PigOverlays[held], nullptr) << when << ", cell " << held;
            EXPECT_TRUE(machine().m_PigOverlays[held]->isVisible()) << when << ", cell " << held;
            EXPECT_EQ(machine().m_IndividualReelWindow[held][0], HeldRedPig) << when << ", cell " << held;
        }
    };
    step();
    expectHeldAlone("spinning");
    EXPECT_GT(drawn(1), 0u);
    playUntil([&] { return traces.size() == 2; });
    expectHeldAlone("at rest");
    EXPECT_GT(drawn(1), 0u);
    playOut();
}

// The respin's steps start in the frame in which auto-play's delay has passed since the total showed, and
// that frame is the first of the ten that the first step stands; the red pig's step stands as long as its
// animation, and the cells spin again as the respin's picture goes.
TEST_F(RavudOvudidiv, TheRespinWaitsForAutoPlaysDelayAndKeepsItsStepsTimes) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    playUntil([&] { return traces.size() == 1; });
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime > machine().m_AutoDelay; });
    EXPECT_EQ(machine().m_RespinStep, 1) << "in the frame the delay has passed";
    const auto redPigPlays = [&] {
        const CSlotIcon* pig = machine().m_PigOverlays[0];
        return pig && pig->texture() && pig->texture()->path().ends_with("/icon_piggy_pig_red_ribbon.png");
    };
    const std::map<int, std::function<bool()>> work{{2, redPigPlays},
                                                    {3, [&] { return any(machine().m_RedRibbons); }},
                                                    {4, [&] { return machine().m_RespinPopup != nullptr; }}};
    int early = 0;  // frames already played of the next step's wait
    for (const auto& [step, frames] : {std::pair{2, 9}, {3, 33}, {4, 50}, {5, 100}}) {
        EXPECT_EQ(framesUntil([&] { return machine().m_RespinStep == step; }), frames - early) << step;
        early = work.contains(step) ? 1 : 0;
        if (early) expectWorkInTheNextFrame(work.at(step), step);
    }
    EXPECT_EQ(framesUntil([&] { return machine().m_CellReels->isSpinning(); }), 1);
    playOut();
    expectBooksAgree();
}

// The respin's and the bonus's steps run on under a popup other than a big win's or a jackpot's; the cells
// spin again once it has closed.
TEST_F(RavudOvudidiv, TheRespinsAndTheBonussStepsRunOnUnderAPopup) {
    const auto underAPopup = [&](int from, const std::function<int()>& stepNow, int until) {
        playUntil([&] { return stepNow() == from; });
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        ASSERT_TRUE(machine().CheckPopupList());
        framesUntil([&] { return stepNow() == until; });
        EXPECT_EQ(stepNow(), until);
        EXPECT_TRUE(machine().CheckPopupList());
        ui::popupManager().RemoveAllPopup();
    };
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    underAPopup(
        1, [&] { return machine().m_RespinStep; }, 4);
    playUntil([&] { return machine().m_IsSpecialMode; });
    playOut();
    EXPECT_EQ(traces.size(), 2u);
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    underAPopup(
        2, [&] { return machine().m_BonusStep; }, 5);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// A popup open as the respin's steps end holds the respin's spin until it closes.
TEST_F(RavudOvudidiv, ARespinDueUnderAPopupSpinsOnceItCloses) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    framesUntil([&] { return machine().m_RespinStep == 4; });
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return machine().m_RespinStep == 0; });
    for (int frame = 0; frame < 30; ++frame) step();
    EXPECT_FALSE(machine().m_CellReels->isSpinning());
    ui::popupManager().RemoveAllPopup();
    EXPECT_LE(framesUntil([&] { return machine().m_CellReels->isSpinning(); }), 2);
    playOut();
    expectBooksAgree();
}

// A big win's popup stands every step of the respin still until it closes; each step then keeps its time.
TEST_F(RavudOvudidiv, ABigWinsPopupHoldsEachRespinStep) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    for (const auto& [respinStep, frames] : {std::pair{1, 9}, {2, 33}, {3, 50}, {4, 100}}) {
        framesUntil([&] { return machine().m_RespinStep == respinStep; });
        step();
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::BigWin);
        for (int frame = 0; frame < 2 * frames; ++frame) step();
        EXPECT_EQ(machine().m_RespinStep, respinStep);
        ui::popupManager().RemoveAllPopup();
        EXPECT_EQ(framesUntil([&] { return machine().m_RespinStep != respinStep; }), frames - 1)
            << respinStep;
    }
    EXPECT_EQ(machine().m_RespinStep, 5);
    playUntil([&] { return machine().m_IsSpecialMode; });
    playOut();
    expectBooksAgree();
}

// A big line win's popup over the respin's wait holds it: the first frame without the popup is the first of
// the ten that the respin's first step stands, as when the wait ends in the open.
TEST_F(RavudOvudidiv, ARespinWaitingUnderABigWinsPopupStartsItsStepsAsThePopupCloses) {
    forceGrid({{{S, S, S}, {S, S, S}, {R, _, _}}}, RedPig);
    forceGrid({{{_, C, G}, {W, C, G}, {_, C, W}}}, RedPig);
    startSpin();
    const auto bigWinShows = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    framesUntil(bigWinShows);
    ASSERT_TRUE(bigWinShows());
    framesUntil([&] { return !bigWinShows(); });
    ASSERT_TRUE(machine().m_RespinPending);
    ASSERT_GT(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
    EXPECT_EQ(framesUntil([&] { return machine().m_RespinStep == 2; }), 10);
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("respin"), 1);
}

// So too the bonus's wait, for its opening and its closing: the first frame without a big line win's popup
// over it is the first of the ten that the opening's first step stands, or of the hundred before the closing.
TEST_F(RavudOvudidiv, ABonusWaitingUnderABigWinsPopupStartsItsStepsAsThePopupCloses) {
    forceGrid({{{Y, S, Y}, {S, S, S}, {Y, S, S}}});
    lose(6);
    forceGrid({{{_, S, S}, {S, _, S}, {S, S, _}}});
    startSpin();
    const auto bigWinShows = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    for (const auto& [bonusStep, frames] : {std::pair{2, 10}, {7, 100}}) {
        playUntil(bigWinShows);
        framesUntil([&] { return !bigWinShows(); });
        ASSERT_TRUE(bonusStep == 2 ? machine().m_BonusPending : machine().m_FreeSpinLeft == 0);
        ASSERT_GE(slot::nowMs() - machine().m_LastStopTime, machine().m_AutoDelay);
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == bonusStep; }), frames) << bonusStep;
    }
    ASSERT_NE(machine().m_Congratulations, nullptr);
    playOut();
    expectBooksAgree();
}

// The RESPIN! banner plays once and stands on its last picture until it goes, over the pigs and under the
// front picture.
TEST_F(RavudOvudidiv, TheRespinBannerPlaysOnceAndHoldsItsLastPicture) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    playUntil([&] { return machine().m_RespinPopup != nullptr; });
    // It stands over the pigs and their ribbons, under the front picture.
    const engine::Animation& banner = *machine().m_RespinPopup;
    EXPECT_TRUE(banner.hasTimeline(engine::Animation::kDefaultTimeline));
    EXPECT_TRUE(test::drawnOver(*machine().m_FrontOverlay, banner));
    for (const auto* under : {machine().m_PigOverlays.data(), machine().m_RedRibbons.data()}) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (!under[cell]) continue;
            EXPECT_TRUE(test::drawnOver(banner, *under[cell])) << cell;
        }
    }
    screenshot("ravudovudidiv-respin-banner");
    int played = 0;
    for (; machine().m_RespinPopup && machine().m_RespinPopup->isPlaying(); ++played) step();
    ASSERT_NE(machine().m_RespinPopup, nullptr) << "the banner plays to its end before it goes";
    EXPECT_NEAR(played, banner.duration() * engine::kFramesPerSecond, 2);
    EXPECT_GT(played, 60);
    screenshot("ravudovudidiv-respin-banner-shown");
    for (; machine().m_RespinPopup; step()) EXPECT_FALSE(machine().m_RespinPopup->isPlaying());
    playOut();
    expectBooksAgree();
}

// Without the red pig's picture its step stands 40 frames.
TEST_F(RavudOvudidiv, TheRedPigsStepStandsItsLongerTimeWithoutItsPicture) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    framesUntil([&] { return machine().m_RespinStep == 2; });
    step();
    machine().m_RedPigCell = -1;
    EXPECT_EQ(framesUntil([&] { return machine().m_RespinStep == 3; }), 40 - 1);
    playOut();
    expectBooksAgree();
}

// A respin's hold is marked with a red ribbon, the bonus's ribbon pigs with a yellow one.
TEST_F(RavudOvudidiv, TheRibbonsShowTheirOwnColours) {
    machine().DisplayRedRibbonEffect(0, false, false);
    machine().DisplayYellowRibbonEffect(1, false, false);
    ASSERT_NE(machine().m_RedRibbons[0], nullptr);
    ASSERT_NE(machine().m_YellowRibbons[1], nullptr);
    const auto [redR, redG, redB] = colourOf(*machine().m_RedRibbons[0]);
    EXPECT_GT(redR, redG + 80) << "red, not " << redR << "," << redG << "," << redB;
    EXPECT_GT(redR, redB + 60) << "red, not " << redR << "," << redG << "," << redB;
    const auto [yellowR, yellowG, yellowB] = colourOf(*machine().m_YellowRibbons[1]);
    EXPECT_GT(yellowG, yellowR * 6 / 10) << "yellow, not " << yellowR << "," << yellowG << "," << yellowB;
    EXPECT_GT(yellowG, yellowB + 80) << "yellow, not " << yellowR << "," << yellowG << "," << yellowB;
}

// A ribbon that does not play stands where its animation ends, the red on its tenth picture, the yellow on
// its twelfth, and dimmed when asked.
TEST_F(RavudOvudidiv, AStillRibbonStandsOnThePictureItsAnimationEndsIn) {
    CRavudOvudidiv& game = machine();
    for (const auto& [sheet, still, ribbons, draw] :
         {std::tuple{"icon_piggy_ribbon_red.plist", 10, &game.m_RedRibbons,
                     &CRavudOvudidiv::DisplayRedRibbonEffect},
          {"icon_piggy_ribbon_yellow.plist", 12, &game.m_YellowRibbons,
           &CRavudOvudidiv::DisplayYellowRibbonEffect}}) {
        const engine::SpriteFrames& frames = engine::SpriteFrameCache::instance().addSheet(game.Path(sheet));
        ASSERT_EQ(std::ssize(frames), still) << sheet;
        (game.*draw)(4, false, true);
        CSlotIcon* ribbon = (*ribbons)[4];
        ASSERT_NE(ribbon, nullptr) << sheet;
        EXPECT_EQ(ribbon->frame(), frames.back().get()) << sheet;
        EXPECT_EQ(ribbon->runningActionCount(), 0) << sheet;
        EXPECT_EQ(ribbon->opacity(), 50) << sheet;
        (game.*draw)(4, true, false);
        for (int frame = 0; frame < 90; ++frame) step();
        EXPECT_EQ((*ribbons)[4]->frame(), frames.back().get()) << sheet;
        EXPECT_EQ((*ribbons)[4]->opacity(), 255) << sheet;
    }
}

// A pig's overlay is tagged by its colour alone, held or with a ribbon as well.
TEST_F(RavudOvudidiv, APigsOverlayIsTaggedByItsColour) {
    for (const auto& [code, tag] : {std::pair{Pig, 201},
                                    {HeldPig, 201},
                                    {YellowPig, 202},
                                    {RibbonPig, 202},
                                    {HeldYellowPig, 202},
                                    {HeldRibbonPig, 202},
                                    {RedPig, 210},
                                    {HeldRedPig, 210}}) {
        machine().DisplayPigEffect(3, code, false);
        ASSERT_NE(machine().m_PigOverlays[3], nullptr) << code;
        EXPECT_EQ(machine().m_PigOverlays[3]->m_Id, tag) << code;
    }
}

// An overlay asked for off the grid, or for no pig, draws nothing and leaves the cells' overlays as they are:
// the scatter's dimming too.
TEST_F(RavudOvudidiv, AnOverlayOffTheGridOrOfNoPigDrawsNothing) {
    CRavudOvudidiv& game = machine();
    for (int cell = 0; cell < kCells; ++cell) game.DisplayPigEffect(cell, HeldRibbonPig, false);
    const auto overlays = std::tuple{game.m_PigOverlays, game.m_RedRibbons, game.m_YellowRibbons};
    const std::size_t drawn = game.m_MachineLayer->children().size();
    for (const auto& [cell, code] : {std::pair<int, int>{-1, YellowPig},
                                     {kCells, YellowPig},
                                     {kCells, Pig},
                                     {4, Blank},
                                     {4, HeldRibbonPig + 1}}) {
        game.DisplayPigAppearEffect(cell, code);
        game.DisplayPigEffect(cell, code, true);
        game.DisplayPigEffectForScatter(cell, code, true);
        game.DisplayPigEffectForScatter(cell, code, false);
        EXPECT_EQ(game.m_MachineLayer->children().size(), drawn) << cell << " " << code;
    }
    EXPECT_EQ(std::tuple(game.m_PigOverlays, game.m_RedRibbons, game.m_YellowRibbons), overlays);
    for (const auto* slots : {&game.m_PigOverlays, &game.m_RedRibbons, &game.m_YellowRibbons}) {
        for (const CSlotIcon* icon : *slots) EXPECT_EQ(icon->opacity(), 255);
    }
}
// The respin's and the bonus's shows draw the red pig's own animation and the yellow pigs' jump; the results
// draw every pig, held or with a ribbon, by its win picture.
TEST_F(RavudOvudidiv, TheShowsDrawTheirOwnPigsAndTheResultsTheWinPictures) {
    const auto sheetOf = [&] { return machine().m_PigOverlays[3]->texture()->path(); };
    for (const auto& [code, shown, result] :
         {std::tuple{Pig, "/icon_piggy_pig_hit_00.png", "/icon_piggy_pig_hit_00.png"},
          {HeldPig, "/icon_piggy_pig_hit_00.png", "/icon_piggy_pig_hit_00.png"},
          {RedPig, "/icon_piggy_pig_red_ribbon.png", "/icon_piggy_pig_red_hit_00.png"},
          {HeldRedPig, "/icon_piggy_pig_red_ribbon.png", "/icon_piggy_pig_red_hit_00.png"},
          {YellowPig, "/icon_piggy_pig_yellow_freespin_00.png", "/icon_piggy_pig_yellow_hit_00.png"},
          {HeldYellowPig, "/icon_piggy_pig_yellow_freespin_00.png", "/icon_piggy_pig_yellow_hit_00.png"},
          {RibbonPig, "/icon_piggy_pig_yellow_freespin_00.png", "/icon_piggy_pig_yellow_hit_00.png"},
          {HeldRibbonPig, "/icon_piggy_pig_yellow_freespin_00.png", "/icon_piggy_pig_yellow_hit_00.png"}}) {
        machine().DisplayPigEffect(3, code, false);
        ASSERT_NE(machine().m_PigOverlays[3], nullptr) << code;
        EXPECT_THAT(sheetOf(), testing::EndsWith(shown)) << code;
        machine().m_PigList[3] = code;
        machine().DisplayPigEffectArray(false);
        ASSERT_NE(machine().m_PigOverlays[3], nullptr) << code;
        EXPECT_THAT(sheetOf(), testing::EndsWith(result)) << code;
        EXPECT_EQ(machine().m_YellowRibbons[3] != nullptr, code == RibbonPig || code == HeldRibbonPig)
            << code;
        EXPECT_EQ(machine().m_RedRibbons[3] != nullptr, code >= HeldPig) << code;
        machine().ClearEffect();
    }
    // The yellow pig's jump plays on into the loop that it ends in.
    machine().DisplayPigEffectForScatter(3, YellowPig, true);
    for (int frame = 0; frame < 60; ++frame) step();
    EXPECT_THAT(sheetOf(), testing::EndsWith("/icon_piggy_pig_yellow_freespin_01.png"));
}

// Under the jackpot's popup the pigs stand still on the seventeenth picture of their win, counted through the
// first sheet's three and on through the loop; as the popup closes they play again.
TEST_F(RavudOvudidiv, UnderTheJackpotsPopupThePigsStandOnTheSeventeenthPictureOfTheirWin) {
    CRavudOvudidiv& game = machine();
    game.m_PigList = {Pig, HeldRedPig, YellowPig, 0, RibbonPig, 0, 0, 0, 0};
    game.SetJackpotEffect(false);
    for (const auto& [cell, sheet] : {std::pair{0, "icon_piggy_pig_hit_01"},
                                      {1, "icon_piggy_pig_red_hit_01"},
                                      {2, "icon_piggy_pig_yellow_hit_01"},
                                      {4, "icon_piggy_pig_yellow_hit_01"}}) {
        const engine::SpriteFrames& loop =
            engine::SpriteFrameCache::instance().addSheet(game.Path(std::string(sheet) + ".plist"));
        ASSERT_GT(std::ssize(loop), 1) << sheet;
        const CSlotIcon* pig = game.m_PigOverlays[cell];
        ASSERT_NE(pig, nullptr) << cell;
        EXPECT_EQ(pig->frame(), loop[(17 - kPigHitFirstFrames - 1) % std::ssize(loop)].get()) << cell;
        EXPECT_EQ(pig->runningActionCount(), 0) << cell;
    }
    game.SetJackpotEffect(true);
    EXPECT_GT(game.m_PigOverlays[0]->runningActionCount(), 0);
}

// On the cells a ribbon pig and the held pigs look as the pigs of their colour do. Every pig plays its win
// from two sheets, the first's three pictures once and then the second, in the cells as in the results.
TEST_F(RavudOvudidiv, TheCellsDrawHeldAndRibbonPigsAsThePigsOfTheirColour) {
    CRavudOvudidiv& game = machine();
    for (const auto& [code, sheet] : {std::pair{Pig, "/icon_piggy_pig_hit"},
                                      {HeldPig, "/icon_piggy_pig_hit"},
                                      {RedPig, "/icon_piggy_pig_red_hit"},
                                      {HeldRedPig, "/icon_piggy_pig_red_hit"},
                                      {YellowPig, "/icon_piggy_pig_yellow_hit"},
                                      {HeldYellowPig, "/icon_piggy_pig_yellow_hit"},
                                      {RibbonPig, "/icon_piggy_pig_yellow_hit"},
                                      {HeldRibbonPig, "/icon_piggy_pig_yellow_hit"}}) {
        const engine::Ref<CSlotIcon> icon = game.GetIconObjectByIDExt(code, false);
        ASSERT_NE(icon, nullptr) << code;
        game.m_PigList[5] = code;
        game.DisplayPigEffectArray(false);
        for (CSlotIcon* pig : {icon.get(), game.m_PigOverlays[5]}) {
            ASSERT_TRUE(dynamic_cast<CSlotIconTwoAni*>(pig)) << code;
            EXPECT_THAT(pig->texture()->path(), testing::EndsWith(std::string(sheet) + "_00.png")) << code;
            if (pig == icon.get()) {
                EXPECT_EQ(pig->m_Id, code);
                game.m_MachineLayer->addChild(icon);
            }
            pig->StartIncreaseAnimation();
        }
        for (int frame = 0; frame < 20; ++frame)
            step();  // past the first sheet's three pictures, 0.08 s each
        for (CSlotIcon* pig : {icon.get(), game.m_PigOverlays[5]})
            EXPECT_THAT(pig->texture()->path(), testing::EndsWith(std::string(sheet) + "_01.png")) << code;
        icon->removeFromParent();
        game.ClearEffect();
    }
}

// A ribbon stands at the pig's head, over the one that the pictures of the pigs that wear it show: the red
// one on the left, the yellow one on the right.
TEST_F(RavudOvudidiv, ARibbonStandsOnThePigsHeadWhereItsPictureWearsOne) {
    machine().DisplayPigEffect(4, HeldRibbonPig, false);
    ASSERT_NE(machine().m_RedRibbons[4], nullptr);
    ASSERT_NE(machine().m_YellowRibbons[4], nullptr);
    const engine::Vec2 centre = machine().CellCentre(4);
    EXPECT_EQ(machine().m_RedRibbons[4]->position() - centre, (engine::Vec2{-50, 33}));
    EXPECT_EQ(machine().m_YellowRibbons[4]->position() - centre, (engine::Vec2{50, 33}));
}

// Once the respin's picture is gone the cells spin again at once.
TEST_F(RavudOvudidiv, TheRespinsPictureStepEndsOnceItsPictureIsGone) {
    forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
    forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
    startSpin();
    framesUntil([&] { return machine().m_RespinStep == 4; });
    step();
    ASSERT_NE(machine().m_RespinPopup, nullptr);
    std::exchange(machine().m_RespinPopup, nullptr)->removeFromParent();
    EXPECT_LE(framesUntil([&] { return machine().m_RespinStep == 5; }), 2);
    EXPECT_LE(framesUntil([&] { return machine().m_SpinState == slot::SpinState::Spinning; }), 3);
    playOut();
    expectBooksAgree();
}

// Auto-play rests through a respin's steps and is as it was when the cells spin again; through the bonus's
// opening it rests from the yellow pigs' jump, is on from the spins and as it was after them.
TEST_F(RavudOvudidiv, AutoPlayRestsThroughTheRespinsStepsAndTheBonusOpening) {
    for (const bool on : {true, false}) {
        forceGrid({{{R, C, R}, {R, W, G}, {W, C, R}}}, RedPig);
        forceGrid({{{_, C, _}, {_, W, G}, {W, C, _}}}, RedPig);
        startSpin();
        machine().m_IsAuto = on;
        playUntil([&] { return machine().m_RespinStep == 4; });
        EXPECT_FALSE(machine().m_IsAuto) << on;
        playUntil([&] { return machine().m_IsSpecialMode; });
        EXPECT_EQ(machine().m_IsAuto, on);
        machine().m_IsAuto = false;
        playOut();
    }
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    machine().m_IsAuto = true;
    playUntil([&] { return machine().m_BonusStep == 2; });
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([&] { return machine().m_BonusStep == 5; });
    EXPECT_FALSE(machine().m_IsAuto);
    framesUntil([&] { return machine().m_IsAuto; });
    EXPECT_EQ(machine().m_BonusStep, 6);
    // The last spin's total stops it for the closing.
    playUntil([&] { return machine().m_Directions.current() == CRavudOvudidiv::kBonusClosing; });
    EXPECT_FALSE(machine().m_IsAuto);
    playUntil([&] { return !machine().m_FreeSpinMode && machine().m_BonusStep == 0; });
    EXPECT_TRUE(machine().m_IsAuto);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// From the score that wins them the bonus spins count as spins left: a tap on auto-play before the opening
// changes nothing, and play after the bonus goes on as before it.
TEST_F(RavudOvudidiv, AutoPlayIsNotTakenOnceTheBonusIsWon) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    playUntil([&] { return machine().m_BonusPending; });
    for (const int stepNow : {0, 1}) {
        framesUntil([&] { return machine().m_BonusStep == stepNow; });
        machine().OnAutoPlayClick();
        EXPECT_FALSE(machine().m_IsAuto) << stepNow;
    }
    playUntil([&] { return !machine().m_FreeSpinMode && machine().m_BonusStep == 0; });
    EXPECT_FALSE(machine().m_IsAuto);
    playOut();
    expectBooksAgree();
}

// The opening is the animation file of the spins won, looped on its default timeline while its step stands.
TEST_F(RavudOvudidiv, TheBonusOpeningIsItsAnimationFileLooped) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    const engine::Animation& opening = *machine().m_BonusOpening;
    ASSERT_TRUE(opening.hasTimeline(engine::Animation::kDefaultTimeline));
    const int rounds = static_cast<int>(opening.duration() * engine::kFramesPerSecond);
    ASSERT_LT(rounds, 190) << "a round shorter than the step";
    for (int frame = 0; frame < rounds + 10; ++frame) step();
    ASSERT_NE(machine().m_BonusOpening, nullptr);
    EXPECT_TRUE(machine().m_BonusOpening->isPlaying()) << "it plays on past its first round";
    playOut();
    expectBooksAgree();
}

// The opening and the closing stand over a shade that the code makes black, 70% opaque and as large as the
// screen, whatever the picture it is made from.
TEST_F(RavudOvudidiv, TheOpeningAndTheClosingShadeTheWholeScreen) {
    const auto expectShade = [&](const char* what) {
        const engine::Sprite* shade = machine().m_BlockLayer;
        ASSERT_NE(shade, nullptr) << what;
        EXPECT_EQ(shade->color(), engine::kBlack) << what;
        EXPECT_EQ(shade->opacity(), 178) << what;
        const engine::Rect box = shade->boundingBox();
        EXPECT_EQ(box, (engine::Rect{{}, slot::kScreen})) << what;
    };
    machine().ShowBonusSpinOpening();
    expectShade("opening");
    machine().ClearBonusSpinOpening();
    machine().ShowBonusSpinClosing(1000);
    expectShade("closing");
    machine().ClearBonusSpinClosing();
}

TEST_F(RavudOvudidiv, ThreeYellowPigsWinSevenBonusSpinsUnderRibbonPigs) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    // The opening stands in the middle of a 960 x 560 frame laid from the screen's bottom left corner.
    EXPECT_EQ(machine().m_BonusOpening->position(), (engine::Vec2{480, 280}));
    wait(1);
    screenshot("ravudovudidiv-bonus-opening");
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_CellReels->isSpinning(); });
    EXPECT_EQ(machine().m_BonusOpening, nullptr);
    wait(0.5f);
    screenshot("ravudovudidiv-bonus-spin");
    EXPECT_EQ(machine().m_PigList[0], RibbonPig);
    EXPECT_EQ(machine().m_PigList[4], RibbonPig);
    EXPECT_EQ(machine().m_PigList[8], RibbonPig);
    // The cells scroll the bonus strips, on which no yellow pig stands, and the plain strips again after.
    const auto playsStrips = [this](const StripTable& strips) {
        for (int cell = 0; cell < kCells; ++cell) {
            for (int at = 0; at < kStripLength; ++at) {
                const int code = machine().m_ReelArray.at(cell, at);
                if (strips[cell][at] == Pig ? !isPig(code) : code != strips[cell][at]) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(playsStrips(kBonusStrips));
    // The counter's caption agrees with its number.
    const auto caption = [&] { return machine().m_FreeSpinPanel->m_Caption->texture()->path(); };
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin2.png"));
    playUntil([&] { return machine().m_FreeSpinLeft == 1 || !machine().m_FreeSpinMode; });
    EXPECT_THAT(caption(), testing::EndsWith("/text_freespin.png"));
    playUntil([&] { return machine().m_Congratulations != nullptr || !machine().m_FreeSpinMode; });
    if (machine().m_Congratulations) {
        EXPECT_EQ(machine().m_Congratulations->position(), (engine::Vec2{480, 315}));
        // The total stands on the congratulations, centred on its own point in it.
        ASSERT_NE(machine().m_BonusTotal, nullptr);
        EXPECT_EQ(machine().m_BonusTotal->parent(), machine().m_Congratulations);
        const engine::Ref<engine::Node> alone = engine::Node::create();
        CVMMoneyObject* atItsPoint = popups::addCounter(alone.get(), machine().Path("Num_bonusend"),
                                                        {415, 160}, CVMMoneyObject::kPlain);
        atItsPoint->MakeMoneySprite(machine().m_FreeSpinWin);
        EXPECT_EQ(machine().m_BonusTotal->position(), atItsPoint->position());
        wait(0.5f);
        screenshot("ravudovudidiv-bonus-closing");
    }
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_TRUE(playsStrips(kNormalStrips));
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(machine().Path("Num_bonusend.plist")));
    EXPECT_GE(traces.size(), 8u);
    EXPECT_GE(std::ranges::count(traces, "bonus_spins", &slot::SpinTrace::mode), 7);
}

// The opening's first step and the closing's wait for auto-play's delay since the total showed, beginning in
// the frame in which it has passed; that frame is the first of the ten the opening's first step stands, and
// of the hundred before the closing's picture.
TEST_F(RavudOvudidiv, TheBonusStartsAndEndsOnceAutoPlaysDelayHasPassedSinceTheTotal) {
    const auto sinceTotal = [this] { return slot::nowMs() - machine().m_LastStopTime; };
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    std::int64_t frameBefore = 0;
    framesUntil([&] {
        if (machine().m_BonusStep == 1) return true;
        frameBefore = sinceTotal();
        return false;
    });
    // A delay of a whole number of frames has passed in the frame that reaches it.
    ASSERT_EQ(machine().m_AutoDelay % 50, 0);
    EXPECT_LT(frameBefore, machine().m_AutoDelay);
    EXPECT_GE(sinceTotal(), machine().m_AutoDelay);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == 2; }), 9);
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    playUntil([&] { return machine().m_Directions.current() == CRavudOvudidiv::kBonusWait; });
    framesUntil([&] { return sinceTotal() >= machine().m_AutoDelay; });
    EXPECT_NE(machine().m_Directions.current(), CRavudOvudidiv::kBonusWait)
        << "in the frame the delay has passed";
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == 7 || !machine().m_FreeSpinMode; }), 99);
    // The closing stands 301 frames, and normal play comes back in the frame after it goes.
    ASSERT_NE(machine().m_Congratulations, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_Congratulations == nullptr; }), 301);
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(machine().m_BonusStep, 7);
    // The bet and the pay table rest until normal play is back, not from the closing's going.
    const auto betAndPayTable = [&] {
        return machine().m_PayTableButton->isEnabled() && machine().m_BetTouchArea->isEnabled();
    };
    EXPECT_FALSE(betAndPayTable()) << "as the closing goes";
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == 0; }), 1);
    EXPECT_TRUE(betAndPayTable()) << "with normal play";
    playOut();
    expectBooksAgree();
}

// A bonus that won nothing shows no closing: its hundredth frame after the wait ends it, the normal game's
// strips come back in the next and normal play in the one after.
TEST_F(RavudOvudidiv, ABonusThatWonNothingEndsWithoutItsClosing) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    lose(7);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    playUntil([&] { return machine().m_Directions.current() == CRavudOvudidiv::kBonusWait; });
    framesUntil([&] { return slot::nowMs() - machine().m_LastStopTime >= machine().m_AutoDelay; });
    ASSERT_EQ(machine().m_FreeSpinWin, 0);
    EXPECT_EQ(framesUntil([&] { return !machine().m_FreeSpinMode || machine().m_Congratulations; }), 100);
    EXPECT_EQ(machine().m_Congratulations, nullptr);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == 0; }), 1);
    playOut();
    expectBooksAgree();
}

// The opening's steps, each from the one before: the yellow pigs jump for 90 frames and the opening follows
// 10 later; it stands 200 frames; the ribbon pigs come 33 frames before their ribbons, and those 55 before
// the spins.
TEST_F(RavudOvudidiv, TheBonusOpeningKeepsItsStepsTimes) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    playUntil([&] { return machine().m_BonusStep == 1; });
    framesUntil([&] { return machine().m_BonusStep == 2; });
    // The yellow pig of cell 0 jumps from the step's first frame to its 90th.
    const auto jumps = [&] {
        const CSlotIcon* pig = machine().m_PigOverlays[0];
        return pig && pig->runningActionCount() > 0;
    };
    expectWorkInTheNextFrame(jumps, 2);
    CSlotIcon* jumping = machine().m_PigOverlays[0];
    EXPECT_EQ(framesUntil([&] { return jumping->runningActionCount() == 0; }), 89);
    EXPECT_EQ(machine().m_BonusStep, 2);
    EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == 3; }), 10);
    expectWorkInTheNextFrame([&] { return machine().m_BonusOpening != nullptr; }, 3);
    const std::map<int, std::function<bool()>> work{{4, [&] { return machine().m_BonusOpening == nullptr; }},
                                                    {5, [&] { return any(machine().m_YellowRibbons); }}};
    // Nothing of what the diagonal's cells showed stands out from under their ribbon pigs.
    const auto ribbonPigsAlone = [&](int step) {
        for (const int cell : kDiagonal) {
            const CSlotIcon* icon = machine().m_IndividualReelIcon[cell][0];
            EXPECT_TRUE(machine().m_PigOverlays[cell] && (!icon || !icon->isVisible()))
                << step << " " << cell;
        }
    };
    int early = 1;
    for (const auto& [step, frames] : {std::pair{4, 200}, {5, 33}, {6, 55}}) {
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == step; }), frames - early) << step;
        ribbonPigsAlone(step);
        early = work.contains(step) ? 1 : 0;
        if (early) expectWorkInTheNextFrame(work.at(step), step);
        ribbonPigsAlone(step);
    }
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// Auto-play goes on in the first frame of the last opening step, and the first bonus spin starts in the next;
// after the bonus, auto-play as the player had it spins again in the frame after normal play is back.
TEST_F(RavudOvudidiv, TheBonusSpinsAndTheAutoPlayAfterThemStartAFrameAfterAutoPlayIsOn) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    lose(8);
    startSpin();
    playUntil([&] { return machine().m_BonusStep == 1; });
    machine().m_IsAuto = true;  // as the player had it before the bonus
    framesUntil([&] { return machine().m_BonusStep == 6; });
    EXPECT_EQ(framesUntil([&] { return machine().m_IsAuto; }), 1);
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft == 6; }), 1);
    // Under a popup the next bonus spin waits for its close, and starts in the frame after.
    playUntil([&] { return machine().m_FreeSpinLeft == 5; });
    playUntil([&] { return !machine().m_CellReels->isSpinning(); });
    playUnderAPopup([&] {
        step(200);
        EXPECT_EQ(machine().m_FreeSpinLeft, 5);
    });
    EXPECT_EQ(framesUntil([&] { return machine().m_FreeSpinLeft == 4; }), 1);
    playUntil([&] { return machine().m_BonusStep == 7; });
    framesUntil([&] { return machine().m_BonusStep == 0; });
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_EQ(framesUntil([&] { return machine().m_CellReels->isSpinning(); }), 1);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
}

// The music that the bonus's opening and closing stop is forgotten with it: switching the music off and on
// again brings back nothing.
TEST_F(RavudOvudidiv, TheStoppedMusicIsForgotten) {
    ASSERT_TRUE(engine::Audio::instance().isMusicPlaying());
    machine().StopBGM();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    EXPECT_EQ(core::sound().GetBGMPath(), "");
    core::sound().ToggleBackGroundMusic();
    core::sound().ToggleBackGroundMusic();
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying()) << "switching the music on plays nothing";
}

// Without its picture a step of the opening stands its longer time: 220 frames without the opening, 40 and
// 60 without the ribbon pig that the last cell drew.
TEST_F(RavudOvudidiv, TheBonusOpeningsStepsStandTheirLongerTimesWithoutTheirPictures) {
    for (const auto& [bonusStep, frames] : {std::pair{3, 220}, {4, 40}, {5, 60}}) {
        forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
        startSpin();
        framesUntil([&] { return machine().m_BonusStep == bonusStep; });
        step();
        if (bonusStep == 3) {
            ASSERT_NE(machine().m_BonusOpening, nullptr);
            std::exchange(machine().m_BonusOpening, nullptr)->removeFromParent();
        } else {
            machine().m_YellowPigCell = -1;
        }
        EXPECT_EQ(framesUntil([&] { return machine().m_BonusStep == bonusStep + 1; }), frames - 1)
            << bonusStep;
        playUntil([&] { return !machine().m_FreeSpinMode; });
        playOut();
        expectBooksAgree();
    }
}

}  // namespace
}  // namespace ravudovudidiv

namespace ravudovudidiv {
namespace {

// Six yellow pigs win no bonus spins: the opening shows, and with none to play the bonus ends as one that won
// nothing, in place of standing for ever on auto-play with no spin left.
TEST_F(RavudOvudidiv, SixYellowPigsOpenABonusOfNoSpinsThatEndsAtOnce) {
    forceGrid({{{Y, Y, Y}, {Y, C, G}, {Y, Y, G}}}, YellowPig);
    machine().m_IsAuto = false;
    startSpin();
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    EXPECT_EQ(machine().m_FreeSpinLeft, 0);
    playUntil([&] { return machine().m_BonusStep == 6; });
    playUntil([&] { return !machine().m_FreeSpinMode && machine().m_BonusStep == 0; });
    EXPECT_EQ(machine().m_Congratulations, nullptr);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(traces.size(), 1u);
    playOut();
    expectBooksAgree();
}

// A red pig in the last bonus spin plays its respin before the closing, which then shows both spins' wins.
TEST_F(RavudOvudidiv, ARespinInTheLastBonusSpinComesBeforeTheClosing) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    lose(6);
    forceGrid({{{_, R, _}, {W, _, G}, {W, C, _}}}, RedPig);
    forceGrid({{{_, _, _}, {W, _, G}, {W, C, _}}}, RedPig);
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 0; });
    playUntil([&] { return machine().m_IsSpecialMode || machine().m_Congratulations != nullptr; });
    EXPECT_TRUE(machine().m_IsSpecialMode) << "the respin first";
    EXPECT_EQ(machine().m_Congratulations, nullptr);
    playUntil([&] { return machine().m_Congratulations != nullptr || !machine().m_FreeSpinMode; });
    ASSERT_NE(machine().m_Congratulations, nullptr);
    EXPECT_GT(machine().m_FreeSpinWin, 0);
    playOut();
    expectBooksAgree();
    EXPECT_FALSE(machine().m_FreeSpinMode);
    EXPECT_EQ(std::ranges::count(traces, "bonus_respin", &slot::SpinTrace::mode), 1);
}

// Three yellow pigs with a red one win their bonus spins all the same: the respin comes first, and its score,
// which sees the held yellow pigs again, neither wins the spins twice nor loses them.
TEST_F(RavudOvudidiv, YellowPigsThatLandWithARedPigWinTheirSpinsAfterTheRespin) {
    forceGrid({{{Y, R, Y}, {W, C, C}, {Y, W, G}}}, RedPig);
    forceGrid({{{_, _, _}, {W, C, C}, {_, W, G}}}, RedPig);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_CellReels->isSpinning(); });
    playUntil([&] { return machine().m_BonusOpening != nullptr; });
    EXPECT_EQ(machine().m_FreeSpinLeft, 7);
    lose(7);
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
    EXPECT_EQ(std::ranges::count(traces, "bonus_spins", &slot::SpinTrace::mode), 7);
}

// A red pig in a bonus spin holds the ribbon pigs with it through a respin that takes no bonus spin; the
// next bonus spin holds them as ribbon pigs again.
// Through a respin and the bonus spins the pay table, the bet and the top bar rest, while the spin button
// stays live as it is through any spin; a tap on it is refused.
TEST_F(RavudOvudidiv, TheSpinButtonStaysLiveThroughTheBonusSpinsAndTheRespin) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    forceGrid({{{_, R, _}, {W, _, G}, {W, C, _}}}, RedPig);
    forceGrid({{{_, _, _}, {W, _, G}, {W, C, _}}}, RedPig);
    startSpin();
    const auto expectControls = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(machine().m_SpinButton->isEnabled());
        EXPECT_FALSE(machine().m_PayTableButton->isEnabled());
        EXPECT_FALSE(machine().m_BetTouchArea->isEnabled());
        const int left = machine().m_FreeSpinLeft;
        tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_FreeSpinLeft, left) << "the tap was refused";
        EXPECT_FALSE(machine().m_IsFastSpin);
    };
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_CellReels->isSpinning(); });
    expectControls("a bonus spin");
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_CellReels->isSpinning(); });
    expectControls("a respin in the bonus spins");
    lose();
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    // Back at rest after the bonus, and after a jackpot, the bet and the pay table take taps again.
    forceGrid({{{P, C, P}, {G, P, C}, {P, G, P}}});
    for (const char* after : {"the bonus", "a jackpot"}) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(machine().m_PayTableButton->isEnabled());
        EXPECT_TRUE(machine().m_BetTouchArea->isEnabled());
        if (machine().IsAtRest()) startSpin();
        playOut();
    }
    EXPECT_EQ(featureCount("jackpot_5"), 1);
    expectBooksAgree();
}

TEST_F(RavudOvudidiv, ARespinInTheBonusSpinsKeepsTheRibbonPigsAndTakesNoSpin) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    forceGrid({{{_, R, _}, {W, _, G}, {W, C, _}}}, RedPig);
    forceGrid({{{_, _, _}, {W, _, G}, {W, C, _}}}, RedPig);
    startSpin();
    playUntil([&] { return machine().m_IsSpecialMode && machine().m_CellReels->isSpinning(); });
    EXPECT_EQ(machine().m_FreeSpinLeft, 6);
    for (const int cell : kDiagonal) EXPECT_EQ(machine().m_PigList[cell], HeldRibbonPig) << cell;
    EXPECT_EQ(machine().m_PigList[1], HeldRedPig);
    lose();
    playUntil([&] { return !machine().m_IsSpecialMode && machine().m_CellReels->isSpinning(); });
    EXPECT_EQ(machine().m_FreeSpinLeft, 5);
    EXPECT_EQ(machine().m_PigList, (Cells{RibbonPig, 0, 0, 0, RibbonPig, 0, 0, 0, RibbonPig}));
    playUntil([&] { return !machine().m_FreeSpinMode; });
    playOut();
    expectBooksAgree();
}

// Nine pigs in a bonus spin add their pay and the top tier to the bonus's total; My Pot, which they win
// too, is counted up and credited but stands outside that total.
TEST_F(RavudOvudidiv, NinePigsInABonusSpinLeaveMyPotOutOfTheBonusTotal) {
    forceGrid({{{Y, G, Y}, {W, C, C}, {Y, W, G}}});
    startSpin();
    playUntil([&] { return machine().m_FreeSpinMode && machine().m_CellReels->isSpinning(); });
    forceGrid({{{_, P, P}, {P, _, P}, {P, P, _}}});
    const Money myPot = machine().m_TopBar->getMyPotMoney();
    ASSERT_GT(myPot, 0);
    const Money tier = machine().m_TierValues[0];
    const Money wonBefore = account().won;
    Money before = 0;
    playUntil([&] {
        if (machine().m_JackpotPigCount == 9) return true;
        before = machine().m_FreeSpinWin;
        return false;
    });
    EXPECT_EQ(machine().m_FreeSpinWin - before, machine().m_TotalWin + tier);
    machine().m_IsAuto = false;
    playOut();
    expectBooksAgree();
    EXPECT_GE(account().won - wonBefore, machine().m_TotalWin + tier + myPot);
}

}  // namespace

}  // namespace ravudovudidiv
