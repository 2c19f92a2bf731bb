// The checks of the scene find what a player would see wrong, and nothing on a machine that shows it right.
#include "tools/autoplay/scene_checks.h"

#include "engine/format.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/temporary_folder.h"
#include "hud/game_top.h"
#include "hud/jackpot_notice.h"
#include "hud/spinathon_badge.h"
#include "slot/pilot.h"
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/ravudovudidiv/machine.h"
#include "titles/takers/machine.h"
#include "titles/varudoz/machine.h"
#include "titles/vuvizovoruraz/machine.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;

class SceneChecks : public test::Machine<CSlotBase, varudoz::title> {
protected:
    void SetUp() override {
        Machine::SetUp();
        checks.emplace(machine());
    }

    // As autoplay looks: every few frames.
    void lookUntil(const std::function<bool()>& done) {
        int frames = 0;
        playUntil([&] {
            if (++frames % 3 == 0) checks->look();
            return done();
        });
    }
    // At rest for a second, then through a spin.
    void lookWhileReelsRun() {
        for (int frame = 0; frame < 60; ++frame, step()) checks->look();
        startSpin();
        lookUntil([&] { return machine().m_StepsLeft > 0; });
        for (int frame = 0; frame < 12; ++frame, step()) checks->look();
        lookUntil([&] { return machine().IsAtRest(); });
    }

    std::optional<autoplay::SceneChecks> checks;
};

TEST_F(SceneChecks, FindACellLeftWithoutItsSymbolAtRest) {
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(), IsEmpty());

    machine().IconAt({2, 1})->setOpacity(0);
    for (int frame = 0; frame < 20; ++frame, step()) checks->look();
    EXPECT_THAT(checks->faults(), IsEmpty()) << "a moment between two pictures";
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(),
                ElementsAre(Pair("empty_cell", ElementsAre("base: reel 3, row 2 from the top"))));
}

// A symbol whose picture has no pixel in sight, such as the last frame of an animation that takes it away,
// leaves its cell empty; a single pixel in sight is a symbol.
TEST_F(SceneChecks, FindACellWhoseSymbolShowsAWhollyClearPicture) {
    const engine::TemporaryFolder folder;
    engine::Image picture(146, 119);
    const std::string clear = folder.write("clear.png", picture.encodePng());
    picture.at(73, 60) = {255, 255, 255, 255};
    const std::string dot = folder.write("dot.png", picture.encodePng());
    for (const auto& [path, faults] : {std::pair{dot, 0u}, std::pair{clear, 1u}}) {
        lookWhileReelsRun();
        CSlotIcon* icon = machine().IconAt({2, 1});
        icon->setOpacity(0);
        icon->addChild(engine::Sprite::create(path));
        lookWhileReelsRun();
        EXPECT_EQ(checks->faults().size(), faults) << path;
    }
    EXPECT_THAT(checks->faults(),
                ElementsAre(Pair("empty_cell", ElementsAre("base: reel 3, row 2 from the top"))));
}

// Parts of one picture are told apart: a clear one leaves the cell empty where another shows a pixel.
TEST_F(SceneChecks, FindACellWhoseSymbolShowsAClearPartOfAPictureWithAPixelInSightElsewhere) {
    const engine::TemporaryFolder folder;
    engine::Image picture(146, 119);
    picture.at(20, 60) = {255, 255, 255, 255};
    const std::string path = folder.write("left_dot.png", picture.encodePng());
    for (const auto& [part, faults] :
         {std::pair{engine::Rect{0, 0, 73, 119}, 0u}, std::pair{engine::Rect{73, 0, 73, 119}, 1u}}) {
        lookWhileReelsRun();
        CSlotIcon* icon = machine().IconAt({2, 1});
        icon->setOpacity(0);
        icon->addChild(engine::Sprite::create(path))->setTextureRect(part);
        lookWhileReelsRun();
        EXPECT_EQ(checks->faults().size(), faults) << "from x " << part.x;
    }
}

TEST_F(SceneChecks, FindWhatTheTopBarLaysOverRunningReelsButTheTournamentsBadge) {
    const auto picture = [&] {
        auto sprite = engine::Sprite::createWithTexture(machine().IconAt({0, 0})->texture());
        sprite->setPosition(machine().m_TopBar->convertToNodeSpace(machine().m_Layout.cellCentre({2, 1})));
        return sprite;
    };
    auto badge = CSpinathonSmallLayout::create();
    badge->setVisible(true);
    badge->addChild(picture());
    machine().m_TopBar->addChild(badge, 100);
    // The news of a jackpot, hanging below the bar.
    auto notice = engine::make<hud::JackpotNotice>(hud::JackpotNews{.name = "Somebody", .amount = 1'000'000});
    notice->stopAllActions();
    machine().m_TopBar->addChild(notice, 100);
    notice->setPosition(machine().m_TopBar->convertToNodeSpace(machine().m_Layout.cellCentre({2, 2})));
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(), IsEmpty());

    machine().m_TopBar->addChild(picture(), 100);
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(), ElementsAre(Key("covered_reels")));
}

TEST_F(SceneChecks, FindABannerOfTheMachinesOwnOverRunningReelsButNotWhatStandsOnOneReel) {
    const slot::Layout& layout = machine().m_Layout;
    engine::Node* overlays = machine().AddWindowLayer(10);
    const auto across = [&](int reels) {
        auto sprite = engine::Sprite::createWithTexture(machine().IconAt({0, 0})->texture());
        sprite->setContentSize({layout.cell.width * reels, layout.cell.height});
        sprite->setPosition(overlays->convertToNodeSpace(layout.cellCentre({2, 1})));
        return overlays->addChild(sprite);
    };
    // The cabinet's own art over the window, from the start.
    across(5);
    lookWhileReelsRun();
    // A held wild's frame, or the light of a reel kept waiting.
    across(1);
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(), IsEmpty());

    across(3);
    lookWhileReelsRun();
    EXPECT_THAT(checks->faults(), ElementsAre(Key("covered_reels")));
}

TEST_F(SceneChecks, FindAFreeSpinCounterThatLagsAndAnEmptyLabelInTheBars) {
    installFont();
    auto* counter = machine().addChild(engine::Label::create("10 FREE SPINS", "fonts/default.ttf", 20), 100);
    counter->setPosition({480, 600});
    counter->setVisible(false);
    auto* empty = machine().addChild(engine::Label::create("", "fonts/default.ttf", 20), 100);
    empty->setPosition({480, 30});
    empty->setName("spin win");
    forceStops(varudoz::kFourScatters);
    startSpin();
    lookUntil([&] { return bool(machine().m_FreeSpinMode); });
    counter->setVisible(true);
    lookUntil([&] { return machine().m_FreeSpinLeft == 8; });

    const auto& faults = checks->faults();
    ASSERT_THAT(faults, Contains(Key("free_spin_counter")));
    EXPECT_THAT(faults.at("free_spin_counter"), Contains("free_spins: 10 shown, 9 left (\"10 FREE SPINS\")"));
    EXPECT_THAT(faults.at("free_spin_counter"), Not(Contains(testing::HasSubstr("10 left"))));
    EXPECT_THAT(faults, Contains(Pair("empty_label", ElementsAre("free_spins: spin win"))));
}

// While the reels run the labels are looked for on the walk over what may cover them, which passes over the
// free-spin panel and the symbols: those below it count too.
TEST_F(SceneChecks, FindAnEmptyLabelThatShowsOnlyWhileTheReelsMoveInAFeature) {
    installFont();
    const auto emptyLabel = [&](engine::Node& parent, const char* name) {
        auto* label = parent.addChild(engine::Label::create("", "fonts/default.ttf", 20), 100);
        label->setPosition(parent.convertToNodeSpace({480, 30}));
        label->setName(name);
        label->setVisible(false);
        return label;
    };
    ASSERT_NE(machine().m_FreeSpinPanel, nullptr);
    const std::array labels{emptyLabel(machine(), "own"), emptyLabel(*machine().m_FreeSpinPanel, "panel's")};
    forceStops(varudoz::kFourScatters);
    startSpin();
    playUntil([&] { return bool(machine().m_FreeSpinMode); });
    EXPECT_THAT(checks->faults(), IsEmpty());

    // Only while the reels move from one look to the next.
    slot::Pilot pilot(*this, room());
    slot::Stops before = machine().m_ReelPos;
    pilot.onLook = [&] {
        const bool moving = machine().m_StepsLeft > 0 && machine().m_ReelPos != before;
        before = machine().m_ReelPos;
        for (engine::Label* label : labels) label->setVisible(moving);
        checks->look();
    };
    ASSERT_TRUE(pilot.playUntil([&] { return machine().m_FreeSpinLeft == 8; }));
    EXPECT_THAT(checks->faults(),
                Contains(Pair("empty_label", ElementsAre("free_spins: own", "free_spins: panel's"))));
}

TEST_F(SceneChecks, TakeACounterThatCountsASpinOffAsItStartsButNotOneThatTakesOffMore) {
    installFont();
    auto* counter = machine().addChild(engine::Label::create("", "fonts/default.ttf", 20), 100);
    counter->setPosition({480, 600});
    const auto counts = [&](int shown) { counter->setText(engine::format("%d FREE SPINS", shown)); };
    forceStops(varudoz::kFourScatters);
    startSpin();
    // The spin about to start is taken off already, as a player reads it, before the machine counts it.
    lookUntil([&] {
        counts(std::max(machine().m_FreeSpinLeft - 1, 0));
        return machine().m_FreeSpinMode && machine().m_FreeSpinLeft == 7;
    });
    EXPECT_THAT(checks->faults(), Not(Contains(Key("free_spin_counter"))));

    // Two short: more than the spin that starts.
    lookUntil([&] {
        counts(machine().m_FreeSpinLeft - 2);
        return machine().m_FreeSpinLeft == 5;
    });
    ASSERT_THAT(checks->faults(), Contains(Key("free_spin_counter")));
    EXPECT_THAT(checks->faults().at("free_spin_counter"), Contains(testing::HasSubstr("5 shown, 7 left")));
}

// Reels that turn one by one, each on its own, are running too.
class SceneChecksOnOwnReels : public test::Machine<CSlotBase, ravudovudidiv::title> {};

TEST_F(SceneChecksOnOwnReels, FindABannerOverThem) {
    autoplay::SceneChecks checks(machine());
    const slot::Layout& layout = machine().m_Layout;
    auto banner = engine::Sprite::createWithTexture(machine().m_BgBack->texture());
    banner->setContentSize({layout.window.width * 0.8f, layout.cell.height});
    engine::Node* overlays = machine().AddWindowLayer(10);
    banner->setPosition(overlays->convertToNodeSpace(layout.window.center()));
    for (int frame = 0; frame < 30; ++frame, step()) checks.look();
    overlays->addChild(banner);
    startSpin();
    int frames = 0;
    playUntil([&] {
        if (++frames % 3 == 0) checks.look();
        return machine().IsAtRest() && frames > 30;
    });
    EXPECT_THAT(checks.faults(), ElementsAre(Key("covered_reels")));
}

}  // namespace

// Before each free spin Vuvizo Voruraz's train crosses an emptied window, and its wild cars stand there alone
// until the spin: no cell of it is empty. A symbol missing beside others that show still is.
// As autoplay looks: every few frames.
template <const slot::Title& (*title)()>
class LookingAt : public test::Machine<CSlotBase, title> {
protected:
    void lookUntil(autoplay::SceneChecks& checks, const std::function<bool()>& done) {
        int frames = 0;
        this->playUntil([&] {
            if (++frames % 3 == 0) checks.look();
            return done();
        });
    }
};

class SceneChecksOfAClearedWindow : public LookingAt<vuvizovoruraz::title> {};

TEST_F(SceneChecksOfAClearedWindow, FindNoEmptyCellWhereTheTitleEmptiesItsWindowButOneMissingBesideOthers) {
    using enum vuvizovoruraz::Symbol;
    autoplay::SceneChecks checks(machine());
    forceWindow({{_, _, _, _, _}, {_, _, _, Scatter, ScatterRight}, {_, _, _, _, _}, {_, _, _, _, _}});
    startSpin();
    lookUntil(checks, [&] { return machine().m_FreeSpinMode; });
    lookUntil(checks, [&] { return !machine().m_FreeSpinMode && machine().IsAtRest(); });
    EXPECT_EQ(traces.size(), 1u + 4);
    EXPECT_THAT(checks.faults(), IsEmpty());

    machine().IconAt({2, 1})->setOpacity(0);
    for (int frame = 0; frame < 60; ++frame, step()) checks.look();
    startSpin();
    lookUntil(checks, [&] { return machine().IsAtRest(); });
    EXPECT_THAT(checks.faults(),
                ElementsAre(Pair("empty_cell", ElementsAre("base: reel 3, row 3 from the top"))));
}

// Darizu's lasers mark two reels and a row as each free spin sets off: they stand over the running reels by
// its rules, and a banner of its own there is still found.
class SceneChecksOfTheLasers : public LookingAt<takers::title> {};

TEST_F(SceneChecksOfTheLasers, FindNoFaultInTheLasersButABannerBesideThem) {
    autoplay::SceneChecks checks(machine());
    forceStops({3, 5, 4, 3, 1});
    for (int free = 0; free < 5; ++free) forceStops({18, 16, 10, 7, 1});
    startSpin();
    lookUntil(checks, [&] { return traces.size() == 2; });
    EXPECT_TRUE(machine().m_FreeSpinMode);
    EXPECT_THAT(checks.faults(), IsEmpty());

    const slot::Layout& layout = machine().m_Layout;
    auto banner = engine::Sprite::createWithTexture(machine().IconAt({0, 0})->texture());
    banner->setContentSize({layout.cell.width * 3, layout.cell.height});
    engine::Node* overlays = machine().AddWindowLayer(10);
    banner->setPosition(overlays->convertToNodeSpace(layout.cellCentre({2, 1})));
    overlays->addChild(banner);
    lookUntil(checks, [&] { return traces.size() == 3; });
    EXPECT_THAT(checks.faults(), ElementsAre(Key("covered_reels")));
}
