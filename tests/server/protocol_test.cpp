// The server against a bare client: who may ask what, bad input, and the books.
#include <sys/resource.h>

#include <fstream>
#include <random>

#include "server/families/party.h"
#include "server/server.h"
#include "server/titles.h"
#include "tests/support/peer/peer.h"
#include "tests/support/stage.h"

namespace {

using namespace server;
using test::Peer;
using test::PeerReply;
using namespace std::chrono_literals;

// Bare clients send frames to a server in the same process, and the tests compare error codes,
// reply bytes and the stored player. Where time matters, the server reads its clock from an atomic
// `now`, which moves when a test adds to it; waits such as hangsUpWithin run in real time.
// Protocol has one player logged in and no pacing, while Doors has low limits on connections. A
// peer's key must match the one the server uses for its connection, so a test that logs out or
// re-checks by hand sets it itself.
constexpr Chips kStart = Books::kStartingChips;

// Nothing but the room number varies, so two peers that pass the same number compete for the same
// seat.
Error enter(Peer& who, int room) {
    return who.ask(301, who.body().shortInt(3).integer(room).tinyInt(1)).error;
}

// The order of the members matters. The server opens the folder, reads the clock and gives the
// peer its port; destruction runs the other way, so the server stops before its clock and folder
// go.
class Protocol : public testing::Test {
protected:
    Protocol() { peer.logIn({"alice"}); }

    // Sends one report for room 1, and returns just the error; what was booked is read through
    // alice() or jackpot().
    Error report(int gameType, Chips bet, Chips win, int mode = 0) {
        Writer body = peer.body().shortInt(3).tinyInt(2);
        test::writeReport(body, gameType, 1, bet, win, mode);
        return peer.ask(337, body).error;
    }
    // Reports a jackpot on title 1 in room 1. `win` comes out of the room's jackpot and `pot` out
    // of the player's own slot pot. `code` identifies the win: a second report with the same code
    // pays nothing.
    Error reportJackpot(const std::string& code, Chips win, Chips pot, bool atParty = false) {
        Writer body = peer.body().bigInt(1).tinyInt(1).bigInt(win).bigInt(pot).string(code);
        return peer.ask(321, body.tinyInt(atParty).tinyInt(2)).error;
    }
    // Reads the jackpot of room 1 from the books themselves, not from a reply.
    Chips jackpot(int gameType, int tier = 0) {
        return server.with(
            [&](Books& books) { return Room(slotTitle(gameType), 1).jackpot(books.db, tier); });
    }
    // A copy as of now, so ask again after each step. It follows peer.player, whoever that peer is
    // logged in as.
    Player alice() { return server.player(peer.player); }

    test::TemporaryFolder data;
    // Atomic because the server reads it on a thread of its own while the test moves it.
    std::atomic<Seconds> now = 1'700'000'000;
    // Unpaced: its clock stands still while a test asks.
    Server server{
        {.data = data.path(), .requestsPerSecond = 0, .clock = [this] { return now.load(); }, .seed = 1}};
    Peer peer{server.port()};
};

TEST_F(Protocol, ARequestCountsOnlyForThePlayerOfItsConnection) {
    const auto resynchronise = [](Peer& who, PlayerId as) {
        // The body is written by hand because who.body() would carry the peer's own id, and here
        // the claimed id must be free.
        return who.ask(18, Writer().bigInt(as).bigInt(7)).error;
    };
    Peer other(server.port());
    EXPECT_EQ(resynchronise(other, peer.player), Error::NotLoggedIn);
    // The quote in the name must be stored as plain text, and the books go on working after it.
    other.logIn({"mallory'); DROP TABLE players; --"});
    EXPECT_EQ(resynchronise(other, peer.player), Error::NotLoggedIn);
    // An id of 0 stands for the connection's own player, whose balance becomes the 7 that was
    // sent.
    EXPECT_EQ(resynchronise(other, 0), Error::None);
    EXPECT_EQ(server.player(other.player).balance(), 7);

    // A re-check without the session key opens nothing, and gives no key away.
    const auto recheck = other.ask(10, Writer().string("alice").tinyInt(2).tinyInt(2).bigInt(12345));
    EXPECT_THAT(recheck.body, testing::Not(testing::HasSubstr(Writer().bigInt(alice().sessionKey).bytes())));
    // The re-check gave the connection a new key, found in the reply at offset 11. The peer has to
    // take it up for its next frame to be readable.
    other.key = static_cast<Key>(recheck.body.at(11));
    EXPECT_EQ(resynchronise(other, peer.player), Error::DuplicateLogin);

    peer.ask(2, peer.body());
    // Command 2 logs out and puts the connection back to the initial key, so the peer must follow.
    peer.key = Peer::kInitialKey;
    EXPECT_EQ(resynchronise(peer, peer.player), Error::NotLoggedIn);
    EXPECT_EQ(alice().balance(), kStart);
}

TEST_F(Protocol, ABadRequestIsRefusedWholeAndTheConnectionLives) {
    // The batch announces two reports and carries one. The whole one must not be booked either,
    // hence the jackpot noted before.
    Writer batch = peer.body().shortInt(3).tinyInt(2).shortInt(2);
    test::writeReport(batch, 1, 1, 1000, 0);
    const Chips before = jackpot(1);

    EXPECT_EQ(peer.ask(338, batch).error, Error::ShortBody);
    EXPECT_EQ(peer.ask(9999, peer.body()).error, Error::UnknownCommand);
    EXPECT_EQ(report(1, -5, 0), Error::Invalid);
    // The largest number there is would overflow any balance it was added to.
    EXPECT_EQ(report(1, 0, std::numeric_limits<Chips>::max()), Error::Invalid);
    EXPECT_EQ(report(2, 1000, 0), Error::Invalid);
    EXPECT_EQ(alice().balance(), kStart);
    EXPECT_EQ(jackpot(1), before);
    // The same connection still serves a good report after all the refusals.
    EXPECT_EQ(report(1, 1000, 0), Error::None);
}

TEST_F(Protocol, GarbageClosesOnlyItsOwnConnection) {
    Writer oversized;
    // The text alone is as long as the largest frame, so with its length and header the frame is
    // too long.
    oversized.string(std::string(kMaxFrameSize, 'x'));
    // The second one is a proper frame, but made with the key of a peer that is logged in, which a
    // new connection doesn't share.
    for (const std::string& garbage : {std::string("GET / HTTP/1.1\r\n\r\n"), peer.frame(3, peer.body())}) {
        Peer stranger(server.port());
        stranger.sendBytes(garbage);
        EXPECT_FALSE(stranger.receive());
    }
    Peer greedy(server.port());
    greedy.sendBytes(greedy.frame(1, oversized));
    EXPECT_FALSE(greedy.receive());
    // The start of a frame whose rest never comes. The connection stays open while the player's
    // report is served.
    Peer stalled(server.port());
    stalled.sendBytes(stalled.frame(1, peer.body()).substr(0, 17));

    EXPECT_EQ(report(1, 1000, 0), Error::None);
}

TEST_F(Protocol, NoBodyMakesAHandlerFail) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(1);
    for (const Family& family : families()) {
        for (const auto& command : family.commands) {
            // Each command starts from a fresh login, since the ones before may have ended the
            // session or changed its state.
            peer.logIn({"alice"});
            for (int round = 0; round < 100; ++round) {
                Writer body = peer.body();
                // Mostly zeros and ones, which get past the first checks.
                for (auto size = random() % 64; size > 0; --size)
                    body.tinyInt(random() % (round % 2 ? 256 : 2));
                const Error error = peer.ask(command.number, body).error;
                // Any refusal will do, except the error for a handler that failed.
                ASSERT_NE(error, Error::Internal) << "command " << command.number;
                if (command.number == 2) break;  // logged out, and back to the initial key
            }
        }
    }
}

TEST_F(Protocol, BetsGrowTheJackpotsAndAJackpotIsPaidOnce) {
    const Chips start = jackpot(1), top = jackpot(69), lowest = jackpot(69, 4);
    report(1, 100'000, 0);
    report(69, 20'000, 0);
    report(1, 900'000, 0, 112);  // a free spin
    // One percent of the 100,000 bet. The free spin's 900,000 count neither here nor in the
    // player's bets.
    EXPECT_EQ(jackpot(1) - start, 1000);
    EXPECT_EQ(jackpot(69) - top, 120);
    EXPECT_EQ(jackpot(69, 4) - lowest, 2);
    EXPECT_EQ(alice().bet, 120'000);
    // The player's pot starts at 500,000 and gains a thousandth of the 120,000 bet.
    EXPECT_EQ(alice().slotPot.chips, 500'120);

    // Sent twice under one code and paid once: 400 + 500,120 = 500,520. The pot starts over, and
    // the jackpot falls from 1000 above its start to 600.
    EXPECT_EQ(reportJackpot("a", 400, 500'120), Error::None);
    EXPECT_EQ(reportJackpot("a", 400, 500'120), Error::None);
    EXPECT_EQ(alice().won, 500'520);
    EXPECT_EQ(alice().slotPot.chips, 500'000);
    EXPECT_EQ(jackpot(1) - start, 600);
    // Taking `start` would leave 600 chips, but a jackpot does not fall below its starting amount.
    reportJackpot("b", start, 0);
    EXPECT_EQ(jackpot(1), start);
}

TEST_F(Protocol, ALevelPaysItsRewardOnce) {
    EXPECT_EQ(peer.ask(95, peer.body().tinyInt(95)).body,
              Writer().tinyInt(2).integer(5).integer(100).bytes());
    // The two requests are the same, and 400,000 chips are granted, not 800,000.
    for (int again = 0; again < 2; ++again) peer.ask(5, peer.body().tinyInt(15).integer(0).tinyInt(2));
    EXPECT_EQ(alice().granted, kStart + 400'000);
}

// The reply is kept for a connection that is lost before it arrives, not for the account's others.
TEST_F(Protocol, ARewardTakenOnSeveralConnectionsAtOncePaysAndSaysSoOnce) {
    const std::int64_t session = alice().sessionKey;
    const auto connect = [&] {
        auto connection = std::make_unique<Peer>(server.port());
        // Joins the running session by its key instead of logging in, so several connections share
        // the account at once.
        connection->continueSession({"alice"}, session);
        return connection;
    };
    const auto openBox = [](Peer& who) { return who.ask(2051, who.body()).fields().bigInt(); };
    auto taking = connect();
    const Chips paid = openBox(*taking);
    ASSERT_GT(paid, 0);
    auto other = connect();
    // While the first connection stands, its reply counts as delivered, and the others are told 0.
    for (Peer* each : {&peer, other.get()}) EXPECT_EQ(openBox(*each), 0);
    // Now that it is gone, the reply may have been lost with it. The next connection hears the
    // amount again, and the balance shows that it was not paid twice.
    taking.reset();
    auto again = connect();
    EXPECT_EQ(openBox(*again), paid);
    EXPECT_EQ(alice().balance(), kStart + paid);
}

TEST_F(Protocol, APartyEndsWithItsTimeOrItsLastJackpot) {
    const auto partying = [&] { return peer.ask(3, peer.body()).fields().tinyInt() == 1; };
    // The party runs from 10 up to, but not including, 70 seconds from now: its first second
    // counts and its end doesn't.
    server.with([](Books& books) { startParty(books, {.titles = {1}, .length = 60, .startsIn = 10}); });
    EXPECT_FALSE(partying());
    now += 10;
    EXPECT_TRUE(partying());
    now += 60;
    EXPECT_FALSE(partying());

    server.with([](Books& books) { startParty(books, {.titles = {1}, .jackpots = 2}); });
    // Only jackpots won at the party use up its two. "b" was won outside it, so "c" is the second.
    // The codes differ because a repeated one would be ignored.
    reportJackpot("a", 1, 0, true);
    reportJackpot("b", 1, 0, false);
    EXPECT_TRUE(partying());
    reportJackpot("c", 1, 0, true);
    EXPECT_FALSE(partying());
}

TEST_F(Protocol, ARoomSeatsOnePlayer) {
    Peer bob(server.port());
    bob.logIn({"bob"});
    EXPECT_EQ(enter(peer, 5), Error::None);
    // Entering one's own room again is no conflict.
    EXPECT_EQ(enter(peer, 5), Error::None);
    EXPECT_EQ(enter(bob, 5), Error::RoomOccupied);
    peer.ask(303, peer.body());
    EXPECT_EQ(enter(bob, 5), Error::None);
}

// A connection that only keeps itself alive holds its seat for so long; entering or playing there renews it.
TEST_F(Protocol, ASeatNotPlayedInForLongIsFreeForAnother) {
    // Taken from the default options, so the test follows if the default changes.
    const Seconds idle = Options{}.roomIdleSeconds;
    Peer bob(server.port());
    bob.logIn({"bob"});
    EXPECT_EQ(enter(peer, 1), Error::None);
    // The report comes a second before the seat runs out and renews it. Another idle - 1 seconds
    // later the plain request renews nothing, so one second more completes the time and the seat
    // is free.
    now += idle - 1;
    EXPECT_EQ(report(1, 100, 0), Error::None);
    now += idle - 1;
    EXPECT_EQ(peer.ask(3, peer.body()).error, Error::None);
    EXPECT_EQ(enter(bob, 1), Error::RoomOccupied);
    now += 1;
    EXPECT_EQ(enter(bob, 1), Error::None);
    EXPECT_EQ(enter(peer, 1), Error::RoomOccupied);
}

TEST(Accounts, AreMadeOnlySoFast) {
    test::TemporaryFolder data;
    std::atomic<Seconds> now = 1'700'000'000;
    Server server{{.data = data.path(), .newAccountsPerMinute = 2, .clock = [&] { return now.load(); }}};
    // The peer is a temporary and hangs up at once, so no login leans on an earlier connection.
    const auto logIn = [&](const std::string& name) { return Peer(server.port()).logIn({name}).error; };
    EXPECT_EQ(logIn("a"), Error::None);
    now += 30;
    EXPECT_EQ(logIn("b"), Error::None);
    // Two accounts were made within the minute, at 0 and 30 seconds. At 60 seconds there is room
    // for one more, which "c" takes and "d" then lacks.
    EXPECT_NE(logIn("c"), Error::None);
    EXPECT_EQ(logIn("a"), Error::None) << "an account that exists signs in at any rate";
    now += 30;
    EXPECT_EQ(logIn("c"), Error::None);
    EXPECT_NE(logIn("d"), Error::None);
}

TEST_F(Protocol, ASecondDeviceMustAskAndWaitsForAPurchase) {
    const Account social{"555", false};
    Peer phone(server.port()), tablet(server.port());
    phone.logIn(social, "phone");
    // Without the flag for taking over, the second device is told that someone is playing.
    EXPECT_EQ(tablet.logIn(social, "tablet").error, Error::PlayingElsewhere);
    // Command 13 opens a purchase and 14 ends it. In between even a device that asks to take over
    // is turned away, so the purchase can finish where it began.
    phone.ask(13, phone.body());
    EXPECT_EQ(tablet.logIn(social, "tablet", true).error, Error::PlayingElsewhere);
    EXPECT_EQ(phone.ask(14, phone.body()).error, Error::None);
    EXPECT_EQ(tablet.logIn(social, "tablet", true).error, Error::None);
    EXPECT_EQ(phone.ask(3, phone.body()).error, Error::DuplicateLogin);
    EXPECT_EQ(tablet.player, phone.player);
}

TEST_F(Protocol, ASocialIdSignsInOnlyWithItsDevicesToken) {
    const Account social{"555", false};
    Peer owner(server.port()), intruder(server.port());
    owner.signInToken = "owner-7f3c9a";
    ASSERT_EQ(owner.logIn(social, "phone").error, Error::None);
    // No token and a wrong one are both refused, even with the flag for taking over.
    for (const std::string token : {"", "a guess"}) {
        intruder.signInToken = token;
        EXPECT_EQ(intruder.logIn(social, "intruder", true).error, Error::Invalid);
    }
    // The refused attempts have not pushed the owner out.
    EXPECT_EQ(owner.ask(3, owner.body()).error, Error::None);
    // The token is what counts: with the right one another device may sign in.
    intruder.signInToken = owner.signInToken;
    EXPECT_EQ(intruder.logIn(social, "tablet", true).error, Error::None);

    // An account from before tokens is bound to the first one that comes from its own device.
    const Account older{"777", false};
    server.with([&](Books& books) { books.signUp(older).deviceId = "old phone"; });
    intruder.signInToken = "a guess";
    EXPECT_EQ(intruder.logIn(older, "intruder").error, Error::Invalid);
    owner.signInToken = "owner-b25e10";
    EXPECT_EQ(owner.logIn(older, "old phone").error, Error::None);
    // Once the account is bound, the name of its device no longer helps without the token.
    EXPECT_EQ(intruder.logIn(older, "old phone").error, Error::Invalid);

    // Both of the owner's tokens begin with "owner-", so one search covers them. No file in the
    // folder may hold a token as it was sent.
    for (const auto& file : std::filesystem::directory_iterator(data.path())) {
        const std::string bytes{std::istreambuf_iterator<char>(std::ifstream(file.path()).rdbuf()), {}};
        EXPECT_EQ(bytes.find("owner-"), std::string::npos) << file;
    }
}

TEST_F(Protocol, AMoveKeyMovesAGuestOnceAndInTime) {
    // The first field of the reply to command 2048.
    enum { Moved = 1, Wrong, Expired };
    Peer fresh(server.port());
    const auto issue = [&] { return peer.ask(2039, peer.body()).fields().string(); };
    const auto enterKey = [&](const std::string& key) {
        // `fresh` is not logged in, so the request names the account to move by the id at the
        // start of the peer's body.
        return fresh.ask(2048, peer.body().string(key).string("new device").integer(2)).fields().tinyInt();
    };
    const std::string stale = issue();
    // A key is out of date after exactly one hour.
    now += kHour;
    EXPECT_EQ(enterKey(stale), Expired);
    const std::string key = issue();
    // Issuing a new key replaces the old one, which is now wrong and no longer merely expired.
    EXPECT_EQ(enterKey(stale), Wrong);
    EXPECT_EQ(peer.ask(2046, peer.body()).error, Error::None);
    EXPECT_EQ(enterKey(key), Moved);
    EXPECT_EQ(enterKey(key), Wrong);
    // The old device learns of the move from its next question.
    EXPECT_EQ(peer.ask(2046, peer.body()).error, Error::DuplicateLogin);

    // The new device's name now leads to the old player, and the old name, free again, makes a new
    // account.
    fresh.logIn({"new device"});
    EXPECT_EQ(fresh.player, peer.player);
    peer.logIn({"alice"});
    EXPECT_NE(peer.player, fresh.player);
}

TEST_F(Protocol, WrongMoveKeysPauseTheAccountAndAllHearTheSame) {
    enum { Moved = 1, Wrong };
    Peer fresh(server.port());
    const auto enterKey = [&](PlayerId id, const std::string& key) {
        return fresh.ask(2048, Writer().bigInt(id).string(key).string("new device").integer(2));
    };
    const std::string key = peer.ask(2039, peer.body()).fields().string();
    const PeerReply wrong = enterKey(peer.player, "1");
    EXPECT_EQ(wrong.fields().tinyInt(), Wrong);
    // With the guess above these make five wrong keys, which start the pause.
    for (int guess = 2; guess <= 5; ++guess) enterKey(peer.player, std::to_string(guess));

    // Even the right key now gets the reply of a wrong one, and so does an id that no account has.
    // The reply tells neither that a key was right nor that an account exists.
    for (const PlayerId id : {peer.player, PlayerId{999'999}}) {
        const PeerReply paused = enterKey(id, key);
        EXPECT_EQ(paused.error, wrong.error);
        EXPECT_EQ(paused.body, wrong.body);
    }
    // The pause is over after 15 minutes, while the key, good for an hour, is still valid.
    now += 15 * kMinute;
    EXPECT_EQ(enterKey(peer.player, key).fields().tinyInt(), Moved);
}

TEST_F(Protocol, AStrangersGuessesNeverShutOutTheOwnersNewKey) {
    enum { Moved = 1, Wrong };
    Peer stranger(server.port());
    const auto enterKey = [&](const std::string& key) {
        return stranger.ask(2048, Writer().bigInt(peer.player).string(key).string("new device").integer(2))
            .fields()
            .tinyInt();
    };
    const std::string first = peer.ask(2039, peer.body()).fields().string();
    for (int guess = 1; guess <= 5; ++guess) EXPECT_EQ(enterKey(std::to_string(guess)), Wrong);
    // The right key is refused as well, since the guesses have paused the account.
    EXPECT_EQ(enterKey(first), Wrong);
    // Issuing a key ends the pause at once, so the owner need not wait for it to pass.
    const std::string renewed = peer.ask(2039, peer.body()).fields().string();
    EXPECT_EQ(enterKey(renewed), Moved);
}

// Asked the same by the same players, a server with the same seed would hand out the same keys if it drew
// them with its dice; and one player's keys would tell another's.
TEST_F(Protocol, NoKeyFollowsFromTheSeed) {
    const test::TemporaryFolder twinData;
    // Seed, clock, player name and requests are the same on both servers, so keys that differ must
    // come from another source of chance.
    Server twin{{.data = twinData.path(), .clock = [this] { return now.load(); }, .seed = 1}};
    Peer twinPeer(twin.port());
    twinPeer.logIn({"alice"});
    const auto keysOf = [](Peer& who) {
        std::vector<std::string> keys;
        // Three rounds, so that later draws are compared as well as the first.
        for (int round = 0; round < 3; ++round) {
            keys.push_back(who.ask(2034, who.body()).fields().string());
            keys.push_back(who.ask(2039, who.body()).fields().string());
            const PeerReply post = who.ask(2058, who.body().tinyInt(5).tinyInt(3));
            Reader shared = post.fields();
            // The key comes second in this reply; the byte before it is read past.
            shared.tinyInt();
            keys.push_back(shared.string());
        }
        return keys;
    };
    const std::vector<std::string> ours = keysOf(peer), theirs = keysOf(twinPeer);
    for (std::size_t i = 0; i < ours.size(); ++i) EXPECT_NE(ours[i], theirs[i]) << "key " << i;
    EXPECT_NE(alice().sessionKey, twin.player(twinPeer.player).sessionKey);
}

}  // namespace

namespace {

// Connections that hold the doors without playing.
class Doors : public testing::Test {
protected:
    static constexpr Seconds kHeartbeat = 30;  // how often a connected game asks something, at the least
    // Real time for the server to notice and hang up, since `now` stands still by itself.
    static constexpr auto kSweeps = 2s;

    // Connects one after the other, so the first in the list is the oldest.
    std::vector<std::unique_ptr<Peer>> connect(int count) {
        std::vector<std::unique_ptr<Peer>> peers;
        while (count-- > 0) peers.push_back(std::make_unique<Peer>(server.port()));
        return peers;
    }
    bool answers(Peer& who) { return who.ask(3, who.body()).error == Error::None; }

    test::TemporaryFolder data;
    std::atomic<Seconds> now = 1'700'000'000;
    // Low limits that a test can reach with a few peers: 60 seconds of silence, two connections
    // for an account and six in all.
    Server server{{.data = data.path(),
                   .idleSeconds = 2 * kHeartbeat,
                   .connectionsPerAccount = 2,
                   .connections = 6,
                   .clock = [this] { return now.load(); },
                   .seed = 1}};
};

TEST_F(Doors, AConnectionThatSendsNoWholeRequestInTimeIsClosedAndAnIdleGameIsNot) {
    Peer game(server.port()), silent(server.port()), stalled(server.port()), trickling(server.port());
    game.logIn({"alice"});
    stalled.sendBytes(stalled.frame(3, Writer()).substr(0, 10));
    const std::string login = trickling.frame(1, Writer().string("bob"));
    // Five beats make 150 seconds, well past the 60 allowed. The trickling peer sends a byte each
    // time, which doesn't help it: a whole request is what counts.
    for (std::size_t beat = 0; beat < 5; ++beat) {
        now += kHeartbeat;
        trickling.sendBytes(login.substr(beat, 1));
        EXPECT_TRUE(answers(game));
    }
    EXPECT_TRUE(silent.hangsUpWithin(kSweeps));
    EXPECT_TRUE(stalled.hangsUpWithin(kSweeps));
    EXPECT_TRUE(trickling.hangsUpWithin(kSweeps));
    EXPECT_TRUE(answers(game));
}

TEST_F(Doors, BeyondTheCapANewConnectionTakesTheOldestStrangersPlace) {
    Peer alice(server.port());
    alice.logIn({"alice"});
    // With alice these make seven connections for six places, so the first stranger has to go. Bob
    // takes the place of the second.
    auto strangers = connect(6);
    Peer bob(server.port());
    EXPECT_EQ(bob.logIn({"bob"}).error, Error::None);
    EXPECT_TRUE(strangers[0]->hangsUpWithin(kSweeps));
    EXPECT_TRUE(strangers[1]->hangsUpWithin(kSweeps));
    // Looks without waiting: the third stranger had no reason to be closed.
    EXPECT_FALSE(strangers[2]->hangsUpWithin(0ms));

    // Players are never pushed out by strangers: a stranger finds the doors shut instead.
    for (int index = 2; index < 6; ++index) strangers[index]->logIn({"player " + std::to_string(index)});
    Peer late(server.port());
    EXPECT_TRUE(late.hangsUpWithin(kSweeps));
    EXPECT_TRUE(answers(alice) && answers(bob) && answers(*strangers[5]));
}

// Anyone may name an account and a wrong session key: that signs nobody in, and holds no place either.
TEST_F(Doors, ConnectionsOnNoCurrentSessionLeaveTheirPlacesToPlayers) {
    Peer alice(server.port());
    alice.logIn({"alice"});
    // Together with alice they fill all six places. Had the wrong key signed them in, bob would
    // find no stranger to replace.
    auto pretenders = connect(5);
    for (auto& pretender : pretenders) pretender->continueSession({"alice"}, 12345);
    Peer bob(server.port());
    EXPECT_EQ(bob.logIn({"bob"}).error, Error::None);
    EXPECT_TRUE(pretenders[0]->hangsUpWithin(kSweeps));
    EXPECT_TRUE(answers(alice) && answers(bob));
}

TEST_F(Doors, AnAccountSitsInOneRoomHoweverManyConnectionsContinueItsSession) {
    const Account account{"alice"};
    Peer alice(server.port()), bob(server.port()), again(server.port());
    alice.logIn(account);
    bob.logIn({"bob"});
    const std::int64_t session = server.player(alice.player).sessionKey;
    EXPECT_EQ(enter(alice, 5), Error::None);
    again.continueSession(account, session);
    EXPECT_EQ(enter(bob, 5), Error::RoomOccupied);  // the seat went with the session
    // The new connection can also give up the seat that the first one took.
    again.ask(303, again.body());
    EXPECT_EQ(enter(bob, 5), Error::None);

    std::vector<std::unique_ptr<Peer>> more;
    // With two connections allowed, each new one closes the account's oldest: first alice, then
    // `again`, more[0] and more[1]. Each room entered gives up the one before, so room 4 is the
    // seat that remains.
    for (int room = 1; room <= 4; ++room) {
        more.push_back(std::make_unique<Peer>(server.port()));
        more.back()->continueSession(account, session);
        EXPECT_EQ(enter(*more.back(), room), Error::None);
    }
    // Someone who knows only the name cannot take the seat away or push the player out.
    for (auto& stranger : connect(3)) stranger->continueSession(account, 12345);
    // Bob can pass through the three rooms because the account has left them.
    for (int room = 1; room <= 3; ++room) EXPECT_EQ(enter(bob, room), Error::None) << room;
    EXPECT_EQ(enter(bob, 4), Error::RoomOccupied);

    for (Peer* closed : {&alice, &again, more[0].get(), more[1].get()})
        EXPECT_TRUE(closed->hangsUpWithin(kSweeps));
    EXPECT_TRUE(answers(*more[2]) && answers(*more[3]));
}

TEST(Pacing, AConnectionThatHasUsedUpItsBurstIsReadAtItsRate) {
    test::TemporaryFolder data;
    std::atomic<Seconds> now = 1'700'000'000;
    Server server{{.data = data.path(), .requestsPerSecond = 2, .requestBurst = 3, .clock = [&] {
                       return now.load();
                   }}};
    Peer busy(server.port()), other(server.port());
    busy.logIn({"busy"});
    other.logIn({"other"});
    const auto answered = [](Peer& who) {
        who.sendBytes(who.frame(3, who.body()));
        // No reply within 300 ms counts as not answered; the request itself stays with the server.
        return !who.receiveAll(300ms).empty();
    };
    // The login used one of the burst of three, so two more are answered and the next has to wait.
    EXPECT_TRUE(answered(busy) && answered(busy));
    EXPECT_FALSE(answered(busy));
    EXPECT_TRUE(answered(other)) << "another connection has a budget of its own";
    // One second earns two requests: one goes to the request that waited, one to the next, and
    // none is left for the last.
    now += 1;
    EXPECT_FALSE(busy.receiveAll(300ms).empty()) << "the request that waited";
    EXPECT_TRUE(answered(busy));
    EXPECT_FALSE(answered(busy));
}

TEST(DescriptorLimit, IsRaisedToTheHardOneAsTheServerStarts) {
    constexpr rlim_t kLow = 256;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // The test lowers the soft limit to 256, and with a hard limit no higher there would be
    // nothing to raise.
    if (limit.rlim_max <= kLow) GTEST_SKIP() << "the hard limit is low already";
    limit.rlim_cur = kLow;
    // Lowers the soft limit alone. The hard one stays as it was, since a process without
    // privileges can't raise it again.
    setrlimit(RLIMIT_NOFILE, &limit);
    const test::TemporaryFolder data;
    const Server server({.data = data.path()});
    getrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_EQ(limit.rlim_cur, limit.rlim_max);
}

}  // namespace
