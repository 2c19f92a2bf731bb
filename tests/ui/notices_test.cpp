/*
 * Brings up the server, connection and login notices, presses their buttons and checks what
 * follows. A notice comes either from an error that the test server returns for an ordinary
 * request, or from showing it directly. The press then leads to a posted notification, a new
 * login, another scene or a log-out, which the tests read from notification counters, the user and
 * network state and the scene's name. Frames have to pass before effects on the scene or the
 * network can be seen.
 */
#include "engine/user_defaults.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/common_popup.h"
#include "ui/critical_noti_manager.h"
#include "ui/inner_popup.h"
#include "ui/notice_popup.h"
#include "ui/system_popups.h"

using namespace engine;
using server::Error;
using test::Heard;

namespace {

struct Notices : test::PopupStage {
    // As the server's answer to an ordinary request.
    void provoke(Error error, PopupKind expected) {
        // The failure has to be queued before the request it answers. ASSERT_TRUE leaves only this
        // helper, so after a missing popup the calling test still goes on.
        server().failNext(net::number(net::Command::DeviceMoveKey), error);
        network().RequestDeviceMoveKey({});
        settle();
        ASSERT_TRUE(manager().IsExistPopup(expected));
        screenshot(format("notice_%d", static_cast<int>(expected)));
    }
    void expectLoggedOut() {
        wait(0.6f);
        EXPECT_EQ(scene().name(), "loading");
        EXPECT_EQ(user().m_UserIdx, 0);
        EXPECT_EQ(network().m_UserIndexCache, 0);
        EXPECT_TRUE(network().m_FreshLogin && !network().m_Connected && network().isIdle());
        // The default is true, so this passes only if false was really stored.
        EXPECT_FALSE(UserDefaults::instance().getBool("isSingleOn", true));
        EXPECT_FALSE(manager().IsExistPopup());
    }
};

TEST_F(Notices, ALostConnectionShowsOneNoticeWhoseRetryReconnects) {
    stopServer();
    ASSERT_TRUE(waitUntil([] { return manager().IsExistPopup(PopupKind::Disconnect); }));
    // The notice is already open, so this second report must not add another.
    core::post("USER_POPUP_DISCONNECTION");
    step(5);
    EXPECT_EQ(findAll<CDisconnectPopup>().size(), 1);
    EXPECT_EQ(findAll<CPopupButton>(find<CDisconnectPopup>()).size(), 1) << "the retry never looks pressed";
    screenshot("disconnect");

    press("btn_retry.png");
    step(5);
    ASSERT_TRUE(manager().IsExistPopup(PopupKind::Disconnect)) << "the server is still down";
    startServer();
    press("btn_retry.png");
    settle();
    EXPECT_TRUE(network().m_LoggedIn);
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Notices, RetryWaitsForANetworkAndBeforeALoginLeavesItToTheScene) {
    Heard connect("USER_POPUP_DISCONNECTION_CONNECT");
    phone.device.setNetwork(desktop::Device::Network::None);
    core::post("USER_POPUP_DISCONNECTION");
    step(10);
    press("btn_retry.png");
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::Disconnect));

    // With the login not done, the press closes the notice and posts the notification instead of
    // reconnecting itself. The count of 1 also shows that the earlier press, made without a
    // network, posted nothing.
    user().m_LoginDone = false;
    phone.device.setNetwork(desktop::Device::Network::Wifi);
    press("btn_retry.png");
    step(10);
    EXPECT_EQ(connect.count, 1);
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Notices, OccupiedMachineLeadsBackToTheLobby) {
    user().m_InVipLobby = true;
    user().m_RoomNo = user().m_GameType = 7;
    provoke(Error::RoomOccupied, PopupKind::MachineOccupied);
    press("btn_ok.png");
    wait(0.6f);
    EXPECT_EQ(scene().name(), "vip lobby");
    EXPECT_EQ(user().m_RoomNo + user().m_GameType, 0);
}

TEST_F(Notices, MaintenanceAndCountryAnswers) {
    Heard closed("USER_CLOSE_SYSTEM_MAINTENANCE");
    provoke(Error::Maintenance, PopupKind::Maintenance);
    press("btn_ok.png");
    EXPECT_EQ(closed.count, 1);

    int pagesOpened = 0;
    phone.dialogs.browser = [&](const std::string&) { ++pagesOpened; };
    // One page for two presses: one button opens the browser, the other only closes the notice.
    for (const char* button : {"btn_help_close.png", "btn_help_center.png"}) {
        provoke(Error::RestrictedCountry, PopupKind::RestrictedCountry);
        press(button);
    }
    EXPECT_EQ(pagesOpened, 1);
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Notices, YesOnAnotherDeviceLogsInAndAsksFacebookOnlyForItsPlayers) {
    for (const bool guest : {true, false}) {
        provoke(Error::PlayingElsewhere, PopupKind::OtherDevice);
        // Set after the notice has opened, so the choice has to be made at the press. Logins are
        // compared with the count taken before it, because the server's count runs on through both
        // rounds.
        user().m_IsSingleLogin = guest;
        const int logins = server().requestCount(net::number(net::Command::Login));
        press("btn_yes.png");
        wait(2);
        EXPECT_GT(server().requestCount(net::number(net::Command::Login)), logins);
        EXPECT_EQ(CIOSModule::OnFBSessionCheck() != 0, !guest);
    }
}

TEST_F(Notices, NoOnAnotherDeviceLogsOut) {
    provoke(Error::PlayingElsewhere, PopupKind::OtherDevice);
    press("btn_no.png");
    expectLoggedOut();
}

TEST_F(Notices, ADuplicateLoginIsLeftToTheLoadingSceneAndElsewhereLogsOut) {
    Heard inLobby("USER_CLOSE_DUPLICATE_IN_LOBBY"), purge("USER_PURGE_LOBBY");
    // In a scene with the loading tag the press posts the two notifications and closes the notice.
    // Without the tag the same button logs out, and the lobby count stays at 1.
    scene().setTag(ui::kLoadingSceneTag);
    provoke(Error::DuplicateLogin, PopupKind::DuplicateLogin);
    press("btn_ok.png");
    step(3);
    EXPECT_EQ(inLobby.count + purge.count, 2);
    EXPECT_FALSE(manager().IsExistPopup());

    scene().setTag(Node::kNoTag);
    provoke(Error::DuplicateLogin, PopupKind::DuplicateLogin);
    press("btn_ok.png");
    expectLoggedOut();
    EXPECT_EQ(inLobby.count, 1);
}

TEST_F(Notices, TheOtherModeQuestionTellsTheLoadingScene) {
    Heard yes("USER_LOGIN_CONTINUE"), no("USER_LOGIN_CONTINUE_CANCEL");
    for (const char* button : {"btn_continue.png", "btn_no.png", "btn_no.png"}) {
        CriticalNotiManager::sharedInstance()->ShowNoticePopup(PopupKind::OtherMode);
        screenshot("other_mode");
        press(button);
    }
    EXPECT_EQ(yes.count, 1);
    EXPECT_EQ(no.count, 2);
    // News is not a kind that this call shows, so no popup may appear.
    CriticalNotiManager::sharedInstance()->ShowNoticePopup(PopupKind::News);
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Notices, ANoticeReportsEachOfItsButtons) {
    struct : PopupResultDelegate {
        void OnReceivePopupResult(CPopupBase*, int result) override { results.push_back(result); }
        std::vector<int> results;
    } owner;
    for (const char* button : {ui::kYesButton, ui::kNoButton, ui::kCloseButton}) {
        const auto notice =
            CNoticePopup::create("", "Cash out now?", ui::kYesButton, ui::kNoButton, ui::kCloseButton);
        open(notice, PopupKind::TitleNotice)->SetResultDelegate(&owner);
        screenshot("notice");
        press(button);
    }
    // Yes reports 1; no and close both report 0, so an owner cannot tell those two apart.
    EXPECT_THAT(owner.results, testing::ElementsAre(1, 0, 0));
}

TEST_F(Notices, PopupsThatTheirOwnerAddsStayUntilItRemovesThem) {
    struct Case {
        const char* name;
        Ref<CPopupBase> popup;
        const char* button;
        const char* notification;
    };
    const auto inner = CInnerPopup::createYesNoPopup([] { core::post("yes"); }, {});
    inner->SetText2(
        "This game will be reset, if you change the betting amounts. Do you still want to proceed?");
    inner->SetAlertIcon();
    const Case cases[] = {
        {"update", CUpdatePopup::create(true), "btn_no.png", "USER_POPUP_UPDATE_CANCEL"},
        {"login_failed", CFBLoginFailPopup::create(), "btn_connecting.png", "USER_POPUP_FB_CONNECT"},
        {"different_mode", CDifferentModeInnerPopup::create(), "btn_facebooklogin.png", "USER_EXIT_GAME"},
        {"inner", inner, "btn_yes.png", "yes"}};
    // These popups are shown without the popup manager, so a press must leave them with a parent.
    // Each is removed before the next is shown, which keeps their buttons apart and leaves the
    // last check with the buttons of one popup. The Ref in the case keeps the popup alive until
    // its turn.
    for (const Case& c : cases) {
        Heard heard(c.notification);
        show(c.popup);
        screenshot(c.name);
        press(c.button);
        step(3);
        EXPECT_EQ(heard.count, 1) << c.name;
        EXPECT_TRUE(c.popup->parent()) << c.name;
        c.popup->removeFromParent();
    }
    show(CUpdatePopup::create(false));
    EXPECT_EQ(tappableButtons().size(), 1);
}

TEST_F(Notices, TheGeneralBoxShieldsTheScreenAndReportsItsButton) {
    int below = 0, chosen = -1;
    // Lower priority values get the touch first, so the box at -500 has to swallow the tap meant
    // for this button at 0. `chosen` starts at -1 to tell a callback that never ran from a
    // button's number.
    ui::addButton(&scene(), ui::kOkButton, {100, 50}, [&] { ++below; }, {.priority = 0});
    CommonPopup* popup = show(CommonPopup::createWithTwoButton(
        "Download this machine now?", -500, [&](CommonPopup* box) { chosen = box->getSelectedButton(); }));
    popup->setImage("common/common/default_woman.png");
    screenshot("common_popup");
    tap({100, 50});
    press("YES");
    EXPECT_EQ(below, 0);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(find<CommonPopup>());
}

}  // namespace
