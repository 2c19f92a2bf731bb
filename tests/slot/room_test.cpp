/*
 * Plays a Varudoz machine together with what surrounds its reels: the bet, auto-play, the server's
 * replies, jackpots, granted free spins and the logs. The fixture takes the place of the offers
 * and events ports, so that a popup the machine asks for becomes a word in a list, in order. A
 * test lines up the reels' stops and the server's replies before the action that uses them, lets
 * the machine play, and then compares the room with the account, the server's request counts and
 * that list. Requests are told apart by their numbers. The tests of stamp spins start from a
 * machine that is already open with its event granted.
 */
#include <cinttypes>

#include "core/free_spins.h"
#include "core/jackpot_party.h"
#include "engine/files.h"
#include "engine/format.h"
#include "popups/win/big_win.h"
#include "server/families/boost.h"
#include "server/families/party.h"
#include "slot/ports.h"
#include "tests/support/console_places.h"
#include "tests/support/machine/machine.h"
#include "tests/titles/varudoz/stops.h"
#include "titles/varudoz/machine.h"
#include "ui/popup_manager.h"

namespace {

using namespace varudoz;
using testing::ElementsAre;

// Inside this class the bare name means the fixture, so the machine's own base is written
// slot::Room.
class Room : public test::MachineStage, slot::Offers, slot::Events {
protected:
    static constexpr int kTopRoom = 4 * 9 + 1;

    // The ports are set before a test body or a derived constructor can open a machine, so nothing
    // that a machine shows is missed.
    Room() { slot::ports() = {.offers = this, .events = this}; }

    CSlotBase& machine() { return dynamic_cast<CSlotBase&>(room()); }
    // Presses the spin button where a spin may be refused; m_SpinsPaidFor then tells whether one
    // was paid for.
    void trySpin() {
        tap(room().SpinButton());
        settle();
    }

    // What the machine asked to have shown, in order. The overrides below just append to it, and
    // it starts empty for each test.
    std::vector<std::string> shown;

private:
    void showRecommendation(slot::Room&) override { shown.emplace_back("recommendation"); }
    void showSpecialBonusChip(slot::Room&) override { shown.emplace_back("bonus chips"); }
    void showGamingVoucher(slot::Room&) override { shown.emplace_back("voucher"); }
    void showFreeSpinResult(Money win, int) override { shown.push_back("won " + std::to_string(win)); }
    void showJackpotParty(slot::Room&, bool) override { shown.emplace_back("party"); }
    void showJackpotPartyEnd() override { shown.emplace_back("party end"); }
};

TEST_F(Room, TheBetListSetsTheBetAndTheJackpotShare) {
    enter(title(), kTopRoom);
    tap(machine().m_BetTouchArea);
    screenshot("bet-list");
    // The third entry sets a line bet of 200,000, at which three fifths of the jackpot can be won.
    tap(machine().m_BetList->Item(2));
    step(2);
    screenshot("bet-chosen");
    EXPECT_FALSE(machine().m_BetList->isVisible());
    EXPECT_EQ(room().m_LineBet, 10 * 20'000);
    EXPECT_EQ(room().m_JackpotWinnable, room().m_Jackpot * 3 / 5);

    forceStops(kLoss);
    startSpin();
    // The bet is locked while the reels turn, so that the spin is settled at the bet it was paid
    // with.
    EXPECT_FALSE(room().SetLineBet(20'000));
    playOut();
    expectBooksAgree();
    // The account's bet is the total over 20 lines: 200,000 x 20 = 4,000,000.
    EXPECT_EQ(account().bet, 200'000 * 20);
}

// Where a title keeps the console's own places: the pay table's button centred with its foot 8 up, auto and
// spin from (672, 6) and (800, 6), the jackpot's amount across the screen's middle, and a win's digits
// centred 23 right of it, standing on 100.
TEST_F(Room, TheConsolesControlsStandAtTheirUsualPlaces) {
    enter(title(), kTopRoom);
    // Without digits the counter would have no extent to measure.
    machine().m_WinCounter->MakeMoneySprite(12);
    const engine::Vec2 win = test::consolePlaces(machine()).at("winCounter");
    EXPECT_NEAR(win.x, slot::kScreen.width / 2 + 23, 1);
    EXPECT_FLOAT_EQ(win.y, 100);
    const engine::Rect payTable = machine().m_PayTableButton->worldBoundingBox();
    EXPECT_FLOAT_EQ(payTable.center().x, slot::kScreen.width / 2);
    EXPECT_FLOAT_EQ(payTable.y, 8);
    EXPECT_EQ(test::cornerOf(*machine().m_AutoButton), (engine::Vec2{672, 6}));
    EXPECT_EQ(test::cornerOf(*machine().m_SpinButton), (engine::Vec2{800, 6}));
    EXPECT_FLOAT_EQ(machine().m_JackpotText->worldBoundingBox().center().x, slot::kScreen.width / 2);
}

TEST_F(Room, AutoPlayGoesOnUntilItIsTappedDuringASpin) {
    enter(title());
    for (int i = 0; i < 3; ++i) forceStops(kPays45);
    tap(machine().m_AutoButton);
    playUntil([&] { return traces.size() == 1; });
    // This tap falls after the first spin's trace, and play goes on to a third spin all the same.
    // The later tap comes once the third spin is paid for, while it still runs, and that one ends
    // auto-play.
    tap(machine().m_AutoButton);
    playUntil([&] { return room().m_SpinsPaidFor == 3; });
    tap(machine().m_AutoButton);
    playOut();
    // Ten idle seconds give a fourth spin time to show itself, had auto-play stayed on.
    wait(10);
    EXPECT_EQ(traces.size(), 3);
}

TEST_F(Room, APilotThatStopsAutoPlayTapsItsSwitchDuringTheSpin) {
    enter(title());
    // Two spins are scripted though one is to be played: a switch that stayed on would pay for the
    // second.
    for (int i = 0; i < 2; ++i) forceStops(kPays45);
    tap(machine().m_AutoButton);
    ASSERT_TRUE(machine().m_IsAuto);
    slot::Pilot pilot(*this, room());
    pilot.stopAutoPlay();
    ASSERT_TRUE(pilot.playOut());
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_EQ(room().m_SpinsPaidFor, 1);
    expectBooksAgree();
}

// A call that comes in with a finger on the button cuts the touch short, with no click.
TEST_F(Room, AutoPlayStillShowsThatItIsOnAfterATouchOnItsButtonIsCut) {
    enter(title());
    forceStops(kPays45);
    tap(machine().m_AutoButton);
    playUntil([&] { return room().m_SpinsPaidFor == 1; });
    // The touch begins and is never lifted; going to the background ends it instead. The switch
    // must neither flip nor lose its pressed look.
    engine::Input::instance().touchBegan(machine().m_AutoButton->worldBoundingBox().center());
    step();
    engine::Director::instance().enterBackground();
    engine::Director::instance().enterForeground();
    step();
    EXPECT_TRUE(machine().m_IsAuto);
    EXPECT_TRUE(machine().m_AutoButton->selectedImage()->isVisible());
    // An ordinary tap still works afterwards, so the cut touch has left nothing behind.
    tap(machine().m_AutoButton);
    EXPECT_FALSE(machine().m_IsAuto);
    EXPECT_FALSE(machine().m_AutoButton->selectedImage()->isVisible());
}

TEST_F(Room, OnlyAnUprightSwipeOverTheReelsSpins) {
    enter(title());
    // The three refused drags each break one condition: 5 points is too short, 80 sideways too
    // slanted, and a start at height 80 lies below the reels. The last drag is barely within them,
    // 79 across and 6 down.
    drag({400, 300}, {400, 295});
    drag({400, 400}, {480, 200});
    drag({400, 80}, {400, 300});
    EXPECT_EQ(room().m_SpinsPaidFor, 0);
    drag({400, 300}, {479, 294});
    EXPECT_EQ(room().m_SpinsPaidFor, 1);
}

TEST_F(Room, ASecondTapHurriesTheSpinToTheSameStops) {
    enter(title());
    machine().m_CanFastSpin = true;
    forceStops(kPays45);
    startSpin();
    tap(room().SpinButton());
    // All the reels must be home within 45 frames of the second tap. It belongs to the spin
    // already paid for, so the count of paid spins stays at 1.
    step(45);
    ASSERT_EQ(traces.size(), 1);
    EXPECT_EQ(machine().m_ReelPos, kPays45);
    EXPECT_EQ(room().m_SpinsPaidFor, 1);
}

TEST_F(Room, AfterADisconnectionOnlyTheRoomsOwnLoginResumesPlay) {
    enter(title());
    // Entering the machine logs in as well, so the count is taken first and compared by its
    // growth.
    const int logins = server().requestCount(301);
    startSpin();
    auto& notices = engine::NotificationCenter::instance();
    notices.post("USER_POPUP_DISCONNECTION");
    ui::popupManager().RemoveOpenPopup();
    notices.post("USER_POPUP_DISCONNECTION_CONNECT");
    // The connection is back, but the spin must not finish before the room itself has logged in
    // again.
    wait(5);
    EXPECT_TRUE(traces.empty());

    server().answerNext(301, server::Writer().bigInt(1).bigInt(0));  // cut short
    notices.post("USER_NETWORK_RELOGIN");
    settle();
    EXPECT_FALSE(room().m_IsLogin);
    // The first login failed on its short reply, so a second is needed; together they make the two
    // extra requests.
    notices.post("USER_NETWORK_RELOGIN");
    playOut();
    EXPECT_EQ(server().requestCount(301), logins + 2);
    EXPECT_EQ(room().m_RoomBaseBet, room().m_LineBet);
}

TEST_F(Room, EveryPaidSpinGrowsTheJackpotAndMyPotAndEveryTenthEarnsExperience) {
    enter(title());
    const Money bet = room().TotalBet();
    // A total bet of 20,000 adds 200 to the jackpot with the full share and 100 without it.
    const Money growth = bet / (room().m_IsFullJackpotShare ? 100 : 200);
    const Money jackpot = room().m_Jackpot;
    const Money pot = user().m_SlotMyPot;
    const int points = server().requestCount(95);
    for (int spins = 1; spins <= 20; ++spins) {
        forceStops(kLoss);
        spin();
        // Whole division gives the steps: nothing more after 9 spins, one request after 10 and two
        // after 20.
        EXPECT_EQ(server().requestCount(95), points + spins / 10) << spins;
        EXPECT_EQ(room().m_Jackpot, jackpot + spins * growth) << spins;
        // The pot's thousandth is rounded down for a single spin before it is multiplied, and the
        // sum stops at the pot's maximum.
        EXPECT_EQ(Money{user().m_SlotMyPot},
                  std::min<Money>(pot + spins * (bet / 1000), user().m_SlotMyPotMax));
    }
}

TEST_F(Room, AnIndividualBoostRaisesTheRatiosOfAsManyPaidSpinsAsItHas) {
    // Two spins, with 40 more on the hit ratio and 30 more on the free spin ratio. The grant comes
    // before the login, so that the login finds it in the server's books.
    arrange([](server::Books& books, server::Player& player) { grantBoost(books, player, {2, 40, 30}); });
    ASSERT_TRUE(logIn());
    enter(title());
    // The server's own count of boosted spins left; -1 stands for a missing row, which can match
    // no expected count.
    const auto serverCount = [&] {
        return server().with([id = user().m_UserIdx](server::Books& books) {
            return books.db.value<int>("SELECT spins FROM boosts WHERE player = ?", id).value_or(-1);
        });
    };
    std::vector<slot::Ratios> used;
    for (int spins = 1; spins <= 3; ++spins) {
        forceStops(kLoss);
        startSpin();
        // The ratios are read while the spin runs, as a boost applies to the spin that uses it up.
        used.push_back({room().m_SlotProfitRatio1, room().m_SlotProfitRatio2});
        playOut();
        // The count goes 1, 0, 0: the third spin has no boost left to use and must not take it
        // below zero.
        EXPECT_EQ(user().m_IndividualBoostSpins, std::max(2 - spins, 0));
        EXPECT_EQ(serverCount(), user().m_IndividualBoostSpins);
    }
    // The third spin had no boost, so its ratios are the plain ones that the first two are
    // measured against.
    const slot::Ratios plain = used.back();
    for (int spin = 0; spin < 2; ++spin) {
        EXPECT_EQ(used[spin], (slot::Ratios{plain.hit + 40, plain.freeSpin + 30})) << spin;
    }
}

// The web log's records of one kind, without the kind.
std::vector<std::string> webLog(const std::string& path, std::string_view kind) {
    // A log that has not been written yet reads as empty and gives no records.
    std::vector<std::string> records;
    std::istringstream lines(engine::readFile(path).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(kind)) records.push_back(line.substr(kind.size()));
    }
    return records;
}

// The texts that the machine writes to the event log, without the balance that the log adds to each.
std::vector<std::string> eventLog(const std::string& path) {
    std::vector<std::string> texts;
    constexpr std::string_view kKey = "\"action_info\":\"";
    for (const std::string& record : webLog(path, "sound ")) {
        // Takes what stands between the key and the next quote, then drops the last slash and the
        // balance after it: "OnSpinClick/500" becomes "OnSpinClick".
        const std::size_t start = record.find(kKey) + kKey.size();
        const std::string text = record.substr(start, record.find('"', start) - start);
        texts.push_back(text.substr(0, text.rfind('/')));
    }
    return texts;
}

TEST_F(Room, TheEventLogTellsASpinInItsOrderOnlyWhenTheServerAsks) {
    enter(title());
    forceStops(kLoss);
    spin();
    EXPECT_THAT(eventLog(phone.webLogPath()), testing::IsEmpty());

    user().m_SoundLogOn = true;
    forceStops(kPays45);
    // The bet is read before the spin, as the lines expected below are put together after it.
    const Money bet = room().TotalBet();
    const Money lineBet = room().m_LineBet;
    const Money win = spin();
    // The spin is reported twice, first with nothing won and kind 0, then with its win and kind 1.
    const auto report = [&](Money won, int kind) {
        return engine::format("sstr %" PRId64 "/%" PRId64 "/%d/1/%d/0/0", bet, won, room().m_RoomIdx, kind);
    };
    EXPECT_THAT(
        eventLog(phone.webLogPath()),
        ElementsAre("OnSpinClick", engine::format("RunReel- %" PRId64 "/%" PRId64 "/20", -bet, lineBet),
                    report(0, 0), report(win, 1),
                    engine::format("CalculateScore %" PRId64 "/%" PRId64 "/%" PRId64, win, win,
                                   Money{user().m_Coin})));
}

TEST_F(Room, ANewPlayersTwentiethAndFiftiethSpinsAreTracked) {
    enter(title());
    const auto tracked = [&] { return webLog(phone.webLogPath(), "event "); };
    // Every spin counts, free spins too, so these have none.
    const auto play = [&](int spins) {
        // All the stops are lined up first, one for each spin. The call below names MachineStage
        // because this lambda hides the fixture's own play().
        for (int i = 0; i < spins; ++i) forceStops(kLoss);
        MachineStage::play(spins);
    };
    play(5);
    EXPECT_THAT(tracked(), testing::IsEmpty()) << "only the tutorial starts the count";
    // The count starts at 1 with no counted spin behind it, so 19 spins leave the log empty and
    // the next one writes "Spin Count 20". Thirty more bring the second record.
    user().m_TutorialSpinCount = 1;
    play(19);
    EXPECT_THAT(tracked(), testing::IsEmpty());
    play(1);
    EXPECT_THAT(tracked(), ElementsAre(": Spin Count 20"));
    play(30);
    EXPECT_THAT(tracked(), ElementsAre(": Spin Count 20", ": Spin Count 50"));
}

TEST_F(Room, ABetOfMoreThanATwentiethOfTheChipsIsWarnedOf) {
    enter(title());
    const Money bet = room().TotalBet();
    // With exactly 20 total bets the bet is a twentieth and passes; one chip fewer brings the
    // warning.
    for (const Money chips : {bet * 20, bet * 20 - 1}) {
        setChips(chips);
        room().CallBackSetSelectedBet(0);
        settle();
        EXPECT_EQ(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning), chips < bet * 20) << chips;
    }
}

// Continuing keeps the bet that was warned of; quitting leaves the machine.
TEST_F(Room, TheOverBetWarningKeepsTheBetOrLeavesTheMachine) {
    for (const auto& [button, leaves] : {std::pair{"btn_continue.png", false}, {"btn_quit.png", true}}) {
        SCOPED_TRACE(button);
        enter(title());
        setChips(room().TotalBet() * 20 - 1);
        room().CallBackSetSelectedBet(0);
        settle();
        const Money bet = room().TotalBet();
        // The button is found by its picture, and the tap goes to the node that holds the picture.
        const engine::Node* picture = findNode(button);
        ASSERT_TRUE(picture);
        tap(picture->parent());
        settle();
        EXPECT_FALSE(ui::popupManager().IsExistPopup(PopupKind::OverBetWarning));
        EXPECT_EQ(hasLeft, leaves);
        EXPECT_EQ(room().TotalBet(), bet);
    }
}

TEST_F(Room, ARoomWithoutABetIsLeftAtTheFirstSpin) {
    enter(title());
    // Empty login data carries no base bet and no ratios: the ratios fall back on the title's
    // defaults, and the first press leaves the machine.
    room().SetLoginData({});
    EXPECT_EQ(room().m_SlotProfitRatio1, title().defaultRatios.hit);
    trySpin();
    EXPECT_TRUE(hasLeft);
}

TEST_F(Room, ABetBeyond32BitsIsKeptWhole) {
    enter(title());
    // The fifth bet is five times the base, 5,000,000,000, above the 4,294,967,295 that an
    // unsigned 32-bit number can hold. The bet list must keep the same value.
    room().SetLoginData({.baseBet = 1'000'000'000});
    room().CallBackSetSelectedBet(4);
    EXPECT_EQ(room().m_LineBet, 5'000'000'000);
    EXPECT_EQ(machine().m_BetList->BetAt(4), room().m_LineBet);
}

TEST_F(Room, AReportsReplyCutShortChangesNoRate) {
    enter(title());
    const slot::Ratios before = room().m_ServerRates.ratios;
    // The reply ends after two fields. The one that did arrive must not be taken up either, or the
    // room would play on half-changed rates.
    server().answerNext(337, server::Writer().bigInt(0).integer(140));
    trySpin();
    EXPECT_EQ(server().requestCount(337), 1);
    EXPECT_EQ(room().m_ServerRates.ratios, before);
}

TEST_F(Room, OutOfChipsBringsBonusChipsOnceOrElseARecommendation) {
    server().answerNext(23, server::Writer().tinyInt(0).bigInt(0).bigInt(0));
    enter(title());
    // One chip short of a spin, so each press below asks for help instead of spinning.
    setChips(room().TotalBet() - 1);
    user().m_IsSingleLogin = true;
    const std::string name = user().m_NickName;
    // Each reply is lined up just before the press that asks for it: the first grants 5,000 chips,
    // the second none, and so a recommendation is shown instead.
    server().answerNext(24, server::Writer().bigInt(5'000).string("Hang in there"));
    trySpin();
    server().answerNext(24, server::Writer().bigInt(0).string(""));
    trySpin();
    EXPECT_THAT(shown, ElementsAre("bonus chips", "recommendation"));
    // The second reply's zero does not wipe out the chips granted before.
    EXPECT_EQ(user().m_SpecialBonusChip, 5'000);
    EXPECT_EQ(user().m_SpecialBonusText, "") << "the last reply's, for a guest";
    EXPECT_EQ(user().m_NickName.str(), name);
    EXPECT_EQ(room().m_SpinsPaidFor, 0);
}

TEST_F(Room, AVoucherHoldsBackASpinButARefusedOneDoesNotHoldThemAll) {
    server().answerNext(23, server::Writer().tinyInt(1).bigInt(kChips / 2).bigInt(7'000));
    enter(title());
    user().m_HotSlotType = {11, 12, 13};
    // Below the kChips / 2 that the reply on entering named, so the press asks for a voucher.
    setChips(kChips / 2 - 2);
    server().answerNext(21, server::Writer()
                                .bigInt(7'000)
                                .tinyInt(1)
                                .bigInt(kChips / 4 - 1)
                                .bigInt(7'000)
                                .tinyInt(1)
                                .integer(69));
    trySpin();
    EXPECT_THAT(shown, ElementsAre("voucher"));
    // The new list has one machine, and the places after it are cleared, so that 12 and 13 do not
    // linger from the old one.
    EXPECT_THAT(user().m_HotSlotType, ElementsAre(69, 0, 0)) << "an earlier list's machines stay";

    // Now below the kChips / 4 - 1 of the last reply, so the press asks once more. The refusal
    // uses up this press, and the next one spins.
    setChips(kChips / 8);
    server().answerNext(21, server::Writer().bigInt(0));
    trySpin();
    EXPECT_EQ(room().m_SpinsPaidFor, 0);
    trySpin();
    EXPECT_EQ(room().m_SpinsPaidFor, 1);
}

TEST_F(Room, TheTournamentWaitsThroughFreeSpinsAndTheirSummary) {
    enter(title(), kTopRoom);
    EXPECT_FALSE(room().HoldsTournament());
    // The step after this lets the machine notice the free spins before they are gone again.
    room().m_FreeSpinLeft = 2;
    step();
    EXPECT_TRUE(room().HoldsTournament());

    room().m_FreeSpinLeft = 0;  // the last one is over; its summary may stand a moment longer
    constexpr int kFrames = slot::Room::kAfterFeatureMs * 60 / 1000;
    // Six frames before the delay is over the tournament is still held; twelve more go six past
    // the end, which leaves room for rounding on both sides.
    step(kFrames - 6);
    EXPECT_TRUE(room().HoldsTournament());
    step(12);
    EXPECT_FALSE(room().HoldsTournament());
}

TEST_F(Room, AGrantedEventPlaysItselfFreeAtItsOwnBet) {
    // Two spins at a line bet of 1,000. The event is set and switched on before the machine opens,
    // since it starts by itself on opening.
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 1, 1'000, 2, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    server().answerNext(397, server::Writer());
    open(title());
    forceStops(kPays45);
    forceStops(kLoss);
    playUntil([&] { return traces.size() == 1; });
    screenshot("granted-event");
    EXPECT_FALSE(machine().m_SpinButton->isEnabled());
    playOut();
    expectBooksAgree();
    EXPECT_THAT(shown, ElementsAre("won 45000"));
    // The win is 45 x 1,000, the second spin loses, and neither takes a bet from the chips.
    EXPECT_EQ(account().balance(), kChips + 45'000);
    EXPECT_EQ(server().requestCount(397), 1);
    // The event's bet lasts no longer than the event: the room goes back to its base bet.
    EXPECT_EQ(room().m_LineBet, room().m_RoomBaseBet);
}

TEST_F(Room, LeavingDuringAGrantedEventEndsItOnTheServerAndPaysWhatItHasWon) {
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(7, 1, 1'000, 3, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    server().answerNext(397, server::Writer());
    open(title());
    forceStops(kPays45);
    playUntil([&] { return traces.size() == 1; });
    // Two of the three spins are still to come. Leaving must close the event on the server with
    // its single request and still pay the 45,000 won so far.
    leave();
    settle();
    EXPECT_EQ(server().requestCount(397), 1);
    EXPECT_FALSE(CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinRunEnabled());
    expectBooksAgree();
    EXPECT_EQ(account().balance(), kChips + 45'000);
}

// So that a rare feature's first frame reads no picture: the package's pictures and the big wins' are read on
// entering, kept through purges while the machine is open, and let go as it is left.
TEST_F(Room, ThePicturesOfThePackageAndOfBigWinsAreKeptFromEnteringToLeaving) {
    engine::TextureCache& textures = engine::TextureCache::instance();
    enter(title());
    const std::string digits = room().Path("under_num.png");  // the ball bonus's
    const std::string bigWin = std::string(CBigWinPopup::kFolder) + "common/money/bigpopup_num.png";
    // The purge drops pictures that nothing holds, so finding both afterwards shows that the open
    // machine keeps them.
    textures.purge();
    EXPECT_TRUE(textures.find(digits));
    EXPECT_TRUE(textures.find(bigWin));

    leave();
    settle();
    // Unused sprite frames go first, as a frame that still held its texture would keep it through
    // the purge.
    engine::SpriteFrameCache::instance().removeUnused();
    textures.purge();
    EXPECT_FALSE(textures.find(digits));
    EXPECT_FALSE(textures.find(bigWin));
}

// An event of three stamp spins at a line bet of 1,000, already open when a test begins. All three
// spins are scripted to pay 45 line bets, so the balance tells how many were played.
class StampSpins : public Room {
protected:
    static constexpr int kId = 7;
    static constexpr int kBet = 1'000;

    StampSpins() {
        CCustomFreeSpinInfo::sharedInstance()->SetCustomFreeSpinInfo(kId, 1, kBet, 3);
        CCustomFreeSpinInfo::sharedInstance()->SetCustomFreeSpinPlay(true);
        open(title());
        for (int i = 0; i < 3; ++i) forceStops(kPays45);
    }

    // Breaks the connection and logs in again, with the server telling what is left of the event.
    // The reply must be lined up before the login asks for it; an id of 0 means that the event is
    // gone.
    void reconnectToFind(int id, int spinsLeft) {
        server().answerNext(396, server::Writer().integer(1).integer(kBet).integer(spinsLeft).bigInt(id));
        engine::NotificationCenter::instance().post("USER_POPUP_DISCONNECTION");
        ui::popupManager().RemoveOpenPopup();
        engine::NotificationCenter::instance().post("USER_NETWORK_RELOGIN");
        settle();
    }

    // Plays to the end and checks that the given number of spins was played free: one leaves
    // 45,000 more than the starting chips, three leave 135,000. The event's bet and its badge must
    // be gone too.
    void expectEndAfter(int spins) {
        playOut();
        expectBooksAgree();
        EXPECT_EQ(traces.size(), spins);
        EXPECT_EQ(account().balance(), kChips + spins * 45 * kBet);
        EXPECT_EQ(room().m_LineBet, room().m_RoomBaseBet);
        EXPECT_EQ(room().m_SuperFreeSpinBadge, nullptr);
    }
};

TEST_F(StampSpins, PlayThemselvesFreeAndShowTheirTotal) {
    expectEndAfter(3);
    EXPECT_THAT(shown, ElementsAre("won 135000"));
    EXPECT_EQ(server().requestCount(395), 1);
}

TEST_F(StampSpins, FoundUsedUpBetweenSpinsEndAtOnce) {
    // The first spin is over and the next has not been played, so the two remaining scripts must
    // stay unused.
    playUntil([&] { return !traces.empty(); });
    reconnectToFind(kId, 0);
    expectEndAfter(1);
}

TEST_F(StampSpins, FoundUsedUpDuringASpinEndAfterItAndCostNothing) {
    // Here the reels are still turning when the event is found used up. The spin finishes, pays
    // its win and takes no bet.
    playUntil([&] { return room().IsBusy(); });
    reconnectToFind(kId, 0);
    expectEndAfter(1);
}

TEST_F(StampSpins, FoundGoneLeaveTheMachine) {
    reconnectToFind(0, 0);
    EXPECT_TRUE(waitUntil([&] { return hasLeft; }));
}

TEST_F(Room, FourWildsWinThePartysLastJackpotAndEndIt) {
    // The party has a single jackpot, and its details are fetched before entering so that the
    // machine knows of it.
    server().with([](server::Books& books) { server::startParty(books, {.titles = {1}, .jackpots = 1}); });
    network().GetJackpotPartyInfo();
    settle();
    enter(title());
    forceStops(kFourWildsPay229);
    forceStops(kFourWildsPay229);
    // The first four wilds pay their 229 line bets and the jackpot on top. The same stops then pay
    // 229 line bets exactly, as the party is over.
    EXPECT_GT(spin(), 229 * room().m_LineBet);
    EXPECT_EQ(spin(), 229 * room().m_LineBet);
    EXPECT_THAT(shown, ElementsAre("party", "party end"));
}

// Each occurrence of a feature counts once, whether the title counts it, its name shows, or both; a count
// made before the name shows belongs to it only until what is played next changes.
TEST_F(Room, AFeatureThatIsBothCountedAndNamedCountsOncePerOccurrence) {
    enter(title(), kTopRoom);
    slot::Room& machine = room();
    // Plays one occurrence, counted before its name shows, while it shows, or not at all, and
    // gives the running total of all so far.
    const auto respinsAfter = [&](bool countAhead, bool countDuring, bool named) {
        if (countAhead) machine.CountFeature("respin");
        machine.m_IsSpecialMode = named;
        machine.WatchFeature();
        if (countDuring) machine.CountFeature("respin");
        machine.m_IsSpecialMode = false;
        machine.WatchFeature();
        return machine.m_FeatureCounts["respin"];
    };
    EXPECT_EQ(respinsAfter(true, true, true), 1);
    EXPECT_EQ(respinsAfter(false, false, true), 2);
    EXPECT_EQ(respinsAfter(false, true, true), 3);
    // This count makes four. Resuming free spins changes what is played, so the count no longer
    // belongs to the name that shows later, and that occurrence makes five.
    machine.CountFeature("respin");
    machine.ResumeFreeSpins();  // something else comes first
    machine.WatchFeature();
    machine.PauseFreeSpins();
    EXPECT_EQ(respinsAfter(false, false, true), 5);
    // With no name showing between them, the two counts are two occurrences and bring the total
    // from 5 to 7.
    machine.CountFeature("respin");
    machine.CountFeature("respin");  // two that are over in a moment
    EXPECT_EQ(machine.m_FeatureCounts["respin"], 7);
}

}  // namespace
