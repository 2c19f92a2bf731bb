/*
 * Runs a signed-in client against a scripted server while time moves on by steps, and checks what
 * becomes of queued requests when replies come late, broken or not at all. Tests script the
 * answers, make requests through network and let frames pass with drain() or wait(). They then
 * read received(), the command numbers that arrived since it was last called, and bodyOf(), a
 * request's content as hex text. Handlers from listen() leave their name in heard, with "failed"
 * behind it if the request was given up; messages to the game collect in posted.
 */
#include <filesystem>

#include "core/jackpot_party.h"
#include "core/notification_center.h"
#include "core/settings.h"
#include "net/socket.h"
#include "tests/net/client_stage.h"

using namespace test;
using net::ReportKind;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Connection : public ClientStage {
protected:
    void SetUp() override { signIn(); }

    // Until the request to be ignored has left and the connection has been replaced.
    void passUntilReconnect() {
        const int before = server.connections();
        for (int frames = 0; server.connections() == before; ++frames) {
            // Bounds the loop when no new connection comes. A fatal assertion in a helper leaves
            // only the helper, so the calling test still goes on to its own checks.
            ASSERT_LT(frames, 60 * 60);
            step();
        }
        CSocketBase::s_unawaited = Command::None;
    }
};

struct Screen : engine::Object {
    bool isReachable() const override { return open; }
    void OnReply(CPacketData& packet) { *value = packet.ReadInt(); }
    bool open = true;
    int* value = nullptr;
};

// Three identical requests wait while their targets meet different fates: the first screen is
// released, the second reports itself unreachable and the third is left alone. Each reply carries
// 5, yet only the last is delivered.
TEST_F(Connection, ReplyReachesOnlyATargetThatIsStillThere) {
    server.always(88, {int32(5)});
    std::array<int, 3> values{};
    std::vector<engine::Ref<Screen>> screens;
    for (int& value : values) {
        screens.push_back(engine::make<Screen>());
        screens.back()->value = &value;
        network.GetLobbyInfo({screens.back().get(), &Screen::OnReply});
    }
    screens[0].reset();
    screens[1]->open = false;
    engine::releaseKeptObjects();
    drain();
    EXPECT_THAT(values, ElementsAre(0, 0, 5));
}

TEST_F(Connection, EveryExchangeTakesTheSameNumberOfFrames) {
    // Holds distinct frame counts, so a size of 1 means that all 300 exchanges took equally long.
    // A reply whose arrival depended on the machine's real speed would add a second value.
    std::set<uint64_t> durations;
    for (int i = 0; i < 300; ++i) {
        const uint64_t start = engine::Director::instance().frameCount();
        network.GetLobbyInfo({});
        while (!network.isIdle()) step();
        durations.insert(engine::Director::instance().frameCount() - start);
        step(6);
    }
    EXPECT_EQ(durations.size(), 1u);
}

// The win joins the bet that is still queued, so batch 338 leaves ahead of the lobby request made
// between them. In its body the count 0002 stands before the entries; the bet 0x10 and the win
// 0x20 fill different 64-bit fields, and a later byte, 00 or 01, tells the kinds apart.
TEST_F(Connection, SpinReportsAreMergedAndOnlyTheFirstHearsTheReply) {
    spin(ReportKind::Bet, 0x10, listen("a"));
    network.GetLobbyInfo({});
    spin(ReportKind::Win, 0x20, listen("b"));
    drain();
    EXPECT_THAT(received(), ElementsAre(338, 88));
    EXPECT_EQ(bodyOf(338), packed("0003 02 0002"
                                  "00000001 0000000000000010 0000000000000000 45 00 00 00 00 00 00000000"
                                  "00000001 0000000000000000 0000000000000020 45 00 00 00 00 01 00000000"));
    EXPECT_THAT(heard, ElementsAre("a"));

    for (int i = 0; i < 60; ++i) spin(ReportKind::Bet, 1);
    drain();
    EXPECT_THAT(received(), ElementsAre(338, 338));
    // Six hex digits skip three bytes, so these four are the count of entries: 0x000a is 10, what
    // is left of 60 reports after a batch of 50.
    EXPECT_EQ(bodyOf(338).substr(6, 4), "000a");
}

// The win merges into the batch ahead of the waiting balance request, which is thereby out of date
// when it leaves. A second 18 settles the matter with both amounts: -100 + 700 = +600.
TEST_F(Connection, ABalanceOvertakenByABatchIsSentAgain) {
    spin(ReportKind::Bet, 100);
    network.UpdateRevisionCoin();
    spin(ReportKind::Win, 700);
    drain();
    EXPECT_THAT(received(), ElementsAre(338, 18, 18));
    EXPECT_EQ(bodyOf(18).substr(0, 16), int64(kBalance + 600));
    EXPECT_EQ(user.m_NextResultSeq, 8001);
}

// Error 7 makes the client send again, up to four times in all. The lobby request succeeds on its
// third try; the friend request uses up its four and its failure handler runs. That failure is
// logged, but nothing is posted.
TEST_F(Connection, ErrorIsResentThreeTimesUnderNewNumbers) {
    server.script(88, {.error = 7}, 2);
    server.script(2031, {.error = 7}, 4);
    network.GetLobbyInfo(listen("lobby"));
    network.AddFriendMe(listen("add"));
    drain();
    const auto requests = server.takeRequests();
    ASSERT_EQ(requests.size(), 3u + 4u);
    for (size_t i = 1; i < requests.size(); ++i) EXPECT_EQ(requests[i].number, requests[i - 1].number + 1);
    EXPECT_THAT(heard, ElementsAre("lobby", "add failed"));
    EXPECT_THAT(posted, IsEmpty());
    EXPECT_THAT(device.webLog, HasSubstr("2031"));
}

TEST_F(Connection, GivingUpGoesUnannouncedWhileADuplicateLoginIsAllowed) {
    server.always(88, {.error = 7});
    user.m_AllowDuplicate = true;
    network.GetLobbyInfo({});
    drain();
    EXPECT_EQ(received().size(), 4u);
    EXPECT_THAT(posted, IsEmpty());
}

TEST_F(Connection, ErrorCodesReachThePlayer) {
    const std::pair<int, const char*> cases[] = {{20, "notice 59"},
                                                 {50, "notice 32"},
                                                 {31, "POPUP_RESTRICTED_COUNTRY"},
                                                 {32, "POPUP_DUPLICATE_ALERT"},
                                                 {44, "LOGIN_DUPLICATE"},
                                                 {7, "POPUP_DISCONNECTION"}};
    // Each pass replaces the standing answer and empties posted, so the cases don't mix. Of these
    // codes only 7 is tried again, hence 4 requests against 1.
    for (const auto& [error, expected] : cases) {
        server.always(88, {.error = error});
        network.GetLobbyInfo({});
        drain();
        EXPECT_THAT(std::exchange(posted, {}), ElementsAre(expected));
        EXPECT_EQ(received().size(), error == 7 ? 4u : 1u);
    }
}

// The reply handler empties the queue and restarts the connection, then reads from its own packet,
// which must therefore outlive the clearing. Clearing also fails the waiting friend request, whose
// failure handler queues a new one; that one must survive and be answered on the new connection.
TEST_F(Connection, HandlersMayClearQueueAndReconnect) {
    network.GetLobbyInfo(net::Reply::ownerless([this](CPacketData& packet) {
        network.OnClearDataPacket();
        network.InitSocket();
        network.OnReConnecte();
        heard.push_back(packet.ReadString());
    }));
    network.AddFriendMe(net::Reply::ownerless({}, [this] { network.DeleteFriendMe(listen("retry")); }));
    server.always(88, {text("still readable")});
    drain();
    EXPECT_THAT(heard, ElementsAre("still readable", "retry"));
}

// The list request is cancelled after it has left, so its answer can still come in while the bet
// waits. The bet must hear its own reply, with no reconnection in between.
TEST_F(Connection, CancelledRequestsReplyIsNotTakenForTheNext) {
    network.GetMachineList(3, 1, listen("list"));
    spin(ReportKind::Bet, 100, listen("bet"));
    while (!network.isInFlight(Command::MachineList)) step();
    network.CancelRequest(Command::MachineList);
    drain();
    EXPECT_THAT(received(), ElementsAre(2001, 337));
    EXPECT_THAT(heard, ElementsAre("list failed", "bet"));
}

TEST_F(Connection, SilenceReconnectsAfterEightSecondsOrTwentyFour) {
    for (const auto& [command, limit] : {std::pair{Command::LobbyInfo, 8}, {Command::DailyBonus, 24}}) {
        ignore(command);
        limit == 8 ? network.GetLobbyInfo(listen("reply")) : network.UpdateDailyBonusGame(1, listen("reply"));
        const int connections = server.connections();
        wait(static_cast<float>(limit));
        EXPECT_EQ(server.connections(), connections);
        const engine::Duration start = engine::Clock::uptime();
        passUntilReconnect();
        EXPECT_LT(engine::Clock::uptime() - start, std::chrono::milliseconds(1200));
        drain();
        EXPECT_THAT(received(), ElementsAre(net::number(command), 10, net::number(command)));
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("reply"));
    }
}

TEST_F(Connection, AnUnansweredRecheckIsTriedAgainOnANewConnection) {
    ignore(Command::LoginRecheck);
    core::post("USER_NETWORK_CHANGE");
    network.GetLobbyInfo(listen("lobby"));
    while (!network.isInFlight(Command::LoginRecheck)) step();
    // The next re-check is answered: let each step wait for its reply, so the stepped clock can't outrun it.
    CSocketBase::s_unawaited = Command::None;
    const engine::Duration start = engine::Clock::uptime();
    drain();
    EXPECT_GE(engine::Clock::uptime() - start, std::chrono::seconds(8));
    EXPECT_THAT(received(), ElementsAre(10, 10, 88));
    EXPECT_THAT(heard, ElementsAre("lobby"));
}

TEST_F(Connection, CountedRequestIsDroppedAfterRepeatedTimeOuts) {
    // The server would ignore 99 of these, far more than the four the client sends before it drops
    // the request. Neither the reply handler nor the failure handler is told.
    ignore(Command::MessageCount, 99);
    network.GetMessageCountInfo(0, listen("count"));
    drain();
    EXPECT_THAT(received(), ElementsAre(2013, 10, 2013, 10, 2013, 10, 2013, 10));
    EXPECT_THAT(heard, IsEmpty());
}

// The fourth silence is followed not by the re-check 10 but by 14, the command that
// AllowDuplication() sends. The extra five seconds give a second LOGIN_DUPLICATE time to show up.
TEST_F(Connection, PurchaseCheckThatKeepsTimingOutIsAbandonedOnce) {
    ignore(Command::CheckBeforePurchase, 99);
    user.SetPurchaseRevisionCheck(true);
    network.CheckBeforePurchase(listen("check"));
    drain();
    wait(5);
    EXPECT_THAT(received(), ElementsAre(17, 10, 17, 10, 17, 10, 17, 14));
    EXPECT_EQ(std::ranges::count(posted, "LOGIN_DUPLICATE"), 1);
    EXPECT_THAT(heard, ElementsAre("check failed"));
    EXPECT_FALSE(user.GetPurchaseRevisionCheck());
}

TEST_F(Connection, HeartbeatFollowsThirtyIdleSecondsButNotInTheBackground) {
    wait(20);
    // Restarts the idle count: 49.5 seconds have passed by the next check, but only 29.5 since
    // this request, so no heartbeat is due yet.
    network.GetLobbyInfo({});
    wait(29.5f);
    EXPECT_THAT(received(), ElementsAre(88));
    server.script(3, {"01"});  // a party the device has not heard of
    wait(1);
    EXPECT_THAT(received(), ElementsAre(3, 38));
    network.ResetHeartbeatTick();
    drain();
    EXPECT_THAT(received(), ElementsAre(3));

    network.m_Paused = true;
    network.GetLobbyInfo({});
    wait(100);
    EXPECT_THAT(received(), IsEmpty());
}

// The end is announced only if the device has a party running, the party is not a personal one and
// the server's flag is not set.
TEST_F(Connection, HeartbeatTellsOfASharedPartyThatHasEnded) {
    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    const struct {
        bool active, personal;
        const char* flag;
        Numbers expected;
        std::vector<std::string> heard;
    } cases[] = {{true, false, "00", {3}, {"JACKPOTPARTY_END"}},
                 {true, true, "00", {3}, {}},
                 {true, false, "01", {3}, {}},
                 {false, false, "00", {3}, {}},
                 {true, false, "", {3}, {"JACKPOTPARTY_END"}}};
    for (const auto& [active, personal, flag, expected, announced] : cases) {
        party.m_PartyActive = active;
        party.m_PersonalParty = personal;
        server.script(3, {flag});
        network.SendHeartBeat();
        drain();
        EXPECT_EQ(received(), expected) << flag;
        EXPECT_EQ(std::exchange(posted, {}), announced) << active << personal << flag;
    }
}

TEST_F(Connection, BrokenConnectionResendsAPokerDealButNotItsWin) {
    const std::tuple<ReportKind, Numbers, const char*> cases[] = {
        {ReportKind::Bet, {510, 10, 510, 18}, "poker"}, {ReportKind::Win, {510, 10, 18}, "poker failed"}};
    for (const auto& [kind, expected, outcome] : cases) {
        server.script(510, {.kind = Answer::HangUp});
        network.VideoPokerSetResult({.room = 1, .game = 2, .kind = kind, .amount = 50, .hands = 1},
                                    listen("poker"));
        drain();
        EXPECT_EQ(received(), expected);
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre(outcome));
    }
}

TEST_F(Connection, BrokenConnectionResendsBetsButNotWinsAndSettlesTheBalance) {
    const struct {
        std::vector<ReportKind> reports;
        Numbers expected;
    } cases[] = {{{ReportKind::Bet}, {337, 10, 337, 18}},
                 {{ReportKind::Win}, {337, 10, 18}},
                 {{ReportKind::Bet, ReportKind::Bet}, {338, 10, 338, 18}},
                 {{ReportKind::Bet, ReportKind::Win}, {338, 10, 18}}};
    // Carried from case to case, as the client's own balance is: relative to kBalance it goes to
    // -30, +470, +410 and +880. One win in a batch is enough to keep the whole batch from being
    // sent again, so in the last case the balance alone tells the server of both reports.
    Money balance = kBalance;
    for (const auto& [reports, expected] : cases) {
        server.script(expected[0], {.kind = Answer::HangUp});
        for (const ReportKind kind : reports) {
            spin(kind, kind == ReportKind::Win ? 500 : 30);
            balance += kind == ReportKind::Win ? 500 : -30;
        }
        drain();
        EXPECT_EQ(received(), expected);
        EXPECT_EQ(bodyOf(18).substr(0, 16), int64(balance));
    }
}

TEST_F(Connection, BadRepliesAreLoggedAndCostNoChips) {
    std::string noise;
    for (int i = 0; i < 3000; ++i) noise += int32(static_cast<int>(i * 2654435761u + 1));
    Money balance = kBalance;
    // The first frame claims a length of 3, less than its own 11 bytes. The second claims 0x2eeb =
    // 12,011, which is right for 11 bytes and 12,000 of noise but more than the 10,240 a frame may
    // hold. The first element is made a std::string so that the list has one type to deduce.
    for (const std::string& frame :
         {std::string("ffff01 00000003 01 0151 00"), "ffff01 00002eeb 01 0151 00" + noise, noise}) {
        server.script(337, {frame, 0, Answer::Raw});
        spin(ReportKind::Win, 500, listen("win"));
        drain();
        EXPECT_THAT(received(), ElementsAre(337, 10, 18));
        EXPECT_EQ(bodyOf(18).substr(0, 16), int64(balance += 500));
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("win failed"));
    }
    EXPECT_THAT(log(), HasSubstr("receive data - false."));

    server.script(337, {"0102", 0, Answer::Truncated});
    CSocketBase::s_unawaited = Command::SlotResult;
    spin(ReportKind::Win, 500);
    drain();
    EXPECT_THAT(received(), ElementsAre(337, 10, 18));
    EXPECT_EQ(bodyOf(18).substr(0, 16), int64(balance + 500));
    EXPECT_THAT(log(), HasSubstr("CGameNetwork::OnSocketClose"));
}

TEST_F(Connection, QueueOutlastsALostNetwork) {
    device.facts["getNetworkStatus"] = 0;
    network.GetLobbyInfo(listen("lobby"));
    wait(1);
    EXPECT_THAT(posted, ElementsAre("POPUP_DISCONNECTION"));

    device.facts["getNetworkStatus"] = 2;
    core::post("USER_NETWORK_CHANGE");
    drain();
    EXPECT_THAT(received(), ElementsAre(10, 88));
    EXPECT_THAT(heard, ElementsAre("lobby"));
}

TEST_F(Connection, RefusedPortsAreReportedAndLeaveNoDescriptorOpen) {
    const auto descriptors = [] {
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
    };
    core::settings().gamePorts.pop_back();
    const auto before = descriptors();
    network.InitSocket();
    for (int attempt = 0; attempt < 5; ++attempt) network.ConnectSocket();
    drain();
    // Fewer, not equal: InitSocket() gave up the signed-in connection, and five refused attempts
    // must add nothing in its place. The listing's own descriptor counts in both totals and
    // cancels out.
    EXPECT_LT(descriptors(), before);
    EXPECT_THAT(posted, Contains("POPUP_DISCONNECTION"));
    EXPECT_FALSE(network.Login());
}

TEST_F(Connection, LogOutSendsTheBalanceFirstAndStaysDisconnected) {
    network.LogOut();
    network.GetLobbyInfo(listen("late"));
    drain();
    EXPECT_THAT(received(), ElementsAre(18, 2));
    EXPECT_THAT(heard, ElementsAre("late failed"));
    EXPECT_FALSE(network.m_Connected);
}

}  // namespace
