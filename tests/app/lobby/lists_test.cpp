/*
 * These tests drive the lobby's machine lists: the tabs and scrolling of the main list, the faces
 * of its machines, the video poker buttons and the VIP room with its drop-down. They open a list
 * by a tap or a lobby call, read the machines back in display order and compare them with the
 * catalogue or a stocked room. The catalogue, the party and the user are shared state, so
 * maintenance and favourites are set before the view that should reflect them. The last two tests
 * count single frames and therefore avoid helpers that wait.
 */
#include "app/loading/loading_game.h"
#include "app/lobby/machine_face.h"
#include "app/lobby/slot_select_layer.h"
#include "app/lobby/video_poker_layer.h"
#include "core/resource_manager.h"
#include "engine/user_defaults.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"
#include "tests/app/lobby/fixture.h"
#include "tests/support/catalogue.h"

namespace {

using namespace engine;
using app::MiddleLayer;
using app::lobby::catalogue;
using testing::ElementsAre;
using testing::IsEmpty;

struct Lists : test::Lobby {
    // The list does not exist yet in the frame of the tap, so it has to be awaited before it is
    // looked up.
    CSlotSelectLayer& openSlots() {
        tap(button(MiddleLayer::kSlots)->worldBoundingBox().center() + Vec2{200, 50});
        player.await("the list", [this] { return find<CSlotSelectLayer>() != nullptr; });
        return *find<CSlotSelectLayer>();
    }
    // Column by column, from the top.
    std::vector<int> machinesShown() {
        // Sorts by x and then by descending y, as y grows upwards: items at (0, 200), (0, 100) and
        // (90, 200) come out in that order. An item's tag is its machine type.
        auto items = findAll<app::MachineItem>();
        std::ranges::sort(items, {},
                          [](Node* item) { return std::pair(item->position().x, -item->position().y); });
        std::vector<int> types;
        for (Node* item : items) types.push_back(item->tag());
        return types;
    }
    // Puts the given machines and jackpots into the catalogue as the VIP room's stock. It has to
    // run before the room is opened, which then shows them.
    void stockVipRoom(const std::vector<std::pair<int, Money>>& machines) {
        server::Writer out;
        out.count(machines);
        for (const auto& [type, jackpot] : machines) out.shortInt(type).bigInt(jackpot);
        server().answerNext(static_cast<int>(net::Command::VipLobbySlotTypes), out.shortInt(0));
        network().GetVIPLobbySlotTypes(
            net::Reply::ownerless([](CPacketData& reply) { catalogue().OnReceiveVIPLobbySlotTypes(reply); }));
        settle();
    }
    // Without a move the finger stays put, which brings up a machine's options; with one, the
    // press counts as scrolling and opens nothing.
    void hold(const Node* node, Vec2 move = {}) {
        const Vec2 at = node->worldBoundingBox().center();
        drag(at, at + move, 45);
    }
};

// Closes the most popular machine, so every order must be one short, and puts a party on the first
// of those that remain.
TEST_F(Lists, TabsShowTheirOrdersWithoutMachinesUnderMaintenance) {
    // Starts with no machine under maintenance, or the count of titles less one would not hold.
    catalogue().RemoveAllMaSlotList();
    const int closed = catalogue().GetPopularSortOrder(false).front();
    catalogue().AddMaintainedSlot(closed);
    const int atParty = catalogue().GetPopularSortOrder(true).front();
    app::lobby::party().m_PartyMachines = {atParty};
    const CSlotSelectLayer& list = openSlots();
    EXPECT_TRUE(findNode("jp_sticker.png", list.itemOf(atParty)));
    EXPECT_EQ(std::ssize(machinesShown()), test::kTitles - 1);
    EXPECT_EQ(machinesShown(), catalogue().GetPopularSortOrder(true));
    screenshot("all_machines");
    player.tapOn("tap_02_off.png");
    EXPECT_EQ(machinesShown(), catalogue().GetNewestSortOrder(true));

    // The closed machine is the sole favourite, so the tab comes out empty and shows its hint
    // picture, which must go again with the next tab.
    catalogue().AddFavoriteSlot(closed);
    player.tapOn("tap_03_off.png");
    EXPECT_THAT(machinesShown(), IsEmpty());
    EXPECT_TRUE(findNode("img_favorites.png"));
    player.tapOn("tap_01_off.png");
    EXPECT_FALSE(findNode("img_favorites.png"));
}

// Tries four separate calls that could start a machine. None may open a popup or leave the lobby.
TEST_F(Lists, NoWayLeadsIntoAMachineUnderMaintenance) {
    catalogue().AddMaintainedSlot(kDefaultMachine);
    lobby().callBackEnterGame(kDefaultMachine);
    lobby().callMachinCheck(kDefaultMachine);
    lobby().setCustomFreeSpinCallback("", kDefaultMachine, true);
    lobby().selectMenuCallback(nullptr, "", kDefaultMachine, true);
    EXPECT_THAT(popupsShown(), IsEmpty());
    EXPECT_TRUE(player.inScene<LobbySceneNew>());
}

TEST_F(Lists, ScrollingToAMachineStaysWithinTheStrip) {
    catalogue().RemoveAllMaSlotList();
    const std::vector<int> order = catalogue().GetPopularSortOrder(true);
    // Opening the list for a machine sets it flush with the left edge of the view.
    lobby().showingSlotLayer(order[20]);
    CSlotSelectLayer* list = find<CSlotSelectLayer>();
    EXPECT_EQ(list->itemOf(order[20])->worldBoundingBox().x, list->scrollView()->viewRect().x);

    // In a list that is already open the machine is brought to the middle instead, within 5 points
    // after a second.
    list->controlCurrentLayer(CSLOTTAG_POPULAR, order[40]);
    wait(1);
    EXPECT_NEAR(list->itemOf(order[40])->worldBoundingBox().center().x,
                list->scrollView()->viewRect().center().x, 5);

    // The last machine cannot be brought further in than the strip reaches, so the offset stops at
    // its minimum, the strip's right end.
    list->setDownloadScroll(order.back());
    EXPECT_EQ(list->scrollView()->contentOffset().x, list->scrollView()->minContainerOffset().x);
}

TEST_F(Lists, ATapOffersTheDownloadOrTheRoomsAndOnlyAStillPressTheOptions) {
    catalogue().RemoveAllMaSlotList();
    CSlotSelectLayer& list = openSlots();
    // The comparison serves as an index: 1 if the default machine comes first, otherwise 0. That
    // picks a machine other than the default one, whose package is not on the phone.
    const int missing = machinesShown()[machinesShown().front() == kDefaultMachine];
    tap(list.itemOf(missing));
    EXPECT_THAT(popupsShown(), ElementsAre(PopupKind::SlotDownload));

    // Brings the machine into view, as the press goes to the place where its item stands on
    // screen.
    list.setDownloadScroll(kDefaultMachine);
    hold(list.itemOf(kDefaultMachine));
    EXPECT_THAT(popupsShown(), ElementsAre(PopupKind::Delete));
    hold(list.itemOf(kDefaultMachine), {150, 0});
    EXPECT_THAT(popupsShown(), IsEmpty());

    // The drag has moved the strip, so the machine has to be brought back before the tap.
    list.setDownloadScroll(kDefaultMachine);
    tap(list.itemOf(kDefaultMachine));
    player.awaitPopup(PopupKind::MachineSelect);
    list.callBackEnterGame(kDefaultMachine);
    player.awaitScene<LoadingGame>("the loader");
    EXPECT_FALSE(user().m_InLobby);
    EXPECT_EQ(user().m_GameType, kDefaultMachine);
}

// One face goes through all the states in turn, so a mark left over from the state before would be
// noticed.
TEST_F(Lists, AFaceFollowsItsPackage) {
    using enum core::Package::Status;
    // A download or a partial package fills by its progress, 0.25 giving 25, while None and Update
    // show a full face despite a progress of 0. The install mark replaces the bare fill somewhere
    // between 0.99 and 0.995.
    const struct {
        core::Package::Status status;
        double progress;
        float fill;
        std::string mark;
    } steps[] = {{None, 0, 100, "tag_download.png"}, {Download, 0.5, 50, ""},
                 {Download, 0.99, 99, ""},           {Download, 0.995, 99.5f, "install.png"},
                 {Download, 1, 100, "install.png"},  {Partial, 0.25, 25, "tag_download.png"},
                 {Update, 0, 100, "tag_update.png"}, {Done, 1, 100, ""}};
    auto* face = show(make<app::MachineFace>(kDefaultMachine));
    for (const auto& [status, progress, fill, mark] : steps) {
        face->showPackage(core::Package{.status = status, .progress = progress});
        EXPECT_EQ(find<ProgressTimer>(face)->percentage(), fill);
        // Looks for all three marks, so a wrong one fails the test as well as a missing one.
        for (const char* picture : {"tag_download.png", "install.png", "tag_update.png"}) {
            EXPECT_EQ(findNode(picture, face) != nullptr, picture == mark) << picture << " at " << progress;
        }
    }

    // One that the package list does not know keeps its colours, and offers no download.
    face->showPackage(core::Package{.status = None});
    // Follows a state that shows the download mark, so the face must take the mark away and not
    // merely leave it out.
    face->showPackage(std::nullopt);
    EXPECT_EQ(find<ProgressTimer>(face)->percentage(), 100);
    EXPECT_FALSE(findNode("tag_download.png", face));
}

TEST_F(Lists, TheVideoPokerButtonsWaitForTheirPackageAndThenLeadToTheChosenGame) {
    ResourceManager& packages = *ResourceManager::sharedInstance();
    // Removes the package first; until it is back, a tap on a game must lead nowhere.
    packages.deleteSlotResource(CSlotDownloadPopup::kVideoPoker);
    lobby().showingVideoPokerLayer();
    auto* list = find<VideoPokerLayer>();
    ASSERT_TRUE(list);
    // The button's tag, 2, is also the game type that the user is left with at the end.
    Node* deuces = find<Menu>(list)->childByTag(2);
    tap(deuces);
    wait(1);
    EXPECT_FALSE(ui::popupManager().IsExistPopup());

    packages.downloadSlot(CSlotDownloadPopup::kVideoPoker, false);
    player.await("the download", [&] { return packages.canPlayGame(CSlotDownloadPopup::kVideoPoker); });

    // The same button as before: it comes to life without the layer being opened anew.
    tap(deuces);
    CPopupBase& rooms = player.awaitPopup(PopupKind::MachineSelect);
    EXPECT_TRUE(findNode("DEUCES WILD", &rooms));
    player.await("the rooms", [&] { return !findNode("Loading...", &rooms); });
    // The condition itself does the tapping and is tried again until a tap succeeds. Looking for a
    // CMachineObject inside the button passes over others, such as one that closes the popup.
    player.await("a room", [&] {
        const std::vector<Node*> cells = tappableButtons(&rooms);
        const auto cell =
            std::ranges::find_if(cells, [this](Node* node) { return find<CMachineObject>(node); });
        return cell != cells.end() && tap(*cell);
    });
    player.awaitScene<LoadingGame>("the loader");
    EXPECT_EQ(user().m_SelectedGameType, 2);
    EXPECT_EQ(user().m_GameKind, core::kVideoPokerGame);
    EXPECT_EQ(engine::UserDefaults::instance().getInt("last_game_idx"), core::kVideoPokerGame);
}

// Leaves the lobby from the slot list, the video poker list and the VIP room in turn, and expects
// a new lobby to open on the same view.
TEST_F(Lists, TheViewThatWasLeftOpensAgainOnce) {
    openSlots();
    comeBack();
    EXPECT_EQ(lobby().lobbyStatus(), LobbySceneNew::kSlotList);
    lobby().showingVideoPokerLayer();
    comeBack();
    EXPECT_EQ(lobby().lobbyStatus(), LobbySceneNew::kVideoPokerList);
    lobby().setLobbyVipEnter();
    comeBack(user().m_InVipLobby);
    EXPECT_EQ(findAll<VipLobbyLayer>().size(), 1);

    // Going back by the top bar ends the VIP visit, so the next lobby must open on its main view.
    tap(lobby()
            .childByTag(LobbySceneNew::kTopBarTag)
            ->childByTag(CTopBaseinterface::kMenuTag)
            ->childByTag(TOPTAG_BACK));
    comeBack(user().m_InVipLobby);
    EXPECT_EQ(lobby().lobbyStatus(), LobbySceneNew::kMainView);
}

// The crown begins at ten billion: 9,999,999,999 goes without, 10,000,000,000 has it. Machine 56
// is stocked but under maintenance, and 83 is a favourite that the room does not have, so neither
// may appear.
TEST_F(Lists, TheVipRoomCrownsMegaJackpotsAndSwapsOrdersInItsDropDown) {
    catalogue().RemoveAllMaSlotList();
    catalogue().AddMaintainedSlot(56);
    stockVipRoom({{46, 9'999'999'999}, {56, 1}, {69, 10'000'000'000}});
    catalogue().AddFavoriteSlot(83);
    catalogue().AddFavoriteSlot(46);
    lobby().setLobbyVipEnter();
    screenshot("vip_jackpots");
    EXPECT_THAT(machinesShown(), ElementsAre(46, 69));
    EXPECT_FALSE(findNode("crown.png", find<VipLobbyLayer>()->itemOf(46)));
    EXPECT_TRUE(findNode("crown.png", find<VipLobbyLayer>()->itemOf(69)));

    // The caption names the order in force, since the button shows it, so each call must start
    // from the order that the one before chose. The wait outlasts the half second in which the
    // list opens.
    const auto pick = [this](const std::string& caption, const std::string& order) {
        player.tapOn("btn_txt_" + caption + ".png");
        wait(0.6f);
        player.tapOn("btn_listtxt_" + order + "_off.png");
        return machinesShown();
    };
    EXPECT_THAT(pick("popular", "jackpot"), ElementsAre(69, 46));
    EXPECT_THAT(pick("jackpot", "favorite"), ElementsAre(46));
    EXPECT_THAT(pick("favorite", "popular"), ElementsAre(46, 69));
    EXPECT_THAT(popupsShown(), IsEmpty()) << "a tap went through the list";
}

// The slots button shows the machine list in the frame after the tap.
TEST_F(Lists, TheSlotsButtonShowsTheListAFrameAfterTheTap) {
    // Taps directly, because openSlots() would wait past the very frame that is checked.
    tap(button(MiddleLayer::kSlots)->worldBoundingBox().center() + Vec2{200, 50});
    EXPECT_FALSE(find<CSlotSelectLayer>()) << "in the tap's frame";
    step();
    EXPECT_TRUE(find<CSlotSelectLayer>());
}

// The list opens over 0.5 s from the frame after the tap on the caption.
TEST_F(Lists, TheVipDropDownOpensInHalfASecondFromTheTap) {
    // Two machines are enough here, since the test watches the drop-down and not the order.
    stockVipRoom({{46, 1}, {69, 2}});
    lobby().setLobbyVipEnter();
    player.tapOn("btn_txt_popular.png");
    const Node* list = findNode("btn_popular_list.png");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->scaleX(), 0) << "in the tap's frame";
    int frames = 0;
    // Counts frames until the opening action has ended, 30 of them making half a second at 60 a
    // second. The limit of 60 keeps an action that never ends from hanging the test.
    for (; list->runningActionCount() > 0 && frames < 60; ++frames) step();
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(list->scaleX(), 1);
}

}  // namespace
