// The server against the game's own network layer, which has a codec of its own.
#include <signal.h>
#include <sys/wait.h>

#include "core/jackpot_party.h"
#include "core/settings.h"
#include "core/slot_info_manager.h"
#include "net/bridges/ios_module.h"
#include "server/families/boost.h"
#include "server/families/codes.h"
#include "server/families/party.h"
#include "tests/support/online/online.h"
#include "tests/support/peer/peer.h"

namespace {

using net::ReportKind;
using testing::ElementsAre;

// Drives the game's network layer against a server in the same process, then compares the game's
// user record with the server's account. A test sends its requests and calls settle() or wait()
// before it reads a result, because replies arrive through handlers. Game starts logged in and
// SignedOutGame before the login, for tests that prepare something first. Program runs the real
// server binary as a child process, for what can't be shown in one process: a kill, a restart on
// the same books and the exit status.
constexpr Money kStart = server::Books::kStartingChips;

// bin/velmora-server, running.
class Program {
public:
    // The shell prints its process id and then becomes the server through exec, which keeps the
    // id, so a signal sent to it reaches the server itself. The first line read is thus the id and
    // the second the server's own. Errors share the pipe, so a failed start can be read there as
    // well. The arguments pass through the shell, and callers quote their paths.
    explicit Program(const std::string& arguments)
        : m_output(popen(("echo $$; exec '" + path() + "' 2>&1 " + arguments).c_str(), "r")),
          m_process(std::stoi(readLine())),
          firstLine(readLine()) {}
    // finish() leaves m_output null, so a program that was already waited for is neither signalled
    // nor waited for again.
    ~Program() {
        if (m_output) stop(SIGKILL);
    }

    // Takes the number behind the first equals sign; stoi stops at the first character that is no
    // digit. The line must be that of a server that started, so check firstLine before asking.
    std::string port() const { return std::to_string(std::stoi(firstLine.substr(firstLine.find('=') + 1))); }
    // These two return the wait status.
    int finish() { return pclose(std::exchange(m_output, nullptr)); }
    // The signal has to come first: pclose waits until the child ends, and a server that runs well
    // would not end by itself.
    int stop(int signal) {
        kill(m_process, signal);
        return finish();
    }

private:
    // The server is looked for beside the test's own binary, so the working directory doesn't
    // matter.
    static std::string path() {
        return std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
    }
    // Blocks until a line arrives. The newline stays in the text, a line over 511 characters is
    // cut, and the end of the output reads as an empty string.
    std::string readLine() {
        std::array<char, 512> line{};
        return std::fgets(line.data(), line.size(), m_output) ? line.data() : "";
    }

    FILE* m_output;
    pid_t m_process;

public:
    // Declared last on purpose: members are initialised in the order of their declaration, and
    // this one reads from m_output after m_process has taken the line with the id.
    const std::string firstLine;
};

// A static and not a member of the fixture, because the constructor passes the path to its base
// class, which is built before any member.
const test::TemporaryFolder& content() {
    static const test::TemporaryFolder folder;
    return folder;
}

// A game with its server, which records the notifications about duplicate logins and lost
// connections. Since notices is a set, a notification that comes twice shows once.
class Game : public test::Online {
protected:
    explicit Game(Start start = Start::LoggedIn) : Online(start, content().path()) {
        // The name is captured by value: the loop's string is gone by the time a notification
        // arrives.
        for (const std::string name :
             {"USER_LOGIN_DUPLICATE", "USER_POPUP_DUPLICATE_ALERT", "USER_POPUP_DISCONNECTION"}) {
            engine::NotificationCenter::instance().addObserver(&scene(), name,
                                                               [this, name] { notices.insert(name); });
        }
    }

    // The fields of the reply to `ask`, by a layout of Tiny, Short, Int, Big and "x" for a text's length.
    // The layout must use the reply up.
    std::vector<std::int64_t> fields(std::string_view layout, const std::function<void(net::Reply)>& ask) {
        std::vector<std::int64_t> values;
        ask(net::Reply::ownerless([&](CPacketData& reply) {
            for (const char field : layout) {
                // A blank matches no case, so blanks in a layout just group the fields for the
                // reader.
                switch (field) {
                    case 'T': values.push_back(reply.ReadTinyInt()); break;
                    case 'S': values.push_back(reply.ReadShortInt()); break;
                    case 'I': values.push_back(reply.ReadInt()); break;
                    case 'B': values.push_back(reply.ReadBigInt()); break;
                    case 'x': values.push_back(std::ssize(reply.ReadString())); break;
                }
            }
            EXPECT_TRUE(reply.ok() && !reply.CheckDataExists(1)) << layout;
        }));
        // The handler above fills `values` by reference, so the reply has to arrive before the
        // return. If none comes, the result is empty.
        settle();
        return values;
    }

    // Books the amount on one side only: a bet of 5000 goes out as bet 5000 and win 0. Without a
    // reply argument the answer goes unheard, which suits reports sent in a row.
    static void report(ReportKind kind, Money amount, net::Reply reply = {}) {
        network().SlotSetTotalResult({.room = 1,
                                      .bet = kind == ReportKind::Bet ? amount : 0,
                                      .win = kind == ReportKind::Win ? amount : 0,
                                      .gameType = 69,
                                      .kind = kind},
                                     reply);
    }

    std::set<std::string> notices;
};

// Signs in as a guest unless a test clears m_IsSingleLogin and sets a user id.
class SignedOutGame : public Game {
protected:
    SignedOutGame() : Game(Start::SignedOut) { user().m_IsSingleLogin = true; }
};

TEST_F(Game, ARewardWhoseReplyIsLostIsAnsweredAgainAndPaidOnce) {
    std::vector<Money> answers;
    const auto openBox = [&] {
        network().GetMysteryBoxReward(
            0, net::Reply::ownerless([&](CPacketData& reply) { answers.push_back(reply.ReadBigInt()); }));
        // Gives the cut time to show. If the connection is gone, the game reconnects, and settle()
        // then waits for the answer to the request that was left open.
        wait(1);
        if (!network().m_Connected) network().OnReConnecte();
        settle();
    };
    server().arrangeMishap(server::Mishap::CutInsideReply);
    openBox();
    openBox();
    const Money paid = account().balance() - kStart;
    EXPECT_GT(paid, 0);
    // The first box brings its amount once, although its first reply broke off, and the second
    // brings 0 because the reward is already taken.
    EXPECT_THAT(answers, ElementsAre(paid, 0));
    EXPECT_EQ(user().m_ServerCoin, kStart) << "crediting is the reply handler's business, not the re-login's";
}

TEST_F(SignedOutGame, TheLoginReplyFillsThePlayerRecord) {
    // An empty file is enough: a title is listed as playable when its download is there. It has to
    // be written before the login that reads the lists.
    content().write("mobile/download/v_2/rizuvivudere.zip", "");
    ASSERT_TRUE(logIn());
    EXPECT_TRUE(user().m_IsNewUser);
    EXPECT_EQ(user().m_TutorialMode, 1);
    EXPECT_EQ(user().m_ServerCoin, kStart);
    EXPECT_EQ(user().m_NickName, "Guest100001");
    EXPECT_EQ(user().m_SlotMyPot, 500'000);
    EXPECT_THAT(CSlotInfoManager::sharedInstance()->GetPopularSortOrder(true), ElementsAre(69));
    EXPECT_THAT(CSlotInfoManager::sharedInstance()->GetVipSlotList(true), ElementsAre(69));

    // Changes the account behind the game's back, so the second login must deliver every value
    // anew. The 77 chips owed are paid out by that login, on both sides.
    arrange([](server::Books& books, server::Player& player) {
        player.level = 3;
        player.owed = 77;
        player.lastLoginAt = books.now() - server::kDay;
        startParty(books, {.titles = {69, 1}, .jackpots = 4, .text = "Party!"});
    });
    ASSERT_TRUE(logIn());
    EXPECT_FALSE(user().m_IsNewUser);
    EXPECT_EQ(user().m_TutorialMode, 0);
    EXPECT_EQ(user().m_Level, 3);
    EXPECT_EQ(user().m_Coin, kStart + 77);
    EXPECT_EQ(account().balance(), kStart + 77);
    // The server's clock goes on between the change and the login, hence the tolerance of a
    // second.
    EXPECT_NEAR(user().m_ElapsedLoginTime, server::kDay, 1);

    network().GetJackpotPartyInfo();
    settle();
    const CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    EXPECT_TRUE(party.GetJackpotPartyMachine(1));
    EXPECT_EQ(party.m_JackpotLeft, 4);
    EXPECT_EQ(party.m_PartyText, "Party!");
    EXPECT_THAT(notices, testing::IsEmpty());
}

TEST_F(Game, EveryTitleHasTheRoomsThatTheCatalogueExpects) {
    CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    // A short, then three fields for each of 15 rooms: number, bet and jackpot. Room r, counted
    // from 0, therefore has its number at 1 + 3r, its bet at 2 + 3r and its jackpot at 3 + 3r.
    std::string list = "S";
    for (int room = 0; room < 15; ++room) list += "IIB";
    const auto types = catalogue.GetNewestSortOrder(false);
    for (const int type : types) {
        SCOPED_TRACE(type);
        const auto rooms = fields(list, [&](auto reply) { network().GetMachineList(3, type, reply); });
        // Without a reply the list is empty, and the indexing below would run past its end.
        ASSERT_FALSE(rooms.empty());
        // Three rooms share a bet level. Room 4 has its bet at index 14, and 4 / 3 = 1 asks the
        // catalogue for the second level.
        for (int room = 0; room < 15; ++room)
            EXPECT_EQ(rooms[2 + 3 * room], catalogue.GetSlotMoneyBet(type, room / 3));
        EXPECT_EQ(rooms.back() > 0, catalogue.IsJackpotAvailable(type));

        // The last room is number 14 from 0: its number is at 1 + 42 = 43, its bet at 44 and its
        // jackpot at 45. Entering it must repeat these three.
        const int last = static_cast<int>(rooms[43]);
        // A title with several jackpots sends five more amounts at the end, and fields() fails if
        // the layout leaves any of them unread.
        const std::string tiers = catalogue.IsMultiJackpotSlot(type) ? "BBBBB" : "";
        const auto room = fields("BBB TTTB IBB IIII ISSSSS B S" + tiers,
                                 [&](auto reply) { network().SlotLogin(last, type, reply); });
        EXPECT_THAT(std::vector(room.begin(), room.begin() + 3), ElementsAre(last, rooms[44], rooms[45]));
        content().write("mobile/download/v_1/" + catalogue.GetSlotSystemNameByType(type) + ".zip", "");
    }
    // Every title now has a download, so after this login the list of playable titles must equal
    // the full one taken before the loop.
    logIn();
    EXPECT_EQ(catalogue.GetNewestSortOrder(true), types);
}

TEST_F(Game, TheLobbyAdvertisesTheNewestPlayableTitle) {
    // Two titles, so that the server has a choice to make.
    for (const std::string name : {"farm", "oz"}) content().write("mobile/download/v_2/" + name + ".zip", "");
    // Stays empty if no reply comes, and the comparison at the end then fails.
    std::optional<int> advertised;
    network().GetLobbyInfo(net::Reply::ownerless([&](CPacketData& reply) {
        const auto skip = [&](int bytes) {
            while (bytes-- > 0) reply.ReadTinyInt();
        };
        EXPECT_EQ(reply.ReadString().size(), 8u);
        skip(3);
        // With two stamps this skips 2 * 9 + 39 = 57 bytes.
        skip(reply.ReadShortInt() * 9 + 39);  // the stamps, and the fixed fields behind them
        advertised = reply.ReadInt();
    }));
    settle();
    EXPECT_EQ(advertised, 27);
}

TEST_F(Game, ReportsAloneAndInBatchesKeepTheBooksInStep) {
    server().steer({.hitRatio = 130, .freeSpinRatio = 90});
    // A report that waits for its reply is told the new balance, then the two ratios set above.
    EXPECT_THAT(fields("B IIII ISSSSS I", [](auto reply) { report(ReportKind::Bet, 5000, reply); }),
                ElementsAre(kStart - 5000, 130, 90, 0, 0, 0, 0, 0, 0, 100, 0, 0));
    for (int spin = 0; spin < 60; ++spin) {
        report(ReportKind::Bet, 5000);
        report(ReportKind::Win, 300);
    }
    network().SlotJackPotMoney({.room = 1, .gameType = 69, .win = 9000, .code = "c", .tier = 4}, {});
    network().UpdateRevisionCoin();
    settle();

    // The 120 reports of the loop travel in three requests of the batch command, not one by one.
    EXPECT_EQ(server().requestCount(338), 3);
    // The single bet and the 60 of the loop: 61 * 5000. The wins are 60 * 300 = 18,000 and the
    // jackpot of 9000.
    EXPECT_EQ(account().bet, 305'000);
    EXPECT_EQ(account().won, 27'000);
    // Both sides counted the same, so bringing the balance into step had nothing to correct.
    EXPECT_EQ(account().adjusted, 0);
    EXPECT_EQ(account().balance(), user().m_ServerCoin);
}

TEST_F(Game, ABoostIsToldAtLoginLessItsPaidSpins) {
    arrange([](server::Books& books, server::Player& player) { grantBoost(books, player, {3, 150, 120}); });
    // Three reports, but one spin used: neither the win nor the bet of 0 counts as a paid spin, so
    // 3 - 1 = 2 are left.
    for (const auto& [kind, bet] :
         {std::pair(ReportKind::Bet, 200), {ReportKind::Win, 200}, {ReportKind::Bet, 0}}) {
        network().SlotSetTotalResult({.room = 1,
                                      .bet = bet,
                                      .gameType = 1,
                                      .mode = net::SpinMode::Boosted,
                                      .kind = kind,
                                      .entry = user().m_SlotLoginValue},
                                     {});
    }
    settle();
    ASSERT_TRUE(logIn());
    EXPECT_EQ(std::tuple(user().m_IndividualBoostSpins, user().m_IndividualBoostRatio1,
                         user().m_IndividualBoostRatio2),
              std::tuple(2, 150, 120));
}

// The server closes a connection that is silent for long, so the game must never be.
TEST_F(Game, AGameLeftAloneStaysConnected) {
    // The login may have sent some already, so the difference is what counts: 15 in 600 seconds is
    // one every 40 seconds on average.
    const int heartbeats = server().requestCount(net::number(net::Command::HeartBeat));
    wait(10 * 60);
    EXPECT_GE(server().requestCount(net::number(net::Command::HeartBeat)) - heartbeats, 15);
    // A re-check would mean that the connection was lost and made again in between.
    EXPECT_EQ(server().requestCount(net::number(net::Command::LoginRecheck)), 0);
}

TEST_F(Game, ALevelsRewardIsNotTakenForTheOneBeforeAReconnect) {
    // Both requests are alike, and a reward's reply is kept to be repeated after a reconnect. The
    // second must still be paid as a new one: 200,000 and 400,000 chips, 600,000 together.
    for (const int level : {1, 2}) {
        arrange([level](server::Books&, server::Player& player) { player.level = level; });
        network().UpdateUserInfo(15, 0);
        settle();
        network().InitSocket();
        network().OnReConnecte();
        settle();
    }
    EXPECT_EQ(account().balance(), kStart + 200'000 + 400'000);
}

TEST_F(Game, ACodeIsHonouredOnceAndOnlyForThoseWhoKnowIt) {
    server().with([](server::Books& books) {
        // The amounts 500, 30 and 4 differ, so a wrong total shows which code was paid wrongly. A
        // lifetime of 0 makes a code that has run out at once.
        offer(books, server::EventCode{.code = "event", .chips = 500, .title = "Hello"});
        offer(books, server::PushCode{.code = "gift", .chips = 30});
        offer(books, server::PushCode{.code = "late", .chips = 4, .lifetime = 0});
        offer(books, server::PushCode{.code = "party", .partyTitles = {1, 11, 14}});
    });
    const auto send = [&](bool queued) {
        EXPECT_TRUE(queued);
        settle();
    };
    // Asking for the event's chips by number, without having entered the code, grants nothing.
    send(network().GetEventCoin(1));
    EXPECT_EQ(account().granted, kStart);

    // The second round is still told the title, but the 500 chips are paid once.
    for (int again = 0; again < 2; ++again) {
        send(network().CheckEventCode("event"));
        EXPECT_EQ(user().m_EventTitle, "Hello");
        send(network().GetEventCoin(user().m_EventIdx));
    }
    EXPECT_EQ(user().m_Coin, kStart + 500);
    // The repeated gift and the late code add nothing, which leaves 500 + 30.
    for (const char* code : {"gift", "gift", "late", "party"}) send(network().CheckPushCode(code, 1));
    EXPECT_EQ(user().m_PushGiftCoin, 30);
    EXPECT_EQ(account().granted, kStart + 530);
    EXPECT_TRUE(CJackpotPartyInfo::sharedInstance()->GetJackpotPartyMachine(14));
    EXPECT_EQ(account().adjusted, 0);
}

TEST_F(Game, ALostReplyOrARestartCostsNoChip) {
    // While its reply is held back the report stays open, so the network isn't idle; the release
    // completes it.
    holdReplies(net::Command::SlotResult);
    report(ReportKind::Bet, 5000);
    wait(1);
    EXPECT_FALSE(network().isIdle());
    releaseReplies();
    EXPECT_TRUE(network().isIdle());
    EXPECT_EQ(account().bet, 5000);

    const std::function<void()> faults[] = {[&] { server().dropConnections(); },
                                            [&] { stopServer(), startServer(); }};
    // Each report is sent straight after the fault, before the game has had time to react to it.
    // The amounts differ by kind, so a bet and a win can't cancel each other out.
    for (const auto& fault : faults) {
        for (const ReportKind kind : {ReportKind::Bet, ReportKind::Win}) {
            fault();
            report(kind, 700 + static_cast<int>(kind));
            settle();
            EXPECT_EQ(account().balance(), user().m_ServerCoin);
        }
    }
    // The player hears nothing of all these reconnects.
    EXPECT_THAT(notices, testing::IsEmpty());
}

TEST_F(SignedOutGame, TwoDevicesTakeAnAccountFromEachOther) {
    const server::Account social{"555", false};
    user().m_IsSingleLogin = false;
    user().m_UserId = social.name;
    test::Peer tablet(server().port());
    // The game gets the tablet's sign-in token before anyone signs in, so the refusal below comes
    // from the double login and not from a foreign token.
    CIOSPass::setPasscodeWrite(net::signInToken::kService, net::signInToken::kKey, tablet.signInToken);
    tablet.logIn(social);
    EXPECT_FALSE(logIn());
    step(5);
    // Taken out and cleared, so the next check sees just what came after it.
    EXPECT_THAT(std::exchange(notices, {}), ElementsAre("USER_POPUP_DUPLICATE_ALERT"));

    user().m_AllowDuplicate = true;
    network().Login();
    settle();
    ASSERT_TRUE(network().m_LoggedIn);
    EXPECT_THAT(notices, testing::IsEmpty());

    // The game finds out at its next re-check.
    tablet.logIn(social, "peer", true);
    // A new connection makes the game check its session again, and by then the tablet has taken
    // the account.
    network().InitSocket();
    network().ConnectSocket();
    settle();
    EXPECT_THAT(notices, ElementsAre("USER_LOGIN_DUPLICATE"));
    EXPECT_EQ(tablet.ask(3, tablet.body()).error, server::Error::None);
}

TEST_F(SignedOutGame, AKilledServerKnowsTheBalanceThatItAnswered) {
    // Both programs use the same folder. The first gets a free port from the system, and the
    // second takes over that very port, so the game's setting stays valid.
    const std::string data = "--web-port 0 --data '" + folder.path() + "books' --port ";
    Program first(data + "0");
    ASSERT_THAT(first.firstLine, testing::StartsWith("ready"));
    core::settings().gamePorts = {std::stoi(first.port())};
    ASSERT_TRUE(logIn());
    network().SlotLogin(1, 69, {});
    report(ReportKind::Bet, 5000);
    report(ReportKind::Win, 123);
    // The promise covers what was answered, so both reports must have their replies before the
    // kill.
    settle();
    // The game lets go of its connection first and so doesn't see it break.
    network().InitSocket();
    first.stop(SIGKILL);

    Program second(data + first.port());
    // Cleared, so that the balance checked below can only come from the login at the second
    // server.
    user().m_ServerCoin = 0;
    ASSERT_TRUE(logIn());
    EXPECT_EQ(user().m_ServerCoin, kStart - 5000 + 123);
    // A wait status of 0 means that the server caught SIGTERM and exited with success.
    EXPECT_EQ(second.stop(SIGTERM), 0);
}

TEST_F(SignedOutGame, TheProgramNamesWhatKeepsItFromStarting) {
    folder.write("empty/books.sqlite", "");
    const std::string data = "--data '" + folder.path() + "books'";
    // In turn: a game port in use, a web port in use, a file where the folder should be, and books
    // without a byte. The fixture's own server holds the two ports.
    for (const std::string& arguments : {data + " --web-port 0 --port " + std::to_string(server().port()),
                                         data + " --port 0 --web-port " + std::to_string(server().webPort()),
                                         "--port 0 --web-port 0 --data '" + folder.write("file", "") + "'",
                                         "--port 0 --web-port 0 --data '" + folder.path() + "empty'"}) {
        Program program(arguments);
        ASSERT_THAT(program.firstLine, testing::StartsWith("velmora-server: ")) << arguments;
        // No signal is sent: the program must have given up by itself.
        EXPECT_EQ(WEXITSTATUS(program.finish()), EXIT_FAILURE);
    }
}

}  // namespace
