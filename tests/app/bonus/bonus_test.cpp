#include "app/lobby/lobby_server_manager.h"
#include "core/bonus_records.h"
#include "core/resource_manager.h"
#include "engine/message_box.h"
#include "hud/bonus_buttons.h"
#include "popups/bonus/daily_wheel.h"
#include "popups/bonus/level_up.h"
#include "server/events.h"
#include "server/families/party.h"
#include "server/family.h"
#include "slot/slot_base.h"
#include "tests/support/game/game.h"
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

    int requests(Command command) { return server().requestCount(net::number(command)); }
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

TEST_F(Bonus, TheWheelPaysWhenItIsClosedInMidSpin) {
    startInLobby();
    openFromStrip<CBonusButton>(DailyFreeSpin);
    manager().RemoveAllPopup();
    EXPECT_GT(account().granted, server::Books::kStartingChips);
    expectGained(account().granted - server::Books::kStartingChips);
}

TEST_F(Bonus, TheDoubleChanceSurvivesAFailedPostAndPaysOnceAfterTheNext) {
    const Money bonus = spinWheel(false);
    player.tapOn("btn_x2chance.png");
    for (const auto outcome : {desktop::Outcome::Cancel, desktop::Outcome::Succeed}) {
        ASSERT_TRUE(manager().IsExistPopup(DailyBonusX2Chance));
        phone.social.sharing = outcome;
        player.tapOn("btn_share.png");
        ASSERT_TRUE(waitUntil([] { return MessageBox::current() != nullptr; }));
        MessageBox::current()->choose(0);
    }
    EXPECT_EQ(requests(Command::ShareType), 1);
    EXPECT_FALSE(manager().IsExistPopup());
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
    const server::PlayerId id = addRegular();
    server().with([&](server::Books& books) {
        books.db.run("INSERT INTO stamps VALUES (?, 1, ?)", id, books.now() / kDay - 1);
    });
    player.signIn();
    player.closePopups();
    const CCustomFreeSpinInfo& card = *CCustomFreeSpinInfo::sharedInstance();
    ASSERT_EQ(card.m_CurrentDay, 2);
    const int type = card.m_StampItems[0].gameType;
    ResourceManager::sharedInstance()->downloadSlot(type, false);
    ASSERT_TRUE(waitUntil([&] { return ResourceManager::sharedInstance()->canPlayGame(type); }));

    openFromStrip<CDailyStampButton>(DailyStamp);
    tapTwice("btn_spinnow.png");
    player.awaitScene<CSlotBase>("the machine");
    EXPECT_EQ(card.m_FreeSpinLeft, 10);
    for (int second = 0; second < 600 && card.m_FreeSpinId != 0; ++second) {
        manager().IsExistPopup() ? manager().RemoveOpenPopup() : void(tap(findNode("btn_spin_01.png")));
        wait(1);
    }
    EXPECT_EQ(card.m_FreeSpinId, 0);
    EXPECT_EQ(account().bet, 0);
    expectGained(account().won);
    EXPECT_EQ(manager().IsExistPopup(FreeSpinResult), account().won > 0);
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

TEST_F(Bonus, ALevelIsConfirmedAtOnceAndShownOnClosing) {
    startInLobby();
    player.enterMachine(kMachine);
    player.closePopups();
    reachLevelOne();
    player.awaitPopup(LevelUp);
    EXPECT_EQ(user().m_ServerCoin - user().m_Coin, 200'000);
    tapTwice("levelup/btn_close.png");
    expectGained(200'000);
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

TEST_F(Bonus, AWeekAwayBringsChipsOnceAndFreeSpinsThatCanBeDeclined) {
    returnAfter(8 * kDay);
    player.awaitPopup(WelcomeBack1W);
    holdReplies(Command::WelcomeBackReward);
    tapTwice("btn_collect1w.png");
    releaseReplies();
    expectGained(400'000);
    EXPECT_EQ(requests(Command::WelcomeBackReward), 1);

    player.awaitPopup(SuperFreeSpin);
    for (const char* button : {"btn_nothanks.png", "btn_no.png", "btn_nothanks.png", "btn_yes.png"}) {
        EXPECT_TRUE(CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinEnabled());
        player.tapOn(button);
    }
    LobbyServerManager::sharedInstance()->updateUserData();
    settle();
    EXPECT_FALSE(CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinEnabled());
}

TEST_F(Bonus, TwoWeeksAwayPayEvenIfThePopupGoesBeforeTheAnswer) {
    returnAfter(20 * kDay);
    player.awaitPopup(WelcomeBack2W);
    holdReplies(Command::WelcomeBackReward);
    tapTwice("btn_collect2w.png");
    manager().RemoveAllPopup();
    releaseReplies();
    expectGained(1'000'000);
}

TEST_F(Bonus, PartiesKeepTheirSchedule) {
    server().with([](server::Books& books) { server::scheduleParties(books, 60, 60); });
    addRegular();
    player.signIn();
    CPopupBase& popup = player.awaitPopup(JackpotParty);
    tap(popup.panel()->childByTag(CJackpotPartyInfo::sharedInstance()->m_PartyMachines[0]));
    EXPECT_FALSE(manager().IsExistPopup(JackpotParty));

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
        .string("")
        .string("Lucy")
        .bigInt(5)
        .integer(0)
        .integer(0)
        .integer(0);
    server().answerNext(net::number(Command::JackpotPartyRanking), reply);
    manager().showByKind(JackpotPartyEnd);
    settle();
    EXPECT_TRUE(showsText("Lucy"));
}

}  // namespace
