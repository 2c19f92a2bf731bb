/*
 * Plays a new guest's guided session from sign-in through the lobby to the first spin on the
 * machine. The fixture's helpers build on one another: welcome() must come first, then the lobby's
 * balloons in their order, then the machine's, because each step waits for its balloon before
 * touching the area the tutorial offers. The tests stop at different points on that path to check
 * timing, layout, blocked touches, payouts, a missing download and the notification prompt.
 */
#include "app/lobby/lobby_scene.h"
#include "app/tutorial/new_user.h"
#include "core/resource_manager.h"
#include "engine/input.h"
#include "engine/user_defaults.h"
#include "hud/game_top.h"
#include "net/command.h"
#include "popups/machine/machine_select.h"
#include "slot/pilot.h"
#include "tests/support/game/game.h"
#include "titles/rizuvivu/banners.h"
#include "titles/rizuvivu/machine.h"
#include "ui/popup_base.h"
#include "ui/popup_manager.h"

namespace {

using rizuvivu::CRizuvivuDere;

class Tutorial : public test::Game {
protected:
    // Looks the tutorial up afresh on each call, after waiting for it to exist, so callers need
    // not hold a reference while steps and scenes change.
    TutorialnewUser& guide() {
        player.await("the tutorial", [this] { return find<TutorialnewUser>() != nullptr; });
        return *find<TutorialnewUser>();
    }
    // Reads the step's balloon, and touches where it asks.
    void follow(const std::string& balloon) {
        // The area is fetched only once the balloon shows; fetched earlier, it could still belong
        // to the step before.
        player.await(balloon, [&] { return showsText(balloon); });
        tap(guide().touchArea());
    }
    // Taps the last tappable button of the welcome popup and returns only when the tutorial
    // exists, so the caller can go straight to the first balloon.
    void welcome() {
        player.signIn();
        tap(tappableButtons(&player.awaitPopup(PopupKind::Welcome)).back());
        guide();
    }
    void followThroughLobby() {
        for (const char* balloon : {"chips & level", "Exchange gifts", "hottest", "Ready to start?"})
            follow(balloon);
    }
    // Needs followThroughLobby() first, since the touch on its last balloon is what leads to the
    // machine. The touch on "Spin now!" starts the spin, so a caller gets the machine with that
    // spin already asked for.
    CRizuvivuDere& followToFirstSpin() {
        auto& machine = player.awaitScene<CRizuvivuDere>("the machine");
        EXPECT_EQ(guide().clearSprite(TutorialnewUser::kClearTopBar), machine.m_TopBar);
        for (const char* balloon : {"determined by the bet", "Current jackpots", "Spin now!"})
            follow(balloon);
        return machine;
    }
    int requests(net::Command command) { return server().requestCount(static_cast<int>(command)); }
};

// A step shown by the touch runs its hand's and pointer's times from the frame after it: the hand fades out
// over 0.5 s, the pointer grows over 1.2 s.
TEST_F(Tutorial, AStepsHandAndPointerTakeTheirFullTimesFromTheTouch) {
    welcome();
    follow("chips & level");
    player.await("Exchange gifts", [&] { return showsText("Exchange gifts"); });
    const engine::Node* area = guide().touchArea();
    const engine::Vec2 at =
        area->convertToWorldSpace(engine::Vec2{area->contentSize().width, area->contentSize().height} / 2);
    // The touch is begun by hand instead of through tap(), so that the single step below is the
    // touch's own frame and counting starts right after it.
    engine::Input::instance().touchBegan(at);
    step();  // the touch's frame
    const engine::Node* hand = findNode("tutorial/touch.png");
    const engine::Node* pointer = findNode("tutorial/pointer.png");
    ASSERT_TRUE(hand && pointer);
    // The spotlight's scale is the size the pointer grows to, which makes it the loop's end
    // condition; the limit of 120 turns a pointer that never arrives into a failed count instead
    // of a hang.
    const float grown =
        static_cast<const engine::Node*>(guide().clearSprite(TutorialnewUser::kHotSlotSpot))->scale();
    int frames = 0;
    int faded = 0;
    for (; pointer->scale() < grown && frames < 120; ++frames) {
        step();
        // The counter goes up only after the body, so the step just taken is number frames + 1: a
        // hand gone on the 30th step is seen while frames is 29. At 60 frames a second, 0.5 s
        // gives 30 and 1.2 s gives 72.
        if (!faded && hand->opacity() == 0) faded = frames + 1;
    }
    EXPECT_EQ(faded, 30) << "the hand";
    EXPECT_EQ(frames, 72) << "the pointer";
    engine::Input::instance().touchEnded(at);
    step();
}

TEST_F(Tutorial, LeadsANewGuestToABonusWithAJackpotAndThenHandsOverTheMachine) {
    welcome();
    // Further waiting must not bring up a second tutorial.
    wait(3);
    EXPECT_EQ(findAll<TutorialnewUser>().size(), 1);
    followThroughLobby();
    EXPECT_EQ(engine::UserDefaults::instance().getInt("last_game_subtype"), 69);
    CRizuvivuDere& machine = followToFirstSpin();
    std::vector<slot::SpinTrace> spins;
    // Hooked up before settle() lets the game run on, so that the guided spin itself is recorded
    // as spins[0].
    machine.m_OnSpinTraced = [&](const slot::SpinTrace& spin) { spins.push_back(spin); };
    settle();
    EXPECT_EQ(requests(net::Command::TutorialFinish), 1);
    EXPECT_FALSE(find<TutorialnewUser>());
    EXPECT_THAT(log(), testing::HasSubstr("sprCenter x= "));

    slot::Pilot pilot(*this, machine);
    ASSERT_TRUE(pilot.playOut());
    // Must stop the test on failure, because the lines below index the list at 0 and 7.
    ASSERT_EQ(spins.size(), 16);
    EXPECT_EQ(spins[0].window.count(rizuvivu::Bonus), 3);
    EXPECT_EQ(spins[7].lineWin, 50 * machine.TotalBet());
    EXPECT_GE(machine.m_FeatureCounts["jackpot"], 1);
    EXPECT_EQ(machine.m_FeatureCounts["big_win"], 0);
    // The jackpot is counted on the machine but sends no request of its own; its pot travels with
    // the spin, which is why the account's winnings must exceed the sum of the line wins below.
    EXPECT_EQ(requests(net::Command::SlotJackpot), 0);

    settle();
    Money lineWins = 0;
    for (const slot::SpinTrace& spin : spins) lineWins += spin.lineWin;
    EXPECT_GT(account().won, lineWins) << "the tier's pot is reported with the spin";
    // The server's account, the user's coins and the figure on screen must agree once everything
    // has settled.
    EXPECT_EQ(account().balance(), Money{user().m_Coin});
    EXPECT_EQ(machine.m_TopBar->balanceOnScreen(), Money{user().m_Coin});

    // An ordinary spin and a return to the lobby must not start the tutorial again.
    EXPECT_TRUE(pilot.startSpin() && pilot.playOut());
    player.returnToLobby();
    player.closePopups();
    EXPECT_FALSE(find<TutorialnewUser>());
}

// The machine's own frames bring the tutorial's end 430 frames after the bonus's closing banner: the outro's
// frame 580, counted from 150. A popup over the banner holds none of them.
TEST_F(Tutorial, EndsOnTheClosingBannersFrame580EvenUnderAPopup) {
    welcome();
    followThroughLobby();
    followToFirstSpin();
    // Tests the condition before each step, so it returns 0 if that already holds. It also returns
    // when the limit runs out, hence the separate assertion that the banner was found.
    const auto framesUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 20'000; ++frames) step();
        return frames;
    };
    framesUntil([this] { return find<rizuvivu::CRizuvivuDereBonusOut>() != nullptr; });
    ASSERT_TRUE(find<rizuvivu::CRizuvivuDereBonusOut>());
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    // Still 0 with the popup up, so the whole count of 430 is measured underneath it.
    EXPECT_EQ(user().m_TutorialSpinCount, 0);
    EXPECT_EQ(framesUntil([this] { return user().m_TutorialSpinCount == 1; }), 430);
    ui::popupManager().RemoveAllPopup();
}

TEST_F(Tutorial, SwallowsEveryTouchOutsideItsSpotlight) {
    welcome();
    follow("chips & level");
    follow("Exchange gifts");
    EXPECT_TRUE(tappableButtons().empty());
    // None of these touches may advance the step or open a popup, so "hottest" must still be
    // showing afterwards.
    for (const engine::Vec2 elsewhere : {engine::Vec2{480, 610}, {480, 40}, {800, 350}}) tap(elsewhere);
    wait(1);
    EXPECT_TRUE(showsText("hottest"));
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
}

TEST_F(Tutorial, HoldsItsHandBesideWhatItPointsAt) {
    welcome();
    follow("chips & level");
    player.await("the bottom bar", [&] { return showsText("Exchange gifts"); });
    const float screenWidth = engine::winSize().width;
    // Here the hand's right edge is fixed 20 units inside the screen, unlike the next step, where
    // it is placed from the spotlight.
    EXPECT_FLOAT_EQ(guide().childByTag(110)->boundingBox().maxX(), screenWidth - 20)
        << "inside the right edge";
    tap(guide().touchArea());

    player.await("the machine's spot", [&] { return showsText("hottest"); });
    const engine::Node& spot = *guide().clearSprite(TutorialnewUser::kHotSlotSpot);
    EXPECT_EQ(guide().touchArea()->boundingBox(), spot.boundingBox());
    const engine::Rect hand = guide().childByTag(110)->boundingBox();
    // The hand's centre lies 40 units beyond the spot's right edge: an edge at x = 300 puts it at
    // 340. Its height is taken from the spot's position, not from its box.
    EXPECT_FLOAT_EQ(hand.center().x, spot.boundingBox().maxX() + 40);
    EXPECT_FLOAT_EQ(hand.center().y, spot.position().y + 50);
}

TEST_F(Tutorial, ShowsTheRoomsWithTheirJackpotsAndTheirBet) {
    welcome();
    for (const char* balloon : {"chips & level", "Exchange gifts", "hottest"}) follow(balloon);
    player.await("the rooms", [&] { return showsText("Ready to start?"); });
    settle();
    EXPECT_FALSE(showsText("Loading..."));
    const auto labels = findAll<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const engine::Label* label) {
        // The size check guards the index: "$ " alone has two characters and fails, while "$ 50"
        // has a digit at index 2 and passes.
        return label->text().starts_with("$ ") && label->text().size() > 2 && std::isdigit(label->text()[2]);
    })) << "the bet per line";
    EXPECT_EQ(CMachineSelectPopup::m_RecommendedPage, -1) << "left to the player's own visits";
}

TEST_F(Tutorial, StepsAsideForTheDownloadOfAMissingMachine) {
    welcome();
    ResourceManager& packages = *ResourceManager::sharedInstance();
    // Removed before the lobby steps, so the touch on "hottest" finds the machine it leads to
    // absent.
    packages.deleteSlotResource(69);
    for (const char* balloon : {"chips & level", "Exchange gifts", "hottest"}) follow(balloon);
    player.awaitPopup(PopupKind::SlotDownload);
    EXPECT_FALSE(find<TutorialnewUser>());
    // Both lists being equal means nothing beneath the popup can be tapped.
    EXPECT_EQ(tappableButtons(), tappableButtons(ui::popupManager().top()));
    player.tapOn("btn_download.png");
    player.await("the download", [&] { return packages.canPlayGame(69); });
    // After the download the guide resumes at the machine's step, without repeating the first two
    // balloons.
    follow("hottest");
    follow("Ready to start?");
    player.awaitScene<CRizuvivuDere>("the machine");
}

TEST_F(Tutorial, EndsByAskingForNotificationsWhereTheyAreOff) {
    // Set before sign-in, so the whole session runs with notifications off.
    phone.device.notificationsAllowed = false;
    welcome();
    followThroughLobby();
    slot::Pilot pilot(*this, followToFirstSpin());
    // Play pauses at the prompt and must still be able to finish afterwards, which the last line
    // checks.
    EXPECT_TRUE(pilot.playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::PushSetting); }));
    EXPECT_NE(engine::UserDefaults::instance().getString("pushTimer"), "");
    EXPECT_TRUE(pilot.playOut());
}

}  // namespace
