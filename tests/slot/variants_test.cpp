/*
 * Spins each variant of the slot base class on strips of its own length and checks that the reels
 * land on their targets, then checks that line paths cross the cells of their line table. A probe
 * derived from the base under test fills in random strips, rows and pays. Its static machine data
 * goes into a title whose scene creates that probe, so the typed test can enter it like any other
 * machine.
 */
#include "slot/variants.h"

#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"

namespace {

// Varudoz's art and pays over random strips, on any base, with the base's lines and motion.
template <class Base, int kLength, int kRows, const auto& kLines = slot::kLines25>
class Probe : public Base {
public:
    static slot::MachineData machineData() {
        slot::MachineData data = varudoz::title().machine;
        data.lines = kLines;
        if constexpr (requires { Base::kMotion; }) data.motion = Base::kMotion;
        return data;
    }

    using Base::Base;

    // The base initialises first, because the strips, row count and pays set below must replace
    // its values.
    void InitVal() override {
        Base::InitVal();
        slot::StripTable<5, kLength> strips;
        for (auto& strip : strips)
            std::ranges::generate(strip, [] { return varudoz::Seven + core::random().below(8); });
        this->CopyReelArray(strips);
        this->m_RowCount = kRows;
        this->m_Pays = &varudoz::kPays;
        this->m_IsWinLineDrawer = true;
        this->m_Moduli.hitDown = 1;
    }
    Money CalculatePayout(bool checkOnly) override {
        return this->PayLines(varudoz::kLineRules, checkOnly).pay();
    }
    // Records the order of landing for the test, and compares position with target at the moment
    // each reel lands.
    void OnReelLanded(int reel) override {
        landed.push_back(reel);
        EXPECT_EQ(this->m_ReelPos[reel], this->m_Targets[reel]);
    }

    std::vector<int> landed;
};

template <class Machine>
class Variants : public test::MachineStage {};

using Machines = testing::Types<
    Probe<CSlotBase, 26, 3>, Probe<CSlotBaseExt25r40, 40, 3>, Probe<CSlotBaseExt25r60, 60, 3>,
    Probe<CSlotBaseExt30r40, 40, 3, slot::kLines30>, Probe<CSlotBaseExt40, 40, 4, slot::kLines40>,
    Probe<CSlotBaseExt40r80, 80, 4, slot::kLines40>, Probe<CSlotBaseExt50r120, 120, 6, slot::kLines50>>;
TYPED_TEST_SUITE(Variants, Machines);

TYPED_TEST(Variants, ShowTheWindowThatSteeringChose) {
    // Static in a templated test, so each machine type gets its own title, which outlives the room
    // entered with it.
    static slot::Title title = varudoz::title();
    title.create = slot::sceneOf<TypeParam>;
    title.machine = TypeParam::machineData();
    // With a hit ratio below 100 and a hitDown of 1, hits are drawn again, hence the expected win
    // of 0 below.
    this->server().steer({.hitRatio = 99});
    this->enter(title);
    auto& machine = dynamic_cast<TypeParam&>(this->room());
    for (int spin = 0; spin < 8; ++spin) {
        EXPECT_EQ(this->spin(), 0);
        // The exchange empties the record, so each spin must land all five reels once, from left
        // to right.
        EXPECT_THAT(std::exchange(machine.landed, {}), testing::ElementsAre(0, 1, 2, 3, 4));
    }
}

TEST(LinePaths, CrossTheCellsOfTheirOwnTable) {
    slot::Layout layout;
    layout.cell = {154, 77};
    const auto paths = slot::linePaths(layout, slot::kLines50);
    for (std::size_t line = 0; line < slot::kLines50.size(); ++line) {
        for (int reel = 0; reel < 5; ++reel) {
            // A path has a point before its first cell, so reel 0 is compared with point 1.
            const engine::Vec2 miss =
                paths.at(line)[reel + 1] - layout.cellCentre({reel, slot::kLines50[line][reel]});
            // Half of the cell height of 77 is 38.5, so a point nearer than that cannot belong to
            // another row.
            EXPECT_LT(miss.length(), layout.cell.height / 2) << line;
        }
    }
}

}  // namespace
