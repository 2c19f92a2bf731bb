// Won lines: all of them at first, then one at a time in turn.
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

TEST_F(WinLines, ShowAllThenEachInTurnAndStartAgainWithTheNextWin) {
    show({7, 2, 12});
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2, 7, 12));
    wait(1.9f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2, 7, 12));
    wait(0.2f);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2));
    wait(1);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(7));
    wait(2);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(2));
    EXPECT_EQ(drawer->visibleCount(), 3);  // the others are still shown, only not drawn

    drawer->hideAllLines();
    show({4, 5});
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(4, 5));
}

TEST_F(WinLines, ALineAddedLaterJoinsTheTurnAndALoneLineStays) {
    show({3});
    wait(5);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(3));
    show({1});
    std::set<int> drawn;
    for (int turn = 0; turn < 2; ++turn, wait(1)) {
        ASSERT_EQ(drawer->drawnLines().size(), 1u);
        drawn.insert(drawer->drawnLines()[0]);
    }
    EXPECT_THAT(drawn, ElementsAre(1, 3));
    drawer->hideLine(1);
    EXPECT_THAT(drawer->drawnLines(), ElementsAre(3));
}

TEST_F(WinLines, ANumberShowsWhileItsLineIsDrawnAndTheNextWinHidesItAsBefore) {
    const auto first = engine::Node::create();
    const auto second = engine::Node::create();
    show({2, 7});
    drawer->setNumber(2, first.get());
    drawer->setNumber(7, second.get());
    const auto shown = [&] {
        drawer->showNumbersInTurn();
        return std::pair{first->isVisible(), second->isVisible()};
    };
    EXPECT_EQ(shown(), std::pair(true, true));
    wait(2.1f);
    EXPECT_EQ(shown(), std::pair(true, false));
    wait(1);
    EXPECT_EQ(shown(), std::pair(false, true));

    drawer->hideAllLines();  // as the numbers are hidden along with their lines
    first->setVisible(false);
    second->setVisible(false);
    show({2});
    EXPECT_EQ(shown(), std::pair(false, false)) << "only its own number shows a line";
}

}  // namespace
