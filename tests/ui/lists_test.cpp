/*
 * Drives scroll views, a scroll bar, tables and gesture recognizers with simulated touches, then
 * checks where the content rests and what was reported. One fixture is both delegate and data
 * source: its callbacks append words to `events`, and it fills tables from `rows`. A test builds a
 * view, sends touches, lets frames pass and then compares offsets or the event string. Offsets
 * grow more negative as the content moves left or down, so content 1200 wide in a view 300 wide
 * runs from 0 to -900.
 */
#include "tests/support/popups/popup_stage.h"
#include "ui/gestures.h"
#include "ui/scroll_view.h"
#include "ui/table_view.h"

using namespace engine;
using testing::ElementsAre;

namespace {

struct Lists : test::Stage, TableViewDelegate, TableViewDataSource {
    // A 300 by 300 view at (100, 100).
    CScrollView* list(ScrollDirection direction, Size content) {
        CScrollView* view = scene().addAt(CScrollView::create({300, 300}), {100, 100});
        view->setDirection(direction);
        view->setContentSize(content);
        view->setDelegate(this);
        return view;
    }
    // Moves the content by `by` and lets go at rest, or with a last move of `flick`.
    void pull(Vec2 by, Vec2 flick = {}, Vec2 from = {250, 250}) {
        // The touch first goes 10 units in the direction of the pull, which starts the drag
        // without counting towards `by`. For a `by` of (-100, 0) and a flick of (-30, 0) from x
        // 250 the moves go to 240, 170 and 140, so the last one covers 30. Without a flick the
        // last two points coincide, and the content is released at rest.
        const Vec2 start = from + by.normalized() * 10;
        input.touchBegan(from);
        for (Vec2 to : {start, start + by - flick, start + by}) input.touchMoved(to);
        input.touchEnded(start + by);
    }
    std::vector<int> cellsIn(TableView* table) const {
        std::vector<int> shown;
        for (int i = 0; i < 100; ++i) {
            if (table->cellAtIndex(i)) shown.push_back(table->cellAtIndex(i)->tag());
        }
        return shown;
    }

    void scrollViewDidClicked(ScrollView*, const Touch&) override { events += "click "; }
    void scrollViewEndDragging(ScrollView*) override { events += "dragged "; }
    void scrollViewDidDecelerating(ScrollView*, Vec2) override { ++flickFrames; }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        events += format("cell%d ", cell->tag());
    }

    int numberOfCellsInTableView(TableView*) override { return static_cast<int>(rows.size()); }
    Size cellSizeForTable(TableView*) override { return {300, 50}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, int index) override {
        Ref<TableViewCell> cell = table->dequeueCell();
        // Only a cell that the table cannot supply for reuse is counted, so `cellsMade` shows how
        // well cells are recycled. The tag carries the row's value, not its index, and at() throws
        // if the table asks for a row that is gone.
        if (!cell) ++cellsMade, cell = TableViewCell::create();
        cell->setTag(rows.at(index));
        return cell;
    }

    Input& input = Input::instance();
    std::string events;
    std::vector<int> rows{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    int flickFrames = 0;
    int cellsMade = 0;
};

TEST_F(Lists, AWobbleIsAClickAndADragKeepsToItsAxis) {
    CScrollView* view = list(ScrollDirection::Vertical, {900, 900});
    // The touch goes 100 across the axis and only 6 along it, so a vertical list takes it for a
    // click. The tap at x 450 is outside the view, which ends at 400, and adds no event.
    drag({250, 250}, {350, 256});
    tap({450, 250});
    EXPECT_EQ(view->contentOffset(), Vec2());
    pull({-40, -120});
    wait(1);
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_NEAR(view->contentOffset().y, -120, 0.01);
    EXPECT_EQ(events, "click dragged ");
}

TEST_F(Lists, AFlickRunsOutAndAnOvershootBouncesBack) {
    CScrollView* view = list(ScrollDirection::Horizontal, {1200, 100});
    pull({-100, 0}, {-30, 0});
    wait(1);
    EXPECT_EQ(flickFrames, 22);
    EXPECT_NEAR(view->contentOffset().x, -506, 1);

    pull({-100, 0}, {-90, 0});
    EXPECT_TRUE(waitUntil([&] { return view->contentOffset().x < -900; }, 1));
    wait(1);
    EXPECT_EQ(view->contentOffset().x, -900);

    view->setBounceable(false);
    pull({-100, 0});
    EXPECT_EQ(view->contentOffset().x, -900);
}

TEST_F(Lists, PagesSnapToTheNearestEvenWhenTheTouchIsCutShort) {
    CScrollView* view = list(ScrollDirection::Horizontal, {1200, 300});
    view->setPagingEnabled(true);
    view->setPageSize({300, 300});
    // Each pair gives the offset at release and the page it settles on. Half way counts as the
    // next page: -440 is 1.47 pages and goes back to -300, -450 is 1.5 and goes on to -600. At 80
    // the content is past its start and returns to 0.
    for (const auto& [released, rest] : {std::pair{-440, -300}, {-450, -600}, {-460, -600}, {80, 0}}) {
        view->setContentOffset({released + 100, 0});
        pull({-100, 0});
        wait(0.5f);
        EXPECT_EQ(view->contentOffset().x, rest) << released;
    }

    pull({-100, 0}, {-30, 0});
    step(4);
    tap({250, 250});
    wait(0.5f);
    EXPECT_EQ(view->contentOffset().x, -300);

    // This touch never ends: touch control is switched off while the finger is down, and the
    // content has to find its page without a release.
    input.touchBegan({250, 250});
    for (int x : {240, 200}) input.touchMoved({x, 250});
    CommonUtils::setTouchControl(&scene(), false);
    wait(0.5f);
    EXPECT_EQ(view->contentOffset().x, -300);
}

TEST_F(Lists, ButtonsInAListTakeTapsOnlyWhereTheyShowAndLetDragsScroll) {
    int taps = 0;
    for (const bool inMenu : {true, false}) {
        CScrollView* view = list(ScrollDirection::Horizontal, {900, 300});
        if (inMenu) {
            auto* menu = view->addChild(ScrollMenu::create({MenuItem::create({1800, 600}, [&] { ++taps; })}));
            menu->setViewFrame(view->viewRect());
        } else {
            ui::addButton(view->container(), "", {}, [&] { ++taps; }, {.size = {1800, 600}});
        }
        taps = 0;
        // The button is larger than the view and reaches past its right edge at 400, but x 500
        // must not press it. The two drags then mark the limit between scrolling and tapping: 16
        // units scroll and press nothing, 15 still count as a tap.
        tap({500, 250});
        drag({250, 250}, {234, 250});
        EXPECT_EQ(taps, 0);
        EXPECT_LT(view->contentOffset().x, 0);
        wait(1);
        drag({250, 250}, {235, 250});
        EXPECT_EQ(taps, 1);
        view->removeFromParent();
    }
}

TEST_F(Lists, TheBarFollowsShrinksAndFades) {
    CScrollView* view = list(ScrollDirection::Vertical, {300, 900});
    ScrollBar* bar = ScrollBar::creatScrollbar(view, ScrollBar::kInsideRight);
    // Content of 900 in a view of 300 gives a bar of 300 * 300 / 900 = 100. Pulled 60 past an end,
    // the bar loses about a third of that and stays against that end: 219 + 81 = 300. Far past the
    // end it stops shrinking at 20.
    for (const auto& [offset, start, length] :
         {std::tuple{0, 0, 100}, {60, 0, 80}, {-600, 200, 100}, {-660, 219, 81}, {-2000, 280, 20}}) {
        view->setContentOffset({0, offset});
        bar->setBarRefresh(view);
        EXPECT_EQ(bar->bar()->position().y, start) << offset;
        EXPECT_EQ(bar->bar()->contentSize().height, length) << offset;
    }
    wait(1.2f);
    EXPECT_EQ(bar->bar()->scaleX(), 0);
    view->setContentSize({300, 300});
    bar->setBarRefresh(view);
    EXPECT_FALSE(bar->isVisible());
    bar->removeFromParent();
    step();
    EXPECT_THAT(log(), testing::HasSubstr("스크롤 바 파괴"));
}

TEST_F(Lists, TheTwoPageViewTurnsToThePagePulledIn) {
    test::Heard second("USER_BUYCHIP_PREV_BTN"), first("USER_BUYCHIP_NEXT_BTN");
    auto* view = show(BuyChipScrollView::create({720, 400}));
    view->setDirection(ScrollDirection::Horizontal);
    view->setContentSize({1440, 400});
    tap({250, 250});
    pull({-30, 0});
    wait(0.5f);
    EXPECT_EQ(view->contentOffset().x, -720);
    pull({30, 0});
    wait(0.5f);
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_EQ(first.count * 10 + second.count, 11);
}

TEST_F(Lists, ATableReusesItsCellsAndReportsOnlyTaps) {
    auto* table = scene().addAt(CVMTableView::create(this, {300, 200}), {100, 100});
    table->setDelegate(this);
    // The bottom edge of the view lies on the line between cells 3 and 4, and the search meets 3 first.
    EXPECT_THAT(cellsIn(table), ElementsAre(0, 1, 2, 3));
    tap({200, 290});
    // Four pulls of 130 move the content by 520, from -600 to -80, so content between 80 and 280
    // is on show. Row 0 lies at the top, between 750 and 800, which makes these rows 10 to 14.
    for (int i = 0; i < 4; ++i) pull({0, 130}, {}, {200, 120}), wait(0.2f);
    EXPECT_THAT(cellsIn(table), ElementsAre(10, 11, 12, 13, 14));
    tap({200, 290});
    EXPECT_EQ(events, "cell0 cell10 ");
    EXPECT_EQ(cellsMade, 5);

    rows = {7, 8};
    table->reloadData();
    pull({0, -60});
    wait(1);
    EXPECT_THAT(cellsIn(table), ElementsAre(7, 8));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({}).y, 250) << "a short table hangs from the top";
    rows.clear();
    table->updateContentSize();
    tap({200, 290});
    EXPECT_EQ(table->container()->childCount(), 0);
}

TEST_F(Lists, RowsAreInsertedAndRemovedInPlace) {
    const auto table = CTableView::create(this, {300, 180});
    table->setContentOffset({});
    // The row list changes before the table is told, because the table asks its data source for
    // the new cell. Here cells count upwards from y 0, so the 180 high view shows four of them.
    rows.insert(rows.begin() + 1, 99);
    table->insertCellAtIndex(1);
    EXPECT_THAT(cellsIn(table), ElementsAre(0, 99, 1, 2));
    rows.erase(rows.begin());
    table->removeCellAtIndex(0);
    table->removeCellAtIndex(12);
    EXPECT_THAT(cellsIn(table), ElementsAre(99, 1, 2));
    EXPECT_EQ(table->cellAtIndex(2)->position().y, 100);
    EXPECT_EQ(table->indexAt({0, -10}), 0);
    EXPECT_EQ(table->indexAt({0, 801}), TableViewCell::kNoIndex);
}

TEST_F(Lists, ACellBoundaryBelongsToTheCellTheSearchMeetsFirst) {
    struct : TableViewDataSource {
        int numberOfCellsInTableView(TableView*) override { return 3; }
        Size tableCellSizeForIndex(TableView*, int index) override { return {300, index == 2 ? 100.0f : 50}; }
        Ref<TableViewCell> tableCellAtIndex(TableView*, int) override { return TableViewCell::create(); }
    } tall;
    const auto table = CTableView::create(&tall, {300, 120});
    // Cells begin at 0, 50 and 100, and the last ends at 200. Both 50 and 100 go to cell 1, the
    // middle one, which a halving search of three cells looks at first. Below 0 the first cell
    // answers, above 200 none.
    const std::pair<float, int> cases[] = {{-10, 0}, {0, 0},   {50, 1},  {100, 1},
                                           {120, 2}, {200, 2}, {250, -1}};
    for (const auto& [y, index] : cases) EXPECT_EQ(table->indexAt({0, y}), index) << y;
}

using Gestures = Lists;

TEST_F(Gestures, ALongPressFiresOnceAndCanTakeTheTouchFromAList) {
    list(ScrollDirection::Vertical, {300, 900});
    auto* press = show(LongPressGestureRecognizer::create());
    press->setViewFrame({100, 100, 300, 300});
    // With this set, the long drag from x 210 yields `held210` and no click, though a sideways
    // drag is a click to a vertical list. The reported x is where the touch began.
    press->setCancelsTouchesInView(true);
    press->setTarget([&](const LongPressEvent& event) { events += format("held%g ", event.location.x); });
    tap({200, 200});
    wait(1);
    drag({210, 200}, {300, 200}, 100);
    drag({500, 200}, {500, 200}, 100);
    input.touchBegan({220, 200});
    input.touchBegan({230, 200}, 1);
    wait(1);
    EXPECT_EQ(events, "click held210 ");
    press->removeFromParent();
    step();
    EXPECT_THAT(log(), testing::HasSubstr("release long "));
}

// The press is held for its whole minimum duration counted from the frame after the touch's.
TEST_F(Gestures, ALongPressFiresItsDurationAfterTheTouch) {
    auto* press = show(LongPressGestureRecognizer::create());
    press->setViewFrame({100, 100, 300, 300});
    press->setTarget([&](const LongPressEvent&) { events += "held"; });
    for (const auto& [seconds, frames] : {std::pair{0.5f, 30}, {2.0f, 120}}) {
        events.clear();
        press->setMinimumPressDuration(seconds);
        input.touchBegan({200, 200});
        step();  // the touch's frame
        int waited = 0;
        for (; events.empty() && waited < 200; ++waited) step();
        EXPECT_EQ(waited, frames) << seconds;
        input.touchEnded({200, 200});
        step();
    }
}

TEST_F(Gestures, SwipesNeedDistanceSpeedAndAnAllowedDirection) {
    auto* swipe = show(SwipeGestureRecognizer::create());
    swipe->setDirection(SwipeEvent::kLeft | SwipeEvent::kUp);
    swipe->setTarget([&](const SwipeEvent& event) { events += std::to_string(event.direction); });
    const Vec2 from{300, 300};
    for (Vec2 by : {Vec2{-60, 0}, {-59, 0}, {70, 70}, {0, 70}}) drag(from, from + by);
    drag(from, {100, 300}, 25);
    EXPECT_EQ(events, "24");
}

TEST_F(Gestures, ADoubleTapIsTwoQuickTapsInOnePlace) {
    auto* taps = show(TapGestureRecognizer::create());
    taps->setNumberOfTapsRequired(2);
    taps->setTarget([&](const TapEvent& event) { events += format("%g ", event.location.x); });
    tap({100, 100});
    // The pause makes the tap at 101 too late for the first one. 130 is too far from 101, 131
    // completes a pair with 130, and the last touch at 200 is held too long to be a tap.
    wait(0.25f);
    for (int x : {101, 130, 131}) tap({x, 100});
    tap({200, 100});
    drag({200, 100}, {200, 100}, 12);
    EXPECT_EQ(events, "131 ");
}

TEST_F(Gestures, APinchNeedsOpposedFingersAndAPanOnlyOne) {
    show(PinchGestureRecognizer::create())->setTarget([&](const PinchEvent& event) {
        events += std::to_string(event.type);
    });
    input.touchBegan({300, 300}, 0);
    input.touchBegan({400, 300}, 1);
    // The moves to 290 and 410 spread the fingers and report 2. Those to 280 and 390 both go left
    // and report nothing, then 340 closes in on 390 and reports 1.
    for (const auto& [id, x] : {std::pair{0, 290}, {1, 410}, {0, 280}, {1, 390}, {0, 340}})
        input.touchMoved({x, 300}, id);
    input.cancelTouches();
    EXPECT_EQ(events, "21");

    Vec2 panned;
    show(PanGestureRecognizer::create())->setTarget([&](const PanEvent& event) { panned += event.delta; });
    drag({100, 100}, {140, 80}, 4);
    EXPECT_EQ(panned, Vec2(40, -20));
}

}  // namespace
