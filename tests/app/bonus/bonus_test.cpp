#include <gmock/gmock.h>

#include "app/app_shell.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/slot_select_layer.h"
#include "core/bonus_records.h"
#include "core/jackpot_party.h"
#include "core/membership.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/particles.h"
#include "engine/sprite_frame.h"
#include "engine/user_defaults.h"
#include "hud/bonus_buttons.h"
#include "hud/bottom_bar.h"
#include "popups/bonus/daily_stamp.h"
#include "popups/bonus/daily_wheel.h"
#include "popups/bonus/free_spins.h"
#include "popups/bonus/level_up.h"
#include "popups/bonus/membership_level_up.h"
#include "popups/bonus/mystery_box.h"
#include "popups/bonus/parts.h"
#include "popups/bonus/rating.h"
#include "popups/bonus/welcome_back.h"
#include "popups/bonus/x2_chance.h"
#include "popups/lobby_server_manager.h"
#include "server/events.h"
#include "server/families/party.h"
#include "server/family.h"
#include "slot/slot_base.h"
#include "tests/support/game/game.h"
#include "ui/image_text.h"
#include "ui/images.h"
#include "ui/ui.h"

namespace {

using namespace engine;
using enum PopupKind;
using net::Command;
using server::kDay;

constexpr int kMachine = 69;

class Bonus : public test::Game {
protected:
    static PopupManager& manager() { return ui::popupManager(); }

    void expectGained(Money chips) {
        wait(1);
        settle();
        const Money balance = server::Books::kStartingChips + chips;
        EXPECT_EQ(user().m_Coin, balance);
        EXPECT_EQ(user().m_ServerCoin, balance);
        EXPECT_EQ(account().balance(), balance);
        EXPECT_EQ(account().adjusted, 0);
    }

    void tapTwice(const std::string& what) {
        player.await(what, [&] { return findNode(what, manager().top()) != nullptr; });
        const Vec2 at = findNode(what, manager().top())->worldBoundingBox().center();
        tap(at);
        tap(at);
    }

    template <class Button>
    void openFromStrip(PopupKind kind) {
        player.tapInStrip<Button>();
        player.awaitPopup(kind);
        wait(1.5f);
    }

    // Up to the review; gives what the server has paid.
    Money spinWheel(bool guest = true) {
        startInLobby();
        openFromStrip<CBonusButton>(DailyFreeSpin);
        user().m_IsSingleLogin = guest;
        wait(14);
        EXPECT_EQ(user().m_Coin, server::Books::kStartingChips);
        return account().balance() - server::Books::kStartingChips;
    }

    void returnAfter(server::Seconds away) {
        const server::PlayerId id = addRegular();
        server().with([&](server::Books& books) { books.player(id).lastLoginAt = books.now() - away; });
        player.signIn();
    }

    void reachLevelOne() {
        arrange([](auto&, server::Player& row) { row.level = 1; });
        user().m_Level = 1;
    }

    void spinUntil(const std::function<bool()>& done) {
        for (int second = 0; second < 900 && !done(); ++second) {
            manager().IsExistPopup() ? manager().RemoveOpenPopup() : void(tap(findNode("btn_spin_01.png")));
            wait(1);
        }
        EXPECT_TRUE(done());
    }

    void dismissAlert(const char* text) {
        player.await(text, [&] { return MessageBox::current() && showsText(text); });
        MessageBox::current()->choose(0);
    }

    int requests(Command command) { return server().requestCount(net::number(command)); }

    // Signs a player in whose last stamp was that of `day`, `daysAgo` days ago.
    void signInAfterStamp(int day, int daysAgo) {
        const server::PlayerId id = addRegular();
        server().with([&](server::Books& books) {
            books.db.run("INSERT INTO stamps VALUES (?, ?, ?)", id, day, books.now() / kDay - daysAgo);
        });
        player.signIn();
        player.closePopups();
    }
};

TEST_F(Bonus, TheWheelStopsOnItsSegmentAndPaysOnceWhateverIsTappedAfterCollect) {
    const Money bonus = spinWheel(false);
    const Node* wheel = manager().top()->panel()->childByTag(CDailyFreeSpinPopup::kWheel);
    const int segment = std::lround(-wheel->rotation() / 22.5f) & 15;
    EXPECT_EQ(DailyWheelClaim::kAmounts[segment] + 10'000, bonus);  // with the first day's streak

    tapTwice("btn_collect.png");
    tap(findNode("btn_x2chance.png"));
    player.awaitPopup(RatingWrite);
    tapTwice("btn_close.png");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_FALSE(CRatingWritePopup::isDue());
    expectGained(bonus);
}

struct RatingOwner final : CRatingWritePopupDelegate {
    void callBackRatingClose(CRatingWritePopup*) override { ++closed; }
    int closed = 0;
};

Ref<CRatingWritePopup> showRating(RatingOwner& owner) {
    const Ref<CRatingWritePopup> rating = CRatingWritePopup::create();
    rating->setDelegate(&owner);
    ui::popupManager().ShowPopup(rating, RatingWrite);
    return rating;
}

// The first answer is the only one: a second tap while it closes neither writes nor reports again.
TEST_F(Bonus, TheRatingsButtonsKeepTheirSizeAndADoubleTapAnswersOnce) {
    startInLobby();
    RatingOwner owner;
    const Ref<CRatingWritePopup> rating = showRating(owner);
    wait(1);
    for (const char* button : {"btn_close.png", "btn_write.png"}) {
        Node* node = findNode(button, rating.get());
        while (node && !dynamic_cast<ControlButton*>(node)) node = node->parent();
        auto* pressed = dynamic_cast<ControlButton*>(node);
        ASSERT_TRUE(pressed) << button;
        pressed->setHighlighted(true);
        EXPECT_FLOAT_EQ(pressed->scale(), 1) << button << " stays its size while pressed";
        pressed->setHighlighted(false);
        if (button == std::string_view("btn_write.png")) {
            EXPECT_FLOAT_EQ(pressed->position().y, 50) << "at the middle of the panel's foot, 50 points up";
        }
    }
    tapTwice("btn_write.png");
    EXPECT_EQ(owner.closed, 1);
    EXPECT_FALSE(CRatingWritePopup::isDue());
    manager().RemoveAllPopup();
}

// Two fingers, one on each button: only the first to lift answers.
TEST_F(Bonus, TheRatingsTwoButtonsPressedTogetherAnswerOnce) {
    startInLobby();
    RatingOwner owner;
    const Ref<CRatingWritePopup> again = showRating(owner);
    wait(1);
    const auto middleOf = [&](const char* picture) {
        const Node* node = findNode(picture, again.get());
        return node->convertToWorldSpace(node->contentSize().center());
    };
    const Vec2 close = middleOf("btn_close.png"), write = middleOf("btn_write.png");
    Input& input = Input::instance();
    input.touchBegan(close, 0);
    input.touchBegan(write, 1);
    step();
    input.touchEnded(close, 0);
    input.touchEnded(write, 1);
    step();
    EXPECT_EQ(owner.closed, 1);
    EXPECT_FALSE(UserDefaults::instance().getBool("is_write_rating")) << "the close answered, not the write";
    manager().RemoveAllPopup();
}

// The amounts are outlined texts standing on their boxes' lower left corners; the double chance's buttons
// take touches ahead of the wheel's.
TEST_F(Bonus, TheDoubleChanceAndRatingShowTheirAmountsInTextBoxes) {
    startInLobby();
    const auto textOf = [this](Node* popup, const char* shown) -> const CVMText* {
        const Node* label = findNode(shown, popup);
        return label ? dynamic_cast<const CVMText*>(label->parent()) : nullptr;
    };
    const auto priorityOf = [](const Node* node) {
        while (node && !dynamic_cast<const ControlButton*>(node)) node = node->parent();
        return node ? static_cast<const ControlButton*>(node)->touchPriority() : 0;
    };
    const Ref<CDailyBonusX2ChancePopup> offer = CDailyBonusX2ChancePopup::create(1'000'003);
    manager().ShowPopup(offer, DailyBonusX2Chance);
    wait(1);
    for (const auto& [shown, box] :
         {std::pair{"$200,000", engine::Size{193, 53}}, {"$1,000,003", {230, 53}}}) {
        const CVMText* text = textOf(offer.get(), shown);
        ASSERT_TRUE(text) << shown;
        EXPECT_EQ(text->text(), shown);
        EXPECT_EQ(text->getDimensions(), box) << shown;
        EXPECT_EQ(text->label()->anchorPoint(), engine::kAnchorBottomLeft) << shown;
    }
    for (const char* button : {"btn_close.png", "btn_share.png"})
        EXPECT_EQ(priorityOf(findNode(button, offer.get())), INT_MIN + 70) << button;
    manager().RemoveAllPopup();

    const Ref<CRatingWritePopup> rating = CRatingWritePopup::create();
    rating->SetBonusCoin(1'234'567);
    manager().ShowPopup(rating, RatingWrite);
    wait(1);
    const CVMText* bonus = textOf(rating.get(), "$ 1,234,567");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->getDimensions(), (engine::Size{340, 50}));
    EXPECT_EQ(bonus->label()->anchorPoint(), engine::kAnchorBottomLeft);
    EXPECT_EQ(bonus->zOrder(), 1);
    EXPECT_EQ(rating->childByTag(10), rating->panel());
    Node* thanks = rating->panel()->childByTag(11);
    EXPECT_TRUE(thanks && findNode("thankyou_c.png", thanks));
    manager().RemoveAllPopup();
}

// Stands in for the bottom bar with a spin of its choosing.
struct WheelOwner : PopupDelegate, CDailyFreeSpinPopupDelegate {
    const DailyWheelClaim& wheelClaim() const override { return claim; }
    void callBackCDailyFreeSpinEnd(CDailyFreeSpinPopup*) override { ++ended; }

    DailyWheelClaim claim;
    int ended = 0;
};

// Opens the wheel for `owner`'s claim, to play up to the review.
Ref<CDailyFreeSpinPopup> showWheel(WheelOwner& owner) {
    const Ref<CDailyFreeSpinPopup> wheel = CDailyFreeSpinPopup::create();
    wheel->SetPopupDelegate(&owner);
    ui::popupManager().ShowPopup(wheel, DailyFreeSpin);
    return wheel;
}

class WheelTurn : public Bonus, public testing::WithParamInterface<std::pair<int, float>> {};

// The shown prize is the segment's; what is credited is the server's total.
TEST_P(WheelTurn, EndsWithItsSegmentUnderThePointer) {
    const auto [segment, degrees] = GetParam();
    startInLobby();
    WheelOwner owner;
    owner.claim = {.segment = segment, .values = {1, 2, 3, 4}, .bonus = 123'456};
    const Ref<CDailyFreeSpinPopup> wheel = CDailyFreeSpinPopup::create();
    wheel->SetPopupDelegate(&owner);
    manager().ShowPopup(wheel, DailyFreeSpin);
    wait(13);
    EXPECT_FLOAT_EQ(wheel->panel()->childByTag(CDailyFreeSpinPopup::kWheel)->rotation(), degrees);
    const CVMImageText* prize = find<CVMImageText>(wheel.get());
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->text(), CMiscFunc::MakePriceString(DailyWheelClaim::kAmounts[segment]));
    EXPECT_EQ(prize->zOrder(), 10);
    EXPECT_EQ(prize->childrenView().size(), 1u) << "the digits alone, with nothing beneath";

    const Money before = user().m_Coin;
    wait(3);
    EXPECT_TRUE(findNode("effect/effect21.png", wheel->panel())) << "the burst stays on its last frame";
    tapTwice("btn_collect.png");
    EXPECT_EQ(user().m_Coin, before + 123'456);
    EXPECT_EQ(owner.ended, 0) << "the rating popup comes first";
    manager().RemoveAllPopup();
}

INSTANTIATE_TEST_SUITE_P(Bonus, WheelTurn,
                         testing::Values(std::pair(0, 3600.0f), std::pair(4, 3510.0f), std::pair(7, 3442.5f),
                                         std::pair(8, 3780.0f), std::pair(15, 3622.5f)));

// Collect ends the popup at once for a player who has rated or was asked less than a day ago, and leaves it
// under the rating otherwise; the double chance ends it when its own popup closes. Each way ends it once and
// credits the total once.
TEST_F(Bonus, TheWheelEndsOnceWhicheverWayItIsLeft) {
    struct Case {
        const char* name;
        bool rated;
        std::int64_t askedAgo;  // -1: never
        const char* button;
        bool ratingFirst;
    };
    const Case cases[]{
        {"rated", true, -1, "btn_collect.png", false},
        {"asked an hour ago", false, 3600, "btn_collect.png", false},
        {"asked a day ago", false, 86'400, "btn_collect.png", true},
        {"never asked", false, -1, "btn_collect.png", true},
        {"double chance", false, -1, "btn_x2chance.png", false},
    };
    startInLobby();
    user().m_IsSingleLogin = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelOwner owner;
        owner.claim = {.segment = 4, .values = {1, 2, 3, 4}, .bonus = 250'000};
        const Ref<CDailyFreeSpinPopup> wheel = showWheel(owner);
        wait(15);
        UserDefaults& stored = UserDefaults::instance();
        stored.setBool("is_write_rating", c.rated);
        stored.setInt("check_rating_show_time", c.askedAgo < 0 ? 0 : CMiscFunc::GetLocalTime() - c.askedAgo);
        const Money before = user().m_Coin;
        tap(findNode(c.button, wheel.get())->worldBoundingBox().center());
        wait(1);
        const bool doubleChance = c.button == std::string_view("btn_x2chance.png");
        if (c.ratingFirst || doubleChance) {
            ASSERT_TRUE(manager().IsExistPopup(doubleChance ? DailyBonusX2Chance : RatingWrite));
            EXPECT_TRUE(manager().IsExistPopup(DailyFreeSpin)) << "it stays beneath";
            EXPECT_EQ(owner.ended, 0);
            tap(findNode("btn_close.png", manager().top())->worldBoundingBox().center());
        }
        wait(1);
        EXPECT_FALSE(manager().IsExistPopup());
        EXPECT_EQ(owner.ended, 1);
        EXPECT_EQ(user().m_Coin, before + 250'000);
    }
}

// A guest has no double chance: collect stands alone in the middle.
TEST_F(Bonus, AGuestCollectsFromTheMiddle) {
    startInLobby();
    user().m_IsSingleLogin = true;
    WheelOwner owner;
    owner.claim = {.segment = 0, .values = {1, 2, 3, 4}, .bonus = 200'000};
    const Ref<CDailyFreeSpinPopup> wheel = showWheel(owner);
    wait(15);
    EXPECT_FALSE(wheel->childByTag(CDailyFreeSpinPopup::kDoubleChance)->isVisible());
    EXPECT_FLOAT_EQ(wheel->childByTag(CDailyFreeSpinPopup::kCollect)->position().x, winSize().width / 2);
    manager().RemoveAllPopup();
}

// From its opening: the spin 0.5 s in for 12 s, the prize for 2 s, then the review; the rating 0.5 s after
// collect. The pointer is centred on the rim until the spin, and hangs from it from then on.
TEST_F(Bonus, TheWheelsStagesComeOnTheirFrames) {
    startInLobby();
    WheelOwner owner;
    owner.claim = {.segment = 3, .values = {1, 2, 3, 4}, .bonus = 70'000};
    const Ref<CDailyFreeSpinPopup> wheel = CDailyFreeSpinPopup::create();
    wheel->SetPopupDelegate(&owner);
    manager().ShowPopup(wheel, DailyFreeSpin);
    const Node* turning = wheel->panel()->childByTag(CDailyFreeSpinPopup::kWheel);
    const auto framesUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 2000; ++frames) step();
        return frames;
    };
    const Node* pointer = wheel->panel()->childByTag(CDailyFreeSpinPopup::kPointer);
    const float rim = wheel->panel()->contentSize().height;
    EXPECT_FLOAT_EQ(pointer->boundingBox().center().y, rim);
    EXPECT_EQ(framesUntil([&] { return pointer->anchorPoint().y == 1; }), 30);
    EXPECT_EQ(framesUntil([&] { return find<CVMImageText>(wheel.get()) != nullptr; }), 720);
    EXPECT_FLOAT_EQ(turning->rotation(), 3600 - 22.5f * 3);
    EXPECT_EQ(framesUntil([&] { return wheel->childByTag(CDailyFreeSpinPopup::kReview) != nullptr; }), 120);
    EXPECT_FLOAT_EQ(pointer->rotation(), 0);
    EXPECT_FLOAT_EQ(pointer->boundingBox().maxY(), rim);
    tap(wheel->childByTag(CDailyFreeSpinPopup::kCollect));  // its frame is the tap's; the wait follows it
    EXPECT_EQ(framesUntil([&] { return manager().IsExistPopup(RatingWrite); }), 30);
    manager().RemoveAllPopup();
}

// The wheel's steps are its own actions and timers, so a popup over it holds none of them back.
TEST_F(Bonus, TheWheelsStagesKeepTheirFramesUnderAnotherPopup) {
    startInLobby();
    WheelOwner owner;
    owner.claim = {.segment = 9, .values = {1, 2, 3, 4}, .bonus = 90'000};
    const Ref<CDailyFreeSpinPopup> wheel = CDailyFreeSpinPopup::create();
    wheel->SetPopupDelegate(&owner);
    manager().ShowPopup(wheel, DailyFreeSpin);
    manager().ShowPopupTop(CMembershipLevelUpPopup::create(), LevelUp);
    ASSERT_TRUE(manager().IsExistPopup(LevelUp));
    int frames = 0;
    for (; !find<CVMImageText>(wheel.get()) && frames < 2000; ++frames) step();
    EXPECT_EQ(frames, 30 + 720);
    EXPECT_FLOAT_EQ(wheel->panel()->childByTag(CDailyFreeSpinPopup::kWheel)->rotation(), 3960 - 22.5f * 9);
    for (frames = 0; !wheel->childByTag(CDailyFreeSpinPopup::kReview) && frames < 2000; ++frames) step();
    EXPECT_EQ(frames, 120);
    manager().RemoveAllPopup();
}

TEST_F(Bonus, TheWheelsTooltipsToggleAndTakeTurns) {
    spinWheel();
    Node* review = manager().top()->childByTag(CDailyFreeSpinPopup::kReview);
    ASSERT_TRUE(review);
    const auto press = [&](int button) { tap(review->childByTag(button)->worldBoundingBox().center()); };
    const auto shown = [&] {
        std::vector<int> tooltips;
        for (const int tag : {CDailyFreeSpinPopup::kLevelTooltip, CDailyFreeSpinPopup::kMembershipTooltip})
            if (review->childByTag(tag)) tooltips.push_back(tag);
        return tooltips;
    };
    press(CDailyFreeSpinPopup::kLevelHelp);
    EXPECT_THAT(shown(), testing::ElementsAre(CDailyFreeSpinPopup::kLevelTooltip));
    press(CDailyFreeSpinPopup::kLevelHelp);
    EXPECT_THAT(shown(), testing::IsEmpty());
    press(CDailyFreeSpinPopup::kLevelHelp);
    press(CDailyFreeSpinPopup::kMembershipHelp);
    EXPECT_THAT(shown(), testing::ElementsAre(CDailyFreeSpinPopup::kMembershipTooltip));
}

TEST_F(Bonus, TheWheelPaysWhenItIsClosedInMidSpin) {
    startInLobby();
    openFromStrip<CBonusButton>(DailyFreeSpin);
    manager().RemoveAllPopup();
    EXPECT_GT(account().granted, server::Books::kStartingChips);
    expectGained(account().granted - server::Books::kStartingChips);
}

// The tutorial lets no bonus popup through.
TEST_F(Bonus, TheWheelPaysThoughTheManagerRefusesIt) {
    startInLobby();
    user().m_TutorialMode = 1;
    player.tapInStrip<CBonusButton>();
    player.await("the spin", [&] { return account().granted > server::Books::kStartingChips; });
    wait(1);
    EXPECT_FALSE(manager().IsExistPopup());
    user().m_TutorialMode = 0;
    expectGained(account().granted - server::Books::kStartingChips);
}

TEST_F(Bonus, AMembershipPopupThatIsRefusedLetsTheNextOneOpen) {
    startInLobby();
    user().m_MembershipLevelUpShown = true;  // as the grade-up reply leaves it
    user().m_TutorialMode = 1;
    manager().ShowPopup(CMembershipLevelUpPopup::create(), MembershipLevelUp);
    // The card's sheet is let go of as soon as the card is made.
    EXPECT_FALSE(
        engine::SpriteFrameCache::instance().hasSheet("common/popup/membership_guide/membershipcard.plist"));
    wait(0.1f);
    EXPECT_FALSE(manager().IsExistPopup(MembershipLevelUp));
    EXPECT_FALSE(user().m_MembershipLevelUpShown);
    user().m_TutorialMode = 0;
}

TEST_F(Bonus, TheMembershipPopupDimsTheScreenOnceAtOneHundredAndFifty) {
    startInLobby();
    user().m_MembershipLevelUp = 1000;
    manager().ShowPopup(CMembershipLevelUpPopup::create(), MembershipLevelUp);
    wait(0.1f);
    CPopupBase* popup = manager().find(MembershipLevelUp);
    ASSERT_NE(popup, nullptr);
    wait(2.5f);
    screenshot("membership-level-up");
    std::vector<engine::Node*> shades;
    for (const auto& child : popup->children()) {
        if (dynamic_cast<engine::ColorLayer*>(child.get())) shades.push_back(child.get());
    }
    ASSERT_EQ(shades.size(), 1u);
    EXPECT_EQ(shades[0]->tag(), 1);
    EXPECT_EQ(shades[0]->opacity(), 150);
    EXPECT_LT(shades[0]->zOrder(), popup->childByTag(2)->zOrder());  // under the panel
    manager().RemovePopup(MembershipLevelUp);
}

TEST_F(Bonus, TheMembershipPopupsShineTurnsOverItsTitle) {
    startInLobby();
    user().m_MembershipLevelUp = 1000;
    manager().ShowPopup(CMembershipLevelUpPopup::create(), MembershipLevelUp);
    wait(0.1f);
    engine::Node* title = findNode("title_levelup.png");
    engine::Node* shine = findNode("img_back_shine.png");
    ASSERT_TRUE(title && shine);
    ASSERT_EQ(title->parent(), shine->parent());
    ASSERT_EQ(title->zOrder(), shine->zOrder());
    const auto siblings = title->parent()->children();
    const auto at = [&](const engine::Node* node) {
        return std::ranges::find(siblings, node, [](const auto& child) { return child.get(); });
    };
    EXPECT_LT(at(title), at(shine));  // drawn first, under it
    manager().RemovePopup(MembershipLevelUp);
}

// The bonus reaches the balance as the OK button closes the popup, once, and the next grade-up may open one.
TEST_F(Bonus, TheMembershipPopupsOkButtonPaysItsBonus) {
    startInLobby();
    const Money before = user().m_Coin;
    const Money confirmed = user().m_ServerCoin;
    user().m_MembershipLevelUp = 12'345;
    user().m_MembershipLevelUpShown = true;  // as the grade-up reply leaves it
    manager().ShowPopup(CMembershipLevelUpPopup::create(), MembershipLevelUp);
    wait(2.3f);
    EXPECT_EQ(user().m_Coin, before);
    player.tapOn("btn_ok.png");
    EXPECT_FALSE(manager().IsExistPopup(MembershipLevelUp));
    EXPECT_EQ(user().m_Coin, before + 12'345);
    EXPECT_EQ(user().m_ServerCoin, confirmed + 12'345);
    EXPECT_EQ(user().m_MembershipLevelUp, 0);
    EXPECT_FALSE(user().m_MembershipLevelUpShown);
}

// Opened between frames, as a reply opens it, it is first drawn in frame 1, and its times count from the
// frame after, with another popup over it or not: the counts end at frames 61, 91 and 121, the confetti falls
// from frame 79 and every 30 frames, and the OK button shows at frame 133.
TEST_F(Bonus, TheMembershipPopupsStepsRunByTheirClocksEvenUnderAnotherPopup) {
    startInLobby();
    user().m_VipGrade = 2;
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered);
        user().m_MembershipLevelUp = 12'345;
        manager().ShowPopup(CMembershipLevelUpPopup::create(), MembershipLevelUp);
        CPopupBase* popup = manager().find(MembershipLevelUp);
        ASSERT_TRUE(popup);
        if (covered) manager().ShowPopupTop(CMembershipLevelUpPopup::create(), LevelUp);
        ASSERT_EQ(manager().IsExistPopup(LevelUp), covered);
        const Node* panel = popup->childByTag(2);
        Node* shade = popup->childByTag(1);
        const auto text = [&](int tag) {
            return dynamic_cast<const CVMTextNew*>(panel->childByTag(tag))->GetText();
        };
        const auto papers = [&] { return std::ssize(findAll<ParticleSystem>(shade)); };
        const std::string mysteryBox =
            CMiscFunc::MakePriceString(CMembershipInfo::GetMysteryBoxRewardAmount(2));
        const std::string privilege = std::to_string(CMembershipInfo::GetPrivilegePercent(2)) + "%";
        for (int frame = 1; frame <= 141; ++frame) {
            step();
            SCOPED_TRACE(frame);
            EXPECT_EQ(text(5) == "12,345", frame >= 61);
            EXPECT_EQ(text(6) == mysteryBox, frame >= 91);
            EXPECT_EQ(text(7) == privilege, frame >= 121);
            EXPECT_EQ(papers(), frame < 79 ? 0 : 6 * (1 + (frame - 79) / 30));
            EXPECT_EQ(panel->childByTag(4)->isVisible(), frame >= 133);
        }
        manager().RemoveAllPopup();
    }
}

// The lobby's user-data reply opens it in the middle of a frame: the OK button still waits 2.2 s from the
// frame after that one.
TEST_F(Bonus, TheMembershipPopupOpenedByAReplyShowsItsOkButtonAfterTwoSecondsAndAFifth) {
    startInLobby();
    user().m_MembershipLevelUp = 1000;
    LobbyServerManager::sharedInstance()->updateUserData();
    for (int frame = 0; frame < 600 && !manager().find(MembershipLevelUp); ++frame) step();
    CPopupBase* popup = manager().find(MembershipLevelUp);
    ASSERT_TRUE(popup);
    const Node* ok = popup->panel()->childByTag(4);
    int frames = 0;
    for (; frames < 300 && !ok->isVisible(); ++frames) step();
    EXPECT_EQ(frames, 132);
    manager().RemoveAllPopup();
}

TEST_F(Bonus, TheWheelPaysAndClosesWhenItsDoubleChanceIsRefused) {
    const Money bonus = spinWheel(false);
    user().m_TutorialMode = 1;
    player.tapOn("btn_x2chance.png");
    EXPECT_FALSE(manager().IsExistPopup());
    user().m_TutorialMode = 0;
    expectGained(bonus);
}

TEST_F(Bonus, TheDoubleChanceSurvivesAFailedPostAndPaysOnceAfterTheNext) {
    const Money bonus = spinWheel(false);
    player.tapOn("btn_x2chance.png");
    player.awaitPopup(DailyBonusX2Chance);
    const Node* share = findNode("btn_share.png", manager().top());
    const Node* panel = findNode("bg_pop_634.png", manager().top());
    ASSERT_TRUE(share && panel);
    Node* close = findNode("btn_close.png", manager().top());
    while (close && !dynamic_cast<ControlButton*>(close)) close = close->parent();
    ASSERT_TRUE(close);
    static_cast<ControlButton*>(close)->setHighlighted(true);
    EXPECT_FLOAT_EQ(close->scale(), 1) << "the close button stays its size while pressed";
    static_cast<ControlButton*>(close)->setHighlighted(false);
    // The button's middle, above the panel's bottom.
    EXPECT_NEAR(panel->convertToNodeSpace(share->convertToWorldSpace(share->contentSize().center())).y, 45,
                0.01f);
    for (const auto outcome : {desktop::Outcome::Cancel, desktop::Outcome::Succeed}) {
        ASSERT_TRUE(manager().IsExistPopup(DailyBonusX2Chance));
        phone.social.sharing = outcome;
        player.tapOn("btn_share.png");
        dismissAlert(outcome == desktop::Outcome::Succeed ? "Successfully shared" : "Failed to share");
    }
    EXPECT_EQ(requests(Command::ShareType), 1);
    EXPECT_FALSE(manager().IsExistPopup());
    expectGained(bonus);
}

// A share pressed offline brings the disconnection notice and leaves the share refused from then on; close
// still pays.
TEST_F(Bonus, TheDoubleChancePressedOfflineSharesNoMore) {
    struct Notices : engine::Object {
        Notices() {
            ui::observe(this, "USER_POPUP_DISCONNECTION", [this] { ++count; });
        }
        int count = 0;
    };
    const Money bonus = spinWheel(false);
    player.tapOn("btn_x2chance.png");
    player.awaitPopup(DailyBonusX2Chance);
    phone.device.setNetwork(desktop::Device::Network::None);
    wait(1);
    manager().RemovePopup(PopupKind::Disconnect);
    const auto notices = engine::make<Notices>();
    for (int press = 0; press < 2; ++press) {
        player.tapOn("btn_share.png");
        wait(0.5f);
        manager().RemovePopup(PopupKind::Disconnect);
    }
    EXPECT_EQ(notices->count, 1);
    EXPECT_EQ(requests(Command::ShareType), 0);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    player.tapOn("btn_close.png");
    EXPECT_FALSE(manager().IsExistPopup(DailyBonusX2Chance));
    EXPECT_EQ(user().m_Coin, server::Books::kStartingChips + bonus);  // the server is out of reach
}

// A share request that fails is left to the network's own handling, which gives up with the disconnection
// notice; the share stays refused while the popup is open, its busy indicator gone, and close still pays.
TEST_F(Bonus, TheDoubleChanceWhoseRequestFailedSharesNoMore) {
    const Money bonus = spinWheel(false);
    player.tapOn("btn_x2chance.png");
    player.awaitPopup(DailyBonusX2Chance);
    server().failNext(net::number(Command::ShareType), server::Error::Invalid, 4);
    player.tapOn("btn_share.png");
    settle();
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::Disconnect));
    manager().RemovePopup(PopupKind::Disconnect);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    const int asked = requests(Command::ShareType);
    player.tapOn("btn_share.png");
    settle();
    EXPECT_EQ(requests(Command::ShareType), asked);
    player.tapOn("btn_close.png");
    EXPECT_FALSE(manager().IsExistPopup(DailyBonusX2Chance));
    expectGained(bonus);
}

TEST_F(Bonus, TheFirstStampPaysOnceThoughTheCardIsClosedBeforeTheAnswer) {
    startInLobby();
    openFromStrip<CDailyStampButton>(DailyStamp);
    holdReplies(Command::DailyStamp);
    tapTwice("btn_collect.png");
    player.tapOn("btn_notnow.png");
    releaseReplies();
    expectGained(50'000);

    openFromStrip<CDailyStampButton>(DailyStamp);
    EXPECT_EQ(tappableButtons(manager().top()).size(), 1u);
}

TEST_F(Bonus, TheSecondStampLeadsToFreeSpinsThatCostNothing) {
    signInAfterStamp(1, 1);
    const CCustomFreeSpinInfo& card = *CCustomFreeSpinInfo::sharedInstance();
    ASSERT_EQ(card.m_CurrentDay, 2);
    const int type = card.m_StampItems[0].gameType;
    ResourceManager::sharedInstance()->downloadSlot(type, false);
    ASSERT_TRUE(waitUntil([&] { return ResourceManager::sharedInstance()->canPlayGame(type); }));

    openFromStrip<CDailyStampButton>(DailyStamp);
    tapTwice("btn_spinnow.png");
    player.awaitScene<CSlotBase>("the machine");
    EXPECT_EQ(card.m_FreeSpinLeft, 10);
    spinUntil([&] { return card.m_FreeSpinId == 0; });
    EXPECT_EQ(account().bet, 0);
    expectGained(account().won);
    EXPECT_EQ(manager().IsExistPopup(FreeSpinResult), account().won > 0);
}

// A refused claim leaves the card open with its message, the lobby listening again, and the claim can be
// tried once more.
TEST_F(Bonus, ARefusedStampLeavesTheCardOpenForAnotherTry) {
    signInAfterStamp(1, 1);
    openFromStrip<CDailyStampButton>(DailyStamp);
    LobbyServerManager& lobbyData = *LobbyServerManager::sharedInstance();
    lobbyData.m_delegate = dynamic_cast<ServerManagerDelegate*>(manager().top());
    const int asked = requests(Command::CustomFreeSpinEvent);
    server().failNext(net::number(Command::CustomFreeSpinEvent), server::Error::Internal, 4);
    player.tapOn("btn_spinnow.png");
    player.await("the message", [] { return MessageBox::current() != nullptr; });
    EXPECT_EQ(MessageBox::current()->title(), "Error");
    dismissAlert("Please check your connection.");
    EXPECT_TRUE(manager().IsExistPopup(DailyStamp));
    EXPECT_NE(lobbyData.m_delegate.get(), dynamic_cast<ServerManagerDelegate*>(manager().top()));
    EXPECT_FALSE(isBusyIndicatorShown());
    player.tapOn("btn_spinnow.png");
    settle();
    EXPECT_GT(requests(Command::CustomFreeSpinEvent), asked + 1);
    EXPECT_FALSE(manager().IsExistPopup(DailyStamp));
}

// The machine list opens the card too, once a machine's download has ended: its buttons also give the lobby
// its listener back first.
TEST_F(Bonus, TheCardOpenedFromTheMachineListGivesTheLobbyItsListenerOnAnyButton) {
    signInAfterStamp(1, 1);
    LobbySceneNew* lobby = find<LobbySceneNew>();
    lobby->showingSlotLayer(0);
    ASSERT_TRUE(waitUntil([&] { return find<CSlotSelectLayer>() != nullptr; }));
    app::openPopup(find<CSlotSelectLayer>(), DailyStamp);
    player.awaitPopup(DailyStamp);
    wait(1.5f);
    LobbyServerManager& lobbyData = *LobbyServerManager::sharedInstance();
    lobbyData.m_delegate = dynamic_cast<ServerManagerDelegate*>(manager().top());
    server().failNext(net::number(Command::CustomFreeSpinEvent), server::Error::Internal, 4);
    player.tapOn("btn_spinnow.png");
    dismissAlert("Please check your connection.");
    EXPECT_TRUE(manager().IsExistPopup(DailyStamp));
    EXPECT_EQ(lobbyData.m_delegate.get(), static_cast<ServerManagerDelegate*>(lobby));
}

// Spin now asks for the free spins that the card shows, though fresh lobby data has changed the day's since.
TEST_F(Bonus, SpinNowAsksForTheSpinsTheCardWasBuiltWith) {
    signInAfterStamp(1, 1);
    openFromStrip<CDailyStampButton>(DailyStamp);
    CCustomFreeSpinInfo::sharedInstance()->SetDailyStampItemInfo(0, 0, 0, 0);
    const int asked = requests(Command::CustomFreeSpinEvent);
    player.tapOn("btn_spinnow.png");
    settle();
    EXPECT_EQ(requests(Command::CustomFreeSpinEvent), asked + 1);
    EXPECT_FALSE(manager().IsExistPopup(DailyStamp));
}

TEST_F(Bonus, ATakenStampMarksItsDayAndThoseBeforeAndLeavesOnlyTheCloseButton) {
    signInAfterStamp(4, 0);
    openFromStrip<CDailyStampButton>(DailyStamp);
    Node* card = manager().top();
    const auto count = [&](std::string_view picture) {
        return std::ranges::count_if(findAll<Sprite>(card), [&](const Sprite* sprite) {
            return sprite->texture() && sprite->texture()->path().ends_with(picture);
        });
    };
    EXPECT_EQ(count("/day_check.png"), 4);
    EXPECT_EQ(count("/day_pass.png"), 4);
    EXPECT_EQ(count("/day_none.png"), 3);
    for (const char* picture : {"day_pass_4.png", "day_none_5.png", "day_none_7.png", "highest.png"})
        EXPECT_EQ(count(picture), 1) << picture;
    EXPECT_EQ(count("day_today_4.png"), 0);
    // Day 7's crown stands over its number.
    const auto z = [&](std::string_view picture) {
        const auto sprites = findAll<Sprite>(card);
        const auto it = std::ranges::find_if(sprites, [&](const Sprite* sprite) {
            return sprite->texture() && sprite->texture()->path().ends_with(picture);
        });
        return it == sprites.end() ? -1 : (*it)->zOrder();
    };
    EXPECT_GT(z("highest.png"), z("day_none_7.png"));
    const std::vector<Node*> buttons = tappableButtons(card);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front()->tag(), CDailyStampPopup::kClose);
}

// The free spins' cards show what a spin of the machine costs, on every set of reels that it plays.
// Each springs up from its own depth under the window, 0.3 s after it opens, and stands still 1 s later.
TEST_F(Bonus, TheWheelAndTheStampCardSpringUpFromTheirOwnDepths) {
    startInLobby();
    const Vec2 middle = winSize().center();
    struct Case {
        PopupKind kind;
        float startY;
        Vec2 end;
    };
    for (const auto& [kind, startY, end] :
         {Case{DailyFreeSpin, -(middle.y + 55), middle + Vec2{0, 55}}, Case{DailyStamp, -300, middle}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        manager().showByKind(kind);
        ASSERT_TRUE(manager().find(kind));
        const Node* panel = manager().find(kind)->panel();
        wait(0.25f);
        EXPECT_FLOAT_EQ(panel->position().y, startY);
        wait(1.1f);
        EXPECT_NEAR(panel->position().x, end.x, 0.01f);
        EXPECT_NEAR(panel->position().y, end.y, 0.01f);
        manager().RemoveAllPopup();
        settle();
    }
}

TEST_F(Bonus, TheFreeSpinsResultShowsItsMachineInTheMiddleOfItsPanel) {
    startInLobby();
    const std::string thumbnail = CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(kMachine);
    ASSERT_FALSE(thumbnail.empty());
    manager().ShowPopup(CFreeSpinResultPopup::createWithAmount(5'000, kMachine), FreeSpinResult);
    wait(0.5f);
    const Node* panel = findNode("bg_freechip_result.png", manager().top());
    const Node* machine = findNode(thumbnail, manager().top());
    ASSERT_TRUE(panel && machine);
    const Vec2 at = panel->convertToNodeSpace(machine->convertToWorldSpace(machine->contentSize().center()));
    EXPECT_NEAR(at.x, panel->contentSize().width / 2, 0.01f);
    EXPECT_NEAR(at.y, panel->contentSize().height / 2, 0.01f);
}

TEST_F(Bonus, TheFreeSpinsTotalBetCountsEveryReelSet) {
    EXPECT_EQ(popups::bonus::totalBet(kMachine, 100),
              100 * CSlotInfoManager::sharedInstance()->GetSlotBetLineByType(kMachine));
    EXPECT_EQ(popups::bonus::totalBet(71, 100), 100 * 50);
}

TEST_F(Bonus, TheCardFetchesTheNextDayAtMidnight) {
    Clock::advance(std::chrono::seconds(2 * kDay - Clock::seconds() % kDay - 90));
    startInLobby();
    openFromStrip<CDailyStampButton>(DailyStamp);
    player.tapOn("btn_collect.png");
    openFromStrip<CDailyStampButton>(DailyStamp);
    const int before = requests(Command::LobbyInfo);
    player.await(
        "the new day's clock", [&] { return findNode("23:59:5", manager().top()) != nullptr; }, 90);
    EXPECT_EQ(requests(Command::LobbyInfo), before + 1);
    // The clock stands in the card's own coordinates, right of the window's middle by 130 points, or by 40 on
    // a window wider than 960.
    const float middle = winSize().width / 2;
    EXPECT_FLOAT_EQ(findNode("23:59:5", manager().top())->position().x, middle + (middle > 480 ? 40 : 130));
    player.tapOn("DailyStamp/btn_close.png");
    EXPECT_FALSE(manager().IsExistPopup(DailyStamp));

    player.closePopups();
    openFromStrip<CDailyStampButton>(DailyStamp);
    EXPECT_TRUE(findNode("day_today_2.png"));
}

// The clock reads hours, minutes and seconds, the hours running past a day and past two digits.
TEST_F(Bonus, TheCardsClockCountsHoursBeyondADay) {
    startInLobby();
    CCustomFreeSpinInfo& record = *CCustomFreeSpinInfo::sharedInstance();
    for (const auto& [seconds, shown] : {std::pair{90'061, "25:01:01"}, {360'005, "100:00:05"}}) {
        SCOPED_TRACE(shown);
        record.SetDailyStampInfo(record.m_CurrentDay, record.m_StampState, seconds);
        const Ref<CDailyStampPopup> card = CDailyStampPopup::create();
        manager().ShowPopup(card, DailyStamp);
        wait(1.5f);
        EXPECT_TRUE(findNode(shown, card.get()));
        manager().RemoveAllPopup();
        settle();
    }
}

// The card hears the answer to its own question at the day's end; once it has gone, however it went, the
// lobby hears the answers again.
TEST_F(Bonus, TheCardHearsTheNewDaysAnswerInTheLobbysPlace) {
    Clock::advance(std::chrono::seconds(kDay + kDay / 2 - Clock::seconds() % kDay));
    startInLobby();
    LobbyServerManager& lobbyData = *LobbyServerManager::sharedInstance();
    const auto lobbyHeard = [&] { return requests(Command::SuperFreeSpinEvent); };
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "closed by its button" : "closed by the popup manager");
        CCustomFreeSpinInfo& record = *CCustomFreeSpinInfo::sharedInstance();
        holdReplies(Command::LobbyInfo);
        const int asked = requests(Command::LobbyInfo);
        const int heard = lobbyHeard();
        // As the bottom bar opens it, three seconds before the day's end.
        record.SetDailyStampInfo(record.m_CurrentDay, record.m_StampState, 3);
        const Ref<CDailyStampPopup> card = CDailyStampPopup::create();
        card->SetPopupDelegate(find<CBottomInterface>());
        manager().ShowPopup(card, DailyStamp);
        wait(1.5f);
        EXPECT_TRUE(findNode("00:00:0", card.get()));
        player.await(
            "the day's end", [&] { return lobbyData.m_delegate.get() == card.get(); }, 10);
        EXPECT_TRUE(isBusyIndicatorShown());
        EXPECT_FALSE(findNode("00:00:0", card.get()));

        releaseReplies();
        settle();
        EXPECT_EQ(requests(Command::LobbyInfo), asked + 1);
        EXPECT_FALSE(isBusyIndicatorShown());
        wait(1);
        // The server's twelve hours, not a whole day from the end of the old one.
        EXPECT_TRUE(findNode("11:59:", card.get()));
        EXPECT_EQ(lobbyHeard(), heard);

        byButton ? player.tapOn("btn_notnow.png") : manager().RemoveAllPopup();
        settle();
        EXPECT_FALSE(manager().IsExistPopup(DailyStamp));
        lobbyData.updateUserData();
        settle();
        EXPECT_EQ(lobbyHeard(), heard + 1);
    }
}

TEST_F(Bonus, TheMysteryBoxPaysOnceAndThenPauses) {
    startInLobby();
    openFromStrip<CMysteryBoxButton>(MysteryBox);
    tapTwice("move_box.png");
    wait(5);
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_NEAR(user().GetMysteryBoxRemainTime(), 4 * server::kHour, 10);

    manager().showByKind(MysteryBox);
    wait(1);
    player.tapOn("move_box.png");
    settle();
    ASSERT_TRUE(MessageBox::current());
    expectGained(100'000);
}

TEST_F(Bonus, TheMysteryBoxPaysWhenClosedDuringTheRequest) {
    startInLobby();
    openFromStrip<CMysteryBoxButton>(MysteryBox);
    holdReplies(Command::MysteryBoxReward);
    player.tapOn("move_box.png");
    player.tapOn("cm_event_close.png");
    EXPECT_FALSE(manager().IsExistPopup());
    releaseReplies();
    expectGained(100'000);
}

// From the answer: the flash ends 0.85 s on and the count begins; it runs 2 s, stands 1.5 s and pays.
// A popup over the box holds none of it back.
TEST_F(Bonus, TheMysteryBoxsResultKeepsItsFramesEvenUnderAnotherPopup) {
    startInLobby();
    openFromStrip<CMysteryBoxButton>(MysteryBox);
    const engine::Ref<engine::Node> popup(manager().top());
    ASSERT_TRUE(popup);
    wait(2);
    holdReplies(Command::MysteryBoxReward);
    player.tapOn("move_box.png");
    releaseReplies();  // the answer's frame; the flash counts from the next
    manager().ShowPopupTop(CMembershipLevelUpPopup::create(), LevelUp);
    int frames = 0;
    for (; !popup->childByTag(CMysteryBoxPopup::kCounter) && frames < 1000; ++frames) step();
    EXPECT_EQ(frames, 51);
    for (frames = 0; manager().IsExistPopup(MysteryBox) && frames < 1000; ++frames) step();
    EXPECT_EQ(frames, 210);
    manager().RemoveAllPopup();
}

// The count springs up to the reward and stays there, never past it.
TEST_F(Bonus, TheMysteryBoxCountsUpToItsRewardWithoutOvershooting) {
    constexpr Money kReward = 100'000;  // the server's
    startInLobby();
    openFromStrip<CMysteryBoxButton>(MysteryBox);
    const engine::Ref<engine::Node> popup(manager().top());
    ASSERT_TRUE(popup);
    player.tapOn("move_box.png");
    std::vector<Money> counted;
    while (manager().IsExistPopup(MysteryBox)) {
        step();
        const auto* counter =
            dynamic_cast<const CVMImageText*>(popup->childByTag(CMysteryBoxPopup::kCounter));
        if (!counter || counter->text().empty()) continue;
        std::string digits = counter->text();
        std::erase(digits, ',');
        counted.push_back(std::stoll(digits));
        if (counted.size() == 30) screenshot("mystery-box-counting");
    }
    ASSERT_FALSE(counted.empty());
    EXPECT_TRUE(std::ranges::is_sorted(counted));
    EXPECT_EQ(std::ranges::max(counted), kReward);
    EXPECT_EQ(counted.back(), kReward);
    expectGained(kReward);
}

TEST_F(Bonus, AnEmptyAnswerClosesTheMysteryBoxWithANotice) {
    startInLobby();
    openFromStrip<CMysteryBoxButton>(MysteryBox);
    server().answerNext(net::number(Command::MysteryBoxReward), server::Writer{});
    player.tapOn("move_box.png");
    settle();
    EXPECT_FALSE(manager().IsExistPopup(MysteryBox));
    ASSERT_TRUE(MessageBox::current());
    EXPECT_EQ(MessageBox::current()->text(), "You've already collected.");
    expectGained(0);
}

TEST_F(Bonus, ALevelIsConfirmedAtOnceAndShownOnClosing) {
    startInLobby();
    player.enterMachine(kMachine);
    player.closePopups();
    reachLevelOne();
    player.awaitPopup(LevelUp);
    EXPECT_EQ(user().m_ServerCoin - user().m_Coin, 200'000);
    const engine::Node* plate = findNode("levelup/levelup_txt.png");
    ASSERT_TRUE(plate);
    const auto* reward = dynamic_cast<const CVMText*>(plate->childByTag(4));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->position(), (engine::Vec2{plate->contentSize().width / 2, 30}));
    EXPECT_EQ(reward->label()->anchorPoint(), (engine::Vec2{1, 0.5f})) << "its right middle";
    EXPECT_EQ(reward->getDimensions(), (engine::Size{288, 60}));
    player.await(
        "the count to end", [&] { return reward->text() == "200,000"; }, 3);
    tapTwice("levelup/btn_close.png");
    expectGained(200'000);
}

TEST_F(Bonus, SharingALevelSurvivesEachFailureAndPaysOnce) {
    startInLobby();
    user().m_IsSingleLogin = false;
    reachLevelOne();
    player.awaitPopup(LevelUp);
    server().failNext(net::number(Command::ShareType), server::Error::Internal, 4);
    player.tapOn("levelup/btn_share.png");
    settle();

    // Both outcomes are told in the phone's own alert.
    std::vector<std::string> alerts;
    phone.setListener([&](std::string_view method, desktop::MethodTable::Arguments arguments) {
        if (method == "showAlert") alerts.push_back(std::get<std::string>(arguments[0]));
    });
    phone.social.sharing = desktop::Outcome::Fail;
    player.tapOn("levelup/btn_share.png");
    dismissAlert("Failed to share your Levelup.");
    const auto asked = server().requestCount(net::number(Command::ShareType));
    phone.social.sharing = desktop::Outcome::Succeed;
    player.tapOn("levelup/btn_share.png");
    dismissAlert("Successfully shared your Levelup.");
    phone.setListener({});
    EXPECT_EQ(alerts, (std::vector<std::string>{"Share", "Completed"}));
    EXPECT_EQ(server().requestCount(net::number(Command::ShareType)), asked) << "the code is kept";
    EXPECT_FALSE(manager().IsExistPopup(LevelUp));
    expectGained(200'000);
}

// The kept answer is posted again at a press after a failure, with no busy indicator and no question to the
// server; a press while that post is unanswered does nothing.
TEST_F(Bonus, ALevelsKeptShareCodeIsPostedAgainOnceAPress) {
    startInLobby();
    user().m_IsSingleLogin = false;
    reachLevelOne();
    player.awaitPopup(LevelUp);
    phone.social.sharing = desktop::Outcome::Fail;
    player.tapOn("levelup/btn_share.png");
    dismissAlert("Failed to share your Levelup.");
    const auto asked = requests(Command::ShareType);
    int posts = 0;
    phone.setListener([&](std::string_view method, auto) { posts += method == "postFeedSync"; });
    phone.social.sharing = desktop::Outcome::NeverAnswer;
    for (int press = 1; press <= 2; ++press) {
        player.tapOn("levelup/btn_share.png");
        settle();
        EXPECT_FALSE(engine::isBusyIndicatorShown());
        EXPECT_EQ(posts, 1) << "press " << press;
    }
    phone.setListener({});
    EXPECT_EQ(requests(Command::ShareType), asked);
    EXPECT_TRUE(manager().IsExistPopup(LevelUp));
    manager().RemoveAllPopup();
    expectGained(200'000);
}

// Pressed offline, the share waits under the busy indicator for the network and goes through once it is back.
TEST_F(Bonus, ALevelSharePressedOfflineGoesThroughOnceTheNetworkIsBack) {
    server().addRegular({phone.social.userId(), false});
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    player.awaitScene<LobbySceneNew>("the lobby");
    player.closePopups();
    reachLevelOne();
    player.awaitPopup(LevelUp);
    phone.device.setNetwork(desktop::Device::Network::None);
    wait(1);
    manager().RemovePopup(PopupKind::Disconnect);
    player.tapOn("levelup/btn_share.png");
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    player.awaitPopup(PopupKind::Disconnect);
    phone.device.setNetwork(desktop::Device::Network::Wifi);
    player.tapOn("btn_retry.png");
    dismissAlert("Successfully shared your Levelup.");
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_EQ(requests(Command::ShareType), 1);
    EXPECT_FALSE(manager().IsExistPopup(LevelUp));
    expectGained(200'000);
}

// From the frame it opens: the confetti at once and every 30 frames, the whole reward and the buttons at
// frame 120.
TEST_F(Bonus, TheLevelUpPopupThrowsConfettiEveryHalfSecondAndShowsItsButtonsAfterTwo) {
    startInLobby();
    manager().ShowPopup(CLevelUpPopup::create(3), LevelUp);
    CPopupBase* popup = manager().find(LevelUp);
    ASSERT_TRUE(popup);
    const Node* panel = popup->childByTag(1);
    Node* confetti = popup->childByTag(8);
    ASSERT_TRUE(panel && confetti);
    EXPECT_EQ(confetti->contentSize(), winSize()) << "the confetti's layer covers the screen";
    // The title's animation hangs from its top centre at the panel's, and grows from there.
    Node* title = panel->childByTag(2);
    const auto titleTop = [&] {
        float top = -INFINITY;
        for (const Node* part : findAll<Node>(title)) {
            if (!part->contentSize().isEmpty()) top = std::max(top, part->worldBoundingBox().maxY());
        }
        return top;
    };
    EXPECT_EQ(title->worldBoundingBox().origin(),
              (Vec2{panel->worldBoundingBox().center().x, panel->worldBoundingBox().maxY()}));
    EXPECT_FLOAT_EQ(titleTop(), panel->worldBoundingBox().maxY()) << "at 0.8";
    const auto papers = [&] { return std::ssize(findAll<ParticleSystem>(confetti)); };
    const Node* close = panel->childByTag(5);
    const auto* reward = dynamic_cast<const CVMText*>(panel->childByTag(7)->childByTag(4));
    ASSERT_TRUE(reward);
    EXPECT_EQ(papers(), 6);
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(papers(), 6 * (1 + frame / 30));
        EXPECT_EQ(close->isVisible(), frame == 120);
        EXPECT_EQ(reward->text() == "800,000", frame == 120);
    }
    EXPECT_FALSE(panel->childByTag(6)->isVisible()) << "a guest shares nothing";
    EXPECT_EQ(close->position(), (Vec2{panel->contentSize().width / 2, 50})) << "and closes in the middle";
    EXPECT_FLOAT_EQ(titleTop(), panel->worldBoundingBox().maxY()) << "at full size";
    manager().RemoveAllPopup();
}

// The level's story is published when the popup is made, but not for a guest; its fanfare plays on opening.
TEST_F(Bonus, ALevelsStoryIsAPlayersAndItsFanfarePlaysOnOpening) {
    startInLobby();
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "a guest" : "a player");
        user().m_IsSingleLogin = guest;
        int stories = 0;
        phone.setListener([&](std::string_view method, auto) { stories += method == "publishLevelUp"; });
        std::vector<std::string> effects;
        core::sound().ListenToEffects(this, [&](std::string_view path) { effects.emplace_back(path); });
        const Ref<CLevelUpPopup> popup = CLevelUpPopup::create(2);
        EXPECT_EQ(stories, guest ? 0 : 1);
        EXPECT_TRUE(effects.empty());
        manager().ShowPopup(popup, LevelUp);
        step();
        core::sound().ListenToEffects(this, nullptr);
        phone.setListener({});
        EXPECT_THAT(effects, testing::ElementsAre("sound/Common_Popup.mp3", "sound/Common_LevelUp.mp3"));
        manager().RemoveAllPopup();
        settle();  // the balance counts the reward up
    }
}

TEST_F(Bonus, ALevelIsPaidEvenIfItsPopupIsNeverShown) {
    startInLobby();
    arrange([](auto&, server::Player& row) { row.level = 1; });
    CLevelUpPopup::create(1);
    expectGained(200'000);
}

TEST_F(Bonus, EventAndPushCodesPayOnce) {
    startInLobby();
    network().CheckEventCode("FANPAGE");
    player.awaitPopup(EventCollect);
    tapTwice("btn_collect.png");
    expectGained(300'000);
    manager().RemoveAllPopup();

    network().CheckPushCode("GIFT", 1);
    player.awaitPopup(PushGift);
    manager().RemoveAllPopup();  // the server has paid, so it is not dropped
    network().CheckPushCode("GIFT", 1);
    player.awaitPopup(PushGiftCollected);
    player.tapOn("btn_keep_play.png");
    expectGained(550'000);
}

// Whatever became of the post, the player is back.
TEST_F(Bonus, ASharedEventIsCollectedOnceOnTheReturnToTheGame) {
    startInLobby();
    user().m_IsSingleLogin = false;
    network().CheckEventCode("FANPAGE");
    player.awaitPopup(EventCollect);
    tapTwice("btn_sharenow.png");
    settle();
    EXPECT_TRUE(manager().IsExistPopup(EventCollect));
    EXPECT_EQ(requests(Command::EventCoin), 0);
    for (int comeback = 0; comeback < 2; ++comeback)
        NotificationCenter::instance().post("USER_ENTERFOREGROUND");
    EXPECT_FALSE(manager().IsExistPopup(EventCollect));
    expectGained(300'000);
    EXPECT_EQ(requests(Command::EventCoin), 1);
}

// The event leaves the player record with its popup, so a popup that goes unanswered must still claim it.
TEST_F(Bonus, AnEventPaysOnceWhenItsPopupIsClosedOrRefused) {
    startInLobby();
    network().CheckEventCode("LUCKY7");
    player.awaitPopup(EventCollect);
    network().CheckEventCode("FANPAGE");  // its popup is refused while the first is open
    player.await("the second event", [&] { return account().balance() > server::Books::kStartingChips; });
    manager().RemoveAllPopup();
    expectGained(777'777 + 300'000);
}

TEST_F(Bonus, APushedGiftSurvivesTheLossOfItsReply) {
    startInLobby();
    holdReplies(Command::PushCode);
    network().CheckPushCode("GIFT", 1);
    player.await("the grant", [&] { return account().balance() > server::Books::kStartingChips; });
    server().dropConnections();
    releaseReplies();
    player.awaitPopup(PushGift);
    player.tapOn("btn_collect.png");
    expectGained(250'000);
}

struct Claim {
    const char* name;
    Command command;
    const char* button;
    Money chips;
};

class LostReply : public Bonus, public testing::WithParamInterface<Claim> {
protected:
    void open() {
        const Claim& claim = GetParam();
        if (claim.command == Command::WelcomeBackReward) return returnAfter(8 * kDay);
        startInLobby();
        claim.command == Command::MysteryBoxReward ? openFromStrip<CMysteryBoxButton>(MysteryBox)
                                                   : openFromStrip<CDailyStampButton>(DailyStamp);
    }
};

// The server has paid, and the popup learns of it from the reply that it sends again.
TEST_P(LostReply, StillPaysOnce) {
    const Claim& claim = GetParam();
    open();
    holdReplies(claim.command);
    player.tapOn(claim.button);
    player.await("the grant", [&] { return account().balance() > server::Books::kStartingChips; });
    server().dropConnections();
    releaseReplies();
    wait(10);
    expectGained(claim.chips);
    EXPECT_FALSE(manager().find(PopupKind::MysteryBox) || manager().find(PopupKind::DailyStamp) ||
                 manager().find(PopupKind::WelcomeBack1W));
}

INSTANTIATE_TEST_SUITE_P(
    Bonus, LostReply,
    testing::Values(Claim{"MysteryBox", Command::MysteryBoxReward, "move_box.png", 100'000},
                    Claim{"Stamp", Command::DailyStamp, "btn_collect.png", 50'000},
                    Claim{"WelcomeBack", Command::WelcomeBackReward, "btn_collect1w.png", 400'000}),
    [](const auto& info) { return info.param.name; });

TEST_F(Bonus, AWeekAwayBringsChipsOnceAndFreeSpinsThatCanBeDeclined) {
    returnAfter(8 * kDay);
    player.awaitPopup(WelcomeBack1W);
    holdReplies(Command::WelcomeBackReward);
    tapTwice("btn_collect1w.png");
    releaseReplies();
    expectGained(400'000);
    EXPECT_EQ(requests(Command::WelcomeBackReward), 1);

    player.awaitPopup(SuperFreeSpin);
    int asked = 0;
    for (const char* button : {"btn_nothanks.png", "btn_no.png", "btn_nothanks.png", "btn_yes.png"}) {
        EXPECT_TRUE(CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinEnabled());
        player.tapOn(button);
        // The question is drawn at four fifths of its width.
        if (const engine::Node* question = findNode("Free spins will be discarded.")) {
            EXPECT_EQ(question->scaleX(), 0.8f);
            ++asked;
        }
    }
    EXPECT_EQ(asked, 2);
    LobbyServerManager::sharedInstance()->updateUserData();
    settle();
    EXPECT_FALSE(CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinEnabled());
}

// 400,000 over eight days counts 50,111 a tick, about eight ticks; the days run a tick ahead and stop at 8.
TEST_F(Bonus, AWeekAwayCountsItsDaysATickAheadOfTheChips) {
    returnAfter(8 * kDay);
    player.awaitPopup(WelcomeBack1W);
    manager().RemoveAllPopup();
    const auto popup = CWelcomeBack1WPopup::create();
    manager().ShowPopup(popup, WelcomeBack1W);
    std::vector<std::string> days;
    for (int frame = 0; frame < 20; ++frame) {
        wait(1 / 60.0f);
        const std::vector<engine::Label*> labels = findAll<engine::Label>(popup.get());
        ASSERT_GE(labels.size(), 1u);
        if (days.empty() || days.back() != labels.front()->text()) days.push_back(labels.front()->text());
    }
    EXPECT_THAT(days, testing::ElementsAre("2", "3", "4", "5", "6", "7", "8"));
}

// Once the chips are counted, the hours away count up from 0, one a tick, and stop at the three away.
TEST_F(Bonus, AWeekAwayCountsItsHoursOnceTheChipsAreCounted) {
    returnAfter(8 * kDay);
    player.awaitPopup(WelcomeBack1W);
    manager().RemoveAllPopup();
    user().m_ElapsedLoginTime = 8 * kDay + 3 * 60 * 60;
    const auto popup = CWelcomeBack1WPopup::create();
    manager().ShowPopup(popup, WelcomeBack1W);
    const CVMImageText* chips = findAll<CVMImageText>(popup.get()).front();
    const std::vector<engine::Label*> labels = findAll<engine::Label>(popup.get());
    ASSERT_EQ(labels.size(), 2u);
    std::vector<std::string> hours;
    int countedAt = -1;
    for (int frame = 0; frame < 30; ++frame) {
        wait(1 / 60.0f);
        if (countedAt < 0 && labels.front()->text() == "8" && chips->text() == "400,000") countedAt = frame;
        hours.push_back(labels.back()->text());
    }
    ASSERT_GE(countedAt, 0);
    // The tick after the last chips ends the count; the hours start with the next.
    std::vector<std::string> expected(hours.size(), "3");
    std::fill_n(expected.begin(), countedAt + 2, "0");
    std::copy_n(std::array{"1", "2"}.begin(), 2, expected.begin() + countedAt + 2);
    EXPECT_EQ(hours, expected);
}

// A step of a day's share, plus a run of ones for each digit past the fourth: 250,000 over five days counts
// 50,111 a tick, and a return within the day counts it all at once.
TEST_F(Bonus, AWelcomeBackCountsADaysShareATick) {
    returnAfter(8 * kDay);
    player.awaitPopup(WelcomeBack1W);
    manager().RemoveAllPopup();
    const struct {
        Money reward;
        server::Seconds away;
        int ticks;
    } cases[] = {{250'000, 5 * kDay, 5}, {3'000, server::kHour, 1}, {100'000, 500 * kDay, 322}};
    for (const auto& [reward, away, ticks] : cases) {
        user().m_WelcomeBackBonus = reward;
        user().m_ElapsedLoginTime = away;
        const auto popup = CWelcomeBack1WPopup::create();
        manager().ShowPopup(popup, WelcomeBack1W);
        const CVMImageText* chips = findAll<CVMImageText>(popup.get()).front();
        std::vector<std::string> shown;
        for (int frame = 0; frame < ticks + 10; ++frame) {
            wait(1 / 60.0f);
            if (shown.empty() || shown.back() != chips->text()) shown.push_back(chips->text());
        }
        EXPECT_EQ(std::ssize(shown), ticks) << reward;
        EXPECT_EQ(shown.back(), CMiscFunc::MakePriceString(reward)) << reward;
        manager().RemoveAllPopup();
    }
}

// Collecting lies over the days and the digit boxes, and under the counted chips, whichever popup it is on;
// sharing lies over the days.
TEST_F(Bonus, TheWelcomeBacksCollectLiesOverTheDays) {
    CUserInfo::sharedInstance()->m_IsSingleLogin = false;
    const std::pair<Ref<CPopupBase>, std::vector<std::string>> popups[] = {
        {CWelcomeBack1WPopup::create(), {"days", "collect", "chips"}},
        {CWelcomeBack2WPopup::create(), {"days", "share", "collect", "chips"}}};
    for (const auto& [popup, expected] : popups) {
        std::vector<std::string> drawn;
        for (const Ref<Node>& child : popup->panel()->childrenView()) {
            if (dynamic_cast<const Label*>(child.get())) drawn.push_back("days");
            if (dynamic_cast<const CVMImageText*>(child.get())) drawn.push_back("chips");
            if (findNode("btn_collect1w.png", child.get()) || findNode("btn_collect2w.png", child.get()))
                drawn.push_back("collect");
            if (findNode("retension/btn_share.png", child.get())) drawn.push_back("share");
        }
        drawn.erase(std::ranges::unique(drawn).begin(), drawn.end());
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(Bonus, TwoWeeksAwayPayEvenIfThePopupGoesBeforeTheAnswer) {
    returnAfter(20 * kDay);
    player.awaitPopup(WelcomeBack2W);
    holdReplies(Command::WelcomeBackReward);
    tapTwice("btn_collect2w.png");
    manager().RemoveAllPopup();
    releaseReplies();
    expectGained(950'000);
}

// A refused collect closes either popup without chips, and the record keeps the reward and the absence for
// the next sign-in; after two weeks the hottest slots follow, without the tournament's invitation.
TEST_F(Bonus, ARefusedWelcomeBackClosesWithoutChips) {
    for (const auto& [away, kind, button] : {std::tuple{8 * kDay, WelcomeBack1W, "btn_collect1w.png"},
                                             std::tuple{20 * kDay, WelcomeBack2W, "btn_collect2w.png"}}) {
        SCOPED_TRACE(button);
        returnAfter(away);
        player.awaitPopup(kind);
        const Money reward = user().m_WelcomeBackBonus;
        const int absence = user().m_ElapsedLoginTime;
        server().failNext(net::number(Command::WelcomeBackReward), server::Error::Internal, 4);
        player.tapOn(button);
        player.await("the popup's close", [&] { return !manager().IsExistPopup(kind); });
        settle();
        EXPECT_EQ(user().m_WelcomeBackBonus, reward);
        EXPECT_EQ(user().m_ElapsedLoginTime, absence);
        EXPECT_FALSE(manager().IsExistPopup(RetensionSpinathon));
        EXPECT_EQ(manager().IsExistPopup(HotSlot), kind == WelcomeBack2W);
        expectGained(0);
        manager().RemoveAllPopup();
        settle();
    }
}

// After two weeks away, a collected welcome back whose invitation cannot fetch the hottest slots leaves
// the player with no popup that asks for the lobby's news when it closes: the lobby's own request at its
// start still brings them, and with them the super free spins and the coupons.
TEST_F(Bonus, TheLobbyHearsItsNewsEvenWhenTheInvitationCannotFetchTheHottestSlots) {
    const auto sent = [&](Command command) { return server().requestCount(net::number(command)); };
    const int news = sent(Command::LobbyInfo);
    const int freeSpins = sent(Command::SuperFreeSpinEvent);
    const int coupons = sent(Command::Coupons);
    returnAfter(20 * kDay);
    player.awaitPopup(WelcomeBack2W);
    server().failNext(net::number(Command::RetentionReward), server::Error::Internal, 4);
    player.tapOn("btn_collect2w.png");
    const int asked = sent(Command::RetentionReward);
    player.await("the invitation's last try", [&] { return sent(Command::RetentionReward) == asked + 4; });
    wait(3);
    EXPECT_FALSE(manager().IsExistPopup(RetensionSpinathon));
    EXPECT_FALSE(manager().IsExistPopup(HotSlot));
    EXPECT_EQ(sent(Command::LobbyInfo), news + 1);
    EXPECT_EQ(sent(Command::SuperFreeSpinEvent), freeSpins + 1);
    EXPECT_EQ(sent(Command::Coupons), coupons + 1);
}

class Comeback : public Bonus,
                 public testing::WithParamInterface<std::pair<desktop::Outcome, const char*>> {};

TEST_P(Comeback, IsPostedAndPaysWhateverBecomesOfThePost) {
    phone.social.sharing = GetParam().first;
    server().with([id = server().addRegular({phone.social.userId(), false})](server::Books& books) {
        books.player(id).lastLoginAt = books.now() - 15 * kDay;
    });
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    player.awaitPopup(WelcomeBack2W);
    wait(0.5f);
    const auto middleOf = [&](const char* picture) {
        const Node* node = findNode(picture, manager().top());
        return node ? node->convertToWorldSpace(node->contentSize().center()) : Vec2{};
    };
    // Sharing stands beside collecting, on by default, its mark just left of it.
    EXPECT_NEAR((middleOf("retension/btn_share.png") - middleOf("btn_collect2w.png")).x, 180, 0.01f);
    EXPECT_NEAR((middleOf("retension/btn_share.png") - middleOf("btn_share_check.png")).x, 40, 0.01f);
    player.tapOn("btn_collect2w.png");
    dismissAlert(GetParam().second);
    expectGained(750'000);
    player.awaitPopup(RetensionSpinathon);
}

INSTANTIATE_TEST_SUITE_P(Bonus, Comeback,
                         testing::Values(std::pair(desktop::Outcome::Succeed, "Successfully shared"),
                                         std::pair(desktop::Outcome::Fail,
                                                   "Failed to share your Comeback.")));

TEST_F(Bonus, TheSuperFreeSpinsTextsAreBoxedItsButtonsStandOverItsPanelAndItsQuestionHangsUnderItsBand) {
    returnAfter(3 * kDay);
    player.awaitPopup(SuperFreeSpin);
    CPopupBase* popup = manager().find(SuperFreeSpin);
    ASSERT_TRUE(popup);
    const auto onPanel = [&](const Node* node) {
        while (node && node->parent() != popup->panel()) node = node->parent();
        return node;
    };
    for (const char* button : {"btn_spinnow.png", "btn_nothanks.png"}) {
        const Node* onIt = onPanel(findNode(button, popup));
        ASSERT_TRUE(onIt) << button;
        EXPECT_EQ(onIt->zOrder(), 2) << button;
    }
    const CSuperFreeSpinInfo& event = *CSuperFreeSpinInfo::sharedInstance();
    ASSERT_FALSE(event.m_Text.empty());
    for (const auto& [shown, box] :
         {std::pair{CMiscFunc::MakePriceString(popups::bonus::totalBet(event.m_GameType, event.m_Bet)),
                    engine::Size{130, 60}},
          {event.m_Text, {490, 60}}}) {
        const Node* label = findNode(shown, popup);
        ASSERT_TRUE(label) << shown;
        const auto* text = dynamic_cast<const CVMText*>(label->parent());
        ASSERT_TRUE(text) << shown;
        EXPECT_EQ(text->getDimensions(), box) << shown;
    }
    player.tapOn("btn_nothanks.png");
    const auto* question =
        dynamic_cast<const engine::Label*>(findNode("Free spins will be discarded.", popup));
    ASSERT_TRUE(question);
    // The panel's own box, hanging from just under the header band that our panel draws across its top.
    const Size panel = question->parent()->contentSize();
    EXPECT_EQ(question->box(), panel);
    EXPECT_EQ(question->vAlign(), engine::VAlign::Top);
    EXPECT_EQ(question->hAlign(), engine::HAlign::Center);
    constexpr float kHeaderBand = 86;
    const float top = question->position().y + (1 - question->anchorPoint().y) * question->box().height;
    EXPECT_LE(top, panel.height - kHeaderBand);
    EXPECT_GE(top, panel.height - kHeaderBand - 30);
    screenshot("super_free_spins_question");
    // The question stands on the bare panel, with no heading of its own over it.
    EXPECT_FALSE(findNode("titlenotice.png", popup));
    manager().RemoveAllPopup();
}

// For a machine this version does not know, spin now asks for an update: its yes goes to the store and keeps
// the offer, its no leads to the discard question, and a second no back to the offer, which stays stored.
TEST_F(Bonus, SuperFreeSpinsOnAnUnknownMachineAskForAnUpdate) {
    startInLobby();
    constexpr int kUnknownMachine = 999;
    CSuperFreeSpinInfo& event = *CSuperFreeSpinInfo::sharedInstance();
    event.SetSuperFreeSpinInfo(7, kUnknownMachine, 100, 10, 0, 0, "Spin on us!");
    manager().ShowPopup(CSuperFreeSpinPopup::create(), SuperFreeSpin);
    settle();
    player.tapOn("btn_spinnow.png");
    EXPECT_TRUE(findNode("Please update to the latest version"));
    player.tapOn("btn_yes.png");
    ASSERT_TRUE(engine::MessageBox::current());
    EXPECT_THAT(engine::MessageBox::current()->text(), testing::HasSubstr("store page"));
    player.tapOn("OK");
    EXPECT_TRUE(findNode("Please update to the latest version"));
    player.tapOn("btn_no.png");
    EXPECT_TRUE(findNode("Free spins will be discarded."));
    player.tapOn("btn_no.png");
    EXPECT_FALSE(findNode("Free spins will be discarded."));
    EXPECT_TRUE(findNode("btn_spinnow.png"));
    EXPECT_TRUE(manager().IsExistPopup(SuperFreeSpin));
    EXPECT_EQ(event.m_EventId, 7);
    manager().RemoveAllPopup();
    takeMissingAssets();  // the unknown machine's thumbnail
}

TEST_F(Bonus, SuperFreeSpinsWaitForTheirMachineAndCostNothing) {
    returnAfter(3 * kDay);
    player.awaitPopup(SuperFreeSpin);
    player.tapOn("btn_spinnow.png");
    player.awaitPopup(SlotDownload);
    player.tapOn("btn_download.png");
    player.awaitPopup(SuperFreeSpin);
    player.tapOn("btn_spinnow.png");
    player.awaitScene<CSlotBase>("the machine");
    const CSuperFreeSpinInfo& event = *CSuperFreeSpinInfo::sharedInstance();
    EXPECT_EQ(event.m_SpinLeft, 20);
    spinUntil([&] { return event.m_EventId == 0; });
    EXPECT_EQ(account().bet, 0);
    expectGained(account().won);
    EXPECT_EQ(manager().IsExistPopup(FreeSpinResult), account().won > 0);
}

TEST_F(Bonus, APartysBannerTakesTheBackgroundsPlaceAndSize) {
    server().with([](server::Books& books) {
        server::startParty(books, {.titles = {kMachine}, .text = books.webUrl + "/adverts/offer_banner.png"});
    });
    addRegular();
    player.signIn();
    Sprite* panel = player.awaitPopup(JackpotParty).panel();
    player.await("the banner", [&] { return !findNode("jp_common_bg.png"); });
    const Size builtIn = Sprite::create("common/popup/jackpotparty/jp_common_bg.png")->contentSize();
    EXPECT_EQ(panel->contentSize(), builtIn);
    EXPECT_NEAR(panel->children().front()->worldBoundingBox().size().width, builtIn.width, 1);
}

TEST_F(Bonus, PartiesKeepTheirSchedule) {
    server().with([](server::Books& books) { server::scheduleParties(books, 60, 60); });
    addRegular();
    player.signIn();
    CPopupBase& popup = player.awaitPopup(JackpotParty);
    const int chosen = CJackpotPartyInfo::sharedInstance()->m_PartyMachines[0];
    tap(popup.panel()->childByTag(chosen));
    EXPECT_FALSE(manager().IsExistPopup(JackpotParty));
    player.awaitPopup(SlotDownload);  // on the way to its rooms
    EXPECT_EQ(user().m_SelectedGameType, chosen);

    const auto running = [](server::Books& books) { return server::runningParty(books).value().id; };
    const std::int64_t first = server().with(running);
    wait(60);
    EXPECT_EQ(server().with(running), first + 1);
}

TEST_F(Bonus, ThePartysWinnersAreShownAndAnOverstatedCountIsHarmless) {
    startInLobby();
    arrange([](server::Books& books, server::Player& row) {
        server::startParty(books, {.titles = {kMachine}});
        for (const server::Chips won : {1'000'000, 234'567})
            server::announce(books, server::JackpotWon{row, kMachine, won, 0, true});
    });
    manager().showByKind(JackpotPartyEnd);
    settle();
    EXPECT_TRUE(showsText("1,234,567"));
    manager().RemoveAllPopup();

    server::Writer reply;
    reply.integer(INT_MAX)
        .integer(1)
        .bigInt(7)
        .string("7/../../admin?all=1")
        .string("Lucy")
        .bigInt(5)
        .integer(0)
        .integer(0)
        .integer(0);
    server().answerNext(net::number(Command::JackpotPartyRanking), reply);
    manager().showByKind(JackpotPartyEnd);
    player.await("the winner", [&] { return showsText("Lucy"); });
    EXPECT_THAT(log(),
                testing::HasSubstr("Rank : 7/../../admin?all=1(7/../../admin?all=1), Lucy(Lucy), 5(5)"));
    EXPECT_THAT(log(), testing::HasSubstr("------------------http"));
    const CVMUrlImage* portrait = find<CVMUrlImage>(manager().top());
    ASSERT_TRUE(portrait);
    EXPECT_THAT(portrait->url(), testing::HasSubstr("/7%2F..%2F..%2Fadmin%3Fall%3D1/picture?"));
}

// The party's words are drawn over the thumbnails beneath them, the figures over both, the stickers on top.
TEST_F(Bonus, ThePartysWordsStandOverItsMachines) {
    startInLobby();
    CJackpotPartyInfo::sharedInstance()->m_PartyMachines = {kMachine};
    manager().showByKind(JackpotParty);
    settle();
    Node* panel = manager().top()->panel();
    EXPECT_EQ(manager().top()->childByTag(10), panel) << "the background's tag";
    const auto children = panel->childrenView();
    const auto drawnAt = [&](const Node* node) {
        return std::ranges::find(children, node, &Ref<Node>::get) - children.begin();
    };
    const auto* figures = std::ranges::find_if(children, [](const auto& child) {
                              return dynamic_cast<const Label*>(child.get()) != nullptr;
                          })->get();
    const std::vector order{drawnAt(panel->childByTag(kMachine)), drawnAt(findNode("jp_text_1.png", panel)),
                            drawnAt(figures), drawnAt(findNode("jp_sticker.png", panel))};
    EXPECT_TRUE(std::ranges::is_sorted(order)) << testing::PrintToString(order);
}

// Opened from one of its machines, the party shows each machine as a picture, that machine in the middle of
// the top row where the one it displaced takes its place; opened from the lobby they are buttons, in their
// order.
TEST_F(Bonus, OnItsOwnMachineThePartyShowsThatMachineInTheMiddle) {
    startInLobby();
    CJackpotPartyInfo& record = *CJackpotPartyInfo::sharedInstance();
    record.m_PartyActive = true;
    record.m_PartyMachines = {15, 22, 28, kMachine, 30};
    for (const int from : {kMachine, 0}) {
        SCOPED_TRACE(from);
        manager().showByKind(JackpotParty, from);
        wait(1);  // done popping
        Node* panel = manager().top()->panel();
        const Vec2 middle = panel->contentSize().center();
        const auto at = [&](int type) { return panel->childByTag(type)->position() - middle; };
        const bool onMachine = from != 0;
        EXPECT_EQ(at(kMachine), onMachine ? Vec2(0, 5) : Vec2(-95, -136));
        EXPECT_EQ(at(22), onMachine ? Vec2(-95, -136) : Vec2(0, 5));
        EXPECT_EQ(at(15), Vec2(-200, 5));
        EXPECT_EQ(at(30), Vec2(105, -136));
        for (const int type : record.m_PartyMachines)
            EXPECT_EQ(dynamic_cast<ControlButton*>(panel->childByTag(type)) != nullptr, !onMachine) << type;
        EXPECT_TRUE(findNode(onMachine ? "jp_text_2.png" : "jp_text_1.png", panel));
        manager().RemoveAllPopup();
        settle();
    }
    record.m_PartyActive = false;
}

// On a machine the party opens with that machine as its delegate, which hears of its closing, and shows that
// machine as a picture in the middle of its top row.
TEST_F(Bonus, OnAMachineThePartyTellsTheMachineOfItsClosing) {
    server().with([](server::Books& books) { server::startParty(books, {.titles = {kMachine}}); });
    startInLobby();
    player.enterMachine(kMachine);
    CPopupBase& popup = player.awaitPopup(JackpotParty);
    EXPECT_EQ(popup.GetPopupDelegate(),
              static_cast<PopupDelegate*>(&player.awaitScene<CSlotBase>("the machine")));
    wait(1);  // done popping
    Node* panel = popup.panel();
    EXPECT_TRUE(findNode("jp_text_2.png", panel)) << "the words for a party machine";
    Node* thumbnail = panel->childByTag(kMachine);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->position() - panel->contentSize().center(), Vec2(0, 5)) << "in the middle";
    EXPECT_FALSE(dynamic_cast<ControlButton*>(thumbnail));
}

// The closing popup's close button stands by its lower left corner, and its count and names by their centres.
TEST_F(Bonus, ThePartyPopupsStandTheirPiecesWhereTheyBelong) {
    startInLobby();
    server::Writer reply;
    reply.integer(1).integer(1).bigInt(7).string("").string("Lucy").bigInt(5).integer(0).integer(0).integer(
        0);
    server().answerNext(net::number(Command::JackpotPartyRanking), reply);
    CJackpotPartyInfo::sharedInstance()->m_LastMaxJackpot = 4'321;
    manager().showByKind(JackpotPartyEnd);
    player.await("the winner", [&] { return showsText("Lucy"); });
    wait(1);
    const auto from = [&](Vec2 offset) {
        const Rect panel = manager().top()->panel()->worldBoundingBox();
        return panel.origin() + Vec2{panel.width / 2, panel.height / 2} + offset;
    };
    const Rect panel = manager().top()->panel()->worldBoundingBox();
    const auto box = [&](const char* what) { return findNode(what, manager().top())->worldBoundingBox(); };
    const Vec2 corner = panel.origin() + Vec2{panel.width - 85, panel.height - 105};
    EXPECT_EQ(box("btn_close.png").origin(), corner);
    EXPECT_EQ(box("4,321").center(), from({55, -195}));
    EXPECT_EQ(box("Lucy").center(), from({0 + 6, 22 - 73}));
    manager().RemoveAllPopup();

    CJackpotPartyInfo::sharedInstance()->m_PartyMachines = {kMachine};
    manager().showByKind(PushJackpotParty);
    wait(1);  // done popping
    const std::string thumbnail = CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(kMachine);
    EXPECT_EQ(findNode(thumbnail, manager().top())->worldBoundingBox().center(), from({-200, 5}))
        << "the shared party's top row";
}

// The closing popup's close button answers on its picture only, not in a margin around it.
TEST_F(Bonus, ThePartysClosingPopupClosesOnItsButtonAlone) {
    startInLobby();
    manager().showByKind(JackpotPartyEnd);
    settle();
    const Rect button = findNode("btn_close.png", manager().top())->worldBoundingBox();
    ASSERT_LT(button.width / 2 + 10, 50) << "within the reach of an easy touch";
    tap(Vec2{button.maxX() + 10, button.center().y});
    settle();
    EXPECT_TRUE(manager().IsExistPopup(JackpotPartyEnd)) << "a tap beside the button";
    tap(button.center());
    settle();
    EXPECT_FALSE(manager().IsExistPopup(JackpotPartyEnd));
}

// The personal party's clock shows the time left again each 60 frames from the one it opens in, whether a
// notice opens it before that frame's schedules or a schedule within them, and under another popup too.
TEST_F(Bonus, ThePersonalPartysClockTicksEverySecondFromItsOpening) {
    startInLobby();
    CJackpotPartyInfo::sharedInstance()->m_PartyMachines = {kMachine};
    for (const bool fromSchedule : {false, true}) {
        const auto open = [] { manager().showByKind(PushJackpotParty); };
        if (fromSchedule) {
            scene().scheduleOnce("open", 0, [open](float) { open(); });
        } else {
            postToMain(open);
        }
        step();
        ASSERT_TRUE(manager().IsExistPopup(PushJackpotParty)) << fromSchedule;
        CPopupBase* party = manager().top();
        if (fromSchedule) manager().ShowPopup(make<CPopupBase>(), News);  // which holds up nothing
        const auto clock = [&] {
            for (const Label* label : findAll<Label>(party))
                if (label->text().find(':') != std::string::npos) return label->text();
            return std::string();
        };
        // Each refresh is seen by the change it makes.
        for (const int seconds : {50, 20}) {
            const std::string shown = clock();
            user().SetPushJackpotPartyRemainTime(seconds);
            step(59);
            EXPECT_EQ(clock(), shown) << fromSchedule << seconds;
            step();
            EXPECT_NE(clock(), shown) << fromSchedule << seconds;
        }
        manager().RemoveAllPopup();
        settle();
    }
}

}  // namespace
