/*
 * Tests the lobby's bottom bar, whose strip of buttons moves by itself and leads to the daily
 * wheel, the mystery box, the stamps and the gifts. The fixture is the bar's delegate and notes
 * what the bar asks of it, while tapPassing() waits until the wanted button reaches the middle of
 * the screen. A spin goes from the tap to the server and back into the user's data, so the tests
 * compare the user's coins with the account on the server. The wheel's state is held in a shared
 * object, which the fixture sets to ready before each test.
 */
#include "hud/bottom_bar.h"

#include "core/bonus_records.h"
#include "core/notification_center.h"
#include "engine/message_box.h"
#include "server/families/codes.h"
#include "tests/hud/lobby/lobby_stage.h"
#include "tests/support/catalogue.h"
#include "ui/images.h"

using namespace engine;

namespace {

// The test server counts and refuses requests by these numbers.
constexpr int kDailySpin = 97;
constexpr int kEventSpin = 96;

class BottomBar : public LobbyStage, public CBottomInterfaceDelegate {
protected:
    BottomBar() {
        bar->setBottomDelegate(this);
        setWheel(CDailyBonusInfo::kReady, "00:00:00");
    }

    void updateLobbyInfo() override { ++infoRequests; }
    void callBackCustomFreeSpin(CBottomInterface*, const std::string&, int type, bool) override {
        entered.push_back(type);
    }
    void callBackCoinUpdate(CBottomInterface*) override {}

    // A few frames pass so that the bar can take up the new state.
    void setWheel(int state, const char* wait) {
        CDailyBonusInfo::sharedInstance()->SetDailyBonusInfo(state, wait);
        step(3);
    }

    // Waits for the strip to bring a copy to the middle.
    template <class Button>
    void tapPassing() {
        const auto passes = [](const Node* button) {
            return std::abs(button->worldBoundingBox().center().x - winSize().center().x) < 100;
        };
        // ASSERT_TRUE leaves only this helper: if no copy passes in time, the failure is noted and
        // the test itself goes on.
        ASSERT_TRUE(waitUntil([&] { return std::ranges::any_of(findAll<Button>(), passes); }));
        tap(Vec2{winSize().center().x, 40});
    }

    // A counted reference, so the bar outlives the removal of all the lobby's children.
    Ref<CBottomInterface> bar = lobby->addChild(CBottomInterface::create());
    int infoRequests = 0;
    std::vector<int> entered;
};

TEST_F(BottomBar, TheWheelPaysOnceADay) {
    find<CBonusButton>()->OnBonusBtnClick();
    settle();
    EXPECT_EQ(server().requestCount(kDailySpin), 0) << "too soon after the lobby has appeared";

    wait(3);
    screenshot("bottom_bar");
    const Money before = user().m_ServerCoin;
    tapPassing<CBonusButton>();
    EXPECT_TRUE(opens(DailyFreeSpin));
    const DailyWheelClaim claim = bar->wheelClaim();
    // The amount shown on the wheel must be that of the segment it stops at, and the same claim is
    // what the user is paid.
    EXPECT_EQ(claim.values[1], DailyWheelClaim::kAmounts[claim.segment]);
    EXPECT_EQ(user().m_ServerCoin, before + claim.bonus);
    // 86,400 seconds are 24 hours, after which the next spin is due.
    EXPECT_EQ(phone.device.localPushes.at(4), 86'400);

    user().m_FanPageLikeState = 3;
    tapPassing<CBonusButton>();
    EXPECT_TRUE(opens(FanPageLike1));
    ASSERT_TRUE(MessageBox::current());
    EXPECT_EQ(MessageBox::current()->text(), "You've already collected.");
    // Looks at the server's side, so a second payment would show even if the game had not added
    // it.
    EXPECT_EQ(account().balance(), before + claim.bonus);
    EXPECT_EQ(account().adjusted, 0);
}

// Only a refusal for a spin taken already is told; any other leaves the wheel to be spun again.
TEST_F(BottomBar, ARefusedSpinIsToldOnlyWhenItWasTakenBefore) {
    constexpr int kSendings = 4;  // the connection tries three times more before it gives up
    wait(3);
    const Money before = user().m_ServerCoin;
    CDailyBonusInfo& wheel = *CDailyBonusInfo::sharedInstance();
    user().m_FanPageLikeState = 3;
    // The refusal is repeated for the first sending and the three after it, 4 in all; with fewer,
    // a later sending would succeed and the spin would be paid.
    server().failNext(kDailySpin, static_cast<server::Error>(5), kSendings);
    tapPassing<CBonusButton>();
    EXPECT_TRUE(opens(FanPageLike1));
    EXPECT_EQ(user().m_FanPageLikeState, 2);
    ASSERT_TRUE(MessageBox::current());
    EXPECT_EQ(MessageBox::current()->text(), "You've already collected.");
    EXPECT_EQ(wheel.m_Attend, CDailyBonusInfo::kWaiting);
    // The message has to be answered here, or the check below that none is open would find this
    // one.
    MessageBox::current()->choose(0);

    // This error says nothing about an earlier spin, so there is no popup and no message, and the
    // wheel ends up ready with the coins untouched.
    server().failNext(kDailySpin, server::Error::Internal, kSendings);
    tapPassing<CBonusButton>();
    EXPECT_FALSE(opens(DailyFreeSpin));
    EXPECT_FALSE(MessageBox::current());
    EXPECT_EQ(wheel.m_Attend, CDailyBonusInfo::kReady);
    EXPECT_EQ(user().m_FanPageLikeState, 2);
    EXPECT_EQ(user().m_ServerCoin, before);
}

TEST_F(BottomBar, APromotionSpinIsClaimedOnceForTheThreeWheelButtons) {
    server().with([](server::Books& books) {
        server::offer(books, server::EventCode{.code = "SPIN", .kind = server::EventCode::kWheelSpin});
    });
    network().CheckEventCode("SPIN");
    ASSERT_TRUE(waitUntil([] { return manager().IsExistPopup(DailyFreeSpin); }));
    // Gives further claims time to reach the server; counted too early, a second one could be
    // missed.
    settle();
    EXPECT_EQ(server().requestCount(kEventSpin), 1);
    EXPECT_GT(bar->wheelClaim().bonus, 0);
    EXPECT_FALSE(MessageBox::current());
}

TEST_F(BottomBar, APaidSpinIsCreditedThoughTheLobbyHasGone) {
    wait(3);
    // Holding the reply back lets the lobby's children go between the request and its answer, so
    // the credit can't depend on a button that still exists.
    holdReplies(net::Command::DailyBonus);
    tapPassing<CBonusButton>();
    lobby->removeAllChildren();
    releaseReplies();
    settle();
    EXPECT_GT(account().balance(), server::Books::kStartingChips);
    EXPECT_EQ(user().m_Coin, account().balance());
    EXPECT_EQ(account().adjusted, 0);
    // The request has put the indicator up, and it must come down though the lobby is gone.
    EXPECT_FALSE(isBusyIndicatorShown());
}

TEST_F(BottomBar, ASpinIsShownThoughTheLobbyGoesBeforeItsWheelOpens) {
    wait(3);
    holdReplies(net::Command::DailyBonus);
    tapPassing<CBonusButton>();
    // The order is the reverse of the test before: the reply is let go first, and the lobby
    // vanishes before the wheel has had time to open.
    releaseReplies();
    lobby->removeAllChildren();
    settle();
    EXPECT_GT(account().balance(), server::Books::kStartingChips);
    EXPECT_EQ(user().m_Coin, account().balance());
    EXPECT_EQ(user().m_ServerCoin, account().balance());
}

TEST_F(BottomBar, TheWaitCanBeBoughtOffEvenAfterACancelledTry) {
    wait(3);
    tapPassing<CBonusButton>();
    ASSERT_TRUE(opens(DailyFreeSpin));
    user().m_Coin = user().m_ServerCoin;
    user().m_LuckyWheelSpinAgain = 1;
    // With the wheel waiting, a tap leads to the purchase instead of a spin.
    setWheel(CDailyBonusInfo::kWaiting, "23:59:00");

    phone.store.asksBeforeBuying = false;
    for (const auto outcome : {desktop::Outcome::Cancel, desktop::Outcome::Succeed}) {
        phone.store.purchase = outcome;
        tapPassing<CBonusButton>();
        EXPECT_TRUE(findNode(ui::kSpinner));
        wait(10);
        if (MessageBox::current()) press("OK");
        EXPECT_FALSE(findNode(ui::kSpinner));
        // The bool counts as 0 or 1: no request for new information after the cancelled try, and
        // exactly one after the successful one.
        EXPECT_EQ(infoRequests, outcome == desktop::Outcome::Succeed);
    }

    bar->updateDailyEvent();
    tapPassing<CBonusButton>();
    EXPECT_TRUE(opens(DailyFreeSpin));
    EXPECT_EQ(account().adjusted, 0);
}

TEST_F(BottomBar, TheClocksRunOut) {
    // The wheel has 5 seconds left, the box and the stamp 30, so after the first 2 seconds none
    // has run out.
    setWheel(CDailyBonusInfo::kWaiting, "00:00:05");
    user().SetMysteryBoxRemainTime(30);
    CCustomFreeSpinInfo::sharedInstance()->SetDailyStampInfo(2, CCustomFreeSpinInfo::kStampTaken, 30);
    wait(2);
    screenshot("bottom_bar_waiting");
    EXPECT_EQ(infoRequests, 0);
    EXPECT_FALSE(find<CDailyStampButton>()->isReady());
    tapPassing<CMysteryBoxButton>();
    EXPECT_FALSE(opens(MysteryBox));

    wait(30);
    EXPECT_EQ(find<CBonusButton>()->clockText(), "Loading...");
    // The wheel's clock ended long before the other two, yet it has asked only once. The fixture
    // merely counts the request, so no new time arrives and the text stays at loading.
    EXPECT_EQ(infoRequests, 1);
    EXPECT_TRUE(find<CDailyStampButton>()->isReady());
    tapPassing<CMysteryBoxButton>();
    EXPECT_TRUE(opens(MysteryBox));
    tapPassing<CDailyStampButton>();
    EXPECT_TRUE(opens(DailyStamp));
}

TEST_F(BottomBar, TheStripNeverShowsItsEnds) {
    const CScrollView* strip = find<CScrollView>();
    // The offset is 0 at one end and falls to the minimum at the other. With a minimum of -1000,
    // -1 and -1000 are within the strip, while 0 and -1001 count as an end.
    const auto atAnEnd = [&] {
        return strip->contentOffset().x >= 0 || strip->contentOffset().x < strip->minContainerOffset().x;
    };
    EXPECT_FALSE(waitUntil(atAnEnd, 40));
    for (int flick = 0; flick < 4; ++flick) {
        // Each flick pulls the strip 450 points to the right, towards the end at 0, faster than it
        // could get there by itself.
        drag(Vec2{300, 40}, Vec2{750, 40}, 5);
        EXPECT_FALSE(waitUntil(atAnEnd, 1));
    }
    // A drag across the buttons must not be taken for a tap on one of them.
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(BottomBar, TheGiftButtonFollowsTheWaitingGifts) {
    // Three waiting gifts open the popup at tab 2 and put the badge on the button; none opens it
    // at tab 0 without a badge.
    for (const auto& [gifts, tab] : {std::pair{3, 2}, {0, 0}}) {
        user().m_GiftCount = gifts;
        bar->updateGiftData();
        EXPECT_EQ(find<CVMNotiImg>() != nullptr, gifts > 0);
        tap(CommonUtils::getChildByTag(bar, CBottomInterface::kBarTag, CBottomInterface::kGiftTag));
        EXPECT_TRUE(opens(GiftBox));
        EXPECT_EQ(variant, tab);
    }
}

// A button of the strip opens its popup 0.2 s after the frame of the tap.
TEST_F(BottomBar, TheStampButtonOpensItsPopupAFifthOfASecondAfterTheTap) {
    wait(3);
    tapPassing<CDailyStampButton>();
    int frames = 0;
    // Counts the frames until the popup exists and gives up after 60. At 60 frames a second, 0.2 s
    // * 60 = 12.
    for (; !manager().IsExistPopup(DailyStamp) && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 12);
    manager().RemovePopup(DailyStamp);
}

TEST_F(BottomBar, AStampsFreeSpinsLeadOnlyToAPlayableMachine) {
    catalogue().AddMaintainedSlot(83);
    // Machine 69 is open and is entered. Number 83 is under maintenance and brings up the update
    // popup instead, and the type without a title is not entered either.
    for (int type : {69, 83, test::kNoTitleType}) bar->onCloseDailyStamp(nullptr, "", type, true);
    EXPECT_EQ(entered, std::vector{69});
    EXPECT_TRUE(opens(SlotUpdate));
}

}  // namespace
