/*
 * The tests feed the lobby prepared server answers and check which popups it then shows, in which
 * order and how often, along with the buttons, requests and log records that follow. refresh()
 * queues one lobby-info answer, has the lobby ask for it and waits for the effects; popupsShown()
 * then closes the popups and returns their kinds. The steps of a test share one user, its
 * once-only flags and the server's queue, so an answer must be queued before its request, and
 * later steps depend on what earlier ones showed. The last test starts at sign-in instead, without
 * the fixture's empty popups.
 */
#include <sstream>

#include "app/tutorial/new_user.h"
#include "engine/files.h"
#include "net/web/downloader.h"
#include "server/families/party.h"
#include "tests/app/lobby/fixture.h"

namespace {

using namespace engine;
using app::lobby::catalogue;
using enum PopupKind;
using testing::ElementsAre;
using testing::IsEmpty;

// 14 days of 86,400 seconds. The tests use this value and one second more, because exactly two
// weeks still counts as a short absence.
constexpr int kTwoWeeks = 1'209'600;
constexpr int kLobbyInfo = 88;
constexpr int kSuperFreeSpins = 398;
constexpr int kTournamentResult = 1304;

// What a test varies in the lobby-info answer. The defaults describe a quiet lobby: no offer, no
// adverts, no tournament, and the default machine advertised. Designated initialisers must keep
// the order of these fields.
struct Info {
    int offerType = 0;
    int retentionLeft = 0;
    // One advert per entry, the value being written as both its number and its click type; 10 is
    // the one that brings the pushed offer.
    std::vector<int> advertClicks;
    int tournament = 0;
    int tournamentLeft = 0;
    int advertised = 69;
    std::string advertisedUrl;
    bool logsTouches = false;
};

struct Greetings : test::Lobby {
    // The web log's records of the touches on the lobby.
    std::vector<std::string> touchesLogged() {
        // A log that does not exist yet reads as empty text and so gives no records, which lets a
        // test check for silence before the first touch.
        std::vector<std::string> records;
        std::istringstream lines(engine::readFile(phone.webLogPath()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("sound ") && line.find("LOBBY") != std::string::npos)
                records.push_back(line);
        }
        return records;
    }
    // The fields go out in the order in which the lobby reads them, so one added, dropped or
    // written in another width shifts everything behind it.
    void refresh(const Info& info) {
        server::Writer out;
        out.string("01:00:00").tinyInt(1).tinyInt(0).tinyInt(1).shortInt(0).integer(0).integer(60).tinyInt(0);
        out.integer(info.tournamentLeft).integer(0).integer(0).bigInt(0).bigInt(info.tournament);
        out.tinyInt(0)
            .tinyInt(info.offerType)
            .integer(info.advertised)
            .string(info.advertisedUrl)
            .integer(info.retentionLeft);
        // The length goes before the adverts, and the loop must write exactly that many.
        out.tinyInt(info.logsTouches).tinyInt(0).tinyInt(1).count(info.advertClicks);
        for (const int click : info.advertClicks)
            out.integer(click).tinyInt(click).tinyInt(9).string("").string("").string("");
        // The closing 5 comes back as m_PushOnPopupInterval. Standing behind the adverts, it shows
        // whether the reader went past all of them.
        server().answerNext(kLobbyInfo, out.tinyInt(5));
        lobby().updateLobbyInfo();
        settle();
    }
    // Queues one answer about the tournament's result; repeated calls line up for successive
    // requests. With 0, 0 the lobby has to ask again, with 1, 1 it shows the end of the
    // tournament.
    void answerResult(int state, int shown) {
        server().answerNext(kTournamentResult,
                            server::Writer().bigInt(0).bigInt(0).integer(state).integer(shown));
    }
};

// The cases run on one user, so their order matters: an offer shown in one case is used up for
// those after it.
TEST_F(Greetings, EachOfferIsShownOnceAndSomeOnlyToRecentPlayers) {
    // The special offer is withheld at two weeks and a second, shown at two weeks, and not
    // repeated in the third case. The last case has both the special and the retention offer used
    // up, which leaves the pushed one, whereas the case before it shows that the season offer goes
    // ahead of a pushed one.
    const struct {
        Info info;
        int away;
        std::vector<PopupKind> shown;
    } cases[] = {
        {{.offerType = 2}, kTwoWeeks + 1, {}},
        {{.offerType = 2}, kTwoWeeks, {SpecialOffer}},
        {{.offerType = 2}, 0, {}},
        {{.offerType = 7}, 0, {}},
        {{.offerType = 3, .retentionLeft = 60}, kTwoWeeks + 1, {RetensionOffer}},
        {{.offerType = 3}, 0, {FirstPurchaseOffer}},
        {{.offerType = 1, .advertClicks = {10}}, kTwoWeeks + 1, {SeasonOffer}},
        {{.offerType = 2, .retentionLeft = 60, .advertClicks = {10}}, 0, {PushOffer}},
    };
    for (const auto& [info, away, shown] : cases) {
        user().m_ElapsedLoginTime = away;
        refresh(info);
        EXPECT_EQ(popupsShown(), shown) << "offer type " << info.offerType << ", away " << away;
    }
}

// Four adverts are sent and three kept. The fourth must still be read through, or the interval
// behind it would come out wrong.
TEST_F(Greetings, SurplusAdvertsAreSkippedAndATruncatedReplyChangesNothing) {
    refresh({.offerType = 7, .advertClicks = {1, 2, 3, 10}});
    EXPECT_EQ(user().m_AdvCount, 3);
    EXPECT_EQ(user().m_PushOnPopupInterval, 5);

    // This answer ends after two fields. The 7 and the 3 of the full answer must survive, so
    // nothing may be stored from an answer that breaks off.
    server().answerNext(kLobbyInfo, server::Writer().string("").tinyInt(0));
    lobby().updateLobbyInfo();
    settle();
    EXPECT_EQ(user().m_OfferType, 7);
    EXPECT_EQ(user().m_AdvCount, 3);
}

// The season offer and the gifts are both due, yet they stay back while the free spins are
// undecided. Two answers with spins still make one popup.
TEST_F(Greetings, OffersWaitUntilTheSuperFreeSpinsAreDeclined) {
    // True marks a once-only step as still to be done, so filling the flags makes the lobby go
    // through them afresh.
    user().m_LobbyOnce.fill(true);
    user().m_GiftCount = 2;
    for (int reply = 0; reply < 2; ++reply) {
        server().answerNext(kSuperFreeSpins, server::Writer()
                                                 .integer(1)
                                                 .integer(kDefaultMachine)
                                                 .integer(100)
                                                 .integer(5)
                                                 .integer(0)
                                                 .bigInt(0)
                                                 .string(""));
        // The lobby-info answer is what leads the lobby to ask for the free spins, so their answer
        // has to be queued first.
        refresh({.offerType = 1});
    }
    EXPECT_THAT(popupsShown(), ElementsAre(SuperFreeSpin));

    user().m_GiftCount = 2;
    lobby().callBackSuperFreeSpinEnterGame(true, kDefaultMachine);
    EXPECT_THAT(popupsShown(), ElementsAre(SeasonOffer, GiftBox));
}

// At exactly two weeks the first welcome appears, and a second later the other one, which leads on
// to the retention spinathon and the hot slot.
TEST_F(Greetings, TheWelcomeBackDependsOnTheAbsenceAndALongOneLeadsOn) {
    user().m_WelcomeBackBonus = 1;
    user().m_ElapsedLoginTime = kTwoWeeks;
    comeBack();
    EXPECT_THAT(popupsShown(), ElementsAre(WelcomeBack1W));

    ++user().m_ElapsedLoginTime;
    comeBack();
    player.awaitPopup(WelcomeBack2W);
    lobby().callBackIsSuccess(true);
    ui::popupManager().RemovePopupTop();
    player.awaitPopup(RetensionSpinathon);
    // Called while the spinathon is still on screen, so the hot slot queues behind it and both
    // turn up in the list below.
    lobby().callBackRetensionClose();
    // Counted after the callback: one more request for the lobby info has to arrive while the two
    // popups are closed.
    const int requests = server().requestCount(kLobbyInfo);
    EXPECT_THAT(popupsShown(), ElementsAre(RetensionSpinathon, HotSlot));
    EXPECT_EQ(server().requestCount(kLobbyInfo), requests + 1);
}

// The second answer's follow-up request replaces the first one's while that still waits to be sent.
TEST_F(Greetings, WithoutAWelcomeBackTheLobbyAsksTwiceAndFollowsTheAnswersUp) {
    user().m_WelcomeBackBonus = 0;
    // Starting in the lobby has already made requests, so the test compares with these counts
    // instead of with zero.
    const int asked = server().requestCount(kLobbyInfo);
    const int followed = server().requestCount(kSuperFreeSpins);
    comeBack();
    EXPECT_EQ(server().requestCount(kLobbyInfo), asked + 2);
    EXPECT_GE(server().requestCount(kSuperFreeSpins), followed + 1);
    EXPECT_THAT(popupsShown(), IsEmpty());
}

TEST_F(Greetings, APopupThatCannotBeMadeDoesNotBlockThoseBehindIt) {
    // Replaces the fixture's empty popup for this kind with a factory that yields null. The gift
    // box queued behind it must still come up.
    ui::PopupFactory({SeasonOffer}, [] { return Ref<CPopupBase>(); });
    user().m_LobbyOnce.fill(true);
    user().m_GiftCount = 1;
    user().m_OfferType = app::kSeasonOffer;
    lobby().callBackSuperFreeSpinEnterGame(true, kDefaultMachine);
    EXPECT_THAT(popupsShown(), ElementsAre(GiftBox));
}

TEST_F(Greetings, APartyIsAnnouncedGetsItsButtonAndEnds) {
    server().with([](server::Books& books) {
        server::startParty(books, {.titles = {kDefaultMachine}, .jackpots = 7, .length = 60});
    });
    // The party began in the server's books alone; the app learns of it, and later of its end, by
    // asking.
    network().GetJackpotPartyInfo();
    EXPECT_THAT(popupsShown(), ElementsAre(JackpotParty));
    EXPECT_TRUE(findNode("7", button(app::MiddleLayer::kSharedPartyButton)));
    screenshot("party_button");
    tap(button(app::MiddleLayer::kSharedPartyButton));
    EXPECT_THAT(popupsShown(), ElementsAre(JackpotParty));

    // The party's whole length, after which the next answer reports it as over.
    wait(60);
    network().GetJackpotPartyInfo();
    EXPECT_THAT(popupsShown(), ElementsAre(JackpotPartyEnd));
    EXPECT_TRUE(showsText("Coming Soon"));
}

// The tournament's rewards wait for the party to have had its say; the gift box is looked at once.
TEST_F(Greetings, TheTournamentsRewardsWaitForAQuietPartyAndTheGiftsAreOfferedOnce) {
    // Both rewards are due again. The first pass looks for gifts and finds none, which uses up
    // that look, so the two gifts set after it bring no box in the second pass.
    user().m_LobbyOnce.fill(true);
    user().m_CollectableSpinathonCount = 1;
    user().m_GiftCount = 0;
    const struct {
        const char* lastPartyEvent;
        int gifts;
        std::vector<PopupKind> shown;
    } passes[] = {
        {"", 2, {}},
        {"USER_JACKPOTPARTY_START", 0, {}},
        {"USER_POPUP_JACKPOTPARTY_REMAIN", 0, {Spinathon}},
        {"USER_CLOSE_JACKPOTPARTY", 0, {}},
    };
    for (const auto& [event, gifts, shown] : passes) {
        app::lobby::party().m_PartyEvent = event;
        refresh({});
        EXPECT_EQ(popupsShown(), shown) << "last party event \"" << event << '"';
        // Set after the check, so the number counts for the next pass.
        user().m_GiftCount = gifts;
    }
    for (const char* quiet : {"USER_CLOSE_JACKPOTPARTY", "USER_CLOSE_JACKPOTPARTY_END"}) {
        // With the flags renewed, either closing event lets both rewards through, the tournament's
        // first.
        user().m_LobbyOnce.fill(true);
        user().m_GiftCount = 1;
        app::lobby::party().m_PartyEvent = quiet;
        refresh({});
        EXPECT_THAT(popupsShown(), ElementsAre(Spinathon, GiftBox)) << quiet;
    }
}

// Covers three courses: no tournament and no request, a result that is ready at the second
// request, and one that never is, where the lobby stops after seven requests and asks for the
// lobby info again.
TEST_F(Greetings, TheTournamentsResultIsAskedForUntilItIsReady) {
    refresh({});
    wait(10);
    EXPECT_EQ(server().requestCount(kTournamentResult), 0) << "no tournament was running";

    answerResult(0, 0);
    answerResult(1, 1);
    refresh({.tournament = 4, .tournamentLeft = 3});
    // The last digit is left open because the countdown from 3 is already running.
    EXPECT_TRUE(showsText("00:00:0"));
    player.awaitPopup(SpinathonEnd);
    EXPECT_EQ(server().requestCount(kTournamentResult), 2);
    ui::popupManager().RemovePopupTop();

    for (int attempt = 0; attempt < 7; ++attempt) answerResult(0, 0);
    refresh({.tournament = 5});
    // Taken after the refresh, whose own request would otherwise pass for the one that marks
    // giving up.
    const int requests = server().requestCount(kLobbyInfo);
    player.await(
        "giving up", [&] { return server().requestCount(kLobbyInfo) > requests; }, 60);
    EXPECT_EQ(server().requestCount(kTournamentResult), 2 + 7);
}

TEST_F(Greetings, TouchesAreLoggedOnlyOnceTheServerHasAskedAndThenUntilTheNextSignIn) {
    // Clears what the start brought up, so that the taps below reach the lobby itself.
    popupsShown();
    const Vec2 somewhere{winSize().width - 3, winSize().height / 2};  // by the right edge, off every button
    refresh({});
    EXPECT_THAT(popupsShown(), IsEmpty());
    player.tap(somewhere);
    EXPECT_THAT(touchesLogged(), IsEmpty());

    refresh({.logsTouches = true});
    EXPECT_THAT(popupsShown(), IsEmpty());
    player.tap(somewhere);
    ASSERT_EQ(touchesLogged().size(), 1);
    const std::string record = touchesLogged().front();
    EXPECT_NE(record.find("SOUND"), std::string::npos) << record;
    EXPECT_NE(record.find(format("%f, %f", somewhere.x, somewhere.y)), std::string::npos) << record;

    // The count goes from one to two although this answer has the switch off.
    refresh({});
    player.tap(somewhere);
    EXPECT_EQ(touchesLogged().size(), 2) << "a reply without the switch leaves it on";
}

TEST_F(Greetings, AllowingNotificationsPaysOnceOnBothSides) {
    // The balance is noted after this request has settled, so a change it might bring does not
    // enter the 500,000 expected below.
    network().RequestPushOn();
    settle();
    const Money before = user().m_Coin;
    phone.device.notificationsAllowed = false;
    lobby().callBackPushonPopup();
    player.awaitPopup(PushOnQuestion);
    screenshot("push_on_question");
    player.tapOn("btn_checknow.png");
    player.awaitPopup(PushOnReward);
    player.tapOn("btn_ok.png");

    // The second round must neither ask nor pay again.
    lobby().callBackPushonPopup();
    EXPECT_THAT(popupsShown(), IsEmpty());
    EXPECT_EQ(user().m_Coin, before + 500'000);
    EXPECT_EQ(user().m_ServerCoin, account().balance());
}

TEST_F(Greetings, AMachineUnderMaintenanceIsNotAdvertised) {
    // A machine type here, unrelated to the request number kLobbyInfo of the same value.
    constexpr int kClosed = 88;
    catalogue().AddMaintainedSlot(kClosed);
    refresh({.advertised = kClosed});
    // Read after the machine was closed, since the argument true leaves out machines under
    // maintenance; the first of the rest takes its place.
    const int standIn = catalogue().GetNewestSortOrder(true).front();
    EXPECT_TRUE(findNode(catalogue().GetSlotThumbImgPathByType(standIn),
                         button(app::MiddleLayer::kAdvertisedMachine)));
}

// One newer than this app has its picture fetched, and a file too small to be one is not shown.
TEST_F(Greetings, ANewerMachineIsAdvertisedWithItsFetchedPictureOnlyWhenItIsOne) {
    const int newest = CSlotInfoManager::GetNewSlotType();
    const std::string url = server().webUrl() + "/advertised.png";
    // The path at which the downloader keeps this address's file. Writing there lets the test
    // decide what the lobby finds.
    const std::string fetched = HTTPDownloader::getLocalURL(url);
    const std::string thumbnail = catalogue().GetSlotThumbImgPathByType(kDefaultMachine);
    const auto shows = [&](const std::string& picture) {
        return findNode(picture, button(app::MiddleLayer::kAdvertisedMachine)) != nullptr;
    };

    // 1,000 bytes are too few to pass for a picture, so the newest machine that the app knows is
    // shown instead.
    ASSERT_TRUE(writeFileAtomically(fetched, std::string(1000, 'x')));
    refresh({.advertised = newest + 1, .advertisedUrl = url});
    EXPECT_FALSE(shows(fetched));
    EXPECT_TRUE(shows(catalogue().GetSlotThumbImgPathByType(newest)));

    const std::optional<std::string> picture = Files::instance().readAsset(thumbnail);
    // Makes sure that the real picture is larger than the rejected file; otherwise the size alone
    // could turn it down.
    ASSERT_TRUE(picture && picture->size() > 1000);
    ASSERT_TRUE(writeFileAtomically(fetched, *picture));
    refresh({.advertised = newest + 1, .advertisedUrl = url});
    EXPECT_TRUE(shows(fetched));

    refresh({.advertised = kDefaultMachine});
    EXPECT_TRUE(shows(thumbnail)) << "a known one, and no address";
}

using NewPlayer = test::Game;

TEST_F(NewPlayer, IsWelcomedAndThenLedThroughOneTutorial) {
    player.signIn();
    CPopupBase& welcome = player.awaitPopup(Welcome);
    wait(3);
    // The two lists are equal only if nothing outside the welcome popup can be tapped.
    EXPECT_EQ(tappableButtons(), tappableButtons(&welcome));
    EXPECT_FALSE(find<TutorialnewUser>());

    player.closePopups();
    EXPECT_EQ(findAll<TutorialnewUser>().size(), 1);
    screenshot("tutorial_start");
}

}  // namespace
