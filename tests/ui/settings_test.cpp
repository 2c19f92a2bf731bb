/*
 * Works through the settings, guide, about and push popups as a player would, and checks what is
 * stored, shown or sent. Switch states are read back from UserDefaults, and a log-out is told by
 * the scene's name or a zero user index. Replies of the test server are prepared before the press
 * that asks for them. Closing the guide sends a check request, and a refusal logs the player out.
 */
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/about_popup.h"
#include "ui/push_popups.h"
#include "ui/scroll_view.h"
#include "ui/setting_popup.h"

using namespace engine;

namespace {

constexpr auto kCheck = net::Command::CheckSwitchDevice;

struct Settings : test::PopupStage {
    void openGuide() {
        open(CSettingPopup::create(), PopupKind::Setting);
        press("btn_info.png");
        wait(0.4f);
    }
    bool loggedOut() {
        // The scene changes some time after the log-out, so a whole second passes before its name
        // is read. A false result therefore also means that no late log-out came in that time.
        wait(1);
        EXPECT_FALSE(isBusyIndicatorShown());
        return scene().name() == "loading";
    }
};

TEST_F(Settings, SwitchesAreStoredAtOnceAndShownAgain) {
    struct Opener final : CSettingPopupDelegate {
        void touchEnable() override { ++closes; }
        int closes = 0;
    } opener;
    auto popup = open(CSettingPopup::create(), PopupKind::Setting);
    popup->SetDelegate(&opener);
    tap(popup->panel()->childByTag(CSettingPopup::kMusic));
    tap(popup->panel()->childByTag(CSettingPopup::kJackpotAlarm));
    tap(popup->panel()->childByTag(CSettingPopup::kJackpotAlarm));
    screenshot("settings_guest");
    // Reading the stored values anew shows that they were saved while the popup was still open.
    // Music was tapped once and is off, the alarm twice and is on again. With a default of true, a
    // missing isSoundOn entry would fail the check.
    UserDefaults::instance().reload();
    EXPECT_FALSE(core::sound().IsSoundOn());
    EXPECT_FALSE(UserDefaults::instance().getBool("isSoundOn", true));
    EXPECT_TRUE(UserDefaults::instance().getBool("isJackpotAlarm"));
    EXPECT_EQ(opener.closes, 0);
    press("btn_close.png");
    EXPECT_EQ(opener.closes, 1);

    user().m_IsSingleLogin = false;
    popup = open(CSettingPopup::create(), PopupKind::Setting);
    screenshot("settings_facebook");
    EXPECT_TRUE(findNode("btn_off.png", popup->panel()->childByTag(CSettingPopup::kMusic)));
    EXPECT_FALSE(findNode("btn_info.png"));
    press("btn_logout.png");
    EXPECT_TRUE(loggedOut());
    EXPECT_EQ(user().m_UserIdx, 0);
}

// The log-out goes 0.01 s after the tap: in the frame after it.
TEST_F(Settings, LoggingOutWaitsAFrameAfterTheTap) {
    user().m_IsSingleLogin = false;
    open(CSettingPopup::create(), PopupKind::Setting);
    const auto userIdx = user().m_UserIdx;
    ASSERT_NE(userIdx, 0);
    press("btn_logout.png");
    EXPECT_EQ(user().m_UserIdx, userIdx) << "in the tap's frame";
    // A frame at 60 per second lasts about 0.017 s, longer than the delay of 0.01 s, so one step
    // is enough.
    step();
    EXPECT_EQ(user().m_UserIdx, 0);
    EXPECT_TRUE(loggedOut());
}

// An arrow turns the page over the scroll view's 0.15 s, counted from the frame after the tap.
TEST_F(Settings, AGuideArrowTurnsThePageInItsTimeFromTheTap) {
    openGuide();
    const CScrollView* pages = find<CScrollView>();
    tap(manager().top()->panel()->childByTag(13));
    EXPECT_EQ(pages->contentOffset().x, 0) << "in the tap's frame";
    int frames = 0;
    // 0.15 s at 60 frames a second is 9 frames; the limit of 30 only ends the loop if the page
    // never arrives.
    for (; pages->contentOffset().x != -pages->viewSize().width && frames < 30; ++frames) step();
    EXPECT_EQ(frames, 9);
}

TEST_F(Settings, TheGuideTurnsWholePagesAndFetchesTheCode) {
    openGuide();
    const CScrollView* pages = find<CScrollView>();
    const auto arrow = [&](int tag) { return manager().top()->panel()->childByTag(tag); };
    EXPECT_FALSE(arrow(12)->isVisible());
    screenshot("switch_device_1");
    tap(arrow(13));
    // The second tap follows with no wait for the first turn to finish and must still count,
    // giving -2 widths. The later drag to the right, towards the page before, must not move the
    // content.
    tap(arrow(13));
    wait(0.3f);
    drag({300, 300}, {700, 300});
    EXPECT_EQ(pages->contentOffset().x, -2 * pages->viewSize().width);
    EXPECT_FALSE(arrow(13)->isVisible());

    server().answerNext(net::number(net::Command::DeviceMoveKey), server::Writer().string("K7Q2M9XA"));
    press("btn_code.png");
    settle();
    EXPECT_TRUE(showsText("K7Q2M9XA"));
    screenshot("switch_device_3");

    press("btn_close.png");
    settle();
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::Setting);
    EXPECT_FALSE(loggedOut());
}

TEST_F(Settings, TheServersRefusalMeansTheAccountHasMoved) {
    openGuide();
    server().failNext(net::number(kCheck), server::Error::Invalid, 4);
    press("btn_close.png");
    settle();
    EXPECT_TRUE(loggedOut());
}

TEST_F(Settings, ACheckThatGetsNoReplyDoesNotLogOut) {
    openGuide();
    holdReplies(kCheck);
    press("btn_close.png");
    // The request has to be under way before it can be cancelled. A missing answer is not a
    // refusal, so the player stays logged in and is back at the settings.
    ASSERT_TRUE(waitUntil([] { return network().isInFlight(kCheck); }));
    network().CancelRequest(kCheck);
    EXPECT_FALSE(loggedOut());
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::Setting);
}

TEST_F(Settings, AboutOffersTheUpdateOnlyToAnOlderApp) {
    // Parts are compared as numbers: 10 is more than 9, though as text it would sort first. An
    // older first version gives 0 or -2 here, so the result is not a plain sign, and a value above
    // 0 is what says newer.
    const std::tuple<const char*, const char*, int> versions[] = {{"1.2.10", "1.2.9", 1},
                                                                  {"2.0", "1.9.9", 1},
                                                                  {"1.2", "1.3", 0},
                                                                  {"1", "2.0.0", 0},
                                                                  {"1.2.3", "1.4.0", -2}};
    for (const auto& [a, b, order] : versions)
        EXPECT_EQ(CAboutPopup::CmpVersion(a, b), order) << a << " " << b;

    int pagesOpened = 0;
    phone.dialogs.browser = [&](const std::string&) { ++pagesOpened; };
    user().m_AppVersion = user().m_ServerAppVersion = "1.2.9";
    open(CAboutPopup::create(), PopupKind::About);
    screenshot("about");
    press("btn_update_off.png");
    EXPECT_TRUE(showsText("The latest version."));
    press("btn_fanpage.png");
    EXPECT_EQ(pagesOpened, 1);

    user().m_ServerAppVersion = "1.2.10";
    open(CAboutPopup::create(), PopupKind::About);
    EXPECT_TRUE(showsText("Not Lastest Version."));
    press("btn_update_on.png");
    EXPECT_FALSE(manager().IsExistPopup());
}

TEST_F(Settings, PushPopupsRecordTheAnswer) {
    show(CPushSettingPopup::create());
    screenshot("push_setting");
    press("btn_noti_later.png");
    // The first answer stands: after later and then ok, the stored value is false. The default of
    // true would expose a missing entry.
    press("btn_noti_ok.png");
    EXPECT_FALSE(UserDefaults::instance().getBool("isPushOn", true));
    find<CPushSettingPopup>()->removeFromParent();

    struct : PopupDelegate, ui::PushOnDelegate {
        void callBackPushonPopup() override { ++asked; }
        int asked = 0;
    } lobby;
    user().m_PushOnRewardStatus = 1;
    // The popup is handed a PopupDelegate, yet the request arrives at the PushOnDelegate side of
    // the same object.
    open(CPushOnPopup::create(), PopupKind::PushOn)->SetPopupDelegate(&lobby);
    screenshot("push_on");
    press("btn_get_it_now.png");
    EXPECT_EQ(lobby.asked, 1);
    press("btn_close.png");
    EXPECT_EQ(user().m_PushOnRewardStatus, 0);
}

}  // namespace
