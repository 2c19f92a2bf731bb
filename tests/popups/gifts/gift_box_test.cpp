#include "popups/social/gift_box.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/settings.h"
#include "engine/audio.h"
#include "engine/color_layer.h"
#include "engine/files.h"
#include "net/web/downloader.h"
#include "popups/social/friends_popup.h"
#include "popups/social/pictures.h"
#include "popups/social/send_gift.h"
#include "server/families/gifts.h"
#include "tests/popups/gifts/gift_stage.h"
#include "ui/images.h"
#include "ui/text.h"

namespace {

using engine::Ref;
using net::Command;
using server::Gift;

constexpr Money kStart = server::Books::kStartingChips;

class GiftBox : public test::GiftStage {
protected:
    Ref<CGiftBoxPopup> openWith(const std::vector<Gift>& gifts) {
        arrange([&](server::Books& books, server::Player& player) {
            for (const Gift& gift : gifts) server::deliver(books, player.id, gift);
        });
        const auto box = open(CGiftBoxPopup::create(2), PopupKind::GiftBox);
        settle();
        return box;
    }

    // A VIP card gift of 1,000 chips, opened: its four cards.
    std::vector<engine::Node*> openVipCards(Ref<CGiftBoxPopup>& box) {
        box = openWith({{.kind = Gift::VipSurprise, .chips = 1000, .message = "Level up"}});
        press("btn_collect.png");
        settle();
        return tappableButtons(box.get());
    }

    void addFriend(const std::string& name, const std::string& photo) {
        server().with([&](server::Books& books) {
            server::Player& friendOfMine = books.addPlayer();
            friendOfMine.nickname = name;
            friendOfMine.photoUrl = photo;
            server::befriend(books, user().m_UserIdx, friendOfMine.id);
        });
    }

    void openSendList() {
        open(CGiftBoxPopup::create(0), PopupKind::GiftBox);
        screenshot("gift_box_send");
        press("img_scratchandwin.png");
        settle();
    }

    // A digit for each gift's kind, and a bar for each header.
    static std::string outline(const CGiftBoxPopup& box) {
        std::string text;
        for (const auto& row : box.giftList()) text += row.isHeader ? "|" : std::to_string(row.giftKind);
        return text;
    }

    // Where a node comes in the drawing of the box, shown or not: each node before its children, the children
    // by their depth; -1 for a node that is not in it.
    static int drawnIn(const engine::Node& box, const engine::Node* node) {
        int at = 0;
        const auto find = [&](const auto& self, const engine::Node& from) -> bool {
            if (&from == node) return true;
            ++at;
            return std::ranges::any_of(from.childrenView(),
                                       [&](const auto& child) { return self(self, *child); });
        };
        return find(find, box) ? at : -1;
    }

    // The touch priority of the button that shows the node.
    static int priorityOf(const engine::Node* from) {
        for (const engine::Node* node = from; node; node = node->parent()) {
            if (const auto* button = dynamic_cast<const engine::ControlButton*>(node))
                return button->touchPriority();
        }
        return 0;
    }

    void expectGain(Money chips) {
        EXPECT_EQ(user().m_Coin, kStart + chips);
        EXPECT_EQ(user().m_ServerCoin, kStart + chips);
        EXPECT_EQ(account().balance(), kStart + chips);
    }
};

TEST_F(GiftBox, AGiftTravelsBetweenTwoPlayersOnceADay) {
    const auto peer = joinAs("bob", true);
    const auto stranger = joinAs("eve", false);
    const auto sendGift = [](test::Peer& from) {
        return from.ask(2005, from.body().string("mobile").bigInt(user().m_UserIdx).tinyInt(5)).error;
    };
    EXPECT_EQ(sendGift(*stranger), server::Error::Invalid);
    EXPECT_EQ(sendGift(*peer), server::Error::None);
    EXPECT_EQ(sendGift(*peer), server::Error::None);

    openSendList();
    auto slots = findAll<CSendGiftItem>();
    ASSERT_EQ(slots.size(), 3u);
    press("check_selectall_off.png");
    press("btn_collectgift_send.png");
    EXPECT_TRUE(network().isIdle());
    tap(findNode("icon_plus.png", slots.back()));
    screenshot("send_gift");
    // The name starts just right of the photo's frame.
    EXPECT_NEAR(roomAfterPhoto(slots.front(), "profile_frame_66.png"), 4.6f, 0.01f);
    press("btn_collectgift_send.png");
    settle();
    EXPECT_EQ(dismiss(), "A gift was sent successfully.");
    EXPECT_EQ(findAll<CSendGiftItem>().size(), 2u);

    const test::PeerReply list = peer->ask(2060, peer->body());
    server::Reader fields = list.fields();
    ASSERT_EQ(fields.integer(), 1);
    fields.shortInt();
    const std::int64_t gift = fields.bigInt();
    const auto collect = [&](test::Peer& as) {
        return as.ask(2008, as.body().bigInt(gift)).fields().bigInt();
    };
    EXPECT_EQ(collect(*stranger), 0);
    EXPECT_GT(collect(*peer), 0);
    EXPECT_EQ(collect(*peer), 0);

    press("btn_close.png");
    press("title_tab_collectgifts_off.png");
    settle();
    const auto& rows = find<CGiftBoxPopup>()->giftList();
    ASSERT_EQ(rows.size(), 2u);
    const Money chips = rows.back().amount;
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), CMiscFunc::MakePriceString(chips) + " chips!");
    EXPECT_TRUE(findNode("img_collectgift_noting.png"));
    EXPECT_FALSE(findNode("btn_invite_friends.png"));
    screenshot("gift_box_empty");
    EXPECT_EQ(user().m_Coin, kStart);
    press("btn_close.png");
    expectGain(chips);
    EXPECT_THAT(log(), testing::HasSubstr("~CGiftBoxPopup()"));
}

// Two players who meet through a request gift each other, each through the screens of the game on one side.
TEST_F(GiftBox, APlayerWhoAsksBecomesAFriendAndTheyGiftEachOther) {
    const auto peer = joinAs("zoe", false);
    const auto giftsOf = [](test::Peer& player) {
        const test::PeerReply list = player.ask(2060, player.body());
        server::Reader fields = list.fields();
        fields.integer();
        std::vector<std::int64_t> gifts(fields.shortInt());
        for (std::int64_t& gift : gifts) {
            gift = fields.bigInt();
            fields.tinyInt();
            fields.integer();
            for (int text = 0; text < 4; ++text) fields.string();
        }
        return gifts;
    };
    EXPECT_EQ(peer->ask(2047, peer->body().bigInt(user().m_UserIdx).tinyInt(1)).fields().tinyInt(), 1);

    user().SetFreshmanCheck(true);
    open(CNewFriendPopup::create(), PopupKind::NewFriend);
    settle();
    // On that tab, taps the button in the peer's row and takes the answer away.
    const auto tapInPeersRow = [&](const char* tab, const char* button, const char* answer) {
        press(tab);
        settle();
        wait(0.5f);
        CFriendCell* row = nullptr;
        for (CFriendCell* each : find<popups::FriendRows>()->rows())
            if (each->GetCellUserIdx() == peer->player) row = each;
        ASSERT_TRUE(row) << tab;
        ASSERT_TRUE(tap(findNode(button, row)));
        settle();
        EXPECT_TRUE(showsText(answer)) << answer;
        press("btn_ok.png");
    };
    tapInPeersRow("title_tab_requests_off.png", "btn_accept.png", "Success!");
    tapInPeersRow("title_tab_friends_off.png", "btn_send_on_single.png", "A gift was sent successfully.");
    manager().RemoveAllPopup();

    const std::vector<std::int64_t> received = giftsOf(*peer);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_GT(peer->ask(2008, peer->body().bigInt(received.front())).fields().bigInt(), 0);
    EXPECT_TRUE(giftsOf(*peer).empty());

    EXPECT_EQ(peer->ask(2005, peer->body().string("mobile").bigInt(user().m_UserIdx).tinyInt(4)).error,
              server::Error::None);
    const auto box = open(CGiftBoxPopup::create(2), PopupKind::GiftBox);
    settle();
    ASSERT_EQ(outline(*box), "|0");
    EXPECT_EQ(box->giftList().back().senderName, server().player(peer->player).nickname);
    const Money chips = box->giftList().back().amount;
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), CMiscFunc::MakePriceString(chips) + " chips!");
    press("btn_close.png");
    expectGain(chips);
}

TEST_F(GiftBox, SendsToEverybodySelectedAndSurvivesClosingMeanwhile) {
    openSendList();
    press("btn_collectgift_send.png");
    settle();
    EXPECT_EQ(dismiss(), "2 gifts were sent successfully.");
    EXPECT_TRUE(findNode("cm_none.png"));
    screenshot("send_gift_empty");
    press("btn_close.png");

    holdReplies(Command::SendGiftList);
    press("img_goldenegg.png");
    press("btn_close.png");
    press("btn_close.png");
    releaseReplies();
    settle();
    EXPECT_FALSE(manager().IsExistPopup());
}

// The spinner turns over the empty list's picture and plates, and under its buttons; a guest, who cannot
// invite, has the send button alone in the middle.
TEST_F(GiftBox, TheSpinnerTurnsUnderTheEmptyListsButtons) {
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest);
        user().m_IsSingleLogin = guest;
        holdReplies(Command::CollectGiftInfo);
        const auto box = open(CGiftBoxPopup::create(2), PopupKind::GiftBox);
        step();
        const engine::Node* spinner = findNode(ui::kSpinner, box.get());
        ASSERT_TRUE(spinner);
        releaseReplies();
        settle();
        const engine::Node* panel = findNode("bg(tab)_904x604.png", box.get());
        const engine::Node* send = findNode("btn_send_gift.png", box.get());
        const engine::Node* invite = findNode("btn_invite_friends.png", box.get());
        ASSERT_TRUE(panel && send && !spinner->isVisible());
        ASSERT_EQ(invite == nullptr, guest);
        const float middle = panel->contentSize().width / 2;
        EXPECT_EQ(send->parent()->position(), (engine::Vec2{guest ? middle : middle - 170, 70}));
        std::vector order{drawnIn(*box, findNode("img_collectgift_noting.png", box.get())),
                          drawnIn(*box, findNode("btn_back.png", box.get())), drawnIn(*box, spinner),
                          drawnIn(*box, send)};
        if (invite) {
            EXPECT_EQ(invite->parent()->position(), (engine::Vec2{middle + 170, 70}));
            order.push_back(drawnIn(*box, invite));
        }
        EXPECT_TRUE(std::ranges::is_sorted(order) && order.front() >= 0) << testing::PrintToString(order);
        manager().RemoveAllPopup();
        settle();
    }
}

// Once a list of friends to send to has gone, a picture that comes is handed to nobody, and the next one
// asked for comes again.
TEST_F(GiftBox, APictureThatComesOnceTheSendListHasGoneIsHandedToNobody) {
    const auto cached = [&](const std::string& name) {
        const std::string url = server().webUrl() + "/" + name;
        engine::writeFileAtomically(HTTPDownloader::getLocalURL(url), "x");
        return url;
    };
    int late = 0;
    int next = 0;
    auto list = CSendGiftScrollTable::create({600, 420}, {300, 105});
    HTTPDownloader::sharedInstance()->addRequest({{"url", cached("late")}},
                                                 [&](const net::TextMap&) { ++late; });
    list = nullptr;
    wait(1);
    EXPECT_EQ(late, 0);
    HTTPDownloader::sharedInstance()->addRequest({{"url", cached("next")}},
                                                 [&](const net::TextMap&) { ++next; });
    wait(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(next, 1);
}

// The buttons click as they are pressed; the tabs, and the empty list's way to the send tab, are silent.
TEST_F(GiftBox, OnlyTheButtonsThatActClick) {
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) { clicks += path == ui::kClickSound; });
    openWith({});
    const std::pair<const char*, int> kPresses[]{
        {"btn_send_gift.png", 0},
        {"title_tab_collectgifts_off.png", 0},
        {"title_tab_sendgift_off.png", 0},
        {"img_goldenegg.png", 1},
        {"btn_close.png", 1},
        {"btn_close.png", 1},
    };
    for (const auto& [button, expected] : kPresses) {
        const int before = clicks;
        press(button);
        settle();
        EXPECT_EQ(clicks - before, expected) << button;
    }
    EXPECT_FALSE(manager().IsExistPopup());
    engine::Audio::instance().setListener({});
}

// Select-all grows under the finger like the send button.
TEST_F(GiftBox, SelectAllGrowsUnderTheFinger) {
    openSendList();
    EXPECT_GT(test::heldScale(findNode("check_selectall_off.png")), 1);
    manager().RemoveAllPopup();
}

TEST_F(GiftBox, GroupsByKindAndCollectsAllRegularGifts) {
    const auto box = openWith({{server::kMascot, Gift::Regular, 1000, "Here is a Golden Egg for you!"},
                               {.kind = Gift::News, .chips = 50, .message = "A new machine has arrived"},
                               {.kind = static_cast<Gift::Kind>(7), .chips = 1},
                               {server::kHostess, Gift::Regular, 2500, "Good luck!"}});
    EXPECT_EQ(outline(*box), "|1|00");
    EXPECT_EQ(user().m_GiftCount, 3);
    screenshot("gift_box_collect");

    press("btn_collect_all(kategorie).png");
    settle();
    EXPECT_EQ(dismiss(), "3,500 Chips from 2 gifts!");
    wait(1.1f);
    settle();
    EXPECT_EQ(outline(*box), "|1");
    manager().RemoveAllPopup();
    expectGain(3500);
}

// A gift's text is read into a field of 1024 bytes, which holds it with the sender's zero byte and one more;
// a longer one is left out, and the gift shows no message.
TEST_F(GiftBox, AMessageTooLongForItsFieldIsLeftOut) {
    const std::string fits(1022, 'x');
    const auto box = openWith({{.kind = Gift::VipSurprise, .chips = 10, .message = fits},
                               {.kind = Gift::VipSurprise, .chips = 20, .message = fits + "!"}});
    std::multiset<std::size_t> lengths;
    for (const auto& row : box->giftList()) {
        if (!row.isHeader) lengths.insert(row.message.size());
    }
    EXPECT_EQ(lengths, (std::multiset<std::size_t>{0, 1022}));
    manager().RemoveAllPopup();
}

// A gift's collect button takes the touch ahead of the list (INT_MIN + 99), the headers' collect-all with it.
TEST_F(GiftBox, AGiftsCollectButtonTakesTheTouchAheadOfTheList) {
    openWith({{server::kHostess, Gift::Regular, 2500, "Good luck!"}});
    EXPECT_EQ(priorityOf(findNode("btn_collect.png")), INT_MIN + 98);
    EXPECT_EQ(priorityOf(findNode("btn_collect_all(kategorie).png")), INT_MIN + 99);
    manager().RemoveAllPopup();
}

// A friend's photo lies over its frame.
TEST_F(GiftBox, TheSendListsPhotoLiesOverItsFrame) {
    joinAs("bob", true);
    openSendList();
    const auto slots = findAll<CSendGiftItem>();
    ASSERT_FALSE(slots.empty());
    const engine::Node* frame = findNode("profile_frame_66.png", slots.front());
    const engine::Node* photo = find<CVMUrlImage>(slots.front());
    ASSERT_TRUE(frame && photo);
    EXPECT_GT(drawnIn(*slots.front(), photo), drawnIn(*slots.front(), frame));
    manager().RemoveAllPopup();
}

// A gift whose request is dropped before it goes out fails as a lost one does, and the list comes back to
// send it again.
TEST_F(GiftBox, ASendDroppedFromTheQueueFailsAndReloadsTheList) {
    joinAs("bob", true);
    openSendList();
    const std::size_t friends = findAll<CSendGiftItem>().size();
    screenshot("send_gift_list");
    engine::Node* send = findNode("btn_collectgift_send.png");
    while (send && !dynamic_cast<engine::ControlButton*>(send)) send = send->parent();
    ASSERT_TRUE(send);
    // Pressed without a frame passing, so that the request is still queued.
    static_cast<engine::ControlButton*>(send)->sendEvent(engine::ControlEvent::TouchUpInside);
    ASSERT_TRUE(network().CheckQueueRequest(Command::SendGiftToAll));
    network().DeleteQueueRequest(Command::SendGiftToAll);
    settle();
    EXPECT_EQ(dismiss(), "Please check your connection.");
    settle();
    ASSERT_EQ(findAll<CSendGiftItem>().size(), friends);
    press("btn_collectgift_send.png");
    settle();
    EXPECT_EQ(dismiss(), std::to_string(friends) + " gifts were sent successfully.");
    manager().RemoveAllPopup();
}

// Three friends fill the first three slots, all selected, under the all-selected mark; the mark follows a
// slot's check on the frame after it is pressed.
TEST_F(GiftBox, TheAllSelectedMarkFollowsTheSlotsAFrameLater) {
    joinAs("bob", true);
    openSendList();
    const auto slots = findAll<CSendGiftItem>();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(slots, &CSendGiftItem::IsChecked));
    engine::Node* mark = nullptr;
    for (const auto& child : findNode("bg_904x604.png", find<CSendGiftPopup>())->childrenView()) {
        if (findNode("icon_check.png", child.get()) == child.get()) mark = child.get();
    }
    ASSERT_TRUE(mark && mark->isVisible());
    auto* check = find<engine::ControlButton>(slots[1]);
    ASSERT_TRUE(check);
    for (const bool checked : {false, true}) {
        check->sendEvent(engine::ControlEvent::TouchUpInside);
        EXPECT_EQ(slots[1]->IsChecked(), checked);
        EXPECT_EQ(mark->isVisible(), !checked);
        step();
        EXPECT_EQ(mark->isVisible(), checked);
    }
    manager().RemoveAllPopup();
}

// A friend without a picture to fetch, or whose picture cannot be fetched or is no picture, has an empty
// frame; one whose picture comes has it in the frame. The pictures are kept with the game's files, not among
// the temporary ones that each start clears: one kept from before shows though its address answers no more,
// and one fetched now is there for the next time.
TEST_F(GiftBox, TheSendListShowsOnlyThePicturesThatCome) {
    const std::pair<const char*, std::string> kFriends[]{
        {"unsafe", "file:///etc/passwd"},
        {"missing", server().webUrl() + "/missing.png"},
        {"garbled", server().webUrl() + "/garbled.png"},
        {"kept", server().webUrl() + "/gone.png"},
        {"pictured", server().webUrl() + "/adverts/shop_banner.png"}};
    for (const auto& [name, photo] : kFriends) addFriend(name, photo);
    engine::writeFileAtomically(HTTPDownloader::getLocalURL(kFriends[2].second), "not a picture");
    const std::optional<std::string> picture = engine::Files::instance().readAsset(popups::kDefaultPhoto);
    ASSERT_TRUE(picture);
    engine::writeFileAtomically(HTTPDownloader::getLocalURL(kFriends[3].second), *picture);
    user().m_IsSingleLogin = true;
    openSendList();
    wait(2);
    std::map<std::string, bool> shown;
    for (CSendGiftItem* item : findAll<CSendGiftItem>()) {
        const auto* photo = find<CVMUrlImage>(item);
        const std::string name = find<engine::Label>(item)->text();
        if (std::ranges::any_of(kFriends, [&](const auto& each) { return name == each.first; }))
            shown[name] = photo && !photo->contentSize().isEmpty();
    }
    EXPECT_EQ(
        shown,
        (std::map<std::string, bool>{
            {"garbled", false}, {"kept", true}, {"missing", false}, {"pictured", true}, {"unsafe", false}}));
    EXPECT_TRUE(std::filesystem::exists(HTTPDownloader::getLocalURL(kFriends[4].second)));
    manager().RemoveAllPopup();
}

// A slot that has been given another friend before its first friend's picture came does not show that
// picture.
TEST_F(GiftBox, ASendSlotShowsOnlyItsOwnFriendsPicture) {
    const std::string url = server().webUrl() + "/earlier.png";
    const std::optional<std::string> picture = engine::Files::instance().readAsset(popups::kDefaultPhoto);
    ASSERT_TRUE(picture);
    engine::writeFileAtomically(HTTPDownloader::getLocalURL(url), *picture);
    const auto slot = CSendGiftItem::create();
    slot->SetItemInfo(1, "first", url);
    slot->SetItemInfo(2, "second", "");
    wait(1);
    EXPECT_EQ(find<CVMUrlImage>(slot.get()), nullptr);
    slot->SetItemInfo(1, "first", url);
    wait(1);
    EXPECT_NE(find<CVMUrlImage>(slot.get()), nullptr);
}

// A guest is sent the friends' picture addresses, a player of the social network their ids there, which
// become the network's 60 x 60 pictures; the two house accounts have their own pictures either way.
TEST_F(GiftBox, TheSendListsPicturesComeFromTheAddressesOrTheIds) {
    const std::string address = "http://pictures.invalid/bob.png";
    server().with([&](server::Books& books) {
        server::Player& bob = books.addPlayer();
        bob.nickname = "bob";
        bob.photoUrl = address;
        bob.socialId = "4242";
        server::befriend(books, user().m_UserIdx, bob.id);
    });
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest);
        user().m_IsSingleLogin = guest;
        openSendList();
        std::map<std::string, std::string> photos;
        for (CSendGiftItem* item : findAll<CSendGiftItem>())
            photos[find<engine::Label>(item)->text()] = item->GetPhotoUrl();
        EXPECT_EQ(photos["bob"],
                  guest ? address : core::settings().socialPicture("4242", "width=60&height=60"));
        for (const server::PlayerId house : {server::kHostess, server::kMascot})
            EXPECT_EQ(photos[server().player(house).nickname], popups::playerPicture(house));
        manager().RemoveAllPopup();
        settle();
    }
}

// The send list keeps at most 512 bytes of a friend's name or picture address, never cutting a character.
TEST_F(GiftBox, TheSendListCutsLongTextsToTheirFields) {
    std::string name = "A";
    while (name.size() < 600) name += "\u00e9";  // two bytes each, so byte 512 falls inside one
    const std::string photo = "http://pictures.invalid/" + std::string(600, 'p');
    addFriend(name, photo);
    user().m_IsSingleLogin = true;
    openSendList();
    CSendGiftItem* slot = nullptr;
    for (CSendGiftItem* item : findAll<CSendGiftItem>()) {
        if (const auto* label = find<engine::Label>(item); label && label->text().starts_with("A\u00e9"))
            slot = item;
    }
    ASSERT_TRUE(slot);
    EXPECT_EQ(find<engine::Label>(slot)->text(), name.substr(0, 511));
    EXPECT_EQ(slot->GetPhotoUrl(), photo.substr(0, 512));
    manager().RemoveAllPopup();
}

// A slot's check button and the close button take the touch ahead of the grid (INT_MIN + 99).
TEST_F(GiftBox, TheSendListsButtonsTakeTheTouchAheadOfTheGrid) {
    joinAs("bob", true);
    openSendList();
    EXPECT_EQ(priorityOf(findNode("icon_check.png", findAll<CSendGiftItem>().front())), INT_MIN + 70);
    EXPECT_EQ(priorityOf(findNode("btn_close.png", find<CSendGiftPopup>())), INT_MIN + 60);
    manager().RemoveAllPopup();
}

// A friend list cut short is taken for one that did not come: nobody in the grid, and "Failed".
TEST_F(GiftBox, ASendListCutShortReadsAsFailed) {
    server::Writer body;
    body.shortInt(2).bigInt(777).string("Ann").string("");
    server().answerNext(static_cast<int>(Command::SendGiftList), body);
    openSendList();
    EXPECT_TRUE(findAll<CSendGiftItem>().empty());
    EXPECT_TRUE(showsText("Failed"));
    manager().RemoveAllPopup();
}

// The close button takes a touch on its picture only: one just below it, still near its middle, leaves the
// list open.
TEST_F(GiftBox, TheSendListClosesOnlyOnItsCloseButton) {
    openSendList();
    const engine::Node* close = findNode("btn_close.png", find<CSendGiftPopup>());
    ASSERT_TRUE(close);
    const engine::Rect bounds = close->worldBoundingBox();
    tap(engine::Vec2{bounds.center().x, bounds.y - 8});
    settle();
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::SendGift));
    tap(bounds.center());
    settle();
    EXPECT_FALSE(manager().IsExistPopup(PopupKind::SendGift));
    manager().RemoveAllPopup();
}

// Close at 1 over the inner box, the grid at 9 in it, then select-all, its mark and send at 11, 12 and 13.
TEST_F(GiftBox, TheSendListsControlsStandAtTheirDepths) {
    joinAs("bob", true);
    openSendList();
    CSendGiftPopup* popup = find<CSendGiftPopup>();
    const auto depthOf = [](const engine::Node* from) {
        for (const engine::Node* node = from; node; node = node->parent()) {
            if (dynamic_cast<const engine::ControlButton*>(node)) return node->zOrder();
        }
        return from ? from->zOrder() : -1;
    };
    EXPECT_EQ(depthOf(findNode("btn_close.png", popup)), 1);
    EXPECT_EQ(depthOf(find<CSendGiftScrollTable>()), 9);
    EXPECT_EQ(depthOf(findNode("check_selectall_off.png", popup)), 11);
    EXPECT_EQ(depthOf(findNode("btn_collectgift_send.png", popup)), 13);
    // The mark is the panel's own picture; the slots' check buttons show the same one.
    engine::Node* mark = nullptr;
    for (const auto& child : findNode("bg_904x604.png", popup)->childrenView()) {
        if (findNode("icon_check.png", child.get()) == child.get()) mark = child.get();
    }
    EXPECT_EQ(depthOf(mark), 12);
    manager().RemoveAllPopup();
}

// The shadow lies over the list at 1000; a header's picture and a photo's frame stand at 10, the photo at 9.
TEST_F(GiftBox, TheCollectListsPicturesStandAtTheirDepths) {
    openWith({{server::kMascot, Gift::Regular, 1000, "Good luck!"}});
    const auto depthOf = [](const engine::Node* node) { return node ? node->zOrder() : -1; };
    EXPECT_EQ(depthOf(findNode("collectgift_list_shadow.png")), 1000);
    EXPECT_EQ(depthOf(findNode("collectgift_kategorie_gift.png")), 10);
    EXPECT_EQ(depthOf(findNode("profile_frame_66.png")), 10);
    EXPECT_EQ(depthOf(find<CVMUrlImage>()), 9);
    manager().RemoveAllPopup();
}

// After collecting all, and after a collect that failed, the list is asked for again a second after the
// reply: on the 60th frame from the one that handled it.
TEST_F(GiftBox, TheListIsAskedForASecondAfterTheReply) {
    const auto asked = [&] {
        return network().CheckQueueRequest(Command::CollectGiftInfo) ||
               network().isInFlight(Command::CollectGiftInfo);
    };
    const auto framesToReload = [&](const char* button) {
        press(button);
        for (int frame = 0; !engine::MessageBox::current() && frame < 600; ++frame) step();
        int frames = 0;
        for (; !asked() && frames < 600; ++frames) step();
        dismiss();
        return frames;
    };
    openWith({{.chips = 10}, {.chips = 20}});
    server().failNext(2008, server::Error::Internal, 4);
    EXPECT_EQ(framesToReload("btn_collect.png"), engine::kFramesPerSecond) << "after a failure";
    settle();
    EXPECT_EQ(framesToReload("btn_collect_all(kategorie).png"), engine::kFramesPerSecond) << "after all";
    settle();
    manager().RemoveAllPopup();
    expectGain(30);
}

// The badge that the last gift took is made again for the next gift, and only then is it told of.
TEST_F(GiftBox, ANewBadgeComesOnlyAfterTheLastGiftTookTheOld) {
    const auto box = openWith({{.chips = 10}});
    EXPECT_EQ(user().m_GiftCount, 1);
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), "10 chips!");
    settle();
    EXPECT_EQ(outline(*box), "");
    arrange([](server::Books& books, server::Player& player) {
        server::deliver(books, player.id, {.chips = 20});
    });
    for (int tab = 0; tab < 2; ++tab) {
        press("intab_off.png");
        settle();
    }
    EXPECT_EQ(outline(*box), "|0");
    const std::string lines = log();
    EXPECT_EQ(lines.find("New Gift Count"), lines.rfind("New Gift Count"));
    EXPECT_THAT(lines, testing::HasSubstr("New Gift Count 1"));
}

TEST_F(GiftBox, AFailureReloadsTheListWithoutDoublingIt) {
    const auto box = openWith({{.chips = 10}, {.chips = 20}});
    server().failNext(2008, server::Error::Internal, 4);
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), "Please check your connection.");
    wait(1.1f);
    settle();
    EXPECT_EQ(outline(*box), "|00");
    expectGain(0);
}

// A collect answered with less than nothing was collected before: it takes nothing from the player.
TEST_F(GiftBox, AGiftAnsweredWithLessThanNothingTakesNothing) {
    const auto box = openWith({{.chips = 10}, {.chips = 20}});
    server().answerNext(2008, server::Writer().bigInt(-500));
    press("btn_collect.png");
    settle();
    EXPECT_EQ(dismiss(), "You've already collected.");
    EXPECT_EQ(outline(*box), "|0");
    manager().RemoveAllPopup();
    expectGain(0);
}

TEST_F(GiftBox, ALateReplyIsCreditedWhateverBecameOfTheList) {
    const auto box = openWith({{.chips = 100}, {.chips = 20}});
    holdReplies(Command::CollectGift);
    press("btn_collect.png");
    engine::hideBusyIndicator();
    press("btn_collect.png");
    press("title_tab_sendgift_off.png");
    press("title_tab_collectgifts_off.png");
    releaseReplies();
    settle();
    EXPECT_EQ(dismiss(), "100 chips!");
    EXPECT_EQ(server().requestCount(2008), 1);
    EXPECT_EQ(outline(*box), "|0");

    holdReplies(Command::CollectGift);
    press("btn_collect.png");
    manager().RemoveAllPopup();
    releaseReplies();
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    expectGain(120);
}

TEST_F(GiftBox, MayBeLeftWhileItsListOrPhotosAreOnTheirWay) {
    arrange([](server::Books& books, server::Player& player) {
        for (const server::PlayerId id : server::housePlayers(books))
            server::deliver(books, player.id, {id, {}, 1});
    });
    holdReplies(Command::CollectGiftInfo);
    open(CGiftBoxPopup::create(2), PopupKind::GiftBox);
    press("title_tab_sendgift_off.png");
    releaseReplies();
    press("title_tab_collectgifts_off.png");
    ASSERT_TRUE(waitUntil([&] { return find<CVMUrlImage>() != nullptr; }));
    EXPECT_TRUE(find<CVMUrlImage>()->contentSize().isEmpty());
    manager().RemovePopup(PopupKind::GiftBox);
    settle();
    EXPECT_FALSE(manager().IsExistPopup());
}

// Only a VIP surprise that names an egg or a level is opened by a pick, and only when it brings chips.
TEST_F(GiftBox, OnlyAVipSurpriseOfEggOrLevelThatBringsChipsOpensAPick) {
    struct Case {
        Gift::Kind kind;
        const char* message;
        Money chips;
        std::string_view shows;  // the pick's first picture, or the message box's text
    };
    const Case kCases[]{
        {Gift::Regular, "A Golden Egg", 500, "500 chips!"},
        {Gift::VipSurprise, "Welcome back", 500, "500 chips!"},
        {Gift::VipSurprise, "Golden Egg", 0, "You've already collected."},
        {Gift::VipSurprise, "Level up", 0, "You've already collected."},
        {Gift::VipSurprise, "Golden Egg", 500, "egg_1.png"},
        {Gift::VipSurprise, "Level Egg", 500, "egg_1.png"},
        {Gift::VipSurprise, "Level up", 500, "vip_card.png"},
    };
    Money gained = 0;
    for (const auto& [kind, message, chips, shows] : kCases) {
        SCOPED_TRACE(message);
        openWith({{.kind = kind, .chips = chips, .message = message}});
        press("btn_collect.png");
        settle();
        EXPECT_EQ(findNode("egg_1.png") != nullptr, shows == "egg_1.png");
        EXPECT_EQ(findNode("vip_card.png") != nullptr, shows == "vip_card.png");
        if (!shows.ends_with(".png")) {
            EXPECT_EQ(dismiss(), shows);
        }
        manager().RemoveAllPopup();
        settle();
        gained += chips;
    }
    expectGain(gained);
}

TEST_F(GiftBox, TheEggBreaksFromTheLeft) {
    openWith({{.kind = Gift::VipSurprise, .chips = 75'000, .message = "Level Egg"}});
    press("btn_collect.png");
    settle();
    screenshot("egg_whole");
    const engine::Node* dim = find<engine::ColorLayer>();
    const engine::Node* tabs = findNode("intab_bg.png");
    ASSERT_TRUE(dim && tabs);
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->parent(), tabs->parent());
    EXPECT_LT(dim->zOrder(), tabs->zOrder());
    EXPECT_GT(dim->zOrder(), findNode("btn_close.png")->parent()->zOrder());
    press("btn_close.png");
    // The halves carry 302 and 303 as they split, then two more at each opening.
    const auto tags = [&] {
        return std::pair{findNode("egg_3_1.png")->parent()->tag(), findNode("egg_3_2.png")->parent()->tag()};
    };
    EXPECT_EQ(findNode("egg_1.png")->parent()->tag(), 301);
    EXPECT_EQ(findNode("goldenegg/breakit.png")->tag(), 300);
    press("egg_1.png");
    EXPECT_EQ(tags(), std::pair(302, 303));
    press("egg_3_2.png");
    EXPECT_EQ(tags(), std::pair(302, 303));
    press("egg_3_1.png");
    EXPECT_EQ(tags(), std::pair(304, 305));
    press("egg_3_2.png");
    press("egg_3_1.png");
    EXPECT_EQ(tags(), std::pair(306, 307));
    screenshot("egg_open");
    EXPECT_FALSE(showsText("$ 75,000"));
    press("egg_3_2.png");
    EXPECT_TRUE(showsText("$ 75,000"));
    screenshot("egg_won");
    press("btn_collect.png");
    press("btn_close.png");
    expectGain(75'000);
}

TEST_F(GiftBox, TwoCardsAddUpToTheGift) {
    Ref<CGiftBoxPopup> box;
    const auto cards = openVipCards(box);
    ASSERT_EQ(cards.size(), 4u);
    for (const int card : {0, 0, 3, 1}) tap(cards[card]);
    screenshot("vip_cards");
    const auto enabled = [&] {
        std::string marks;
        for (const auto* card : cards) marks += static_cast<const ui::Button*>(card)->isEnabled() ? '1' : '0';
        return marks;
    };
    EXPECT_EQ(enabled(), "0110");  // a picked card takes no touch at all; a third finds none picked
    std::string shares;
    for (const auto* label : findAll<engine::Label>(cards[0]->parent())) {
        shares += label->text();
        EXPECT_EQ(label->outlineWidth(), 0);  // plain yellow lettering
    }
    EXPECT_TRUE(shares == "$ 300$ 700" || shares == "$ 400$ 600" || shares == "$ 600$ 400") << shares;
    wait(2.6f);
    EXPECT_EQ(find<CVMTextNew>()->GetText(), "$ 1,000");
    EXPECT_EQ(enabled(), "0000");
    screenshot("vip_total");
    press("btn_collect.png");
    press("btn_close.png");
    expectGain(1000);
}

// The cards give way to the counting total 1.2 s after the second pick, and the collect button comes 1.2 s
// later, when the total has counted up; a popup over the box holds neither back.
TEST_F(GiftBox, TheTotalAndTheCollectButtonFollowTheSecondPickByTheirBeats) {
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "under a popup" : "alone");
        Ref<CGiftBoxPopup> box;
        const auto cards = openVipCards(box);
        ASSERT_EQ(cards.size(), 4u);
        tap(cards[0]);
        tap(cards[1]);  // the beat counts from the next frame
        if (covered) manager().ShowPopupTop(engine::make<CPopupBase>(), PopupKind::News);
        step(71);
        EXPECT_TRUE(cards[1]->isVisible());
        step();
        EXPECT_FALSE(cards[1]->isVisible());
        const auto* total = find<CVMTextNew>(box.get());
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->GetText(), "$ 0");
        step(71);
        EXPECT_NE(total->GetText(), "$ 1,000");
        EXPECT_EQ(findNode("btn_collect.png", box.get()), nullptr);
        step();
        EXPECT_EQ(total->GetText(), "$ 1,000");
        EXPECT_NE(findNode("btn_collect.png", box.get()), nullptr);
        manager().RemoveAllPopup();
        settle();
    }
}

// The cards lie with the box under the title and the words; the covers and amounts lie over all of them.
TEST_F(GiftBox, TheCardsLieUnderTheirWords) {
    Ref<CGiftBoxPopup> box;
    const auto cards = openVipCards(box);
    ASSERT_EQ(cards.size(), 4u);
    tap(cards[0]);
    tap(cards[3]);
    const auto drawnAt = [&](const engine::Node* node) { return drawnIn(*box, node); };
    const engine::Node* amount = findAll<engine::Label>(box.get()).front();
    const std::vector order{
        drawnAt(findNode("vipcards/box.png")),        drawnAt(cards[1]),
        drawnAt(findNode("vipcards/vip_title.png")),  drawnAt(findNode("vipcards/vip_txt.png")),
        drawnAt(findNode("vipcards/card_block.png")), drawnAt(amount)};
    EXPECT_TRUE(std::ranges::is_sorted(order) && order.front() >= 0) << testing::PrintToString(order);
}

TEST(Pictures, OnlyPlainAddressesAndIdsAreFetched) {
    EXPECT_EQ(popups::playerPicture(5, "https://example.test/a@2.png?x=1"),
              "https://example.test/a@2.png?x=1");
    for (const char* address :
         {"", "file:///etc/passwd", "http://", "http://a@b/c", "http://a/b c", "http://a/\r\nX"})
        EXPECT_EQ(popups::playerPicture(5, address), "") << address;
    for (const char* id : {"", "../admin", "1?x=", "1#"}) EXPECT_EQ(popups::socialPicture(id), "") << id;
    EXPECT_TRUE(popups::socialPicture("123").ends_with("/123/picture?type=square"));
    EXPECT_TRUE(popups::playerPicture(10083, "http://elsewhere/x").ends_with("/facebook/images/nilo.jpg"));
    EXPECT_TRUE(popups::playerPicture(10082, "http://elsewhere/x").ends_with("/facebook/images/vela.jpg"));
}

}  // namespace
