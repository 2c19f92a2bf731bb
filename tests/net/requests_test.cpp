/*
 * Checks, request by request, what a signed-in client sends and what it does with the answers. A
 * large table pins down the bytes of the builders and whether a second call replaces a waiting
 * request or queues behind it; the tests after it cover guards, order in the queue and the effects
 * of replies on balance, keystore and popups. Builders only put requests in the queue, so nothing
 * reaches the server until drain() or step() lets frames pass. That is why several calls in a row
 * can meet in the queue.
 */
#include "core/jackpot_party.h"
#include "core/win_ratio.h"
#include "engine/user_defaults.h"
#include "tests/net/client_stage.h"

using namespace test;
using net::ReportKind;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Requests : public ClientStage {
protected:
    void SetUp() override { signIn(); }

    // Plays the case of a receipt found in the keystore, with the network's own callbacks in place
    // of a shop's. The answer is a standing one because some errors make the client send the
    // request again.
    void reportLeftoverPurchase(Answer answer) {
        device.keystore["RECEIPT"] = "receipt";
        server.always(92, answer);
        network.UpdatePurchase({}, {&network, &CGameNetwork::OnUpdatePurchaseCallback,
                                    &CGameNetwork::OnUpdatePurchaseCallbackFailed});
        drain();
    }
};

// Each builder is called twice, which shows whether the second request replaces the first.
TEST_F(Requests, EveryBuilderSendsItsBytes) {
    // The values are the numbers of requests expected from two calls, and the loop below compares
    // them directly with what the server got.
    enum Sends { Single = 1, Queued = 2 };
    CGameNetwork& n = network;
    const std::vector<int64_t> indices{5, 6};
    // One letter keeps the expected bytes short: a text is a 16-bit length that counts the closing
    // zero, then the letters, then the zero, so "t" becomes 0002 74 00.
    user.m_DeviceToken = "t", user.m_AppVersion = "v", user.m_DeviceModel = "m", user.m_OsVersion = "o";
    // Both values turn up in the bodies of commands 17 and 18, as 00000003 and 00000045 (69),
    // behind the balance 0x186a0 = 100,000.
    user.m_GameKind = core::kSlotGame, user.m_GameType = 69;
    const struct {
        int command;
        Sends sends;
        std::function<void()> build;
        // The body without the player index that comes first in each of these requests. Arguments
        // are chosen to show the width of their fields: 5 is written as 05, 00000005 or
        // 0000000000000005. SpecialBonusChipInfo(300, 6) gives 2c 06, because 300 is 0x12c and
        // only its low byte fits the field.
        const char* body;
    } builders[] = {
        {7, Single, [&] { n.UpdateDeviceInfo(); }, "00027400 00027600 00 02 00026d00 00026f00"},
        {5, Queued, [&] { n.UpdateUserInfo(15, 6); }, "0f 00000006 02"},
        {88, Queued, [&] { n.GetLobbyInfo({}); }, "02 01"},
        {95, Queued, [&] { n.IncreaseExp(9, {}); }, "09"},
        {84, Queued, [&] { n.UpdateDailyStamp({}); }, "02"},
        {97, Single, [&] { n.UpdateDailyBonusGame(5, {}); }, "00000005 02 01"},
        {96, Single, [&] { n.UpdateEventDailyBonusGame(5, 6, {}); }, "00000005 0000000000000006"},
        {2051, Single, [&] { n.GetMysteryBoxReward(3, {}); }, "03"},
        {2056, Single, [&] { n.OnGetWelcomeBackReward(5, {}); }, "00000005 02"},
        {2068, Single, [&] { n.GetPushOnReward({}); }, ""},
        {2062, Single, [&] { n.sendTutorialFinish(); }, ""},
        {36, Single, [&] { n.GetPushJackpotPartyInfo(); }, ""},
        {37, Queued, [&] { n.GetJackpotPartyRanking({}); }, ""},
        {2053, Single, [&] { n.CheckMembershipLevelUp({}); }, ""},
        {73, Queued, [&] { n.GetBonusRemainDate({}); }, ""},
        {4, Single, [&] { n.GetUserInfo(); }, ""},
        {6, Single, [&] { n.GetUserCoinAdd(); }, ""},
        {9, Single, [&] { n.RequestPushOn(); }, ""},
        {380, Single, [&] { n.RequestIndividualSlotBoost(); }, ""},
        {3, Single, [&] { n.SendHeartBeat(); }, ""},
        {13, Queued, [&] { n.BlockDuplication(); }, ""},
        {14, Queued, [&] { n.AllowDuplication(); }, ""},
        {8, Single, [&] { n.SendGMTtimeZone(9, "c"); }, "00000009 00026300"},
        {38, Single, [&] { n.GetJackpotPartyInfo(); }, "02"},
        {2052, Single, [&] { n.UpdateMembershipLevelUp(4, {}); }, "04"},
        {2011, Queued, [&] { n.SetPushNotification(true, {}); }, "00027400 01"},
        {2015, Single, [&] { n.GetResourceInfo(); }, "00000001"},
        {17, Single, [&] { n.CheckBeforePurchase({}); }, "00000000000186a0 00000003 00000045 02"},
        {18, Single, [&] { n.UpdateRevisionCoin(); }, "00000000000186a0 00000003 00000045 02"},
        {92, Queued,
         [&] {
             // The 03 between the third and the fourth text does not come from the arguments. Both
             // calls are sent, so a second purchase does not push out one that is waiting.
             n.UpdatePurchase({"p", "o", "r", "s", 1, 6}, {});
         },
         "00027000 00026f00 00027200 03 00027300 01 0000000000000006"},
        {2066, Queued, [&] { n.GetPurchaseList(3, {}); }, "03"},
        {2012, Queued, [&] { n.GetRecommandPurchase({}); }, "02"},
        {2067, Single, [&] { n.GetUserCouponInformation({}); }, ""},
        {2103, Queued, [&] { n.GetSpecialOfferInfo(Command::SpecialOffer, 3, {}); }, "03"},
        {2107, Single, [&] { n.GetSeasonOfferInfo(Command::SeasonOffer, 3, {}); }, "03"},
        {2108, Single, [&] { n.GetPushPurchaseInfo({}); }, "02"},
        {2021, Single, [&] { n.UpdateAdvertiseId("a"); }, "00026100 02"},
        {2022, Single, [&] { n.CheckEventCode("a"); }, "00026100"},
        {2023, Single, [&] { n.GetEventCoin(5); }, "0000000000000005"},
        {2024, Single, [&] { n.CheckFanpageLike(true); }, "01"},
        {2058, Single, [&] { n.CheckShareType(5, {}); }, "05 07"},
        {2059, Single, [&] { n.CheckShareCode("a"); }, "00026100"},
        {2064, Single, [&] { n.CheckPushCode("a", 1); }, "00026100 01"},
        {2063, Single, [&] { n.CheckPromoCode("", {}); }, "000100"},
        {2020, Queued, [&] { n.UpdateShareChips("a"); }, "00026100"},
        {301, Queued, [&] { n.SlotLogin(5, 6, {}); }, "0003 00000005 06 00000000000186a0 02"},
        {303, Queued, [&] { n.SlotExit(5, 6, 0); }, "0003 00000005 0000000000000006"},
        {305, Single, [&] { n.UpdatePushJackpotParty(5, 6); }, "00000005 06 02"},
        {312, Queued, [&] { n.SlotHeartBeat(5, 6, {}); }, "00000005 06"},
        {321, Queued,
         [&] {
             // This row leaves tier unset and its body ends with 02. The next row sets tier to 0
             // and gets one more byte, so a tier of zero is not the same as none.
             n.SlotJackPotMoney({5, 6, 7, 8, "c", true}, {});
         },
         "0000000000000005 06 0000000000000007 0000000000000008 00026300 01 02"},
        {321, Queued, [&] { n.SlotJackPotMoney({.tier = 0}, {}); },
         "0000000000000000 00 0000000000000000 0000000000000000 000100 00 02 00"},
        {393, Queued, [&] { n.GetCustomFreeSpinEvent(5, 6, 7, {}); }, "00000005 00000006 00000007"},
        {396, Queued, [&] { n.CheckCustomFreeSpinEvent({}); }, ""},
        {395, Queued, [&] { n.ExitCustomFreeSpinEvent(); }, ""},
        {398, Single, [&] { n.GetSuperFreeSpinEvent({}); }, ""},
        {397, Queued, [&] { n.ExitSuperFreeSpinEvent(5); }, "00000005"},
        {23, Single, [&] { n.SpecialBonusChipInfo(300, 6, {}); }, "2c 06"},
        {24, Single, [&] { n.OnGetSpecialBonusChip({}); }, "02"},
        {21, Single, [&] { n.OnGetGamingVoucher(5, 6, {}); }, "0000000000000005 02 0000000000000006"},
        {2001, Single, [&] { n.GetMachineList(3, 6, {}); }, "03 06"},
        {2057, Single, [&] { n.GetMachineListExt(3, 6, {}); }, "03 06"},
        {15, Single, [&] { n.GetVIPMachineInfo(5, {}); }, "00000005"},
        {19, Single, [&] { n.GetVIPLobbySlotTypes({}); }, "02"},
        {2044, Queued, [&] { n.GetSlotPopularSortOrder({}); }, "02"},
        {2033, Single, [&] { n.GetJackpotInfo({}); }, ""},
        {501, Queued, [&] { n.VideoPokerLogin(5, {}); }, "00000005"},
        {510, Queued,
         [&] {
             // Room, game, kind, amount and hands go out in this order, with a win as 01 and the
             // amount in 64 bits. In the row for VideoPokerMypot, INT64_MAX comes out as
             // 0x12a05f200 = 5,000,000,000, the limit that the player's m_VideoPokerMyPotMax holds
             // after a login.
             n.VideoPokerSetResult({6, 3, ReportKind::Win, 7, 8, 9}, {});
         },
         "0005 00000006 03 01 0000000000000007 00000008 02 00000009"},
        {503, Queued, [&] { n.VideoPokerExit(6, 3, 0); }, "0005 00000006 03"},
        {506, Queued, [&] { n.VideoPokerJackpot(5, 6, 7, "c", {}); },
         "00000005 00000006 0000000000000007 00026300 02"},
        {526, Queued, [&] { n.VideoPokerMypot(5, 6, INT64_MAX, "c", {}); },
         "00000005 00000006 000000012a05f200 00026300 02"},
        {91, Queued, [&] { n.SendBigWinNotification(6, 5, 7, "w", {}); },
         "00000006 05 0000000000000007 00027700"},
        {2003, Queued, [&] { n.GetMessageInfo(5, {}); }, "00000005"},
        {2013, Single, [&] { n.GetMessageCountInfo(5, {}); }, "00000005"},
        {2004, Single, [&] { n.GetSendGiftList(-1, 20, {}); }, "01 ffffffffffffffff 00000014"},
        {2005, Single, [&] { n.SendGift(5, 4, {}); }, "00076d6f62696c6500 0000000000000005 04"},
        {2014, Queued, [&] { n.SendGiftToAll(4, indices, {}); },
         "00076d6f62696c6500 04 0002 0000000000000005 0000000000000006"},
        {2060, Single, [&] { n.GetCollectGiftInfo({}); }, ""},
        {2008, Queued, [&] { n.CollectGift(5, {}); }, "0000000000000005"},
        {2061, Single, [&] { n.CollectGiftAll(indices, {}); }, "00000002 0000000000000005 0000000000000006"},
        {2035, Single, [&] { n.GetNewVmcFriendList(true, 5, 6, {}); }, "00000001 00000005 00000006"},
        {12, Single, [&] { n.GetVmcInviteFriendList(5, 6, {}); }, "00000005 00000006"},
        {11, Queued, [&] { n.GetVmcFriendList(5, 6, {}); }, "00000005 00000006"},
        {2036, Single, [&] { n.RequestFriendList(5, 6, {}); }, "0000000000000005 00000006"},
        {2047, Single, [&] { n.RequestFriend(5, {}); }, "0000000000000005 01"},
        {2037, Single, [&] { n.AnswerFriendRequest(5, false, {}); }, "0000000000000005 00"},
        {2042, Queued, [&] { n.DeleteFriend(5, {}); }, "0000000000000005"},
        {2038, Queued, [&] { n.FindFriend(5, {}); }, "0000000000000005"},
        {2030, Single, [&] { n.GetFriendMeList(5, 6, {}); }, "00000001 0000000000000005 00000006"},
        {2031, Single, [&] { n.AddFriendMe({}); }, ""},
        {2032, Single, [&] { n.DeleteFriendMe({}); }, ""},
        {2049, Single, [&] { n.BanFriendMeUser(5, {}); }, "0000000000000005"},
        {2054, Single, [&] { n.GetUserProfile(5, {}); }, "0000000000000005"},
        {2029, Single,
         [&] {
             n.UpdateUserProfileInfo({"n", "m", "x", 30, 2}, {});
         },
         "00026e00 00026d00 00027800 0000001e 00000002"},
        {2034, Queued, [&] { n.GetPhotoUploadKey({}); }, ""},
        {2043, Queued, [&] { n.DeleteProfilePhoto({}); }, ""},
        {2039, Queued, [&] { n.RequestDeviceMoveKey({}); }, ""},
        {2046, Queued, [&] { n.CheckSwitchDevice({}); }, ""},
        {1306, Queued, [&] { n.GetSpinathonUserInfo({}); }, ""},
        {1301, Single, [&] { n.GetSpinathonLive({}); }, ""},
        {1302, Single, [&] { n.GetSpinathonHistory({}); }, ""},
        {1303, Queued, [&] { n.SetSpinathonReward(5, 6, true, {}); }, "0000000000000005 0000000000000006 01"},
        {1304, Queued, [&] { n.GetSpinathonResult(5, {}); }, "0000000000000005"},
        {1305, Queued, [&] { n.SetSpinathonUpdate(5, 6, {}); }, "05 0000000000000006"},
        {70, Single, [&] { n.OnRetensionRewardData({}); }, "02"},
    };
    // Both calls are made before a frame passes, so the second finds the first still queued. The
    // count has to match exactly, which also means that the server's default answers may set off
    // no further request. A wrong count ends the test, since requests[0] might not exist.
    for (const auto& [command, sends, build, body] : builders) {
        build();
        build();
        drain();
        const auto requests = server.takeRequests();
        ASSERT_EQ(std::ssize(requests), sends) << command;
        EXPECT_EQ(requests[0].command, command);
        EXPECT_EQ(requests[0].body, int64(kUserIdx) + packed(body)) << command;
    }
}

// Two requests that replace or refuse each other in the queue behave differently once the first
// has left. The live query waits for a second turn and both handlers are answered. The invite list
// returns false instead, and the refused handler hears nothing, not even a failure.
TEST_F(Requests, ARequestInFlightIsNeitherReplacedNorDoubled) {
    network.GetSpinathonLive(listen("live"));
    while (!network.isInFlight(Command::SpinathonLive)) step();
    EXPECT_TRUE(network.GetSpinathonLive(listen("live again"))) << "waits behind the one in flight";
    drain();
    EXPECT_THAT(received(), ElementsAre(1301, 1301));

    network.GetVmcInviteFriendList(0, 10, listen("invite"));
    while (!network.isInFlight(Command::InviteFriendList)) step();
    EXPECT_FALSE(network.GetVmcInviteFriendList(0, 10, listen("refused")));
    drain();
    EXPECT_THAT(received(), ElementsAre(12));
    EXPECT_THAT(heard, ElementsAre("live", "live again", "invite"));
}

TEST_F(Requests, SeasonOfferReplacesOnlyASeasonOffer) {
    network.GetSpecialOfferInfo(Command::SpecialOffer, 2, listen("special"));
    network.GetSeasonOfferInfo(Command::SeasonOffer, 2, listen("season"));
    // Carries the special offer's command but still goes through the season builder, so it takes
    // the place of the waiting season offer and leaves the special one alone. The replaced handler
    // is dropped without a word.
    network.GetSeasonOfferInfo(Command::SpecialOffer, 2, listen("special again"));
    drain();
    EXPECT_THAT(received(), ElementsAre(2103, 2103));
    EXPECT_THAT(heard, ElementsAre("special", "special again"));
}

TEST_F(Requests, AFacebookPlayersGiftsGoInTheirName) {
    // A player with a single login sends the text "mobile" where this one sends the user id, as
    // the table above shows for the same commands.
    user.m_IsSingleLogin = false;
    user.m_UserId = "fb1";
    network.SendGift(5, 4, {});
    network.SendGiftToAll(1, {}, {});
    network.CollectGiftAll({}, {});
    drain();
    EXPECT_THAT(received(), ElementsAre(2005, 2014, 2061));
    EXPECT_EQ(bodyOf(2005), packed(text("fb1") + int64(5) + "04"));
    // The count is written even when it is zero, in two bytes here and in four for
    // CollectGiftAll().
    EXPECT_EQ(bodyOf(2014), packed(text("fb1") + "01 0000")) << "no friends, no indices";
    EXPECT_EQ(bodyOf(2061), int32(0));
}

TEST_F(Requests, LogOutWithNoResultsAheadOfTheBalanceSendsOnlyItself) {
    // Signing in leaves the next result number one ahead of the server's revision, which makes
    // LogOut() send the balance first. With both equal there is nothing to settle.
    user.m_NextResultSeq = user.m_ServerRevision;
    EXPECT_TRUE(network.LogOut());
    drain();
    EXPECT_THAT(received(), ElementsAre(2));
    EXPECT_FALSE(network.LogOut()) << "signed out";
}

TEST_F(Requests, DeviceRegistrationGoesOutBeforeAnyLogin) {
    // Lets the connection open without a re-check, which would otherwise be the first request to
    // arrive.
    network.m_FreshLogin = true;
    network.InitSocket();
    network.ConnectSocket();
    // The id is cut to 127 characters, so 200 letters arrive as 127 with a closing zero behind
    // them.
    device.facts["getDeviceId"] = std::string(200, 'd');
    network.RegisterDevice(5, "key", listen("moved"));
    drain();
    EXPECT_EQ(server.takeRequests().at(0).body,
              int64(5) + text("key") + text(std::string(127, 'd')) + int32(2));
    EXPECT_THAT(heard, ElementsAre("moved"));
}

TEST_F(Requests, ReportsMoveTheConfirmedBalance) {
    EXPECT_FALSE(network.SlotSetTotalResult({.bet = 100, .entry = 1}, {})) << "an earlier machine's";
    EXPECT_FALSE(network.VideoPokerSetResult({.entry = 1}, {}));
    EXPECT_TRUE(network.isIdle());

    // The bet of 100 is counted in m_SlotTotalBet and sent to the server, but in this spin mode it
    // is not taken from the confirmed balance.
    network.SlotSetTotalResult({5, 100, 0, 6, net::SpinMode::CustomFreeSpin, 7, 1, ReportKind::Bet, 8}, {});
    drain();
    EXPECT_THAT(received(), ElementsAre(337));
    EXPECT_EQ(bodyOf(337),
              packed("0003 02" + int32(5) + int64(100) + int64(0) + "06 70 01 00 07 00" + int32(8)));
    EXPECT_EQ(user.m_ServerCoin, kBalance) << "the event pays the bet";
    EXPECT_EQ(CWinRatio::sharedInstance()->m_SlotTotalBet, 100);

    // The confirmed balance moves as soon as the report is made, before any frame passes. A pot
    // one above the maximum counts as the maximum, so the sum is 7 + m_SlotMyPotMax.
    network.SlotJackPotMoney({.win = 7, .myPot = user.m_SlotMyPotMax + 1}, {});
    EXPECT_EQ(user.m_ServerCoin, kBalance + 7 + user.m_SlotMyPotMax);
}

// The return value tells whether the request was queued. Here the waiting request stays and the
// new one is turned away, so each command arrives once.
TEST_F(Requests, BuildersThatAGuardStopsSaySo) {
    network.m_LoggedIn = false;
    EXPECT_FALSE(network.UpdateDeviceInfo()) << "signed out";
    network.m_LoggedIn = true;
    EXPECT_TRUE(network.UpdateDeviceInfo());
    EXPECT_FALSE(network.UpdateDeviceInfo()) << "one is queued";
    EXPECT_TRUE(network.GetResourceInfo());
    EXPECT_FALSE(network.GetResourceInfo()) << "one is queued";
    drain();
    EXPECT_THAT(received(), ElementsAre(7, 2015));
}

TEST_F(Requests, PurchaseCheckJumpsAQueuedPurchaseAndNeedsChipsOrAnOffer) {
    user.m_ServerCoin = 0;
    EXPECT_FALSE(network.CheckBeforePurchase(listen("refused")));
    // With no chips the check is refused; an offer type lets it through even so.
    user.SetOfferType(4);
    network.GetLobbyInfo(listen("lobby"));
    network.UpdatePurchase({}, {});
    network.CheckBeforePurchase(listen("replaced"));
    // Takes the place of the check before it, whose handler then stays silent. The check also goes
    // to the front, so 17 leaves before the lobby request as well as before the purchase.
    network.CheckBeforePurchase(listen("check"));
    drain();
    EXPECT_THAT(received(), ElementsAre(17, 88, 92));
    EXPECT_THAT(heard, ElementsAre("check", "lobby"));
}

// Error 7 leaves the receipt in the keystore for another try and logs the code with the balance.
// Error 2 is final: the receipt goes and no chips are added. A good reply adds its 900 to both
// balances and clears the receipt, and command 14 is the last to be sent.
TEST_F(Requests, LeftoverPurchaseIsKeptUntilCreditedOrRefusedForGood) {
    reportLeftoverPurchase({.error = 7});
    EXPECT_EQ(device.keystore["RECEIPT"], "receipt");
    EXPECT_THAT(device.webLog, HasSubstr(R"("action_info":"ERROR(Fail):7/100000")"));
    reportLeftoverPurchase({.error = 2});
    EXPECT_EQ(device.keystore["RECEIPT"], "");
    EXPECT_EQ(user.m_Coin, kBalance);

    // Discards what the two failed attempts posted, so that the check below sees only the messages
    // of the credited purchase.
    posted.clear();
    reportLeftoverPurchase({int64(900) + "02" + int32(10) + int32(20) + int32(1)});
    EXPECT_EQ(device.keystore["RECEIPT"], "");
    EXPECT_EQ(user.m_Coin, kBalance + 900);
    EXPECT_EQ(user.m_ServerCoin, kBalance + 900);
    EXPECT_THAT(posted, ElementsAre("verify purchase", "popup 42/0"));
    EXPECT_EQ(received().back(), 14);
}

TEST_F(Requests, CodeRepliesOpenTheirPopups) {
    const auto event = [](const char* result, const char* kind) {
        return int64(1) + result + int32(2) + text("t") + "00" + kind + text("m");
    };
    // For command 2022 the result byte picks the popup: 00, 01 and 02 lead to 35, 34 and 36. Kind
    // 0d with result 01 opens the bonus event instead. For 2064 the first byte is the result, and
    // the kind behind it matters only when that is 01; kind 03 posts nothing.
    const std::tuple<int, std::string, std::string> cases[] = {
        {2022, event("00", "01"), "popup 35/1"},
        {2022, event("01", "01"), "popup 34/1"},
        {2022, event("01", "0d"), "DAILYBONUS_EVENT"},
        {2022, event("02", "01"), "popup 36/2"},
        {2064, int64(1) + "00 01", "popup 83/0"},
        {2064, int64(1) + "02 01", "popup 84/1"},
        {2064, int64(1) + "01 01" + int32(500), "popup 85/2"},
        {2064, int64(1) + "01 02" + int32(1) + int32(11) + int32(14) + int32(600) + "05 06", "popup 86/0"},
        {2064, int64(1) + "01 03", ""},
    };
    for (const auto& [command, body, expected] : cases) {
        server.script(command, {body});
        command == 2022 ? network.CheckEventCode("c") : network.CheckPushCode("c", 1);
        drain();
        // Only the last message is compared. The test for emptiness must come first, because
        // back() on an empty vector is undefined.
        EXPECT_EQ(posted.empty() ? "" : posted.back(), expected);
        posted.clear();
    }
    EXPECT_EQ(user.m_PushGiftCoin, 500);

    // The shared post's owner is kept in the record's 32-byte fields, his id as well as his name.
    const std::string id(40, '7');
    // A 32-byte field has room for 31 bytes and a zero. The id is plainly cut to 31. The name is
    // 30 letters and one character of two bytes, so a cut at 31 would fall inside that character,
    // and the name stops at 30.
    const std::string name = std::string(30, 'n') + "\xc3\xa9";
    server.script(2059, {"02" + int32(9000) + int32(3) + int64(12) + text(id) + text(name)});
    network.CheckShareCode("c");
    drain();
    EXPECT_EQ(posted.back(), "popup 64/2");
    EXPECT_EQ(user.m_FiveClickerOwnerId, id.substr(0, 31));
    EXPECT_EQ(user.m_FiveClickerOwnerName, std::string(30, 'n')) << "a character is never split";

    server.script(2023, {int32(0)});
    network.GetEventCoin(1);
    drain();
    EXPECT_EQ(received().back(), 2023) << "a reward of nothing needs no balance";
    EXPECT_EQ(user.m_Coin, kBalance);

    server.script(2023, {int32(250)});
    network.GetEventCoin(1);
    drain();
    EXPECT_EQ(received().back(), 18);
    EXPECT_EQ(bodyOf(18).substr(0, 16), int64(kBalance + 250));
    EXPECT_EQ(user.m_Coin, kBalance + 250);
}

TEST_F(Requests, PartyRepliesAreAnnounced) {
    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    // Scripts one reply, asks for it and hands back what it posted, emptied for the next call. The
    // party object is shared and keeps its state, so the order of the calls below matters.
    const auto answer = [&](int command, const std::string& body) {
        server.script(command, {body});
        command == 38 ? network.GetJackpotPartyInfo() : network.GetPushJackpotPartyInfo();
        drain();
        return std::exchange(posted, {});
    };
    // The third number is the count already won out of the second, here 3 of 10. With flag 00 the
    // seconds behind these values decide: 0 ends the party, 60 announces what remains.
    const std::string values = int32(1) + int32(10) + int32(3) + int32(0) + int32(0);
    EXPECT_THAT(answer(38, "00" + values + int32(0) + int32(0)), ElementsAre("JACKPOTPARTY_END"));
    EXPECT_THAT(answer(38, "00" + values + int32(60) + int32(0)), ElementsAre("POPUP_JACKPOTPARTY_REMAIN"));
    EXPECT_THAT(answer(38, "01" + values + int32(60) + int32(2) + int32(27) + int32(69) + text("Party")),
                ElementsAre("JACKPOTPARTY_START", "POPUP_JACKPOTPARTY"));
    EXPECT_THAT(party.m_PartyMachines, ElementsAre(27, 69, 0, 0, 0));
    EXPECT_EQ(party.m_PartyText, "Party");
    party.m_PartyPopupShown = true;
    EXPECT_THAT(answer(38, "01" + values + int32(60) + int32(0)), ElementsAre("JACKPOTPARTY_START"))
        << "a machine that shows the popup itself";
    // With 10 of 10 won, the party ends although the flag is 01 and 60 seconds are left.
    const std::string allWon = int32(1) + int32(10) + int32(10) + int32(0) + int32(0);
    EXPECT_THAT(answer(38, "01" + allWon + int32(60) + int32(0)), ElementsAre("JACKPOTPARTY_END"));
    EXPECT_EQ(party.m_PartyEvent, "USER_JACKPOTPARTY_END");
    party.m_PartyPopupShown = false;

    // Forgets the shared party, so that the reply to command 36 starts a personal one from a clean
    // state.
    party.InitJackpotPartyAllClear();
    EXPECT_THAT(answer(36, "01" + int32(0) + int32(0) + int32(60) + int32(5) + int32(1) + int32(2) +
                               int32(3) + int32(4)),
                ElementsAre("PUSH_JACKPOTPARTY_REMAIN", "PUSH_JACKPOTPARTY_START"));
    EXPECT_THAT(party.m_PartyMachines, ElementsAre(1, 2, 3, 0, 0));
    EXPECT_THAT(answer(38, ""), ElementsAre("PUSH_JACKPOTPARTY_REMAIN"))
        << "a personal party outlives the shared one";
}

TEST_F(Requests, PackageListCannotNameAPathOutsideTheResources) {
    const auto entry = [](const char* name) {
        return int32(0) + text("http://x") + int32(5) + int32(6) + text(name);
    };
    // The refused name comes first, which shows that the client skips that entry and goes on with
    // the list. The name becomes part of the keys in the user defaults: farm_unzip holds the
    // entry's second number, 6.
    server.script(2015, {"0002" + entry("../up") + entry("farm")});
    network.GetResourceInfo();
    drain();
    EXPECT_EQ(engine::UserDefaults::instance().getInt("farm_unzip"), 6);
    EXPECT_FALSE(engine::UserDefaults::instance().has("../up_url"));
}

}  // namespace
