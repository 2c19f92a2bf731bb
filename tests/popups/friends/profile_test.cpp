/*
 * Drives the profile popup and its editor the way a player would: the tests open the popup, press
 * pictures, type into the boxes, then compare the nodes on screen, the client's user() data and
 * the server's account(). Opening with a null record shows the player's own profile, which the
 * server supplies; passing a CProfileInfo shows that record's values. Answers are prepared, failed
 * or held before the press that asks for them, and held ones are let go with releaseReplies(), so
 * states that last only while a request is pending can be examined. Numbers such as 2029 and 2043
 * name the request being answered, failed or counted.
 */
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "popups/social/profile_history.h"
#include "popups/social/profile_popup.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/critical_noti_manager.h"

namespace {

// Checked at compile time, so a list that stops being a layer breaks the build rather than one
// test.
static_assert(std::is_base_of_v<engine::Layer, CProfileHistoryTableView>);

// The fixture keeps no nodes of its own. Its helpers search the tree again on each call, because
// the editor and its dialogs come and go between presses and a stored pointer could outlive its
// node.
class Profile : public test::PopupStage {
protected:
    // The null record asks for the player's own profile, so the reply has to settle before
    // anything is there to press. The three seconds outlast the two that the gauges take to fill,
    // so what follows is seen at rest.
    void show() {
        open(CProfilePopup::create(nullptr), PopupKind::Profile);
        settle();
        wait(3);
    }
    // Each press is followed by the replies it causes and half a second of frames, so the next
    // picture in the list is looked up on the screen the previous one led to. Tests that examine a
    // pending request use press() instead, since this would run past that moment.
    void choose(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            press(button);
            settle();
            wait(0.5f);
        }
    }
    void edit() {
        show();
        choose({"profile_btn_edit.png"});
    }
    // The box is chosen by its place in the order findAll() returns, not by its tag. With fewer
    // boxes than expected, at() throws instead of reading past the end.
    void enter(int box, const char* text) {
        tap(findAll<engine::EditBox>().at(box));
        type(text);
    }
    // Needs the editor to be open. The change button leads to a warning, its OK to the choice of
    // source, and the gallery button there starts the upload.
    void uploadPhoto() { choose({"btn_change.png", "pop(s)_btn_ok.png", "btn_gallery.png"}); }
    bool isEditing() { return find<CProfileEditLayout>() != nullptr; }
    // The picture lies inside the button, so the search climbs from it to the nearest ui::Button.
    // The result is null when the picture is not on screen or has no button above it, which is why
    // tests assert it before first using it.
    ui::Button* deleteButton() {
        for (engine::Node* node = findNode("btn_delete.png"); node; node = node->parent())
            if (auto* button = dynamic_cast<ui::Button*>(node)) return button;
        return nullptr;
    }

    // Places of the guest editor's boxes in findAll() order: 0, 1 and 2. They differ from the
    // boxes' tags, which are 2, 3 and 1, and they do not fit the social editor, whose single
    // message box is at 0.
    enum { kName, kAge, kMessage };
};

TEST_F(Profile, AGuestsEditsAreFilteredAndSaved) {
    show();
    screenshot("profile_own");
    choose({"title_tab_history_off.png"});
    screenshot("profile_history_empty");
    choose({"title_tab_profile_off.png", "profile_btn_edit.png", "btn_close.png"});
    // The editor was opened and closed with nothing changed, so no save (request 2029) may have
    // been sent.
    EXPECT_EQ(server().requestCount(2029), 0);
    // The destructor's line in the log proves that the editor was destroyed on closing, not merely
    // taken off the screen while a leftover reference kept it alive.
    EXPECT_THAT(log(), testing::HasSubstr("~CProfileEditLayout()"));

    choose({"profile_btn_edit.png"});
    enter(kName, "SHITx");
    choose({"btn_close.png"});
    // The refused name brings up a message box instead of a save. It has to be answered first; the
    // editor is still open behind it, and the lines below type into the same boxes.
    ASSERT_TRUE(engine::MessageBox::current());
    engine::MessageBox::current()->choose(0);

    // Each box drops what it does not accept: "Mar;guerite Ro" is saved without the semicolon as
    // "Marguerite Ro", and "4x2" reads back as "42". Nothing of the refused name is left in the
    // result.
    enter(kName, "Mar;guerite Ro");
    enter(kAge, "4x2");
    enter(kMessage, "Hello there!");
    const auto colourOf = [this](int box) {
        return find<engine::Label>(findAll<engine::EditBox>().at(box))->color();
    };
    EXPECT_EQ(colourOf(kMessage), (engine::Color{81, 93, 181}));
    EXPECT_EQ(colourOf(kName), engine::kWhite);
    choose({"female"});
    screenshot("profile_edit");
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
    EXPECT_EQ(account().nickname, "Marguerite Ro");
    EXPECT_EQ(user().m_NickName, "Marguerite Ro");
    EXPECT_TRUE(showsText("Female"));

    // The age and the message are verified by opening the editor a second time, which shows that
    // it is filled from the saved values.
    choose({"profile_btn_edit.png"});
    EXPECT_EQ(findAll<engine::EditBox>()[kAge]->text(), "42");
    EXPECT_EQ(findAll<engine::EditBox>()[kMessage]->text(), "Hello there!");
}

// While the edits are saved, the spinner turns once in 2 s.
TEST_F(Profile, TheSpinnerTurnsSlowlyWhileTheEditsAreSaved) {
    edit();
    enter(kMessage, "Back soon");
    // Held before the press: once the save is answered the editor closes and takes its spinner
    // with it.
    holdReplies(net::Command::UpdateProfile);
    press("btn_close.png");
    // Searched for within the editor, because the photo box on the profile behind it can show a
    // spinner with the same picture.
    engine::Node* spinner = findNode("loading_ing.png", find<CProfileEditLayout>());
    ASSERT_TRUE(spinner);
    const float before = spinner->rotation();
    wait(0.5f);
    // One turn in 2 s is 180 degrees a second, so half a second gives 90, with one degree of
    // tolerance.
    EXPECT_NEAR(spinner->rotation() - before, 360 * 0.5f / 2, 1);
    releaseReplies();
    settle();
    EXPECT_FALSE(isEditing());
}

TEST_F(Profile, ASocialPlayerEditsOnlyTheMessage) {
    // The client's flag and the server's guest mark are changed together and before the popup
    // opens, so both sides agree on what kind of player is editing.
    user().m_IsSingleLogin = false;
    arrange([](server::Books&, server::Player& me) {
        me.guest = false;
        me.nickname = "Robin";
        me.grade = 10;
    });
    edit();
    ASSERT_EQ(findAll<engine::EditBox>().size(), 1u);
    EXPECT_TRUE(findNode("common/common/empty.png", findAll<engine::EditBox>()[0]));
    enter(0, "Spin on");
    screenshot("profile_edit_social");
    choose({"btn_close.png"});
    EXPECT_TRUE(showsText("Spin on"));
    EXPECT_TRUE(showsText("Robin"));
    choose({"profile_vip_btn_info.png"});
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::MembershipDetail);
}

// The dialogs' buttons stand 50 points up, the social editor's line 20 below the middle; the sex choices are
// 34 points square.
TEST_F(Profile, TheEditorsLinesAndButtonsStandInTheirPlaces) {
    // Climbs from a picture to the button that holds it, since the position to check is the
    // button's and not that of the picture inside it.
    const auto buttonOf = [this](const char* picture) -> const engine::Node* {
        for (const engine::Node* node = findNode(picture); node; node = node->parent())
            if (dynamic_cast<const ui::Button*>(node)) return node;
        return nullptr;
    };
    // Takes the horizontal distance from the middle of the button's own parent, negative to the
    // left; the height is 50 for each button checked. An ASSERT in a lambda leaves only the
    // lambda, so the test goes on with the next button.
    const auto expectUp = [&](const char* picture, float right) {
        const engine::Node* button = buttonOf(picture);
        ASSERT_TRUE(button) << picture;
        EXPECT_EQ(button->position(), (engine::Vec2{button->parent()->contentSize().width / 2 + right, 50}))
            << picture;
    };
    edit();
    for (const char* sex : {"male", "female"}) {
        const engine::Node* choice = findNode(sex);
        ASSERT_TRUE(choice) << sex;
        EXPECT_EQ(choice->contentSize(), (engine::Size{34, 34})) << sex;
    }
    EXPECT_EQ(findNode("male")->tag(), 1);
    EXPECT_EQ(findNode("female")->tag(), 2);
    // The message box is 1 in either layout, the name 2 and the age 3.
    const auto tagOf = [this](int box) { return findAll<engine::EditBox>().at(box)->tag(); };
    EXPECT_EQ(tagOf(kMessage), 1);
    EXPECT_EQ(tagOf(kName), 2);
    EXPECT_EQ(tagOf(kAge), 3);
    choose({"btn_change.png"});
    expectUp("pop(s)_btn_ok.png", 0);
    choose({"pop(s)_btn_ok.png"});
    expectUp("pop(s)_btn_close.png", 0);
    choose({"pop(s)_btn_close.png", "btn_delete.png"});
    // The yes and no buttons stand a quarter of the panel either side of its middle, each moved 20
    // inwards. On a panel 400 wide the quarter is 100, which puts yes at 200 - 100 + 20 = 120 and
    // no at 280. The width is read here, while the question is open.
    const float quarter = buttonOf("pop(s)_btn_yes.png")->parent()->contentSize().width / 4;
    expectUp("pop(s)_btn_yes.png", -quarter + 20);
    expectUp("pop(s)_btn_no.png", quarter - 20);
    choose({"pop(s)_btn_no.png", "btn_close.png"});

    user().m_IsSingleLogin = false;
    arrange([](server::Books&, server::Player& me) { me.guest = false; });
    edit();
    // The message box is at place 0 here instead of kMessage, yet keeps the tag 1 it has in the
    // guest's editor.
    EXPECT_EQ(tagOf(0), 1);
    const engine::Node* line = findNode("pop(s)_line_editmessage.png");
    ASSERT_TRUE(line);
    const engine::Size panel = line->parent()->contentSize();
    EXPECT_EQ(line->position(), (engine::Vec2{panel.width / 2, panel.height / 2 - 20}));
}

// The photo's buttons grow about their middles as a finger rests on them, as every other button does.
TEST_F(Profile, ThePhotoButtonsGrowAboutTheirMiddles) {
    // Compares the centre on screen at rest and highlighted. A button scaled about a corner would
    // also grow, but its centre would move: one 100 wide, grown by a tenth from its left edge,
    // shifts its centre by 5. The highlight is taken off again so that later presses find the
    // button at rest.
    const auto expectGrowsInPlace = [this](const char* picture) {
        engine::Node* node = findNode(picture);
        while (node && !dynamic_cast<ui::Button*>(node)) node = node->parent();
        ASSERT_TRUE(node) << picture;
        auto* button = static_cast<ui::Button*>(node);
        const engine::Vec2 resting = button->worldBoundingBox().center();
        button->setHighlighted(true);
        EXPECT_GT(button->scale(), 1) << picture;
        EXPECT_EQ(button->worldBoundingBox().center(), resting) << picture;
        button->setHighlighted(false);
    };
    edit();
    expectGrowsInPlace("btn_change.png");
    expectGrowsInPlace("btn_delete.png");
    choose({"btn_change.png", "pop(s)_btn_ok.png"});
    expectGrowsInPlace("pop(s)_btn_camera.png");
    expectGrowsInPlace("pop(s)_btn_gallery.png");
}

// The chosen tab stands over the page, which hides the lower edge of the other.
TEST_F(Profile, TheChosenTabStandsOverThePage) {
    show();
    const int page = findNode("intab_bg.png")->zOrder();
    // The popup opens on the profile tab, so history is chosen first and profile second; that way
    // each pass really changes the tab.
    for (const auto& [tab, title] :
         {std::pair{"title_tab_history_off.png", "history"}, {"title_tab_profile_off.png", "profile"}}) {
        choose({tab});
        EXPECT_GT(findNode(engine::format("intab_%s_on.png", title))->zOrder(), page) << title;
        EXPECT_GT(findNode(engine::format("title_tab_%s_on.png", title))->zOrder(), page) << title;
        EXPECT_LT(findNode("intab_off.png")->zOrder(), page) << title;
    }
}

// While the popup pops in, the history title stands 10 points over its tab; choosing the first tab as the
// opening ends brings it down to its place.
TEST_F(Profile, TheHistoryTitleStandsHigherWhileThePopupOpens) {
    CProfileInfo record;
    // Shown through the manager directly, with no frame run before the first check, so the title
    // is read where it stands as the opening begins.
    manager().ShowPopup(CProfilePopup::create(&record), PopupKind::Profile);
    const engine::Node* panel = findNode("popup_bg.png");
    ASSERT_TRUE(panel);
    const float top = panel->contentSize().height;
    const engine::Node* title = findNode("title_tab_history_off.png");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position(), (engine::Vec2{405, top - 59 + 10}));
    wait(0.4f);
    // The title has come down by 7 points, from top - 49 to top - 56, which is its resting place
    // and not the height of its tab.
    EXPECT_EQ(title->position(), (engine::Vec2{405, top - 56}));
}

// Places from the panel's top left, or within the table and the photo box.
TEST_F(Profile, TheTabsPhotoAndCountStandInTheirPlaces) {
    show();
    const engine::Node* panel = findNode("popup_bg.png");
    ASSERT_TRUE(panel);
    const float top = panel->contentSize().height;
    // Gives the position within the node's parent. A picture that is not on screen gives (-1, -1),
    // which matches none of the expected places, so the comparison fails without touching a null
    // pointer.
    const auto place = [this](const char* picture) {
        const engine::Node* node = findNode(picture);
        return node ? node->position() : engine::Vec2{-1, -1};
    };
    // The chosen tab and its title share one point, while the title of the other tab rests a
    // little higher: history at top - 56, profile at top - 54. The two resting places are not
    // mirror images, so each case spells out its own.
    struct Case {
        const char* chosen;
        engine::Vec2 tab, title, otherTitle;
        const char* other;
    };
    for (const auto& [chosen, tab, title, otherTitle, other] :
         {Case{"profile", {145, top - 59}, {145, top - 59}, {405, top - 56}, "history"},
          Case{"history", {405, top - 59}, {405, top - 59}, {143, top - 54}, "profile"}}) {
        // The profile case needs no press, because the popup opens on that tab.
        if (std::string_view{chosen} == "history") choose({"title_tab_history_off.png"});
        EXPECT_EQ(place(engine::format("intab_%s_on.png", chosen).c_str()), tab) << chosen;
        EXPECT_EQ(place(engine::format("title_tab_%s_on.png", chosen).c_str()), title) << chosen;
        EXPECT_EQ(place(engine::format("title_tab_%s_off.png", other).c_str()), otherTitle) << chosen;
    }
    choose({"title_tab_profile_off.png"});
    engine::Node* box = findNode("profile_pic_box.png");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->position(), (engine::Vec2{50, box->parent()->contentSize().height - 120}));
    engine::Node* table = findNode("profile_table_bk.png");
    ASSERT_TRUE(table);
    for (const engine::Label* label : findAll<engine::Label>(box)) {
        EXPECT_EQ(label->position(), (engine::Vec2{box->contentSize().width / 2, 18})) << label->text();
    }
    // The limit is picked out among the table's labels by its text. Without this flag the loop
    // would pass even if no such label existed.
    bool sawLimit = false;
    for (const engine::Label* label : findAll<engine::Label>(table)) {
        if (label->text() != "/ 5000") continue;
        sawLimit = true;
        EXPECT_EQ(label->position(), (engine::Vec2{table->contentSize().width / 2 + 20, 37}));
    }
    EXPECT_TRUE(sawLimit);
}

TEST_F(Profile, TheGaugesAreFullWhereNothingMoreCanBeReached) {
    CProfileInfo record;
    // Level 40 and grade 10 are the ends of their gauges, so the pointer must reach x = 423 and
    // the arrow its whole width of 139. Both are read after three seconds, once the filling has
    // ended.
    record.level = 40;
    record.membershipGrade = 10;
    record.photoUrl = "http://127.0.0.1:1/photo.png";
    open(CProfilePopup::create(&record), PopupKind::Profile);
    wait(3);
    screenshot("profile_photo_loading");
    EXPECT_FLOAT_EQ(findNode("loading_ing.png", findNode("profile_pic_box.png"))->scale(), 1);
    const auto* arrow = dynamic_cast<engine::Sprite*>(findNode("profile_vip_arrow_bar.png"));
    ASSERT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->contentSize().width, 139);
    EXPECT_FLOAT_EQ(findNode("profile_level_pointer.png")->position().x, 423);
}

// The grade arrow fills its share of 139 points: the points the grade has of those the next one needs.
TEST_F(Profile, TheGradeArrowFillsItsShareOfTheWholeArrow) {
    CProfileInfo record;
    // One point of the four needed is a quarter, so the arrow is 139 / 4 = 34.75 wide.
    record.experience = 1;
    record.experienceNeeded = 4;
    open(CProfilePopup::create(&record), PopupKind::Profile);
    wait(3);
    const auto* arrow = dynamic_cast<engine::Sprite*>(findNode("profile_vip_arrow_bar.png"));
    ASSERT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->contentSize().width, 139 / 4.f);
}

// A profile without a photo shows the default one at its own size; a fetched photo is drawn 100 x 100.
TEST_F(Profile, AProfileWithoutAPhotoShowsTheDefaultOneAtItsOwnSize) {
    CProfileInfo record;
    open(CProfilePopup::create(&record), PopupKind::Profile);
    wait(1);
    engine::Node* box = findNode("profile_pic_box.png");
    ASSERT_TRUE(box);
    // The photo is found by its tag and again by its picture, and both must give the same node;
    // otherwise the scale and position below might belong to something else in the box.
    const engine::Node* photo = box->childByTag(2006);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo, findNode("default_photo.png", box));
    EXPECT_FLOAT_EQ(photo->scaleX(), 1);
    EXPECT_FLOAT_EQ(photo->scaleY(), 1);
    EXPECT_EQ(photo->position(),
              (engine::Vec2{box->contentSize().width / 2, box->contentSize().height / 2 + 16}));
}

// The gauges chosen with the profile tab fill in 2 s from the frame after the tap.
TEST_F(Profile, TheGaugesFillInTwoSecondsFromTheTabsTap) {
    CProfileInfo record;
    record.level = 40;
    open(CProfilePopup::create(&record), PopupKind::Profile);
    wait(3);
    choose({"title_tab_history_off.png"});
    // Pressed without choose(), whose settling and half second of waiting would run frames that
    // the loop below does not count. The three seconds waited earlier let the gauges finish their
    // first filling.
    press("title_tab_profile_off.png");
    const engine::Node* table = findNode("profile_table_bk.png");
    ASSERT_TRUE(table);
    int frames = 0;
    // Counts frames until the table has no running action: 2 s at 60 frames a second make 120. The
    // bound of 200 ends the loop if an action never stops, and the comparison then fails.
    for (; table->runningActionCount() > 0 && frames < 200; ++frames) step();
    EXPECT_EQ(frames, 120);
}

// A house account counts no one against the limit; a count at the limit is red; an empty message shows the
// hint on anybody's profile.
TEST_F(Profile, TheCountAgainstTheLimitAndTheMessageHint) {
    // The count and the limit stand at the same height, 37, so the height alone finds both and the
    // limit has to be left out by its text.
    const auto countLabel = [this]() -> const engine::Label* {
        for (const engine::Label* label : findAll<engine::Label>(findNode("profile_table_bk.png")))
            if (label->position().y == 37 && label->text() != "/ 5000") return label;
        return nullptr;
    };
    // The first two records hold 6000 points, over the limit, so a white 0 shows that the index
    // decides and not the points. The last two sit on either side of the edge: 5000 is already
    // red, 4999 still white.
    for (const auto& [userIndex, points, shown, colour] :
         {std::tuple{std::int64_t{10082}, 6000, "0", engine::kWhite},
          std::tuple{std::int64_t{10083}, 6000, "0", engine::kWhite},
          std::tuple{std::int64_t{77}, 5000, "5000", engine::Color{255, 0, 0}},
          std::tuple{std::int64_t{77}, 4999, "4999", engine::kWhite}}) {
        CProfileInfo record;
        record.userIndex = userIndex;
        record.membershipPoints = points;
        open(CProfilePopup::create(&record), PopupKind::Profile);
        wait(1);
        const engine::Label* count = countLabel();
        ASSERT_TRUE(count) << userIndex;
        EXPECT_EQ(count->text(), shown) << userIndex;
        EXPECT_EQ(count->color(), colour) << userIndex;
        EXPECT_TRUE(showsText("To leave a message, tap 'EDIT' button.")) << userIndex;
        // The popup is cleared before the next record opens, because countLabel() searches by
        // picture and could otherwise find the previous table.
        manager().RemoveAllPopup();
        settle();
    }
}

// The player's own profile that comes back empty closes the popup: its close button is on the hidden panel.
TEST_F(Profile, AnEmptyReplyToTheOwnProfileClosesThePopup) {
    // Queued before the popup opens, as opening it is what asks for the player's own profile. A
    // Writer to which nothing was written makes a reply with no fields.
    server().answerNext(2054, server::Writer());
    open(CProfilePopup::create(nullptr), PopupKind::Profile);
    settle();
    wait(1);
    EXPECT_FALSE(manager().IsExistPopup(PopupKind::Profile));
}

// Each row of a list of wins reads the same way: its date written out, its amount with commas, its machine.
// A list with no wins shows the empty picture in its place.
TEST_F(Profile, TheHistoryListsTheWinsOrSaysThereAreNone) {
    CProfileInfo record;
    record.firstHistory = {{"2026-01-05", 1234567, "Riru Zavavu"}, {"2025-12-31", 500, "Video Poker"}};
    open(CProfilePopup::create(&record), PopupKind::Profile);
    wait(3);
    choose({"title_tab_history_off.png"});
    screenshot("profile_history_wins");

    const engine::Node* box = findNode("history_listbox.png");
    ASSERT_TRUE(box);
    const engine::Size size = box->contentSize();
    const std::vector<CProfileHistoryTableView*> lists = findAll<CProfileHistoryTableView>();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->position(), (engine::Vec2{220, size.height / 2 + 10}));
    const engine::Node* none = findNode("history_listbox_none.png");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->position(), (engine::Vec2{size.width / 2 + 110, size.height / 2 - 110}));

    using Line = std::tuple<std::string, engine::Vec2, float, std::string>;
    // Collects a cell's labels in tree order, which row() below repeats: date, amount, machine.
    // The sort relies on this order too, taking the machine from the last line.
    const auto linesOf = [this](CProfileHistoryCell* cell) {
        std::vector<Line> lines;
        for (const engine::Label* label : findAll<engine::Label>(cell))
            lines.emplace_back(label->text(), label->position(), label->fontSize(), label->font());
        return lines;
    };
    const std::vector<CProfileHistoryCell*> cells = findAll<CProfileHistoryCell>(lists[0]);
    ASSERT_EQ(cells.size(), 2u);
    std::vector<std::vector<Line>> rows{linesOf(cells[0]), linesOf(cells[1])};
    // Sorted by machine name, so the test does not depend on the order in which the cells are
    // found: "Riru Zavavu" comes before "Video Poker".
    std::ranges::sort(
        rows, [](const auto& a, const auto& b) { return std::get<0>(a.back()) < std::get<0>(b.back()); });
    const auto row = [](std::string date, std::string amount, std::string machine) {
        // The amount and the machine share x = 170, so the machine stands under the amount, while
        // the date has the left column to itself.
        return std::vector<Line>{{date, {13, 34.5f}, 20, "font/DroidSans-Bold.ttf"},
                                 {amount, {170, 34.5f}, 20, "font/DroidSans-Bold.ttf"},
                                 {machine, {170, 7}, 18, "font/DroidSans.ttf"}};
    };
    EXPECT_EQ(rows[0], row("[Jan. 05. 2026]", "$1,234,567", "Riru Zavavu"));
    EXPECT_EQ(rows[1], row("[Dec. 31. 2025]", "$500", "Video Poker"));
}

// Reloading without a new list shows the same wins again; with one, that list's.
TEST_F(Profile, AHistoryListReloadsItsOwnWinsOrNewOnes) {
    const CProfileHistoryTableView::Wins two{{"2026-01-05", 1, "Riru Zavavu"},
                                             {"2026-01-06", 2, "Video Poker"}};
    const CProfileHistoryTableView::Wins one{{"2026-02-01", 3, "Video Poker"}};
    // The list is not placed on the stage; this reference keeps it alive, and amounts() searches
    // directly beneath it.
    const auto list = CProfileHistoryTableView::createWithData(two);
    // The dollar sign tells amounts from dates and machines, and sorting makes the order of the
    // rows irrelevant. As the whole list is compared, a row left over from before a reload would
    // show up as an extra amount.
    const auto amounts = [&] {
        std::vector<std::string> shown;
        for (const engine::Label* label : findAll<engine::Label>(list.get()))
            if (label->text().starts_with('$')) shown.push_back(label->text());
        std::ranges::sort(shown);
        return shown;
    };
    list->Reload(nullptr);
    EXPECT_EQ(amounts(), (std::vector<std::string>{"$1", "$2"}));
    list->Reload(&one);
    EXPECT_EQ(amounts(), std::vector<std::string>{"$3"});
}

// Only the warning dims the editor behind it.
TEST_F(Profile, APhotoIsUploadedAndDeleted) {
    // Looked up afresh for each check. The alpha tells whether the editor is dimmed: 155 under the
    // warning, 0 under the choice of source and the deletion question.
    const auto cover = [this] {
        return find<engine::ColorLayer>(find<CProfileEditLayout>())->displayedColor();
    };
    edit();
    choose({"btn_change.png"});
    EXPECT_EQ(cover(), (engine::Color4{30, 30, 30, 155}));
    screenshot("profile_photo_warning");
    // The photo's source and the deletion stand at (233, 270) on the editor's panel.
    const auto expectOnPanel = [this](engine::Node* inside) {
        ASSERT_TRUE(inside);
        // Compared in world coordinates, because the dialog and the panel may have different
        // parents. With the panel's corner at (100, 50), the centre of the node holding the given
        // part must be at (333, 320).
        const engine::Rect panel = findNode("pop_editprofile_bg.png")->worldBoundingBox();
        EXPECT_EQ(inside->parent()->worldBoundingBox().center(),
                  (engine::Vec2{panel.x + 233, panel.y + 270}));
    };
    choose({"pop(s)_btn_ok.png"});
    EXPECT_EQ(cover().a, 0);
    expectOnPanel(findNode("pop(s)_title_photo.png"));
    screenshot("profile_photo_source");
    choose({"btn_gallery.png"});
    ASSERT_FALSE(account().photoUrl.empty());
    EXPECT_EQ(user().m_PhotoUrl, account().photoUrl);
    // Copied now, because the deletion further down changes m_PhotoPath and the two paths are then
    // compared.
    const std::string uploaded = user().m_PhotoPath;
    EXPECT_TRUE(engine::Texture::fromFile(uploaded));

    choose({"btn_delete.png"});
    EXPECT_TRUE(showsText("Delete ?"));
    expectOnPanel(findNode("Delete ?"));
    EXPECT_EQ(cover().a, 0);
    EXPECT_FALSE(findNode("pop(s)_title_photo.png"));
    choose({"btn_yes.png"});
    EXPECT_TRUE(account().photoUrl.empty());
    EXPECT_NE(user().m_PhotoPath, uploaded);
    screenshot("profile_photo_deleted");
    ASSERT_TRUE(deleteButton());
    EXPECT_FALSE(deleteButton()->isEnabled()) << "there is nothing left to delete";
    EXPECT_EQ(deleteButton()->opacity(), 120);
    // Opening the choice of source and closing it without picking a picture is enough to wake the
    // delete button, although the account still has no photo.
    choose({"btn_change.png", "pop(s)_btn_ok.png"});
    EXPECT_TRUE(findNode("pop(s)_title_photo.png"));
    choose({"pop(s)_btn_close.png"});
    EXPECT_TRUE(deleteButton()->isEnabled()) << "once the player has looked for another";
    EXPECT_EQ(deleteButton()->opacity(), 255);
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
}

TEST_F(Profile, TheSpinnerStopsWithTheAnswerToADeletion) {
    edit();
    uploadPhoto();
    choose({"btn_delete.png"});
    holdReplies(net::Command::DeleteProfilePhoto);
    press("btn_yes.png");
    step();
    const auto spinning = [this] {
        return findNode("loading_ing.png", find<CProfileEditLayout>()) != nullptr;
    };
    EXPECT_TRUE(spinning());
    releaseReplies();
    // Checked between releaseReplies() and settle(): settling first would also let the new picture
    // download, and the test could no longer tell which of the two stopped the spinner.
    EXPECT_FALSE(spinning()) << "before the new picture has downloaded";
    settle();
    EXPECT_TRUE(account().photoUrl.empty());
}

// Edits the server refused are not shown as saved: the editor closes with the disconnection notice and the
// profile keeps what it had.
TEST_F(Profile, EditsTheServerRefusesAreNotShownAsSaved) {
    // Takes the manager off the notification centre so that it does not respond to the
    // disconnection notice. The notice is counted by failed instead, which has to exist before the
    // request that fails.
    engine::NotificationCenter::instance().removeAllObservers(CriticalNotiManager::sharedInstance());
    test::Heard failed("USER_POPUP_DISCONNECTION");
    edit();
    enter(kMessage, "Never saved");
    // The request is sent four times and each sending fails, yet the notice is expected once, for
    // the save as a whole.
    server().failNext(2029, server::Error::Internal, 4);  // each sending
    choose({"btn_close.png"});
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(isEditing());
    EXPECT_FALSE(user().m_ProfileEdited);
    EXPECT_FALSE(showsText("Never saved"));
    choose({"profile_btn_edit.png"});
    EXPECT_EQ(findAll<engine::EditBox>()[kMessage]->text(), "");
}

// The saved profile comes back while the editor is open again: the tab shows it under the editor, and its
// buttons take no tap there.
TEST_F(Profile, TheSavedProfileShowsAlsoWhenItComesBackUnderTheEditor) {
    edit();
    enter(kMessage, "Back soon");
    // Holds the profile that is fetched after the save, not the save itself, so the editor can
    // close while the refreshed profile is still on its way.
    holdReplies(net::Command::UserProfile);
    press("btn_close.png");
    // Steps to the first frame without the editor, so it can be opened again before the held
    // profile is released. The bound keeps an editor that never closes from hanging the test.
    for (int frames = 0; isEditing() && frames < 120; ++frames) step();
    ASSERT_FALSE(isEditing());
    press("profile_btn_edit.png");
    wait(0.5f);
    ASSERT_TRUE(isEditing());
    releaseReplies();
    settle();
    wait(0.5f);
    EXPECT_TRUE(showsText("Back soon"));
    press("profile_vip_btn_info.png");
    settle();
    EXPECT_FALSE(manager().IsExistPopup(PopupKind::MembershipDetail));
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
    EXPECT_TRUE(showsText("Back soon"));
}

// The delete button dims at the yes, and stays dimmed through a deletion that fails.
TEST_F(Profile, TheDeleteButtonRestsFromTheYesOnWhateverTheAnswer) {
    engine::NotificationCenter::instance().removeAllObservers(CriticalNotiManager::sharedInstance());
    test::Heard failed("USER_POPUP_DISCONNECTION");
    edit();
    const auto expectResting = [this](const char* when) {
        ASSERT_TRUE(deleteButton()) << when;
        EXPECT_FALSE(deleteButton()->isEnabled()) << when;
        EXPECT_EQ(deleteButton()->opacity(), 120) << when;
    };
    uploadPhoto();
    choose({"btn_delete.png"});
    holdReplies(net::Command::DeleteProfilePhoto);
    press("btn_yes.png");
    step();
    expectResting("while the deletion is on its way");
    releaseReplies();
    settle();
    expectResting("once it is done");

    // The first deletion left the button disabled. Going through the choice of source enables it
    // again and gives the second deletion a photo to remove.
    uploadPhoto();
    server().failNext(2043, server::Error::Internal, 4);  // each sending
    choose({"btn_delete.png", "btn_yes.png"});
    EXPECT_EQ(failed.count, 1);
    expectResting("after a deletion that failed");
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
}

// The spinner stops the close, change and delete buttons, and nothing else: the boxes and sex choices stay
// free while a photo goes up, and once a deletion is asked for the photo may be changed before its answer.
TEST_F(Profile, TheSpinnerStopsOnlyTheCloseChangeAndDeleteButtons) {
    // Searches inside the editor and climbs to the control around the picture. ASSERT macros need
    // a function returning void, so a missing picture is reported with ADD_FAILURE and counts as
    // disabled.
    const auto enabled = [this](const char* what) {
        for (engine::Node* node = findNode(what, find<CProfileEditLayout>()); node; node = node->parent())
            if (auto* control = dynamic_cast<engine::ControlButton*>(node)) return control->isEnabled();
        ADD_FAILURE() << what << " is not on screen";
        return false;
    };
    // The free flag applies to the named controls; the edit boxes are expected to be enabled
    // whichever way it is set.
    const auto expectFree = [&](std::initializer_list<const char*> controls, bool free, const char* when) {
        for (const char* control : controls) EXPECT_EQ(enabled(control), free) << control << " " << when;
        for (engine::EditBox* box : findAll<engine::EditBox>()) EXPECT_TRUE(box->isEnabled()) << when;
    };
    edit();
    choose({"btn_change.png", "pop(s)_btn_ok.png"});
    holdReplies(net::Command::PhotoUploadKey);
    press("btn_gallery.png");
    step(2);
    ASSERT_TRUE(findNode("loading_ing.png", find<CProfileEditLayout>()));
    expectFree({"btn_close.png", "btn_change.png", "btn_delete.png"}, false, "while a photo goes up");
    expectFree({"male", "female"}, true, "while a photo goes up");
    releaseReplies();
    settle();

    choose({"btn_delete.png"});
    holdReplies(net::Command::DeleteProfilePhoto);
    press("btn_yes.png");
    step();
    ASSERT_TRUE(findNode("loading_ing.png", find<CProfileEditLayout>()));
    expectFree({"btn_close.png", "btn_delete.png"}, false, "while a deletion is answered");
    expectFree({"btn_change.png", "male", "female"}, true, "while a deletion is answered");
    releaseReplies();
    settle();
    // The delete button is left out here, because it stays disabled after a deletion even when the
    // spinner has gone.
    expectFree({"btn_close.png", "btn_change.png"}, true, "once it is answered");
}

// Only the spinner stops the editor's close button: it saves and closes from under the photo's warning too.
TEST_F(Profile, TheEditorClosesFromUnderThePhotosWarning) {
    edit();
    enter(kMessage, "Back soon");
    choose({"btn_change.png"});
    ASSERT_TRUE(findNode("pop(s)_btn_ok.png"));
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
    EXPECT_EQ(server().requestCount(2029), 1);
}

TEST_F(Profile, ANewPhotoAloneIsEnoughToSaveTheProfile) {
    edit();
    uploadPhoto();
    ASSERT_FALSE(account().photoUrl.empty());
    choose({"btn_close.png"});
    // No box was touched, so the save can come only from the new photo; closing an unchanged
    // editor sends nothing.
    EXPECT_EQ(server().requestCount(2029), 1);
    EXPECT_FALSE(isEditing());
}

TEST_F(Profile, AFailedUploadOrAForeignAddressLeavesTheEditorUsable) {
    engine::NotificationCenter::instance().removeAllObservers(CriticalNotiManager::sharedInstance());
    test::Heard failed("USER_POPUP_DISCONNECTION");
    edit();
    const std::string before = CProfileEditLayout::GetPhotoUrl();
    // An unusable reply where the upload expects its key ends the upload with one notice, and the
    // editor must still accept the presses that follow.
    server().answerNext(2034, server::Writer().string("not the key"));
    uploadPhoto();
    EXPECT_EQ(failed.count, 1);

    // Here the request itself succeeds, but the address it brings names a local file. The editor
    // refuses it, a second notice goes out, and the photo's address stays as it was before.
    server().answerNext(2043, server::Writer().string("file:///etc/passwd"));
    choose({"btn_delete.png", "btn_yes.png"});
    EXPECT_EQ(failed.count, 2);
    EXPECT_EQ(CProfileEditLayout::GetPhotoUrl(), before);
    choose({"btn_close.png"});
    EXPECT_FALSE(isEditing());
}

// The settings note that the photo was changed as soon as the server answers a deletion, also with an
// address that the editor then refuses to show.
TEST_F(Profile, TheAnswerToADeletionIsNotedInTheSettings) {
    engine::NotificationCenter::instance().removeAllObservers(CriticalNotiManager::sharedInstance());
    engine::UserDefaults& settings = engine::UserDefaults::instance();
    edit();
    for (const char* address : {"file:///etc/passwd", ""}) {
        // Cleared on each pass, so the mark left by the first answer cannot satisfy the check for
        // the second.
        settings.setBool("click_change_button", false);
        server().answerNext(2043, server::Writer().string(address));
        choose({"btn_delete.png", "btn_yes.png"});
        EXPECT_TRUE(settings.getBool("click_change_button")) << address;
    }
}

TEST_F(Profile, MayGoWhileAnUploadIsPending) {
    edit();
    choose({"btn_change.png", "pop(s)_btn_ok.png"});
    holdReplies(net::Command::PhotoUploadKey);
    press("btn_gallery.png");
    wait(1);
    // Removes the popup with its editor while the reply is still held, and the two frames after it
    // let the removal finish. The reply then arrives with no editor to receive it, and the account
    // must still have no photo.
    manager().RemoveAllPopup();
    step(2);
    releaseReplies();
    wait(1);
    EXPECT_TRUE(account().photoUrl.empty());
    EXPECT_FALSE(manager().IsExistPopup());
}

}  // namespace
