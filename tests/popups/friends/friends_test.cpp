#include <numeric>
#include <set>
#include <type_traits>

#include "engine/audio.h"
#include "engine/message_box.h"
#include "popups/social/friends_popup.h"
#include "popups/social/invite_friends.h"
#include "popups/social/news_popup.h"
#include "popups/social/profile_popup.h"
#include "server/families/friends.h"
#include "tests/support/peer/peer.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/text.h"

namespace {

using net::Command;

static_assert(std::is_base_of_v<engine::Layer, CFriendMeTabLayer>);
static_assert(std::is_base_of_v<engine::Layer, CFriendsTabLayer>);
static_assert(std::is_base_of_v<engine::Layer, CRequestsTabLayer>);

class Friends : public test::PopupStage {
protected:
    void show(const char* tabTitle = nullptr) {
        user().SetFreshmanCheck(true);
        open(CNewFriendPopup::create(), PopupKind::NewFriend);
        settle();
        if (tabTitle) choose(tabTitle);
    }
    void choose(const char* what) {
        press(what);
        settle();
        wait(0.5f);
    }
    void close() { choose("btn_close.png"); }
    const auto& rows() { return find<popups::FriendRows>()->rows(); }
    const auto& cards() { return find<CFriendMeTabLayer>()->cards(); }
    void tapIn(engine::Node* cell, const char* button) {
        ASSERT_TRUE(tap(findNode(button, cell))) << button;
        wait(0.5f);
    }
    // From the end of the list.
    void pull(engine::Vec2 by) {
        CScrollView& view = find<popups::FriendTab>()->list().view();
        view.setContentOffset({view.minContainerOffset().x, 0});
        drag(view.viewRect().center(), view.viewRect().center() + by);
        settle();
        wait(1);
    }
    bool isFriend(server::PlayerId other) {
        bool friends = false;
        arrange([&](server::Books& books, server::Player& me) { friends = areFriends(books, me.id, other); });
        return friends;
    }
    int sent(Command command) { return server().requestCount(static_cast<int>(command)); }
    // A page of the board with these posters and no cool time.
    static server::Writer page(const std::vector<std::int64_t>& posters) {
        server::Writer body;
        body.shortInt(std::ssize(posters));
        for (const std::int64_t poster : posters)
            body.bigInt(poster).string("").integer(0).bigInt(0).string("").string("Poster");
        return body.bigInt(0).integer(0);
    }
    void refuse(Command command) { server().failNext(static_cast<int>(command), server::Error::Invalid, 4); }
};

// A page is laid out at the first of the checks, every 0.2 s from its request, that comes after its reply.
TEST_F(Friends, APageIsLaidOutAtTheCheckAfterItsReply) {
    holdReplies(Command::NewFriendList);
    user().SetFreshmanCheck(true);
    open(CNewFriendPopup::create(), PopupKind::NewFriend);
    wait(0.05f);
    releaseReplies();
    int frames = 0;
    while (rows().empty() && frames < 30) {
        step();
        ++frames;
    }
    EXPECT_GE(frames, 1) << "not in the frame of the reply";
    EXPECT_LE(frames, 12) << "by the next check";
    EXPECT_FALSE(rows().empty());
}

TEST_F(Friends, TwoPlayersMeetOnTheBoardAndPartAgain) {
    test::Peer other(server().port());
    other.logIn({"other-device"});
    other.ask(2031, other.body());

    show("title_tab_friendme_off.png");
    ASSERT_EQ(cards().front()->GetUserIdx(), other.player);
    screenshot("friend_me");
    tapIn(cards().front(), "pic_addme.png");
    EXPECT_TRUE(showsText(server().player(other.player).nickname + "?"));
    screenshot("friend_confirm");
    choose("btn_yes.png");
    EXPECT_TRUE(showsText("Success!"));
    EXPECT_NE(cards().front()->GetUserIdx(), other.player);
    EXPECT_FALSE(isFriend(other.player));
    choose("btn_ok.png");

    other.ask(2037, other.body().bigInt(user().m_UserIdx).tinyInt(1));
    choose("title_tab_friends_off.png");
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_FALSE(findNode("btn_delete.png", rows()[0]));
    tapIn(rows()[2], "btn_send_on_single.png");
    choose("btn_ok.png");
    EXPECT_TRUE(findNode("btn_send_off_single.png", rows()[2]));
    screenshot("friends");

    tapIn(rows()[2], "btn_delete.png");
    choose("btn_yes.png");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_FALSE(isFriend(other.player));
}

TEST_F(Friends, NobodyIsBefriendedWithoutHavingAsked) {
    test::Peer other(server().port());
    other.logIn({"other-device"});
    other.ask(2037, other.body().bigInt(user().m_UserIdx).tinyInt(1));
    EXPECT_FALSE(isFriend(other.player));
    for (const int outcome : {1, 4})
        EXPECT_EQ(other.ask(2047, other.body().bigInt(user().m_UserIdx).tinyInt(1)).fields().tinyInt(),
                  outcome);
}

TEST_F(Friends, APullLoadsTheNextPageAndAnEmptyOneLocksTheList) {
    arrange([](server::Books& books, server::Player& me) {
        for (const server::PlayerId id : housePlayers(books)) befriend(books, me.id, id);
    });
    show();
    pull({0, 60});
    EXPECT_EQ(rows().size(), 10u);
    pull({0, 200});
    EXPECT_EQ(rows().size(), 14u);
    pull({0, 200});
    pull({0, 200});
    EXPECT_EQ(sent(Command::NewFriendList), 3);
    EXPECT_EQ(find<popups::FriendTab>()->list().view().contentOffset().y, 0);
    wait(30);
    pull({0, 200});
    EXPECT_EQ(sent(Command::NewFriendList), 4);
}

// A tab chosen by a tap asks for its first page, laid out at the check 0.2 s after the tap.
TEST_F(Friends, AChosenTabLaysOutItsFirstPageAFifthOfASecondAfterTheTap) {
    show("title_tab_friendme_off.png");
    press("title_tab_friends_off.png");
    int frames = 0;
    for (; find<popups::FriendRows>() && rows().empty() && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
    ASSERT_TRUE(find<popups::FriendRows>());
    EXPECT_FALSE(rows().empty());
}

// The page a pull asks for is laid out at the check 0.2 s after the touch ends, its reply come by then.
TEST_F(Friends, APulledPageIsLaidOutAFifthOfASecondAfterThePull) {
    arrange([](server::Books& books, server::Player& me) {
        for (const server::PlayerId id : housePlayers(books)) befriend(books, me.id, id);
    });
    show();
    ASSERT_EQ(rows().size(), 10u);
    CScrollView& view = find<popups::FriendTab>()->list().view();
    view.setContentOffset({view.minContainerOffset().x, 0});
    drag(view.viewRect().center(), view.viewRect().center() + engine::Vec2{0, 200});
    int frames = 0;
    for (; rows().size() == 10u && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(rows().size(), 14u);
}

// A pull while the list is locked glides it back to its end in 0.2 s from the frame after the touch ends.
TEST_F(Friends, ALockedListGlidesBackInAFifthOfASecondFromThePull) {
    show();
    pull({0, 60});
    pull({0, 200});  // an empty page locks the list
    CScrollView& view = find<popups::FriendTab>()->list().view();
    view.setContentOffset({view.minContainerOffset().x, 0});
    drag(view.viewRect().center(), view.viewRect().center() + engine::Vec2{0, 200});
    const float pulled = view.contentOffset().y;
    ASSERT_GT(pulled, 0);
    int frames = 0;
    for (; view.contentOffset().y > 0 && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(sent(Command::NewFriendList), 2);
}

// A page that fails springs the list back with its spinner stopped, and the next pull asks again.
TEST_F(Friends, AFailedPageLeavesNoSpinnerAndTheNextPullAsksAgain) {
    show();
    const popups::PullList& list = find<popups::FriendTab>()->list();
    refuse(Command::NewFriendList);
    pull({0, 200});
    EXPECT_FLOAT_EQ(list.view().contentOffset().y, 0);
    EXPECT_FALSE(list.spinner().isVisible());
    const int asked = sent(Command::NewFriendList);
    pull({0, 200});
    EXPECT_GT(sent(Command::NewFriendList), asked);
}

TEST_F(Friends, AfterADeletionTheBusyIndicatorStaysUntilTheListIsBack) {
    test::Peer other(server().port());
    other.logIn({"other-device"});
    arrange([&](server::Books& books, server::Player& me) { befriend(books, me.id, other.player); });
    show();
    const auto row =
        std::ranges::find_if(rows(), [&](auto* cell) { return cell->GetCellUserIdx() == other.player; });
    ASSERT_NE(row, rows().end());
    tapIn(*row, "btn_delete.png");

    holdReplies(Command::NewFriendList);
    press("btn_yes.png");
    wait(0.5f);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    releaseReplies();
    wait(0.5f);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_FALSE(rows().empty());
    EXPECT_FALSE(isFriend(other.player));
}

// A deletion answered while a pulled page waits for its check still loads the list from its start.
TEST_F(Friends, ADeletionAnsweredBeforeAPulledPageIsShownReloadsFromTheStart) {
    arrange([](server::Books& books, server::Player& me) {
        for (const server::PlayerId id : housePlayers(books)) befriend(books, me.id, id);
    });
    show();
    ASSERT_EQ(rows().size(), 10u);
    // In view while the list is pulled.
    const auto row = std::ranges::find_if(std::views::reverse(rows()),
                                          [&](auto* cell) { return findNode("btn_delete.png", cell); });
    ASSERT_NE(row, std::views::reverse(rows()).end());
    const std::int64_t gone = (*row)->GetCellUserIdx();
    const std::int64_t first =
        rows()[0]->GetCellUserIdx() == gone ? rows()[1]->GetCellUserIdx() : rows()[0]->GetCellUserIdx();
    holdReplies(Command::NewFriendList);
    CScrollView& view = find<popups::FriendTab>()->list().view();
    view.setContentOffset({0, 0});
    drag(view.viewRect().center(), view.viewRect().center() + engine::Vec2{0, 200});
    step(2);
    ASSERT_TRUE(network().isInFlight(Command::NewFriendList));
    tapIn(*row, "btn_delete.png");
    press("btn_yes.png");  // the deletion waits behind the page
    releaseReplies();
    settle();
    wait(1);
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows()[0]->GetCellUserIdx(), first);
    EXPECT_EQ(rows().size(), 10u);
    for (const CFriendCell* cell : rows()) EXPECT_NE(cell->GetCellUserIdx(), gone);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
}

TEST_F(Friends, ARequestLeavesTheListOnlyOnceItsAnswerIsTaken) {
    show("title_tab_requests_off.png");
    ASSERT_EQ(rows().size(), 2u);
    screenshot("friend_requests");
    const auto first = rows()[0]->GetCellUserIdx();
    const auto second = rows()[1]->GetCellUserIdx();

    holdReplies(Command::AnswerFriendRequest);
    tapIn(rows()[0], "btn_accept.png");
    engine::hideBusyIndicator();  // a phone's may let a second tap through
    tapIn(rows()[1], "btn_accept.png");
    releaseReplies();
    wait(0.5f);
    choose("btn_ok.png");
    EXPECT_TRUE(isFriend(first));
    EXPECT_EQ(user().m_FriendRequestCount, 1);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->GetCellUserIdx(), second);

    tapIn(rows()[0], "btn_reject.png");
    choose("btn_yes.png");
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(isFriend(second));
    // The empty-list picture waits for a page to be built; an empty page builds none.
    const int pages = sent(Command::FriendRequestList);
    pull({0, 200});
    EXPECT_EQ(sent(Command::FriendRequestList), pages + 1);
    EXPECT_EQ(findNode("cm_none.png"), nullptr);
    screenshot("friend_requests_answered");
    choose("title_tab_friends_off.png");
    choose("title_tab_requests_off.png");
    EXPECT_TRUE(findNode("cm_none.png"));
    screenshot("friend_requests_empty");
}

// The player's record takes the count of requests with the reply; the rows and the badge follow at the check,
// which passes on the record's count as it then stands: one answered meanwhile stays answered.
TEST_F(Friends, TheCountOfRequestsIsStoredWithItsReply) {
    show();
    user().m_FriendRequestCount = 0;
    holdReplies(Command::FriendRequestList);
    press("title_tab_requests_off.png");
    releaseReplies();
    int frames = 0;
    for (; user().m_FriendRequestCount == 0 && frames < 30; ++frames) step();
    EXPECT_EQ(user().m_FriendRequestCount, 2);
    EXPECT_TRUE(rows().empty()) << "counted only at the check, " << frames << " frames in";
    user().m_FriendRequestCount = 1;
    settle();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(user().m_FriendRequestCount, 1);
}

// A short further page leaves the list at its end, no further than its top allows; an answered row's
// followers close up, renumbered from 0.
TEST_F(Friends, RequestRowsCloseUpAndAShortPageEndsTheList) {
    const auto ask = [this](int first, int last) {
        arrange([=](server::Books& books, server::Player& me) {
            for (int regular = first; regular <= last; ++regular)
                books.db.run("INSERT INTO friend_requests VALUES (?, ?)", me.id, server::kMascot + regular);
        });
    };
    ask(3, 4);  // beside the two that greet every guest
    show("title_tab_requests_off.png");
    ASSERT_EQ(rows().size(), 4u);
    ask(5, 6);
    pull({0, 200});
    ASSERT_EQ(rows().size(), 6u);
    const CScrollView& view = find<popups::FriendTab>()->list().view();
    EXPECT_FLOAT_EQ(view.container()->contentSize().height, 576);
    EXPECT_FLOAT_EQ(view.contentOffset().y, -85);  // not -96, past the list's top

    const std::int64_t third = rows()[2]->GetCellUserIdx();
    tapIn(rows()[1], "btn_reject.png");
    choose("btn_yes.png");
    ASSERT_EQ(rows().size(), 5u);
    EXPECT_EQ(rows()[1]->GetCellUserIdx(), third);
    for (int index = 0; const CFriendCell* row : rows()) {
        EXPECT_EQ(row->tag(), index);
        EXPECT_EQ(row->position(), popups::FriendRows::calcRowPosition(view.container(), row, index))
            << index;
        ++index;
    }
    EXPECT_EQ(user().m_FriendRequestCount, 5);
    EXPECT_FLOAT_EQ(view.contentOffset().y, 0);
}

// A pull that brings nothing takes the list back to its end, also where the player has scrolled it up while
// the page was on its way.
TEST_F(Friends, AnEmptyPageTakesTheListBackToItsEndWhereverItStands) {
    arrange([](server::Books& books, server::Player& me) {
        for (int regular = 3; regular <= 7; ++regular)
            books.db.run("INSERT INTO friend_requests VALUES (?, ?)", me.id, server::kMascot + regular);
    });
    show("title_tab_requests_off.png");
    ASSERT_EQ(rows().size(), 7u);
    CScrollView& view = find<popups::FriendTab>()->list().view();
    ASSERT_LT(view.minContainerOffset().y, 0);
    view.setContentOffset({0, 0});
    const int pages = sent(Command::FriendRequestList);
    holdReplies(Command::FriendRequestList);
    drag(view.viewRect().center(), view.viewRect().center() + engine::Vec2{0, 200});
    wait(0.1f);
    view.setContentOffset(view.minContainerOffset());  // up to the top
    releaseReplies();
    wait(1);
    EXPECT_EQ(sent(Command::FriendRequestList), pages + 1);
    EXPECT_EQ(rows().size(), 7u);
    EXPECT_FLOAT_EQ(view.contentOffset().y, 0);
}

// A count of requests already down to nothing stays there as a row is answered.
TEST_F(Friends, AnAnswerLeavesNoCountOfRequestsBelowNothing) {
    show("title_tab_requests_off.png");
    ASSERT_EQ(rows().size(), 2u);
    user().m_FriendRequestCount = 0;
    tapIn(rows()[0], "btn_accept.png");
    wait(0.5f);
    choose("btn_ok.png");
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(user().m_FriendRequestCount, 0);
}

TEST_F(Friends, AFailedRequestKeepsItsRow) {
    show("title_tab_requests_off.png");
    refuse(Command::AnswerFriendRequest);
    tapIn(rows()[0], "btn_reject.png");
    choose("btn_yes.png");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(user().m_FriendRequestCount, 2);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
}

// A page cut short is taken for a failed one: no row of nobody, the count stays, and the next pull asks
// again.
TEST_F(Friends, ARequestPageCutShortIsDropped) {
    show();
    user().m_FriendRequestCount = 7;
    server::Writer body;
    body.integer(2).shortInt(2).bigInt(777).string("Ann").string("").bigInt(5000).tinyInt(1);
    server().answerNext(static_cast<int>(Command::FriendRequestList), body);
    choose("title_tab_requests_off.png");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(findNode("cm_none.png"));
    EXPECT_EQ(user().m_FriendRequestCount, 7);
    pull({0, 200});
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(Friends, AFailedRequestAboutACardKeepsIt) {
    show("title_tab_friendme_off.png");
    choose("postmyprofile.png");
    const std::size_t shown = cards().size();
    const struct {
        Command command;
        std::size_t card;  // the first is the player's own post
        const char* button;
    } kCases[]{{Command::RequestFriend, 1, "pic_addme.png"},
               {Command::DeleteFriendMe, 0, "pic_delete.png"},
               {Command::BanFriendMeUser, 1, "pic_delete.png"}};
    for (const auto& [command, card, button] : kCases) {
        if (command == Command::BanFriendMeUser) choose("btn_friendme_delete.png");
        refuse(command);
        tapIn(cards()[card], button);
        choose("btn_yes.png");
        EXPECT_GT(sent(command), 0) << button;
        EXPECT_EQ(cards().size(), shown) << button;
        EXPECT_FALSE(engine::isBusyIndicatorShown()) << button;
    }
}

TEST_F(Friends, ThePostCoolsDownEvenWhenDeletedAndBlockedPlayersStayAway) {
    show("title_tab_friendme_off.png");
    choose("postmyprofile.png");
    ASSERT_TRUE(cards().front()->isOwn());
    EXPECT_TRUE(showsText("06:00:00") || showsText("05:59:59"));
    screenshot("friend_me_posted");
    pull({-200, 0});
    EXPECT_EQ(cards().size(), 13u);

    find<popups::FriendTab>()->list().view().setContentOffset({});
    tapIn(cards().front(), "pic_delete.png");
    choose("btn_yes.png");
    choose("btn_ok.png");
    choose("btn_friendme_delete.png");
    tapIn(cards().front(), "pic_delete.png");
    choose("btn_yes.png");
    close();

    show("title_tab_friendme_off.png");
    EXPECT_EQ(cards().size(), 11u);
    EXPECT_FALSE(findNode("postmyprofile.png"));
    close();

    server().answerNext(2030, server::Writer().shortInt(0).bigInt(0).integer(3));
    show("title_tab_friendme_off.png");
    screenshot("friend_me_empty");
    EXPECT_FALSE(findNode("postmyprofile.png"));
    wait(4);
    EXPECT_TRUE(findNode("postmyprofile.png"));
}

// The countdown takes its first reading 0.2 s after the page that starts it, and keeps that beat.
TEST_F(Friends, TheCountdownReadsItsFirstTimeABeatAfterItsPage) {
    show();
    server().answerNext(2030, server::Writer().shortInt(0).bigInt(0).integer(21600));
    press("title_tab_friendme_off.png");
    int frames = 0;
    for (; !findNode("img_freindme_cooltime.png") && frames < 120; ++frames) step();
    ASSERT_TRUE(findNode("img_freindme_cooltime.png")) << "the countdown shows with the page";
    for (frames = 0; showsText("--:--:--") && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(showsText("06:00:00"));
}

// A page without a cool time ends the countdown that an earlier page started: a post tapped then shows no
// time until the board comes back with the new one.
TEST_F(Friends, APageWithoutACoolTimeEndsTheCountdown) {
    show();
    server().answerNext(2030, server::Writer().shortInt(0).bigInt(0).integer(21600));
    choose("title_tab_friendme_off.png");
    ASSERT_TRUE(showsText("06:00:00") || showsText("05:59:59"));
    server().answerNext(2030, server::Writer().shortInt(0).bigInt(0).integer(0));
    pull({-200, 0});
    ASSERT_TRUE(findNode("postmyprofile.png"));
    holdReplies(Command::AddFriendMe);
    press("postmyprofile.png");
    step(30);
    ASSERT_TRUE(findNode("img_freindme_cooltime.png"));
    EXPECT_TRUE(showsText("--:--:--"));
}

// After a post the board is asked for afresh, and its page laid out at the check 0.2 s after that request:
// on the 12th frame from the post's reply, whose frame is not counted.
TEST_F(Friends, AfterAPostTheFreshPageIsLaidOutAtTheCheckABeatOn) {
    show("title_tab_friendme_off.png");
    ASSERT_TRUE(cards().empty() || !cards().front()->isOwn());
    const auto asked = [&] {
        return network().CheckQueueRequest(Command::FriendMeList) ||
               network().isInFlight(Command::FriendMeList);
    };
    press("postmyprofile.png");
    int frames = 0;
    for (; !asked() && frames < 120; ++frames) step();
    ASSERT_TRUE(asked());
    for (frames = 0; (cards().empty() || !cards().front()->isOwn()) && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
}

TEST_F(Friends, ABoardPageShowsAtTheNextCheckAndKeepsTheModeOfTheBoard) {
    test::Peer other(server().port());
    other.logIn({"other-device"});
    other.ask(2031, other.body());
    show();
    holdReplies(Command::FriendMeList);
    press("title_tab_friendme_off.png");
    releaseReplies();
    EXPECT_TRUE(cards().empty());
    wait(0.2f);
    ASSERT_FALSE(cards().empty());
    EXPECT_THAT(log(), testing::HasSubstr("CFriendMeTabLayer::onDataRefreshCheckScheduler"));

    // A page that comes in delete mode brings cards to add, under the back button.
    choose("btn_friendme_delete.png");
    pull({-200, 0});
    ASSERT_GT(cards().size(), 12u);
    EXPECT_EQ(cards().back()->GetBtnMode(), CFriendMeCell::BtnMode::Add);
    EXPECT_TRUE(findNode("btn_friendme_back.png"));
    choose("btn_friendme_back.png");
    EXPECT_TRUE(findNode("btn_friendme_delete.png"));
}

// A page that a pull brought leaves the board where the pull held it, 80 past the old end, where the new
// cards come in; the spinner stops. A pull that fails springs back to the end.
TEST_F(Friends, APulledPageLeavesTheBoardWhereThePullHeldIt) {
    show("title_tab_friendme_off.png");
    choose("postmyprofile.png");
    ASSERT_EQ(cards().size(), 12u);
    const popups::PullList& list = find<popups::FriendTab>()->list();
    const float end = list.view().minContainerOffset().x;
    pull({-200, 0});
    ASSERT_EQ(cards().size(), 13u);
    EXPECT_FLOAT_EQ(list.view().contentOffset().x, end - 80);
    EXPECT_FALSE(list.spinner().isVisible());

    refuse(Command::FriendMeList);
    pull({-200, 0});
    EXPECT_FLOAT_EQ(list.view().contentOffset().x, list.view().minContainerOffset().x);
    EXPECT_FALSE(list.spinner().isVisible());
}

// A second pull while the next page is on its way asks for nothing more, so no page shows twice.
TEST_F(Friends, APullWhileAPageIsOnItsWayAsksForNoOther) {
    show("title_tab_friendme_off.png");
    choose("postmyprofile.png");
    const int pages = sent(Command::FriendMeList);
    holdReplies(Command::FriendMeList);
    CScrollView& view = find<popups::FriendTab>()->list().view();
    for (int twice = 0; twice < 2; ++twice) {
        view.setContentOffset({view.minContainerOffset().x, 0});
        drag(view.viewRect().center(), view.viewRect().center() + engine::Vec2{-200, 0});
        step(5);
    }
    releaseReplies();
    settle();
    wait(1);
    EXPECT_EQ(sent(Command::FriendMeList), pages + 1);
    std::set<std::int64_t> posters;
    for (const CFriendMeCell* card : cards()) EXPECT_TRUE(posters.insert(card->GetUserIdx()).second);
    EXPECT_GT(posters.size(), 12u);
}

// A card answered between a fresh board's reply and its check goes alone: the posts of the fresh board stay.
TEST_F(Friends, ACardAnsweredBeforeAFreshBoardIsShownLeavesThatBoardWhole) {
    show();
    server().answerNext(2030, page({501, 502}));
    choose("title_tab_friendme_off.png");
    ASSERT_EQ(cards().size(), 2u);
    server().answerNext(2030, page({503}));
    server().answerNext(2047, server::Writer().tinyInt(3));
    holdReplies(Command::FriendMeList);
    press("postmyprofile.png");  // the board is asked for afresh once the post is in
    tapIn(cards()[0], "pic_addme.png");
    releaseReplies();
    press("btn_yes.png");
    settle();
    wait(0.5f);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(cards()[0]->GetUserIdx(), 503);
}

// A card that goes leaves the board where it was, also past the end of a board that grew shorter.
TEST_F(Friends, ARemovedCardLeavesTheBoardWhereItWas) {
    show();
    std::vector<std::int64_t> posters(13);
    std::iota(posters.begin(), posters.end(), 601);
    server().answerNext(2030, page(posters));
    choose("title_tab_friendme_off.png");
    ASSERT_EQ(cards().size(), 13u);
    CScrollView& view = find<popups::FriendTab>()->list().view();
    view.setContentOffset({view.minContainerOffset().x, 0});
    const engine::Vec2 atEnd = view.contentOffset();
    server().answerNext(2047, server::Writer().tinyInt(1));
    tapIn(cards().back(), "pic_addme.png");
    press("btn_yes.png");
    settle();
    wait(1);
    ASSERT_EQ(cards().size(), 12u);
    EXPECT_EQ(view.contentOffset(), atEnd);
    EXPECT_LT(atEnd.x, view.minContainerOffset().x);
    EXPECT_FALSE(find<popups::FriendTab>()->list().spinner().isVisible());
}

TEST_F(Friends, APosterIsAskedByTheirWholeIndex) {
    static constexpr server::PlayerId kFar = 5'000'000'007;  // beyond 32 bits
    arrange([](server::Books& books, server::Player&) {
        books.addPlayer(kFar).guest = true;
        books.db.run("INSERT INTO friend_me_posts (player, posted_at) VALUES (?, 0)", kFar);
    });
    show("title_tab_friendme_off.png");
    ASSERT_EQ(cards().front()->GetUserIdx(), kFar);
    tapIn(cards().front(), "pic_addme.png");
    choose("btn_yes.png");
    EXPECT_TRUE(showsText("Success!"));
    int asked = 0;
    arrange([&](server::Books& books, server::Player& me) {
        asked = *books.db.value<int>(
            "SELECT count(*) FROM friend_requests WHERE recipient = ? AND sender = ?", kFar, me.id);
    });
    EXPECT_EQ(asked, 1);
}

TEST_F(Friends, ASocialPlayerHasOneTabAndMayCloseItWhileItLoads) {
    user().m_IsSingleLogin = false;
    show();
    EXPECT_FALSE(findNode("title_tab_requests_off.png"));
    screenshot("friends_social");
    choose("btn_invite friend.png");
    ASSERT_TRUE(manager().IsExistPopup(PopupKind::InviteFriend));
    manager().RemovePopupTop();

    holdReplies(Command::SendGift);
    tapIn(rows()[0], "btn_send_on.png");
    manager().RemoveAllPopup();
    step(2);
    releaseReplies();
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_FALSE(engine::isBusyIndicatorShown());

    holdReplies(Command::NewFriendList);
    open(CNewFriendPopup::create(), PopupKind::NewFriend);
    press("btn_close.png");
    releaseReplies();
    settle();
    EXPECT_FALSE(manager().IsExistPopup());
}

// The invite and close buttons click over the sounds already playing, which they leave on.
TEST_F(Friends, TheInviteAndCloseButtonsClickOverTheSoundsPlaying) {
    user().m_IsSingleLogin = false;
    show();
    constexpr const char* kInvite = "btn_invite friend.png";
    for (const char* button : {kInvite, "btn_close.png"}) {
        SCOPED_TRACE(button);
        const int playing = core::sound().PlayInstanceSound("sound/Common_Popup.mp3", true);
        std::vector<bool> stillPlaying;  // at each click
        engine::Audio::instance().setListener([&](std::string_view path) {
            if (path == ui::kClickSound)
                stillPlaying.push_back(engine::Audio::instance().isEffectPlaying(playing));
        });
        press(button);
        engine::Audio::instance().setListener({});
        EXPECT_EQ(stillPlaying, std::vector{true});
        core::sound().StopAllEffect();
        settle();
        if (button != kInvite) continue;
        ASSERT_TRUE(manager().IsExistPopup(PopupKind::InviteFriend));
        manager().RemovePopupTop();
        settle();
    }
    EXPECT_FALSE(manager().IsExistPopup());
}

// While a tab waits for its list, the tab items take no tap; they work again once the list is in, and also
// after it failed. A tap on the shown tab loads nothing again and keeps it lit.
TEST_F(Friends, TheTabsWaitForTheListAndTheShownTabStays) {
    const auto item = [this](const char* title) {
        const engine::Node* node = findNode(title);
        return node ? dynamic_cast<const ui::Button*>(node->parent()) : nullptr;
    };
    user().SetFreshmanCheck(true);
    holdReplies(Command::NewFriendList);
    open(CNewFriendPopup::create(), PopupKind::NewFriend);
    press("title_tab_requests_off.png");
    step(2);
    EXPECT_TRUE(find<CFriendsTabLayer>());
    EXPECT_FALSE(find<CRequestsTabLayer>());
    releaseReplies();
    settle();

    const int asked = sent(Command::NewFriendList);
    choose("title_tab_friends_on.png");
    EXPECT_EQ(sent(Command::NewFriendList), asked);
    ASSERT_TRUE(item("title_tab_friends_on.png"));
    EXPECT_TRUE(item("title_tab_friends_on.png")->isSelected());

    refuse(Command::FriendRequestList);
    press("title_tab_requests_off.png");
    wait(5);
    ASSERT_TRUE(find<CRequestsTabLayer>());
    choose("title_tab_friendme_off.png");
    EXPECT_TRUE(find<CFriendMeTabLayer>());
    EXPECT_TRUE(item("title_tab_friendme_on.png")->isSelected());
    EXPECT_FALSE(item("title_tab_requests_off.png")->isSelected());

    using Type = CFriendConfirmPopup::Type;
    for (const int kind : {0, 12}) EXPECT_FALSE(CFriendConfirmPopup::create(static_cast<Type>(kind))) << kind;
}

// The shown tab stands over the page, which hides the lower edges of the others; the close button, added
// first, lies beneath them all.
TEST_F(Friends, TheShownTabStandsOverThePage) {
    show();
    const int page = findNode("cm_intab_bg.png")->zOrder();
    const engine::Node* close = findNode("btn_close.png");
    while (close && !dynamic_cast<const ui::Button*>(close)) close = close->parent();
    ASSERT_TRUE(close);
    EXPECT_LT(close->zOrder(), page);
    const std::array titles{"friend/title_tab_friends", "request/title_tab_requests",
                            "friendme/title_tab_friendme"};
    for (int shown : {1, 2, 0}) {
        choose(engine::format("%s_off.png", titles[shown]).c_str());
        for (int tab = 0; tab < 3; ++tab) {
            const engine::Node* title =
                findNode(engine::format("%s_%s.png", titles[tab], tab == shown ? "on" : "off"));
            ASSERT_TRUE(title) << titles[tab];
            if (tab == shown)
                EXPECT_GT(title->parent()->zOrder(), page) << titles[tab];
            else
                EXPECT_LT(title->parent()->zOrder(), page) << titles[tab];
            EXPECT_LE(close->zOrder(), title->parent()->zOrder()) << titles[tab];
        }
    }
}

// The handlers reach the popup's pieces by their tags; the depths stack the tabs under the page, the shown
// tab over it and the tab's list over them all.
TEST_F(Friends, ThePiecesCarryTheirTagsAndDepths) {
    user().m_FriendRequestCount = 2;
    show();
    CNewFriendPopup* popup = find<CNewFriendPopup>();
    ASSERT_TRUE(popup);
    engine::Node* background = popup->childByTag(1);
    ASSERT_TRUE(background && findNode("cm_bg_tab3_904x604.png") == background);
    struct Piece {
        int tag;
        const char* shown;
        int z;
    };
    for (const auto& [tag, shown, z] :
         {Piece{2, "cm_intab_bg.png", 999}, Piece{4, "title_tab_friends_on.png", 1000},
          Piece{6, "title_tab_requests_off.png", 998}, Piece{8, "title_tab_friendme_off.png", 998}}) {
        engine::Node* piece = background->childByTag(tag);
        ASSERT_TRUE(piece && findNode(shown, piece)) << tag;
        EXPECT_EQ(piece->zOrder(), z) << tag;
        // A tab item's title.
        if (tag > 2) {
            EXPECT_EQ(piece->childByTag(0), findNode(shown, piece)) << tag;
        }
    }
    EXPECT_TRUE(dynamic_cast<CVMNotiImg*>(background->childByTag(6)->childByTag(11)));
    engine::Node* layer = background->childByTag(3);
    EXPECT_TRUE(layer && layer == find<CFriendsTabLayer>());
    EXPECT_EQ(layer->zOrder(), 1001);
    choose("title_tab_requests_off.png");
    EXPECT_EQ(background->childByTag(6)->zOrder(), 1000);
    EXPECT_EQ(background->childByTag(4)->zOrder(), 998);
    EXPECT_TRUE(background->childByTag(3) == find<CRequestsTabLayer>());
    // The friend-me board carries its buttons, its countdown and the list, whose cards go by their places.
    choose("title_tab_friendme_off.png");
    engine::Node* board = find<CFriendMeTabLayer>()->childByTag(1);
    ASSERT_TRUE(board && board->childByTag(2) && board->childByTag(4));
    EXPECT_EQ(board->childByTag(3), findNode("btn_freindme_postmyprofile.png")->parent());
    EXPECT_EQ(board->childByTag(5), findNode("btn_friendme_delete.png")->parent());
    engine::Node* list = board->childByTag(2)->childByTag(6);
    ASSERT_TRUE(list && list->childByTag(7) && !cards().empty());
    EXPECT_EQ(list->childByTag(7)->childByTag(1), cards()[1]);
    close();

    user().m_IsSingleLogin = false;
    show();
    engine::Node* page = find<CNewFriendPopup>()->childByTag(1)->childByTag(2);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->childByTag(10) && findNode("btn_invite friend.png", page->childByTag(10)));
    close();

    open(CFriendConfirmPopup::create(CFriendConfirmPopup::Type::Success), PopupKind::FriendConfirm);
    settle();
    EXPECT_TRUE(findNode("bg_pop_634.png") == find<CFriendConfirmPopup>()->childByTag(1));
}

// Each piece by the popup's layout: tab items from the middle of the background, their titles and the
// badge on the item, the invite button on the page, the answers of a question about its middle.
TEST_F(Friends, ThePiecesStandWhereTheLayoutPutsThem) {
    // The button that shows the picture.
    const auto button = [this](const char* picture) {
        const engine::Node* node = findNode(picture);
        while (node && !dynamic_cast<const ui::Button*>(node)) node = node->parent();
        return node;
    };
    const auto expectAt = [](engine::Vec2 where, engine::Vec2 expected, const char* what) {
        EXPECT_FLOAT_EQ(where.x, expected.x) << what;
        EXPECT_FLOAT_EQ(where.y, expected.y) << what;
    };
    user().m_FriendRequestCount = 3;
    show();
    const engine::Vec2 middle = ui::centerOf(findNode("cm_bg_tab3_904x604.png"));
    struct Tab {
        const char* title;
        engine::Vec2 item;
        float titleRise;
    };
    for (const Tab& tab :
         {Tab{"title_tab_friends_on.png", {-307, 243}, 7}, Tab{"title_tab_requests_off.png", {-47, 243}, 4},
          Tab{"title_tab_friendme_off.png", {215, 243}, 7}}) {
        const engine::Node* title = findNode(tab.title);
        ASSERT_TRUE(title) << tab.title;
        expectAt(title->parent()->position(), middle + tab.item, tab.title);
        expectAt(title->position(), ui::centerOf(title->parent()) + engine::Vec2{0, tab.titleRise},
                 tab.title);
    }
    const engine::Node* badge = find<CVMNotiImg>();
    ASSERT_TRUE(badge);
    expectAt(badge->position(), ui::centerOf(badge->parent()) * 2 - engine::Vec2{35, 30}, "badge");
    close();

    user().m_IsSingleLogin = false;
    show();
    const engine::Node* invite = button("btn_invite friend.png");
    ASSERT_TRUE(invite);
    expectAt(invite->position(), {ui::centerOf(invite->parent()).x, 42}, "invite");
    close();

    for (const auto type : {CFriendConfirmPopup::Type::AskToIgnore, CFriendConfirmPopup::Type::Deleted}) {
        open(CFriendConfirmPopup::create(type), PopupKind::FriendConfirm);
        settle();
        screenshot(engine::format("friend_confirm_%d", static_cast<int>(type)));
        const engine::Node* background = findNode("bg_pop_634.png");
        const float width = background->contentSize().width;
        // The message, in the box about the middle, then the title over it.
        const auto children = background->children();
        const auto message = std::ranges::find_if(
            children, [](const auto& child) { return dynamic_cast<const CVMTextNew*>(child.get()); });
        ASSERT_NE(message, children.end());
        const auto& text = dynamic_cast<const CVMTextNew&>(**message);
        EXPECT_EQ(text.GetText(), type == CFriendConfirmPopup::Type::Deleted
                                      ? "Deleted successfully"
                                      : "Want to ignore\nthis friend request?");
        expectAt(text.position(), ui::centerOf(background), "message");
        ASSERT_TRUE(text.label());
        EXPECT_EQ(text.label()->fontSize(), 30);
        EXPECT_EQ(text.label()->box(), (engine::Size{593, 188}));
        const auto title = std::ranges::find_if(children, [&](const auto& child) {
            return child.get() == findNode(type == CFriendConfirmPopup::Type::AskToIgnore
                                               ? "pop(s)_title_icon02.png"
                                               : "pop(s)_title_delete.png");
        });
        ASSERT_NE(title, children.end());
        EXPECT_LT(message, title);
        if (const engine::Node* yes = button("btn_yes.png")) {
            const engine::Node* no = button("btn_no.png");
            expectAt(yes->position(), {(width + yes->contentSize().width) / 2 + 10, 50}, "yes");
            expectAt(no->position(), {(width - no->contentSize().width) / 2 - 10, 50}, "no");
        } else {
            expectAt(button("btn_ok.png")->position(), {width / 2, 50}, "ok");
        }
        manager().RemovePopupTop();
        settle();
    }
}

// Only a guest who is still a freshman gets the three tabs; only a social player gets the invite button,
// and with it a friends page that stands higher, clear of the button.
TEST_F(Friends, EachKindOfPlayerGetsItsTabsAndPage) {
    struct Player {
        const char* name;
        bool guest;
        bool freshman;
        const char* background;
        bool allTabs;
        float pageRise;
    };
    for (const Player& kind : {Player{"social", false, true, "cm_bg_tab1_904.png", false, 3},
                               Player{"guest", true, false, "cm_bg_tab1_904.png", false, -33},
                               Player{"new guest", true, true, "cm_bg_tab3_904x604.png", true, -33}}) {
        SCOPED_TRACE(kind.name);
        user().m_IsSingleLogin = kind.guest;
        user().SetFreshmanCheck(kind.freshman);
        open(CNewFriendPopup::create(), PopupKind::NewFriend);
        settle();
        const engine::Node* background = findNode(kind.background);
        ASSERT_TRUE(background);
        const engine::Node* page = find<CFriendsTabLayer>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->parent(), background);
        EXPECT_EQ(page->position(), ui::centerOf(background, {0, kind.pageRise}));
        EXPECT_EQ(findNode("title_tab_requests_off.png") != nullptr, kind.allTabs);
        EXPECT_EQ(findNode("title_tab_friendme_off.png") != nullptr, kind.allTabs);
        EXPECT_EQ(findNode("btn_invite friend.png") != nullptr, !kind.guest);
        close();
    }
}

// The player's kind is read as the popup is built: a guest who signs in meanwhile keeps the guest's pages.
TEST_F(Friends, ThePagesKeepThePlayersKindAsThePopupWasBuilt) {
    show();
    user().m_IsSingleLogin = false;
    choose("title_tab_requests_off.png");
    const engine::Node* background = findNode("cm_bg_tab3_904x604.png");
    ASSERT_TRUE(background && find<CRequestsTabLayer>());
    EXPECT_EQ(find<CRequestsTabLayer>()->position(), ui::centerOf(background, {0, -33}));
    choose("title_tab_friends_off.png");
    ASSERT_TRUE(find<CFriendsTabLayer>());
    EXPECT_EQ(find<CFriendsTabLayer>()->position(), ui::centerOf(background, {0, -33}));
}

// The board's spinner waits at its right end, a little below the middle of the whole board.
TEST_F(Friends, TheBoardsSpinnerStandsBelowItsMiddle) {
    show("title_tab_friendme_off.png");
    const engine::Node* board = find<CFriendMeTabLayer>();
    ASSERT_TRUE(board);
    const engine::Sprite& spinner = find<CFriendMeTabLayer>()->list().spinner();
    EXPECT_FLOAT_EQ(spinner.position().x, board->contentSize().width - spinner.contentSize().width / 2 - 15);
    EXPECT_FLOAT_EQ(spinner.position().y, board->contentSize().height / 2 - 45);
}

// A row's name stands left of its middle and above its chips, both measured from the row's centre.
TEST_F(Friends, ARowSetsItsNameAboveItsChips) {
    show();
    ASSERT_FALSE(rows().empty());
    const CFriendCell* row = rows()[0];
    const engine::Vec2 middle = ui::centerOf(row);
    std::vector<engine::Vec2> labels;
    for (const engine::Ref<engine::Node>& child : row->children()) {
        if (dynamic_cast<const engine::Label*>(child.get())) labels.push_back(child->position() - middle);
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], (engine::Vec2{-230, 25}));  // the name
    EXPECT_EQ(labels[1], (engine::Vec2{-90, -17}));  // the chips
}

// A friend without a photo, or with an address that may not be fetched, shows what a photo that fails to
// download shows: the player's own default portrait.
TEST_F(Friends, ARowWithoutAPhotoShowsTheDefaultPortrait) {
    struct Case {
        const char* address;
        core::Sex sex;
        const char* shown;
    };
    for (const auto& [address, sex, shown] :
         {Case{"", core::kMale, "common/common/default_man.png"},
          Case{"file:///etc/passwd", core::kFemale, "common/common/default_woman.png"}}) {
        SCOPED_TRACE(address);
        user().m_Sex = sex;
        server::Writer body;
        body.integer(1).shortInt(1).bigInt(777).string("Ann").string(address);
        body.bigInt(5000).tinyInt(0).tinyInt(1);
        server().answerNext(static_cast<int>(Command::NewFriendList), body);
        show();
        ASSERT_EQ(rows().size(), 1u);
        const auto* photo = dynamic_cast<const CVMUrlImage*>(rows()[0]->childByTag(4)->childByTag(5));
        ASSERT_TRUE(photo && photo->texture());
        EXPECT_EQ(photo->texture()->path(), shown);
        close();
    }
}

// After a deletion the list is asked for afresh from the reply, and its first page laid out at the check
// 0.2 s after that request: on the 12th frame from the reply, whose own frame is not counted.
TEST_F(Friends, AfterADeletionTheListIsLaidOutAtTheCheckABeatOn) {
    test::Peer other(server().port());
    other.logIn({"other-device"});
    arrange([&](server::Books& books, server::Player& me) { befriend(books, me.id, other.player); });
    show();
    const auto row =
        std::ranges::find_if(rows(), [&](auto* cell) { return cell->GetCellUserIdx() == other.player; });
    ASSERT_NE(row, rows().end());
    tapIn(*row, "btn_delete.png");
    press("btn_yes.png");
    int frames = 0;
    for (; !rows().empty() && frames < 120; ++frames) step();
    ASSERT_TRUE(rows().empty());
    for (frames = 0; rows().empty() && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
}

TEST_F(Friends, ARowOpensThatPlayersProfile) {
    show();
    tapIn(rows()[0], "btn_info.png");
    wait(3);
    ASSERT_TRUE(manager().IsExistPopup(PopupKind::Profile));
    EXPECT_TRUE(showsText("777,000,000"));
    EXPECT_FALSE(findNode("profile_btn_edit.png"));
    screenshot("profile_other");
    choose("title_tab_history_off.png");
    EXPECT_TRUE(showsText("$194,250,000"));
    screenshot("profile_history");
}

// Each button of the tabs and of their questions gives the click, once; the tab items themselves are silent.
// Every button of the rows, the boards and the popup clicks once; the confirm popup's answers and the tab
// items are silent.
TEST_F(Friends, EveryButtonClicksOnceAndTheAnswersAreSilent) {
    arrange([](server::Books& books, server::Player& me) { befriend(books, me.id, housePlayers(books)[2]); });
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) { clicks += path == ui::kClickSound; });
    show();
    struct Step {
        const char* name;
        std::function<void()> act;
        int clicks = 1;
    };
    const Step steps[] = {
        {"delete", [&] { tapIn(rows()[2], "btn_delete.png"); }},
        {"no", [&] { choose("btn_no.png"); }, 0},
        {"send", [&] { tapIn(rows()[0], "btn_send_on_single.png"); }},
        {"ok", [&] { choose("btn_ok.png"); }, 0},
        {"requests tab", [&] { choose("title_tab_requests_off.png"); }, 0},
        {"reject", [&] { tapIn(rows()[0], "btn_reject.png"); }},
        {"yes", [&] { choose("btn_yes.png"); }, 0},
        {"accept", [&] { tapIn(rows()[0], "btn_accept.png"); }},
        {"success", [&] { choose("btn_ok.png"); }, 0},
        {"board tab", [&] { choose("title_tab_friendme_off.png"); }, 0},
        {"delete mode", [&] { choose("btn_friendme_delete.png"); }},
        {"card", [&] { tapIn(cards().front(), "pic_delete.png"); }},
        {"no to the card", [&] { choose("btn_no.png"); }, 0},
        {"post", [&] { choose("postmyprofile.png"); }},
        {"a tab that loads",
         [&] {
             holdReplies(Command::FriendRequestList);
             press("title_tab_requests_off.png");
         },
         0},
        {"a tab while one loads",
         [&] {
             press("title_tab_friends_off.png");
             releaseReplies();
             settle();
             EXPECT_TRUE(find<CRequestsTabLayer>());
         },
         0},
        {"close", [&] { close(); }},
    };
    for (const auto& [name, act, expected] : steps) {
        SCOPED_TRACE(name);
        const int before = clicks;
        act();
        EXPECT_EQ(clicks - before, expected);
    }
    EXPECT_FALSE(manager().IsExistPopup());
    engine::Audio::instance().setListener({});
}

// Whatever a screen waits for, it may be left meanwhile; the late answer then finds nobody, opens nothing and
// leaves no busy indicator behind.
TEST_F(Friends, EveryScreenMayBeLeftWhileItsAnswerIsOnTheWay) {
    struct Case {
        Command held;
        std::function<void()> ready;  // before the request
        std::function<void()> ask;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {Command::FriendRequestList, [&] { show(); }, [&] { press("title_tab_requests_off.png"); }},
        {Command::FriendMeList, [&] { show(); }, [&] { press("title_tab_friendme_off.png"); }},
        {Command::UserProfile, [&] { show(); }, [&] { tapIn(rows()[0], "btn_info.png"); }},
        {Command::UserProfile, nothing, [&] { open(CProfilePopup::create(nullptr), PopupKind::Profile); }},
        {Command::MessageInfo, nothing, [&] { open(CNewsPopup::create(), PopupKind::News); }},
        {Command::InviteFriendList, [&] { user().m_IsSingleLogin = true; },
         [&] { open(CInviteFriendPopup::create(), PopupKind::InviteFriend); }},
    };
    for (const auto& [held, ready, ask] : cases) {
        SCOPED_TRACE(static_cast<int>(held));
        ready();
        holdReplies(held);
        ask();
        wait(0.5f);
        EXPECT_TRUE(network().isInFlight(held));
        manager().RemoveAllPopup();
        releaseReplies();
        settle();
        wait(1);
        EXPECT_FALSE(manager().IsExistPopup());
        EXPECT_FALSE(engine::isBusyIndicatorShown());
    }
}

}  // namespace

// Five posts fill three columns, two to a column and the fifth alone on top, on a board no narrower than its
// view; in delete mode every card deletes, and out of it only the player's own. A card that goes closes the
// gap: those after it take the places and tags one earlier.
TEST_F(Friends, TheBoardsCardsStandInTwoRowsAndCloseUpWhenOneGoes) {
    show();
    const std::int64_t me = user().m_UserIdx;
    server().answerNext(2030, page({701, 702, me, 704, 705}));
    choose("title_tab_friendme_off.png");
    ASSERT_EQ(cards().size(), 5u);
    const engine::Node* container = find<popups::FriendTab>()->list().container();
    EXPECT_EQ(container->contentSize().width, 854);
    const auto expectPlaces = [&](const std::vector<std::int64_t>& posters) {
        ASSERT_EQ(cards().size(), posters.size());
        const engine::Size card = cards()[0]->contentSize();
        const float middle = container->contentSize().height / 2;
        for (int i = 0; i < std::ssize(posters); ++i) {
            const CFriendMeCell* cell = cards()[i];
            EXPECT_EQ(cell->GetUserIdx(), posters[i]);
            EXPECT_EQ(cell->tag(), i);
            EXPECT_EQ(cell->position(),
                      (engine::Vec2{card.width + static_cast<float>(i / 2) * (card.width + 5),
                                    i % 2 == 0 ? middle + 2.5f + card.height : middle - 2.5f}))
                << i;
        }
    };
    expectPlaces({701, 702, me, 704, 705});
    for (CFriendMeCell* cell : cards())
        EXPECT_EQ(findNode("friendme_picbox_my.png", cell) != nullptr, cell->isOwn()) << cell->GetUserIdx();
    const auto modes = [&] {
        std::vector<CFriendMeCell::BtnMode> shown;
        for (const CFriendMeCell* cell : cards()) shown.push_back(cell->GetBtnMode());
        return shown;
    };
    using enum CFriendMeCell::BtnMode;
    choose("btn_friendme_delete.png");
    EXPECT_EQ(modes(), (std::vector{Delete, Delete, Delete, Delete, Delete}));
    choose("btn_friendme_back.png");
    EXPECT_EQ(modes(), (std::vector{Add, Add, Delete, Add, Add}));

    server().answerNext(2047, server::Writer().tinyInt(4));
    tapIn(cards()[1], "pic_addme.png");
    press("btn_yes.png");
    settle();
    wait(0.5f);
    EXPECT_TRUE(showsText("Already sent the same request."));
    expectPlaces({701, me, 704, 705});
}

// A post shows the countdown at once and takes the board out of delete mode; one that fails offers the post
// again.
TEST_F(Friends, APostLeavesDeleteModeAndAFailedOneOffersThePostAgain) {
    show("title_tab_friendme_off.png");
    ASSERT_FALSE(cards().empty());
    choose("btn_friendme_delete.png");
    refuse(Command::AddFriendMe);
    press("postmyprofile.png");
    EXPECT_TRUE(findNode("img_freindme_cooltime.png"));
    EXPECT_FALSE(findNode("postmyprofile.png"));
    EXPECT_TRUE(findNode("btn_friendme_delete.png"));
    for (const CFriendMeCell* card : cards()) EXPECT_EQ(card->GetBtnMode(), CFriendMeCell::BtnMode::Add);
    settle();
    wait(0.5f);
    EXPECT_TRUE(findNode("postmyprofile.png"));
    EXPECT_FALSE(findNode("img_freindme_cooltime.png"));
}

// The board asks for its next page when a drag ends 80 or more past its end, not 79.
TEST_F(Friends, TheBoardAsksForMoreOnlyWhenPulledFarEnough) {
    show("title_tab_friendme_off.png");
    popups::PullList& list = find<popups::FriendTab>()->list();
    for (const auto& [past, asks] : {std::pair{79.f, 0}, {80.f, 1}}) {
        const int before = sent(Command::FriendMeList);
        list.view().setContentOffset({list.view().minContainerOffset().x - past, 0});
        list.scrollViewEndDragging(&list.view());
        settle();
        wait(0.5f);
        EXPECT_EQ(sent(Command::FriendMeList) - before, asks) << past;
    }
}

// A post without a picture, or with an address that may not be fetched, shows what a picture that fails to
// come shows: the player's own default portrait.
TEST_F(Friends, APostWithoutAPictureToFetchShowsTheDefaultPortrait) {
    for (const core::Sex sex : {core::kMale, core::kFemale}) {
        user().m_Sex = sex;
        show();
        server::Writer body;
        body.shortInt(2);
        for (const char* photo : {"", "file:///etc/passwd"})
            body.bigInt(801).string(photo).integer(0).bigInt(0).string("").string("Poster");
        server().answerNext(2030, body.bigInt(0).integer(0));
        choose("title_tab_friendme_off.png");
        ASSERT_EQ(cards().size(), 2u);
        for (const CFriendMeCell* card : cards()) {
            const auto* photo = dynamic_cast<const CVMUrlImage*>(card->childByTag(1)->childByTag(2));
            ASSERT_TRUE(photo && photo->texture());
            EXPECT_EQ(photo->texture()->path(), sex == core::kMale ? "common/common/default_man.png"
                                                                   : "common/common/default_woman.png");
        }
        close();
    }
}

// A poster without a name is asked about as a guest; each answer to the request has its own message, and an
// answer the board does not know shows none.
TEST_F(Friends, AFriendRequestNamesAGuestAndTellsEachAnswer) {
    show();
    const struct {
        int code;
        const char* told;
    } kAnswers[]{{1, "Success!"},
                 {2, "Wrong Group."},
                 {3, "Already your friend."},
                 {4, "Already sent the same request."},
                 {5, nullptr}};
    server::Writer body;
    body.shortInt(std::ssize(kAnswers));
    for (int poster = 901; poster <= 900 + std::ssize(kAnswers); ++poster)
        body.bigInt(poster).string("").integer(0).bigInt(0).string("").string("");
    server().answerNext(2030, body.bigInt(0).integer(0));
    choose("title_tab_friendme_off.png");
    for (const auto& [code, told] : kAnswers) {
        server().answerNext(2047, server::Writer().tinyInt(code));
        tapIn(cards().front(), "pic_addme.png");
        EXPECT_TRUE(showsText("Send a friend request to\nGUEST?")) << code;
        choose("btn_yes.png");
        if (!told) {
            EXPECT_FALSE(find<CFriendConfirmPopup>()) << code;
            continue;
        }
        EXPECT_TRUE(showsText(told)) << code;
        choose("btn_ok.png");
    }
}
