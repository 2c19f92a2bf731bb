#include "app/lobby/lobby_scene.h"
#include "app/lobby/popup_list.h"
#include "engine/input.h"
#include "popups/shop/buy_chip_popup.h"
#include "popups/shop/coupon_popup.h"
#include "popups/shop/gaming_voucher.h"
#include "popups/shop/product_card.h"
#include "popups/shop/special_bonus_chip.h"
#include "server/families/offers.h"
#include "tests/app/shop/shopper.h"
#include "ui/text.h"

namespace {

using server::Books;
using server::Offer;
using Shop = test::Shopper;

// A gold member, whose grade opens the first of the coupon slots, with a coupon of 10 %.
auto goldWithACoupon(int points) {
    return [points](Books& books, server::Player& row) {
        row.grade = 2;
        row.points = points;
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
    };
}

CScrollView* cardStrip(const engine::Node& shop) {
    CScrollView* strip = nullptr;
    const auto look = [&](const auto& self, const engine::Node& node) -> void {
        for (const auto& child : node.children()) {
            if (auto* view = dynamic_cast<CScrollView*>(child.get()); view && view->tag() == 24) strip = view;
            self(self, *child);
        }
    };
    look(look, shop);
    return strip;
}

TEST_F(Shop, PreviewsEveryGradeThatAPackagePasses) {
    signInAs([](Books&, server::Player& row) { row.points = 30; });
    player.closePopups();
    open(PopupKind::BuyChip);
    wait(1);
    player.tapOn("85,000,000");
    // The strip heads for the grade that the package reaches from the start, not the next one.
    wait(0.25f);
    const auto shop = find<CBuyChipPopup>();
    ASSERT_TRUE(shop);
    CScrollView* strip = cardStrip(*shop);
    ASSERT_TRUE(strip);
    const float platinum = strip->getContentOffset().y;
    // The window is one card high, and the cards stand a card apart.
    EXPECT_FLOAT_EQ(platinum, -3 * strip->getViewSize().height);
    wait(2);
    EXPECT_TRUE(showsText("130/"));
    EXPECT_TRUE(showsText("499"));
    EXPECT_FLOAT_EQ(platinum, strip->getContentOffset().y);
}

// The shop's pieces carry the tags that its handlers know them by: the panel and the list, the header
// buttons, the coupon row, and on each card (tagged with its place in the list) the chips, the price, the
// check mark and the bonus label with its rate.
TEST_F(Shop, ItsPiecesCarryTheirTags) {
    signInAs([](Books& books, server::Player& row) {
        row.grade = 5;
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
        books.db.run("INSERT INTO coupons VALUES (8, ?, 1, 20, ?, 1)", row.id, books.now() + server::kDay);
    });
    player.closePopups();
    open(PopupKind::BuyChip);
    auto* shop = find<CBuyChipPopup>();
    ASSERT_TRUE(shop);
    const auto shows = [](engine::Node* node, std::string_view picture) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->texture() && sprite->texture()->path().ends_with(picture);
    };
    engine::Node* panel = shop->childByTag(10);
    ASSERT_TRUE(shows(panel, "buychips_bg.png"));
    for (const auto& [tag, shown] : {std::pair{13, "btn_promo_touch.png"},
                                     {18, "btn_close.png"},
                                     {19, "btn_size_L.png"},
                                     {50, "coupon/coupon_10.png"},
                                     {55, "coupon/coupon_lock.png"}}) {
        engine::Node* tagged = panel->childByTag(tag);
        EXPECT_TRUE(tagged && findNode(shown, tagged)) << tag;
    }
    for (int tag : {51, 52, 53, 54}) EXPECT_FALSE(panel->childByTag(tag)) << tag;
    auto* list = dynamic_cast<CScrollView*>(panel->childByTag(11));
    ASSERT_TRUE(list);
    for (int slot = 0; slot < 8; ++slot) {
        engine::Node* card = list->container()->childByTag(slot);
        ASSERT_TRUE(card) << slot;
        EXPECT_TRUE(shows(card->childByTag(16), "dot_select.png")) << slot;
        engine::Node* bonus = card->childByTag(17);
        EXPECT_TRUE(shows(bonus, "label_bonus.png")) << slot;
        EXPECT_TRUE(bonus && dynamic_cast<engine::Label*>(bonus->childByTag(26))) << slot;
        EXPECT_TRUE(dynamic_cast<engine::Label*>(card->childByTag(14))) << slot;
        EXPECT_TRUE(dynamic_cast<engine::Label*>(card->childByTag(15))) << slot;
        // The reply's first package is the lowest card.
        if (slot > 0) {
            EXPECT_GT(card->position().y, list->container()->childByTag(slot - 1)->position().y);
        }
    }
}

TEST_F(Shop, ACouponAddsWhatTheCardShowsAndIsSpent) {
    signInAs(goldWithACoupon(99));
    player.closePopups();
    open(PopupKind::BuyChip);
    for (const char* amount : {"24,000,000", "26,000,000"}) {
        player.tapOn("coupon_10.png");
        wait(1.1f);
        EXPECT_TRUE(showsText(amount)) << amount;
    }
    player.tapOn("coupon_lock.png");
    EXPECT_TRUE(findNode("txtbox_premier.png"));

    player.tapOn("btn_size_L.png");
    awaitClosed(PopupKind::BuyChip);
    expectBalance(kStart + 26'000'000, 2);
    EXPECT_EQ(CCouponInfoManager::sharedInstance()->GetCurrentCount(), 0);
}

// The header names the player's grade along with the coupons, once the list is in.
TEST_F(Shop, WaitsForItsListUnderTheBusyIndicatorFromTheMomentItOpens) {
    signInAs([](Books&, server::Player& row) { row.grade = 5; });
    player.closePopups();
    holdReplies(net::Command::PurchaseList);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::BuyChip);
    const auto namesGrade = [&] {
        return std::ranges::any_of(findAll<engine::Label>(find<CBuyChipPopup>()),
                                   [](const engine::Label* label) { return label->text() == "EMERALD"; });
    };
    wait(0.1f);  // still popping in
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    wait(1);
    EXPECT_FALSE(namesGrade());
    releaseReplies();
    player.await("the packages", [&] { return findNode("label_bonus.png") != nullptr; });
    settle();
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_TRUE(namesGrade());
}

// The close button takes taps on its picture alone, and closes the shop with a click.
TEST_F(Shop, ClosesWithAClickOnItsCloseButtonAlone) {
    startInLobby();
    open(PopupKind::BuyChip);
    const engine::Rect close =
        findNode("common/common/btn_close.png", find<CBuyChipPopup>())->worldBoundingBox();
    tap(close.center() - engine::Vec2{close.width / 2 + 10, 0});
    settle();
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BuyChip));

    std::vector<std::string> effects;
    core::sound().ListenToEffects(this, [&](std::string_view path) { effects.emplace_back(path); });
    tap(close.center());
    settle();
    core::sound().ListenToEffects(this, nullptr);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BuyChip));
    EXPECT_THAT(effects, testing::Contains("sound/Common_Click.mp3"));
}

// Closed by something else while its list is on the way, the shop lifts the busy indicator at once.
TEST_F(Shop, TakesTheBusyIndicatorAlongWhenItGoesBeforeItsList) {
    startInLobby();
    holdReplies(net::Command::PurchaseList);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::BuyChip);
    wait(1);
    ASSERT_TRUE(engine::isBusyIndicatorShown());
    ui::popupManager().RemovePopup(PopupKind::BuyChip);
    step();
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    releaseReplies();
    settle();
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BuyChip));
}

TEST_F(Shop, MyCouponsShowEachSlotAndCloseWithoutAClick) {
    signInAs([](Books& books, server::Player& row) {
        row.grade = 5;
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
    });
    player.closePopups();
    ui::popupManager().showByKind(PopupKind::VipCoupon, CCouponPopup::kMyCoupons);
    wait(0.5f);
    engine::Node* popup = find<CCouponPopup>();
    ASSERT_TRUE(popup);
    for (const char* shown : {"coupons_205/coupon_10.png", "Until ", "coupon_lock.png", "from_2.png"})
        EXPECT_TRUE(findNode(shown, popup)) << shown;
    EXPECT_FALSE(findNode("from_1.png", popup));
    // The date fills the day box's width and half its height.
    const auto* until = dynamic_cast<const engine::Label*>(findNode("Until ", popup));
    ASSERT_TRUE(until);
    EXPECT_EQ(until->box(), (engine::Size{196, 22}));
    // The frame is drawn again over itself.
    const auto* copy = findNode("cm_bg_pop_720.png");
    const auto* panel = dynamic_cast<const engine::Sprite*>(copy->parent());
    ASSERT_TRUE(panel && panel->texture());
    EXPECT_TRUE(panel->texture()->path().ends_with("cm_bg_pop_720.png"));
    EXPECT_EQ(popup->childByTag(10), panel);
    for (const auto& [tag, shown] : {std::pair{11, "btn_close.png"},
                                     {12, "cm_bg_pop_720_inbox.png"},
                                     {13, "btn_okay.png"},
                                     {22, "coupon_lock.png"},
                                     {30, "coupon_10.png"}}) {
        engine::Node* tagged = panel->childByTag(tag);
        EXPECT_TRUE(tagged && findNode(shown, tagged)) << tag;
    }
    // Each piece stands where its place on the frame says, measured from the frame's lower left corner (the
    // frontmost coupon and date are the middle slot's).
    const std::pair<const char*, engine::Vec2> places[] = {{"coupons_205/coupon_10.png", {359.5f, 251}},
                                                           {"Until ", {359, 141}},
                                                           {"from_2.png", {579, 142}},
                                                           {"coupon_lock.png", {578.5f, 251}},
                                                           {"btn_close.png", {730, 550}},
                                                           {"btn_okay.png", {366, 57.5f}},
                                                           {"text_morechips.png", {359, 362}},
                                                           {"line_blue.png", {359, 342.5f}}};
    for (const auto& [shown, place] : places) {
        const engine::Node* node = findNode(shown, popup);
        ASSERT_TRUE(node) << shown;
        const engine::Vec2 at =
            panel->convertToNodeSpace(node->convertToWorldSpace(node->contentSize().center()));
        EXPECT_NEAR(at.x, place.x, 0.01f) << shown;
        EXPECT_NEAR(at.y, place.y, 0.01f) << shown;
    }

    // A tap just beside the close button's picture is not one on it.
    const engine::Rect close = findNode("btn_close.png", popup)->worldBoundingBox();
    tap(close.center() - engine::Vec2{close.width / 2 + 10, 0});
    settle();
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::VipCoupon));

    std::vector<std::string> effects;
    core::sound().ListenToEffects(this, [&](std::string_view path) { effects.emplace_back(path); });
    player.tapOn("btn_close.png");
    wait(0.5f);
    core::sound().ListenToEffects(this, nullptr);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::VipCoupon));
    EXPECT_TRUE(effects.empty());
}

// A coupon and a lock are buttons that swell while the finger is on them; an empty place is only a picture.
// With one coupon and two unlocked slots, slot 0 holds the coupon, slot 1 is empty and slot 2 locked, in the
// shop as in the player's own coupons.
TEST_F(Shop, CouponsAndLocksSwellWhilePressedAndAnEmptyPlaceDoesNot) {
    signInAs([](Books& books, server::Player& row) {
        row.grade = 5;
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
        // The week's coupon of the second slot is spent, so that the slot is an empty place.
        books.db.run("INSERT INTO coupons VALUES (8, ?, 1, 20, ?, 1)", row.id, books.now() + server::kDay);
    });
    player.closePopups();
    const auto expectSwelling = [this](engine::Node* frame, const std::array<engine::Vec2, 3>& slots) {
        const auto slotAt = [frame](engine::Vec2 place) {
            for (engine::Node* node :
                 frame->childrenView() | std::views::transform(&engine::Ref<engine::Node>::get))
                if (dynamic_cast<engine::ControlButton*>(node) && node->position() == place) return node;
            return static_cast<engine::Node*>(nullptr);
        };
        for (const auto& [place, swells] : {std::pair{slots[0], true}, {slots[2], true}, {slots[1], false}}) {
            const engine::Node* slot = slotAt(place);
            ASSERT_TRUE(slot) << place.x;
            const float resting = slot->worldBoundingBox().width;
            engine::Input::instance().touchBegan(slot->worldBoundingBox().center());
            step();
            EXPECT_FLOAT_EQ(slot->worldBoundingBox().width, swells ? resting * 1.1f : resting) << place.x;
            engine::Input::instance().cancelTouches();
            step();
            EXPECT_FLOAT_EQ(slot->worldBoundingBox().width, resting) << place.x;
        }
    };

    ui::popupManager().showByKind(PopupKind::VipCoupon, CCouponPopup::kMyCoupons);
    wait(0.5f);
    engine::Node* popup = find<CCouponPopup>();
    ASSERT_TRUE(popup);
    expectSwelling(popup->childByTag(10), {{{139.5f, 250}, {359.5f, 251}, {578.5f, 251}}});
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::VipCoupon));
    ui::popupManager().RemovePopup(PopupKind::VipCoupon);

    // The shop's row, from its slot 0 at (622, 452) on the shop's panel, a slot every 102 points.
    open(PopupKind::BuyChip);
    const auto* shop = find<CBuyChipPopup>();
    ASSERT_TRUE(shop);
    expectSwelling(shop->childByTag(10), {{{622, 452}, {724, 452}, {826, 452}}});
}

// OK on the new coupons that the lobby shows goes on to the shop; on the player's own coupons it only closes.
TEST_F(Shop, OkOnNewCouponsOpensTheShopAndOnMyCouponsOnlyCloses) {
    signInAs([](Books& books, server::Player& row) {
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
    });
    player.closePopups();
    ui::popupManager().showByKind(PopupKind::VipCoupon, CCouponPopup::kMyCoupons);
    player.awaitPopup(PopupKind::VipCoupon);
    settle();
    player.tapOn("btn_okay.png");
    awaitClosed(PopupKind::VipCoupon);
    settle();
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::BuyChip));

    app::openPopup(find<LobbySceneNew>(), PopupKind::Coupon, CCouponPopup::kNewCoupons);
    player.awaitPopup(PopupKind::Coupon);
    settle();
    player.tapOn("btn_okay.png");
    awaitClosed(PopupKind::Coupon);
    player.awaitPopup(PopupKind::BuyChip);
}

// Both views lay an inner panel over the frame's middle; the title stays in sight above it.
TEST_F(Shop, TheCouponsTitleStandsClearOfTheInnerPanel) {
    signInAs([](Books& books, server::Player& row) {
        books.db.run("INSERT INTO coupons VALUES (7, ?, 0, 10, ?, 0)", row.id, books.now() + server::kDay);
    });
    player.closePopups();
    struct View {
        PopupKind kind;
        int view;
        const char* inbox;
    };
    for (const auto& [kind, view, inbox] :
         {View{PopupKind::Coupon, CCouponPopup::kNewCoupons, "bg_newCoupon_inbox.png"},
          View{PopupKind::VipCoupon, CCouponPopup::kMyCoupons, "cm_bg_pop_720_inbox.png"}}) {
        SCOPED_TRACE(inbox);
        ui::popupManager().showByKind(kind, view);
        wait(0.5f);
        engine::Node* popup = find<CCouponPopup>();
        ASSERT_TRUE(popup);
        const engine::Node* title = findNode("title_coupons.png", popup);
        const engine::Node* panel = findNode(inbox, popup);
        ASSERT_TRUE(title && panel);
        EXPECT_FALSE(title->worldBoundingBox().intersects(panel->worldBoundingBox()));
        EXPECT_NEAR(title->worldBoundingBox().center().x, engine::winSize().width / 2, 0.01f);
        player.closePopups();
    }
}

TEST_F(Shop, TakesTouchesAgainAfterThePromoPopupAndClosesForAValidCode) {
    startInLobby();
    open(PopupKind::BuyChip);
    player.tapOn("btn_promo_touch.png");
    type("NOPE");
    player.tapOn("btn_apply.png");
    settle();
    EXPECT_THAT(log(), testing::HasSubstr("promo code: NOPE"));
    EXPECT_TRUE(findNode("promo_title03_oops.png"));
    wait(3);
    EXPECT_TRUE(findNode("promo_title05_check.png"));
    player.tapOn("popup/common/btn_close.png");

    player.tapOn("btn_promo_touch.png");
    for (const char* keys : {"lu", "é", "cky7", "7"}) type(keys);
    player.tapOn("btn_apply.png");
    awaitClosed(PopupKind::BuyChip);
    player.awaitPopup(PopupKind::EventCollect);
    player.tapOn("btn_collect.png");
    expectBalance(kStart + 777'777);
}

// While the store answers, the shop lies under its own cover: a shade of (30, 30, 30) at 155 over the panel,
// and a half-sized spinner that turns once every two seconds.
TEST_F(Shop, WaitsForTheStoreUnderItsOwnCover) {
    phone.store.asksBeforeBuying = true;
    startInLobby();
    open(PopupKind::BuyChip);
    player.tapOn("btn_size_L.png");
    settle();
    const auto* shop = ui::popupManager().find(PopupKind::BuyChip);
    const engine::Node* cover = shop->childByTag(CPopupBase::kWaitCoverTag);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->displayedColor(), (engine::Color4{30, 30, 30, 155}));
    EXPECT_EQ(cover->boundingBox(), shop->panel()->boundingBox());
    const engine::Node* spinner = cover->childByTag(CPopupBase::kSpinnerTag);
    EXPECT_FLOAT_EQ(spinner->scale(), 0.5f);
    const float start = spinner->rotation();
    wait(1);
    EXPECT_NEAR(std::fmod(spinner->rotation() - start + 360, 360), 180, 6);

    player.tapOn(desktop::Store::kBuyButton);
    player.await("the order panel", [&] { return findNode("bg_order.png") != nullptr; });
    EXPECT_FALSE(shop->childByTag(CPopupBase::kWaitCoverTag));
    awaitClosed(PopupKind::BuyChip);
}

// A code for a spin of the daily wheel brings nothing to collect: the lobby spins its wheel.
TEST_F(Shop, ClosesForACodeOfAWheelSpinAndTheLobbySpinsItsWheel) {
    startInLobby();
    open(PopupKind::BuyChip);
    player.tapOn("btn_promo_touch.png");
    type("wheel");
    player.tapOn("btn_apply.png");
    awaitClosed(PopupKind::BuyChip);
    player.awaitPopup(PopupKind::DailyFreeSpin);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::EventCollect));
}

// Two packages, neither of them the popular one, and three coupons of which two give the same.
TEST_F(Shop, RanksEqualCouponsAsTheyCameAndChoosesNoPackageByItself) {
    startInLobby();
    constexpr int kDays[] = {1, 40, 80};
    server::Writer list;
    list.shortInt(2);
    list.integer(1).string("shop.0001").bigInt(1'000'000).real(0.99).tinyInt(0).integer(0).integer(5);
    list.integer(2).string("shop.0002").bigInt(5'000'000).real(4.99).tinyInt(10).integer(500'000).integer(20);
    list.tinyInt(3).tinyInt(3);
    constexpr int kRates[] = {20, 20, 30};
    for (int coupon = 0; coupon < 3; ++coupon)
        list.tinyInt(0).bigInt(71 + coupon).integer(kRates[coupon]).integer(kDays[coupon] * server::kDay);
    server().answerNext(2066, list);
    open(PopupKind::BuyChip);
    wait(1.1f);

    const auto dateAt = [&](int days) {
        const std::time_t end = std::time_t{CMiscFunc::GetLocalTime()} + days * server::kDay;
        std::tm day{};
        localtime_r(&end, &day);
        std::array<char, 16> text{};
        std::strftime(text.data(), text.size(), "%b.%d", &day);
        const engine::Node* label = findNode(text.data());
        return label ? label->convertToWorldSpace({}).x : -1;
    };
    const float best = dateAt(kDays[2]), second = dateAt(kDays[1]), third = dateAt(kDays[0]);
    EXPECT_GT(best, 0);
    EXPECT_LT(best, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(showsText("40%")) << "the best coupon is chosen at once";
    EXPECT_TRUE(showsText("30%"));

    player.tapOn("btn_size_L.png");
    wait(1);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BuyChip));
    EXPECT_EQ(server().requestCount(17), 0);
}

// A list of fewer packages than the shop has places for is moved to its top by the shop, and its bar stays
// out of sight until the player scrolls it.
TEST_F(Shop, ShowsTheListsBarOnlyOnceThePlayerScrollsIt) {
    startInLobby();
    server::Writer list;
    list.shortInt(5);
    for (int product = 1; product <= 5; ++product) {
        list.integer(product).string("shop.000" + std::to_string(product)).bigInt(product * 1'000'000);
        list.real(product - 0.01).tinyInt(0).integer(0).integer(product);
    }
    list.tinyInt(0).tinyInt(0);
    server().answerNext(2066, list);
    open(PopupKind::BuyChip);
    wait(0.1f);
    const auto* bar = dynamic_cast<ScrollBar*>(find<CBuyChipPopup>()->panel()->childByTag(1000));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    const engine::Vec2 from = findNode("2.99")->worldBoundingBox().center();
    drag(from, from - engine::Vec2{0, 40});
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Shop, StopsThePreviewAtAFullBarWhoseEndIsNoGrade) {
    signInAs([](Books&, server::Player& row) { row.points = 30; });
    player.closePopups();
    CUserInfo::sharedInstance()->m_VipPointNext = 50;
    open(PopupKind::BuyChip);
    wait(1);
    player.tapOn("85,000,000");
    wait(2);
    EXPECT_TRUE(showsText("50/"));
    EXPECT_FALSE(showsText("130/"));
    EXPECT_FALSE(showsText("499"));
    // Nor does a bar that ends past the points of the purchase fill further than them.
    player.tapOn("18.99");  // 19 points
    wait(2);
    EXPECT_TRUE(showsText("49/"));
    EXPECT_FALSE(showsText("50/"));
}

// A card that reaches the top, chosen while the bar fills for another, lets that fill run on to a full bar
// of the player's next grade, and ends it there.
TEST_F(Shop, APreviewUnderWayFillsTheBarWhenACardReachingTheTopIsChosen) {
    signInAs([](Books&, server::Player& row) {
        row.grade = 9;
        row.points = 9900;
    });
    player.closePopups();
    open(PopupKind::BuyChip);
    wait(1);
    player.tapOn("12,350,000");  // 9,919 points
    for (int frame = 0; frame < 5; ++frame) step();
    player.tapOn("100,000,000");  // 10,000 points
    step();
    EXPECT_FALSE(showsText("9999/")) << "not at once";
    wait(1);
    EXPECT_TRUE(showsText("9999/"));
    EXPECT_FALSE(showsText("9900/"));
    EXPECT_FALSE(showsText("MAX"));
}

TEST_F(Shop, PreviewsNothingForAPlayerAtTheTopGrade) {
    signInAs([](Books&, server::Player& row) { row.points = 9999; });
    player.closePopups();
    open(PopupKind::BuyChip);
    wait(1);
    player.tapOn("85,000,000");
    wait(2);
    EXPECT_TRUE(showsText("MAX"));
    EXPECT_FALSE(showsText("9999/"));
}

TEST_F(Shop, TheSpecialOfferLeavesOutAColumnThatTheServerLeftEmpty) {
    startInLobby();
    server::Writer offer;
    offer.shortInt(3);
    offer.integer(11).string("special.0001").bigInt(10'000'000).integer(30).real(4.99);
    offer.integer(-1).string("").bigInt(0).integer(0).real(0);
    offer.integer(13).string("special.0003").bigInt(20'000'000).integer(30).real(9.99);
    server().answerNext(2103, offer);
    open(PopupKind::SpecialOffer);
    wait(3);
    EXPECT_TRUE(showsText("$ 4.99"));
    EXPECT_TRUE(showsText("$ 9.99"));
    EXPECT_FALSE(showsText("$ 0.00"));
    EXPECT_EQ(tappableButtons().size(), 3) << "the close button and two to buy";
}

// In whole chips, as the server credits them: 30 % of 50,000,000 worked out in single precision would come to
// 15,000,001. The price beside it is a counter text in the bold font, plain yellow.
TEST_F(Shop, TheSpecialOffersBonusIsCountedInWholeChips) {
    startInLobby();
    server::Writer offer;
    offer.shortInt(1).integer(11).string("special.0001").bigInt(50'000'000).integer(30).real(49.99);
    server().answerNext(2103, offer);
    open(PopupKind::SpecialOffer);
    wait(3);
    std::vector<std::string> figures;
    const CVMTextNew* price = nullptr;
    for (const CVMTextNew* digits : findAll<CVMTextNew>()) {
        figures.push_back(digits->GetText());
        if (digits->GetText() == "$ 49.99") price = digits;
    }
    EXPECT_THAT(figures, testing::Contains("65,000,000"));
    ASSERT_NE(price, nullptr);
    ASSERT_NE(price->label(), nullptr);
    EXPECT_EQ(price->label()->fontSize(), 40);
    EXPECT_EQ(price->label()->color(), (engine::Color{255, 240, 0}));
    EXPECT_EQ(price->label()->outlineWidth(), 0);
}

// An offer's order panel shows the package that was chosen, the shop's what the server credited.
TEST_F(Shop, TheOrderPanelShowsTheChosenPackageOfAnOfferAndTheCreditOfTheShop) {
    startInLobby();
    const auto buy = [&](PopupKind kind, int command, const server::Writer& answer, const char* button) {
        server().answerNext(command, answer);
        open(kind);
        wait(3);
        player.tapOn(button);
        player.await("the order panel", [&] { return findNode("bg_order.png"); });
    };
    server::Writer offer;  // the server credits this key 20,000,000
    offer.shortInt(1).integer(11).string("com.velmoragames.vmc.android.2002").bigInt(1'000'000).integer(10);
    offer.real(19.99);
    buy(PopupKind::SpecialOffer, 2103, offer, "btn_buynow.png");
    EXPECT_TRUE(showsText("1,100,000"));
    EXPECT_FALSE(showsText("20,000,000"));
    awaitClosed(PopupKind::SpecialOffer);
    dismissAlert();
    settle();
    player.closePopups();

    server::Writer list;  // and this one 220,000,000
    list.shortInt(1).integer(1).string("com.velmoragames.vmc.android.0011").bigInt(1'000'000).real(38.99);
    list.tinyInt(0).integer(0).integer(5).tinyInt(0).tinyInt(0);
    buy(PopupKind::BuyChip, 2066, list, "btn_size_L.png");
    EXPECT_TRUE(showsText("220,000,000"));
}

TEST_F(Shop, TheSpecialOfferWithoutProductsStaysForItsCloseButton) {
    startInLobby();
    server::Writer offer;
    offer.shortInt(0);
    server().answerNext(2103, offer);
    open(PopupKind::SpecialOffer);
    wait(3);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::SpecialOffer));
    EXPECT_EQ(tappableButtons().size(), 1) << "the close button alone";
    screenshot("special-offer-empty");
    EXPECT_FALSE(showsText("$ 0.00"));
    player.tapOn("btn_top_close_violet.png");
    awaitClosed(PopupKind::SpecialOffer);
}

// Until the server answers, the special and pushed offers promise no bonus and no chips: their columns wait
// under the cover with their buy buttons off.
TEST_F(Shop, TheOffersWaitForTheirProductsWithTheirButtonsOff) {
    startInLobby();
    const std::pair<PopupKind, const char*> offers[]{{PopupKind::SpecialOffer, "btn_buynow.png"},
                                                     {PopupKind::PushOffer, "btn_get_chip.png"}};
    for (const auto& [kind, button] : offers) {
        holdReplies(kind == PopupKind::SpecialOffer ? net::Command::SpecialOffer : net::Command::PushOffer);
        find<CTopBaseinterface>()->openShopPopup(kind);
        player.awaitPopup(kind);
        CPopupBase* popup = ui::popupManager().find(kind);
        std::vector<std::string> figures;
        for (const CVMTextNew* figure : findAll<CVMTextNew>(popup)) figures.push_back(figure->GetText());
        const std::vector<std::string> waiting = kind == PopupKind::SpecialOffer
                                                     ? std::vector<std::string>{"", "", "", "", "", "", "0%"}
                                                     : std::vector<std::string>{"", "", ""};
        EXPECT_THAT(figures, testing::UnorderedElementsAreArray(waiting)) << button;
        int buttons = 0;
        for (const engine::ControlButton* buy : findAll<engine::ControlButton>(popup)) {
            if (!findNode(button, const_cast<engine::ControlButton*>(buy))) continue;
            ++buttons;
            EXPECT_FALSE(buy->isEnabled()) << button;
        }
        EXPECT_EQ(buttons, kind == PopupKind::SpecialOffer ? 3 : 1) << button;
        screenshot(std::string("offer-waiting-") + button);
        ui::popupManager().RemoveAllPopup();
        releaseReplies();
        settle();
    }
}

// The offer looks for its products every 0.3 s from its request on, and shows them at the first look after
// they came.
TEST_F(Shop, TheSpecialOfferShowsItsProductsAtItsNextLook) {
    startInLobby();
    server::Writer offer;
    offer.shortInt(1).integer(11).string("special.0001").bigInt(10'000'000).integer(30).real(4.99);
    server().answerNext(2103, offer);
    holdReplies(net::Command::SpecialOffer);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::SpecialOffer);
    player.await("the request", [&] { return server().requestCount(2103) == 1; });
    const engine::Duration asked = engine::Clock::uptime();
    wait(0.45f);
    releaseReplies();
    EXPECT_FALSE(showsText("$ 4.99"));
    player.await("the deal", [&] { return showsText("$ 4.99"); });
    EXPECT_NEAR(std::chrono::duration<double>(engine::Clock::uptime() - asked).count(), 0.6, 0.05);
}

// The retention offer counts down in a font of its own; in a store that sells neither of its products it
// neither counts down nor takes a purchase.
TEST_F(Shop, TheRetentionOffersCountdownIsInItsOwnFont) {
    startInLobby();
    const auto countdown = [this] {
        const engine::Label* found = nullptr;
        for (const engine::Label* label :
             findAll<engine::Label>(ui::popupManager().find(PopupKind::RetensionOffer))) {
            if (label->text().find(':') != std::string::npos) found = label;
        }
        return found;
    };
    open(PopupKind::RetensionOffer);
    wait(1);
    ASSERT_NE(countdown(), nullptr);
    EXPECT_EQ(countdown()->font(), "Calibri-Bold");
    player.closePopups();
    settle();

    user().m_StoreType = 0;
    open(PopupKind::RetensionOffer);
    wait(1.5f);
    EXPECT_EQ(countdown(), nullptr);
    EXPECT_EQ(tappableButtons().size(), 1) << "the close button alone";
}

// The pushed offer's countdown moves on every second from the frame of the answer that brings it.
TEST_F(Shop, ThePushedOffersCountdownTicksEverySecondFromTheAnswer) {
    holdReplies(net::Command::PushOffer);
    signInAs([](Books& books, server::Player& row) { server::startOffer(books, row, Offer::Pushed); });
    player.awaitPopup(PopupKind::PushOffer);
    player.await("the request", [&] { return server().requestCount(2108) == 1; });
    server().releaseReplies();
    const auto countdown = [this] {
        for (const engine::Label* label :
             findAll<engine::Label>(ui::popupManager().find(PopupKind::PushOffer))) {
            if (label->text().find(':') != std::string::npos) return label->text();
        }
        return std::string();
    };
    for (int frame = 0; countdown().empty() && frame < 600; ++frame) step();
    std::vector<int> moves;
    std::string shown = countdown();
    for (int frame = 1; frame <= 3 * 60; ++frame) {
        step();
        if (countdown() != std::exchange(shown, countdown())) moves.push_back(frame);
    }
    EXPECT_EQ(moves, (std::vector{60, 120, 180}));
}

// A pushed offer that the server says is over closes and takes its advertisement out of the lobby's list,
// moving the last one into its place; a list without one stays as it was.
class PushedOfferOver : public test::Shopper, public testing::WithParamInterface<bool> {};

TEST_P(PushedOfferOver, LeavesTheAdvertisements) {
    const bool advertised = GetParam();
    if (advertised) {
        signInAs([](Books& books, server::Player& row) { server::startOffer(books, row, Offer::Pushed); });
    } else {
        startInLobby();
    }
    const auto listed = [this] {
        std::vector<int> types;
        for (int i = 0; i < user().m_AdvCount; ++i) types.push_back(user().m_Adv[i].advType);
        return types;
    };
    player.await("the advertisements", [&] { return user().m_AdvCount > 1; });
    std::vector<int> expected = listed();
    const auto pushed = std::ranges::find(expected, 10);
    ASSERT_EQ(pushed != expected.end(), advertised);
    if (advertised) {
        // The lobby lists it last; first, it shows where the last one goes.
        std::swap(user().m_Adv[0], user().m_Adv[pushed - expected.begin()]);
        expected = listed();
        expected.front() = expected.back();
        expected.pop_back();
    }
    server().failNext(2108, server::Error::OfferOver, 4);  // sent again three times before it fails
    find<CTopBaseinterface>()->openShopPopup(PopupKind::PushOffer);
    awaitClosed(PopupKind::PushOffer);
    settle();
    EXPECT_EQ(listed(), expected);
    EXPECT_FALSE(findNode("offer_banner.png"));
}

INSTANTIATE_TEST_SUITE_P(Shop, PushedOfferOver, testing::Bool());

struct Sale {
    Offer offer;
    PopupKind popup;
    const char* lastButton;
    Money chips;
    bool coveredWhileBuying = true;
};

void PrintTo(const Sale& sale, std::ostream* out) { *out << static_cast<int>(sale.popup); }

class Offers : public test::Shopper, public testing::WithParamInterface<Sale> {};

TEST_P(Offers, GreetThePlayerAndEndWithThePurchase) {
    const Sale sale = GetParam();
    signInAs([&](Books& books, server::Player& row) { server::startOffer(books, row, sale.offer); });
    player.awaitPopup(sale.popup);
    wait(1);
    player.tapOn(sale.lastButton);
    auto* popup = ui::popupManager().find(sale.popup);
    EXPECT_EQ(popup->childByTag(CPopupBase::kWaitCoverTag) != nullptr, sale.coveredWhileBuying);
    // The server's taking the report lifts the cover; the result follows.
    dynamic_cast<CBuyChipInterfaceDelegate&>(*popup).BuyChipStatus(PURCHASE_BALANCE_CHANGED);
    EXPECT_EQ(popup->childByTag(CPopupBase::kWaitCoverTag), nullptr);
    awaitClosed(sale.popup);
    expectBalance(kStart + sale.chips);
    EXPECT_EQ(user().m_OfferType, 0);
    EXPECT_FALSE(findNode("offer_banner.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Shop, Offers,
    testing::Values(Sale{Offer::Special, PopupKind::SpecialOffer, "btn_buynow.png", 60'000'000},
                    Sale{Offer::Season, PopupKind::SeasonOffer, "btn_buynow.png", 100'000'000, false},
                    Sale{Offer::FirstPurchase, PopupKind::FirstPurchaseOffer, "btn_buynow.png", 28'000'000},
                    Sale{Offer::Pushed, PopupKind::PushOffer, "btn_get_chip.png", 9'500'000},
                    Sale{Offer::Retention, PopupKind::RetensionOffer, "btn_buy_02.png", 66'000'000}));

struct RetentionOwner : CRetensionOfferPopupDelegate {
    void onCoinupdate() override { ++purchases; }
    void callBackRetensionClose() override { ++closings; }
    virtual ~RetentionOwner() = default;
    int purchases = 0;
    int closings = 0;
};

TEST_F(Shop, TheRetentionOfferTellsItsOwnerOfThePurchaseAndOfItsClosing) {
    startInLobby();
    RetentionOwner owner;
    const auto offer = CRetensionOfferPopup::create();
    offer->setRetentionDelegate(&owner);
    ui::popupManager().ShowPopup(offer, PopupKind::RetensionOffer);
    player.awaitPopup(PopupKind::RetensionOffer);
    settle();
    player.tapOn("btn_buy_02.png");
    awaitClosed(PopupKind::RetensionOffer);
    EXPECT_EQ(owner.purchases, 1);
    EXPECT_EQ(owner.closings, 1);
}

// A second touch while the purchase runs, once the server has lifted the cover, neither buys again nor
// changes the package that the order panel shows.
TEST_F(Shop, TheRetentionOfferTakesOneBuyAtATime) {
    startInLobby();
    open(PopupKind::RetensionOffer);
    player.tapOn("btn_buy_02.png");
    auto& offer =
        dynamic_cast<CBuyChipInterfaceDelegate&>(*ui::popupManager().find(PopupKind::RetensionOffer));
    offer.BuyChipStatus(PURCHASE_BALANCE_CHANGED);
    player.tapOn("btn_buy_01.png");
    player.await("the order panel", [&] { return findNode("bg_order.png"); });
    EXPECT_TRUE(showsText("66,000,000"));
    EXPECT_FALSE(showsText("27,300,000"));
    awaitClosed(PopupKind::RetensionOffer);
    EXPECT_EQ(server().requestCount(17), 1) << "one purchase asked for";
    expectBalance(kStart + 66'000'000);
}

// The order panel, or the failure, stands a whole second from the frame of the result that the server's reply
// brings: the close counts from the frame after it.
TEST_F(Shop, AnOfferClosesASecondAfterThePurchasesResult) {
    startInLobby();
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "bought");
        if (refused) server().failNext(92, server::Error::BadReceipt, 4);
        open(PopupKind::RetensionOffer);
        player.tapOn("btn_buy_02.png");
        const CPopupBase* popup = ui::popupManager().find(PopupKind::RetensionOffer);
        ASSERT_TRUE(popup->childByTag(CPopupBase::kWaitCoverTag));
        player.await("the result", [&] { return !popup->childByTag(CPopupBase::kWaitCoverTag); });
        EXPECT_EQ(findNode("bg_order.png") != nullptr, !refused);
        int frames = 0;
        for (; ui::popupManager().IsExistPopup(PopupKind::RetensionOffer) && frames < 90; ++frames) step();
        EXPECT_EQ(frames, 60);
        dismissAlert();
        settle();
        player.closePopups();  // the notice after a first purchase
    }
}

// The lobby hands the offer that greets the player to the top bar, so closing it leads to none of the
// lobby's own follow-ups for a returning player.
TEST_F(Shop, TheRetentionOfferThatGreetsThePlayerClosesWithoutAHotSlot) {
    signInAs([](Books& books, server::Player& row) { server::startOffer(books, row, Offer::Retention); });
    player.awaitPopup(PopupKind::RetensionOffer);
    wait(1);
    player.tapOn("btn_close.png");
    awaitClosed(PopupKind::RetensionOffer);
    wait(1);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::HotSlot));
}

// The downloader marks a failed download with a word where the file's path would be.
TEST_F(Shop, TheSeasonOfferKeepsItsOwnBackgroundWhenTheServedOneFails) {
    startInLobby();
    server::Writer offer;
    offer.integer(1).string("Weekend sale").string(server().webUrl() + "/no/such/background.png").integer(60);
    offer.shortInt(1).integer(4001).string("season.0001").bigInt(4'000'000).integer(50).real(9.99);
    server().answerNext(2107, offer);
    open(PopupKind::SeasonOffer);
    wait(2);
    EXPECT_TRUE(findNode("SeasonOffer/bg.png"));
}

// A season with nothing on sale still shows its panel, for the player to close.
TEST_F(Shop, TheSeasonOfferWithoutDealsStaysForItsCloseButton) {
    startInLobby();
    server::Writer offer;
    offer.integer(1).string("Weekend sale").string("").integer(60).shortInt(0);
    server().answerNext(2107, offer);
    open(PopupKind::SeasonOffer);
    wait(2);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::SeasonOffer));
    EXPECT_TRUE(findNode("SeasonOffer/bg.png")->isVisible());
    EXPECT_EQ(tappableButtons().size(), 1) << "the close button alone";
    player.tapOn("btn_top_close(red).png");
    awaitClosed(PopupKind::SeasonOffer);
}

// While it asks for its deals the season offer shows only a spinner, over the popup's own shade.
TEST_F(Shop, TheSeasonOfferWaitsForItsDealsUnderASpinnerAlone) {
    startInLobby();
    holdReplies(net::Command::SeasonOffer);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::SeasonOffer);
    player.awaitPopup(PopupKind::SeasonOffer);
    const CPopupBase* popup = ui::popupManager().find(PopupKind::SeasonOffer);
    EXPECT_EQ(popup->childByTag(CPopupBase::kWaitCoverTag), nullptr);
    EXPECT_TRUE(findNode("loading_ing.png"));
    EXPECT_FALSE(popup->panel()->isVisible());
    screenshot("season-offer-asking");
    releaseReplies();
    player.await("the panel", [&] { return popup->panel()->isVisible(); });
    EXPECT_FALSE(findNode("loading_ing.png"));
}

TEST_F(Shop, TheSeasonOfferShowsItsDealsAFifthOfASecondAfterItsPanel) {
    startInLobby();
    server::Writer offer;
    offer.integer(1).string("Weekend sale").string("").integer(60);
    offer.shortInt(1).integer(4001).string("season.0001").bigInt(4'000'000).integer(50).real(9.99);
    server().answerNext(2107, offer);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::SeasonOffer);
    const CPopupBase* popup = nullptr;
    player.await("the panel", [&] {
        popup = ui::popupManager().find(PopupKind::SeasonOffer);
        return popup && popup->panel()->isVisible();
    });
    // In frames from the answer's, which shows the panel at half its size: it pops in 0.25 s and the deal
    // comes 0.2 s after the answer.
    EXPECT_EQ(popup->panel()->scale(), 0.5f);
    int popped = 0, dealt = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        const float scale = popup->panel()->scale();
        step();
        if (!popped && scale > 1 && popup->panel()->scale() == 1) popped = frame;
        if (!dealt && showsText("4,000,000")) dealt = frame;
    }
    EXPECT_EQ(popped, 15);
    EXPECT_EQ(dealt, 12);
    // The price is its figure alone.
    std::vector<std::string> drawn;
    for (const CVMTextNew* digits : findAll<CVMTextNew>()) drawn.push_back(digits->GetText());
    EXPECT_THAT(drawn, testing::Contains("9.99"));
}

// Each offer's pieces carry their tags, a column's adding its place: the panel 1, then by the offer.
TEST_F(Shop, TheOffersPiecesCarryTheirTags) {
    startInLobby();
    enum Piece { Button, Label, Counter, Picture };
    struct Case {
        PopupKind kind;
        std::vector<std::pair<int, Piece>> pieces;
    };
    server::Writer special;
    special.shortInt(3);
    server::Writer season;
    season.integer(1).string("Weekend sale").string("").integer(60).shortInt(3);
    for (int deal = 0; deal < 3; ++deal) {
        special.integer(11 + deal).string("special.0001").bigInt(10'000'000).integer(30).real(4.99);
        season.integer(4001 + deal).string("season.0001").bigInt(4'000'000).integer(50).real(9.99);
    }
    server().answerNext(2103, special);
    server().answerNext(2107, season);
    server().answerNext(
        2108, server::Writer().string("push.0001").real(9.99).real(4.99).bigInt(9'500'000).integer(600));
    const std::vector<Case> cases{
        {PopupKind::SpecialOffer,
         {{2, Label},
          {4, Label},
          {5, Counter},
          {7, Counter},
          {8, Counter},
          {10, Counter},
          {11, Counter},
          {12, Button},
          {14, Button}}},
        {PopupKind::SeasonOffer,
         {{3, Counter},
          {5, Counter},
          {6, Picture},
          {8, Picture},
          {9, Label},
          {11, Label},
          {12, Picture},
          {14, Picture},
          {15, Button},
          {17, Button}}},
        {PopupKind::PushOffer, {{2, Counter}, {3, Counter}, {4, Counter}, {6, Button}}},
        {PopupKind::FirstPurchaseOffer, {{10, Button}, {20, Button}}},
        {PopupKind::RetensionOffer, {{10, Button}, {20, Button}}},
    };
    const auto tagged = [](engine::Node* from, int tag) {
        const auto look = [tag](const auto& self, engine::Node* node) -> engine::Node* {
            for (const auto& child : node->childrenView()) {
                if (child->tag() == tag) return child.get();
                if (engine::Node* found = self(self, child.get())) return found;
            }
            return nullptr;
        };
        return look(look, from);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        open(c.kind);
        wait(3);
        CPopupBase* popup = ui::popupManager().find(c.kind);
        ASSERT_NE(popup, nullptr);
        if (c.kind != PopupKind::FirstPurchaseOffer && c.kind != PopupKind::RetensionOffer) {
            EXPECT_EQ(popup->childByTag(1), popup->panel());
        }
        for (const auto& [tag, piece] : c.pieces) {
            engine::Node* node = tagged(popup->panel(), tag);
            ASSERT_NE(node, nullptr) << tag;
            const bool right = piece == Button    ? dynamic_cast<engine::ControlButton*>(node) != nullptr
                               : piece == Label   ? dynamic_cast<engine::Label*>(node) != nullptr
                               : piece == Counter ? dynamic_cast<CVMTextNew*>(node) != nullptr
                                                  : dynamic_cast<engine::Sprite*>(node) != nullptr;
            EXPECT_TRUE(right) << tag;
        }
        player.closePopups();
        settle();
    }
}

TEST_F(Shop, AnOfferThatCannotBeFetchedCloses) {
    startInLobby();
    for (const auto& [command, kind] : {std::pair{2103, PopupKind::SpecialOffer},
                                        {2107, PopupKind::SeasonOffer},
                                        {2108, PopupKind::PushOffer}}) {
        server().failNext(command, server::Error::Internal, 1000);
        find<CTopBaseinterface>()->openShopPopup(kind);
        awaitClosed(kind);
        EXPECT_EQ(server().requestCount(command), 16) << "four requests, each sent four times";
    }
}

// A login elsewhere closes the special and season offers at once; the pushed offer asks again as after any
// other failure.
TEST_F(Shop, AnOfferTakesALoginElsewhereInItsOwnWay) {
    startInLobby();
    for (const auto& [command, kind, requests] : {std::tuple{2103, PopupKind::SpecialOffer, 1},
                                                  {2107, PopupKind::SeasonOffer, 1},
                                                  {2108, PopupKind::PushOffer, 4}}) {
        server().failNext(command, server::Error::DuplicateLogin, requests);
        find<CTopBaseinterface>()->openShopPopup(kind);
        awaitClosed(kind);
        EXPECT_EQ(server().requestCount(command), requests) << command;
    }
}

class Rescue : public test::Shopper {
protected:
    void sitDown() {
        player.closePopups();
        player.enterMachine(69);
        player.awaitPopup(PopupKind::BetSelect);
        player.closePopups();
        settle();
    }
    void spinWith(Money chips) {
        setChips(chips);
        player.tapOn("btn_spin_01.png");
    }
};

TEST_F(Rescue, ABrokePlayerGetsBonusChipsOnceAndThenARecommendation) {
    signInAs([](Books&, server::Player& row) { row.grade = 1; }, 5'000'000);
    sitDown();
    spinWith(0);
    player.awaitPopup(PopupKind::SpecialBonusChip);
    EXPECT_EQ(user().m_ServerCoin, account().balance()) << "a balance sent now would take the chips back";
    int amounts = 0;
    for (const engine::Label* label :
         findAll<engine::Label>(ui::popupManager().find(PopupKind::SpecialBonusChip))) {
        if (!label->text().starts_with('$')) continue;
        ++amounts;
        EXPECT_EQ(label->fontSize(), 40) << label->text();
        EXPECT_EQ(label->box().height, 40) << label->text();
    }
    EXPECT_EQ(amounts, 2) << "the basic amount and the total";
    player.tapOn("btn_collect.png");
    expectBalance(1'500'000, 1);

    spinWith(0);
    player.awaitPopup(PopupKind::Recommand);
    EXPECT_EQ(findAll<CPopupButton>(ui::popupManager().find(PopupKind::Recommand)).size(), 1)
        << "the close button never looks pressed";
    player.tapOn("btn_usd.png");
    const engine::Node* buy = findNode("btn_usd.png");
    while (buy && !dynamic_cast<const ui::Button*>(buy)) buy = buy->parent();
    ASSERT_TRUE(buy);
    EXPECT_FALSE(static_cast<const ui::Button*>(buy)->isEnabled()) << "while it is bought";
    awaitClosed(PopupKind::Recommand);
    expectBalance(9'500'000, 1);
}

TEST_F(Rescue, AVoucherIsPaidOnceAndLeadsToAnotherMachine) {
    signInAs([](Books&, server::Player& row) { row.grade = 1; });
    sitDown();
    spinWith(4'000'000);
    player.awaitPopup(PopupKind::GamingVoucher);
    EXPECT_EQ(user().m_ServerCoin, account().balance());
    player.tapOn("btn_check_now.png");
    player.tapOn("btn_collect.png");
    player.tapOn("btn_playnow.png");
    player.awaitPopup(PopupKind::SlotDownload);
    expectBalance(6'000'000, 1);
}

// A text that came with the chips stands beside the apology; without one the apology stands alone, centred.
TEST_F(Rescue, TheBonusChipsShowTheTextThatCameWithThem) {
    startInLobby();
    user().m_NickName = "Ann";
    for (const std::string text : {"", "Better luck, Ann!"}) {
        user().m_SpecialBonusChip = 1;
        user().m_SpecialBonusText = text;
        ui::popupManager().ShowPopup(CSpecialBonusChipPopup::create(), PopupKind::SpecialBonusChip);
        step();
        const engine::Node* sorry = findNode("img_Sorry.png");
        ASSERT_TRUE(sorry);
        const float middle = sorry->parent()->contentSize().width / 2;
        EXPECT_FLOAT_EQ(sorry->position().x, text.empty() ? middle : middle - 100) << text;
        const float top = sorry->parent()->contentSize().height;
        EXPECT_FLOAT_EQ(sorry->position().y, top - 70) << text;
        std::vector<std::string> shown;
        for (const engine::Label* label :
             findAll<engine::Label>(ui::popupManager().find(PopupKind::SpecialBonusChip))) {
            if (label->text().starts_with('$')) continue;
            shown.push_back(label->text());
            EXPECT_EQ(label->position(), (engine::Vec2{middle + 40, top - 69}));
            EXPECT_EQ(label->fontSize(), 24);
        }
        EXPECT_EQ(shown, text.empty() ? std::vector<std::string>{} : std::vector{text});
        // The card window's lower left corner 127 left of the middle and 128 up; the first Bronze 90 in and
        // 55 up.
        const engine::Node* bronze = findNode("card/3_Bronze.png");
        ASSERT_TRUE(bronze);
        const engine::Node* window = bronze->parent()->parent();
        EXPECT_EQ(window->position(), (engine::Vec2{middle - 127 + 90, 128 + 57.5f}));
        EXPECT_FLOAT_EQ(bronze->position().y, 55 - 57.5f + 11 * 95) << "the Bronze after the last Chairman";
        const auto pieces = window->parent()->childrenView();
        EXPECT_TRUE(dynamic_cast<const ui::Button*>(pieces.back().get())) << "collect lies over the strip";
        ui::popupManager().RemoveAllPopup();
        step();
    }
}

// The card's button and amount, the count above it and the collect button stand where the art leaves room.
TEST_F(Rescue, TheVoucherCardsTextsAndButtonsStandInTheirPlaces) {
    startInLobby();
    user().m_GamingVoucherAmount = 1'200;
    ui::popupManager().ShowPopup(CGamingVoucherPopup::create({}), PopupKind::GamingVoucher);
    step();
    const auto button = [&](const char* picture) {
        const engine::Node* image = findNode(picture);
        return image ? image->parent() : nullptr;
    };
    const auto expectAt = [](const engine::Node* node, float right, float up, const char* what) {
        ASSERT_TRUE(node) << what;
        EXPECT_EQ(node->position(), (engine::Vec2{node->parent()->contentSize().width / 2 + right, up}))
            << what;
    };
    expectAt(button("btn_check_now.png"), 0, 40, "check now");
    player.tapOn("btn_check_now.png");
    player.await(
        "the count to end", [&] { return findNode("btn_collect.png") != nullptr; }, 3);
    expectAt(button("btn_collect.png"), 0, 47, "collect");
    const engine::Node* card = findNode("voucher_2.png");
    for (const engine::Label* label :
         findAll<engine::Label>(ui::popupManager().find(PopupKind::GamingVoucher))) {
        if (label->parent() == card) {
            expectAt(label, 0, 30, "amount");
            EXPECT_EQ(label->box(), (engine::Size{300, 40}));
        } else {
            expectAt(label, 45, 360, "count");
            EXPECT_EQ(label->box(), (engine::Size{200, 40}));
        }
    }
    ui::popupManager().RemoveAllPopup();
    step();
}

// Closing the machines' page tells the delegate, which may recommend a purchase; play-now leaves for the
// lobby instead, without it.
TEST_F(Rescue, OnlyClosingTheVoucherTellsItsDelegate) {
    startInLobby();
    user().m_HotSlotType = {69, 15, 22};
    struct Delegate final : CGamingVoucherDelegate {
        void showRecommendPopup() override { ++told; }
        int told = 0;
    };
    for (const std::string_view button : {"cm_btn_top_close.png", "btn_playnow.png"}) {
        SCOPED_TRACE(button);
        Delegate delegate;
        int toLobby = 0;
        user().m_GamingVoucherAmount = 600;
        const auto popup = CGamingVoucherPopup::create([&] { ++toLobby; });
        popup->SetDelegate(&delegate);
        ui::popupManager().ShowPopup(popup, PopupKind::GamingVoucher);
        player.tapOn("btn_check_now.png");
        player.await(
            "the count to end", [&] { return findNode("btn_collect.png") != nullptr; }, 3);
        player.tapOn("btn_collect.png");
        player.tapOn(std::string(button));
        step();
        EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::GamingVoucher));
        const bool closed = button == "cm_btn_top_close.png";
        EXPECT_EQ(delegate.told, closed ? 1 : 0);
        EXPECT_EQ(toLobby, closed ? 0 : 1);
        ui::popupManager().RemoveAllPopup();
        step();
    }
}

TEST_F(Rescue, ChipsArriveHoweverThePopupGoes) {
    startInLobby();
    user().m_GamingVoucherAmount = 59;
    user().m_SpecialBonusChip = 3'000'000'000;
    ui::popupManager().ShowPopup(CGamingVoucherPopup::create({}), PopupKind::GamingVoucher);
    ui::popupManager().ShowPopup(CSpecialBonusChipPopup::create(), PopupKind::SpecialBonusChip);  // waits
    ui::popupManager().ShowPopup(CGamingVoucherPopup::create({}), PopupKind::GamingVoucher);  // is refused
    player.tapOn("btn_check_now.png");
    player.await(
        "the count to end", [&] { return findNode("btn_collect.png") != nullptr; }, 3);
    ui::popupManager().RemoveAllPopup();
    step();
    EXPECT_EQ(user().m_Coin, kStart + 2 * 59 + 3'000'000'000);
}

}  // namespace

// Each count steps once a frame, as a hundredth of a second allows, and takes a frame more to see that it has
// ended: the strip turns from the 62nd frame, its two rounds and the player's card take 60 frames and 6 a
// grade, and the total's count ends a step later for a total that its sixty steps fall short of. No count
// shows more than its amount.
TEST_F(Rescue, TheBonusChipsCountOneStepAFrame) {
    startInLobby();
    for (const auto& [grade, collectAt, total] :
         {std::tuple{0, 183, "$ 500,000"}, {1, 188, "$ 1,500,000"}, {10, 243, "$ 25,000,000"}}) {
        SCOPED_TRACE(grade);
        user().m_VipGrade = grade;
        user().m_SpecialBonusChip = 1;
        ui::popupManager().ShowPopup(CSpecialBonusChipPopup::create(), PopupKind::SpecialBonusChip);
        const engine::Label* basic = nullptr;
        const engine::Label* counted = nullptr;
        for (const engine::Label* label : findAll<engine::Label>(ui::popupManager().top())) {
            if (label->text() == "$1") basic = label;
            if (label->text() == "$ 1") counted = label;
        }
        ASSERT_TRUE(basic && counted);
        const engine::Node* strip = findNode("card/3_Bronze.png")->parent();
        std::vector<std::string> basics;
        int firstStep = 0;
        int turns = 0;
        int collect = 0;
        for (int frame = 1; frame < 400 && !collect; ++frame) {
            step();
            if (!firstStep && basic->text() != "$1") firstStep = frame;
            if (basics.empty() || basics.back() != basic->text()) basics.push_back(basic->text());
            if (!turns && strip->position().y != 0) turns = frame - firstStep + 1;
            const engine::Node* button = findNode("btn_collect.png");
            if (button && button->isVisible() && button->parent()->isVisible())
                collect = frame - firstStep + 1;
        }
        EXPECT_EQ(basics.size(), 60u) << "sixty steps";
        EXPECT_EQ(basics.back(), "$500,000");
        EXPECT_EQ(turns, 62);
        EXPECT_EQ(collect, collectAt);
        EXPECT_EQ(counted->text(), total);
        ui::popupManager().RemoveAllPopup();
        step();
    }
}

namespace {

// The voucher's count and the big-win counters of its machines, frame by frame.
class VoucherCounts : public Rescue {
protected:
    void open(Money chips) {
        user().m_GamingVoucherAmount = chips;
        ui::popupManager().ShowPopup(CGamingVoucherPopup::create({}), PopupKind::GamingVoucher);
        step();
    }
    engine::Label* labelShowing(std::string_view text) {
        for (engine::Label* label : findAll<engine::Label>(ui::popupManager().find(PopupKind::GamingVoucher)))
            if (label->text() == text) return label;
        return nullptr;
    }
    bool collectShown() {
        const engine::Node* button = findNode("btn_collect.png");
        return button && button->isVisible();
    }
    // The number in a label's text.
    static long long numberIn(const std::string& text) {
        std::string digits;
        for (const char c : text)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        return std::stoll(digits);
    }
    static long long valueOf(const engine::Label* label) { return numberIn(label->text()); }
};

// The card turns from the frame after the tap: its back for 0.1 s, then its face for 0.1 s, and the count
// shows as it has turned.
TEST_F(VoucherCounts, TheCardTurnsOverInTwoTenthsOfASecondFromTheTap) {
    startInLobby();
    open(1'200);
    player.tapOn("btn_check_now.png");
    const auto framesUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 60; ++frames) step();
        return frames;
    };
    EXPECT_EQ(findNode("voucher_1.png")->scaleX(), 1) << "in the tap's frame";
    EXPECT_EQ(framesUntil([&] { return findNode("voucher_2.png") != nullptr; }), 6);
    EXPECT_EQ(framesUntil([&] { return labelShowing("1") != nullptr; }), 6);
    ui::popupManager().RemoveAllPopup();
    step();
}

// A step of a sixtieth of the voucher a frame from 1, never shown past the voucher, and collect offered in
// the frame after the count has reached it; a voucher under sixty chips counts by one.
TEST_F(VoucherCounts, TheVoucherCountsOneStepAFrame) {
    startInLobby();
    for (const auto& [chips, steps, shownAt] :
         {std::tuple{Money{1'200}, 60, 61}, {1'000, 63, 64}, {59, 58, 59}}) {
        SCOPED_TRACE(chips);
        open(chips);
        player.tapOn("btn_check_now.png");
        engine::Label* count = nullptr;
        for (int frame = 0; frame < 60 && !(count = labelShowing("1")); ++frame) step();
        ASSERT_TRUE(count) << "the count starts at 1";
        std::vector<std::string> texts;
        int collect = 0;
        for (int frame = 1; frame < 200 && !collect; ++frame) {
            step();
            if (texts.empty() || texts.back() != count->text()) texts.push_back(count->text());
            if (collectShown()) collect = frame;
        }
        EXPECT_EQ(std::ssize(texts), steps);
        for (const std::string& text : texts) EXPECT_LE(numberIn(text), chips) << text;
        EXPECT_EQ(texts.back(), "$" + CMiscFunc::MakePriceString(chips));
        EXPECT_EQ(collect, shownAt);
        ui::popupManager().RemoveAllPopup();
        step();
    }
}

// Each machine's counter, tagged by its box, rests 3.0 to 3.8 s from the popup's set-up, while its page is
// still hidden, then climbs a step more each frame, from 2, to a target 10 to 19 above where it rested, and
// rests again from the frame after it shows the target: from the last move of a burst to the first of the
// next, the rest and two frames. Collecting shows the page as its counters stand.
TEST_F(VoucherCounts, TheMachinesCountersRestThenClimbAStepAFrame) {
    startInLobby();
    user().m_HotSlotType = {69, 15, 22};
    open(60);  // the popup's first frame
    std::array<engine::Label*, 3> counters{};
    const std::function<void(engine::Node&)> look = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node); label && label->tag() >= 0 && label->tag() < 3)
            counters[label->tag()] = label;
        for (const auto& child : node.childrenView()) look(*child);
    };
    look(*ui::popupManager().find(PopupKind::GamingVoucher));
    for (const engine::Label* counter : counters) ASSERT_TRUE(counter);
    std::array<std::vector<std::pair<int, int>>, 3> changes;  // frame and value, each time a counter moves
    for (int box = 0; box < 3; ++box) changes[box].push_back({1, static_cast<int>(valueOf(counters[box]))});
    for (int frame = 2; frame <= 1000; ++frame) {
        step();
        for (int box = 0; box < 3; ++box) {
            const int value = static_cast<int>(valueOf(counters[box]));
            if (value != changes[box].back().second) changes[box].push_back({frame, value});
        }
    }
    player.tapOn("btn_check_now.png");
    player.await(
        "the count to end", [&] { return collectShown(); }, 3);
    player.tapOn("btn_collect.png");
    int shown = 0;
    for (engine::Label* label : findAll<engine::Label>(ui::popupManager().find(PopupKind::GamingVoucher))) {
        if (label->tag() >= 0 && label->tag() < 3) shown += label == counters[label->tag()];
    }
    EXPECT_EQ(shown, 3);
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        const auto& moves = changes[box];
        ASSERT_GE(moves.size(), 20u) << "two bursts at least";
        int restedAt = moves[0].second;
        int restFrom = 0;
        int bursts = 0;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const auto [frame, value] = moves[i];
            if (frame - moves[i - 1].first > 1) {  // a burst begins
                const int rest = frame - restFrom;
                // The first from the set-up, before the popup's first frame.
                EXPECT_GE(rest, bursts == 0 ? 181 : 182) << frame;
                EXPECT_LE(rest, bursts == 0 ? 229 : 230) << frame;
                EXPECT_EQ(value - moves[i - 1].second, 2) << frame;
                restedAt = moves[i - 1].second;
                ++bursts;
            } else {
                EXPECT_EQ(value - moves[i - 1].second, 1) << frame;
            }
            const bool last = i + 1 == moves.size() || moves[i + 1].first - frame > 1;
            if (last && i + 1 < moves.size()) {
                EXPECT_GE(value - restedAt, 10);
                EXPECT_LE(value - restedAt, 19);
                restFrom = frame;
            }
        }
        EXPECT_GE(bursts, 2);
    }
}

// Counted from the frame that brings the list: the bar fills to the next grade in 0.3 s, the chips count up
// in 1 s, and the bonus badges grow for 1 s after 0.2 s.
TEST_F(Shop, TheCardsAndThePreviewRunTheirTimesFromTheFrameAfterTheList) {
    signInAs([](Books&, server::Player& row) { row.points = 30; });
    player.closePopups();
    find<CTopBaseinterface>()->openShopPopup(PopupKind::BuyChip);
    ASSERT_TRUE(waitUntil([&] { return findNode("label_bonus.png") != nullptr; }));
    const engine::Node* badge = findNode("label_bonus.png");
    const auto shows = [&](const std::string& text) {
        return std::ranges::any_of(findAll<engine::Label>(find<CBuyChipPopup>()),
                                   [&](const engine::Label* label) { return label->text() == text; });
    };
    int barFull = -1, counted = -1, badgeGrown = -1;
    for (int frame = 1; frame <= 80; ++frame) {
        const float scale = badge->scale();
        step();
        if (barFull < 0 && shows("39/")) barFull = frame;
        if (counted < 0 && shows("85,000,000")) counted = frame;
        if (badge->scale() != scale) badgeGrown = frame;
    }
    EXPECT_EQ(barFull, 18);
    EXPECT_EQ(counted, 60);
    EXPECT_EQ(badgeGrown, 72);
}

// A touch comes before the frame's actions; what it starts counts from the frame after the touch's, as from
// the frame after the list: the coupon's count-ups end 1 s on, a card's bar is full 0.3 s on, and the lock's
// hint stays 2 s before it fades out in 0.5 s.
TEST_F(Shop, WhatATouchStartsCountsFromTheFrameAfterTheTouch) {
    signInAs(goldWithACoupon(480));
    player.closePopups();
    open(PopupKind::BuyChip);
    wait(2);
    const auto touch = [&](const char* what) {
        const engine::Node* node = findNode(what);
        EXPECT_TRUE(node) << what;
        if (!node) return;
        const engine::Vec2 at = node->worldBoundingBox().center();
        engine::Input::instance().touchBegan(at);
        step();
        engine::Input::instance().touchEnded(at);
        step();
    };
    const auto framesUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 200; ++frames) step();
        return frames;
    };

    touch("coupon_10.png");  // from the frame after the touch down, a step earlier
    EXPECT_EQ(framesUntil([&] { return showsText("85,000,000"); }), 59);
    wait(1);
    touch("85,000,000");
    EXPECT_EQ(framesUntil([&] { return showsText("499/"); }), 18);
    wait(2);
    EXPECT_TRUE(showsText("580/"));

    touch("coupon_lock.png");  // a touch down too
    const engine::Node* hint = findNode("txtbox_premier.png");
    ASSERT_TRUE(hint);
    EXPECT_EQ(framesUntil([&] { return hint->opacity() < 255; }), 120);
    EXPECT_EQ(framesUntil([&] { return hint->opacity() == 0; }), 29);
}

// A card counts up to what the package gives with its bonus, fractions of a chip included: 3 chips and 50 %
// make 4.5, so the count shows 4 from eight ninths of its second on, not only at its end.
TEST_F(Shop, ACardCountsItsChipsUpWithTheFractionsOfItsBonus) {
    signInAs([](Books&, server::Player&) {});
    player.closePopups();
    PurchaseInfor info;
    info.baseAmount = 3;
    info.moreRate = 50;
    auto* card =
        engine::Director::instance().runningScene()->addChild(engine::make<popups::ProductCard>(info));
    const engine::Label* amount = card->childByTag<engine::Label>(14);
    ASSERT_TRUE(amount);
    int fours = 0;
    for (int frame = 0; frame < 70; ++frame) {
        step();
        if (amount->text() == "4") ++fours;
    }
    EXPECT_EQ(amount->text(), "4");
    EXPECT_EQ(fours, 7 + 10);  // and the ten frames after the count
    card->removeFromParent();
}

// The strip's window shows the one card it has come to rest on, whole and as large as the player's own
// card beside it, with nothing of the cards above and below it.
TEST_F(Shop, TheCardStripShowsOneWholeCardAlone) {
    signInAs([](Books&, server::Player& row) { row.points = 30; });
    player.closePopups();
    open(PopupKind::BuyChip);
    wait(2);
    CScrollView* strip = cardStrip(*find<CBuyChipPopup>());
    ASSERT_TRUE(strip);
    const engine::Rect window = strip->worldBoundingBox();
    int whole = 0;
    for (const auto& card : strip->container()->children()) {
        const engine::Rect drawn = card->worldBoundingBox().grown(-0.01f);
        if (!drawn.intersects(window)) continue;
        EXPECT_TRUE(window.grown(0.01f).contains(drawn.origin()) &&
                    window.grown(0.01f).contains({drawn.maxX(), drawn.maxY()}))
            << "a card cut by the window, at " << drawn.y;
        EXPECT_FLOAT_EQ(drawn.height + 0.02f, window.height);
        ++whole;
    }
    EXPECT_EQ(whole, 1);
}

}  // namespace
