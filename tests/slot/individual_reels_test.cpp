/*
 * Moves a set of single reels by hand, one frame at a time, and checks when they stop, where they
 * rest and how their symbols are drawn on the way. The fixture enters a room whose machine is a
 * recording host, hangs the reel set on that machine's layer and advances a frame counter together
 * with the set. The set calls back into the host once a spin to have the rests predicted and once
 * a reel as it stops; the host notes both with the counter's value, and the tests compare those
 * notes, the reels' own rests and the host's window. A set has to be added to the layer and
 * initialised before it runs, and a test that expects absolute frame numbers sets the counter back
 * to zero before the spin.
 */
#include "slot/individual_reels.h"

#include "engine/audio.h"
#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"

namespace {

constexpr int kLength = 40;
constexpr int kRows = 5;
constexpr int kSeven = 4;
constexpr int kBar = 8;
constexpr int kPitch = 50;
// Points by which a seven is drawn below the centre of its cell; bars stay centred.
constexpr int kLowered = 10;

constexpr slot::SymbolArt kSymbols[]{{kSeven, "icon_classic_seven"}, {kBar, "icon_classic_bar"}};

// Every other position blank, sevens and bars between; each reel's strip shifted by its index.
constexpr slot::StripTable<5, kLength> strips() {
    slot::StripTable<5, kLength> table{};
    for (int reel = 0; reel < 5; ++reel) {
        // On reel 0 positions 0, 6, 12 hold sevens, 2, 4, 8, 10 bars and the odd ones nothing; on
        // reel 1 the first seven is at 5, as 5 + 1 = 6. The length is even, so blank and symbol
        // still alternate from position 39 to 0, and of two neighbouring rows one always holds a
        // symbol.
        for (int k = 0; k < kLength; ++k)
            table[reel][k] = (k + reel) % 2 ? 0 : (k + reel) % 6 ? kBar : kSeven;
    }
    return table;
}

// A machine that only hosts the reels, which the tests move frame by frame themselves.
class Host : public CSlotBaseExt30r40 {
public:
    using CSlotBaseExt30r40::CSlotBaseExt30r40;

    void InitVal() override {
        CSlotBaseExt30r40::InitVal();
        // After the base's own set-up, so that these strips and symbols are the ones that stand
        // when the reels are initialised.
        CopyReelArray(strips());
        m_Symbols = kSymbols;
    }
    void GenerateNextReel() override {}
    // The hook runs before the copy is taken, so `predicted` holds the rests as a test changed
    // them, not as they were handed in.
    void GeneratePredictionReel(Stops& rests) override {
        ++handOvers;
        handedAtFrame = frame;
        if (onHandOver) onHandOver(rests);
        predicted = rests;
    }
    // Noted in the order in which the reels report, so a test can read the sequence of stops as
    // well as their frames.
    void StoppedSpinAt(int reel) override { stops.emplace_back(reel, frame); }
    // Only records the request; tests see which icon was asked to be bright (true) or dimmed
    // (false).
    void ChangeColorTranform(CSlotIcon* icon, bool bright) override { colours.emplace_back(icon, bright); }

    int handOvers = 0;
    int frame = 0;
    int handedAtFrame = 0;
    Stops predicted{};
    // Empty unless a test wants to step in while the rests are being predicted; it may write to
    // them.
    std::function<void(Stops&)> onHandOver;
    std::vector<std::pair<int, int>> stops;  // reel, frame
    std::vector<std::pair<CSlotIcon*, bool>> colours;
};

// Both pointers only observe: the host is the room that was entered, and the set belongs to the
// layer it was added to. A test that swaps the set removes the old one and must point `reels` at
// the new one before calling a helper.
class IndividualReels : public test::MachineStage {
protected:
    void SetUp() override {
        // Static, so the title outlives this function while the room made from it is in use. It is
        // a real title with only the scene's maker replaced, which makes the entered machine a
        // Host.
        static slot::Title title = varudoz::title();
        title.create = slot::sceneOf<Host>;
        enter(title);
        host = &dynamic_cast<Host&>(room());
        std::vector<CSingleReelInfo> infos;
        for (int reel = 0; reel < 5; ++reel)
            infos.push_back(
                CSingleReelInfo::create(145 * reel, 0, {0, 25, 126, 250}, 126, kPitch, 0, kRows, kLength));
        reels = host->m_IconLayer2->addChild(CIndividualReels::create(
            *host, infos, {.stopSound = "spin.mp3", .lowered = {{kSeven, kLowered}}}));
        reels->initReels();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the reels move, so whatever they report during the first frame
            // carries the number 1.
            ++host->frame;
            reels->onEnterFrame();
        }
    }
    // Until every reel has stopped; the frame of the last stop.
    int spinOut() {
        // A spin that never ends gives up after 2000 frames, and the expectations after it fail
        // instead of the test hanging.
        const int limit = host->frame + 2000;
        while (reels->isSpinning() && host->frame < limit) frames(1);
        return host->frame;
    }
    int rest(int reel) const { return reels->reel(reel).startIndex(); }
    void expectWindowAt(const slot::Stops& rests) const {
        // Compares the strip with what the machine holds for the window, row 0 being the rest
        // itself. A rest near the strip's end asks for positions beyond it: 39 + 4 = 43 on a strip
        // of 40. It suits five reels of five rows only, so the grids check their cells themselves.
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < kRows; ++row)
                EXPECT_EQ(host->m_IndividualReelWindow[reel][row],
                          host->m_ReelArray.at(reel, rests[reel] + row))
                    << reel << "/" << row;
        }
    }

    // A spin whose stop is synchronised five frames after the reels jumped, which rest where it reserved; the
    // frame of the last stop.
    int synchronisedSpin() {
        reels->RunReels();
        // The reels jump on frame 18, so the reservation is made straight after the hand-over. It
        // must still hold four frames later, when the stop is asked for.
        frames(18);
        slot::Stops reserved{};
        reels->BonusEnterChance3Reserve(reserved);
        frames(4);
        reels->BonusEnterChance3();
        const int stopped = spinOut();
        for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(rest(reel), reserved[reel]) << reel;
        return stopped;
    }

    Host* host = nullptr;
    CIndividualReels* reels = nullptr;
};

// The set and its reels are empty sprites.
TEST_F(IndividualReels, StopOneByOneWhereTheyPredicted) {
    static_assert(std::is_base_of_v<engine::Sprite, CIndividualReels> &&
                  std::is_base_of_v<engine::Sprite, CSingleReel>);
    expectWindowAt({0, 0, 0, 0, 0});
    EXPECT_EQ(reels->reel(3).position(), (engine::Vec2{435, 0}));
    for (int spin = 0; spin < 3; ++spin) {
        // The expected frames count from the start of a spin, so the counter and the list begin
        // anew; the hand-overs are left to add up over the three spins.
        host->frame = 0;
        host->stops.clear();
        reels->RunReels();
        EXPECT_FALSE(reels->reel(0).RunReel()) << "a spinning reel takes no second start";
        spinOut();
        EXPECT_EQ(host->handOvers, spin + 1);
        EXPECT_EQ(host->handedAtFrame, 18);
        // A step takes three frames, and each reel stops seven steps after the one before it: 48,
        // then 48 + 21 = 69, up to 48 + 4 * 21 = 132.
        EXPECT_THAT(host->stops, testing::ElementsAre(std::pair{0, 48}, std::pair{1, 69}, std::pair{2, 90},
                                                      std::pair{3, 111}, std::pair{4, 132}));
        for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(rest(reel), host->predicted[reel]);
        expectWindowAt(host->predicted);
    }
}

TEST_F(IndividualReels, DrawEachFrameOffsetAndBounce) {
    reels->RunReels();
    // How far the icon stands below its resting place, positive towards row 0. Blank cells have no
    // icon, so row 2 stands in where row 1 is blank; the strips alternate, so one of the two has a
    // symbol.
    const auto bottomOf = [&](int reel) {
        CSlotIcon* icon = host->m_IndividualReelIcon[reel][1] ? host->m_IndividualReelIcon[reel][1]
                                                              : host->m_IndividualReelIcon[reel][2];
        const int row = host->m_IndividualReelIcon[reel][1] ? 1 : 2;
        const float centred = (kPitch - icon->contentSize().height) / 2;
        const float lowered = icon->m_Id == kSeven ? kLowered : 0;
        return static_cast<int>(row * kPitch + centred - lowered - icon->position().y);
    };
    std::vector<int> offsets;
    for (int frame = 1; frame <= 48; ++frame) {
        frames(1);
        if (frame == 1 || frame == 2 || frame >= 36) offsets.push_back(bottomOf(0));
    }
    // Frames 1 and 2 carry the symbols 16 and 32 points down, about a third of the 50-point cell
    // each. Frames 36 to 41 then go from 8 to -12 by four a frame, 42 to 45 swing back from -4 to
    // 8, and from 46 the symbol sits at its place, two frames before the stop at 48 is reported.
    EXPECT_THAT(offsets, testing::ElementsAre(16, 32, 8, 4, 0, -4, -8, -12, -4, 0, 4, 8, 0, 0, 0));
    EXPECT_FALSE(reels->reel(0).isSpinning());
}

// Reels that wind up first rise six points a step for seven steps, and land that much later; those that hide
// their jump show the strip they rested on, carried along by the jump, until a few steps after it.
TEST_F(IndividualReels, AWindUpComesFirstAndAHiddenJumpScrollsOnAsEveryStepDoes) {
    // The set from SetUp has neither wind-up nor hidden jump, so it makes way for one that does.
    reels->removeFromParent();
    std::vector<CSingleReelInfo> infos;
    for (int reel = 0; reel < 5; ++reel)
        infos.push_back(
            CSingleReelInfo::create(145 * reel, 0, {0, 25, 126, 250}, 126, kPitch, 0, kRows, kLength));
    reels = host->m_IconLayer2->addChild(CIndividualReels::create(
        *host, infos, {.stopSound = "spin.mp3", .windUpSteps = 7, .hidesJump = true}));
    // No pattern that a jump could land on by chance.
    slot::StripTable<5, kLength> irregular{};
    for (int reel = 0; reel < 5; ++reel) {
        for (int k = 0; k < kLength; ++k)
            irregular[reel][k] = std::array{0, kSeven, kBar}[(k * k * 7 + k / 3 + reel) % 3];
    }
    host->CopyReelArray(irregular);
    reels->initReels();
    // How far the lowest symbol in the window stands above its resting place. No symbol is lowered
    // in this look, so the centring alone is taken off.
    const auto topOf = [&](int reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = host->m_IndividualReelIcon[reel][row])
                return static_cast<int>(icon->position().y - row * kPitch -
                                        (kPitch - icon->contentSize().height) / 2);
        }
        return 0;
    };
    const auto window = [&](int reel) {
        std::vector<int> rows;
        for (int row = 0; row < kRows; ++row) rows.push_back(host->m_IndividualReelWindow[reel][row]);
        return rows;
    };
    for (int spin = 0; spin < 2; ++spin) {
        host->frame = 0;
        host->stops.clear();
        // Comes before the strips are exchanged; the window read next is what the reel has to go
        // on showing until it jumps.
        reels->applyBeforeReelArray();
        const std::vector<int> rested = window(0);
        if (spin == 1) {
            auto shifted = irregular;
            // Position k now holds what stood at k + 1, so a reel that read the new strips too
            // early would show a different window at the same rest.
            for (auto& strip : shifted) std::ranges::rotate(strip, strip.begin() + 1);
            host->CopyReelArray(shifted);
        }
        reels->RunReels();
        std::vector<int> rises;
        // Looks at frames 1, 4, 7 up to 19, one in each of the seven wind-up steps: 0 points in
        // the first, 6 * 6 = 36 in the last.
        for (int frame = 1; frame <= 21; frame += 3) {
            frames(frame == 1 ? 1 : 3);
            rises.push_back(topOf(0));
        }
        EXPECT_THAT(rises, testing::ElementsAre(0, 6, 12, 18, 24, 30, 36));
        if (spin == 1) {
            EXPECT_EQ(window(0), rested) << "the new strips wait for the jump";
        }
        // The jump comes at 18 + 7 * 3 = 39, so this stops on the frame just before it.
        frames(38 - host->frame);
        const std::vector<int> before = window(0);
        frames(1);
        EXPECT_EQ(host->handedAtFrame, 39);
        const std::vector<int> after = window(0);
        if (spin == 1) {
            // Rows 0 to 3 must now show what rows 1 to 4 showed: the jump looks like one more
            // step. Row 4 is left out, as a new symbol enters there.
            EXPECT_TRUE(std::equal(after.begin(), after.end() - 1, before.begin() + 1)) << "one cell on";
        }
        spinOut();
        // The plain spin's stops, each 21 frames later for the wind-up: 48 + 21 = 69, 132 + 21 =
        // 153.
        EXPECT_THAT(host->stops, testing::ElementsAre(std::pair{0, 69}, std::pair{1, 90}, std::pair{2, 111},
                                                      std::pair{3, 132}, std::pair{4, 153}));
        expectWindowAt(host->predicted);
    }
}

// At every frame a step: a reel jumps on the sixth frame and stops ten frames after its last move. A wait
// that holds a reel's count where it plays its stop sound plays that sound once all the same.
TEST_F(IndividualReels, AFastSpinStepsEveryFrameAndAHeldCountSoundsItsStopOnce) {
    std::vector<int> stopSounds;
    // The listener writes to a local list, so it has to be taken off again before the test
    // returns.
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("spin.mp3")) stopSounds.push_back(host->frame);
    });
    reels->RunReels();
    reels->setFastSpin();
    spinOut();
    EXPECT_EQ(host->handedAtFrame, 6);
    EXPECT_THAT(stopSounds, testing::ElementsAre(9, 16, 23, 30, 37));
    // The same seven steps between two reels, now of one frame each: 22, 29, 36. The sounds come
    // 13 frames before the stops.
    EXPECT_THAT(host->stops, testing::ElementsAre(std::pair{0, 22}, std::pair{1, 29}, std::pair{2, 36},
                                                  std::pair{3, 43}, std::pair{4, 50}));

    host->frame = 0;
    host->stops.clear();
    stopSounds.clear();
    // The fast pace is not carried over: this spin has three-frame steps again, without a call to
    // end it.
    reels->RunReels();
    // Eight steps are done by frame 24 and the ninth, which plays reel 0's sound, falls on frame
    // 27, so the wait is set just ahead of it. Reels are numbered from 1 in this call.
    frames(25);
    reels->delayReelAt(1);  // its count stays at the sound's for the 150 frames
    spinOut();
    engine::Audio::instance().setListener({});
    EXPECT_EQ(std::ranges::count(stopSounds, 27), 1);
    EXPECT_EQ(stopSounds.size(), 5u);
    // Without the wait reel 0 would stop 21 frames after its sound, at 48. With 150 frames
    // between, it stops at 198 and so comes after reel 4, which stops at 132.
    EXPECT_EQ(host->stops.back(), (std::pair{0, 27 + 150 + 21}));
}

// The last drawing shows the window's five rows only: with hits, the hit symbols animate bright and the
// others stand still, dimmed; without, no colour changes. A lowered symbol stays lowered.
TEST_F(IndividualReels, TheLastDrawingAnimatesTheHitsAndDimsTheRest) {
    reels->RunReels();
    spinOut();
    CSingleReel& first = reels->reel(0);
    // The reel's first child holds the icons; those not in use stay there, invisible, so
    // visibility is counted and not children.
    const auto shownIcons = [&] {
        int count = 0;
        for (const auto& child : first.children().front()->children()) count += child->isVisible();
        return count;
    };
    EXPECT_GT(shownIcons(), 0);
    // Drops whatever the spin itself recorded, so that only the direct call below is judged.
    host->colours.clear();
    reels->LastDisplayReel();
    EXPECT_TRUE(host->colours.empty()) << "no hits, no colours";
    int symbols = 0;
    for (int row = 0; row < kRows; ++row) symbols += host->m_IndividualReelWindow[0][row] != 0;
    EXPECT_EQ(shownIcons(), symbols) << "rows -1 and 5 stay hidden";

    // The lowest row with a symbol, which on these strips is row 0 or 1; a blank cell has no icon
    // to animate.
    int hitRow = -1;
    for (int row = 0; row < kRows && hitRow < 0; ++row) {
        if (host->m_IndividualReelWindow[0][row] != 0) hitRow = row;
    }
    ASSERT_GE(hitRow, 0);
    host->pushBackInHitArray(0, hitRow);
    reels->LastDisplayReel();
    for (int row = 0; row < kRows; ++row) {
        CSlotIcon* icon = host->m_IndividualReelIcon[0][row];
        if (!icon) continue;
        const bool hit = row == hitRow;
        EXPECT_EQ(icon->runningActionCount() > 0, hit) << row;
        EXPECT_THAT(host->colours, testing::Contains(std::pair{icon, hit})) << row;
        const float lowered = icon->m_Id == kSeven ? kLowered : 0;
        EXPECT_EQ(icon->position().y, row * kPitch + (kPitch - icon->contentSize().height) / 2 - lowered);
    }
}

// The rests are changed during the hand-over, once by two retries in a row and once by aiming, and
// the reels must land on the changed ones.
TEST_F(IndividualReels, RetriesAndAimsMoveWhereTheyRest) {
    slot::Stops handed{};
    host->onHandOver = [&](slot::Stops& rests) {
        handed = rests;
        reels->ControlNextRetryApply(rests);
        reels->ControlNextRetryApply(rests);
    };
    reels->RunReels();
    spinOut();
    EXPECT_NE(host->predicted, handed) << "a retry moves the reels";
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(rest(reel), host->predicted[reel]);
    expectWindowAt(host->predicted);

    const slot::Stops forced{3, 39, 0, 17, 22};
    host->onHandOver = [&](slot::Stops& rests) {
        // Aiming is not given the rests, so they are written here as well, which keeps the host's
        // record in line with the reels. Rest 39 on reel 1 is the last position, so its window
        // runs over the strip's end.
        reels->AimReels(forced);
        rests = forced;
    };
    reels->RunReels();
    spinOut();
    expectWindowAt(forced);
}

TEST_F(IndividualReels, ForcedChancesLandTheirReelsAndHoldTheOthers) {
    struct Chance {
        // Takes a member function directly: the reel set is passed as its object and the rest as
        // its argument.
        std::function<void(CIndividualReels&, int)> place;
        int rest;
        std::array<bool, 5> aimed;
    };
    const Chance chances[]{{&CIndividualReels::WildChance, 34, {false, true, false, true, false}},
                           {&CIndividualReels::BonusEnterChance2, 34, {true, true, false, false, false}},
                           // Aimed short of the strip's start: 17 positions on from -16.
                           {&CIndividualReels::BonusEnterChance2, 1, {true, true, false, false, false}}};
    for (const auto& [place, rest, aimed] : chances) {
        host->frame = 0;
        const int handOvers = host->handOvers;
        reels->RunReels();
        // Four frames after the hand-over at 18 and well before the first stop at 48, so all five
        // reels are still turning.
        frames(22);
        place(*reels, rest);
        const int stoppedAt = spinOut();
        EXPECT_GT(stoppedAt, 132) << "held reels stop last";
        EXPECT_EQ(host->handOvers, handOvers + 1) << "the aimed reels' second jump hands over nothing";
        // Reels that are not aimed turn a fixed number of positions past their prediction,
        // wrapping at 40. The prediction is still that of the one hand-over, as the second jump
        // makes none. `this->` is needed because `rest` here names the chance's position.
        for (int reel = 0; reel < 5; ++reel)
            EXPECT_EQ(this->rest(reel),
                      aimed[reel] ? rest : (host->predicted[reel] + CIndividualReels::kHeldMoves) % kLength)
                << reel;
    }
}

TEST_F(IndividualReels, SynchronisedStopsComeTrueTogether) {
    synchronisedSpin();
    const auto [first, last] = std::ranges::minmax(host->stops, {}, &std::pair<int, int>::second);
    // Closer together than two neighbouring reels of a plain spin, which are 21 frames apart.
    EXPECT_LE(last.second - first.second, 20);
}

// A look may count a held reel's wait, and a synchronised stop's, in steps rather than frames: a held reel
// then turns so many steps more, at high speed, and a synchronised one so many slow steps; each still rests
// where its chance said, as with a wait of frames.
TEST_F(IndividualReels, AWaitLastsTheLooksStepsWhereItGivesThem) {
    std::vector<CSingleReelInfo> infos;
    for (int reel = 0; reel < 5; ++reel)
        infos.push_back(
            CSingleReelInfo::create(145 * reel, 0, {0, 25, 126, 250}, 126, kPitch, 0, kRows, kLength));
    // The frame of the last stop in each of the two spins, counted from that spin's start.
    struct Stops {
        int held;
        int synchronised;
    };
    // Builds a fresh set for each look, so both start from the same state. Only differences
    // between the two results are compared, which cancels the travel they share.
    const auto play = [&](const slot::SingleReelLook& look) {
        reels->removeFromParent();
        reels = host->m_IconLayer2->addChild(CIndividualReels::create(*host, infos, look));
        reels->initReels();
        Stops at{};
        host->frame = 0;
        host->stops.clear();
        reels->RunReels();
        frames(22);
        reels->WildChance(34);
        spinOut();
        at.held = host->stops.back().second;
        for (int reel = 0; reel < 5; ++reel)
            EXPECT_EQ(rest(reel),
                      reel % 2 ? 34 : (host->predicted[reel] + CIndividualReels::kHeldMoves) % kLength)
                << reel;
        host->frame = 0;
        host->stops.clear();
        at.synchronised = synchronisedSpin();
        return at;
    };
    const Stops frames150 = play({.stopSound = "spin.mp3"});
    const Stops steps = play({.stopSound = "spin.mp3", .waitSteps = 80, .syncWaitSteps = 6});
    // 80 steps of two frames against 150 frames; six steps of ten frames against 150 frames.
    EXPECT_NEAR(steps.held - frames150.held, 160 - 150, 1);
    EXPECT_NEAR(frames150.synchronised - steps.synchronised, 150 - 60, 1);
}

TEST_F(IndividualReels, ARespinRunsOneReelAloneWithoutAnotherHandOver) {
    reels->RunReels();
    frames(18);
    // These calls count reels from 1, so 5 is the last reel, still spinning here, while 0 and 6
    // name none. The spin must finish as usual with its single hand-over.
    reels->respinReelAt(5);
    reels->delayReelAt(0);
    reels->highSpeedReelAt(6);
    spinOut();
    host->stops.clear();
    reels->respinReelAt(5);
    spinOut();
    EXPECT_EQ(host->handOvers, 1);
    ASSERT_EQ(host->stops.size(), 1u);
    // Number 5 in the call is index 4 in the report, and no other reel reports a stop.
    EXPECT_EQ(host->stops[0].first, 4);
    expectWindowAt({rest(0), rest(1), rest(2), rest(3), rest(4)});
}

// Nine reels of one cell each, a 3 x 3 grid: each stops in its turn, in the cell it predicted.
TEST_F(IndividualReels, AGridOfOneCellReelsStopsCellByCell) {
    slot::StripTable<9, kLength> table{};
    for (int reel = 0; reel < 9; ++reel) {
        // No blanks here: a seven at every third position and bars between, shifted by one from
        // cell to cell.
        for (int k = 0; k < kLength; ++k) table[reel][k] = (k + reel) % 3 ? kBar : kSeven;
    }
    host->CopyReelArray(table);
    slot::Layout layout;
    layout.reels = 3;
    layout.rows = 3;
    layout.cell = {126, kPitch};
    layout.gap = {19, 0};
    reels->removeFromParent();
    reels = host->m_IconLayer2->addChild(
        CIndividualReels::create(*host, slot::reelGrid(layout, kLength), {.stopSound = "spin.mp3"}));
    reels->initReels();
    ASSERT_EQ(reels->reelCount(), 9);
    // Cells are numbered row by row: cell 5 is column 2 of row 1, so x = 2 * (126 + 19) = 290 and
    // y = 50.
    EXPECT_EQ(reels->reel(5).position(), (engine::Vec2{290, kPitch}));
    for (int spin = 0; spin < 3; ++spin) {
        host->stops.clear();
        reels->RunReels();
        spinOut();
        EXPECT_EQ(host->handOvers, spin + 1);
        ASSERT_EQ(host->stops.size(), 9u);
        for (int cell = 0; cell < 9; ++cell) {
            EXPECT_EQ(host->stops[cell].first, cell);
            if (cell > 0) {
                // Only the distance between stops is checked, so the frame counter runs on over
                // the three spins.
                EXPECT_EQ(host->stops[cell].second - host->stops[cell - 1].second, 21);
            }
            EXPECT_EQ(rest(cell), host->predicted[cell]) << cell;
            EXPECT_EQ(host->m_IndividualReelWindow[cell][0], table[cell][host->predicted[cell]]) << cell;
        }
    }
}

// Held cells stand still, report their stop at once and hold the others' hand-over up for nothing; each
// cell shows only its own row, and the cells stop the look's interval apart.
TEST_F(IndividualReels, HeldCellsOfAGridStandStillAndTheOthersStopTheirIntervalApart) {
    slot::StripTable<9, kLength> table{};
    for (int reel = 0; reel < 9; ++reel) {
        for (int k = 0; k < kLength; ++k) table[reel][k] = (k + reel) % 3 ? kBar : kSeven;
    }
    host->CopyReelArray(table);
    slot::Layout layout;
    layout.reels = 3;
    layout.rows = 3;
    layout.cell = {126, kPitch};
    layout.gap = {19, 19};
    reels->removeFromParent();
    reels = host->m_IconLayer2->addChild(
        CIndividualReels::create(*host, slot::reelGrid(layout, kLength),
                                 {.stopSound = "spin.mp3", .stopInterval = 5, .clipsOwnRows = true}));
    reels->initReels();
    // The diagonal of the grid, set before the spin starts, since a held cell reports its stop as
    // the spin is started.
    for (const int held : {0, 4, 8}) reels->reel(held).setHeldSymbol(kSeven);
    host->stops.clear();
    reels->RunReels();
    ASSERT_EQ(host->stops.size(), 3u) << "the held cells, at once";
    spinOut();
    EXPECT_EQ(host->handOvers, 1);
    ASSERT_EQ(host->stops.size(), 9u);
    std::vector<int> spun;
    // The first three entries are the held cells' own; the rest must come in the order of the
    // cells.
    for (std::size_t i = 3; i < host->stops.size(); ++i) {
        const auto [cell, frame] = host->stops[i];
        spun.push_back(cell);
        if (i > 3) {
            // Five steps of three frames for each cell number passed, held cells included: from 1
            // to 2 it takes 15 frames, from 3 to 5 it takes 30, because cell 4 keeps its turn.
            EXPECT_EQ(frame - host->stops[i - 1].second, 3 * 5 * (cell - spun[spun.size() - 2])) << cell;
        }
        EXPECT_EQ(rest(cell), host->predicted[cell]) << cell;
    }
    EXPECT_EQ(spun, (std::vector<int>{1, 2, 3, 5, 6, 7}));
    for (const int held : {0, 4, 8}) {
        EXPECT_EQ(host->m_IndividualReelWindow[held][0], kSeven);
        EXPECT_EQ(host->predicted[held], 0) << "a held cell hands over no rest of its own";
    }
    EXPECT_FALSE(reels->reel(0).RunReel()) << "a held cell does not run";
}

TEST(ReelLayouts, ColumnsOrAGridOfOneCellEach) {
    slot::Layout layout;
    layout.reels = 3;
    layout.rows = 3;
    layout.cell = {120, 100};
    layout.gap = {10, 6};
    const auto columns = slot::reelColumns(layout, 30);
    ASSERT_EQ(columns.size(), 3u);
    // Two columns on, each a cell and a gap wide: 2 * (120 + 10) = 260. A column takes all the
    // layout's rows into one reel.
    EXPECT_EQ(columns[2].m_PosX, 260);
    EXPECT_EQ(columns[2].m_RowCount, 3);
    EXPECT_EQ(columns[2].m_StripLength, 30);
    const auto grid = slot::reelGrid(layout, 30);
    ASSERT_EQ(grid.size(), 9u);
    // Index 5 is column 2 of row 1: x is again 260, y is 1 * (100 + 6) = 106.
    EXPECT_EQ(grid[5].m_PosX, 260);
    EXPECT_EQ(grid[5].m_PosY, 106);
    EXPECT_EQ(grid[5].m_RowCount, 1);
}

}  // namespace
