/*
 * Puts single UI controls on a test stage, drives them with touches and frames, and checks what
 * they show, report or log. The Widgets fixture starts signed out and hands the stage a temporary
 * folder, from which the picture tests fetch by URL. A control is made, placed in the scene,
 * touched at scene coordinates and given time with wait or step before its state is read, so the
 * order and length of those calls are part of the check. The last two tests chiefly draw the
 * shipped art for screenshots.
 */
#include "core/settings.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/ani_node.h"
#include "ui/image_text.h"
#include "ui/images.h"
#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/small_nodes.h"
#include "ui/tab_view.h"
#include "ui/table_view.h"
#include "ui/text.h"
#include "ui/touch_sprite.h"

using namespace engine;
using test::Heard;

namespace {

constexpr const char* kChip = "common/gold_chip.png";
constexpr const char* kTrack = "common/popup/common/cm_intab_off.png";  // 200 wide

// The folder is an argument of the base's constructor, so both files are on disk before the stage
// is set up.
struct Widgets : test::PopupStage {
    Widgets() : PopupStage(Start::SignedOut, contentFolder()) {}

    static std::string contentFolder() {
        // Being static, the folder is made once and lasts until the run ends, so each fixture gets
        // the same path; the files are written again for each.
        static const test::TemporaryFolder content;
        content.write("photo.png", Image(30, 40).encodePng());
        content.write("broken.png", "no picture");
        return content.path();
    }
    static std::string url(const char* name) { return core::settings().contentUrl + "/" + name; }
};

TEST_F(Widgets, AUrlImageShowsItsLatestPictureOrThePlayersPortrait) {
    user().m_Sex = core::kFemale;
    const auto photo = CVMUrlImage::createWithURL(url("photo.png"), kChip);
    photo->setDisplaySize({60, 60});
    const auto reused = CVMUrlImage::createWithURL(url("missing.png"));
    // The second request must win whichever answer comes last: the size of 30 x 40 expected below
    // is the photo's, not a portrait's.
    reused->initWithURL(url("photo.png"));
    const auto missing = CVMUrlImage::createWithURL(url("missing.png"));
    const auto broken = CVMUrlImage::createWithURL(url("broken.png"));
    CVMUrlImage::createWithURL(url("photo.png"));  // gone before its picture comes
    // Nothing has been stepped yet, so the chip given as the placeholder is still what shows.
    EXPECT_EQ(photo->texture()->path(), kChip);

    // These two were made without a placeholder, so having a texture means that their failure has
    // been dealt with. The second that follows leaves time for the photos, which this condition
    // does not watch.
    ASSERT_TRUE(waitUntil([&] { return missing->texture() && broken->texture(); }));
    wait(1);
    EXPECT_EQ(photo->contentSize(), Size(30, 40));
    // The display size scales the node and leaves its content size alone: 30 x 40 is drawn at 60 x
    // 60, twice as wide and one and a half times as high.
    EXPECT_EQ(photo->boundingBox().size(), Size(60, 60));
    EXPECT_EQ(reused->contentSize(), Size(30, 40));
    EXPECT_EQ(missing->texture()->path(), "common/common/default_woman.png");
    EXPECT_EQ(broken->texture(), missing->texture());
    EXPECT_FALSE(CVMUrlImage::createWithFilePath("nowhere.png"));
}

TEST_F(Widgets, ButtonsFromASheet) {
    constexpr const char* kSheet = "font/freespin_font.plist";
    const auto button = CVMButton::createWithGroup("font", "freespin_font.plist", "freespin_font_1.png",
                                                   "freespin_font_2.png", "");
    // The button keeps its own pictures, so the sheet they were cut from must not stay in the
    // cache.
    EXPECT_FALSE(SpriteFrameCache::instance().hasSheet(kSheet));
    int taps = 0;
    button->setHandler([&] { ++taps; });
    button->SetButtonEffect(true);
    show(Menu::create({button}));
    Input::instance().touchBegan({10, 10});
    // Longer than the 0.1 s press effect, so the scale has come to rest at 0.9 when it is read.
    wait(0.2f);
    EXPECT_FLOAT_EQ(button->scale(), 0.9f);
    EXPECT_TRUE(button->selectedImage()->isVisible());
    Input::instance().touchEnded({10, 10});

    CPopupButton* plain =
        scene().addAt(CPopupButton::createWithList(kSheet, "freespin_font_3.png"), {300, 300});
    plain->setHandler([&] { ++taps; });
    plain->setEasyTouch(true);
    // The button stands at 300, 300, so a tap 49 points off counts and one 51 points off does not.
    // With the menu button's own tap that makes the 2 expected below.
    tap({349, 349});
    tap({351, 300});
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(CPopupButton::createWithList(kSheet, "none.png"));
    takeMissingAssets();
}

// The press effect's 0.1 s, going down and coming back, count from the frame after the touch's.
TEST_F(Widgets, AButtonsPressEffectTakesItsTenthOfASecondFromTheTouch) {
    const auto button = CVMButton::createWithGroup("font", "freespin_font.plist", "freespin_font_1.png",
                                                   "freespin_font_2.png", "");
    button->setHandler([] {});
    button->SetButtonEffect(true);
    show(Menu::create({button}));
    const auto framesUntil = [&](float scale) {
        int frames = 0;
        // The exact comparison works because the effect ends on its very target. The limit of 30
        // frames turns an effect that never gets there into a failed count instead of an endless
        // loop.
        for (; button->scale() != scale && frames < 30; ++frames) step();
        return frames;
    };
    Input::instance().touchBegan({10, 10});
    step();  // the touch's frame
    // At 60 frames a second, 0.1 s is 6 frames; the touch's own frame was stepped before the count
    // began.
    EXPECT_EQ(framesUntil(0.9f), 6) << "down";
    Input::instance().touchEnded({10, 10});
    step();
    EXPECT_EQ(framesUntil(1), 6) << "back";
    takeMissingAssets();
}

TEST_F(Widgets, APopupButtonNeverLooksPressed) {
    int taps = 0;
    CPopupButton* button = scene().addAt(CPopupButton::create(kChip, kTrack), {300, 300});
    button->setZoomOnTouchDown(true);
    button->setHandler([&] { ++taps; });
    const NineSlice* normal = button->background(ControlState::Normal);
    Input::instance().touchBegan({300, 300});
    wait(0.2f);
    // A small move inside the button is tried as well as the press, since either could bring up
    // the highlighted background. The zoom was asked for above and must have no effect on the
    // scale.
    Input::instance().touchMoved({302, 301});
    wait(0.2f);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(button->background(ControlState::Highlighted)->isVisible());
    EXPECT_FLOAT_EQ(button->scale(), 1);
    Input::instance().touchEnded({302, 301});
    wait(0.2f);
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, ATouchSpriteFiresOnTouchDownAndAdoptsNodesInPlace) {
    int touches = 0;
    CSprite* sprite = scene().addAt(CSprite::create(kChip), {200, 200});
    sprite->setTouchEvent([&] { ++touches; });
    // Each round taps the sprite and then a place beside it. Only the tap on the sprite in the
    // enabled round may count, which also shows that touch can be switched off again.
    for (const bool enabled : {false, true, false}) {
        sprite->setTouchEnable(enabled);
        tap(sprite);
        tap({300, 300});
    }
    EXPECT_EQ(touches, 1);
    EXPECT_THAT(log(),
                testing::ContainsRegex("posx = [0-9.]+,posy = [0-9.]+,width = [1-9][0-9.]*,height = [1-9]"));

    Node* other = scene().addAt(Node::create(), {50, 60});
    // The node already has the scene as its parent. It has to change parents and keep its place on
    // the screen, and the anchor change after it must not shift the sprite's children either,
    // hence the world position of 50, 60 at the end.
    sprite->addChildIgnoreParent(other);
    sprite->setAnchorPointWithoutPosition({0, 1});
    EXPECT_EQ(other->parent(), sprite);
    EXPECT_EQ(other->convertToWorldSpace({}), Vec2(50, 60));
}

TEST_F(Widgets, AnAnimationNodeReportsEachTimelinesEndAndPassesTagsOn) {
    folder.write("a.ccbi", R"({"timelines": [{"name": "in", "duration": 0.5}],
                               "root": {"type": "node", "children": [{"type": "node", "tag": 3}]}})");
    Heard ended("ended");
    int callbacks = 0;
    CCustomAniNode* node = scene().addChild(CCustomAniNode::create(folder.path(), "a.ccbi"), 0, 7);
    // The end of a timeline is reported twice, by the callback and by a notice of the given name;
    // the sum of 2 below expects one of each.
    node->setAnimationCompletedCallback([&] { ++callbacks; }, "ended");
    node->runAnimationForSequenceNamed("in");
    wait(1);
    EXPECT_EQ(callbacks + ended.count, 2);
    // Tag 3 sits inside the loaded layout, yet it is looked up directly under the node with tag 7:
    // the node passes the search on to its content.
    EXPECT_TRUE(CommonUtils::getChildByTag(&scene(), 7, 3));
}

TEST_F(Widgets, AnAnimationNodeBlendsIntoATimelineBeforePlayingIt) {
    folder.write("b.ccbi", R"({"timelines": [{"name": "up", "duration": 1}],
        "root": {"type": "node", "children": [{"type": "node", "tag": 3, "tracks": {"up": {
            "position": [[0, [100, 0]], [1, [100, 60]]]}}}]}})");
    CCustomAniNode* node = scene().addChild(CCustomAniNode::create(folder.path(), "b.ccbi"));
    const Node* part = node->getChildByTag(3);
    // The blend takes one second from where the part stands, 0, 0, to the timeline's first key,
    // 100, 0; the timeline then takes another second to 100, 60. Half a second in, x is about 50
    // and y still 0, and after 2.5 s both are over.
    node->runAnimationsForSequenceNamedTweenDuration("up", 1);
    EXPECT_EQ(part->position(), Vec2{});
    wait(0.5f);
    EXPECT_NEAR(part->position().x, 50, 2);
    EXPECT_NEAR(part->position().y, 0, 0.1);
    wait(2);
    EXPECT_EQ(part->position(), Vec2(100, 60));
}

TEST_F(Widgets, TabsSwitchTheirLayerAndAnnounceAFirstVisit) {
    Heard first("USER_FRIENDME_REFRESH"), later("USER_SELECT_TAB");
    const auto tabs = TabView::create({100, 100, 600, 400});
    for (const char* name : {"Friends", "Requests", "Board"}) {
        const Ref<Node> page = Node::create();
        ui::addText(page, format("page of %s", name), {300, 150});
        tabs->addTab(name, page);
    }
    show(tabs);
    EXPECT_FALSE(showsText("Board"));
    tabs->showFriendMeTab();
    // The second tap at 390 hits the tab that is already open, 150 leaves it and the last tap
    // returns, so Board is open at the end. With the call above, that is five requests for a tab
    // but only three notices.
    for (int x : {390, 390, 150, 390}) tap({x, 440});
    screenshot("tabs");
    EXPECT_TRUE(showsText("page of Board") && !showsText("page of Friends"));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(later.count, 2);
}

TEST_F(Widgets, ASliderMovesByItsKnobAndASwitchFromAnywhere) {
    CVMSlider* slider = scene().addAt(CVMSlider::SliderWithFiles(kTrack, kChip, {}), {300, 300});
    // Dropped, since the slider has been neither enabled nor entered; after both calls a value is
    // taken, and 150 is cut to 100.
    slider->SetValue(50);
    EXPECT_EQ(slider->value(), 0);
    slider->setEnabled(true);
    slider->onEnterslider();
    slider->SetValue(150);
    // At 100 the knob is at the track's right end, x = 400, so a drag that starts at 250 misses it
    // and changes nothing.
    drag({250, 300}, {220, 300});
    EXPECT_EQ(slider->value(), 100);
    // This one starts on the knob. The track runs from 200 to 400, so letting go at 250 gives 50 /
    // 200, or 25.
    drag({395, 300}, {250, 300});
    EXPECT_FLOAT_EQ(slider->value(), 25);

    float heard = 0;
    scene().addAt(CVMSlideButton::SlideWithFiles(kChip, kTrack, kTrack,
                                                 [&](ui::Track* track) { heard = track->value(); }),
                  {300, 100});
    // The same sum on the switch's track: (350 - 200) / 200 is 75.
    drag({300, 100}, {350, 100});
    EXPECT_FLOAT_EQ(heard, 75);
}

TEST_F(Widgets, AllDrawWithTheShippedArt) {
    scene().addAt(CVMNotiImg::createWithCount(7), {60, 590});
    // The badge caps its count at 99.
    EXPECT_EQ(scene().addAt(CVMNotiImg::createWithCount(5000), {120, 590})->count(), 99);
    CVMText* outlined = scene().addAt(CVMText::create(ui::kRoundedFont, 36), {180, 570});
    outlined->SetColor(kYellow);
    outlined->SetFontStroke(3, kBlack);
    outlined->SetText("Outlined");

    CVMMoneyObject* money = scene().addAt(CVMMoneyObject::create(), {700, 540});
    money->SetFrameWithFile("font/buychip/buy_font.plist", "buy_font", CVMMoneyObject::kSigned, false);
    money->MakeMoneySprite(1'234'567);
    auto* digits = scene().addAt(CVMImageText::create("font/buychip/buy_font", "buy_font", 1), {700, 500});
    digits->SetAlign(CVMImageText::kCenter);
    digits->MakeMoneySpriteRecommand("18.99");
    scene()
        .addAt(CVMTextNew::createWithImage("font/topinterface/topfont", "topfont"), {700, 440})
        ->SetText("$ 12,5K");

    CScrollView* view = scene().addAt(CScrollView::create({220, 260}), {40, 250});
    CVMList* stack = view->addChild(CVMList::create({220, 260}));
    for (int i = 0; i < 8; ++i) stack->InsertItem(Sprite::create(ui::kOkButton));
    // Eight rows of 66 make 528 points in a window of 260, so there is something to scroll and for
    // the bar to show.
    view->setContentSize({220, 8 * 66});
    view->setContentOffset({0, -100});
    ScrollBar::creatScrollbar(view, ScrollBar::kInsideRight);
    ui::addImage(scene().addAt(ClippingRectNode::create({70, 70}), {330, 450}),
                 "common/common/default_man.png", {});
    scene().addAt(CVMSlider::SliderWithFiles(kTrack, kChip, {}), {760, 100});
    show(CVMParticleObject::create());
    show(make<CircleNode>());
    wait(0.9f);
    screenshot("widgets");
    // Taking the view out must free what it holds, which the destructors' log lines prove. The
    // scene owned these nodes, so view and stack must not be used from here on.
    view->removeFromParent();
    step();
    EXPECT_THAT(log(),
                testing::AllOf(testing::HasSubstr("~CVMList()"), testing::HasSubstr("~CVMClippingLayer()")));
}

TEST_F(Widgets, TablesAndAnAnimationDrawWithTheShippedArt) {
    struct Rows : TableViewDataSource {
        int numberOfCellsInTableView(TableView*) override { return 30; }
        Size cellSizeForTable(TableView*) override { return {200, 70}; }
        Ref<TableViewCell> tableCellAtIndex(TableView* table, int index) override {
            // The table hands back a cell that has scrolled out, or null while it has none to
            // spare.
            Ref<TableViewCell> cell = table->dequeueCell();
            if (!cell) cell = make<CTableViewCell>();
            // A reused cell still carries its former row's picture and text, which would otherwise
            // pile up under the new ones.
            cell->removeAllChildren();
            ui::addImage(cell, kTrack, {100, 35});
            ui::addText(cell, format("Row %d", index), {100, 35});
            return cell;
        }
    } rows;
    scene().addAt(CVMTableView::create(&rows, {200, 400}), {40, 120});
    // Thirty rows of 70 are 2100 points in a window of 400, so the offset runs from -1700 to 0 and
    // -940 stops part of the way.
    scene().addAt(CVMTableView::create(&rows, {200, 400}), {260, 120})->setContentOffset({0, -940});
    scene().addAt(CTableView::create(&rows, {200, 400}), {480, 120})->setContentOffset({});
    scene()
        .addAt(CCustomAniNode::create("common/top_interface/buy_button/", "Buychips_basic.ccbi"), {820, 320})
        ->runAnimationForSequenceNamed();
    wait(0.4f);
    screenshot("tables");
}

}  // namespace
