#include "core/slot_info_manager.h"
#include "engine/audio.h"
#include "engine/message_box.h"
#include "popups/machine/bet_select.h"
#include "popups/machine/over_bet.h"
#include "popups/win/big_win.h"
#include "popups/win/coin_fountain.h"
#include "popups/win/custom_jackpot.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/ani_node.h"
#include "ui/money_object.h"
#include "ui/text.h"

namespace {

using desktop::Outcome;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kShareType = static_cast<int>(net::Command::ShareType);

class Wins : public test::PopupStage {
protected:
    Wins() {
        phone.setListener([this](std::string_view method, auto arguments) {
            if (method == "postFeedSync") posts.push_back(std::get<std::string>(arguments[0]));
            if (method == "publishJackpot") stories.push_back(std::get<std::string>(arguments[1]));
        });
    }
    ~Wins() override { phone.setListener({}); }

    static void signIn() { user().m_IsSingleLogin = false; }
    static bool isOpen() { return manager().IsExistPopup(); }
    void waitForOk() {
        ASSERT_TRUE(waitUntil([this] { return findNode("btn_ok.png"); }));
    }
    void pressAndSettle(const char* what) {
        press(what);
        settle();
        wait(1);
    }
    std::vector<Money> amounts() const {
        std::vector<Money> shown;
        for (const auto* counter : findAll<CVMMoneyObject>()) shown.push_back(counter->value());
        return shown;
    }
    void openBigWinToShare() {
        signIn();
        open(CBigWinPopup::create(300, 500, 1, true, 2), PopupKind::BigWin);
        waitForOk();
        press("share_box");
    }

    std::vector<std::string> posts;
    std::vector<std::string> stories;
    test::Heard bigWinClosed{"USER_CLOSE_BIGWIN"};
    test::Heard jackpotClosed{"USER_CLOSE_JACKPOT"};
    test::Heard star{"USER_SPINATHON_GET_STAR"};
};

TEST_F(Wins, EachGradeCountsTheWholeWinAndClosesByItself) {
    for (int grade = 1; grade <= 3; ++grade) {
        open(CBigWinPopup::create(12'500, 1'000'000, 1, true, grade), PopupKind::BigWin);
        waitForOk();
        screenshot("big_win_" + std::to_string(grade));
        EXPECT_THAT(amounts(), ElementsAre(12'500'000'000, 12'500));
        EXPECT_EQ(findAll<CCoinParticle>().empty(), grade == 1);
        EXPECT_FALSE(findNode("share_box"));
        wait(2.8f);
        EXPECT_TRUE(isOpen());
        wait(0.4f);
        EXPECT_EQ(bigWinClosed.count, grade);
        EXPECT_EQ(star.count, grade);
    }
    EXPECT_FALSE(CBigWinPopup::create(1, 1, 1, true, 4));
}

// The count starts 0.9 s (big), 1.0 s (super) or 0.85 s (mega) after the popup is shown and runs 3 s; the OK
// comes with its end and closes it 3 s later; the music is quiet for 4 s (5 s for mega). All of it goes on
// under another popup.
TEST_F(Wins, EachGradesBeatsFallOnTheirFrames) {
    struct Beats {
        int grade, ok, quietUntil;
    };
    for (const auto& [grade, ok, quietUntil] : {Beats{1, 234, 240}, {2, 240, 240}, {3, 231, 300}}) {
        for (const bool covered : {false, true}) {
            const auto popup = CBigWinPopup::create(100, 10, 1, true, grade);
            manager().ShowPopup(popup, PopupKind::BigWin);
            if (covered) manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            const auto okShown = [&] {
                const engine::Node* button = findNode("btn_ok.png");
                return button && button->isVisible();
            };
            int okAt = 0;
            int loudAt = 0;
            int closedAt = 0;
            for (int frame = 1; frame < 1000 && !closedAt; ++frame) {
                step();
                if (!okAt && okShown()) okAt = frame;
                if (!loudAt && engine::Audio::instance().musicVolume() == 1) loudAt = frame;
                if (!popup->isRunning()) closedAt = frame;
            }
            EXPECT_EQ(okAt, ok) << grade << covered;
            EXPECT_EQ(loudAt, quietUntil) << grade << covered;
            EXPECT_EQ(closedAt, ok + 180) << grade << covered;
            manager().RemoveAllPopup();
            wait(0.1f);
        }
    }
}

TEST_F(Wins, TheAmountPanelShowsTheCountsStartUntilItRuns) {
    open(CBigWinPopup::create(12'500, 1'000, 1, true, 1), PopupKind::BigWin);
    const auto* amount = find<CVMMoneyObject>();
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->value(), 0);
    EXPECT_GT(amount->rowWidth(), 0);
    EXPECT_FALSE(findNode("linebet_bg.png"));  // the line bets' pill comes with its caption
    wait(0.6f);
    EXPECT_TRUE(findNode("linebet_bg.png"));
}

// The amount and, under it, the line bets or the poker game's name stand on the grade's animation, over its
// pictures, at depths 150 and 152; the game's name is plain white.
TEST_F(Wins, TheCountAndItsCaptionStandOnTheGradesAnimation) {
    const auto depthOnAnimation = [](const engine::Node* node) -> std::optional<int> {
        while (node && !dynamic_cast<const CCustomAniNode*>(node->parent())) node = node->parent();
        if (!node) return std::nullopt;
        return node->zOrder();
    };
    open(CBigWinPopup::create(300, 500, 1, true, 2), PopupKind::BigWin);
    waitForOk();
    const std::vector<CVMMoneyObject*> counters = findAll<CVMMoneyObject>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(depthOnAnimation(counters[0]), 150);
    EXPECT_EQ(depthOnAnimation(counters[1]), 152);
    EXPECT_EQ(depthOnAnimation(findNode("linebet.png")), 152);
    manager().RemoveAllPopup();

    open(CBigWinPopup::createForVideoPoker(80'000, 1, 0, "Jacks or Better", true, 1), PopupKind::BigWin);
    waitForOk();
    const auto* name = dynamic_cast<const engine::Label*>(findNode("Jacks or Better"));
    ASSERT_TRUE(name);
    EXPECT_EQ(depthOnAnimation(name), 152);
    EXPECT_EQ(name->outlineWidth(), 0);
    EXPECT_EQ(name->color(), engine::kWhite);
}

// Each frame a flying coin falls back by 2 points a frame more than it rose, and drifts sideways 0.1 a frame
// slower (about nothing it swings a tenth either way), until it leaves the screen and starts again from a
// little above its middle.
TEST_F(Wins, TheCoinsFlyUnderGravityAndFriction) {
    open(CBigWinPopup::create(300, 500, 1, false, 3), PopupKind::BigWin);
    ASSERT_TRUE(waitUntil([this] { return findAll<CCoinParticle>().size() == 40; }));
    wait(4);  // all of them out
    const engine::Size screen = engine::winSize();
    int checked = 0;
    int respawned = 0;
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<std::array<engine::Vec2, 3>> paths;
        std::vector<bool> steady;
        for (const CCoinParticle* coin : findAll<CCoinParticle>()) {
            paths.push_back({coin->position()});
            steady.push_back(coin->isVisible() && !coin->hasLeft(screen));
        }
        for (int at = 1; at < 3; ++at) {
            step();
            const std::vector<CCoinParticle*> coins = findAll<CCoinParticle>();
            ASSERT_EQ(coins.size(), paths.size());
            for (std::size_t i = 0; i < coins.size(); ++i) {
                paths[i][at] = coins[i]->position();
                if (at == 1 && coins[i]->hasLeft(screen)) steady[i] = false;
            }
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const auto& [p0, p1, p2] = paths[i];
            if (!steady[i]) {
                if (std::abs(p2.y - (screen.height / 2 + 100)) < 40) ++respawned;
                continue;
            }
            const float rise0 = p1.y - p0.y, rise1 = p2.y - p1.y;
            EXPECT_NEAR(rise1 - rise0, -2, 1e-3f);
            const float drift0 = p1.x - p0.x, drift1 = p2.x - p1.x;
            if (std::abs(drift0) < 0.05f) {
                EXPECT_NEAR(std::abs(drift1), 0.1f, 1e-3f);
                continue;
            }
            EXPECT_NEAR(drift1, drift0 + (drift0 > 0 ? -0.1f : 0.1f), 1e-3f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(respawned, 0);
}

// Its fanfare comes as it is built, even when it waits behind another popup.
TEST_F(Wins, ABigWinsFanfareComesBeforeItsTurn) {
    std::vector<std::string> played;
    engine::Audio::instance().setListener([&](std::string_view path) { played.emplace_back(path); });
    manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    manager().ShowPopup(CBigWinPopup::create(100, 10, 1, true, 3), PopupKind::BigWin);
    engine::Audio::instance().setListener({});
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::News);
    EXPECT_THAT(played, testing::Contains(HasSubstr("sound/bigwin/Megawin_popup.mp3")));
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.5f);
}

TEST_F(Wins, AnEarlyOkBringsTheMusicBackUp) {
    open(CBigWinPopup::create(2'000, 500, 1, false, 3), PopupKind::BigWin);
    waitForOk();
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.5f);
    press("btn_ok.png");
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 1);
}

TEST_F(Wins, AFailedPostIsRetriedWithTheSameCode) {
    openBigWinToShare();
    wait(5);
    screenshot("big_win_share");
    phone.social.sharing = Outcome::Fail;
    pressAndSettle("btn_ok.png");
    EXPECT_TRUE(isOpen());
    phone.social.sharing = Outcome::Succeed;
    pressAndSettle("btn_ok.png");

    const auto giveaway =
        AllOf(HasSubstr("$50,000 Free Chips"), HasSubstr("Super Win on"), HasSubstr("sharecode=S"));
    EXPECT_THAT(posts, ElementsAre(giveaway, giveaway));
    EXPECT_EQ(server().requestCount(kShareType), 1);
    EXPECT_EQ(star.count, 1);
    EXPECT_EQ(bigWinClosed.count, 1);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
}

TEST_F(Wins, AShareThatCannotStartLeavesThePopupUsable) {
    openBigWinToShare();
    server().answerNext(kShareType, server::Writer().tinyInt(2));
    pressAndSettle("btn_ok.png");
    server().failNext(kShareType, server::Error::Internal, 4);
    pressAndSettle("btn_ok.png");
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    EXPECT_THAT(posts, IsEmpty());
    press("share_box");
    pressAndSettle("btn_ok.png");
    EXPECT_EQ(bigWinClosed.count, 1);
}

TEST_F(Wins, SharingOfflineReportsIt) {
    openBigWinToShare();
    const test::Heard offline("USER_POPUP_DISCONNECTION");
    phone.device.setNetwork(desktop::Device::Network::None);
    press("btn_ok.png");
    wait(0.2f);
    EXPECT_GE(offline.count, 1);
    EXPECT_EQ(server().requestCount(kShareType), 0);
}

TEST_F(Wins, ClosingDuringAShareEndsTheWait) {
    openBigWinToShare();
    holdReplies(net::Command::ShareType);
    press("btn_ok.png");
    wait(0.2f);
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    manager().RemoveAllPopup();
    wait(0.2f);
    EXPECT_FALSE(engine::isBusyIndicatorShown());
    releaseReplies();
    EXPECT_THAT(posts, IsEmpty());
    EXPECT_EQ(bigWinClosed.count, 1);
}

TEST_F(Wins, APokerWinNamesItsGame) {
    signIn();
    open(CBigWinPopup::createForVideoPoker(80'000, 1, 0, "Jacks or Better", true, 1), PopupKind::BigWin);
    waitForOk();
    screenshot("big_win_poker");
    EXPECT_TRUE(showsText("Jacks or Better"));
    EXPECT_TRUE(findNode("linebet_bg.png"));  // on a pill, over the table that shows round the popup
    EXPECT_THAT(amounts(), ElementsAre(80'000));
    server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(7));
    press("share_box");
    pressAndSettle("btn_ok.png");
    EXPECT_THAT(posts, ElementsAre(HasSubstr("80,000 Chip Big Win on Video Poker!")));
}

TEST_F(Wins, AJackpotIsSharedAndThenShowsTheMyPot) {
    signIn();
    user().m_GameKind = core::kSlotGame;
    user().m_GameType = 1;
    core::sound().PlayBackGroundMusic("sound/LobbyBGM.mp3");
    open(CJackPotPopup::create(123'000'000, 456'789, 1), PopupKind::JackPot);
    EXPECT_EQ(core::sound().GetBGMPath(), "sound/Common_Jackpot.mp3");
    waitForOk();
    screenshot("jackpot");
    EXPECT_THAT(amounts(), ElementsAre(123'000'000));
    // The count stands on the celebration, over its pictures.
    const CVMMoneyObject& counter = *findAll<CVMMoneyObject>().front();
    EXPECT_NE(dynamic_cast<const CCustomAniNode*>(counter.parent()), nullptr);
    EXPECT_EQ(counter.zOrder(), 150);
    EXPECT_THAT(stories, ElementsAre("mobile%20classic%20slot"));
    EXPECT_EQ(findAll<CCoinParticle>().size(), 40u);
    for (const auto* coin : findAll<CCoinParticle>()) EXPECT_GT(coin->position().y, -100);

    server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(0));
    pressAndSettle("btn_ok.png");
    EXPECT_EQ(core::sound().GetBGMPath(), "sound/LobbyBGM.mp3");
    EXPECT_THAT(posts, ElementsAre(HasSubstr("Won the 123,456,789 Chip Jackpot")));
    wait(3);
    screenshot("my_pot");
    EXPECT_THAT(amounts(), ElementsAre(456'789));
    EXPECT_EQ(jackpotClosed.count, 0);
    pressAndSettle("btn_withdraw_now.png");
    EXPECT_EQ(jackpotClosed.count, 1);
}

// Its tune comes as it is built, even when it waits behind another popup; the first OK brings the music back.
TEST_F(Wins, AJackpotsTuneComesBeforeItsTurn) {
    core::sound().PlayBackGroundMusic("sound/LobbyBGM.mp3");
    manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    manager().ShowPopup(CJackPotPopup::create(5'000, 0, 0), PopupKind::JackPot);
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::News);
    EXPECT_EQ(core::sound().GetBGMPath(), "sound/Common_Jackpot.mp3");
    manager().RemovePopupTop();
    waitForOk();
    pressAndSettle("btn_ok.png");
    EXPECT_EQ(core::sound().GetBGMPath(), "sound/LobbyBGM.mp3");
}

// Each OK that goes through starts the machine's music again, also after a post that failed; the popup's
// close brings nothing back, and with no music before it the tune plays on.
TEST_F(Wins, AJackpotsOkStartsTheEarlierMusicAndItsCloseLeavesTheTune) {
    constexpr const char* kTune = "sound/Common_Jackpot.mp3";
    int starts = 0;
    engine::Audio::instance().setListener(
        [&](std::string_view path) { starts += path == "sound/LobbyBGM.mp3"; });
    signIn();
    core::sound().PlayBackGroundMusic("sound/LobbyBGM.mp3");
    open(CJackPotPopup::create(5'000, 100, 1), PopupKind::JackPot);
    waitForOk();
    phone.social.sharing = Outcome::Fail;
    server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(0));
    for (int presses = 1; presses <= 2; ++presses) {
        pressAndSettle("btn_ok.png");
        EXPECT_EQ(starts, 1 + presses);
        EXPECT_TRUE(findNode("btn_ok.png"));
    }
    engine::Audio::instance().setListener({});
    manager().RemoveAllPopup();
    settle();

    core::sound().PlayBackGroundMusic("sound/LobbyBGM.mp3");
    open(CJackPotPopup::create(5'000, 100, 1), PopupKind::JackPot);
    manager().RemoveAllPopup();
    settle();
    EXPECT_EQ(core::sound().GetBGMPath(), kTune);

    core::sound().StopAndUnloadBackGroundMusic();
    user().m_IsSingleLogin = true;
    open(CJackPotPopup::create(5'000, 0, 0), PopupKind::JackPot);
    waitForOk();
    pressAndSettle("btn_ok.png");
    EXPECT_EQ(jackpotClosed.count, 3);
    EXPECT_EQ(engine::Audio::instance().musicPath(), kTune);
}

// The count starts 1 s after the popup opens and runs 12 s; the OK comes with its end, another popup over it
// or not.
TEST_F(Wins, AJackpotsOkComesThirteenSecondsOn) {
    for (const bool covered : {false, true}) {
        manager().ShowPopup(CJackPotPopup::create(5'000, 0, 0), PopupKind::JackPot);
        if (covered) manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        int frames = 0;
        const auto okShown = [&] {
            const engine::Node* ok = findNode("btn_ok.png");
            return ok && ok->isVisible();
        };
        for (; !okShown() && frames < 1000; ++frames) step();
        EXPECT_EQ(frames, 780) << covered;
        manager().RemoveAllPopup();
        wait(0.1f);
    }
}

// The my pot counts for 3 s from the frame after its cause, a press or the shared story's answer, which the
// page comes with.
TEST_F(Wins, AJackpotsMyPotCountsThreeSecondsFromItsCause) {
    for (const bool shares : {false, true}) {
        signIn();
        open(CJackPotPopup::create(1'000, 456'789, 1), PopupKind::JackPot);
        waitForOk();
        if (!shares) press("share_box");
        server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(0));
        tap(findNode("btn_ok.png"));
        int frames = 0;
        if (shares) {
            for (; !findNode("mypot_bg.png") && frames < 60; ++frames) step();
            ASSERT_TRUE(findNode("mypot_bg.png"));
        }
        const int from = frames;
        for (; amounts() != std::vector<Money>{456'789} && frames < 400; ++frames) step();
        EXPECT_EQ(frames - from, 180) << shares;
        manager().RemoveAllPopup();
        settle();
    }
}

// A second OK before the my pot's page comes is refused: one page, one click, one close.
TEST_F(Wins, AJackpotsOkGoesThroughOnce) {
    for (const Money myPot : {Money{456'789}, Money{0}}) {
        int clicks = 0;
        engine::Audio::instance().setListener(
            [&](std::string_view path) { clicks += path == ui::kClickSound; });
        open(CJackPotPopup::create(1'000, myPot, 0), PopupKind::JackPot);
        waitForOk();
        // Two taps that reach the button in one frame.
        const engine::Vec2 ok = findNode("btn_ok.png")->worldBoundingBox().center();
        for (int taps = 0; taps < 2; ++taps) {
            engine::Input::instance().touchBegan(ok);
            engine::Input::instance().touchEnded(ok);
        }
        settle();
        engine::Audio::instance().setListener({});
        EXPECT_EQ(clicks, 1) << myPot;
        EXPECT_EQ(findAll<CVMMoneyObject>().size(), myPot == 0 ? 0u : 1u) << myPot;
        manager().RemoveAllPopup();
        settle();
    }
    EXPECT_EQ(jackpotClosed.count, 2);
}

TEST_F(Wins, ASharedJackpotWithoutMyPotClosesWithThePost) {
    signIn();
    open(CJackPotPopup::create(5'000, 0, 1), PopupKind::JackPot);
    waitForOk();
    server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(0));
    press("btn_ok.png");
    ASSERT_TRUE(waitUntil([] { return !isOpen(); }));
    EXPECT_THAT(posts, ElementsAre(HasSubstr("Won the 5,000 Chip Jackpot")));
    settle();
    EXPECT_EQ(jackpotClosed.count, 1);
}

TEST_F(Wins, AGuestsJackpotWithoutMyPotClosesAtOk) {
    open(CJackPotPopup::create(5'000, 0, 0), PopupKind::JackPot);
    waitForOk();
    pressAndSettle("btn_ok.png");
    EXPECT_EQ(jackpotClosed.count, 1);
    EXPECT_THAT(posts, IsEmpty());
    EXPECT_THAT(stories, IsEmpty());
}

// However a jackpot popup goes, the pictures that only it showed go with it.
TEST_F(Wins, AJackpotsPicturesGoWithIt) {
    constexpr const char* kOk = "common/popup/jackpot/btn_ok.png";
    const auto cached = [&] { return engine::TextureCache::instance().find(kOk) != nullptr; };
    open(CJackPotPopup::create(5'000, 0, 0), PopupKind::JackPot);
    ASSERT_TRUE(cached());
    manager().RemoveAllPopup();
    wait(0.1f);
    EXPECT_FALSE(cached());

    // One that never reached the popup manager has no close of its own.
    scene().addChild(CJackPotPopup::create(5'000, 0, 0))->removeFromParent();
    ASSERT_TRUE(cached());
    wait(0.1f);
    EXPECT_FALSE(cached());
}

TEST_F(Wins, OnlyALowerTierClosesByItself) {
    open(CCustomJackPotPopup::create(5'000, 0, 69, 2, 1), PopupKind::JackPot);
    wait(5.4f);
    EXPECT_EQ(tappableButtons().size(), 1u);
    wait(0.4f);
    EXPECT_EQ(jackpotClosed.count, 1);

    open(CCustomJackPotPopup::create(5'000, 100, 69, 0, 1), PopupKind::JackPot);
    wait(10);
    EXPECT_TRUE(isOpen());
}

// The amounts come 1 s after the popup is shown, its buttons 0.7 s after them (the end check's second look),
// and a lower tier closes 6 s after it was shown, another popup over it or not.
TEST_F(Wins, ALowerTiersBeatsFallOnTheirFrames) {
    for (const bool covered : {false, true}) {
        const auto popup = CCustomJackPotPopup::create(5'000, 0, 69, 2, 1);
        manager().ShowPopup(popup, PopupKind::JackPot);
        if (covered) manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        int buttonsAt = 0;
        int closedAt = 0;
        for (int frame = 1; frame < 1000 && !closedAt; ++frame) {
            step();
            if (!buttonsAt && findNode("btn_ok.png", popup.get())) buttonsAt = frame;
            if (!popup->isRunning()) closedAt = frame;
        }
        EXPECT_EQ(buttonsAt, 102) << covered;
        EXPECT_EQ(closedAt, 360) << covered;
        manager().RemoveAllPopup();
        wait(0.1f);
    }
}

// A guest is offered the close button alone, in the middle, and no story goes out; a signed-in player gets
// share beside it, and the story of the machine.
TEST_F(Wins, ATitlesJackpotOffersAGuestOnlyACentredClose) {
    user().m_GameKind = core::kSlotGame;
    user().m_GameType = 69;
    const std::string game = CSlotInfoManager::sharedInstance()->GetSlotSystemNameByType(69);
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest);
        user().m_IsSingleLogin = guest;
        stories.clear();
        open(CCustomJackPotPopup::create(5'000, 100, 69, 0, 1), PopupKind::JackPot);
        wait(2);
        const auto buttons = tappableButtons();
        ASSERT_EQ(buttons.size(), guest ? 1u : 2u);
        const float middle = engine::winSize().width / 2;
        const engine::Node* close = findNode(ui::kOkButton);
        ASSERT_TRUE(close);
        while (close && !dynamic_cast<const ui::Button*>(close)) close = close->parent();
        ASSERT_TRUE(close);
        const float closeX = close->worldBoundingBox().center().x;
        if (guest) {
            EXPECT_FLOAT_EQ(closeX, middle);
            EXPECT_THAT(stories, IsEmpty());
        } else {
            EXPECT_NE(closeX, middle);
            EXPECT_THAT(stories, ElementsAre("mobile%20" + game + "%20slot"));
        }
        manager().RemoveAllPopup();
        settle();
    }
}

TEST_F(Wins, SharingALowerTierKeepsItOpenUntilThePostIsOut) {
    signIn();
    open(CCustomJackPotPopup::create(5'000, 0, 69, 2, 1), PopupKind::JackPot);
    // The amounts at 1 s, the buttons 0.7 s after them.
    wait(1.25f);
    EXPECT_THAT(tappableButtons(), IsEmpty());
    wait(0.1f);
    phone.social.sharing = Outcome::Fail;
    pressAndSettle("btn_share.png");
    ASSERT_TRUE(showsText("Failed to share your Jackpot."));
    engine::MessageBox::current()->choose(0);
    wait(10);
    phone.social.sharing = Outcome::Succeed;
    pressAndSettle("btn_share.png");
    EXPECT_TRUE(showsText("Successfully shared your Jackpot."));
    EXPECT_EQ(jackpotClosed.count, 1);
    EXPECT_EQ(server().requestCount(kShareType), 2);  // each press asks the server again
}

// A refused share request and a cut-short answer each let the next press ask again.
TEST_F(Wins, ATitlesJackpotCanShareAgainAfterAFailedRequest) {
    signIn();
    open(CCustomJackPotPopup::create(5'000, 100, 69, 0, 1), PopupKind::JackPot);
    wait(2);
    server().failNext(kShareType, server::Error::Internal, 4);
    pressAndSettle("btn_share.png");
    const int refused = server().requestCount(kShareType);
    server().answerNext(kShareType, server::Writer().tinyInt(2));
    pressAndSettle("btn_share.png");
    EXPECT_EQ(server().requestCount(kShareType), refused + 1);
    EXPECT_THAT(posts, IsEmpty());
    pressAndSettle("btn_share.png");
    EXPECT_EQ(server().requestCount(kShareType), refused + 2);
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(jackpotClosed.count, 1);
}

TEST_F(Wins, ATitlesLookBringsItsOverlayLoopAndMyPot) {
    const auto style = [](int, int extra) -> popups::JackpotLook {
        return {.package = "reef",
                .folder = "pot/",
                .animation = "in.ccbi",
                .overlay = "x" + std::to_string(extra) + ".ccbi",
                .loop = "loop.ccbi",
                .myPotBackground = "bg.png"};
    };
    open(CCustomJackPotPopup::create(5'000, 100, 88, 0, 3, style), PopupKind::JackPot);
    wait(2);
    const auto asked = takeMissingAssets();
    for (const char* file : {"reef/pot/in.ccbi", "reef/pot/x3.ccbi", "reef/pot/loop.ccbi", "reef/bg.png"}) {
        EXPECT_THAT(asked, testing::Contains(HasSubstr(file)));
    }
    EXPECT_THAT(amounts(), ElementsAre(5'000, 100));
}

// Over the title's animation lie the my pot's background, then the amounts, then the buttons.
TEST_F(Wins, ATitlesJackpotStacksItsMyPotBackgroundAmountsAndButtons) {
    signIn();
    const auto style = [](int, int) -> popups::JackpotLook {
        return {.package = "reef", .folder = "pot/", .animation = "in.ccbi", .myPotBackground = "bg.png"};
    };
    open(CCustomJackPotPopup::create(5'000, 100, 85, 0, 1, style), PopupKind::JackPot);
    wait(2);
    takeMissingAssets();
    const auto counters = findAll<CVMMoneyObject>();
    ASSERT_EQ(counters.size(), 2u);
    for (const auto* counter : counters) EXPECT_EQ(counter->zOrder(), 6);
    const auto buttons = tappableButtons();
    ASSERT_EQ(buttons.size(), 2u);
    for (const auto* button : buttons) EXPECT_EQ(button->zOrder(), 7);
    // The rest of the layer is the animation, under everything, and the background, between.
    std::vector<int> others;
    for (const auto& child : counters.front()->parent()->children()) {
        if (!dynamic_cast<CVMMoneyObject*>(child.get()) && !std::ranges::count(buttons, child.get()))
            others.push_back(child->zOrder());
    }
    EXPECT_THAT(others, testing::UnorderedElementsAre(0, 4));
}

// The egg title's loop takes the intro's place when the intro's end notice comes: 0.9 s after its end, in the
// frame after the notice is posted.
TEST_F(Wins, ATitlesLoopFollowsItsIntrosEndNotice) {
    const auto style = [](int, int) -> popups::JackpotLook {
        return {.package = "reef", .folder = "pot/", .animation = "in.ccbi", .loop = "loop.ccbi"};
    };
    manager().ShowPopup(CCustomJackPotPopup::create(5'000, 100, 88, 0, 3, style), PopupKind::JackPot);
    // The same file, which is missing as well, ends when the intro does.
    int sinceEnd = -1;
    show(engine::Animation::create("reef/pot/in.ccbi"))->play([&] { sinceEnd = 0; });
    const auto loopAsked = [&] {
        return std::ranges::any_of(takeMissingAssets(), [](const std::string& file) {
            return file.find("loop.ccbi") != std::string::npos;
        });
    };
    for (int frame = 0; frame < 200; ++frame) {
        step();
        if (loopAsked()) break;
        if (sinceEnd >= 0) ++sinceEnd;
    }
    EXPECT_EQ(sinceEnd, 55);  // frames after the one in which the intro ended
}

// A title's voice comes as its jackpot popup is built, even when it waits behind another popup.
TEST_F(Wins, ATitlesJackpotVoiceComesBeforeItsTurn) {
    const auto style = [](int, int) -> popups::JackpotLook {
        return {.package = "reef", .voice = "sound/grand.mp3", .digits = "", .myPotDigits = ""};
    };
    manager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    manager().ShowPopup(CCustomJackPotPopup::create(5'000, 100, 86, 0, 1, style), PopupKind::JackPot);
    EXPECT_EQ(manager().top()->GetKind(), PopupKind::News);
    EXPECT_THAT(takeMissingAssets(), testing::Contains(HasSubstr("reef/sound/grand.mp3")));
}

TEST_F(Wins, TheServerStopsGivingCodesForTheDay) {
    int codes = 0;
    for (int i = 0; i < 7; ++i) {
        network().CheckShareType(2, net::Reply::ownerless([&](CPacketData& reply) {
                                     reply.ReadTinyInt();
                                     codes += !reply.ReadString().empty();
                                 }));
        settle();
    }
    EXPECT_EQ(codes, 5);
}

TEST_F(Wins, EachBetStandsBesideItsJackpot) {
    struct Chooser final : CBetSelectPopupDelegate {
        void CallBackSetSelectedBet(int row) override { choice = row; }
        int choice = -1;
    } chooser;
    const auto popup = CBetSelectPopup::create(20'000, 4, false, {1'000'000});
    popup->SetDelegate(&chooser);
    open(popup, PopupKind::BetSelect);
    wait(3);
    EXPECT_THAT(amounts(), ElementsAre(200'000, 400'000, 600'000, 800'000, 1'000'000));
    EXPECT_TRUE(showsText("500K"));
    tap(tappableButtons().at(3));
    EXPECT_EQ(chooser.choice, 3);

    open(CBetSelectPopup::create(5'000, 3, true, {12'345'678'900, 4'000'000, 300'000, 20'000, 1'000}),
         PopupKind::BetSelect);
    wait(3);
    screenshot("bet_select");
    EXPECT_THAT(amounts(), ElementsAre(1'000, 20'000, 300'000, 4'000'000, 12'345'678'900));
    EXPECT_TRUE(showsText("25K"));
    press("btn_play.png");
    EXPECT_FALSE(isOpen());
}

TEST_F(Wins, TheTopRoomsOfferLargerSteps) {
    constexpr Money kUnit = 20'000;
    const std::pair<int, std::array<int, 5>> levels[]{
        {4, {1, 3, 10, 25, 50}}, {20'000, {1, 3, 10, 25, 50}}, {3, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}}};
    for (const auto& [level, multiples] : levels) {
        open(CBetSelectPopup::create(kUnit, level, false, {1'000'000}), PopupKind::BetSelect);
        // Each row's bet, a CVMText in its box, from the top row down.
        std::vector<std::string> bets;
        for (const auto* text : findAll<CVMText>()) {
            EXPECT_EQ(text->getDimensions(), (engine::Size{153, 67}));
            bets.push_back(text->text());
        }
        std::vector<std::string> expected;
        for (const int multiple : multiples)
            expected.push_back(CMiscFunc::MakeUnitString(multiple * kUnit, true));
        EXPECT_EQ(bets, expected) << level;
        press("btn_play.png");
    }
}

// Each line of the warning in its own font, at its full size, on its place beside the panel's centre.
TEST_F(Wins, TheOverBetWarningSetsOutItsLinesAtTheirFullSize) {
    open(COverBetWarningPopup::create({}), PopupKind::OverBetWarning);
    engine::Sprite* panel = manager().find(PopupKind::OverBetWarning)->panel();
    struct Line {
        std::string text;
        std::string font;
        float size;
        engine::Color color;
        float up;  // from the panel's centre
    };
    const std::vector<Line> lines{
        {"Not enough chips to play.", "font/DroidSans-Bold.ttf", 27, {255, 204, 0}, 50},
        {"You might lose all the chips if you keep spinning.", "font/DroidSans.ttf", 26, engine::kWhite, -10},
        {"Would you quit?", "font/DroidSans.ttf", 26, engine::kWhite, -45}};
    const std::vector<engine::Label*> drawn = findAll<engine::Label>(panel);
    ASSERT_EQ(drawn.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const engine::Label* label = drawn[i];
        SCOPED_TRACE(line.text);
        EXPECT_EQ(label->text(), line.text);
        EXPECT_EQ(label->font(), line.font);
        EXPECT_EQ(label->fontSize(), line.size);
        EXPECT_EQ(label->color(), line.color);
        EXPECT_EQ(label->position(), ui::centerOf(panel, {0, line.up}));
        // Neither wrapped nor set smaller to fit a box.
        const auto plain = engine::Label::create(line.text, line.font, line.size);
        EXPECT_EQ(label->lineCount(), 1);
        EXPECT_EQ(label->textSize(), plain->textSize());
    }
}

TEST_F(Wins, OnlyQuitLeavesAfterAnOverBet) {
    for (const auto& [button, leaves] : {std::pair{"btn_continue.png", false}, {"btn_quit.png", true}}) {
        bool left = false;
        open(COverBetWarningPopup::create([&] { left = true; }), PopupKind::OverBetWarning);
        screenshot("over_bet");
        press(button);
        EXPECT_EQ(left, leaves);
        EXPECT_FALSE(isOpen());
    }
}

}  // namespace

// A touch of the box keeps the popup open until OK, and an OK while the server is asked goes nowhere.
TEST_F(Wins, ABigWinsBoxStopsItsCloseAndItsShareGoesOutOnce) {
    openBigWinToShare();
    press("share_box");
    wait(5);
    ASSERT_TRUE(isOpen());
    press("share_box");
    holdReplies(net::Command::ShareType);
    press("btn_ok.png");
    press("btn_ok.png");
    wait(0.3f);
    releaseReplies();
    settle();
    EXPECT_EQ(server().requestCount(kShareType), 1);
    EXPECT_EQ(posts.size(), 1u);
    EXPECT_EQ(star.count, 1);
    EXPECT_EQ(bigWinClosed.count, 1);
}

// A guest goes from OK to the my pot with no story; at the poker table the story and the post name video
// poker.
TEST_F(Wins, AJackpotsStoryFollowsThePlayerAndTheGame) {
    user().m_IsSingleLogin = true;
    open(CJackPotPopup::create(5'000, 700, 0), PopupKind::JackPot);
    waitForOk();
    EXPECT_FALSE(findNode("share_box"));
    pressAndSettle("btn_ok.png");
    EXPECT_TRUE(findNode("mypot_bg.png"));
    EXPECT_THAT(stories, IsEmpty());
    manager().RemoveAllPopup();
    settle();

    signIn();
    user().m_GameKind = core::kVideoPokerGame;
    open(CJackPotPopup::create(5'000, 700, 0), PopupKind::JackPot);
    waitForOk();
    EXPECT_THAT(stories, ElementsAre("mobile%20VideoPoker"));
    server().answerNext(kShareType, server::Writer().tinyInt(2).string("").integer(0));
    pressAndSettle("btn_ok.png");
    EXPECT_THAT(posts, ElementsAre(AllOf(HasSubstr("5,700"), HasSubstr("Video Poker"))));
}
