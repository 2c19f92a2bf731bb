#include "server/families/tournament.h"

#include <gmock/gmock.h>

#include "app/lobby/lobby_scene.h"
#include "engine/audio.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "engine/worker.h"
#include "hud/spinathon_badge.h"
#include "hud/spinathon_layout.h"
#include "net/bridges/answers.h"
#include "net/web/downloader.h"
#include "popups/tournament/spinathon.h"
#include "popups/win/big_win.h"
#include "slot/room.h"
#include "slot/slot_base.h"
#include "tests/support/draw_order.h"
#include "tests/support/game/game.h"
#include "ui/image_text.h"
#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;
using enum PopupKind;

namespace {

constexpr int kMachine = 1;
constexpr int kWinningStars = 500;  // beyond any house player
constexpr int kFirstPrizeMultiple = 20;
constexpr int kLive = 1301;
constexpr int kReward = 1303;
constexpr int kResult = 1304;
constexpr int kStanding = 1306;

class Tournament : public test::Game {
protected:
    Tournament() { startInLobby(); }

    void score(int tournamentsAgo, int stars, Money win) {
        arrange([&](server::Books& books, server::Player& self) {
            scoreBigWin(books, runningTournament(books) - tournamentsAgo, self, stars, win);
        });
    }

    void skipToLastSeconds() {
        server::Seconds left = 0;
        server().with([&](server::Books& books) { left = tournamentLeft(books); });
        Clock::advance(std::chrono::seconds(left - 3));
    }

    slot::Room& enterMachine() {
        player.enterMachine(kMachine);
        player.closePopups();
        return *slot::Room::current();
    }

    CPopupBase& show(PopupKind kind, int variant = 0) {
        ui::popupManager().showByKind(kind, variant);
        CPopupBase& popup = player.awaitPopup(kind);
        settle();
        return popup;
    }

    void showEndOfLastTournament() {
        user().SetSpinathonIdx(user().GetSpinathonIdx() - 1);
        show(SpinathonEnd);
    }

    void expectGain(Money chips) {
        settle();
        EXPECT_EQ(account().balance(), m_start + chips);
        EXPECT_EQ(user().m_Coin, m_start + chips);
        EXPECT_EQ(user().m_ServerCoin, m_start + chips);
        EXPECT_EQ(account().adjusted, 0);
    }

    CSpinathonLayout& panel() { return *find<CSpinathonLayout>(); }

    // How many of these requests have gone out so far.
    std::ptrdiff_t sent(int command) {
        const std::string logged = log();
        const std::string line = format("Send Cmd - %d, ", command);
        std::ptrdiff_t count = 0;
        for (auto at = logged.find(line); at != std::string::npos; at = logged.find(line, at + 1)) ++count;
        return count;
    }

    // In a machine, with the badge's asks for the panel counted in m_asked.
    void winStars(int lastRank, int rank) {
        enterMachine();
        ui::observe(&panel(), "USER_SPINATHON_LAYOUT", [this] { ++m_asked; });
        user().SetSpinathonData(9, lastRank, rank);
        core::post("USER_SPINATHON_GET_STAR");
    }

    // A social account's history of two prizes, the older collected and so offered to share.
    void showSharableHistory() {
        score(1, kWinningStars, 1000);
        score(2, kWinningStars, 30'000);
        user().m_IsSingleLogin = false;
        show(Spinathon, CSpinathonPopup::kHistory);
        player.tapOn("btn_collect.png");  // the older one
        settle();
    }

    int m_asked = 0;

    const Money m_start = server::Books::kStartingChips;
};

TEST_F(Tournament, RunsFromABigWinToAPrizeCollectedOnce) {
    score(0, kWinningStars, 3'000'000);
    slot::Room& room = enterMachine();
    const Money win = 500 * room.m_LineBet;
    room.ShareBigHit(500, {});
    player.awaitPopup(BigWin);
    player.await("the badge", [&] { return find<CSpinathonSmallLayout>() != nullptr; });
    EXPECT_TRUE(findNode("500", find<CSpinathonSmallLayout>()));
    for (const char* line : {"BigWin Tournament UPDATE  START", "BigWin Tournament - currentrank : ",
                             "BigWin Tournament - bigwinavg : ", "BigWin Tournament UPDATE  END"})
        EXPECT_THAT(log(), testing::HasSubstr(line));
    const std::string total = std::to_string(kWinningStars + user().GetSpinathonWinStar());
    player.await("the new total", [&] { return findNode(total, find<CSpinathonSmallLayout>()) != nullptr; });
    player.await("the panel", [&] { return !find<CSpinathonSmallLayout>() && panel().isOpen(); });
    EXPECT_TRUE(findNode(total, &panel()));

    const std::int64_t played = user().GetSpinathonIdx();
    skipToLastSeconds();
    player.awaitPopup(SpinathonEnd);
    const Vec2 ok = findNode("btn_ok.png")->worldBoundingBox().center();
    holdReplies(net::Command::SpinathonReward);
    tap(ok);
    tap(ok);
    releaseReplies();
    expectGain((3'000'000 + win) / 2 * kFirstPrizeMultiple);
    EXPECT_EQ(server().requestCount(kReward), 1);
    EXPECT_EQ(user().GetSpinathonIdx(), played + 1);
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
    EXPECT_FALSE(findNode(total, &panel()));
}

TEST_F(Tournament, TheBadgeStaysOnForARiseInRankAndThenAsksForThePanel) {
    winStars(1234, 567);
    wait(1);
    const auto animationScale = [this] { return find<Animation>(find<CSpinathonSmallLayout>())->scale(); };
    EXPECT_FLOAT_EQ(animationScale(), 0.9f) << "the stars";
    screenshot("tournament_badge_stars");
    wait(4);
    EXPECT_TRUE(showsText("1,234"));
    EXPECT_FLOAT_EQ(animationScale(), 0.9f) << "the rise";
    screenshot("tournament_badge_rise");
    wait(2);
    EXPECT_TRUE(showsText("567"));
    wait(1.5f);
    EXPECT_FALSE(find<CSpinathonSmallLayout>());
    EXPECT_EQ(m_asked, 1);
}

// Counted from the frame of the show: the new total at 1.5 s, the rise at 4.0 s with the old rank, the new
// rank 1.5 s later, and the badge gone 4.0 s after the rise, its ask for the panel coming a frame later; a
// popup over the machine holds none of them up, and a badge let out at a feature's end keeps the same beats.
TEST_F(Tournament, TheBadgeKeepsItsTimesToTheFrameUnderAPopupAndAfterAFeature) {
    auto& machine = dynamic_cast<CSlotBase&>(enterMachine());
    ui::observe(&panel(), "USER_SPINATHON_LAYOUT", [this] { ++m_asked; });
    for (const std::string way : {"at once", "under a popup", "after a feature"}) {
        m_asked = 0;
        user().SetSpinathonPreviousStar(2);
        user().SetSpinathonData(9, 1234, 567);
        if (way == "after a feature") machine.LockControls(true);
        core::post("USER_SPINATHON_GET_STAR");
        if (way == "after a feature") {
            wait(1);
            ASSERT_FALSE(find<CSpinathonSmallLayout>());
            machine.LockControls(false);
        }
        int frames = 0;
        for (; !find<CSpinathonSmallLayout>() && frames < 60; ++frames) step();
        ASSERT_TRUE(find<CSpinathonSmallLayout>()) << way;
        if (way == "under a popup") ui::popupManager().ShowPopup(make<CPopupBase>(), PopupKind::News);
        const auto badge = [this] { return find<CSpinathonSmallLayout>(); };
        const auto shows = [&](const char* text) { return badge() && findNode(text, badge()) != nullptr; };
        struct Beat {
            const char* what;
            std::function<bool()> done;
            int frame;
        };
        const std::vector<Beat> beats{
            {"the new total", [&] { return shows("9"); }, 90},
            {"the old rank", [&] { return shows("1,234"); }, 240},
            {"the new rank", [&] { return shows("567"); }, 330},
            {"the badge's end", [&] { return !badge(); }, 480},
            {"the panel, asked for by a deferred notice", [&] { return m_asked == 1; }, 481},
        };
        frames = 0;
        for (const Beat& beat : beats) {
            for (; !beat.done() && frames < 600; ++frames) step();
            EXPECT_EQ(frames, beat.frame) << beat.what << ", " << way;
        }
        ui::popupManager().RemoveAllPopup();
        settle();
    }
}

// The answer to a big win's report reaches the top bar as a refresh one frame after it came, badge or not.
TEST_F(Tournament, TheReportsAnswerAsksForARefreshAFrameLater) {
    enterMachine();
    std::uint64_t answered = 0, refreshed = 0;
    ui::observe(&panel(), "USER_SPINATHON_LAYOUT_UPDATE",
                [&] { refreshed = Director::instance().frameCount(); });
    network().SetSpinathonUpdate(4, 300'000, net::Reply::ownerless([&](CPacketData& reply) {
                                     answered = Director::instance().frameCount();
                                     CSpinathonSmallLayout::OnReceiveSpinathonDataSuccess(panel(), reply);
                                 }));
    player.await("the refresh", [&] { return refreshed != 0; });
    ASSERT_NE(answered, 0u);
    EXPECT_EQ(refreshed - answered, 1u);
}

// The badge's parts stand by the background's middle and its close button by its corner; a second show
// during the first runs its own steps, so the panel is asked for after each.
TEST_F(Tournament, TheBadgeLaysOutItsPartsAndASecondShowRunsBesideTheFirst) {
    winStars(5, 5);
    wait(2);
    Node* body = findNode("spinathon_rankup_bg.png");
    EXPECT_EQ(body->anchorPoint(), Vec2());
    EXPECT_EQ(body->position(), Vec2(515, -276));
    const Vec2 mid = body->contentSize().center();
    std::vector<Vec2> animations, labels;
    for (const Ref<Node>& child : body->children()) {
        if (dynamic_cast<Animation*>(child.get())) animations.push_back(child->position() - mid);
        if (dynamic_cast<Label*>(child.get())) labels.push_back(child->position() - mid);
    }
    EXPECT_EQ(animations, (std::vector<Vec2>{{-150, -125}, {-150, -119}, {-150, -125}}));
    EXPECT_EQ(labels, (std::vector<Vec2>{{50, 38 - mid.y}, {50, 45 - mid.y}}));
    const Node* close = find<ui::Button>(body);
    EXPECT_EQ(close->anchorPoint(), Vec2());
    EXPECT_EQ(close->position(), Vec2(close->contentSize().width / 2,
                                      body->contentSize().height - 2 * close->contentSize().height));

    core::post("USER_SPINATHON_GET_STAR");
    wait(2.5f);
    EXPECT_EQ(m_asked, 1) << "the first show's end";
    wait(2);
    EXPECT_EQ(m_asked, 2) << "the second show's end";
}

// The badge plays the stars won, from the old count to the new total. Its close button hides it at once, but
// its steps go on behind it, and the panel is still asked for when it would have finished.
TEST_F(Tournament, TheBadgePlaysTheStarsWonAndItsCloseButtonLeavesItsStepsRunning) {
    winStars(5, 5);
    user().SetSpinathonWinStar(7);
    user().SetSpinathonPreviousStar(2);
    step(2);
    CSpinathonSmallLayout* badge = find<CSpinathonSmallLayout>();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(findNode("CGamestar7.layers.png", badge)) << "the animation for seven stars";
    EXPECT_FALSE(findNode("CGamestar3.layers.png", badge)) << "the spare one, hidden";
    EXPECT_TRUE(findNode("2", badge)) << "the old count";
    EXPECT_TRUE(tap(findNode("Layout/btn_close.png", badge)));
    EXPECT_FALSE(find<CSpinathonSmallLayout>()) << "closed at once";
    wait(1.5f);
    EXPECT_EQ(user().GetSpinathonPreviousStar(), 9) << "the new total, taken behind the closed badge";
    EXPECT_EQ(m_asked, 0);
    wait(2.5f);
    EXPECT_EQ(m_asked, 1) << "the panel, asked for all the same";
    EXPECT_FALSE(find<CSpinathonSmallLayout>());
}

// The badge's figures are drawn on one line at their full size, however long they run.
TEST_F(Tournament, TheBadgesFiguresKeepTheirFullSizeHoweverLong) {
    winStars(1'234'567, 5);
    user().SetSpinathonPreviousStar(12'345'678);
    step(2);
    const auto expectFullSize = [this](const char* figure) {
        const auto* label = dynamic_cast<const Label*>(findNode(figure, find<CSpinathonSmallLayout>()));
        ASSERT_TRUE(label) << figure;
        EXPECT_EQ(label->lineCount(), 1) << figure;
        EXPECT_EQ(label->textSize(), Label::create(figure, ui::kBoldFont, 24)->textSize()) << figure;
    };
    expectFullSize("12,345,678");
    wait(4);
    expectFullSize("1,234,567");
}

// The badge counts up from the stars that the panel's first answer of each machine visit gives, not from
// what an earlier visit left.
TEST_F(Tournament, EachMachineVisitCountsTheStarsUpAfresh) {
    score(0, kWinningStars, 1000);
    enterMachine();
    player.await("the first answer", [] { return CUserInfo::sharedInstance()->GetSpinathonStar(); });
    EXPECT_EQ(user().GetSpinathonPreviousStar(), kWinningStars);
    user().SetSpinathonPreviousStar(7);
    player.returnToLobby();
    EXPECT_FALSE(user().GetSpinathonStar()) << "cleared with the badge";
    enterMachine();
    player.await("the next visit's first answer",
                 [] { return CUserInfo::sharedInstance()->GetSpinathonStar(); });
    EXPECT_EQ(user().GetSpinathonPreviousStar(), kWinningStars);
}

// Hidden by the player's option, the badge shows nothing but keeps its time: the option taken off meanwhile
// brings the panel out when the badge would have finished, and kept on, the panel is never asked for.
TEST_F(Tournament, TheBadgeKeepsItsTimeUnseenUnderTheHideOption) {
    enterMachine();
    int asked = 0;
    ui::observe(&panel(), "USER_SPINATHON_LAYOUT", [&] { ++asked; });
    struct Case {
        int lastRank;
        float seconds;
        bool keptOn;
    };
    for (const auto& [lastRank, seconds, keptOn] : {Case{1234, 8, false}, {567, 4, false}, {1234, 8, true}}) {
        UserDefaults::instance().setBool("SpinathonHideOption", true);
        user().SetSpinathonData(9, lastRank, 567);
        core::post("USER_SPINATHON_GET_STAR");
        wait(1);
        EXPECT_FALSE(find<CSpinathonSmallLayout>());
        UserDefaults::instance().setBool("SpinathonHideOption", keptOn);
        wait(seconds - 1.2f);
        EXPECT_EQ(asked, 0) << lastRank;
        wait(0.4f);
        EXPECT_EQ(asked, keptOn ? 0 : 1) << lastRank;
        EXPECT_FALSE(find<CSpinathonSmallLayout>());
        asked = 0;
    }
    UserDefaults::instance().setBool("SpinathonHideOption", false);
}

// Stars won during a feature come out once it is over, and so does the panel that the badge then opens; what
// is out when a feature begins goes in until it is over.
TEST_F(Tournament, TheBadgeAndThePanelWaitForAFeatureToEnd) {
    auto& machine = dynamic_cast<CSlotBase&>(enterMachine());
    ASSERT_TRUE(panel().isOpen());
    machine.LockControls(true);
    wait(0.1f);
    EXPECT_FALSE(panel().isOpen()) << "the panel goes in as a feature begins";
    user().SetSpinathonData(9, 1234, 567);
    core::post("USER_SPINATHON_GET_STAR");
    wait(10);
    EXPECT_FALSE(find<CSpinathonSmallLayout>());
    EXPECT_FALSE(panel().isOpen());

    machine.LockControls(false);
    wait(0.1f);
    EXPECT_TRUE(find<CSpinathonSmallLayout>()) << "the stars come out after the feature";
    EXPECT_FALSE(panel().isOpen()) << "and the panel after them";
    machine.LockControls(true);
    wait(0.1f);
    EXPECT_FALSE(find<CSpinathonSmallLayout>()) << "the badge goes in for the next feature";
    wait(10);
    EXPECT_FALSE(find<CSpinathonSmallLayout>());
    EXPECT_FALSE(panel().isOpen());
    machine.LockControls(false);
    wait(5);
    EXPECT_TRUE(showsText("1,234")) << "the badge plays again from the start";
    player.await("the panel", [&] { return !find<CSpinathonSmallLayout>() && panel().isOpen(); });
}

TEST_F(Tournament, OneSatOutInAMachineDoesNotHideTheNextOnesResult) {
    enterMachine();
    skipToLastSeconds();
    wait(12);
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
    score(0, 3, 100'000);
    skipToLastSeconds();
    player.awaitPopup(SpinathonEnd);
}

TEST_F(Tournament, EndsInTheLobbyWhoseClockThenRunsOn) {
    score(0, kWinningStars, 1000);
    skipToLastSeconds();
    player.awaitPopup(SpinathonEnd);
    EXPECT_FALSE(findNode("check box_off.png")) << "a guest has no feed";
    player.tapOn("btn_ok.png");
    expectGain(1000 * kFirstPrizeMultiple);
    wait(2);
    EXPECT_TRUE(showsText("05:59:"));
}

TEST_F(Tournament, NothingIsCollectedBeforeTheResultIsIn) {
    score(0, kWinningStars, 1000);
    show(SpinathonEnd);
    tap(findNode("btn_ok.png"));
    player.await("giving up", [] { return MessageBox::current() != nullptr; });
    EXPECT_EQ(server().requestCount(kResult), 7);
    EXPECT_EQ(server().requestCount(kReward), 0);
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
}

// A result that never comes refreshes the lobby's information wherever the popup stood.
TEST_F(Tournament, AResultThatNeverComesRefreshesTheLobbyInformationInAMachineToo) {
    constexpr int kLobbyInfo = 88;
    score(0, kWinningStars, 1000);
    enterMachine();
    const int before = server().requestCount(kLobbyInfo);
    show(SpinathonEnd);
    player.await("giving up", [] { return MessageBox::current() != nullptr; });
    settle();
    EXPECT_EQ(server().requestCount(kLobbyInfo), before + 1);
}

// The question still waiting its turn goes with the popup.
TEST_F(Tournament, TheEndPopupTakesItsQueuedQuestionAlongWhenItGoes) {
    score(1, kWinningStars, 1000);
    user().SetSpinathonIdx(user().GetSpinathonIdx() - 1);
    holdReplies(net::Command::LobbyInfo);
    ui::network().GetLobbyInfo({});
    ui::popupManager().showByKind(SpinathonEnd);
    player.awaitPopup(SpinathonEnd);
    ui::popupManager().RemoveAllPopup();
    releaseReplies();
    settle();
    EXPECT_EQ(server().requestCount(kResult), 0);
}

// The podium's names hold 50 bytes.
TEST_F(Tournament, APodiumNameIsCutToItsField) {
    score(1, kWinningStars, 1000);
    arrange([](server::Books&, server::Player& self) { self.nickname = std::string(60, 'n'); });
    showEndOfLastTournament();
    screenshot("tournament-end");
    EXPECT_TRUE(showsText(std::string(50, 'n')));
    EXPECT_FALSE(showsText(std::string(51, 'n')));
}

// The live ranking's names hold 50 bytes as the podium's do, a guest's own tournament name too.
TEST_F(Tournament, TheRankingCutsNamesToTheirField) {
    user().m_IsSingleLogin = true;
    std::string accented;
    for (int letter = 0; letter < 30; ++letter) accented += "\u00e9";
    server::Writer live;
    live.bigInt(1).integer(60).integer(7).integer(41).bigInt(2'000'000).shortInt(1);
    live.bigInt(7001).string("").string(accented).integer(3);
    server().answerNext(kLive, live.string(std::string(60, 'g')));
    show(Spinathon);
    EXPECT_TRUE(showsText(accented.substr(0, 50)));
    EXPECT_TRUE(showsText(std::string(50, 'g')));
    EXPECT_EQ(user().GetSpinathonUserName(), std::string(50, 'g'));
}

// The result row, and each place of the podium with its name under the photo and its stars under the name.
TEST_F(Tournament, TheEndPopupLaysOutItsResultAndPodiumOnTheFrame) {
    score(1, kWinningStars, 1000);
    user().m_IsSingleLogin = false;
    showEndOfLastTournament();
    Node* frame = findNode("podium_bg.png");
    const Vec2 mid = frame->contentSize().center();
    std::vector<Vec2> names, stars, row;
    for (const Ref<Node>& child : frame->children()) {
        const auto* label = dynamic_cast<const Label*>(child.get());
        if (!label) continue;
        const Vec2 at = label->position() - mid;
        if (label->font() == "Calibri-Bold")
            names.push_back(at);
        else if (label->fontSize() == 18)
            stars.push_back(at);
        else if (label->fontSize() == 21)
            row.push_back(at);
    }
    EXPECT_EQ(row, (std::vector<Vec2>{{-308, -172}, {-134, -172}, {56, -172}, {273, -172}}));
    EXPECT_EQ(names, (std::vector<Vec2>{{4, 118}, {-126, 86}, {162, 78}}));
    EXPECT_EQ(stars, (std::vector<Vec2>{{13, 93}, {-120, 63}, {170, 55}}));
    // 70 left of and 15 below the share box, at (width - 130, middle - 234), by its corner.
    EXPECT_EQ(findNode("img_check.png")->position() - mid, Vec2(frame->contentSize().width / 2 - 200, -249));
    EXPECT_EQ(findNode("img_check.png")->anchorPoint(), Vec2());
}

TEST_F(Tournament, AFailedShareStillCollectsAndAPrizeOfferedAgainPaysNothing) {
    score(1, kWinningStars, 1000);
    user().m_IsSingleLogin = false;
    phone.social.sharing = desktop::Outcome::Fail;
    showEndOfLastTournament();
    player.tapOn("btn_ok.png");
    player.await("the message", [] { return MessageBox::current() != nullptr; });
    EXPECT_EQ(MessageBox::current()->text(), "Failed to share your Live Spinathon.");
    for (const char* line : {"BigWin Tournament - nickname : ", " CSpinathonEndPopup::OnOkClick() !!"})
        EXPECT_THAT(log(), testing::HasSubstr(line));
    MessageBox::current()->choose(0);
    expectGain(1000 * kFirstPrizeMultiple);

    showEndOfLastTournament();
    player.tapOn("check box_off.png");
    player.tapOn("btn_ok.png");
    expectGain(1000 * kFirstPrizeMultiple);
    EXPECT_EQ(server().requestCount(kReward), 2);
    EXPECT_FALSE(MessageBox::current());
    EXPECT_EQ(tournament::shareDate(20270305), "March 05, 2027");
}

TEST_F(Tournament, HistoryPaysEachRowItsOwnPrizeHoweverThePopupCloses) {
    score(1, kWinningStars, 1000);
    score(2, kWinningStars, 30'000);
    show(Spinathon, CSpinathonPopup::kHistory);
    screenshot("tournament-history");
    for (const char* line : {"HISTORY  START", "BigWin Tournament - count : 2", "HISTORY  END"})
        EXPECT_THAT(log(), testing::HasSubstr(line));
    EXPECT_EQ(findNode("icon_star.png")->scale(), 0.8f);
    EXPECT_EQ(findNode("icon_abw.png")->scale(), 1);
    // A row's columns, a point over its middle for the texts.
    const Node* line = findNode("history_page_line02.png");
    ASSERT_TRUE(line);
    // Rows 53 apart, the last 21 above the list's foot; the page's pictures where the frame's size puts them.
    EXPECT_EQ(line->position().y, 53 - 21);
    EXPECT_EQ(line->parent()->contentSize().height, 2 * 53);
    EXPECT_EQ(findNode("history_page_bg.png")->position(), Vec2(439, 254));
    EXPECT_EQ(findNode("history_page_line01.png")->position(), Vec2(440, 460));
    EXPECT_EQ(find<CScrollView>(findNode("history_page_bg.png")->parent())->getViewSize(), Size(880, 400));
    std::vector<float> columns;
    for (const Label* text : findAll<Label>(line->parent())) {
        if (text->position().y == line->position().y + 1)
            columns.push_back(text->position().x - line->position().x);
    }
    EXPECT_THAT(columns, testing::IsSupersetOf({-326.f, -155.f, -48.f, 95.f, 200.f}));
    EXPECT_EQ(findNode("icon_abw.png")->position().x - line->position().x, 40);
    // Each row's pieces carry tags counted back from its action's: 113 for the first row, 14 more a row.
    std::vector<int> tags;
    for (const auto& piece : line->parent()->children()) tags.push_back(piece->tag());
    EXPECT_THAT(tags, testing::UnorderedElementsAre(101, 106, 107, 108, 109, 110, 111, 112, 113, 115, 120,
                                                    121, 122, 123, 124, 125, 126, 127));
    player.tapOn("btn_collect.png");  // the older one
    settle();
    EXPECT_THAT(log(), testing::HasSubstr("{ OnCollectBtnClick  tag: 127 }"));
    EXPECT_EQ(user().m_CollectableSpinathonCount, 1);
    ASSERT_TRUE(findNode("btn_collect_disable.png"));
    EXPECT_EQ(findNode("btn_collect_disable.png")->tag(), 127);

    holdReplies(net::Command::SpinathonReward);
    player.tapOn("btn_collect.png");
    player.tapOn("btn_collect.png");
    ui::popupManager().RemoveAllPopup();
    releaseReplies();
    expectGain(31'000 * kFirstPrizeMultiple);
    EXPECT_EQ(server().requestCount(kReward), 2);

    show(Spinathon, CSpinathonPopup::kHistory);
    EXPECT_FALSE(findNode("btn_collect.png"));
    EXPECT_EQ(user().m_CollectableSpinathonCount, 0);
}

// What the history collects waits for the close button, which adds both prizes to the balance at once.
TEST_F(Tournament, TwoPrizesCollectedReachTheBalanceTogetherAtTheCloseButton) {
    score(1, kWinningStars, 1000);
    score(2, kWinningStars, 30'000);
    show(Spinathon, CSpinathonPopup::kHistory);
    for (int prize = 0; prize < 2; ++prize) {
        player.tapOn("btn_collect.png");
        settle();
    }
    EXPECT_FALSE(findNode("btn_collect.png"));
    EXPECT_EQ(user().m_Coin, m_start);
    player.tapOn("btn_close.png");
    expectGain(31'000 * kFirstPrizeMultiple);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(Spinathon));
}

// A prize collected once the player has gone on to the live tab leaves the spinner turning while the
// standing is on its way, and the history still comes again for the lobby, which no longer opens on it. A
// collection refused there leaves the spinner turning too, and the prize still to be collected; refused on
// the history itself, it stops the spinner and leaves the row's button.
TEST_F(Tournament, APrizeCollectedFromAnotherTabLeavesTheSpinnerTurning) {
    score(1, kWinningStars, 1000);
    show(Spinathon, CSpinathonPopup::kHistory);
    server().failNext(kReward, server::Error::Internal, 4);
    player.tapOn("btn_collect.png");
    const Node* waiting = findNode(ui::kSpinner);
    ASSERT_TRUE(waiting);
    settle();
    EXPECT_FALSE(waiting->isVisibleInTree());
    EXPECT_TRUE(findNode("btn_collect.png"));
    ui::popupManager().RemoveAllPopup();
    settle();

    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "paid");
        show(Spinathon, CSpinathonPopup::kHistory);
        ASSERT_EQ(user().m_CollectableSpinathonCount, 1);
        if (refused) server().failNext(kReward, server::Error::Internal, 4);  // each try
        holdReplies(net::Command::SpinathonReward);
        player.tapOn("btn_collect.png");
        const Node* spinner = findNode(ui::kSpinner);
        ASSERT_TRUE(spinner);
        player.tapOn("title_tab_live_off.png");
        const std::ptrdiff_t histories = sent(static_cast<int>(net::Command::SpinathonHistory));
        releaseReplies();
        ASSERT_TRUE(network().isInFlight(net::Command::SpinathonLive));
        EXPECT_TRUE(spinner->isVisibleInTree());
        settle();
        EXPECT_FALSE(spinner->isVisibleInTree());
        EXPECT_THAT(log(), testing::HasSubstr("BigWin Tournament LIVE  END"));
        EXPECT_EQ(sent(static_cast<int>(net::Command::SpinathonHistory)), histories + !refused);
        EXPECT_EQ(user().m_CollectableSpinathonCount, refused ? 1 : 0);
        EXPECT_FALSE(findNode("history_page_line02.png")) << "drawn on the page left";
        ui::popupManager().RemoveAllPopup();
        settle();
    }
}

// A share that succeeds while a prize is on its way stops the spinner and leaves its row's button disabled.
TEST_F(Tournament, ASuccessfulShareStopsTheSpinnerAndDisablesItsButton) {
    showSharableHistory();
    ASSERT_TRUE(findNode("btn_share0.png"));
    auto* share = dynamic_cast<ui::Button*>(findNode("btn_share0.png")->parent());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->tag(), 127);

    holdReplies(net::Command::SpinathonReward);
    player.tapOn("btn_collect.png");
    const Node* spinner = findNode(ui::kSpinner);
    ASSERT_TRUE(spinner);
    ASSERT_TRUE(spinner->isVisibleInTree());
    player.tapOn("btn_share0.png");
    player.await("the message", [] { return MessageBox::current() != nullptr; });
    EXPECT_EQ(MessageBox::current()->text(), "Successfully shared your accomplishment.");
    EXPECT_EQ(MessageBox::current()->title(), "Completed");
    EXPECT_FALSE(spinner->isVisibleInTree());
    EXPECT_FALSE(share->isEnabled());
    MessageBox::current()->choose(0);
    releaseReplies();
    settle();
}

// A share that ends after the history has come again greys the button that its row has by then.
TEST_F(Tournament, AShareEndingAfterTheHistoryCameAgainDisablesItsRowsNewButton) {
    showSharableHistory();
    phone.social.sharing = desktop::Outcome::NeverAnswer;
    player.tapOn("btn_share0.png");
    settle();
    player.tapOn("btn_collect.png");
    settle();
    ASSERT_TRUE(findNode("btn_share0.png"));
    const auto* share = dynamic_cast<ui::Button*>(findNode("btn_share0.png")->parent());
    ASSERT_TRUE(share && share->isEnabled());
    hostplugin::FacebookBridgeExport::onPostFeedComplete();
    player.await("the message", [] { return MessageBox::current() != nullptr; });
    EXPECT_EQ(MessageBox::current()->text(), "Successfully shared your accomplishment.");
    EXPECT_FALSE(share->isEnabled());
    MessageBox::current()->choose(0);
}

// A page's answer that comes once the player has gone on to another page leaves the page showing as it is:
// no refresh button of the other page over it, and its own spinner turning while it still waits; so does a
// refusal.
TEST_F(Tournament, AnAnswerForAPageLeftMeanwhileLeavesThePageShowingAsItIs) {
    using enum CSpinathonPopup::Tab;
    score(1, kWinningStars, 1000);
    struct Case {
        net::Command held;
        CSpinathonPopup::Tab start;
        const char* leave;                  // by a tap on that
        CSpinathonPopup::Tab stale, shown;  // the refresh buttons of the page left and of the page now
        bool refused = false;
    };
    for (const auto& [held, start, leave, stale, shown, refused] :
         {Case{net::Command::SpinathonLive, kLive, "title_tab_history_off.png", kRefreshLive,
               kRefreshHistory},
          Case{net::Command::SpinathonLive, kLive, "btn_more.png", kRefreshLive, kBackToLive},
          Case{net::Command::SpinathonHistory, kHistory, "title_tab_live_off.png", kRefreshHistory,
               kRefreshLive},
          Case{net::Command::SpinathonLive, kLive, "title_tab_history_off.png", kRefreshLive, kRefreshHistory,
               true},
          Case{net::Command::SpinathonHistory, kHistory, "title_tab_live_off.png", kRefreshHistory,
               kRefreshLive, true}}) {
        SCOPED_TRACE(format("%s%s", leave, refused ? ", refused" : ""));
        if (refused) server().failNext(net::number(held), server::Error::Internal, 4);  // each try
        holdReplies(held);
        ui::popupManager().showByKind(Spinathon, start);
        CPopupBase& popup = player.awaitPopup(Spinathon);
        const auto item = [&popup](int tag) {
            for (const auto& child : popup.panel()->children()) {
                if (dynamic_cast<const Menu*>(child.get()) && child->childByTag(tag))
                    return child->childByTag(tag);
            }
            return static_cast<Node*>(nullptr);
        };
        const Node* spinner = findNode("loading_ing.png", &popup);
        ASSERT_TRUE(spinner);
        player.tapOn(leave);
        releaseReplies();
        EXPECT_FALSE(item(stale)->isVisible());
        EXPECT_EQ(spinner->isVisibleInTree(), shown != kBackToLive) << "the page's own answer is due";
        settle();
        EXPECT_FALSE(item(stale)->isVisible());
        EXPECT_TRUE(item(shown)->isVisible());
        EXPECT_FALSE(spinner->isVisibleInTree());
        ui::popupManager().RemoveAllPopup();
        settle();
    }
}

TEST_F(Tournament, TheServerPaysNoOtherSumAndCountsARepeatedReportOnce) {
    for (int sent = 0; sent < 2; ++sent) network().SetSpinathonUpdate(4, 300'000, {});
    int stars = 0;
    network().GetSpinathonUserInfo(net::Reply::ownerless(
        [&](CPacketData& reply) { stars = tournament::Status::read(reply).standing.stars; }));
    settle();
    EXPECT_EQ(stars, 4);

    score(1, kWinningStars, 1000);
    bool refused = false;
    tournament::collect(
        {.tournament = user().GetSpinathonIdx() - 1, .prize = 999'999}, false,
        [](const tournament::Prize&) {}, [&] { refused = true; });
    player.await("the refusal", [&] { return refused; });
    EXPECT_EQ(account().balance(), m_start);
}

TEST_F(Tournament, TheRankingShowsThirtyRowsAndReadsOnToThePlayersName) {
    server::Writer live;
    live.bigInt(1).integer(60).integer(7).integer(41).bigInt(2'000'000).shortInt(45);
    // The house's own players show the pictures that come with them too.
    constexpr const char* kMascotPicture = "http://pictures.example/mascot.png";
    for (int row = 1; row <= 45; ++row) {
        if (row == 2)
            live.bigInt(10083).string(kMascotPicture).string("").integer(3);
        else
            live.bigInt(7000 + row).string("file:///etc/passwd").string("").integer(3);
    }
    const std::string fetched = HTTPDownloader::getTemporaryURL(kMascotPicture);
    const std::optional<std::string> picture = Files::instance().readAsset(ui::kSpinner);
    ASSERT_TRUE(picture && writeFileAtomically(fetched, *picture));
    server().answerNext(kLive, live.string("Marguerite"));
    show(Spinathon);
    EXPECT_TRUE(findNode(fetched));
    for (const char* text : {"Marguerite", "41st", "$2M", "21st", "7030", "X     2,000%", "X       500%"})
        EXPECT_TRUE(showsText(text)) << text;
    EXPECT_FALSE(showsText("7031"));
    const auto sizeOf = [this](const char* text) {
        return dynamic_cast<const Label&>(*findNode(text)).fontSize();
    };
    screenshot("tournament-live");
    EXPECT_EQ(sizeOf("41st"), 24);
    EXPECT_EQ(sizeOf("$2M"), 25);
    // The columns of the player's own row and of the ranking below it.
    EXPECT_EQ(findNode("$2M")->position().x, 782);
    EXPECT_EQ(findNode("21st")->position().x, 58);
    const Node* row = findNode("listbox_rankings.png");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->position().x, 228);
    EXPECT_EQ(findNode("Marguerite")->position(), Vec2(235, 399));
    // The ranking's first row 26 below the list's top, its name 208 across and a point low.
    EXPECT_EQ(findNode("7001")->position(), Vec2(208, 55 * 30 - 20 - 1));
    EXPECT_EQ(findNode("7001")->parent()->contentSize().height, 55 * 30 + 6);
    // The live page's prize rows and buttons stand by their lower left corners.
    for (const auto& [picture, at] : {std::pair{"listbox_prize.png", Vec2(460, 116)},
                                      {"btn_more.png", Vec2(547, 39)},
                                      {"btn_refresh.png", Vec2(711, 447)}}) {
        const Node* node = findNode(picture);
        ASSERT_TRUE(node) << picture;
        if (dynamic_cast<const MenuItem*>(node->parent())) node = node->parent();
        EXPECT_EQ(node->position(), at) << picture;
        EXPECT_EQ(node->anchorPoint(), Vec2()) << picture;
    }
    const Node* abw = findNode("icon_abw.png");
    EXPECT_EQ(abw->position(), Vec2(193, 14));
    EXPECT_EQ(find<CVMImageText>()->position(), Vec2(445, 399));
    EXPECT_EQ(dynamic_cast<const Label&>(*findNode("Marguerite")).anchorPoint(), kAnchorCenter);
    // The tabs and the close button stand by their lower left corners, and so does each tab's title.
    for (const auto& [picture, at] : {std::pair{"intab_01.png", Vec2(20.5f, 463)},
                                      {"title_tab_details_off.png", Vec2(545, 463)},
                                      {"btn_close.png", Vec2(824, 514)}}) {
        const Node* node = findNode(picture);
        ASSERT_TRUE(node) << picture;
        node = node->parent();
        EXPECT_EQ(node->position(), at) << picture;
        EXPECT_EQ(node->anchorPoint(), Vec2()) << picture;
    }
    for (const auto& [title, at] : {std::pair{"title_tab_live_on.png", Vec2(95, 39)},
                                    {"title_tab_history_off.png", Vec2(65, 39)},
                                    {"title_tab_details_off.png", Vec2(69, 39)}}) {
        const Node* sprite = findNode(title);
        ASSERT_TRUE(sprite) << title;
        EXPECT_EQ(sprite->position(), at) << title;
        EXPECT_EQ(sprite->anchorPoint(), Vec2()) << title;
    }
    EXPECT_THAT(log(), testing::HasSubstr("CSpinathonPopup:: BigWin Tournament LIVE  END"));

    player.tapOn("btn_more.png");
    for (const char* text : {"4th-50th", "1,001st-5,000th", "X    1,000%", "X      300%", "X        5%"})
        EXPECT_TRUE(showsText(text)) << text;
    screenshot("tournament-prizes");
    // The table's rows are 55 apart from 434 down; ranges stand 21 below a row's line, multipliers 20.
    for (const auto& [text, at] : {std::pair{"4th-50th", Vec2(125, 248)},
                                   {"1,001st-5,000th", Vec2(535, 138)},
                                   {"X    2,000%", Vec2(575, 414)},
                                   {"X      500%", Vec2(575, 304)},
                                   {"X      300%", Vec2(365, 249)},
                                   {"X        5%", Vec2(780, 139)}}) {
        const Node* label = findNode(text);
        ASSERT_TRUE(label) << text;
        EXPECT_EQ(label->position() + Vec2(label->anchorPoint().x == 1 ? -65 : 0, 0), at) << text;
    }

    EXPECT_EQ(findNode("btn_back.png")->parent()->position(), Vec2(650, 37));

    holdReplies(net::Command::SpinathonHistory);
    player.tapOn("title_tab_history_off.png");
    const Node* spinner = findNode(ui::kSpinner);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->zOrder(), 4);
    releaseReplies();
}

// The pages' buttons share one menu over every page, the chosen tab stands over its neighbours, the spinner
// waits on the popup itself where the frame's size puts it, and a row's button is served before its list.
TEST_F(Tournament, ThePopupStacksItsButtonsTabsAndSpinner) {
    using enum CSpinathonPopup::Tab;
    score(1, kWinningStars, 1000);
    holdReplies(net::Command::SpinathonHistory);
    ui::popupManager().showByKind(Spinathon, kHistory);
    CPopupBase& popup = player.awaitPopup(Spinathon);
    // The frame's menu that holds the item of that tag.
    const auto menuHolding = [&popup](int tag) -> const Node* {
        for (const auto& child : popup.panel()->children()) {
            if (dynamic_cast<const Menu*>(child.get()) && child->childByTag(tag)) return child.get();
        }
        return nullptr;
    };
    const Node* buttons = menuHolding(kPrizeTable);
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->zOrder(), 3);
    for (const int tag : {kBackToLive, kRefreshLive, kRefreshHistory}) EXPECT_EQ(menuHolding(tag), buttons);
    for (const auto& [tab, z] : {std::pair{kHistory, 1}, {kLive, 0}, {kDetails, 0}}) {
        ASSERT_TRUE(menuHolding(tab));
        EXPECT_EQ(menuHolding(tab)->zOrder(), z) << tab;
    }
    const Node* spinner = findNode(ui::kSpinner);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->parent(), &popup);
    EXPECT_EQ(spinner->position(), Vec2(880 / 2, 570 / 2));

    releaseReplies();
    settle();
    ASSERT_TRUE(findNode("btn_collect.png"));
    const auto* collect = dynamic_cast<const Layer*>(findNode("btn_collect.png")->parent());
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->touchPriority(), INT_MIN + 1);
    EXPECT_EQ(find<CScrollView>(findNode("history_page_bg.png")->parent())->touchPriority(), 2);
    player.tapOn("title_tab_live_off.png");
    EXPECT_EQ(menuHolding(kLive)->zOrder(), 1);
    EXPECT_EQ(menuHolding(kHistory)->zOrder(), 0);
}

TEST_F(Tournament, ThePanelFollowsTapsAndDragsAndKeepsOutOfTheWay) {
    slot::Room& room = enterMachine();
    const auto expectOpen = [&](bool open, const char* after) {
        wait(0.3f);
        EXPECT_EQ(panel().isOpen(), open) << after;
        EXPECT_EQ(room.m_IsSpinathonShown, open) << after;
    };
    constexpr float kY = 316;
    tap(Vec2{200, 500});
    expectOpen(false, "a tap outside");
    player.tapOn("starball.png");
    expectOpen(true, "a tap on the tab");
    tap(Vec2{200, 500});
    expectOpen(false, "a tap outside the panel that a tap opened");
    EXPECT_FALSE(findNode("starball.png", &panel())) << "the tab keeps the mark it had";
    Node* closeMark = findNode("btn_close.png", &panel());
    ASSERT_TRUE(closeMark);
    tap(closeMark->worldBoundingBox().center());
    expectOpen(true, "a tap on the tab that shows the close mark");
    const Rect body = findNode("spinathon_slide_bg.png")->worldBoundingBox();
    for (Node* button : tappableButtons()) {
        if (findNode("hide_pop.png", button)) continue;
        EXPECT_FALSE(body.intersects(button->worldBoundingBox()));
    }
    drag({500, kY}, {860, kY}, 30);
    expectOpen(false, "a drag to the right");
    drag({920, kY}, {600, kY}, 30);
    expectOpen(true, "a drag to the left");
    int shown = 0;
    ui::observe(&panel(), "USER_SPINATHON_SHOW", [&] { ++shown; });
    drag({700, kY}, {740, kY}, 30);
    expectOpen(true, "a short drag of the open panel that keeps its start on it");
    EXPECT_EQ(shown, 0) << "an open panel that is pushed back open says nothing";
    drag({900, kY}, {600, kY}, 30);
    expectOpen(true, "a drag begun at the open panel's right edge");
    EXPECT_EQ(shown, 1) << "which settles as a drag from the tab does";

    player.tapOn("hide_pop.png");
    EXPECT_TRUE(CSpinathonLayout::isHideOptionOn());
    expectOpen(true, "ticking the option, which folds nothing by itself");
    room.OnSpinathonHide();
    core::post("USER_SPINATHON_GET_STAR");
    core::post("USER_SPINATHON_LAYOUT");
    expectOpen(false, "stars, with the option on");
    EXPECT_FALSE(find<CSpinathonSmallLayout>());
}

// The shut panel is opened by a tap anywhere on the strip of its body left on screen, below its ball too.
TEST_F(Tournament, ATapAnywhereOnTheShutPanelsStripOpensIt) {
    slot::Room& room = enterMachine();
    panel().MoveToHide();
    settle();
    const Rect body = findNode("spinathon_slide_bg.png", &panel())->worldBoundingBox();
    const Rect ball = findNode("starball.png", &panel())->worldBoundingBox();
    const Vec2 below{winSize().width - 60, body.origin().y + 40};
    ASSERT_LT(below.y, ball.origin().y - 20);
    tap(below);
    wait(0.3f);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(room.m_IsSpinathonShown);
}

// A drag of the open panel that carries it off the point where it began, from well left of the tab, slides
// on shut from where it is let go, even left of the middle: 0.1 s, and only then "USER_SPINATHON_HIDE".
TEST_F(Tournament, ADragThatLeavesItsStartBehindSlidesThePanelShut) {
    slot::Room& room = enterMachine();
    constexpr float kY = 316;
    const float width = winSize().width;
    for (const float release : {width - 150, width - 420}) {
        panel().MoveToShow();
        settle();
        ASSERT_TRUE(room.m_IsSpinathonShown);
        const Node* body = findNode("spinathon_slide_bg.png", &panel());
        const float let = release - 50;
        drag({width - 520, kY}, {release, kY}, 30);
        EXPECT_GE(body->position().x, let) << release;
        EXPECT_LT(body->position().x, width - 102) << "on its way" << release;
        EXPECT_EQ(body->opacity(), 255) << release;
        step(4);
        EXPECT_TRUE(room.m_IsSpinathonShown) << "nothing said while it slides" << release;
        wait(0.3f);
        EXPECT_FALSE(panel().isOpen()) << release;
        EXPECT_EQ(body->position().x, width - 102) << release;
        EXPECT_FALSE(room.m_IsSpinathonShown) << release;
    }
}

// A tap slides the panel over in 0.1 s from the frame after the touch's: it arrives on the sixth frame after
// it. Shut, the machine hears of it a frame later; opened, the tab shows its close mark on arrival.
TEST_F(Tournament, ATapSlidesThePanelOverInSixFramesAfterTheTouch) {
    slot::Room& room = enterMachine();
    panel().MoveToShow();
    settle();
    const Node* body = findNode("spinathon_slide_bg.png", &panel());
    const auto closeMarkShows = [this] { return findNode("Layout/btn_close.png", &panel()) != nullptr; };
    for (const float arrival : {winSize().width - 102, winSize().width - 538}) {
        SCOPED_TRACE(arrival);
        const bool opening = arrival == winSize().width - 538;
        const Vec2 at = findNode(opening ? "starball.png" : "spinathon_slide_bg.png", &panel())
                            ->worldBoundingBox()
                            .center();
        Input::instance().touchBegan(at);
        step();
        Input::instance().touchEnded(at);
        step();
        EXPECT_NE(body->position().x, arrival) << "the touch's frame";
        step(5);
        EXPECT_NE(body->position().x, arrival);
        EXPECT_FALSE(closeMarkShows());
        EXPECT_TRUE(room.m_IsSpinathonShown);
        step();
        EXPECT_EQ(body->position().x, arrival);
        EXPECT_EQ(closeMarkShows(), opening) << "shown as the slide ends";
        step();
        EXPECT_EQ(room.m_IsSpinathonShown, opening);
    }
}

// A tap begun on the panel while a tap's slide is under way and let go once it has arrived turns the panel
// back; let go before, it does nothing.
TEST_F(Tournament, ATapBegunWhileThePanelSlidesCountsOnceItHasArrived) {
    slot::Room& room = enterMachine();
    panel().MoveToHide();
    settle();
    const Node* body = findNode("spinathon_slide_bg.png", &panel());
    const Rect tab = findNode("starball.png", &panel())->worldBoundingBox();
    const Vec2 on{winSize().width - 60, tab.center().y};
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early);
        panel().MoveToHide();
        settle();
        Input::instance().touchBegan(on);
        step();
        Input::instance().touchEnded(on);
        step(3);
        ASSERT_GT(body->position().x, winSize().width - 538) << "under way";
        ASSERT_LT(body->position().x, winSize().width - 102);
        Input::instance().touchBegan(on);
        step(early ? 1 : 10);
        Input::instance().touchEnded(on);
        wait(0.3f);
        EXPECT_EQ(panel().isOpen(), early);
        EXPECT_EQ(room.m_IsSpinathonShown, early);
    }
}

// A touch begun on the open panel as a tap slides it shut, where the shut panel no longer lies, is no tap on
// it: let go, the panel stays shut. Begun well left of the tab, it slides shut once more, and the machine
// hears of it again.
TEST_F(Tournament, ATouchThatTheShuttingPanelSlidesFromUnderLeavesItShut) {
    slot::Room& room = enterMachine();
    const float width = winSize().width;
    const Node* body = findNode("spinathon_slide_bg.png", &panel());
    int hidden = 0;
    ui::observe(&panel(), "USER_SPINATHON_HIDE", [&] { ++hidden; });
    for (const auto& [x, hiddenAgain] : {std::pair{width - 300, 1}, {width - 150, 0}}) {
        SCOPED_TRACE(x);
        panel().MoveToShow();
        settle();
        const Vec2 at{x, 316};
        Input::instance().touchBegan(at);
        step();
        Input::instance().touchEnded(at);
        step(2);
        ASSERT_LT(body->position().x, x) << "still under the finger";
        Input::instance().touchBegan(at);
        step(10);
        ASSERT_EQ(body->position().x, width - 102);
        hidden = 0;
        Input::instance().touchEnded(at);
        wait(0.3f);
        EXPECT_FALSE(panel().isOpen());
        EXPECT_FALSE(room.m_IsSpinathonShown);
        EXPECT_EQ(hidden, hiddenAgain);
    }
}

// A spin that starts while a tap slides the panel open shuts it for good: the slide does not carry it back
// over the reels.
TEST_F(Tournament, ASpinShutsThePanelThatATapIsSlidingOpen) {
    slot::Room& room = enterMachine();
    panel().MoveToHide();
    settle();
    const Vec2 tab = findNode("starball.png", &panel())->worldBoundingBox().center();
    tap(tab);
    step(2);
    ASSERT_LT(findNode("spinathon_slide_bg.png", &panel())->position().x, winSize().width - 102)
        << "under way";
    room.OnSpinathonHide();
    wait(0.3f);
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(room.m_IsSpinathonShown);
    EXPECT_TRUE(findNode("starball.png", &panel())) << "and the tab shows its ball";
}

// A drag from the tab carried as far as the panel goes leaves it open, as a shorter one does: only a touch
// that has not moved it is taken for a tap on the open panel.
TEST_F(Tournament, ADragFromTheTabAsFarAsItGoesLeavesThePanelOpen) {
    slot::Room& room = enterMachine();
    panel().MoveToHide();
    settle();
    const Node* body = findNode("spinathon_slide_bg.png", &panel());
    const Vec2 ball = findNode("starball.png", &panel())->worldBoundingBox().center();
    drag(ball, {ball.x - 600, ball.y}, 30);
    EXPECT_EQ(body->position().x, winSize().width - 538) << "held at the open side";
    wait(0.3f);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(room.m_IsSpinathonShown);
    EXPECT_TRUE(findNode("btn_close.png", &panel())->isVisible());
}

// A drag from the tab let go with the panel at its very middle, neither nearer the open side nor the shut
// one, slides on open from there, as from the tab.
TEST_F(Tournament, ADragFromTheTabLetGoAtTheMiddleSlidesOnOpenFromThere) {
    slot::Room& room = enterMachine();
    panel().MoveToHide();
    settle();
    const float middle = winSize().width - 538 + 538 / 2.0f;
    const Node* body = findNode("spinathon_slide_bg.png", &panel());
    const Vec2 ball = findNode("starball.png", &panel())->worldBoundingBox().center();
    drag(ball, {middle + 50, ball.y}, 30);
    EXPECT_EQ(body->position().x, middle) << "still where it was let go";
    step(3);
    EXPECT_LT(body->position().x, middle) << "on its way";
    EXPECT_GT(body->position().x, winSize().width - 538);
    wait(0.3f);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(room.m_IsSpinathonShown);
    EXPECT_TRUE(findNode("btn_close.png", &panel())->isVisible());
}

// While the panel waits for the standing its spinner, at half size, turns once in 2 s; it stops with the
// answer.
TEST_F(Tournament, ThePanelsSpinnerTurnsSlowlyUntilTheStandingIsIn) {
    enterMachine();
    holdReplies(net::Command::SpinathonUserInfo);
    panel().OnUpdateSpinathonLive();
    Node* spinner = findNode("loading_ing.png", &panel());
    ASSERT_TRUE(spinner);
    EXPECT_FLOAT_EQ(spinner->scaleX(), 0.5f);
    const float before = spinner->rotation();
    wait(0.5f);
    EXPECT_NEAR(spinner->rotation() - before, 360 * 0.5f / 2, 1);
    panel().MoveToShow();
    wait(0.1f);
    screenshot("tournament-panel-waiting");
    releaseReplies();
    settle();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(spinner->runningActionCount(), 0);
}

// The tab's ball and close mark and the hide option's check stand by their corners, the average by the
// plate's right edge and the time near its top.
TEST_F(Tournament, ThePanelLaysOutItsTabAndFigures) {
    UserDefaults::instance().setBool("SpinathonHideOption", true);
    CSpinathonLayout* fresh = scene().addChild(CSpinathonLayout::create());
    settle();
    const Node* body = findNode("spinathon_slide_bg.png", fresh);
    const auto byCorner = [&](std::string_view picture) -> std::optional<Vec2> {
        for (const Ref<Node>& child : body->children()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            if (sprite && sprite->texture() && sprite->texture()->path().ends_with(picture))
                return sprite->anchorPoint() == Vec2() ? std::optional(sprite->position()) : std::nullopt;
        }
        return std::nullopt;
    };
    const Size ball = findNode("starball.png", fresh)->contentSize();
    const float ballBottom = body->contentSize().height - ball.height - 57;
    EXPECT_EQ(byCorner("starball.png"), Vec2(ball.width / 2 + 30, ballBottom));
    EXPECT_EQ(byCorner("Layout/btn_close.png"), Vec2(ball.width / 2 + 30, ballBottom + 1));
    EXPECT_EQ(byCorner("select_icon.png"), Vec2(175, 26));
    // Built under the hide option, it starts shut and faint with the check showing, and stays shut when
    // shown.
    fresh->Show();
    settle();
    EXPECT_EQ(body->position(), Vec2(winSize().width - 102, -426));
    EXPECT_EQ(body->opacity(), 150);
    EXPECT_EQ(findNode("starball.png", fresh)->opacity(), 150);
    EXPECT_TRUE(findNode("select_icon.png", fresh)->isVisible());
    Node* plate = findNode("spinathon_mystatus.png", fresh);
    std::vector<float> figures;
    for (const Label* label : findAll<Label>(plate)) figures.push_back(label->position().x);
    EXPECT_THAT(figures, testing::Contains(plate->contentSize().width - 75)) << "the average";
    EXPECT_TRUE(std::ranges::any_of(findAll<Label>(plate), [](const Label* label) {
        return label->fontSize() == 28 && label->position().y == 171;
    })) << "the time";
    // A figure of ten digits, which the plate holds, is set at the figures' size.
    for (Label* figure : findAll<Label>(plate)) {
        if (figure->fontSize() != 20) continue;
        figure->setText("1,234,567,890");
        const Ref<Label> plain = make<Label>(figure->text(), figure->font(), 20);
        EXPECT_EQ(figure->textSize(), plain->textSize()) << figure->position().x;
    }
    fresh->removeFromParent();
}

TEST_F(Tournament, ThePanelsAndThePopupsClocksFirstTickASecondAfterTheyStart) {
    holdReplies(net::Command::SpinathonLive);
    CSpinathonLayout* fresh = scene().addChild(CSpinathonLayout::create());
    step();
    releaseReplies();
    EXPECT_FALSE(findNode(":", fresh)) << "the standing is in, the clock not yet";
    step(59);
    EXPECT_FALSE(findNode(":", fresh)) << "the standing's frame is not the clock's first";
    step();
    EXPECT_TRUE(findNode(":", fresh));
    fresh->removeFromParent();

    // Opened by a notice, before the frame's schedules, and from within them.
    for (const bool fromSchedules : {false, true}) {
        SCOPED_TRACE(fromSchedules);
        if (fromSchedules) {
            scene().scheduleOnce("open", 0, [](float) { ui::popupManager().showByKind(Spinathon); });
        } else {
            postToMain([] { ui::popupManager().showByKind(Spinathon); });
        }
        step();
        const auto* clock = find<CVMImageText>(find<CSpinathonPopup>());
        ASSERT_TRUE(clock);
        step(59);
        EXPECT_EQ(clock->text(), "") << "the opening frame is not the clock's first";
        step();
        EXPECT_THAT(clock->text(), testing::HasSubstr(":"));
        ui::popupManager().RemoveAllPopup();
        settle();
    }
}

// The clock's last tick, at zero, asks for the next standing 60 frames later and for the result 300 frames
// later, under a popup too: both are the panel's own schedules.
TEST_F(Tournament, ThePanelsClockEndsIntoItsTwoAsksOnTimeUnderAPopup) {
    enterMachine();
    settle();
    ui::popupManager().ShowPopup(make<CPopupBase>(), News);
    skipToLastSeconds();
    int frame = 0;
    while (!findNode("00:00:00", &panel()) && frame < 300) {
        step();
        ++frame;
    }
    ASSERT_TRUE(findNode("00:00:00", &panel()));
    const auto spins = [this] { return findNode("loading_ing.png", &panel()) != nullptr; };
    ASSERT_FALSE(spins());
    const auto standings = sent(kStanding);
    const auto results = sent(kResult);
    int spinning = 0, standing = 0, result = 0;
    for (frame = 1; frame <= 320; ++frame) {
        step();
        if (spins() && !spinning) spinning = frame;
        if (sent(kStanding) > standings && !standing) standing = frame;
        if (sent(kResult) > results && !result) result = frame;
    }
    EXPECT_EQ(spinning, 60) << "the ask for the standing";
    EXPECT_EQ(result - standing, 240) << "the ask for the result; both go out a frame after they are made";
    ui::popupManager().RemoveAllPopup();
}

// At 00:00:00 the popup's clock asks for the live standing every 60 frames, under another popup too, but not
// once the refresh button was used.
TEST_F(Tournament, ThePopupsClockAtZeroAsksForTheStandingEverySecondOnTheLiveTabOnly) {
    user().SetSpinathonRemainTime(0);
    show(Spinathon);
    const auto asks = [this] {
        const std::string logged = log();
        const std::string line = format("Send Cmd - %d, ", static_cast<int>(net::Command::SpinathonLive));
        int count = 0;
        for (auto at = logged.find(line); at != std::string::npos; at = logged.find(line, at + 1)) ++count;
        return count;
    };
    const auto framesOfAsks = [&](int frames) {
        std::vector<int> at;
        for (int frame = 1, before = asks(); frame <= frames; ++frame) {
            step();
            if (const int now = asks(); now > before) at.push_back(frame), before = now;
        }
        return at;
    };
    ui::popupManager().ShowPopupTop(make<CPopupBase>(), News);
    ASSERT_TRUE(ui::popupManager().IsExistPopup(News));
    const std::vector<int> at = framesOfAsks(200);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 60);
    EXPECT_EQ(at[2] - at[1], 60);
    ui::popupManager().RemovePopup(News);
    settle();
    player.tapOn("btn_refresh.png");
    settle();
    EXPECT_THAT(framesOfAsks(200), testing::IsEmpty()) << "the refresh button's tab";
    ui::popupManager().RemoveAllPopup();
}

// The popups wait with the panel's spinner; the end popup and the invitation dim in dark grey meanwhile.
TEST_F(Tournament, ThePopupsSpinnersTurnSlowlyWhileTheyWait) {
    score(1, kWinningStars, 1000);
    for (const auto& [held, kind] : {std::pair{net::Command::SpinathonLive, Spinathon},
                                     std::pair{net::Command::SpinathonResult, SpinathonEnd},
                                     std::pair{net::Command::RetentionReward, RetensionSpinathon}}) {
        SCOPED_TRACE(static_cast<int>(held));
        if (kind == SpinathonEnd) user().SetSpinathonIdx(user().GetSpinathonIdx() - 1);
        holdReplies(held);
        ui::popupManager().showByKind(kind);
        CPopupBase& popup = player.awaitPopup(kind);
        Node* spinner = findNode("loading_ing.png", &popup);
        ASSERT_TRUE(spinner && spinner->isVisibleInTree());
        EXPECT_FLOAT_EQ(spinner->scaleX(), 0.5f);
        const float before = spinner->rotation();
        wait(0.5f);
        EXPECT_NEAR(spinner->rotation() - before, 360 * 0.5f / 2, 1);
        if (kind != Spinathon) {
            const Node* dim = kind == SpinathonEnd ? popup.childByTag(CPopupBase::kWaitCoverTag)
                                                   : find<ColorLayer>(findNode("pop_bk.png"));
            ASSERT_TRUE(dim);
            EXPECT_EQ(dim->displayedColor(), (Color4{30, 30, 30, 155}));
        }
        if (kind != RetensionSpinathon)
            screenshot(kind == SpinathonEnd ? "tournament-end-waiting" : "tournament-waiting");
        releaseReplies();
        settle();
        const Node* left = findNode("loading_ing.png", &popup);  // the end popup's went with its cover
        EXPECT_TRUE(!left || !left->isVisibleInTree());
        ui::popupManager().RemoveAllPopup();
        settle();
    }
}

TEST_F(Tournament, TheInvitationFetchesTheHotSlotsWhichLeadToAMachine) {
    show(RetensionSpinathon);
    wait(1);
    EXPECT_TRUE(showsText("9999"));
    EXPECT_THAT(log(),
                testing::ContainsRegex("TEST hotslot1: -?[0-9]+, hotslot2 : -?[0-9]+, hotslot3 : -?[0-9]+"));
    EXPECT_THAT(log(),
                testing::ContainsRegex("TEST userRank: -?[0-9]+, remaintime : [0-9]+:[0-9]{2}:[0-9]{2}"));
    player.closePopups();

    CPopupBase& hot = show(HotSlot);
    std::vector<int> playTags;  // each play button is tagged with its machine's game type
    for (ui::Button* button : findAll<ui::Button>(&hot)) {
        if (findNode("btn_buynow.png", button)) playTags.push_back(button->tag());
    }
    EXPECT_THAT(playTags, testing::ElementsAreArray(user().m_HotSlotType));
    const int before = std::stoi(find<CVMImageText>(&hot)->text());
    wait(4.5f);
    EXPECT_THAT(std::stoi(find<CVMImageText>(&hot)->text()) - before,
                testing::AllOf(testing::Ge(10), testing::Le(19)));
    player.tapOn("btn_buynow.png");
    EXPECT_EQ(user().m_SelectedGameType, user().m_HotSlotType.back());
    player.await("the machine's popup", [] {
        return ui::popupManager().IsExistPopup(SlotDownload) ||
               ui::popupManager().IsExistPopup(MachineSelect);
    });
}

// The invitation's figures count up a step a frame from the frame after the one its answer comes in: the big
// figure and the first label from 1 to 50, the second to its part of 9999, cut to a whole number; then they
// stay.
TEST_F(Tournament, TheInvitationsFiguresCountUpAStepAFrame) {
    holdReplies(net::Command::RetentionReward);
    ui::popupManager().showByKind(RetensionSpinathon);
    CPopupBase& popup = player.awaitPopup(RetensionSpinathon);
    Node* frame = findNode("pop_bk.png", &popup);
    const CVMImageText* big = nullptr;
    for (const CVMImageText* digits : findAll<CVMImageText>(frame))
        if (digits->position() == frame->contentSize().center() + Vec2(50, -30)) big = digits;
    const Node* spinner = findNode("loading_ing.png", &popup);
    ASSERT_TRUE(big && spinner);
    EXPECT_EQ(big->text(), "0");
    releaseReplies();
    ASSERT_TRUE(player.waitUntil([&] { return !spinner->isVisibleInTree(); }, 5));
    const auto labels = [&] {
        std::vector<std::string> shown{big->text()};
        for (const Label* label : findAll<Label>(frame)) shown.push_back(label->text());
        return shown;
    };
    EXPECT_THAT(labels(), testing::ElementsAre("0", "0", "")) << "in the answer's own frame";
    wait(kFrameSeconds);
    for (int frame = 0; frame < 55; ++frame) {
        const int stars = std::min(frame + 1, 50);
        const int rank = static_cast<int>(9999 * (1 - (50 - stars) / 50.0));
        EXPECT_THAT(labels(),
                    testing::ElementsAre(std::to_string(stars), std::to_string(stars), std::to_string(rank)))
            << frame;
        wait(kFrameSeconds);
    }
    ui::popupManager().RemoveAllPopup();
    settle();
}

// A hot machine's count rests, then climbs a tick at a time: the first tick takes it two on, each after that
// one more, to a top 10 to 19 above where it began, where it rests again.
TEST_F(Tournament, TheHotMachinesCountsClimbByTwoThenByOneATick) {
    show(RetensionSpinathon);
    player.closePopups();
    CPopupBase& hot = show(HotSlot);
    const CVMImageText* count = find<CVMImageText>(&hot);
    const int base = std::stoi(count->text());
    const auto climbed = [&] { return std::stoi(count->text()) - base; };
    ASSERT_TRUE(player.waitUntil([&] { return climbed() != 0; }, 5));
    std::vector<int> climb{climbed()};
    for (int frame = 0; frame < 30; ++frame) {
        wait(kFrameSeconds);
        climb.push_back(climbed());
    }
    EXPECT_EQ(climb.front(), 2);
    const int top = climb.back();
    EXPECT_THAT(top, testing::AllOf(testing::Ge(10), testing::Le(19)));
    for (std::size_t tick = 1; tick < climb.size(); ++tick)
        EXPECT_EQ(climb[tick], std::min(climb[tick - 1] + 1, top)) << tick;
}

// The close buttons of both popups take taps on their pictures only: one just beside a picture leaves the
// popup open.
TEST_F(Tournament, OnlyATapOnAReturningPlayersCloseButtonsPictureCloses) {
    for (const PopupKind kind : {RetensionSpinathon, HotSlot}) {
        SCOPED_TRACE(static_cast<int>(kind));
        show(kind);
        const Rect close = findNode("btn_close.png")->worldBoundingBox();
        tap(close.center() - Vec2{close.width / 2 + 10, 0});
        settle();
        EXPECT_TRUE(ui::popupManager().IsExistPopup(kind));
        tap(close.center());
        settle();
        EXPECT_FALSE(ui::popupManager().IsExistPopup(kind));
    }
}

// Hot slots that never came: each box shows the catalogue's picture for an unknown machine, and its play
// button hands game type 0 to the machine check.
TEST_F(Tournament, HotSlotsNeverFetchedShowTheUnknownMachinesPicture) {
    user().m_HotSlotType = {0, 0, 0};
    show(HotSlot);
    screenshot("hottest-slots-unknown");
    EXPECT_THAT(Files::instance().missingAssets(), testing::IsEmpty());
    const Node* thumbnail = findNode("thumb_unknown.png");
    ASSERT_TRUE(thumbnail);
    EXPECT_FALSE(thumbnail->contentSize().isEmpty());
    user().m_SelectedGameType = kMachine;
    player.tapOn("btn_buynow.png");
    EXPECT_EQ(user().m_SelectedGameType, 0);
    EXPECT_FALSE(ui::popupManager().IsExistPopup(HotSlot));
}

// A hot machine's play button clicks once over the sounds already playing, which it leaves on.
TEST_F(Tournament, AHotMachinesPlayButtonClicksOverTheSoundsPlaying) {
    show(RetensionSpinathon);
    player.closePopups();
    show(HotSlot);
    const int playing = core::sound().PlayInstanceSound("sound/Common_Popup.mp3", true);
    std::vector<bool> stillPlaying;  // at each click
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("Common_Click.mp3"))
            stillPlaying.push_back(engine::Audio::instance().isEffectPlaying(playing));
    });
    player.tapOn("btn_buynow.png");
    engine::Audio::instance().setListener({});
    EXPECT_EQ(stillPlaying, std::vector{true});
    EXPECT_FALSE(ui::popupManager().IsExistPopup(HotSlot));
}

// Each part of the two popups stands where the frame puts it: the ball by its corner, the figures right of
// their points, and the three boxes side by side from 152 points in, each with its count and machine.
TEST_F(Tournament, TheInvitationAndTheHottestSlotsLayOutTheirParts) {
    show(RetensionSpinathon);
    Node* frame = findNode("pop_bk.png");
    const Vec2 mid = frame->contentSize().center();
    const auto* ball = find<Animation>(frame);
    EXPECT_EQ(ball->anchorPoint(), Vec2());
    EXPECT_EQ(ball->position() - mid, Vec2(66, -59));
    EXPECT_EQ(findAll<CVMImageText>(frame).front()->position() - mid, Vec2(50, -30)) << "the big figure";
    std::vector<Vec2> labels;
    for (const Label* label : findAll<Label>(frame)) labels.push_back(label->position());
    EXPECT_THAT(labels, testing::IsSupersetOf({Vec2(470, 115), Vec2(480, 60)}));
    EXPECT_EQ(findNode("btn_close.png", frame)->parent()->zOrder(), 1)
        << "the close button, with the figures";
    player.closePopups();

    CPopupBase& hot = show(HotSlot);
    Node* panel = findNode("bg_pop_785.png");
    EXPECT_EQ(findNode("bg_pop_785_inbox.png")->position(), panel->contentSize().center());
    EXPECT_EQ(findNode("img_txt_experience.png")->position(), Vec2(panel->contentSize().width / 2, 60));
    std::vector<Vec2> boxes, counts;
    for (Node* node : findAll<Node>(&hot)) {
        if (node->parent() != panel) continue;
        if (dynamic_cast<CVMImageText*>(node))
            counts.push_back(node->position());
        else if (node == findNode("img_box.png", node))
            boxes.push_back(node->position());
    }
    ASSERT_EQ(boxes.size(), 3u);
    const float step = findNode("img_box.png")->contentSize().width + 5;
    const float y = panel->contentSize().height / 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i], Vec2(152 + i * step, y)) << i;
        EXPECT_EQ(counts[i], boxes[i] + Vec2(50, -73)) << i;
    }
}

// The invitation's two labels stand over its big figure, and each hot machine's picture over the count and
// the button of its box.
TEST_F(Tournament, TheFiguresAndTheMachinesDrawOverTheirNeighbours) {
    const auto drawingOrder = [this](Node* root) {
        return [order = findAll<Node>(root)](const Node* node) {
            return std::ranges::find(order, node) - order.begin();
        };
    };
    show(RetensionSpinathon);
    Node* frame = findNode("pop_bk.png");
    const auto invitation = drawingOrder(frame);
    const CVMImageText* bigFigure = findAll<CVMImageText>(frame).front();
    for (const Label* label : findAll<Label>(frame)) EXPECT_GT(invitation(label), invitation(bigFigure));
    screenshot("returning-invitation");
    player.closePopups();

    show(HotSlot);
    screenshot("hottest-slots");
    Node* panel = findNode("bg_pop_785.png");
    const auto hotSlots = drawingOrder(panel);
    const auto at = [&](Vec2 position) {
        for (Node* node : findAll<Node>(panel)) {
            if (node->parent() == panel && node->position() == position) return node;
        }
        return static_cast<Node*>(nullptr);
    };
    const float step = findNode("img_box.png")->contentSize().width + 5;
    const float y = panel->contentSize().height / 2;
    for (int i = 0; i < 3; ++i) {
        const Vec2 box{152 + i * step, y};
        const Node* machine = at(box + Vec2(0, 75));
        ASSERT_NE(machine, nullptr) << i;
        EXPECT_GT(hotSlots(machine), hotSlots(at(box + Vec2(50, -73)))) << "the count of box " << i;
        EXPECT_GT(hotSlots(machine), hotSlots(at(box - Vec2(0, 136)))) << "the button of box " << i;
    }
}

}  // namespace

// Whatever it waits for, a tournament screen may be left meanwhile, and the late answer finds nobody.
TEST_F(Tournament, EveryScreenMayBeLeftWhileItsAnswerIsOnTheWay) {
    using net::Command;
    score(1, kWinningStars, 1000);
    struct Case {
        Command held;
        PopupKind kind;
        int variant = 0;
    };
    for (const auto& [held, kind, variant] :
         {Case{Command::SpinathonLive, Spinathon, CSpinathonPopup::kLive},
          Case{Command::SpinathonHistory, Spinathon, CSpinathonPopup::kHistory},
          Case{Command::SpinathonResult, SpinathonEnd}, Case{Command::RetentionReward, RetensionSpinathon}}) {
        SCOPED_TRACE(static_cast<int>(held));
        if (kind == SpinathonEnd) user().SetSpinathonIdx(user().GetSpinathonIdx() - 1);
        holdReplies(held);
        ui::popupManager().showByKind(kind, variant);
        player.awaitPopup(kind);
        ui::popupManager().RemoveAllPopup();
        releaseReplies();
        settle();
        EXPECT_FALSE(ui::popupManager().IsExistPopup());
    }

    enterMachine();
    holdReplies(Command::SpinathonUserInfo);
    core::post("USER_SPINATHON_LAYOUT_UPDATE");
    wait(0.5f);
    player.returnToLobby();
    releaseReplies();
    settle();
    EXPECT_FALSE(find<CSpinathonLayout>());
    expectGain(0);
}

// A result without a date is asked for again 3 s (180 frames) after the frame of its reply, under another
// popup too: the retry is the end popup's own schedule, and the question goes out a frame after it is made.
TEST_F(Tournament, TheEndPopupAsksAgain180FramesAfterAnEmptyResultUnderAPopupToo) {
    score(0, kWinningStars, 1000);
    holdReplies(net::Command::SpinathonResult);
    ui::popupManager().showByKind(SpinathonEnd);
    player.awaitPopup(SpinathonEnd);
    ui::popupManager().ShowPopupTop(make<CPopupBase>(), News);
    const int asked = sent(kResult);
    releaseReplies();
    int frames = 0;
    for (; sent(kResult) == asked && frames < 400; ++frames) step();
    EXPECT_EQ(frames, 181);
    ui::popupManager().RemoveAllPopup();
    const int closedAt = sent(kResult);
    for (frames = 0; frames < 400; ++frames) step();
    EXPECT_EQ(sent(kResult), closedAt) << "after the close";
}

// While the hot slots are on their way, the invitation's frame is dimmed at 9 beneath the spinner at 10 in
// its middle; neither takes a touch, so the close button ends the invitation and the hottest slots follow.
TEST_F(Tournament, TheInvitationCanBeClosedWhileItWaits) {
    LobbySceneNew& lobby = *player.inScene<LobbySceneNew>();
    holdReplies(net::Command::RetentionReward);
    lobby.callBackIsSuccess(true);
    player.awaitPopup(RetensionSpinathon);
    Node* frame = findNode("pop_bk.png");
    const auto* dim = find<ColorLayer>(frame);
    ASSERT_TRUE(dim && dim->isVisibleInTree());
    EXPECT_EQ(dim->parent(), frame);
    EXPECT_EQ(dim->zOrder(), 9);
    EXPECT_EQ(dim->convertToWorldSpace({}), Vec2()) << "over the whole window";
    EXPECT_EQ(dim->contentSize(), winSize());
    const Node* spinner = findNode("loading_ing.png", frame);
    ASSERT_TRUE(spinner && spinner->isVisibleInTree());
    EXPECT_EQ(spinner->zOrder(), 10);
    EXPECT_EQ(spinner->position(), frame->contentSize().center());
    player.tapOn("btn_close.png");
    player.awaitPopup(HotSlot);
    releaseReplies();
    settle();
    ui::popupManager().RemoveAllPopup();
    settle();
}

// The lobby queues the hottest slots when the invitation's close button ends it, not when the invitation
// could not fetch them.
TEST_F(Tournament, TheHottestSlotsFollowOnlyAClosedInvitation) {
    LobbySceneNew& lobby = *player.inScene<LobbySceneNew>();
    lobby.callBackIsSuccess(true);
    player.awaitPopup(RetensionSpinathon);
    settle();
    player.tapOn("btn_close.png");
    player.awaitPopup(HotSlot);
    ui::popupManager().RemoveAllPopup();
    settle();

    constexpr int kHotSlots = static_cast<int>(net::Command::RetentionReward);
    const int asked = server().requestCount(kHotSlots);
    server().failNext(kHotSlots, server::Error::Invalid, 4);
    lobby.callBackIsSuccess(true);
    wait(2);
    EXPECT_EQ(server().requestCount(kHotSlots), asked + 4) << "the invitation asked, and again on each error";
    EXPECT_FALSE(ui::popupManager().IsExistPopup());
}

// A popup opens over the whole machine, the top bar's open panel too; the bar itself stands over the bet list
// and its shade.
TEST_F(Tournament, APopupStandsOverTheOpenPanelAndThePanelOverTheBetList) {
    auto& machine = dynamic_cast<CSlotBase&>(enterMachine());
    panel().MoveToShow();
    machine.ShowBetList(true);
    settle();
    ui::popupManager().ShowPopup(CBigWinPopup::create(200, machine.m_LineBet, kMachine, false, 1), BigWin);
    const CPopupBase& popup = player.awaitPopup(BigWin);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(test::drawnOver(popup, *findNode("spinathon_slide_bg.png", &panel())));
    EXPECT_TRUE(test::drawnOver(panel(), *machine.m_BetList));
    EXPECT_TRUE(test::drawnOver(panel(), *machine.m_DarkLayer));
}
