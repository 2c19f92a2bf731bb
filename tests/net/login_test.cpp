/*
 * Checks the two ways a client gets its session, the full login (command 1) and the shorter
 * re-check (command 10) after a lost connection, and how each settles the balance between device
 * and server. The fixture does not sign in by itself, because several tests script the login reply
 * or set the player's facts first; others call signIn() and then reconnect(). Two balances are
 * watched throughout: m_Coin, which the device plays with, and m_ServerCoin, the confirmed one. A
 * journal in local storage and a purchase still pending can each change the outcome.
 */
#include "core/local_storage.h"
#include "core/slot_info_manager.h"
#include "net/bridges/ios_module.h"
#include "tests/net/client_stage.h"

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Login : public ClientStage {
protected:
    // Gives up the old connection before it opens the next, and returns only when the re-check and
    // whatever it sets off are through.
    void reconnect() {
        network.InitSocket();
        network.OnReConnecte();
        drain();
    }
};

TEST_F(Login, SendsTheDevicesFactsAndKeepsSecretsOutOfTheLog) {
    device.facts.insert({{"getSdkVersion", 21},
                         {"getCurrentCountryCode", std::string("NZ")},
                         {"getCurrentLanguage", std::string("en")},
                         {"getDeepLinkCode", std::string("d")},
                         {"getMobileCountryCode", std::string("530")}});
    // The device id and the push token both contain the word "secret", so one search of the log at
    // the end covers both. The search for "user id : " shows that the login did write to the log,
    // without which the absence of a secret would prove nothing.
    user.m_FirstName = "F", user.m_LastName = "L", user.m_NickName = "N", user.m_DeviceToken = "secret-token";
    user.m_AppVersion = "1.2", user.m_DeviceModel = "M", user.m_OsVersion = "O", user.m_LoginRandom = 9;
    network.ConnectSocket();
    network.Login();
    drain();
    auto requests = server.takeRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, packed(text("secret-id") + text("F") + text("L") + text("N") + "01" +
                                       text("secret-token") + int32(0) + text("1.2") + "00 02" + text("M") +
                                       text("O") + int64(0) + int32(9) + "02 15" + text("secret-id") + "00" +
                                       text("NZ") + text("en") + text("d") + int32(530) + "00" + text("")));
    EXPECT_EQ(requests[1].command, 8);
    EXPECT_EQ(requests[2].command, 9);

    reconnect();
    EXPECT_EQ(server.takeRequests().at(0).body,
              packed(text("secret-id") + "02 02" + int64(kSession) + int32(user.m_LoginRandom) +
                     text("secret-token") + "00" + text("1.2")));
    EXPECT_THAT(device.webLog, HasSubstr(R"("action":"LOGIN","action_info":"1.2/100000")"));
    EXPECT_THAT(log(), HasSubstr("user id : "));
    EXPECT_THAT(log(), Not(HasSubstr("secret")));
}

TEST_F(Login, ASocialSignInBringsTheTokenThatItsNetworkLeftInTheKeystore) {
    user.m_IsSingleLogin = false;
    user.m_UserId = "555";
    device.keystore[net::signInToken::kKey] = "secret-sign-in";
    network.ConnectSocket();
    network.Login();
    drain();
    EXPECT_THAT(server.takeRequests().at(0).body, testing::EndsWith(packed(text("secret-sign-in"))));
    EXPECT_THAT(log(), Not(HasSubstr("secret")));
}

TEST_F(Login, ReplyFillsThePlayerRecord) {
    server.script(
        1, {loginBody(1000, 50) + "00" + text("guest7") + "02" + int64(30) + int64(40) + text("9.9") +
            int32(600) + int32(86400) + "0001" + int32(27) + text("share") + "01 00" + text("Nick") + "03"});
    // Answers the boost request that signing in brings along; the third value, 6, ends up in
    // m_IndividualBoostRatio2.
    server.script(380, {int32(4) + int32(5) + int32(6)});
    signIn();
    EXPECT_EQ(
        std::tuple(user.m_UserIdx.get(), user.m_Coin.get(), user.m_ServerCoin.get(), user.m_DisplayCoin),
        std::tuple(kUserIdx, 1050, 1050, 1050));
    EXPECT_EQ(std::tuple(user.m_Level, user.m_Exp, user.m_ExpNext, user.m_NewMailCount,
                         user.m_GiftCollectCount, user.m_VipLobbyPass, user.m_VipLobbyAccess),
              std::tuple(7, 20, 300, 2, 3, 1, 0));
    EXPECT_EQ(
        std::tuple(user.m_SlotMyPot, user.m_VideoPokerMyPot, user.m_SlotMyPotMax, user.m_VideoPokerMyPotMax),
        std::tuple(11, 12, 1'000'000'000, 5'000'000'000));
    EXPECT_EQ(std::tuple(user.m_ServerRevision, user.m_NextResultSeq, user.m_SessionKey),
              std::tuple(5000, 5001, kSession));
    EXPECT_EQ(std::tuple(user.m_PhotoUrl, user.m_UserId, user.m_NickName, user.m_ServerAppVersion,
                         user.m_FacebookShareImgUrl),
              std::tuple("photo", "guest7", "Nick", "9.9", "share"));
    EXPECT_EQ(std::tuple(user.m_VipGrade, user.m_VipPoint, user.m_VipPointNext, user.m_WelcomeBackBonus,
                         user.m_ElapsedLoginTime, user.m_TutorialMode, user.m_IndividualBoostRatio2),
              std::tuple(2, 30, 40, 600, 86400, 1, 6));
    EXPECT_TRUE(CSlotInfoManager::sharedInstance()->IsMaintainedSlot(27));
}

TEST_F(Login, NewPlayerStartsWithNothingShown) {
    server.script(1, {loginBody(1000, 50, true)});
    signIn();
    EXPECT_EQ(user.m_Coin, 0);
    EXPECT_EQ(user.m_ServerCoin, 1050);
    EXPECT_EQ(user.m_TutorialMode, 2) << "the default of a field left out";
}

TEST_F(Login, ReplyCutShortSignsNobodyIn) {
    // The body is hex text, so 80 characters are at most 40 bytes and the record ends in the
    // middle. Nothing of it may be taken over: the player stays signed out and the balance keeps
    // its -1.
    server.script(1, {loginBody().substr(0, 80)});
    network.ConnectSocket();
    network.Login();
    drain();
    EXPECT_FALSE(network.m_LoggedIn);
    EXPECT_EQ(user.m_Coin, -1);
    EXPECT_THAT(log(), HasSubstr("cut short"));
}

TEST_F(Login, RecheckKeepsTheDevicesBalanceAndAddsGrants) {
    signIn();
    // A server balance of 1 is far from the device's, which shows that the device's holds. Only
    // the grant of 25 is added, to both balances.
    server.script(10, {recheckBody(1, 25)});
    reconnect();
    EXPECT_EQ(user.m_Coin, kBalance + 25);
    EXPECT_EQ(user.m_ServerCoin, kBalance + 25);
    EXPECT_THAT(posted, ElementsAre("NETWORK_RELOGIN"));
}

TEST_F(Login, RecheckFindsAPurchaseWhoseReplyWasLost) {
    signIn();
    device.keystore["PRODUCTKEY"] = "chips";
    user.m_PendingPurchaseCoin = 900;
    user.SetPurchaseRevisionCheck(true);
    // The server is ahead by exactly the 900 still pending, which tells the client that the
    // purchase was credited. Both balances take it, and the pending amount and the check flag are
    // cleared.
    server.script(10, {recheckBody(kBalance + 900)});
    reconnect();
    EXPECT_EQ(user.m_Coin, kBalance + 900);
    EXPECT_EQ(user.m_ServerCoin, kBalance + 900);
    EXPECT_EQ(user.m_PendingPurchaseCoin, 0);
    EXPECT_FALSE(user.GetPurchaseRevisionCheck());
}

TEST_F(Login, AnotherDevicesSessionEmptiesTheQueueAndSendsNoBalance) {
    signIn();
    server.script(337, {.kind = Answer::HangUp});
    // A session key other than the client's own means that another device has signed in. The queue
    // is then failed and no balance may follow, since it could overwrite the other device's.
    server.script(10, {recheckBody(kBalance, 0, kSession + 1)});
    spin(net::ReportKind::Bet, 100, listen("bet"));
    drain();
    EXPECT_THAT(received(), ElementsAre(337, 10));
    EXPECT_THAT(heard, ElementsAre("bet failed"));
    EXPECT_THAT(posted, Contains("LOGIN_DUPLICATE"));

    // With the player's consent the session is taken back, and the device's balance holds.
    network.InitSocket();
    network.ConnectSocket();
    network.m_FreshLogin = false;
    user.m_AllowDuplicate = true;
    network.Login();
    drain();
    EXPECT_THAT(received(), ElementsAre(1, 18, 9));
    EXPECT_EQ(bodyOf(18).substr(0, 16), int64(kBalance - 100));
    EXPECT_FALSE(user.m_AllowDuplicate);
}

TEST_F(Login, JournalNewerThanTheServerIsSentAndCleared) {
    signIn();
    CLocalStorage& journal = *CLocalStorage::sharedInstance();
    journal.SetKey("key");
    journal.SetBalance(3, 69, 1234);
    server.script(30, {int64(7000) + int64(7) + int64(1234)});
    reconnect();
    EXPECT_THAT(received(), ElementsAre(10, 30));
    EXPECT_EQ(bodyOf(30), packed(int64(1234) + int32(3) + int32(69) + "02 01"));
    EXPECT_EQ(user.m_Coin, 1234);
    EXPECT_THAT(posted, ElementsAre("NETWORK_RELOGIN"));
    EXPECT_EQ(journal.GetStoredBalance(), CLocalStorage::Record{});
}

TEST_F(Login, JournalIsSentOnlyWhenItKnowsMoreThanTheServer) {
    signIn();
    CLocalStorage& journal = *CLocalStorage::sharedInstance();
    journal.SetKey("key");
    // The journal's revision is the server's plus revisionAhead. An equal revision, an equal
    // balance and a negative balance each keep it from being sent; only the last case is newer,
    // different and not negative. That case has to stay last, because its reply moves the player's
    // balance to 1234, while the second relies on kBalance.
    const struct {
        int64_t revisionAhead;
        Money balance;
        bool sent;
    } cases[] = {{0, 1234, false}, {1, kBalance, false}, {1, -5, false}, {1, 1234, true}};
    for (const auto& [ahead, balance, sent] : cases) {
        user.m_ResultSeq = user.m_ServerRevision - 1 + ahead;  // the journal takes the next revision
        journal.SetBalance(3, 69, balance);
        if (sent) server.script(30, {int64(7000) + int64(7) + int64(balance)});
        reconnect();
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(received(), (sent ? Numbers{10, 30} : Numbers{10})) << ahead << " " << balance;
        EXPECT_THAT(std::exchange(posted, {}), ElementsAre("NETWORK_RELOGIN"));
        EXPECT_EQ(journal.GetStoredBalance(), CLocalStorage::Record{}) << "cleared either way";
    }
}

TEST_F(Login, ContinuedLoginTakesTheServersBalanceOnlyForTheCreditedPurchase) {
    signIn();
    // The server reports 900 more than the device each time, with a grant of 25. A pending 900
    // accounts for the difference, so the confirmed balance becomes kBalance + 925. A pending 800
    // does not, so the device's balance stands and only the grant is added: kBalance + 25.
    const struct {
        const char* productKey;
        Money pending;
        Money confirmed;
    } cases[] = {
        {"chips", 900, kBalance + 900 + 25}, {"chips", 800, kBalance + 25}, {"", 900, kBalance + 25}};
    for (const auto& [productKey, pending, confirmed] : cases) {
        device.keystore["PRODUCTKEY"] = productKey;
        // Both balances are put back for each case, since the login before has moved them.
        user.m_ServerCoin = user.m_Coin = kBalance;
        user.m_PendingPurchaseCoin = pending;
        server.script(1, {loginBody(kBalance + 900, 25)});
        network.InitSocket();
        network.m_FreshLogin = true;  // connects without the re-check
        network.ConnectSocket();
        network.m_FreshLogin = false;
        user.m_AllowDuplicate = true;
        network.Login();
        drain();
        EXPECT_THAT(received(), ElementsAre(1, 18, 9)) << pending << productKey;
        EXPECT_EQ(user.m_ServerCoin, confirmed) << pending << productKey;
        EXPECT_EQ(user.m_Coin, kBalance + 25) << "the grant, and no purchase: the shop credits that";
        EXPECT_EQ(bodyOf(18).substr(0, 16), int64(confirmed));
    }
}

}  // namespace
