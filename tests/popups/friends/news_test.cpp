#include <numeric>

#include "engine/clipping.h"
#include "engine/user_defaults.h"
#include "net/web/picture_downloader.h"
#include "popups/game_enter.h"
#include "popups/social/news_popup.h"
#include "tests/support/popups/popup_stage.h"

namespace {

static_assert(std::is_base_of_v<engine::Layer, CNewsTableView>);

class News : public test::PopupStage {
protected:
    engine::Ref<CNewsPopup> show() {
        const auto popup = open(CNewsPopup::create(), PopupKind::News);
        settle();
        wait(1);
        return popup;
    }
    void serve(const std::vector<int>& ids, int gameKind = 0, int gameType = 0,
               const std::string& text = "Text", const std::string& banner = "") {
        server::Writer reply;
        reply.count(ids);
        for (const int id : ids)
            reply.integer(id)
                .string("Title")
                .string(banner)
                .string(text)
                .tinyInt(gameKind)
                .tinyInt(gameType)
                .string("");
        server().answerNext(2003, reply);
    }
    // Opens and closes it; an unread message is listed negative.
    std::vector<int> visit() {
        std::vector<int> listed;
        const auto popup = show();
        for (const s_message& news : popup->messages()) listed.push_back(news.isNew ? -news.idx : news.idx);
        press("btn_close.png");
        return listed;
    }
};

TEST_F(News, WhatWasReadStaysReadAndTheServerDecidesWhatIsListed) {
    serve({});
    const auto empty = show();
    EXPECT_TRUE(findNode("cm_none.png"));
    EXPECT_EQ(empty->panel()->childByTag(101), findNode("cm_none.png"));
    screenshot("news_empty");
    press("btn_close.png");

    show();
    EXPECT_EQ(user().m_NewMailCount, 5);
    press("Better with friends");
    press("Better with friends");
    EXPECT_EQ(user().m_NewMailCount, 4);
    ASSERT_TRUE(findNode("imgbox.png"));
    EXPECT_EQ(findNode("imgbox.png")->zOrder(), 8) << "the banner, over the row's texts and under its badge";
    screenshot("news");
    press("btn_close.png");

    serve({9, 4, 1});
    EXPECT_EQ(visit(), (std::vector{4, -1, -9}));
    serve({});
    EXPECT_EQ(visit(), (std::vector{4, -1, -9}));
    EXPECT_EQ(user().m_LastMailIdx, 9);

    holdReplies(net::Command::MessageInfo);
    open(CNewsPopup::create(), PopupKind::News);
    press("btn_close.png");
    releaseReplies();

    std::vector<int> many(250);
    std::iota(many.begin(), many.end(), 1);
    serve(many);
    EXPECT_EQ(visit().size(), 250u);
    EXPECT_EQ(user().m_NewMailCount, 249);
}

// Reading a message takes one off the counts as they stand: the lobby's count may have grown meanwhile
// with mail the list does not show yet.
TEST_F(News, ReadingTakesOneOffTheCountsAsTheyStand) {
    serve({1, 2});
    show();
    EXPECT_EQ(user().m_NewMailCount, 2);
    user().m_NewMailCount = 5;  // the lobby heard of three more since
    press("Title");
    EXPECT_EQ(user().m_NewMailCount, 4);
    EXPECT_EQ(engine::UserDefaults::instance().getInt("newMailCount"), 1);
    press("Title");
    EXPECT_EQ(user().m_NewMailCount, 4) << "a row read before";
}

// The popup looks for the answer every half second, so a quick one shows 0.5 s after the opening.
TEST_F(News, TheListShowsAtTheFirstLookAfterTheAnswer) {
    serve({9});
    const auto popup = open(CNewsPopup::create(), PopupKind::News);
    ASSERT_EQ(popup->messages().size(), 1u);
    EXPECT_TRUE(findNode("loading_ing.png"));
    EXPECT_EQ(popup->panel()->childByTag(100), findNode("loading_ing.png"));
    EXPECT_FALSE(findNode("bg_in_box_shadow.png"));
    wait(0.15f);
    EXPECT_FALSE(findNode("loading_ing.png"));
    EXPECT_FALSE(popup->panel()->childByTag(100));
    EXPECT_TRUE(findNode("bg_in_box_shadow.png"));
}

// The popup looks for the answer every 0.5 s counted from the frame after the tap that opens it, beneath
// another popup too.
TEST_F(News, TheFirstLookIsHalfASecondAfterOpening) {
    serve({9});
    const auto news = CNewsPopup::create();
    manager().ShowPopup(news, PopupKind::News);  // as the drop-down's tap does, ahead of the frame
    manager().ShowPopupTop(engine::make<CPopupBase>(), PopupKind::LevelUp);
    step();  // the tap's own frame
    int frames = 0;
    for (; !findAll<CNewsTableView>(news.get()).size() && frames < 100; ++frames) step();
    EXPECT_EQ(frames, 30);
}

TEST_F(News, RowsAreMadeOnceAndHandedOnAsTheListScrolls) {
    std::vector<int> ids(12);
    std::iota(ids.begin(), ids.end(), 1);
    serve(ids);
    show();
    auto& table = *find<CVMTableView>();
    table.setContentOffset({0, 0});
    wait(0.2f);
    EXPECT_THAT(log(), testing::HasSubstr("CREATE CELL 0"));
    EXPECT_THAT(log(), testing::HasSubstr("Remove From Cell 1"));
}

TEST_F(News, ALongMessageWrapsWithinItsColumn) {
    serve({1}, 0, 0,
          "Spin the newest machine this weekend and collect twice the chips on every big win you land!");
    show();
    const auto* text = dynamic_cast<const engine::Label*>(findNode("Spin the newest machine"));
    ASSERT_TRUE(text);
    EXPECT_GT(text->lineCount(), 1);
    EXPECT_LE(text->textSize().width, 370);
}

// A row's parts stand where the row puts them, and the list and its shadow where the frame does.
TEST_F(News, TheListAndItsRowsLayOutTheirParts) {
    serve({1}, core::kSlotGame, 120, "Body");
    show();
    engine::Node* cell = findNode("Title")->parent();
    const auto at = [&](const char* what) {
        const engine::Node* node = findNode(what);
        while (node && node->parent() != cell) node = node->parent();
        return node ? node->position() : engine::Vec2(-1, -1);
    };
    EXPECT_EQ(at("Title"), engine::Vec2(189.2f, 56));
    EXPECT_EQ(at("Body"), engine::Vec2(189.2f, 3));
    EXPECT_EQ(at("new.png"), engine::Vec2(39.6f, 72.8f));
    EXPECT_EQ(findNode("new.png")->zOrder(), 10);
    EXPECT_EQ(at("btn_update.png"), engine::Vec2(753, 43));
    EXPECT_TRUE(find<engine::ControlButton>(cell)->isEnabled()) << "the update button";
    // Only a row that leads to a machine here stands on a plate.
    EXPECT_FALSE(findNode("news/list.png") || findNode("news/row.png"));
    const engine::Node* frame = findNode("bg_pop_904.png");
    EXPECT_EQ(findNode("bg_in_box_shadow.png")->position(), engine::Vec2(frame->contentSize().width / 2, 30));
    EXPECT_EQ(find<CNewsTableView>()->position(), engine::Vec2(19, 22));
    // The rows' buttons take a touch ahead of the list, and the list ahead of the popup's own.
    EXPECT_EQ(find<CNewsTableView>()->touchPriority(), INT_MIN + 98);
    EXPECT_EQ(find<CVMTableView>()->touchPriority(), ui::kPopupTouch);
    EXPECT_EQ(find<engine::ControlButton>(cell)->touchPriority(), INT_MIN + 95);
}

TEST_F(News, ALinkedMachineIsOfferedOnlyWhereItCanBeEntered) {
    struct Lobby : COnGameEnterDelegate {
        void callMachinCheck(int type) override { asked = type; }
        int asked = 0;
    } lobby;
    COnGameEnterDelegate::sharedInstance()->setCallBackInstnace(&lobby);

    serve({1}, core::kSlotGame, 120);
    show();
    EXPECT_TRUE(findNode("btn_update.png"));
    press("btn_close.png");

    user().m_GameKind = core::kSlotGame;
    serve({1}, core::kSlotGame, 69);
    show();
    EXPECT_FALSE(findNode("btn_playnow.png") || findNode("btn_update.png"));
    press("btn_close.png");

    user().m_GameKind = core::kNoGame;
    serve({1}, core::kSlotGame, 69);
    show();
    press("btn_playnow.png");
    EXPECT_EQ(lobby.asked, 69);
    EXPECT_EQ(user().m_NewMailCount, 0);
    EXPECT_FALSE(manager().IsExistPopup());
}

// A row's banner is fetched and fills the box under its mask, from (20, 9) on the row.
TEST_F(News, BannersArriveIntoTheirRows) {
    show();
    ASSERT_TRUE(waitUntil(
        [this] {
            const engine::Node* box = findNode("imgbox.png");
            return box && box->isVisible();
        },
        5));
    engine::Node* box = findNode("imgbox.png");
    const auto* banner = find<engine::Sprite>(find<engine::ClippingNode>(box));
    ASSERT_TRUE(banner);
    EXPECT_EQ(box->position(), engine::Vec2(95, 45));
    EXPECT_EQ(box->zOrder(), 8);
    EXPECT_EQ(engine::Size(banner->contentSize().width * banner->scaleX(),
                           banner->contentSize().height * banner->scaleY()),
              engine::Size(151, 72));
    EXPECT_EQ(box->parent()->convertToNodeSpace(banner->convertToWorldSpace({0, 0})), engine::Vec2(20, 9));
}

// The banner's address is the server's to give: one written without its scheme is fetched as well, and a
// text too short to be an address is not asked for.
TEST_F(News, ABannerIsFetchedWhateverFormItsAddressTakes) {
    std::string address = server().webUrl() + "/news/welcome.png";
    address.erase(0, address.find("//") + 2);
    const auto banner = [this] {
        const engine::Node* box = findNode("imgbox.png");
        return box && box->isVisible();
    };
    serve({1}, 0, 0, "Text", address);
    show();
    EXPECT_TRUE(waitUntil(banner, 5));
    press("btn_close.png");

    serve({1}, 0, 0, "Text", "abc");
    show();
    EXPECT_EQ(PTHTTPDownloader::sharedInstance()->countRequest(), 0);
    EXPECT_FALSE(waitUntil(banner, 1));
}

}  // namespace
