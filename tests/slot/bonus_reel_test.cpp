#include "slot/bonus_reel.h"

#include "core/random.h"

#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"

namespace {

using namespace engine;

constexpr int kX2 = 102, kX3 = 103, kX7 = 107;
constexpr std::array kStrip{kX2, kX7, kX2, kX3, kX2, kX2, kX3, kX2, kX2, kX3,
                            kX2, kX7, kX2, kX3, kX2, kX2, kX3, kX2, kX2, kX3};
constexpr slot::SymbolArt kSymbols[]{
    {kX2, "icon_classic_bell"}, {kX3, "icon_classic_lemon"}, {kX7, "icon_classic_seven"}};

class BonusReels : public test::Machine<CSlotBase, varudoz::title> {
protected:
    void SetUp() override {
        Machine::SetUp();
        reel = show(BonusReel::create({.folder = machine().m_Folder,
                                       .strip = kStrip,
                                       .symbols = kSymbols,
                                       .cell = {133, 140},
                                       .stopSound = machine().Path("sound/spin.mp3")}));
        reel->initReel();
    }
    // Frames until the spin has ended.
    int runOut() {
        int frames = 0;
        while (reel->getReelSpinCount() > 0 && frames < 1000) {
            reel->OnEnterFrame();
            ++frames;
        }
        return frames;
    }

    BonusReel* reel = nullptr;
};

TEST_F(BonusReels, SpinsThirteenSlowStepsAndStopsWhereItsDrawSaid) {
    EXPECT_EQ(reel->getReelResult(), (BonusReel::Result{kX2, kX7, kX2}));
    for (int spin = 0; spin < 8; ++spin) {
        reel->ReelEnable(true);
        EXPECT_EQ(reel->getReelSpinCount(), -1);
        const BonusReel::Result before = reel->getReelResult();
        ASSERT_TRUE(reel->RunReel());
        EXPECT_FALSE(reel->RunReel());
        EXPECT_EQ(reel->getReelSpinCount(), 1000);
        const int middle = reel->RestingMiddle();
        for (int frame = 0; frame < 15; ++frame) reel->OnEnterFrame();
        EXPECT_EQ(reel->getReelSpinCount(), 999);
        EXPECT_EQ(reel->RestingMiddle(), middle);
        EXPECT_EQ(reel->getReelResult(), before);
        EXPECT_EQ(15 + runOut(), 13 * 15);
        EXPECT_FALSE(reel->IsSpinning());
        EXPECT_EQ(reel->getReelResult()[1], middle);
    }
}

// A reel of its own takes its draws from the game's generator and leaves it as it was, so one seed still
// gives one game. The seed is none the clock gives today, so that a reseed from the clock shows.
TEST_F(BonusReels, ANewReelLeavesTheGeneratorAlone) {
    core::random().seed(12'345);
    core::Random expected = core::random();
    show(BonusReel::create({.folder = machine().m_Folder, .strip = kStrip}))->initReel();
    EXPECT_EQ(core::random().next(), expected.next());
}

TEST_F(BonusReels, ADisabledReelIsDimmedUntilItSpins) {
    reel->ReelEnable(false);
    CSlotIcon* icon = reel->getReelIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->opacity(), 51);
    EXPECT_EQ(icon->color(), (Color{204, 204, 204}));
    reel->RunReel();
    reel->OnEnterFrame();
    EXPECT_EQ(reel->getReelIcon(1)->opacity(), 255);
    EXPECT_EQ(reel->getReelIcon(1)->color(), kWhite);
}

// The machine borrows the sprites that the reel shows from row 1 up, the one above its window too; what it
// holds for row 0 and beyond them stays its own.
TEST_F(BonusReels, LendsItsSpritesFromTheSecondRowUp) {
    CSlotIcon* const mine = reel->getReelIcon(0);
    std::array<BonusReel::IconRow, 2> icons{};
    icons[0] = {mine, nullptr, nullptr, nullptr, mine, mine};
    reel->getReelIconArr(icons);
    ASSERT_NE(icons[0][1], nullptr);
    EXPECT_EQ(icons[0][1]->m_Id, kX7);
    EXPECT_EQ(icons[0][2], reel->getReelIcon(2));
    ASSERT_NE(icons[0][3], nullptr);
    EXPECT_EQ(icons[0][3]->m_Id, kX3);
    EXPECT_EQ(icons[0][0], mine);
    EXPECT_EQ(icons[0][4], mine);
    EXPECT_EQ(icons[0][5], mine);
    EXPECT_EQ(icons[1], BonusReel::IconRow{});
}

}  // namespace

namespace {

// Four rows that wind up, run six steps to where the machine sends them, land and bounce, going on from what
// they showed.
class TallBonusReel : public BonusReels {
protected:
    void SetUp() override {
        BonusReels::SetUp();
        reel = show(BonusReel::create(
            {.folder = machine().m_Folder,
             .strip = kStrip,
             .symbols = kSymbols,
             .cell = {133, 140},
             .rows = 4,
             .movingSteps = 6,
             .motion = {.windUpSteps = 4, .fixAtStep = 0, .speedDivisor = 3, .bounce = slot::kLongBounce},
             .startsFromShown = true,
             .bounces = true}));
        reel->initReel(5);
    }
    static BonusReel::Result rowsAt(int position) {
        BonusReel::Result rows;
        for (int row = 0; row < 4; ++row) rows.push_back(kStrip[(position + row) % kStrip.size()]);
        return rows;
    }
};

TEST_F(TallBonusReel, RunsToTheStopItIsSentToFromWhatItShowedAndBounces) {
    EXPECT_EQ(reel->getReelResult(), rowsAt(5));
    for (const int stop : {0, 7, 19, 8}) {
        const BonusReel::Result before = reel->getReelResult();
        ASSERT_TRUE(reel->RunReelTo(stop));
        EXPECT_EQ(reel->RestingResult(), rowsAt(stop));
        for (int frame = 0; frame < 5 * 3; ++frame) reel->OnEnterFrame();  // the wind-up and the jump's step
        for (int row = 0; row < 3; ++row) EXPECT_EQ(reel->getReelIcon(row)->m_Id, before[row + 1]) << stop;
        EXPECT_EQ(15 + runOut(), 10 * 3 + 1 + std::ssize(slot::kLongBounce)) << "a frame at rest as it lands";
        EXPECT_EQ(reel->getReelResult(), rowsAt(stop));
        for (int row = 0; row < 4; ++row) EXPECT_EQ(reel->getReelIcon(row)->m_Id, rowsAt(stop)[row]);
    }
}

}  // namespace

namespace {

// The jump is a coarse draw: a spin comes to rest twelve symbols on from where the jump took it, and shows
// the one after that in its middle row.
TEST_F(BonusReels, RestsTwelveSymbolsOnFromItsJump) {
    int position = 0;
    for (const int seed : {1, 7, 12'345, 99'999}) {
        core::random().seed(seed);
        core::Random draws = core::random();
        const int jump = slot::coarseDraw(draws) % std::ssize(kStrip);
        ASSERT_TRUE(reel->RunReel());
        runOut();
        position = (position + jump + 12) % std::ssize(kStrip);
        EXPECT_EQ(reel->getReelResult()[0], kStrip[position]) << seed;
        EXPECT_EQ(reel->getReelResult()[1], kStrip[(position + 1) % kStrip.size()]) << seed;
    }
}

}  // namespace

namespace {

// Between step ends the symbols slide down a cell in fifteen frames, by its fifteenth each frame to the
// fraction of a point; from the twelfth move on they bounce.
TEST_F(BonusReels, SlidesACellAStepAndBouncesAfterItsLastMove) {
    ASSERT_TRUE(reel->RunReel());
    std::vector<float> offsets;
    for (int frame = 0; frame < 13 * 15; ++frame) {
        reel->OnEnterFrame();
        const CSlotIcon* icon = reel->getReelIcon(1);
        offsets.push_back(140 + 70 - icon->contentSize().height / 2 - icon->position().y);
    }
    for (int frame = 1; frame < 15; ++frame)
        EXPECT_NEAR(offsets[frame - 1], frame * 140.0f / 15, 1e-3) << frame;
    EXPECT_EQ(offsets[14], 0);
    const std::vector<float> landing(offsets.begin() + 12 * 15 - 1, offsets.begin() + 12 * 15 + 9);
    EXPECT_EQ(landing, (std::vector<float>{0, 3, 0, -3, -6, 0, 3, 6, 0, 0}));
}

}  // namespace
