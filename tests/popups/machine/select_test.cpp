/*
 * Tests two popups that list machines three to a page: the ordinary machine list and the VIP
 * room's. Each fixture queues a server reply, opens the popup with itself as the target, and then
 * drives it by taps, presses and drags. Entering a machine shows up in two places: the game type
 * lands in told, and the room's details land in user(). A reply meant for a given request has to
 * be queued before the show or the refresh that asks for it. Page numbers count from 0, so cell j
 * stands on page j / 3.
 */
#include "core/misc_func.h"
#include "tests/popups/machine/machine_stage.h"
#include "ui/ani_node.h"
#include "ui/menu_buttons.h"

using namespace engine;

namespace {

// These numbers pick out the request that a queued reply answers or that a count refers to. The
// ordinary popup opens with kList and refreshes with kMoreMachines, while the VIP popup uses
// kVipList for both.
constexpr int kList = 2001;
constexpr int kMoreMachines = 2057;
constexpr int kVipList = 15;

// Fixture for the ordinary list. Machine numbers and bets both follow from the index n, so a test
// can tell from a number or a bet which record of the reply a cell is showing.
class MachineSelect : public MachineStage {
protected:
    // Machine n has the number 100 + n and a line bet of 100 * (n + 1).
    static server::Writer machines(int count) {
        // The count goes first, then number, line bet and jackpot for each machine, and the fields
        // must keep this order. The jackpot is 2,500,000 for all of them, which the popup writes
        // as "2M".
        server::Writer list;
        list.shortInt(count);
        for (int n = 0; n < count; ++n) list.integer(100 + n).integer(100 * (n + 1)).bigInt(2'500'000);
        return list;
    }

    CMachineSelectPopup& show(int mode = core::kSlotGame, int type = kSlot) {
        // The class name in front is needed: this helper hides nothing of the popup's static show,
        // but an unqualified call would mean the helper itself. Passing the fixture as target is
        // what fills told when a machine is entered.
        CMachineSelectPopup::show(mode, type, this);
        rest();
        return *find<CMachineSelectPopup>();
    }

    // Takes cells 0, 3, 6 and so on, and subtracts the 100 that machines() added, so the results
    // are indices into the server's reply. The vector's size is the number of pages.
    std::vector<int> firstOfEachPage() {
        const auto cells = findAll<CMachineObject>();
        std::vector<int> numbers;
        for (std::size_t i = 0; i < cells.size(); i += 3)
            numbers.push_back(cells[i]->GetMachineInfo().machineIndex - 100);
        return numbers;
    }

    // Settles after the press so that a reply, if the press asked for one, has been dealt with
    // before the test looks at the cells.
    void refresh() {
        press("btn_refresh.png");
        settle();
    }
};

TEST_F(MachineSelect, OpensOnTheBetThatTheBalanceCoversAndEntersTheTappedMachine) {
    // The balance is the slot's lines times 100 times 700, which makes 700 the line bet to open
    // on. Machine 6 has the bet 100 * (6 + 1) = 700 and stands on page 6 / 3 = 2.
    setChips(Money{catalogue().GetSlotBetLineByType(kSlot)} * 100 * 700);
    server().answerNext(kList, machines(15));
    EXPECT_EQ(show().GetCurrentPage(), 2);
    EXPECT_TRUE(showsText("$ 700"));
    screenshot("machine_select");

    // Set beforehand so that the check below proves that entering clears it. Cell 8 is the last of
    // page 2 and holds machine 108 with the bet 100 * (8 + 1) = 900.
    user().m_RoomChangeFlag = true;
    tap(findAll<CMachineObject>()[8]);
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_EQ(user().m_RoomNo, 108);
    EXPECT_EQ(user().m_RoomValue, 900);
    EXPECT_EQ(user().m_GameKind, core::kSlotGame);
    EXPECT_EQ(user().m_GameType, kSlot);
    EXPECT_FALSE(user().m_RoomChangeFlag);
}

// An arrow turns the list by a page over 0.5 s from its tap.
TEST_F(MachineSelect, AnArrowTurnsThePageInHalfASecond) {
    setChips(0);
    show();
    EXPECT_EQ(framesOfAnArrowsTurn(), 30);
}

// A machine whose two reel sets both play the lines costs both: the bet it opens on is the one that the
// balance covers for both sets.
TEST_F(MachineSelect, OpensOnTheBetThatCoversEveryReelSet) {
    // The assertion guards the test's premise: if this type cost its lines only once, the test
    // would prove nothing. Counting one set only, the same balance would cover 1400 a line, which
    // is machine 13 on page 4 instead of page 2.
    constexpr int kTwoSets = 71;
    ASSERT_EQ(catalogue().GetSlotSpinLineBetsByType(kTwoSets),
              2 * catalogue().GetSlotBetLineByType(kTwoSets));
    setChips(Money{catalogue().GetSlotSpinLineBetsByType(kTwoSets)} * 100 * 700);
    server().answerNext(kList, machines(15));
    EXPECT_EQ(show(core::kSlotGame, kTwoSets).GetCurrentPage(), 2);
}

// Each drag starts from the page where the one before it ended, so the order of the pairs matters.
// The expected pages 0, 0, 1, 2, 1 show that -100 is too short to turn and that -380 still turns a
// single page.
TEST_F(MachineSelect, TurnsByDragsAndArrowsAndRemembersThePageForOtherGames) {
    setChips(0);
    const CMachineSelectPopup& popup = show();
    const Vec2 middle = winSize().center();
    for (const auto& [distance, page] : {std::pair{200, 0}, {-100, 0}, {-200, 1}, {-380, 2}, {200, 1}}) {
        drag(middle, middle + Vec2{distance, 0}, 30);
        // This tap must enter nothing although it lands on the list. The check that told is empty
        // comes only after all the drags and arrows, so it covers every one of these taps.
        tap(middle);  // while the list is still moving
        rest();
        EXPECT_EQ(popup.GetCurrentPage(), page) << distance;
    }
    // The drags ended on page 1, so three turns lead to page 4. Each turn has to come to rest
    // before the next press.
    for (int turn = 0; turn < 3; ++turn) {
        press("img_arrow.png");
        rest();
    }
    EXPECT_EQ(popup.GetCurrentPage(), 4);
    EXPECT_LT(findNode("img_arrow.png")->worldBoundingBox().x, middle.x);
    EXPECT_TRUE(told.empty());

    // The balance is still 0 and the game is another one, yet the popup opens on page 4, where the
    // slot's list was left.
    press("btn_close.png");
    EXPECT_EQ(show(core::kVideoPokerGame, 2).GetCurrentPage(), 4);
    screenshot("machine_select_poker");
    tap(middle);
    EXPECT_EQ(told, std::vector{2});
    EXPECT_NE(user().m_RoomNo, 0);
    // Entering a poker machine reports the type and sets the room number but leaves m_GameKind as
    // it was, unlike entering a slot, which sets it to kSlotGame.
    EXPECT_EQ(user().m_GameKind, core::kNoGame);
}

// How far the list has moved when a drag ends decides the page: more than a seventh of a page, 124 points,
// turns one page, whichever the list then shows.
TEST_F(MachineSelect, ADragLongerThanASeventhOfAPageTurnsOnePage) {
    setChips(0);
    expectDragsTurn(
        show(), 868,
        {{2, -124, 2}, {2, -125, 3}, {2, 124, 2}, {2, 125, 1}, {0, 300, 0}, {4, -300, 4}, {1, -800, 2}});
}

TEST_F(MachineSelect, RefreshDealsOutALongListBeforeItAsksAgain) {
    // Of 17 machines the first page starts with machine 2, not 0, and there are five pages.
    server().answerNext(kList, machines(17));
    show();
    EXPECT_EQ(firstOfEachPage(), (std::vector{2, 5, 8, 11, 14}));

    // From a list of 31 the pages start six machines apart, at 3, 9, 15, 21 and 27. The next
    // refresh sends no request, which is why the count is still 1 after it.
    server().answerNext(kMoreMachines, machines(31));
    refresh();
    EXPECT_EQ(firstOfEachPage(), (std::vector{3, 9, 15, 21, 27}));
    refresh();
    EXPECT_EQ(server().requestCount(kMoreMachines), 1);
    // Now a second request goes out, but its 14 machines are not what is shown: a page starting at
    // 24 can only come from the list of 31. Those starts, 0 to 24 in sixes, are the ones the first
    // deal left out.
    server().answerNext(kMoreMachines, machines(14));
    refresh();
    EXPECT_EQ(server().requestCount(kMoreMachines), 2);
    EXPECT_EQ(firstOfEachPage(), (std::vector{0, 6, 12, 18, 24}));
}

TEST_F(MachineSelect, HeadsEachGameAsItsOwnAndShowsJackpotsInUnits) {
    // Looks for the first type below 100 that is open for play and has no jackpot. The value 0
    // means none was found; the loop below then skips that game and the last check of the test
    // reports it.
    int withoutJackpot = 0;
    for (int type = 1; type < 100 && !withoutJackpot; ++type) {
        if (catalogue().IsOpenForPlay(type) && !catalogue().IsJackpotAvailable(type)) withoutJackpot = type;
    }
    const struct {
        int mode;
        int type;
        std::string name;
        bool hasBet;
        const char* jackpot;
    } games[] = {
        {core::kSlotGame, kSlot, "RIZUVIVU DERE", true, "2M"},
        {core::kSlotGame, withoutJackpot, CMiscFunc::ToUpper(catalogue().GetSlotNameByType(withoutJackpot)),
         true, "NONE"},
        {core::kVideoPokerGame, 3, "DOUBLE DUVIVO ZAVUD", false, "2M"},
        {core::kVideoPokerGame, 7, "VIDEO POKER", false, "2M"},
    };
    // Heading, bet caption and jackpot are looked for inside this popup only. Poker games show no
    // bet per line, and the hint about the jackpot goes missing together with the jackpot itself.
    for (const auto& [mode, type, name, hasBet, jackpot] : games) {
        if (!type) continue;
        server().answerNext(kList, machines(15));
        CMachineSelectPopup& popup = show(mode, type);
        EXPECT_TRUE(findNode(name, &popup)) << name;
        EXPECT_EQ(findNode("BET PER LINE", &popup) != nullptr, hasBet) << type;
        // The comparison goes through std::string because comparing two const char pointers would
        // compare addresses, not text.
        EXPECT_EQ(findNode("CHECK THE JACKPOT AS WELL!", &popup) != nullptr, jackpot != std::string("NONE"));
        EXPECT_TRUE(findNode(jackpot, &popup)) << type;
        press("btn_close.png");
        rest();
    }
    EXPECT_NE(withoutJackpot, 0) << "every machine has a jackpot";
}

// The popup's own show is called here because the reply is held back while the test acts. The tap
// finds no machine to enter, and when the reply is let go after the close it must neither call the
// target nor bring the popup back.
TEST_F(MachineSelect, EntersNothingBeforeTheListHasComeAndMayCloseMeanwhile) {
    holdReplies(net::Command::MachineList);
    CMachineSelectPopup::show(core::kSlotGame, kSlot, this);
    wait(0.5f);
    tap(winSize().center());
    press("btn_close.png");
    releaseReplies();
    settle();
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(manager().IsExistPopup());
}

// A machine under maintenance is offered and entered like any other; the room's login decides.
TEST_F(MachineSelect, NoPopupLeadsToAnUnknownMachineButOneUnderMaintenanceIsOffered) {
    // Here maintenance begins while the popup is already open, and the tap still enters. Further
    // down the popup is opened with maintenance already on, so both orders are covered.
    show();
    catalogue().AddMaintainedSlot(kSlot);
    tap(winSize().center());
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_EQ(user().m_GameType, kSlot);
    press("btn_close.png");
    settle();

    CMachineSelectPopup::show(core::kSlotGame, kSlot, this);
    EXPECT_TRUE(manager().IsExistPopup());
    rest();  // popped in: its close button takes taps on its picture alone
    press("btn_close.png");
    settle();
    // The check follows at once, without a wait: an unknown type, here 200, is turned down within
    // the call to show itself.
    CMachineSelectPopup::show(core::kSlotGame, 200, this);
    EXPECT_FALSE(manager().IsExistPopup());
    // Nor is an unknown one offered for download or in the VIP room.
    CSlotDownloadPopup::show(200, this);
    EXPECT_FALSE(manager().IsExistPopup());
    CVIPMachineSelectPopup::show(200, this);
    EXPECT_FALSE(manager().IsExistPopup());
}

// Fixture for the VIP list. Its tests choose jackpot and occupancy for each machine, because both
// decide the order of the cells and whether a tap enters.
class VipMachineSelect : public MachineStage {
protected:
    struct Seat {
        Money jackpot;
        bool free;
    };

    // The machines are numbered from 1.
    void answerWith(const std::vector<Seat>& seats) {
        // A record is number, taken flag and jackpot, in that order. The flag on the wire is the
        // opposite of Seat::free: 1 stands for a taken machine. Numbers follow the order of the
        // seats, so the first seat is machine 1.
        server::Writer list;
        list.count(seats);
        for (int number = 0; const Seat& seat : seats)
            list.integer(++number).shortInt(!seat.free).bigInt(seat.jackpot);
        server().answerNext(kVipList, list);
    }

    // Gives the machine numbers in the order of the cells, which shows how the popup has sorted
    // its records.
    std::vector<int> order() {
        std::vector<int> numbers;
        for (const auto* cell : findAll<CVIPMachineObject>())
            numbers.push_back(cell->GetMachineInfo().machineIndex);
        return numbers;
    }
};

TEST_F(VipMachineSelect, SortsByJackpotOrFreeFirstAndEntersOnlyAFreeMachine) {
    // By jackpot, machines 3 and 4 tie at 9,000,000 and keep the order of their numbers, then come
    // 1 and 2. Machine 3 leads but is taken, so tapping it tells the target nothing.
    answerWith({{5'000'000, true}, {0, false}, {9'000'000, false}, {9'000'000, false}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    EXPECT_EQ(order(), (std::vector{3, 4, 1, 2}));
    screenshot("vip_select");
    tap(findAll<CVIPMachineObject>()[0]);
    EXPECT_TRUE(told.empty());

    // Free machines now come first, which puts 1 in front, and the taken ones follow by jackpot:
    // 3, 4, 2. The order changes within the press, with no need to wait.
    press("btn_allmachine.png");
    EXPECT_EQ(order(), (std::vector{1, 3, 4, 2}));
    // A value other than 0 is put in first, so that the 0 expected below proves that entering
    // resets it. In contrast to the ordinary list, m_RoomChangeFlag ends up true here.
    user().m_RoomValue = 50;
    tap(findAll<CVIPMachineObject>()[0]);
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_EQ(user().m_RoomNo, 1);
    EXPECT_EQ(user().m_RoomValue, 0);
    EXPECT_TRUE(user().m_RoomChangeFlag);
}

TEST_F(VipMachineSelect, AnArrowTurnsThePageInHalfASecond) {
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    EXPECT_EQ(framesOfAnArrowsTurn(), 30);
}

// Sorting must keep the page in view, and a refresh must cope with a list that no longer has that
// page.
TEST_F(VipMachineSelect, ALaterPageStaysUsableAfterSortingAndRefreshing) {
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    press("img_arrow.png");
    rest();
    press("btn_allmachine.png");
    EXPECT_EQ(find<CVIPMachineSelectPopup>()->GetCurrentPage(), 1);
    tap(winSize().center());
    EXPECT_EQ(told.size(), 1u);

    answerWith({{1, true}, {2, true}});
    // Opening made the first request and the first press the second. The press that follows it so
    // soon asks for nothing, so the count stays at 2.
    for (int taps = 0; taps < 2; ++taps) {
        press("btn_refesh.png");
        rest();
    }
    EXPECT_EQ(server().requestCount(kVipList), 2);
    // Page 1 is gone with only two machines left, so the tap falls on the first page. By jackpot
    // the order is 2, 1, which puts machine 1 in the middle place.
    tap(winSize().center());
    EXPECT_EQ(user().m_RoomNo, 1);

    // After 15 seconds a press on refresh fetches a list again. With no machines in it, pressing
    // an arrow must do no harm.
    wait(15);
    answerWith({});
    press("btn_refesh.png");
    rest();
    press("img_arrow.png");
    rest();
    EXPECT_TRUE(order().empty());
}

// The VIP room lists its machines under maintenance as well, and a free one of them may be entered.
TEST_F(VipMachineSelect, OpensAndEntersATitleUnderMaintenance) {
    // Maintenance is set before the popup opens. Entering the free machine leaves the popup
    // standing.
    catalogue().AddMaintainedSlot(kSlot);
    answerWith({{7, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    tap(findAll<CVIPMachineObject>()[0]);
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::VipMachineSelect));
}

TEST_F(VipMachineSelect, WritesAJackpotAt25AndNoneAt22) {
    int withoutJackpot = 0;
    // The type found here needs only to be one the client has, not one open for play. Without such
    // a type the test stops, as 0 is no type to open.
    for (int type = 1; type < 100 && !withoutJackpot; ++type) {
        if (catalogue().CheckClientHasSlot(type) && !catalogue().IsJackpotAvailable(type))
            withoutJackpot = type;
    }
    ASSERT_NE(withoutJackpot, 0);
    for (const auto& [type, text, size] : {std::tuple{kSlot, "2M", 25.f}, {withoutJackpot, "NONE", 22.f}}) {
        // Both titles get the same record with a jackpot of 2,000,000, so "NONE" comes from the
        // title and not from the amount sent.
        answerWith({{2'000'000, true}});
        CVIPMachineSelectPopup::show(type, this);
        rest();
        const auto* label = dynamic_cast<const Label*>(findNode(text, find<CVIPMachineSelectPopup>()));
        ASSERT_TRUE(label) << text;
        EXPECT_EQ(label->fontSize(), size) << text;
        press("v_top_close.png");
        rest();
    }
}

// The panel in its points, a machine in its own, and the list's items three to a page, 240 apart.
TEST_F(VipMachineSelect, PlacesItsPiecesAndMachinesWhereTheLayoutSays) {
    // The jackpots fall from 4 to 1, so cell j holds machine j + 1. Cell 1 is the taken one, and
    // its unlit pictures are checked below; cell 0 is free and carries the animated lights.
    answerWith({{4, true}, {3, false}, {2, true}, {1, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    auto* popup = find<CVIPMachineSelectPopup>();
    const Node* inbox = findNode("bg_inbox.png", popup);
    ASSERT_TRUE(inbox);
    const Size box = inbox->parent()->contentSize();
    // The picture is a child of its button, so the place that the layout gives is the position of
    // the picture's parent.
    const auto buttonAt = [&](const char* picture) { return findNode(picture, popup)->parent()->position(); };
    EXPECT_EQ(inbox->position(), (Vec2{435, 247}));
    EXPECT_EQ(findNode("title_selectmachine.png", popup)->position(), (Vec2{435, 522.5f}));
    EXPECT_LT(findNode("title_selectmachine.png", popup)->zOrder(),
              findNode("cm_vip_l_curtain.png", popup)->zOrder());
    EXPECT_EQ(buttonAt("btn_refesh.png"), (Vec2{box.width - 90, box.height - 160}));
    // The sort button is a menu's, standing on its lower left corner.
    auto* sort = find<CVMButton>(popup);
    ASSERT_TRUE(sort && findNode("btn_allmachine.png", sort));
    // The button hangs in a menu, so its own position is not in the panel's points. The difference
    // of the two world origins is.
    EXPECT_EQ(sort->worldBoundingBox().origin() - inbox->parent()->worldBoundingBox().origin(),
              (Vec2{box.width - 330, box.height - 187}));
    const auto& pieces = find<CScrollView>(popup)->parent()->children();
    // Among siblings of equal z-order the later one is drawn on top, so the menu that holds the
    // sort button has to come after the list.
    const auto indexOf = [&](const Node* node) { return std::ranges::find(pieces, node) - pieces.begin(); };
    EXPECT_GT(indexOf(sort->parent()), indexOf(find<CScrollView>(popup)))
        << "the sort button draws over the list";
    EXPECT_EQ(find<CScrollView>(popup)->position(), (Vec2{10, 20}));
    const auto* name = dynamic_cast<const Label*>(
        findNode(CMiscFunc::ToUpper(catalogue().GetSlotNameByType(kSlot, false)), popup));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->position(), (Vec2{box.width / 2 - 60, box.height - 160}));
    EXPECT_EQ(name->contentSize().width, 600);

    const std::vector<CVIPMachineObject*> cells = findAll<CVIPMachineObject>();
    ASSERT_EQ(cells.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        // The middle cell of a page stands at 431, half of the page's 862. Cells 0, 1 and 2 are at
        // 191, 431 and 671, and cell 3 is at 191 + 862 = 1053.
        EXPECT_EQ(cells[j]->parent()->position(), (Vec2{431.f + 240 * (j % 3 - 1) + 862 * (j / 3), 195}))
            << j;
    }
    Node* cell = cells[1];
    const Vec2 middle = cell->contentSize().center();
    const auto* lights = find<CCustomAniNode>(cells[0]);
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->position(), (middle + Vec2{10, -120}));
    for (const auto& [picture, at] :
         {std::pair{"img_machine_led_off.png", Vec2{0, -57}}, {"img_machine_icon_off.png", Vec2{25, -25}}}) {
        const Node* node = findNode(picture, cell);
        ASSERT_TRUE(node) << picture;
        EXPECT_EQ(node->position(), middle + at) << picture;
    }
    const Node* cabinet = findNode(catalogue().GetSlotMachineImgPathByType(kSlot), cell);
    ASSERT_TRUE(cabinet);
    EXPECT_EQ(cabinet->position(), (middle + Vec2{-1, -55}));
    const Node* jackpot = findNode(CMiscFunc::MakeUnitString(3), cell);
    ASSERT_TRUE(jackpot);
    EXPECT_EQ(jackpot->position(), (Vec2{106, 35}));
}

// Only the machines of the page in view take a tap: not the fourth, which the panel's pop-in brings within
// the list's reach while the list hides it, until a scroll has brought its page in.
TEST_F(VipMachineSelect, OnlyThePageInViewTakesATap) {
    answerWith({{4, true}, {3, true}, {2, true}, {1, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    // Waits only until the cells exist and not for the popup to rest, so that the first tap comes
    // while the panel is still popping in.
    ASSERT_TRUE(waitUntil([this] { return findAll<CVIPMachineObject>().size() == 4; }));
    const std::vector<CVIPMachineObject*> cells = findAll<CVIPMachineObject>();
    const auto enabled = [&] {
        std::vector<bool> items;
        for (const CVIPMachineObject* cell : cells)
            items.push_back(static_cast<const MenuItem*>(cell->parent())->isEnabled());
        return items;
    };
    EXPECT_EQ(enabled(), (std::vector{true, true, true, false}));
    tap(cells[3]->worldBoundingBox().center());
    EXPECT_TRUE(told.empty());

    rest();
    press("img_arrow.png");
    rest();
    EXPECT_EQ(enabled(), (std::vector{false, false, false, true}));
    tap(cells[3]);
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_EQ(user().m_RoomNo, 4);
}

// Sorting and refreshing tell the machines already shown of their new records, so their lights run on; a
// shorter list takes the last ones away.
TEST_F(VipMachineSelect, SortingAndRefreshingKeepTheMachinesShown) {
    answerWith({{4, false}, {3, true}, {2, true}, {1, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    // Compares the cells' addresses, not only their contents: sorting must hand new records to the
    // same objects. With the taken machine 1 last, the order becomes 2, 3, 4, 1.
    const std::vector<CVIPMachineObject*> cells = findAll<CVIPMachineObject>();
    ASSERT_EQ(cells.size(), 4u);
    press("btn_allmachine.png");
    EXPECT_EQ(findAll<CVIPMachineObject>(), cells);
    EXPECT_EQ(order(), (std::vector{2, 3, 4, 1}));
    // Only the first two cells outlive this refresh, so cells[2] and cells[3] must not be used
    // after it. Machine 2 with jackpot 6 now leads, and cells[0] carries its record.
    answerWith({{5, true}, {6, true}});
    press("btn_refesh.png");
    rest();
    EXPECT_EQ(findAll<CVIPMachineObject>(), std::vector(cells.begin(), cells.begin() + 2));
    EXPECT_EQ(order(), (std::vector{2, 1}));
    EXPECT_EQ(cells[0]->GetMachineInfo().jackpotAmount, 6);
}

// A refreshed list of more pages shows the way on from the page in view.
TEST_F(VipMachineSelect, TheArrowsFollowARefreshedList) {
    answerWith({{4, true}, {3, true}, {2, true}, {1, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    auto* popup = find<CVIPMachineSelectPopup>();
    // Tag 1 is the panel, and in this popup tag 3 is the right arrow; in the ordinary list the
    // right one has tag 4. Four machines make two pages, so it is hidden on page 1; seven make
    // three, so it returns.
    Node* right = popup->childByTag(1)->childByTag(3);
    press("img_arrow.png");
    rest();
    ASSERT_EQ(popup->GetCurrentPage(), 1);
    EXPECT_FALSE(right->isVisible());
    answerWith({{7, true}, {6, true}, {5, true}, {4, true}, {3, true}, {2, true}, {1, true}});
    press("btn_refesh.png");
    rest();
    EXPECT_EQ(popup->GetCurrentPage(), 1);
    EXPECT_TRUE(right->isVisible());
}

// The VIP pages are 862 wide: a drag of more than 123 points turns one, and none turns past either end.
// Only the page in view takes a tap once the list has come to rest.
TEST_F(VipMachineSelect, ADragLongerThanASeventhOfItsNarrowerPageTurnsOnePage) {
    answerWith({{6, true}, {5, true}, {4, true}, {3, true}, {2, true}, {1, true}});
    CVIPMachineSelectPopup::show(kSlot, this);
    rest();
    expectDragsTurn(
        *find<CVIPMachineSelectPopup>(), 862,
        {{0, -123, 0}, {0, -124, 1}, {1, 123, 1}, {1, 124, 0}, {1, -300, 1}, {0, 300, 0}},
        [this](const Drag& drag) {
            const std::vector<CVIPMachineObject*> cells = findAll<CVIPMachineObject>();
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(static_cast<MenuItem*>(cells[j]->parent())->isEnabled(), j / 3 == drag.page)
                    << drag.from << " by " << drag.moved << ", machine " << j;
            }
        });
}

TEST_F(VipMachineSelect, ClosesWhenItsFirstListFails) {
    server().failNext(kVipList, server::Error::Invalid, 4);
    CVIPMachineSelectPopup::show(kSlot, this);
    EXPECT_TRUE(waitUntil([] { return !manager().IsExistPopup(PopupKind::VipMachineSelect); }));
}

}  // namespace

// Where the heading's texts and the first cell stand, in the panel's and the list's points.
TEST_F(MachineSelect, PlacesTheHintTheBetAndTheCellsWhereTheLayoutSays) {
    server().answerNext(kList, machines(15));
    CMachineSelectPopup& popup = show();
    const Node* caption = findNode("BET PER LINE", &popup);
    ASSERT_TRUE(caption);
    const float height = caption->parent()->contentSize().height;
    EXPECT_EQ(caption->position().y, height - 170);
    // No balance is set here, so the bet is worked out from the page that the popup opened on. Its
    // first machine is 3 * page, which on page 2 gives 100 * (6 + 1) = 700.
    const std::string bet = "$ " + CMiscFunc::MakePriceString(100 * (3 * popup.GetCurrentPage() + 1));
    const Node* value = findNode(bet, &popup);
    const Node* hint = findNode("CHECK THE JACKPOT AS WELL!", &popup);
    ASSERT_TRUE(value && hint) << bet;
    EXPECT_EQ(value->position().y, height - 170);
    EXPECT_EQ(hint->position().y, 40);
    // The name's underline is centred 10 left of and 22 below the middle of the name's box of 600.
    const Node* underline = findNode("img_txtline.png", &popup);
    ASSERT_TRUE(underline);
    const float width = caption->parent()->contentSize().width;
    EXPECT_EQ(underline->position(), (Vec2{width / 2 - 122, height - 144}));
    EXPECT_EQ(underline->anchorPoint(), kAnchorCenter);
    const Rect first = findAll<CMachineObject>().front()->parent()->boundingBox();
    EXPECT_EQ(first.origin(), (Vec2{120, 15}));

    // Each text keeps to its box: wider, it would shrink to fit.
    Node* cell = findAll<CMachineObject>().front();
    // Each text is looked for within the node named last: the heading's texts in the popup, the
    // bet and the jackpot in the first cell.
    const struct {
        std::string text;
        Size box;
        HAlign align;
        Node* in;
    } texts[] = {{"CHECK THE JACKPOT AS WELL!", {400, 35}, HAlign::Center, &popup},
                 {"BET PER LINE", {600, 50}, HAlign::Left, &popup},
                 {bet, {300, 50}, HAlign::Left, &popup},
                 {"RIZUVIVU DERE", {600, 50}, HAlign::Left, &popup},
                 {"$", {153, 67}, HAlign::Center, cell},
                 {"2M", {105, 35}, HAlign::Right, cell}};
    for (const auto& [text, box, align, in] : texts) {
        const auto* label = dynamic_cast<const Label*>(findNode(text, in));
        ASSERT_TRUE(label) << text;
        EXPECT_EQ(label->contentSize(), box) << text;
        EXPECT_EQ(label->hAlign(), align) << text;
    }
    const Node* amount = findNode("2M", cell);
    EXPECT_EQ(amount->boundingBox().center(), (Vec2{85, 30})) << "the amount's box is centred on 85";

    // The pieces that others look up by their tags.
    const Node* panel = popup.childByTag(1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel, caption->parent());
    EXPECT_EQ(panel->childByTag(2), find<CScrollView>(&popup));
    EXPECT_EQ(panel->childByTag(3), findNode("img_arrow.png", &popup)->parent());
    const auto* right = dynamic_cast<const ControlButton*>(panel->childByTag(4));
    ASSERT_TRUE(right);
    // The mirroring sits on the arrow's picture and not on the button, so the button's own scale
    // remains free for other uses.
    EXPECT_EQ(right->background(ControlState::Normal)->scaleX(), -1)
        << "the right arrow's picture is mirrored";
    EXPECT_EQ(panel->childByTag(5), value);
    EXPECT_EQ(cell->parent()->childByTag(0), cell);
    EXPECT_EQ(cell->childByTag(2), findNode("img_jackpot_box.png", cell));
}

// The close button takes the taps on its picture only: one just beside it leaves the popup open.
TEST_F(MachineSelect, OnlyATapOnTheCloseButtonsPictureCloses) {
    show();
    const Rect close = findNode("btn_close.png")->worldBoundingBox();
    // Ten points below the lower edge of the picture, since y grows upwards.
    tap(close.center() - Vec2{0, close.height / 2 + 10});
    settle();
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::MachineSelect));
    tap(close.center());
    settle();
    EXPECT_FALSE(manager().IsExistPopup(PopupKind::MachineSelect));
}

// Both arrows grow while held, as buttons do, and the right one still points right, held or not.
TEST_F(MachineSelect, TheArrowsGrowWhileHeldAndTheRightOneKeepsPointingRight) {
    CMachineSelectPopup& popup = show();
    const Node* panel = popup.childByTag(1);
    for (const auto& [tag, facing] : {std::pair{3, 1.f}, std::pair{4, -1.f}}) {
        auto* arrow = dynamic_cast<ControlButton*>(panel->childByTag(tag));
        ASSERT_TRUE(arrow) << tag;
        const Node* picture = arrow->background(ControlState::Normal);
        const auto pointing = [&] {
            // In the world transform the sign of a tells which way the picture faces, and d above
            // 0 means that it stands upright. Sizes are compared by the absolute value of a,
            // because it is negative for the mirrored arrow.
            const Affine world = picture->toWorld();
            return std::pair{world.a > 0 ? 1.f : -1.f, world.d > 0};
        };
        // Measured before the arrow is held, since the world scale also includes that of the nodes
        // above it. Only the ratio of 1.1 is fixed.
        const float resting = std::abs(picture->toWorld().a);
        arrow->setHighlighted(true);
        EXPECT_FLOAT_EQ(std::abs(picture->toWorld().a), resting * 1.1f) << tag;
        EXPECT_EQ(pointing(), std::pair(facing, true)) << tag << " held";
        arrow->setHighlighted(false);
        EXPECT_FLOAT_EQ(std::abs(picture->toWorld().a), resting) << tag;
        EXPECT_EQ(pointing(), std::pair(facing, true)) << tag << " let go";
    }
}
