#include "core/notification_center.h"
#include "engine/audio.h"
#include "engine/user_defaults.h"
#include "net/bridges/social_records.h"
#include "popups/social/five_clicker.h"
#include "popups/social/gift_box.h"
#include "popups/social/invite_friends.h"
#include "popups/social/pictures.h"
#include "popups/social/send_gift.h"
#include "tests/popups/gifts/gift_stage.h"
#include "ui/images.h"

namespace {

using desktop::Outcome;

class Invitations : public test::GiftStage {
protected:
    void openList(bool guest = false) {
        user().m_IsSingleLogin = guest;
        open(CInviteFriendPopup::create(), PopupKind::InviteFriend);
        wait(1.5f);
    }
    CInviteFriendTableView& table() { return *find<CInviteFriendTableView>(); }
    // A picker of the invite table's sizes, shown on its own with a select-all mark and a send button.
    template <class Picker>
    Picker* showPicker() {
        const auto made = engine::make<Picker>();
        EXPECT_TRUE(made->init({836, 396}, {836, 113}, 20, 48));
        auto* picker = show(made);
        picker->SetCheckBoxAllComponent(show(engine::Node::create()));
        picker->SetButtonActionComponent(
            ui::addButton(&scene(), "common/popup/invite&gift/btn_send.png", {}, {}));
        return picker;
    }
    bool closes() {
        press("btn_close.png");
        wait(0.2f);
        return !manager().IsExistPopup();
    }
};

// An invited Facebook friend is known by the place in the list, as each load brings new invitation ids.
TEST_F(Invitations, InvitedFriendsStayOutOfTheNextListByTheirPlaces) {
    manager().showByKind(PopupKind::SelectInviteMethod);
    EXPECT_FALSE(findNode("/facebook.png"));
    manager().RemoveAllPopup();
    user().m_IsSingleLogin = false;
    open(CSelectInviteMethodPopup::create(), PopupKind::SelectInviteMethod);
    screenshot("invite_method");
    press("/facebook.png");
    wait(2);
    EXPECT_EQ(table().GetCheckedDataCount(), 6);
    press("selectall.png");
    tap(findNode("choice_0.png", findNode("Theo Marsh")->parent()));
    screenshot("invite_friends");
    // The name's lower-left corner stands 102 along and 7.8 up in its half's box, just right of the frame.
    const engine::Node* name = findNode("Theo Marsh");
    const engine::Rect nameBox = name->boundingBox();
    EXPECT_FLOAT_EQ(nameBox.x, 102);
    EXPECT_FLOAT_EQ(nameBox.y, 7.8f);
    EXPECT_GE(roomAfterPhoto(name->parent(), "box_pic.png"), 0);

    phone.social.invitation = Outcome::Fail;
    press("btn_send.png");
    wait(0.3f);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_EQ(dismiss(), "Please check your connection.");

    phone.social.invitation = Outcome::Succeed;
    for (auto& person : phone.social.friends) person.id = "9" + person.id;
    press("btn_send.png");
    wait(2);
    EXPECT_EQ(dismiss(), "Sent successfully.");
    EXPECT_FALSE(showsText("Theo Marsh"));
    std::vector<std::int64_t> keys;
    for (const auto& [key, person] : table().GetCheckedDataMap()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int64_t>{0, 2, 3, 4, 5}));
    // Each load writes the invitation id of every place in the list, the invited friend's too.
    EXPECT_EQ(engine::UserDefaults::instance().getString("INVITE_TOKEN_OF_USERID_1"), "9200000000000002");
    EXPECT_EQ(engine::UserDefaults::instance().getString("INVITE_TOKEN_OF_USERID_4"), "9200000000000005");

    press("btn_send.png");
    wait(2);
    dismiss();
    EXPECT_TRUE(showsText("None"));
    screenshot("invite_none");
    EXPECT_TRUE(closes());
}

// The popup tells its opener nothing, whichever way it goes; a composer's button closes it as its close
// button does, click and all.
TEST_F(Invitations, TheMethodPopupLeavesItsOpenerAlone) {
    struct Opener final : CSelectInviteMethodPopupDelegate {
        void touchEnable() override { ++heard; }
        void openInvitePopup(int) override { ++heard; }
        int heard = 0;
    };
    struct Case {
        const char* button;
        std::string notice;  // the desktop's, in place of the phone's composer
        int clicks;
    };
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) { clicks += path == ui::kClickSound; });
    user().m_IsSingleLogin = false;
    for (const Case& c : {Case{"/facebook.png", "(no message)", 1},
                          {"/sms.png", "The desktop version has no text messages.", 2},
                          {"/email.png", "The desktop version has no mail composer.", 2},
                          {"btn_close.png", "(no message)", 1}}) {
        Opener opener;
        const auto popup = open(CSelectInviteMethodPopup::create(), PopupKind::SelectInviteMethod);
        popup->SetDelegate(&opener);
        clicks = 0;
        press(c.button);
        wait(0.5f);
        EXPECT_EQ(clicks, c.clicks) << c.button;
        EXPECT_EQ(dismiss(), c.notice);
        manager().RemoveAllPopup();
        EXPECT_EQ(opener.heard, 0) << c.button;
    }
    engine::Audio::instance().setListener({});
}

// The recipients are the selected friends in the order of their places, each after a comma: Facebook's by
// the whole invitation id stored for the place, however long, and a guest's by their user index.
TEST_F(Invitations, TheRecipientsAreTheSelectedFriendsInOrder) {
    std::vector<std::string> sent;
    phone.setListener([&](std::string_view method, desktop::MethodTable::Arguments arguments) {
        if (method == "inviteFriends") sent.push_back(std::get<std::string>(arguments[0]));
    });
    const std::string longId(300, '7');
    phone.social.friends = {{"11", "Ann Lee"}, {longId, "Bo Dunn"}, {"33", "Cy Ward"}};
    openList();
    tap(findNode("choice_1.png", findNode("Ann Lee")->parent()));
    press("btn_send.png");
    wait(1);
    EXPECT_EQ(dismiss(), "Sent successfully.");

    manager().RemoveAllPopup();
    std::vector<server::PlayerId> ids;
    server().with([&](server::Books& books) {
        for (const char* name : {"Di", "Ed"}) {
            server::Player& friendOfMine = books.addPlayer();
            friendOfMine.nickname = name;
            ids.push_back(friendOfMine.id);
            server::befriend(books, user().m_UserIdx, friendOfMine.id);
        }
    });
    openList(true);
    std::string guests;
    for (const auto& [key, person] : table().GetCheckedDataMap()) guests += "," + std::to_string(key);
    ASSERT_NE(guests.find("," + std::to_string(ids[1])), std::string::npos);
    press("btn_send.png");
    wait(1);
    dismiss();
    phone.setListener({});
    EXPECT_EQ(sent, (std::vector<std::string>{"," + longId + ",33", guests}));
}

// With nobody selected the send button is off, and shows its one picture still.
TEST_F(Invitations, TheSendButtonHasOnePicture) {
    openList();
    press("selectall.png");
    wait(0.3f);
    EXPECT_EQ(table().GetCheckedDataCount(), 0);
    const engine::Node* picture = findNode("btn_send.png");
    ASSERT_TRUE(picture);
    const auto* send = dynamic_cast<const engine::ControlButton*>(picture->parent());
    ASSERT_TRUE(send);
    EXPECT_FALSE(send->isEnabled());
}

TEST_F(Invitations, SelectsAtMost48AndFetchesPhotosOnlyAtRest) {
    phone.social.friends.clear();
    for (int i = 0; i < 61; ++i)
        phone.social.friends.push_back({std::to_string(i), "Friend " + std::to_string(i)});
    openList();
    EXPECT_EQ(table().GetCheckedDataCount(), 48);
    EXPECT_EQ(findAll<CVMUrlImage>().size(), 8u);

    EXPECT_NE(log().find("LoadPhotoThread() /  is allive / 0\n"), std::string::npos);
    EXPECT_NE(log().find("LoadPhotoThread() /  END / 0\n"), std::string::npos);

    for (int i = 0; i < 20 && !showsText("Friend 60"); ++i) drag({480, 160}, {480, 500});
    EXPECT_TRUE(findAll<CVMUrlImage>().empty());
    EXPECT_NE(log().find("LoadPhotoThread() /  START / 60\n"), std::string::npos);
    EXPECT_EQ(log().find("LoadPhotoThread() /  END / 60\n"), std::string::npos);
    ASSERT_TRUE(waitUntil([&] { return !table().IsActionProcessing(); }));
    wait(0.3f);
    EXPECT_EQ(findAll<CVMUrlImage>().size(), 7u);
    EXPECT_NE(log().find("LoadPhotoThread() /  END / 60\n"), std::string::npos);
    tap(findNode("choice_0.png", findNode("Friend 60")->parent()));
    EXPECT_EQ(dismiss(), "You can select less than 50 friends at once.");
    EXPECT_EQ(table().GetCheckedDataCount(), 48);
}

// The list is asked for 0.3 s after the tap that opens the popup, the buttons are first judged 1.2 s after it
// (a timer started at 1 s, every 0.2 s), all counted from the frame after the tap, and a close comes 0.1 s
// after its tap; a popup over it holds none of them.
TEST_F(Invitations, ItsStepsKeepTheirTimesUnderAPopup) {
    user().m_IsSingleLogin = false;
    auto& defaults = engine::UserDefaults::instance();
    open(CSelectInviteMethodPopup::create(), PopupKind::SelectInviteMethod);
    defaults.setBool(CBaseSelectFriendTableView::kButtonsFree, true);
    press("/facebook.png");
    const engine::Ref<CInviteFriendPopup> popup = find<CInviteFriendPopup>();
    ASSERT_TRUE(popup);
    manager().ShowPopupTop(engine::make<CPopupBase>(), PopupKind::News);
    int frame = 0;
    while (defaults.getBool(CBaseSelectFriendTableView::kButtonsFree) && frame < 60) {
        step();
        ++frame;
    }
    EXPECT_EQ(frame, 18);
    auto* close = dynamic_cast<ui::Button*>(findNode("btn_close.png", popup.get())->parent());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->zOrder(), 1) << "beneath the list and its buttons";
    close->setEnabled(false);
    while (!close->isEnabled() && frame < 120) {
        step();
        ++frame;
    }
    EXPECT_EQ(frame, 72);
    manager().RemovePopup(PopupKind::News);
    wait(1);
    press("btn_close.png");  // the tenth of a second counts from the next frame
    manager().ShowPopupTop(engine::make<CPopupBase>(), PopupKind::News);
    step(5);
    EXPECT_TRUE(popup->isRunning());
    step();
    EXPECT_FALSE(popup->isRunning());
}

// The selection is judged 0.1 s after a batch, also when the batch comes with a reply or a notice: the
// social network's list and a guest's both come so.
TEST_F(Invitations, TheSelectionIsJudgedATenthOfASecondAfterTheListComes) {
    auto& defaults = engine::UserDefaults::instance();
    for (const bool guest : {false, true}) {
        user().m_IsSingleLogin = guest;
        manager().ShowPopup(CInviteFriendPopup::create(), PopupKind::InviteFriend);
        for (int frame = 0; (!find<CInviteFriendTableView>() || table().GetDataCount() == 0) && frame < 120;
             ++frame)
            step();
        ASSERT_GT(table().GetDataCount(), 0) << guest;
        ASSERT_FALSE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree)) << guest;
        step(5);
        EXPECT_FALSE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree)) << guest;
        step();
        EXPECT_TRUE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree)) << guest;
        manager().RemovePopupTop();
        wait(1);
    }
}

// A picker whose friends come at once, as the test lists them.
class ListedFriends : public CBaseSelectFriendTableView {
private:
    void LoadData(int, int) override { AddData({}); }
};

// With no friends at all: "None" at once, and the select-all mark and the popup's buttons 0.1 s later.
TEST_F(Invitations, AnEmptyListFreesThePopupsButtonsATenthOfASecondLater) {
    const auto made = engine::make<ListedFriends>();
    ASSERT_TRUE(made->init({836, 396}, {836, 113}, 20, 48));
    auto* picker = show(made);
    auto* mark = show(engine::Node::create());
    mark->setVisible(false);
    auto* send = ui::addButton(&scene(), "common/popup/invite&gift/btn_send.png", {}, {});
    picker->SetCheckBoxAllComponent(mark);
    picker->SetButtonActionComponent(send);
    auto& defaults = engine::UserDefaults::instance();
    ASSERT_TRUE(waitUntil([&] { return showsText("None"); }));
    EXPECT_FALSE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree));
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(send->isEnabled());
    step(5);
    EXPECT_FALSE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree));
    step();
    EXPECT_TRUE(defaults.getBool(CBaseSelectFriendTableView::kButtonsFree));
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(send->isEnabled());
}

// A picker given three friends at once.
class ThreeFriends : public CBaseSelectFriendTableView {
private:
    void LoadData(int, int) override {
        AddData({{.userIndex = 1, .userName = "Ann"}, {.userIndex = 2, .userName = "Bo"}, {.userIndex = 3}});
    }
};

// A row keeps at most 511 bytes of a name, 1023 of a photo address and 255 of an invitation's id, never
// cutting a character.
TEST_F(Invitations, ARowCutsLongTextsToItsFields) {
    class LongTexts : public CBaseSelectFriendTableView {
        void LoadData(int, int) override {
            std::string name = "AB";
            while (name.size() < 600) name += "\u00e9";  // byte 511 falls inside one
            AddData({{.userIndex = 1,
                      .userName = name,
                      .photoUrl = std::string(1100, 'p'),
                      .inviteId = std::string(300, '7')}});
        }
    };
    auto* picker = showPicker<LongTexts>();
    ASSERT_TRUE(waitUntil([&] { return picker->GetDataCount() > 0; }));
    picker->SetCheckedDataAll(false);
    ASSERT_EQ(picker->GetCheckedDataCount(), 0);
    picker->OnClickCheckBtn(0, 0, true);
    ASSERT_EQ(picker->GetCheckedDataCount(), 1);
    const s_select_data& row = *picker->GetCheckedDataMap().at(1);
    EXPECT_EQ(row.userName.size(), 510u);
    EXPECT_EQ(row.photoUrl.size(), 1023u);
    EXPECT_EQ(row.inviteId.size(), 255u);
}

// Each photo's worker looks at the time as it starts and then every 100 ms. The first load holds the photos
// back 500 ms, then 200 ms of rest: the look 800 ms after the rows came is the first to find it over.
TEST_F(Invitations, TheFirstPhotosComeAtTheirWorkersLookAfterTheFirstLoadsWait) {
    auto* picker = showPicker<ThreeFriends>();
    ASSERT_TRUE(waitUntil([&] { return picker->GetDataCount() > 0; }));
    const auto shown = [this] { return log().find("LoadPhotoThread() /  END / 1\n") != std::string::npos; };
    int frames = 0;
    for (; !shown() && frames < 120; ++frames) step();
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(timesLogged("LoadPhotoThread() /  is allive / 3"), 1);
}

// A picker whose later batches the test hands over.
class Batches : public CBaseSelectFriendTableView {
public:
    void add(const std::vector<s_select_data>& batch) { AddData(batch); }

private:
    void LoadData(int, int) override {
        AddData({{.userIndex = 1, .photoUrl = "http://photos/1.jpg"},
                 {.userIndex = popups::kMascotAccount, .photoUrl = "http://elsewhere/x.jpg"},
                 {.userIndex = popups::kHostessAccount, .photoUrl = "http://elsewhere/y.jpg"}});
    }
};

// The house accounts show their fixed pictures whatever address comes with them; once a gift has gone out,
// the next batch takes the place of the rows and the selection rather than joining them.
TEST_F(Invitations, HouseAccountsShowTheirOwnPicturesAndASentGiftStartsTheListAgain) {
    auto* picker = showPicker<Batches>();
    ASSERT_TRUE(waitUntil([&] { return findAll<CVMUrlImage>().size() == 3; }));
    std::vector<std::string> urls;
    for (const CVMUrlImage* photo : findAll<CVMUrlImage>()) urls.push_back(photo->url());
    const std::string mascot = popups::playerPicture(popups::kMascotAccount);
    const std::string hostess = popups::playerPicture(popups::kHostessAccount);
    EXPECT_TRUE(mascot.ends_with("/facebook/images/nilo.jpg")) << mascot;
    EXPECT_NE(hostess, mascot);
    EXPECT_THAT(urls, testing::UnorderedElementsAre("http://photos/1.jpg", mascot, hostess));

    picker->add({{.userIndex = 4}});
    EXPECT_EQ(picker->GetDataCount(), 4);
    wait(0.2f);
    auto& defaults = engine::UserDefaults::instance();
    defaults.setBool(CSendGiftPopup::kGiftSent, true);
    picker->add({{.userIndex = 5, .userName = "Eve"}, {.userIndex = 6}});
    EXPECT_FALSE(defaults.getBool(CSendGiftPopup::kGiftSent));
    EXPECT_EQ(picker->GetDataCount(), 2);
    std::vector<std::int64_t> selected;
    for (const auto& [userIndex, row] : picker->GetCheckedDataMap()) selected.push_back(userIndex);
    EXPECT_EQ(selected, (std::vector<std::int64_t>{5, 6}));
    wait(0.2f);
    EXPECT_TRUE(showsText("Eve"));
}

TEST_F(Invitations, SilenceDoesNotLockThePopupForGood) {
    phone.social.friendList = Outcome::NeverAnswer;
    openList();
    EXPECT_FALSE(closes());
    ASSERT_TRUE(waitUntil([&] { return showsText("Failed"); }));
    EXPECT_TRUE(closes());

    phone.social.invitation = Outcome::NeverAnswer;
    openList(true);
    EXPECT_TRUE(showsText("Nilo"));
    press("btn_send.png");
    ASSERT_TRUE(engine::isBusyIndicatorShown());
    ASSERT_TRUE(waitUntil([] { return !engine::isBusyIndicatorShown(); }, 60));
    EXPECT_TRUE(closes());
    EXPECT_TRUE(CInviteFriendPopup::GetAlreadyInvitedFriendList().empty());
}

// Once its close is taken, a list that Facebook still sends is not looked at: no invitation id is stored.
TEST_F(Invitations, AListThatComesAfterTheCloseIsLeftAlone) {
    phone.social.friendList = Outcome::NeverAnswer;
    openList();
    ASSERT_TRUE(waitUntil([&] { return showsText("Failed"); }));
    auto& defaults = engine::UserDefaults::instance();
    defaults.setString("INVITE_TOKEN_OF_USERID_0", "");
    press("btn_close.png");
    auto late = engine::make<net::InvitableFriends>();
    late->friends.push_back(CInviteFriendInfo::create());
    late->friends.back()->friendId = "200000000000099";
    core::post("USER_GET_INVITABLE_FRIENDS_SUCCESS", late);
    step(2);
    ASSERT_TRUE(manager().IsExistPopup()) << "still within its tenth of a second";
    EXPECT_EQ(defaults.getString("INVITE_TOKEN_OF_USERID_0"), "");
    EXPECT_EQ(table().GetDataCount(), 0);
}

// A guest's list keeps at most 512 bytes of a name or a photo address, cutting a name between characters;
// its rows carry no invitation id.
TEST_F(Invitations, AGuestsListCutsLongTextsToTheirFields) {
    std::string name = "A";
    while (name.size() < 600) name += "\u00e9";  // two bytes each, so byte 512 falls inside one
    const std::string photo = "http://pictures.invalid/" + std::string(600, 'p');
    server::PlayerId id = 0;
    server().with([&](server::Books& books) {
        server::Player& friendOfMine = books.addPlayer();
        friendOfMine.nickname = name;
        friendOfMine.photoUrl = photo;
        id = friendOfMine.id;
        server::befriend(books, user().m_UserIdx, id);
    });
    openList(true);
    const s_select_data* row = nullptr;
    for (const auto& [key, person] : table().GetCheckedDataMap())
        if (key == id) row = person;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->userName, name.substr(0, 511));
    EXPECT_EQ(row->photoUrl, photo.substr(0, 512));
    EXPECT_EQ(row->inviteId, "") << "a guest's friend is invited by the user index";
}

// Buttons whose screens name no sound of their own give the click, once; the gift box's tabs, and its way
// from the empty list to the send tab, stay silent.
TEST_F(Invitations, TheirButtonsClickOnce) {
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) { clicks += path == ui::kClickSound; });
    const auto clicksOf = [&](const char* what) {
        const int before = clicks;
        press(what);
        wait(0.3f);
        return clicks - before;
    };
    openList();
    // Selecting all, or none, is silent; a friend's check button clicks.
    EXPECT_EQ(clicksOf("selectall.png"), 0);
    EXPECT_EQ(table().GetCheckedDataCount(), 0) << "the list came all selected";
    EXPECT_EQ(clicksOf("choice_0.png"), 1);
    EXPECT_EQ(table().GetCheckedDataCount(), 1);
    manager().RemoveAllPopup();

    open(CGiftBoxPopup::create(2), PopupKind::GiftBox);
    settle();
    EXPECT_EQ(clicksOf("btn_send_gift.png"), 0);
    EXPECT_TRUE(findNode("img_scratchandwin.png"));
    EXPECT_EQ(clicksOf("title_tab_collectgifts_off.png"), 0);
    manager().RemoveAllPopup();

    open(CFiveClickerPopup::create(0), PopupKind::FiveClicker);
    EXPECT_EQ(clicksOf("FiveClicker/btn_close.png"), 1);
    EXPECT_FALSE(manager().IsExistPopup());
    engine::Audio::instance().setListener({});
}

// Their close buttons take a touch on their picture only: one just below it, still near its middle, does not
// close them.
TEST_F(Invitations, TheGiftBoxAndSharedPostCloseOnlyOnTheirCloseButtons) {
    const std::pair<std::function<engine::Ref<CPopupBase>()>, PopupKind> kPopups[]{
        {[] { return CGiftBoxPopup::create(0); }, PopupKind::GiftBox},
        {[] { return CFiveClickerPopup::create(1); }, PopupKind::FiveClicker},
    };
    for (const auto& [create, kind] : kPopups) {
        open(create(), kind);
        const engine::Node* close = findNode("common/btn_close.png");
        ASSERT_TRUE(close);
        const engine::Rect bounds = close->worldBoundingBox();
        tap(engine::Vec2{bounds.center().x, bounds.y - 8});
        settle();
        EXPECT_TRUE(manager().IsExistPopup(kind)) << static_cast<int>(kind);
        press("common/btn_close.png");
        settle();
        EXPECT_FALSE(manager().IsExistPopup(kind)) << static_cast<int>(kind);
    }
}

using SharedPost = test::GiftStage;

TEST_F(SharedPost, PaysItsFirstClickersOnceThroughTheGiftBox) {
    const auto owner = joinAs("owner", true);
    const test::PeerReply posted = owner->ask(2058, owner->body().tinyInt(2).tinyInt(1));
    server::Reader post = posted.fields();
    post.tinyInt();
    const std::string code = post.string();
    const auto click = [&](test::Peer& peer) {
        return peer.ask(2059, peer.body().string(code)).fields().tinyInt();
    };
    EXPECT_EQ(click(*owner), 4);
    for (const char* name : {"a", "b"}) EXPECT_EQ(click(*joinAs(name, false)), 6);

    const auto follow = [&](const std::string& link, const char* expected, const char* also = nullptr) {
        network().CheckShareCode(link);
        settle();
        EXPECT_TRUE(showsText(expected)) << expected;
        if (also) {
            EXPECT_TRUE(showsText(also)) << also;
        }
        screenshot(std::string("shared_post_") + expected[0]);
        press("FiveClicker/btn_close.png");
        EXPECT_EQ(user().m_FiveClickerOwnerName, "");
    };
    follow(code, "3rd", "'spost");
    follow(code, "You have already clicked on");
    follow("nonsense", "An unknown error");
    for (const char* name : {"c", "d"}) click(*joinAs(name, false));
    EXPECT_EQ(click(*joinAs("late", false)), 5);

    EXPECT_EQ(user().m_Coin, server::Books::kStartingChips);
    manager().showByKind(PopupKind::GiftBox, 2);
    wait(0.4f);
    settle();
    EXPECT_EQ(user().m_GiftCount, 1);
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), "50,000 chips!");
}

// Each result shows its own pictures and words, the owner's name, the count and the chips among them in gold;
// a count of none leaves its place empty, and a result the game does not know shows the frame alone.
TEST_F(SharedPost, TellsEachResultInItsPicturesAndWords) {
    using engine::Color, engine::Label, engine::Node;
    user().m_FiveClickerValue1 = 1234;
    user().m_FiveClickerValue2 = 0;
    user().m_FiveClickerOwnerName = "Zed";
    const struct {
        int code;
        const char* gift;
        const char* title;
        const char* lines;  // the runs of each line, | between them, the gold ones in []
    } kResults[] = {
        {0, "img_fri_gift.png", "title_fri_gift_02error.png",
         "An unknown error has occured/Please try another post for bonus chips."},
        {1, "img_thanks_gift.png", "title_thanks_gift.png",
         "You are the |[]| person to click on |[Zed]|'spost/[$1,234]| bonus chips are just added to your "
         "inbox./You can collect them in your |[inbox]| whenever you want."},
        {2, "img_thanks_gift.png", "title_thanks_gift.png",
         "[]| people already clicked on |[Zed]|'s post/but we still sent |[$1,234]| bonus chips to your "
         "inbox/"
         "You can collect them in your |[inbox]| whenever you want."},
        {3, "img_fri_gift.png", "title_fri_gift_04click.png",
         "You have already clicked on |[Zed]|'s post/Please try another post for bonus chips."},
        {4, "img_fri_gift.png", "title_fri_gift_04click.png",
         "You can't collect bonus chips from own post/Please try another post for bonus chips."},
        {5, "img_fri_gift.png", "title_fri_gift_01sorry.png",
         "[]| people already clicked on |[Zed]|'s post/Please try another post for bonus chips."},
        {6, "img_thanks_gift.png", "title_thanks_gift.png",
         "Sorry but you must be |[Zed]|'s post/to collect full amount of share from this post"},
        {7, "img_fri_gift.png", nullptr, ""},
    };
    for (const auto& [code, gift, title, lines] : kResults) {
        open(CFiveClickerPopup::create(code), PopupKind::FiveClicker);
        EXPECT_TRUE(findNode(gift)) << code;
        Node* box = findNode("img_txtbox.png");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->children().size(),
                  title ? 1 + std::ranges::count(std::string_view(lines), '/') + 1 : 0)
            << code;
        if (title) {
            EXPECT_TRUE(findNode(title, box)) << code;
        }
        std::string shown;
        for (const auto& line : box->children()) {
            if (line->children().empty()) continue;
            if (!shown.empty()) shown += "/";
            for (std::string_view gap; const auto& run : line->children()) {
                const auto* text = dynamic_cast<const Label*>(run.get());
                ASSERT_TRUE(text);
                const bool gold = text->color() == Color{255, 211, 0};
                if (!gold && text->text().empty()) continue;
                shown.append(gap).append(gold ? "[" + text->text() + "]" : text->text());
                gap = "|";
            }
        }
        EXPECT_EQ(shown, lines) << code;
        // The chips stand on the frame as well for a reward.
        const bool rewarded = std::string_view(gift) == "img_thanks_gift.png";
        EXPECT_EQ(std::ranges::count_if(findAll<Label>(findNode("bg_pop_785.png")),
                                        [](const Label* text) { return text->text() == "$1,234"; }),
                  rewarded ? (code == 6 ? 1 : 2) : 0)
            << code;
        manager().RemoveAllPopup();
        settle();
    }
}

}  // namespace
