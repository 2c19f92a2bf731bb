/*
 * Plays the app from launch through sign-in to the lobby, and on into a machine and back, against
 * a server that a test can stop, hold back or make fail. Server faults, phone outcomes and stored
 * settings are put in place before the launch, tap or request that meets them. Results are read
 * from the nodes on screen, from the shared user and network objects, and from the server's books
 * and request counts. Tests that time something count single frames, 60 to the second.
 */
#include "app/app_shell.h"
#include "app/loading/default_package.h"
#include "app/loading/loading_game.h"
#include "app/loading/loading_scene.h"
#include "app/lobby/lobby_scene.h"
#include "app/scenes.h"
#include "core/resource_manager.h"
#include "core/win_ratio.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "net/bridges/social_records.h"
#include "slot/login_data.h"
#include "slot/room.h"
#include "tests/support/catalogue.h"
#include "tests/support/game/game.h"
#include "ui/ui.h"

namespace {

using namespace engine;
using testing::HasSubstr;
using testing::Not;

// Playable as soon as a guest has signed in, and a title with jackpot tiers, so it serves both the
// package tests and the room tests.
constexpr int kDefaultMachine = 69;
// Request number under which room replies are queued and room requests are counted.
constexpr int kRoomLogin = 301;
constexpr int kPartyCheck = 36;  // of a jackpot party pushed to this player

struct Loading : test::Game {
    void awaitLobby() { player.awaitScene<LobbySceneNew>("the lobby"); }
    // Waits for whichever box comes first and only then compares its text, so a wrong message
    // fails at once instead of running out the wait. The tap on OK matters to tests that expect
    // several alerts in a row: a box left standing would meet the next wait with its old text.
    void expectAlert(const std::string& text) {
        player.await(text, [] { return MessageBox::current() != nullptr; });
        EXPECT_THAT(MessageBox::current()->text(), HasSubstr(text));
        tap(findNode("OK", MessageBox::current()));
    }
    // Adds to what the fields already hold. After "77", a call with "7" submits "777", and a call
    // with two empty strings submits the same entries again.
    void fillInForm(const std::string& userId, const std::string& key) {
        player.tapOn("Enter User ID!");
        type(userId);
        player.tapOn("Enter Register Key!");
        type(key);
        player.tapOn("switch_device/btn_ok.png");
    }
};

TEST_F(Loading, GuestSignsInWithoutItsCredentialReachingTheLog) {
    player.signIn();
    EXPECT_EQ(user().m_ServerCoin, account().balance());
    EXPECT_TRUE(ResourceManager::sharedInstance()->canPlayGame(kDefaultMachine));
    // The device id is what a guest signs in with, so it must stay out of the log even when the
    // sign-in succeeds.
    EXPECT_THAT(log(), Not(HasSubstr(phone.device.deviceId())));
}

TEST_F(Loading, TheProgressWaitsAt95UntilTheLoginIsAnswered) {
    // Has to come before the tap, or the answer could arrive before the progress reaches 95.
    holdReplies(net::Command::Login);
    AppShell::launch();
    player.tapOn("btn_guestlogin.png");
    player.await("95 %", [this] { return showsText("95 %"); });
    // Twelve more frames in which a bar that did not wait for the answer would move on.
    wait(0.2f);
    EXPECT_TRUE(showsText("95 %"));
    EXPECT_FALSE(showsText("96 %"));
    releaseReplies();
    player.await(
        "100 %", [this] { return showsText("100 %"); }, 2);
    awaitLobby();
}

TEST_F(Loading, RememberedGuestNeedsNoTap) {
    // Written before the launch, because the start itself decides from this setting whether to
    // sign in without a tap.
    UserDefaults::instance().setBool("isSingleOn", true);
    AppShell::launch();
    awaitLobby();
}

TEST_F(Loading, FacebookSignInSurvivesACancelledAttempt) {
    AppShell::launch();
    phone.social.login = desktop::Outcome::Cancel;
    player.tapOn("btn_facebooklogin.png");
    // Gives the cancelled attempt time to end, so that the second tap finds a button that works
    // again.
    wait(1);
    phone.social.login = desktop::Outcome::Succeed;
    player.tapOn("btn_facebooklogin.png");
    awaitLobby();
    EXPECT_FALSE(account().guest);
    EXPECT_EQ(app::lastLogin(), app::LastLogin::Facebook);
}

// The guest's tap starts the connection, looked at every 0.5 s from the frame after the tap.
TEST_F(Loading, TheGuestTapLooksAtTheConnectionHalfASecondOn) {
    AppShell::launch();
    player.await("the guest button", [this] { return findNode("btn_guestlogin.png") != nullptr; });
    player.tapOn("btn_guestlogin.png");
    int frames = 0;
    // The limit of 300 frames turns a timer that never fires into a failed comparison instead of
    // an endless loop.
    for (; timesLogged("LoadingScene::OnConnectToServerTimer()") == 0 && frames < 300; ++frames) step();
    // 30 frames at 60 to the second are the half second.
    EXPECT_EQ(frames, 30);
}

// A Facebook sign-in that never answers gives the buttons back 3 s after the tap.
TEST_F(Loading, AnUnansweredFacebookSignInGivesTheButtonsBackAfterThreeSeconds) {
    AppShell::launch();
    phone.social.login = desktop::Outcome::NeverAnswer;
    player.tapOn("btn_facebooklogin.png");
    // The search by picture name can return a node inside the button, while the enabled state
    // belongs to the ControlButton around it. The loop climbs until it meets one; if there is
    // none, the pointer ends as null and the assertion stops the test.
    const Node* found = findNode("btn_facebooklogin.png");
    while (found && !dynamic_cast<const ControlButton*>(found)) found = found->parent();
    const auto* button = dynamic_cast<const ControlButton*>(found);
    ASSERT_TRUE(button);
    int frames = 0;
    for (; !button->isEnabled() && frames < 300; ++frames) step();
    // 180 frames are 3 s. A button that the tap never disabled would leave the count at 0 and fail
    // here too.
    EXPECT_EQ(frames, 180);
}

TEST_F(Loading, FacebookAfterAGuestIsQuestionedAndTheNextStartPutsItFirst) {
    // A guest as the last login is what makes the Facebook tap ask first. Both values are set
    // before the launch.
    UserDefaults::instance().setInt("isFacebookOn", static_cast<int>(app::LastLogin::Guest));
    user().m_IsSingleLogin = true;
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    tap(findNode(ui::kNoButton, &player.awaitPopup(PopupKind::OtherMode)));
    wait(1);
    EXPECT_FALSE(user().m_IsSingleLogin) << "cleared, though declined";
    EXPECT_FALSE(network().m_Connected);

    // The question comes a second time although the flag is already cleared, so declining once
    // does not count as consent.
    player.tapOn("btn_facebooklogin.png");
    tap(findNode("btn_continue.png", &player.awaitPopup(PopupKind::OtherMode)));
    player.await("the Facebook data", [this] { return !user().m_UserId.empty(); });
    const std::string id = user().m_UserId;
    // A second completion event with another id, posted once the player's own id is known. It must
    // not replace that id, or the login would go to a different account.
    const auto intruder = make<net::Dictionary>();
    intruder->values["userid"] = std::string("someone else");
    core::post("fb_complete_event", intruder);
    awaitLobby();
    EXPECT_EQ(user().m_UserId, id);
    EXPECT_FALSE(account().guest);

    CIOSModule::OnFBSessionDisconnect();  // so that the buttons are shown
    app::fadeToScene(LoadingScene::scene());
    player.await("the login buttons", [this] { return findNode("btn_guestlogin_l.png") != nullptr; });
    const Node* facebook = findNode("btn_facebooklogin_l.png");
    const Node* guest = findNode("btn_guestlogin_l.png");
    ASSERT_TRUE(facebook);
    // The button with the larger y is the one put first; after a Facebook login that has to be
    // Facebook.
    EXPECT_GT(facebook->position().y, guest->position().y);
}

TEST_F(Loading, FacebookDataWithoutAnIdIsAskedForTwiceMoreAndThenGivenUp) {
    // With the phone's own method broken no data comes by itself, so the test posts each empty
    // answer by hand.
    phone.breakMethod("getUserData");
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    for (int answer = 0; answer < 3; ++answer) {
        wait(1);
        // Checked before each of the three answers: after the first and the second empty one there
        // is still no alert, and only the third brings it up.
        EXPECT_FALSE(MessageBox::current());
        core::post("fb_complete_event", make<net::Dictionary>());
    }
    expectAlert("Error - 1002");
    player.tapOn("btn_guestlogin.png");
    awaitLobby();
}

// An account that first signed in with another token is refused for good: the player hears why, not that the
// network failed, and may still play as a guest.
TEST_F(Loading, AFacebookSignInThatTheServerRefusesSaysWhy) {
    // Ties the player's Facebook id to a different token before the first sign-in, so the token
    // the phone presents cannot match.
    server().with([id = phone.social.userId()](server::Books& books) {
        books.db.run("INSERT INTO sign_in_tokens VALUES (?, ?)", id, "the fingerprint of another token");
    });
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    player.await("the refusal", [] { return MessageBox::current() != nullptr; });
    // Taken before expectAlert, whose tap on OK would clear the box from the picture.
    screenshot("facebook_sign_in_refused");
    expectAlert("This Facebook account can't sign in here.");
    player.tapOn("btn_guestlogin.png");
    awaitLobby();
}

TEST_F(Loading, MovedAccountSignsInOnThisDeviceButOnlyWithItsKey) {
    const server::PlayerId moved = server().addRegular({"the old phone"}, 1234);
    // The stored key is '777', so the "77" typed first is one digit short, and the "7" added later
    // completes it.
    server().with([&](server::Books& books) {
        books.db.run("INSERT INTO move_keys VALUES (?, '777', ?)", moved, books.now() + 600);
    });
    AppShell::launch();
    player.tapOn("btn_movilemove.png");
    player.tapOn("switch_device/btn_ok.png");
    expectAlert("wrong input.");
    // The id goes in with letters and a space before the number, and the sign-in at the end must
    // still reach this player.
    fillInForm("id " + std::to_string(moved), "77");
    expectAlert("Invalid value.");

    // Now that the key is complete, the server is made to fail, which must give an alert of its
    // own and leave the entries in the form for another try.
    server().failNext(2048, server::Error::Internal, 4);
    fillInForm("", "7");
    expectAlert("Failed");

    // Nothing new is typed: the entries that just failed are sent again and now succeed.
    fillInForm("", "");
    awaitLobby();
    EXPECT_EQ(user().m_UserIdx, moved);
    EXPECT_EQ(user().m_Coin, 1234);
}

TEST_F(Loading, WithTheServerDownThePlayerIsToldAndCanReconnect) {
    stopServer();
    AppShell::launch();
    player.tapOn("btn_guestlogin.png");
    CPopupBase& notice = player.awaitPopup(PopupKind::Disconnect);
    // The server must be back before the notice's button is tapped, since that tap makes the new
    // attempt.
    startServer();
    tap(tappableButtons(&notice).at(0));
    awaitLobby();
}

TEST_F(Loading, MaintenanceIsAnnouncedBeforeAnyLogin) {
    server().with([](server::Books& books) { books.maintenance = true; });
    AppShell::launch();
    player.awaitPopup(PopupKind::Maintenance);
    // The notice decides what the buttons do; they are shown all the same.
    player.await(
        "the login buttons", [this] { return findNode("btn_guestlogin.png") != nullptr; }, 2);
}

TEST_F(Loading, DamagedDefaultPackageIsInstalledAfresh) {
    // The first call installs the package, so that there is an intact picture to remember and then
    // damage.
    app::CheckInstallDefaultSlot();
    const std::string picture = ResourceManager::applyResourcePath("rizuvivudere/bg_paytable.png");
    const std::optional<std::string> whole = readFile(picture);
    ASSERT_TRUE(whole);
    // The file still exists under its name, so a check for mere presence would leave it as it is.
    writeFileAtomically(picture, "cut");
    app::CheckInstallDefaultSlot();
    // Comparing inside EXPECT_TRUE keeps the picture's bytes out of the failure message.
    EXPECT_TRUE(readFile(picture) == whole);
}

TEST_F(Loading, ComingBackFromTheBackgroundLogsInAgain) {
    startInLobby();
    const int partyChecks = server().requestCount(kPartyCheck);
    Director::instance().enterBackground();
    wait(600);
    EXPECT_FALSE(network().m_Connected);
    Director::instance().enterForeground();
    settle();
    EXPECT_TRUE(network().m_LoggedIn);
    EXPECT_FALSE(isBusyIndicatorShown());
    // Exactly one more than before: none would mean that no login followed the comeback, two that
    // it ran twice.
    EXPECT_EQ(server().requestCount(kPartyCheck), partyChecks + 1);
}

TEST_F(Loading, TheBackKeyOnlyAsksAndAComebackBeforeSigningInConnectsNothing) {
    // Used in both scenes. It answers with "keep playing", so the caller can go on to check that
    // the scene is unchanged.
    const auto askedToQuit = [this] {
        Input::instance().backKey();
        player.await("the quit question", [this] { return findNode("btn_keep_playing.png") != nullptr; });
        EXPECT_TRUE(showsText("Do you want to quit"));
        tap(findNode("btn_keep_playing.png"));
        wait(1);
    };
    AppShell::launch();
    player.await("the login buttons", [this] {
        const Node* button = findNode("btn_guestlogin.png");
        // The button can be in the tree while it or a parent is still hidden, so finding it is not
        // enough.
        return button && button->isVisibleInTree();
    });
    askedToQuit();
    EXPECT_TRUE(player.inScene<LoadingScene>());

    Director::instance().enterBackground();
    wait(5);
    Director::instance().enterForeground();
    wait(2);
    EXPECT_FALSE(network().m_Connected);
    // Nobody has signed in yet in this test, so the count is compared with zero and not with an
    // earlier reading.
    EXPECT_EQ(server().requestCount(kPartyCheck), 0);
    EXPECT_FALSE(isBusyIndicatorShown());

    player.tapOn("btn_guestlogin.png");
    awaitLobby();
    askedToQuit();
    EXPECT_TRUE(player.inScene<LobbySceneNew>());
    EXPECT_FALSE(Director::instance().hasEnded());
}

TEST_F(Loading, OnlyAFacebookPlayerPublishesWhatItPlays) {
    std::vector<std::string> stories;
    phone.setListener([&](std::string_view method, auto arguments) {
        if (method == "publishPlayGame")
            stories.push_back(std::to_string(std::get<int>(arguments[0])) + " " +
                              std::get<std::string>(arguments[1]));
    });
    server().addRegular({phone.social.userId(), false});
    AppShell::launch();
    player.tapOn("btn_facebooklogin.png");
    awaitLobby();
    player.closePopups();
    player.enterMachine(10002);
    player.closePopups();
    player.returnToLobby();
    player.enterMachine(kDefaultMachine);
    // Entering 10002 is published as 502, while 69 keeps its number. Spaces in the names arrive as
    // %20.
    EXPECT_EQ(stories, (std::vector<std::string>{"502 VideoPoker%20Deuces%20wild", "69 Rizuvivu%20Dere"}));

    player.closePopups();
    player.returnToLobby();
    // The same session now counts as a guest's, so entering the machine a third time must leave
    // the two stories as they are.
    user().m_IsSingleLogin = true;
    player.enterMachine(kDefaultMachine);
    EXPECT_EQ(stories.size(), 2u);
    // The listener holds a reference to the local list, while the phone belongs to the fixture and
    // outlives the test body.
    phone.setListener({});
}

TEST_F(Loading, LeavingAMachineForgetsItAndReturnsToTheLobbyItCameFrom) {
    startInLobby();
    for (const bool vip : {false, true}) {
        player.enterMachine(kDefaultMachine);
        player.closePopups();
        // Shows that there is a room to forget; without it the zeros checked below would prove
        // nothing.
        EXPECT_NE(user().m_RoomNo, 0);
        // Set inside the machine, just before leaving, because the way back reads it to choose the
        // lobby.
        user().m_InVipLobby = vip;
        const int resyncs = server().requestCount(static_cast<int>(net::Command::RevisionCoin));
        player.returnToLobby();
        EXPECT_EQ(server().requestCount(static_cast<int>(net::Command::RevisionCoin)), resyncs + 1);
        EXPECT_EQ(user().m_GameKind, core::kNoGame);
        EXPECT_EQ(user().m_GameType, 0);
        EXPECT_EQ(user().m_RoomNo, 0);
        EXPECT_EQ(user().m_RoomValue, 0);
        EXPECT_EQ(player.inScene<LobbySceneNew>()->childByTag(LobbySceneNew::kVipRoomTag) != nullptr, vip);
        player.closePopups();
    }
}

// Writes a room reply in the order and widths in which it is read; a field of another width would
// shift everything after it. Neighbouring values differ, so two swapped fields show up in the
// comparison.
server::Writer roomReply(int tierCount) {
    server::Writer out;
    out.bigInt(7).bigInt(100).bigInt(5000).tinyInt(9).tinyInt(1).tinyInt(2).bigInt(300).integer(4);
    out.bigInt(10).bigInt(20).integer(101).integer(102).integer(3).integer(6);
    out.integer(-95).shortInt(90).shortInt(50).shortInt(60).shortInt(11).shortInt(5);
    out.bigInt(777).shortInt(tierCount);
    // All five tiers are written whatever tierCount says, so the two replies differ in the count
    // alone.
    for (int tier = 1; tier <= 5; ++tier) out.bigInt(1000 * tier);
    return out;
}

TEST_F(Loading, TheRoomReplyFillsEveryValueAndTiersOnlyWhenItCountsFive) {
    startInLobby();
    // The callback writes to a local variable, so settle() has to finish the exchange before the
    // function returns. If no answer comes, the result stays empty and the caller's assertion
    // stops the test.
    const auto enter = [this](int tierCount) {
        server().answerNext(kRoomLogin, roomReply(tierCount));
        std::optional<slot::LoginData> login;
        network().SlotLogin(1, kDefaultMachine, net::Reply::ownerless([&](CPacketData& reply) {
                                login = slot::LoginData::read(reply);
                            }));
        settle();
        return login;
    };

    const std::optional<slot::LoginData> five = enter(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(
        std::tuple(five->roomIdx, five->baseBet, five->jackpotMoney, five->roomOption, five->roomOption2,
                   five->roomValue, five->jackpotDivisor, five->jackpotCheckValue, five->jackpotCheckTotal),
        std::tuple(7, 100, 5000, 1, 2, 300, 4, 10, 20));
    EXPECT_EQ(five->rates.ratios, (slot::Ratios{101, 102}));
    EXPECT_EQ(std::pair(five->rates.jackpotRetryCount, five->rates.partyJackpotRetryCount), std::pair(3, 6));
    EXPECT_EQ(five->boostBalance, 777);
    EXPECT_EQ(five->multiJackpotTiers, (slot::Tiers{1000, 2000, 3000, 4000, 5000}));
    // These six values do not end up in the login data but in the shared record.
    const CWinRatio& record = *CWinRatio::sharedInstance();
    EXPECT_EQ(std::tuple(record.m_TargetPayout, record.m_TargetPayout2, record.m_MinSpinCount,
                         record.m_MinSpinCount2, record.m_RatioWeight, record.m_BoostRatio),
              std::tuple(-95, 90, 50, 60, 11, 5));

    const std::optional<slot::LoginData> four = enter(4);
    ASSERT_TRUE(four);
    // The balance stands before the count in the reply, so a count of four does not affect it; the
    // tiers after it are all left at zero.
    EXPECT_EQ(four->boostBalance, 777);
    EXPECT_EQ(four->multiJackpotTiers, slot::Tiers{});
}

// Whatever the server sends, a machine without tiered jackpots gets none.
TEST_F(Loading, OnlyATitleWithTieredJackpotsIsHandedTheRoomsTiers) {
    startInLobby();
    // Both types get the same reply with five tiers, so the difference can only come from the
    // title.
    for (const auto& [type, tiered] : {std::pair{68, false}, std::pair{kDefaultMachine, true}}) {
        server().answerNext(kRoomLogin, roomReply(5));
        app::fadeToScene(LoadingGame::scene(type));
        // On the second pass the room of type 68 may still be the current one, hence the
        // comparison of the type as well as the end of the scene change.
        player.await("the machine", [type] {
            return !Director::instance().isChangingScene() && slot::Room::current() &&
                   slot::Room::current()->m_GameSubType == type;
        });
        const slot::Tiers& tiers = slot::Room::current()->m_MultiJackpot;
        EXPECT_EQ(std::ranges::any_of(tiers, [](Money tier) { return tier != 0; }), tiered) << type;
    }
    takeMissingAssets();  // of the machine whose package is not installed
}

TEST_F(Loading, MachineWhoseRoomNeverOpensLeadsBackToTheLobby) {
    startInLobby();
    // The reply breaks off after its first value, so the room cannot open from it.
    server().answerNext(301, server::Writer().bigInt(1));
    app::fadeToScene(LoadingGame::scene(kDefaultMachine));
    const auto filled = [this] {
        std::vector<float> shares;
        for (const ProgressTimer* filling : findAll<ProgressTimer>()) shares.push_back(filling->percentage());
        return shares;
    };
    // The loader is still waiting after 24 s, with both fillings complete, and only later gives
    // up.
    wait(24);
    EXPECT_TRUE(player.inScene<LoadingGame>());
    EXPECT_THAT(filled(), testing::ElementsAre(100, 100)) << "the machine's picture and the bar";
    awaitLobby();
}

// Anywhere but in a loading scene the notice logs out. There it leaves the answer to the scene itself.
TEST_F(Loading, ADuplicateLoginLogsOutOfTheLobbyButNotOutOfTheLoadingScene) {
    const auto answerNotice = [this] {
        tap(tappableButtons(&player.awaitPopup(PopupKind::DuplicateLogin)).at(0));
        wait(1);
        EXPECT_FALSE(ui::popupManager().IsExistPopup());
    };
    startInLobby();
    server().failNext(net::number(net::Command::DeviceMoveKey), server::Error::DuplicateLogin);
    // An ordinary request, sent only to carry the duplicate-login error back.
    network().RequestDeviceMoveKey({});
    answerNotice();
    const LoadingScene* loading = player.inScene<LoadingScene>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(user().m_UserIdx, 0);

    server().failNext(net::number(net::Command::Login), server::Error::DuplicateLogin);
    player.tapOn("btn_guestlogin.png");
    answerNotice();
    // Compares the scene itself, since a fresh LoadingScene would also pass a check of the type.
    EXPECT_EQ(player.inScene<LoadingScene>(), loading);
}

// Each still asks for a room, and waits as long as for one that never opens.
TEST_F(Loading, RetiredAndUnknownTypesLeadBackToTheLobbyInTheirOwnTime) {
    startInLobby();
    for (const int type : {2, 59, test::kNoTitleType}) {
        const int asked = server().requestCount(kRoomLogin);
        app::fadeToScene(LoadingGame::scene(type));
        // The same 24 s as for a room that never opens: a type without a title must not be sent
        // back sooner.
        wait(24);
        EXPECT_TRUE(player.inScene<LoadingGame>()) << type;
        EXPECT_GT(server().requestCount(kRoomLogin), asked) << type;
        awaitLobby();
        // Lets outstanding work finish, so that no late request falls into the next type's count.
        settle();
    }
    // Exactly one entry for three types, so the two retired ones must add none.
    EXPECT_THAT(takeMissingAssets(), testing::ElementsAre("")) << "the unknown type's picture";
}

}  // namespace
