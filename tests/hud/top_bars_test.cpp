/*
 * Drives the lobby's top bar and the machine's top bar as a player would, by taps, user data and
 * scripted server replies, and checks what they show, open and send. The fixture builds either bar
 * in the test scene, finds its parts by tag and reads which popup came up. Tests change the shared
 * user record or queue a reply, let stepped time pass, then look at the nodes on screen. Replies
 * have to be queued before the step that triggers the request, and a popup has to be taken away
 * before the bar answers taps again.
 */
#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/user_defaults.h"
#include "hud/balance_label.h"
#include "hud/game_top.h"
#include "hud/indicators.h"
#include "hud/level_gauge.h"
#include "hud/lobby_top.h"
#include "hud/membership.h"
#include "hud/super_free_spin.h"
#include "net/web/downloader.h"
#include "server/events.h"
#include "server/family.h"
#include "tests/support/popups/popup_stage.h"
#include "ui/images.h"
#include "ui/system_popups.h"
#include "ui/text.h"

namespace {

using namespace engine;
using Bar = CTopBaseinterface;

// The first three are command numbers, by which replies are queued and requests counted; kTitle is
// the game type that jackpots, parties and free spins are set up for.
constexpr int kMailCounts = 2013;
constexpr int kJackpotInfo = 2033;
constexpr int kPurchase = 92;
constexpr int kTitle = 69;

// Stands in for the lobby scene and notes what a bar asks of it. longPresses starts as true, so
// that a bar switching it off can be told from one that never called.
struct Lobby : Object, CTopBaseinterfaceDelegate {
    void backBtnClickEvent(Bar*) override { ++backs; }
    void callbackPromoCodeLuckyWheel(Bar*) override {}
    void callBackPushonPopup() override { ++pushFlows; }
    void setSlotLongTouchEnable(bool enable) override { longPresses = enable; }

    int backs = 0;
    int pushFlows = 0;
    bool longPresses = true;
};

// The popups that the bars open by kind are blank here: what matters is which one opens.
class TopBars : public test::PopupStage {
protected:
    TopBars() {
        using enum PopupKind;
        // Kinds not listed here, such as Setting and About, are not replaced by this factory. The
        // number that the opener passes is kept in variant, which is how the level-up test learns
        // that level 14 was announced.
        ui::PopupFactory({BuyChip, SpecialOffer, SeasonOffer, FirstPurchaseOffer, RetensionOffer, PushOffer,
                          LevelUp, LevelGuide, MembershipDetail, Profile, SelectInviteMethod, News},
                         [this](int given) {
                             variant = given;
                             return make<CPopupBase>();
                         });
    }

    // The kind of pot is chosen before InitMyPot(), and repeatAction1_ShowPanel() then starts the
    // panels' turns, so waits in the tests count from about here. The bar is moved up by hand
    // until its own height fits under the top edge.
    CGameTopInterface* showMachineBar(bool slot = true) {
        auto* bar = show(CGameTopInterface::create());
        bar->setMyPot(slot);
        bar->InitMyPot();
        bar->repeatAction1_ShowPanel();
        bar->setPositionY(winSize().height - bar->getTopSize().height);
        settle();
        return bar;
    }
    // The delegate is set before settle(), so whatever the bar reports while it settles already
    // reaches `lobby`. Requests made on opening are answered in here too, so their replies must be
    // queued beforehand.
    CTopInterface* showLobbyBar() {
        auto* bar = scene().addAt(CTopInterface::create(), {0, -5});
        bar->setDelegate(&lobby);
        settle();
        return bar;
    }

    // Gives null when the bar has no such part, which tests use to check that something is absent.
    // The container itself is taken for granted.
    static Node* part(Bar* bar, int tag) { return bar->childByTag(Bar::kBarTag)->childByTag(tag); }
    static Node* item(Bar* bar, TOPTAG tag) { return bar->childByTag(Bar::kMenuTag)->childByTag(tag); }
    void openDropDown(Bar* bar) {
        tap(item(bar, TOPTAG_OPTION));
        // Outlasts the 0.5 s slide-in, so the panel is at rest when the test goes on.
        wait(0.6f);
    }
    // Closes the popup that is open, if any, and says what it was.
    static std::optional<PopupKind> takePopup() {
        if (!manager().top()) return std::nullopt;
        // Read before the removal, after which the popup may no longer exist.
        const PopupKind kind = manager().top()->GetKind();
        manager().RemovePopupTop();
        return kind;
    }

    Lobby lobby;
    int variant = 0;
};

TEST(BalanceCount, StepsKeepEveryDigitMoving) {
    // Each expected step is a hundredth of the rise plus 1, 11 or 111: 12,345 gives 123 + 11 =
    // 134, and 123,456 gives 1,234 + 111 = 1,345. A round step such as 50 would leave the last
    // digit standing still, where 51 turns it.
    for (const auto& [rise, step] : {std::pair{99, 1}, {5'000, 51}, {12'345, 134}, {123'456, 1'345}})
        EXPECT_EQ(CBalanceLabel::countStep(rise), step);
}

TEST_F(TopBars, BalanceCountsUpAndDropsAtOnce) {
    Bar* bar = showLobbyBar();
    const Money start = user().m_Coin;
    user().setCoinToUpdate(5'000);
    // Ten frames are too few to finish: at 51 a step, 5,000 takes 99 steps.
    step(10);
    EXPECT_GT(bar->balanceOnScreen(), start);
    EXPECT_LT(bar->balanceOnScreen(), start + 5'000);

    user().setCoinToUpdate(1'234'567);
    step(25);
    screenshot("lobby_bar_gain");
    ASSERT_EQ(findAll<CVMTextNew>().size(), 1u);
    EXPECT_EQ(find<CVMTextNew>()->GetText(), "$ 1,234,567");
    wait(2);
    // The starting 10,000,000 plus 5,000 and 1,234,567; the label that announced the gain has to
    // be gone by then.
    EXPECT_TRUE(showsText("11,239,567"));
    EXPECT_FALSE(find<CVMTextNew>());

    user().setCoinToUpdate(1'000'000);
    step(5);
    // updateCoin() sets the balance outright, where setCoinToUpdate() adds to it. It comes while
    // the million is still being counted, so the drop also has to cut that count short.
    user().updateCoin(42);
    step(2);
    EXPECT_EQ(bar->balanceOnScreen(), 42);

    bar->removeFromParent();
    step(2);
    user().setCoinToUpdate(1);
    EXPECT_EQ(user().m_DisplayCoin, 42) << "a bar that has gone is no longer told";
}

TEST_F(TopBars, ARiseSparklesBehindTheRollingBalance) {
    for (const bool inMachine : {true, false}) {
        // The two functions return unrelated pointer types, so one branch is cast to the shared
        // base to give the conditional a type.
        Bar* bar = inMachine ? static_cast<Bar*>(showMachineBar()) : showLobbyBar();
        user().setCoinToUpdate(5'000'000);
        step(10);
        screenshot(inMachine ? "machine_bar_rise" : "lobby_bar_rise");
        const auto* sparkle = find<ParticleSystem>(bar);
        ASSERT_TRUE(sparkle);
        const Node* holder = part(bar, Bar::kBalanceHolderTag);
        ASSERT_EQ(sparkle->parent(), holder);
        const auto drawn = holder->children();
        // A node's place among its siblings: the earlier one is drawn first and so lies behind.
        const auto order = [&](const Node* node) { return std::ranges::find(drawn, node) - drawn.begin(); };
        EXPECT_LT(order(sparkle), order(holder->childByTag(Bar::kBalanceTag)));
        bar->removeFromParent();
        step(2);
    }
}

TEST_F(TopBars, EachOfferHasItsButtonOnBothBars) {
    using enum PopupKind;
    // Offer number and the popup behind the second button. Number 0 has no offer of its own, so
    // both buttons sell chips; number 7 shows no popup at all, and takePopup() then returns
    // nothing.
    const std::pair<int, std::optional<PopupKind>> offers[]{
        {0, BuyChip},   {1, SeasonOffer},  {2, SpecialOffer},   {3, FirstPurchaseOffer},
        {4, PushOffer}, {7, std::nullopt}, {12, RetensionOffer}};
    for (const bool inLobby : {true, false}) {
        Bar* bar = inLobby ? static_cast<Bar*>(showLobbyBar()) : showMachineBar();
        for (const auto& [offer, popup] : offers) {
            user().m_OfferType = offer;
            bar->updateTopData();
            tap(Vec2{410, 605});
            // Taking the popup also closes it; left open, it would block the next tap on the bar.
            EXPECT_EQ(takePopup(), BuyChip) << offer;
            tap(Vec2{550, 605});
            EXPECT_EQ(takePopup(), popup) << offer;
        }
        screenshot(inLobby ? "lobby_bar_offer" : "machine_bar_offer");
        bar->removeFromParent();
    }
}

TEST_F(TopBars, RefreshingTwiceLeavesOneButtonOfEachKind) {
    // Counts all children with the tag, because childByTag() would return one button and hide a
    // duplicate beside it.
    const auto count = [](Bar* bar, TOPTAG tag) {
        return std::ranges::count_if(bar->childByTag(Bar::kBarTag)->children(),
                                     [tag](const Node* child) { return child->tag() == tag; });
    };
    for (const bool inLobby : {true, false}) {
        Bar* bar = inLobby ? static_cast<Bar*>(showLobbyBar()) : showMachineBar();
        for (const auto& [offer, button] :
             {std::pair{1, TOPTAG_SEASON_OFFER}, {4, TOPTAG_PUSH_OFFER}, {11, TOPTAG_RETENTION_OFFER}}) {
            user().m_OfferType = offer;
            bar->updateTopData();
            bar->updateTopData();
            EXPECT_EQ(count(bar, TOPTAG_BUYCHIP), 1) << offer;
            // In the lobby the pushed offer's animation is the special offer's, tagged as it.
            EXPECT_EQ(count(bar, inLobby && offer == 4 ? TOPTAG_SPECIAL_OFFER : button), 1) << offer;
        }
        // Going back to no offer has to take the last offer's button away, not merely stop adding
        // one.
        user().m_OfferType = 0;
        bar->updateTopData();
        EXPECT_EQ(count(bar, TOPTAG_BUYCHIP), 1);
        EXPECT_EQ(count(bar, TOPTAG_RETENTION_OFFER), 0);
        bar->removeFromParent();
    }
}

TEST_F(TopBars, APurchaseRefreshesTheBarWithoutWakingItUnderThePopup) {
    Bar* bar = showMachineBar();
    tap(part(bar, TOPTAG_BUYCHIP));
    // Written straight into the user record, so the bar learns of it only through the delegate
    // call below.
    user().m_Coin += 700;
    user().m_VipGrade = 4;
    // Plays the shop reporting a purchase while it is still open. The refresh must not leave the
    // bar's buttons tappable under the popup; they come back once it is closed.
    manager().top()->GetPopupDelegate()->OnUpdateCoin(manager().top());
    wait(2);
    EXPECT_EQ(bar->balanceOnScreen(), user().m_Coin);
    EXPECT_TRUE(findNode("vip_4.png"));
    EXPECT_THAT(tappableButtons(bar), testing::IsEmpty());
    takePopup();
    EXPECT_THAT(tappableButtons(bar), testing::Contains(part(bar, TOPTAG_BUYCHIP)));
}

TEST_F(TopBars, MailBadgeFollowsTheCounts) {
    UserDefaults::instance().setInt("newMailCount", 2);
    UserDefaults::instance().setBool("pushPopupGetClick", true);
    // Queued before the bar is made, because showLobbyBar() settles and the counts must be in by
    // then. The last three numbers land in the user's friend requests, gifts and collectable
    // spinathons, in that order.
    server().answerNext(kMailCounts, server::Writer().integer(3).integer(4).integer(5).integer(6));
    showLobbyBar();
    ASSERT_TRUE(find<CVMNotiImg>());
    EXPECT_EQ(find<CVMNotiImg>()->count(), 5);
    EXPECT_EQ(std::tie(user().m_FriendRequestCount, user().m_GiftCount, user().m_CollectableSpinathonCount),
              std::tuple(4, 5, 6));
    screenshot("lobby_bar_mail");

    UserDefaults::instance().setInt("newMailCount", 0);
    server().answerNext(kMailCounts, server::Writer().integer(0).integer(0).integer(0).integer(0));
    phone.device.launch = {.event = "first", .share = "second"};
    // Coming back to the foreground asks for the counts again, so the same bar drops its badge
    // when all are zero. It also uses up the stored event code and leaves the share code for
    // another time.
    NotificationCenter::instance().post("USER_ENTERFOREGROUND");
    settle();
    EXPECT_FALSE(find<CVMNotiImg>());
    EXPECT_FALSE(CIOSModule::isStoredEventCode());
    EXPECT_TRUE(CIOSModule::isStoredShareCode()) << "one code at a time";
    EXPECT_EQ(lobby.pushFlows, 1);
}

TEST_F(TopBars, AJackpotIsAnnouncedOnce) {
    Bar* bar = showMachineBar();
    server().with([](server::Books& books) {
        server::Player& winner = books.addPlayer();
        winner.nickname = "Bartholomäus Featherstonehaugh";
        winner.level = 2;
        announce(books, server::JackpotWon{winner, kTitle, 123'456'789, 0, false});
    });
    // The waits add up to 122, 129, 242 and 362 s, each check for a request falling just past a
    // multiple of 120 s. At 242 s the second request brings the same jackpot, which must not be
    // shown again; at 362 s the third is not sent, since the alarm was switched off.
    wait(122);
    EXPECT_TRUE(showsText("123,456,789"));
    EXPECT_TRUE(showsText("..."));
    EXPECT_FLOAT_EQ(findNode("Bartholom")->position().x, 315) << "a long name moves left";
    EXPECT_FLOAT_EQ(findNode("...")->position().x, 413) << "and the dots follow its box";
    screenshot("jackpot_notice");
    wait(7);
    EXPECT_FALSE(part(bar, Bar::kJackpotNoticeTag));

    wait(113);
    EXPECT_EQ(server().requestCount(kJackpotInfo), 2);
    EXPECT_FALSE(part(bar, Bar::kJackpotNoticeTag));
    UserDefaults::instance().setBool("isJackpotAlarm", false);
    wait(120);
    EXPECT_EQ(server().requestCount(kJackpotInfo), 2);
}

TEST_F(TopBars, AJackpotWithoutAnIdIsNoNews) {
    UserDefaults::instance().setString("LastJackpotNotice", "7_700");
    Bar* bar = showMachineBar();
    // An id of zero must neither show a notice nor overwrite the stored mark of the last one,
    // which would make an old jackpot look new.
    server().answerNext(kJackpotInfo, server::Writer().bigInt(0));
    wait(121);
    EXPECT_EQ(server().requestCount(kJackpotInfo), 1);
    EXPECT_FALSE(part(bar, Bar::kJackpotNoticeTag));
    EXPECT_EQ(UserDefaults::instance().getString("LastJackpotNotice"), "7_700");
}

TEST_F(TopBars, AnUnreportedPurchaseIsSentOnceAndNotDuringAnother) {
    server().answerNext(kPurchase,
                        server::Writer().bigInt(900).tinyInt(0).integer(0).integer(1000).integer(0));
    // Keeps the purchase request unanswered until releaseReplies(), so that the bar has time to
    // send it a second time if it would.
    holdReplies(net::Command::UpdatePurchase);
    Bar* bar = showLobbyBar();
    const Money start = user().m_Coin;
    bar->openShopPopup(PopupKind::BuyChip);
    // The details of a purchase are now pending, but the shop is open, so another purchase may be
    // under way and nothing may be sent yet.
    user().SetProductInfo("chips", "order", "receipt", "signature");
    wait(2);
    EXPECT_EQ(server().requestCount(kPurchase), 0);

    takePopup();
    // The request goes out in these seconds and stays unanswered; the count of 1 further down
    // shows that neither this wait nor the 12 s after the reply repeated it.
    wait(3);
    releaseReplies();
    wait(12);
    EXPECT_EQ(server().requestCount(kPurchase), 1);
    EXPECT_EQ(bar->balanceOnScreen(), start + 900);

    server().answerNext(kPurchase,
                        server::Writer().bigInt(100).tinyInt(0).integer(0).integer(1000).integer(0));
    // Puts a pending purchase straight into the stored passcodes, without SetProductInfo(), so the
    // bar has to find it there. Its reply adds 100 to the earlier 900, hence start + 1000.
    CIOSPass::setPasscodeWrite(net::pendingPurchase::kService, net::pendingPurchase::kProductKey, "chips");
    wait(25);
    EXPECT_EQ(server().requestCount(kPurchase), 2);
    EXPECT_EQ(user().m_Coin, start + 1000);
}

TEST_F(TopBars, ARequiredUpdateIsShownOnce) {
    showLobbyBar();
    // Set after the bar exists, so the running bar has to notice it. The value stays at 2 for the
    // whole wait, and a popup for every look at it would pile up.
    user().m_UpdateType = 2;
    wait(2);
    EXPECT_EQ(findAll<CUpdatePopup>().size(), 1u);
}

TEST_F(TopBars, BackButtons) {
    Bar* bar = showLobbyBar();
    user().m_InVipLobby = true;
    // The back item does not answer until topMenuItemEnable() names it, so this tap must leave
    // both the delegate and the VIP flag alone.
    tap(item(bar, TOPTAG_BACK));
    EXPECT_EQ(lobby.backs, 0);
    bar->topMenuItemEnable({TOPTAG_LOBBY, TOPTAG_BACK});
    tap(item(bar, TOPTAG_BACK));
    EXPECT_EQ(lobby.backs, 1);
    EXPECT_FALSE(user().m_InVipLobby);
    bar->removeFromParent();

    // Made before the taps, since it can count only what is posted while it exists.
    const test::Heard exits("USER_EXIT_GAME");
    bar = showMachineBar();
    // Shuts off the menu items and the bar's own buttons alike, which is why one of each is
    // tapped.
    bar->TopEnable(false);
    tap(item(bar, TOPTAG_BACK));
    tap(part(bar, TOPTAG_BUYCHIP));
    EXPECT_EQ(exits.count, 0);
    EXPECT_FALSE(manager().IsExistPopup());
    bar->TopEnable(true);
    tap(item(bar, TOPTAG_BACK));
    // A second tap before the exit has been carried out must not ask for it again.
    tap(item(bar, TOPTAG_BACK));
    step(5);
    EXPECT_EQ(exits.count, 1);
}

TEST_F(TopBars, DropDownOpensItsPopupsAndShieldsWhatItCovers) {
    int coveredTaps = 0;
    // Laid out where the panel opens. Any tap that falls through the panel is counted, and the
    // total must still be zero at the end.
    show(Menu::create())->addAt(MenuItem::create({280, 500}, [&] { ++coveredTaps; }), {815, 250});
    user().m_NickName = "Éléonore-Marie";
    Bar* bar = showLobbyBar();
    openDropDown(bar);
    screenshot("lobby_drop_down");
    // Cut to seven characters, not bytes: the accented letters take two bytes each in UTF-8, and a
    // cut by bytes could split one.
    EXPECT_EQ(static_cast<Label*>(findNode("Élé"))->text(), "Éléonor");
    EXPECT_FALSE(lobby.longPresses);
    // A touch on the panel keeps it open, while the one at (100, 100), away from it, closes it and
    // allows long presses again.
    tap(Vec2{900, 30});
    wait(1);
    EXPECT_TRUE(find<CSettingLayer>());
    tap(Vec2{100, 100});
    wait(1);
    EXPECT_FALSE(find<CSettingLayer>());
    EXPECT_TRUE(lobby.longPresses);

    using enum PopupKind;
    for (const auto& [button, popup] : {std::pair{"btn_profile.png", Profile},
                                        {"btn_setting.png", Setting},
                                        {"btn_invite.png", SelectInviteMethod},
                                        {"btn_news.png", News},
                                        {"btn_about.png", About}}) {
        // Opened anew each time, because choosing an entry closes the panel.
        openDropDown(bar);
        press(button);
        wait(1);
        EXPECT_FALSE(find<CSettingLayer>());
        EXPECT_THAT(tappableButtons(bar), testing::IsEmpty());
        if (popup == Profile || popup == About) {
            EXPECT_EQ(takePopup(), popup);
            continue;
        }
        // The others tell the panel of their close, and find it gone.
        ASSERT_TRUE(manager().top());
        EXPECT_EQ(manager().top()->GetKind(), popup);
        press("btn_close.png");
        wait(0.5f);
        EXPECT_FALSE(manager().IsExistPopup()) << button;
    }
    EXPECT_EQ(coveredTaps, 0);
    press("level_bar_frame_small.png");
    EXPECT_EQ(takePopup(), LevelGuide);
}

TEST_F(TopBars, DropDownShowsThePhotoAndClosesByItsButton) {
    user().m_NickName.clear();
    user().m_AppVersion = "1.0.0";
    user().m_PhotoUrl = server().webUrl() + "/photo";
    const std::string cached = HTTPDownloader::getLocalURL(user().m_PhotoUrl);
    // The photo's cache file exists but holds no picture, so it must not become the user's photo
    // path.
    writeFileAtomically(cached, std::string(999, 'x'));
    CGameTopInterface* bar = showMachineBar();
    openDropDown(bar);
    EXPECT_TRUE(bar->getOptionButtonState());
    EXPECT_TRUE(showsText("GUEST"));
    EXPECT_THAT(user().m_PhotoPath, testing::IsEmpty());
    press("close_btn.png");
    wait(1);
    EXPECT_FALSE(bar->getOptionButtonState());
    EXPECT_TRUE(item(bar, TOPTAG_OPTION)->isVisible());

    writeFileAtomically(cached, *Files::instance().readAsset("common/common/default_woman.png"));
    // Opening the panel again looks at the cache again, and the real picture is now accepted under
    // the same name.
    openDropDown(bar);
    screenshot("machine_drop_down");
    EXPECT_EQ(user().m_PhotoPath, cached);
}

// The lobby's drop-down sinks the 5 points it was raised by as it folds away; a machine's keeps its height.
TEST_F(TopBars, TheDropDownFoldsAwayToTheRight) {
    for (const auto& [inLobby, sinks] : {std::pair{true, 5.0f}, {false, 0.0f}}) {
        Bar* bar = inLobby ? static_cast<Bar*>(showLobbyBar()) : showMachineBar();
        openDropDown(bar);
        const auto* panel = find<CSettingLayer>();
        ASSERT_TRUE(panel);
        const Vec2 open = panel->position();
        const float width = panel->contentSize().width;
        press("close_btn.png");
        Vec2 lowest = open;
        // Looks the panel up before each read, because `panel` dangles once the fold has removed
        // it. The limit of 60 frames ends the loop if it never goes.
        for (int frame = 0; frame < 60 && find<CSettingLayer>(); ++frame) {
            // Despite its name, this holds the largest x and the smallest y seen, so both the
            // slide to the right and the sinking are measured at their furthest.
            lowest = {std::max(lowest.x, panel->position().x), std::min(lowest.y, panel->position().y)};
            step();
        }
        EXPECT_FALSE(find<CSettingLayer>());
        EXPECT_NEAR(lowest.y, open.y - sinks, 0.2f) << inLobby;
        // For a panel placed by its centre, this is where its left edge has left the screen too.
        EXPECT_GT(lowest.x, winSize().width + width / 2) << inLobby;
        bar->removeFromParent();
        step(2);
    }
}

TEST_F(TopBars, ExperienceFillsTheGaugeAndALevelIsCelebratedOnce) {
    Director::instance().setFrameSize({1136, 640});
    user().m_ExpNext = 100;
    Bar* bar = showLobbyBar();
    const auto* fill = static_cast<Sprite*>(findNode("level_bar_big.png"));
    // The width is 17 plus 2 for each percent: 1 gives 19, 50 gives 117. Zero shows nothing, not
    // the 17, and 150 of 100 is capped at full, 217. Going back to 50 shows that the gauge also
    // shrinks.
    for (const auto& [exp, width] : {std::pair{0, 0}, {1, 19}, {150, 217}, {50, 117}}) {
        user().m_Exp = exp;
        // A little over a second, enough for the gauge to take up the new numbers.
        wait(1.1f);
        EXPECT_FLOAT_EQ(fill->textureRect().width, width);
    }
    screenshot("lobby_bar_wide");
    const auto sides = findAll<NineSlice>(part(bar, 10));
    // A frame 1136 wide has 176 more than 960, and two side pieces of 88 fill that.
    EXPECT_EQ(std::ranges::count(sides, Size{88, 69}, &NineSlice::contentSize), 2);

    user().m_Level = 14;
    user().m_Exp = 12'345;
    user().m_ExpNext = 50'000;
    wait(1.1f);
    EXPECT_TRUE(showsText("12,345/50,000"));
    EXPECT_TRUE(findNode("level_12.png"));
    EXPECT_EQ(takePopup(), PopupKind::LevelUp);
    EXPECT_EQ(variant, 14);
    // The level is still 14, so a bar that did not remember having announced it would open the
    // popup again here.
    wait(2);
    EXPECT_FALSE(manager().IsExistPopup());

    // The bar goes before the reply comes. The reply's total of 3 replaces the 12,345 set by hand
    // instead of being added to it.
    find<CLevelInterfaceNew>()->IncreaseExp(3);
    bar->removeFromParent();
    settle();
    EXPECT_EQ(user().m_Exp, 3) << "the reply counts even when the bar has gone";
}

TEST_F(TopBars, MyPotIsCappedAndKeptApartForPoker) {
    user().m_SlotMyPot = 9'999'000;
    user().m_SlotMyPotMax = 10'000'000;
    user().m_VideoPokerMyPot = 700'000;
    CGameTopInterface* bar = showMachineBar();
    // Would make 10,004,000, so the pot stops at its maximum of 10,000,000.
    bar->IncreaseMyPot(5'000);
    EXPECT_EQ(bar->getMyPotMoney(), 10'000'000);
    // From here on the bar works on the video poker pot, so the reset must bring that one to
    // 500,000 and leave the slot pot full.
    bar->setMyPot(false);
    bar->ResetMyPotAfterJackPot();
    EXPECT_EQ(user().m_VideoPokerMyPot, 500'000);
    EXPECT_EQ(user().m_SlotMyPot, 10'000'000);

    // Long enough for the pot's panel to have its turn in place of the level gauge.
    wait(8.5f);
    EXPECT_TRUE(showsText("500,000"));
    press("mypot_bg_960.png");
    wait(1);
    screenshot("my_pot_help");
    const Node* help = findNode("mypotMessage.png");
    EXPECT_EQ(help->opacity(), 255);
    // A second press hides the help at once, with no fade to wait for.
    press("mypot_bg_960.png");
    EXPECT_EQ(help->opacity(), 0);
}

TEST_F(TopBars, ABoostRunsOut) {
    user().m_IndividualBoostSpins = 1;
    showMachineBar()->DecreaseIndividualSlotBoost();
    EXPECT_EQ(user().m_IndividualBoostSpins, 0);
}

TEST_F(TopBars, PanelsTakeTurnsUntilAPartyTakesOver) {
    user().m_GameType = kTitle;
    CGameTopInterface* bar = showMachineBar();
    // Joins the names of all panels found, so an answer of one name also proves that the others
    // are gone.
    const auto panelAfter = [this](float seconds) {
        wait(seconds);
        return std::string(find<CLevelInterfaceNew>() ? "gauge" : "") +
               (find<CMyPotInterface>() ? "pot" : "") + (find<CJackpotPartyObject>() ? "party" : "");
    };
    // The checks fall at 7, 9, 17 and 19 s: the change to the pot comes between the first two, the
    // change back between the last two.
    EXPECT_EQ(panelAfter(7), "gauge");
    EXPECT_EQ(panelAfter(2), "pot");
    EXPECT_EQ(panelAfter(8), "pot");
    EXPECT_EQ(panelAfter(2), "gauge");

    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    party.SetJackpotPartyInfo(1, 1500, 266, 0, 0, 600);
    // The party has to include the machine being played, whose type was set at the top of the
    // test.
    party.m_PartyMachines = {kTitle};
    EXPECT_EQ(panelAfter(2), "party");
    // The counter shows what is left: 1500 - 266 = 1,234.
    EXPECT_TRUE(showsText("1,234"));
    screenshot("party_counter");
    party.m_PersonalParty = true;
    user().SetPushJackpotPartyRemainTime(3600);
    EXPECT_EQ(panelAfter(10), "party");
    // Only the start of the text is compared: ten seconds off an hour leaves 00:59:50, and a
    // second or so of slack either way up to 00:59:59 still fits.
    EXPECT_TRUE(showsText("00:59:5"));
    screenshot("personal_party");

    bar->hidePushJackpotPartyRemainTime();
    NotificationCenter::instance().post("USER_PUSH_JACKPOTPARTY_END");
    EXPECT_EQ(panelAfter(2), "pot");
    screenshot("party_end");
    EXPECT_TRUE(find<CPushJackpotPartyEndLayout>());
    wait(3);
    EXPECT_FALSE(find<CPushJackpotPartyEndLayout>());
}

TEST_F(TopBars, APersonalPartyCounterShowsItsTimeLeftAtOnce) {
    CJackpotPartyInfo::sharedInstance()->m_PersonalParty = true;
    user().SetPushJackpotPartyRemainTime(3600);
    // No wait follows, so the hour has to be there before any second has been counted down.
    show(CJackpotPartyObject::create());
    EXPECT_TRUE(showsText("01:00:00"));
}

TEST_F(TopBars, MembershipBalloon) {
    user().SetMembershipInfo(3, 2'500, 10'000);
    Bar* bar = showMachineBar();
    Node* button = part(bar, TOPTAG_MEMBERSHIP);
    const auto fill = [this] {
        return static_cast<Sprite*>(findNode("bar_mpoint.png"))->textureRect().width;
    };
    tap(button);
    screenshot("membership_balloon");
    EXPECT_TRUE(showsText("2,500/10,000"));
    // Grade 3 goes with the picture numbered 04, unlike the bar's own badge, where grade 4 shows
    // vip_4.png.
    EXPECT_TRUE(findNode("mem_04.png"));
    const float quarter = fill();
    tap(button);
    EXPECT_FALSE(find<CMembershipDetailLayout>());

    user().m_VipGrade = 10;
    tap(button);
    EXPECT_TRUE(showsText("MAX"));
    // 2,500 of 10,000 filled a quarter, so the top grade, always shown full, is four times as
    // wide.
    EXPECT_FLOAT_EQ(fill(), 4 * quarter);
    tap(Vec2{500, 200});
    EXPECT_FALSE(find<CMembershipDetailLayout>());

    tap(button);
    press("btn_info.png");
    EXPECT_EQ(takePopup(), PopupKind::MembershipDetail);
}

// A time started by a tap counts from the frame after it: the pot's help fades in over 0.5 s, stays 3 s and
// fades out over 0.5 s; the membership balloon hides itself 3.5 s on; the drop-down slides in over 0.5 s.
TEST_F(TopBars, TimesStartedByATapCountFromTheFrameAfterIt) {
    CGameTopInterface* bar = showMachineBar();
    const auto framesUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        // The limit turns a condition that never comes true into a wrong frame count instead of an
        // endless loop.
        for (; !done() && frames < 600; ++frames) step();
        return frames;
    };

    // A pot of its own, so the test need not wait for the bar's panels to reach theirs.
    show(CMyPotInterface::create());
    const Node* help = findNode("mypotMessage.png");
    press("mypot_bg_960.png");
    EXPECT_EQ(help->opacity(), 0) << "in the tap's frame";
    EXPECT_EQ(framesUntil([&] { return help->opacity() == 255; }), 30) << "shown";
    // At 60 frames a second, 3 s are 180 frames, and one more makes the first visible step of the
    // fade. That step is why 29 of the fade's 30 are left below; 30 + 181 + 29 = 240 frames, or 4
    // s in all.
    EXPECT_EQ(framesUntil([&] { return help->opacity() < 255; }), 181) << "held";
    EXPECT_EQ(framesUntil([&] { return help->opacity() == 0; }), 29) << "faded";

    tap(part(bar, TOPTAG_MEMBERSHIP));
    EXPECT_EQ(framesUntil([&] { return !find<CMembershipDetailLayout>(); }), 210) << "balloon";

    tap(item(bar, TOPTAG_OPTION));
    const auto* panel = find<CSettingLayer>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(framesUntil([&] { return panel->runningActionCount() == 0; }), 30) << "drop-down";

    // Its close button answers as the finger goes down, a frame before the tap is over.
    press("close_btn.png");
    EXPECT_EQ(framesUntil([&] { return !find<CSettingLayer>(); }), 29) << "drop-down closed";

    // So does a touch away from it.
    tap(item(bar, TOPTAG_OPTION));
    // Lets the 30 frames of sliding in finish, so that only the closing is timed.
    step(40);
    // The finger stays down while the frames are counted, which shows that closing does not wait
    // for its release.
    Input::instance().touchBegan({300, 300});
    step();  // the touch's frame
    EXPECT_EQ(framesUntil([&] { return !find<CSettingLayer>(); }), 30) << "drop-down closed by a touch away";
    Input::instance().touchEnded({300, 300});
    step();
}

TEST_F(TopBars, FreeSpinBadgePrefersTheCustomEvent) {
    user().m_GameKind = core::kSlotGame;
    // Both free spin events are given for this title, so the badge has two counts to choose from.
    user().m_GameType = kTitle;
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(1, kTitle, 100, 25, 0, 0, "");
    auto* badge = scene().addAt(CSuperFreeSpin::create(), {340, 480});
    screenshot("free_spin_badge");
    EXPECT_EQ(find<CVMImageText>()->text(), "25");
    EXPECT_EQ(find<CVMImageText>()->position(), Vec2(160, 13)) << "by its corner, on the background";
    CCustomFreeSpinInfo::sharedInstance()->SetCustomFreeSpinInfo(2, kTitle, 100, 7);
    CCustomFreeSpinInfo::sharedInstance()->SetCustomFreeSpinPlay(true);
    // The badge already exists, so it has to be told to read again; with the custom event in play,
    // its 7 wins over the 25.
    badge->UpdateSpinLeft();
    EXPECT_EQ(find<CVMImageText>()->text(), "7");
}

}  // namespace
