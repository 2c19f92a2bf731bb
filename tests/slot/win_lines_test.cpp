// Won lines: all of them at first, then one at a time in turn.
#include <algorithm>
#include <set>

#include "slot/win_lines.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;

class WinLines : public test::Stage {
protected:
    engine::Ref<CDrawWinLine> drawer = CDrawWinLine::create();

    void show(std::initializer_list<int> lines) {
        for (const int line : lines) drawer->showLine(line, engine::kWhite, {0, 0, 255});
    }
};

// Auto-play shows a plain win for about a second: its lines are drawn one at a time before it goes.
TEST_F(WinLines, ShowAllThenEachInTurnAndStartAgainWithTheNextWin) {
    // Given out of order on purpose: the lines are drawn and take turns in ascending order.
    show({7, 2, 12});
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2, 7, 12));
    wait(0.4f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2, 7, 12));
    wait(0.2f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2));
    wait(0.8f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(7));
    wait(1.6f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2));
    EXPECT_EQ(drawer->visibleCount(), 3);  // the others are still shown, only not drawn

    // Hiding the lines also resets the turn, so the next win starts with all its lines drawn
    // together.
    drawer->hideAllLines();
    show({4, 5});
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(4, 5));
}

TEST_F(WinLines, ALineAddedLaterJoinsTheTurnAndALoneLineStays) {
    show({3});
    // Long enough for several turns, which must not blank a line that has no other to alternate
    // with.
    wait(5);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(3));
    show({1});
    std::set<int> drawn;
    // Samples two turns 0.8 seconds apart. Collecting them in a set leaves open which of the two
    // lines comes first.
    for (int turn = 0; turn < 2; ++turn, wait(0.8f)) {
        ASSERT_EQ(drawer->drawnLines().size(), 1u);
        drawn.insert(drawer->drawnLines()[0]);
    }
    EXPECT_THAT(drawn, ElementsAre(1, 3));
    // The remaining line is drawn at once, with no wait for the next turn.
    drawer->hideLine(1);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(3));
}

TEST_F(WinLines, ANumberShowsWhileItsLineIsDrawnAndTheNextWinHidesItAsBefore) {
    const auto first = engine::Node::create();
    const auto second = engine::Node::create();
    show({2, 7});
    drawer->setNumber(2, first.get());
    drawer->setNumber(7, second.get());
    // Updates the numbers before reading them, since their visibility is expected to match the
    // turn only after that call.
    const auto shown = [&] {
        drawer->showNumbersInTurn();
        return std::pair{first->isVisible(), second->isVisible()};
    };
    EXPECT_EQ(shown(), std::pair(true, true));
    wait(0.6f);
    EXPECT_EQ(shown(), std::pair(true, false));
    wait(0.8f);
    EXPECT_EQ(shown(), std::pair(false, true));

    drawer->hideAllLines();  // as the numbers are hidden along with their lines
    first->setVisible(false);
    second->setVisible(false);
    show({2});
    EXPECT_EQ(shown(), std::pair(false, false)) << "only its own number shows a line";
}

// Lines shown together stand apart across their rows; one drawn alone goes from its number through its cells.
TEST_F(WinLines, ALineDrawnAloneRunsFromItsNumberThroughTheMiddlesOfItsCells) {
    const slot::Layout layout;
    const auto spreads = slot::lineSpreads(layout, slot::kLines25);
    drawer->setAllLine(slot::linePaths(layout, slot::kLines25));
    drawer->setSpreads(spreads);
    drawer->m_LineWidth = 3;
    // Picks a line moved more than 10 from its cells' middles. With a smaller spread, the two ways
    // of drawing it could not be told apart by the limits of 2.5 and 5 below.
    const auto apart =
        std::ranges::find_if(spreads, [](engine::Vec2 spread) { return spread.length() > 10; });
    ASSERT_NE(apart, spreads.end());
    const int line = static_cast<int>(apart - spreads.begin());
    const auto nearest = [&](bool alone, engine::Vec2 point) {
        float best = 1e9f;
        for (const engine::Vertex& corner : drawer->triangles(line, alone))
            best = std::min(best, (corner.position - point).length());
        return best;
    };
    for (int reel = 0; reel < 5; ++reel) {
        const engine::Vec2 middle = layout.cellCentre({reel, slot::kLines25[line][reel]});
        EXPECT_LE(nearest(true, middle), 2.5f) << reel;
        EXPECT_GT(nearest(false, middle), 5) << reel;
    }
    const engine::Vec2 start = drawer->path(line).front();
    // The path's start includes the line's spread. Taking that off gives the height of the first
    // cell's middle, where the line drawn alone should begin.
    const engine::Vec2 edge{layout.window.x, start.y - spreads[line].y};
    EXPECT_LE(nearest(true, edge), 2.5f)
        << "level with its first cell at the window's edge, having no number";
    const auto number = engine::Node::create();
    number->setPosition(start);
    // Once it has a number, the line starts from the number's position instead of the window's
    // edge.
    drawer->setNumber(line, number.get());
    EXPECT_LE(nearest(true, start), 2.5f) << "at its number";
    const engine::Vec2 finish = drawer->path(line).back();
    EXPECT_LE(nearest(true, {layout.window.maxX(), finish.y - spreads[line].y}), 2.5f)
        << "level with its last cell at the window's edge, at the other end";
}

// A title that lays its own paths over the framework's draws them end to end, alone too.
TEST_F(WinLines, PathsLoadedOverSpreadLinesRunEndToEndDrawnAlone) {
    const slot::Layout layout;
    // The order matters: the framework's paths and spreads go in first, so that the title's paths
    // set afterwards have spreads to override.
    drawer->setAllLine(slot::linePaths(layout, slot::kLines25));
    drawer->setSpreads(slot::lineSpreads(layout, slot::kLines25));
    slot::LinePath own;
    // A level path at height 300 with points at x 95, 223, 351 and so on, so its ends can be read
    // from x alone.
    for (std::size_t point = 0; point < own.size(); ++point) own[point] = {95.0f + 128.0f * point, 300};
    drawer->setAllLine(std::vector<slot::LinePath>(25, own));
    drawer->m_LineWidth = 3;
    // Starting beyond any real coordinate lets the first corner replace both extremes.
    float left = 1e9f;
    float right = -1e9f;
    for (const engine::Vertex& corner : drawer->triangles(0, true)) {
        left = std::min(left, corner.position.x);
        right = std::max(right, corner.position.x);
    }
    EXPECT_NEAR(left, own.front().x, 2);
    EXPECT_NEAR(right, own.back().x, 2);
}

}  // namespace
