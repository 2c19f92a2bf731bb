/*
 * Checks the slot records behind CSlotInfoManager: catalogue lookups, bet steps, the orders built
 * from server replies, and the favorites kept on disk. Replies are played in by hand through
 * handlers that the stage has captured, so a test sets their content and order. A reply is a flat
 * row of fields that begins with a count. Favorites pass through a JSON file in the test's folder,
 * named after the current player's index.
 */
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "tests/core/fixture.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Player 7 is set before a test body runs, which is why the favorites file below is called
// 7_SlotList.json.
struct Catalogue : test::CoreStage {
    Catalogue() { CUserInfo::sharedInstance()->m_UserIdx = 7; }

    // Loads the file again, so the result shows what was stored and not what the list in memory
    // still held.
    CSlotInfoManager::List reloadFavorites() {
        slots.LoadFavoriteSlot();
        return slots.GetFavoriteSlotList(false);
    }

    CSlotInfoManager& slots = *CSlotInfoManager::sharedInstance();
};

TEST_F(Catalogue, EveryMachineIsFoundByTypeAndNameAndHasItsPackage) {
    const auto newest = slots.GetNewestSortOrder(false);
    ASSERT_EQ(newest.size(), core::builtInCatalogue().size());
    EXPECT_EQ(newest.front(), CSlotInfoManager::GetNewSlotType());
    for (const int type : newest) {
        EXPECT_EQ(slots.getSlotTypeByName(slots.GetSlotNameByType(type)), type);
        EXPECT_EQ(slots.GetSlotSystemNameByType(type), ResourceManager::getMachineName(type));
    }
}

TEST_F(Catalogue, AnUnknownMachineGetsTheFallbacks) {
    EXPECT_FALSE(slots.CheckClientHasSlot(2));
    EXPECT_EQ(slots.GetSlotNameByType(2, true), " Slot");
    EXPECT_EQ(slots.GetSlotBetLineByType(99), 20);
    EXPECT_TRUE(slots.IsJackpotAvailable(2) && slots.IsMultiJackpotSlot(2));
    EXPECT_THAT(slots.GetSlotGrayThumbImgPathByType(2), testing::EndsWith("/thumb_unknown.png"));
}

TEST_F(Catalogue, BetStepsFollowTypeAndLines) {
    // Pairs of a machine type and its bet at step 2, the middle of steps 0 to 4.
    const std::pair<int, int> middleBets[] = {{1, 500},    {75, 6'000}, {61, 20'000}, {88, 7'500},
                                              {27, 1'500}, {71, 1'500}, {73, 1'500},  {55, 1'800}};
    for (const auto& [type, bet] : middleBets) EXPECT_EQ(slots.GetSlotMoneyBet(type, 2), bet) << type;
    // A step outside the range, here 5 or -1, yields a bet of 0 and not that of the nearest step.
    EXPECT_EQ(slots.GetSlotMoneyBet(55, 5), 0);
    EXPECT_EQ(slots.GetSlotMoneyBet(55, -1), 0);
    // A machine the catalogue lacks counts as one of 20 lines.
    EXPECT_EQ(slots.GetSlotMoneyBet(2, 2), 1'500);
    EXPECT_EQ(slots.GetSlotMoneyBet(90, 2), 1'800);
    EXPECT_EQ(slots.GetSlotMoneyBet(1, 4), 20'000);
    EXPECT_EQ(slots.GetSlotMoneyBet(88, 0), 1'000);
}

// Riru Zavavu plays its 25 lines on two sets of reels, and a spin pays for both.
TEST_F(Catalogue, ASpinCostsTheLinesOfEveryReelSet) {
    std::vector<std::pair<int, int>> costlier;
    for (const int type : slots.GetNewestSortOrder(false)) {
        if (slots.GetSlotSpinLineBetsByType(type) != slots.GetSlotBetLineByType(type))
            costlier.emplace_back(type, slots.GetSlotSpinLineBetsByType(type));
    }
    EXPECT_THAT(costlier, ElementsAre(std::pair{71, 50}));
    EXPECT_EQ(slots.GetSlotBetLineByType(71), 25);
    EXPECT_EQ(slots.GetSlotSpinLineBetsByType(99), 20);
}

TEST_F(Catalogue, OnlyOneMachineHasItsLoadingPictureEnlarged) {
    std::vector<int> enlarged;
    for (const int type : slots.GetNewestSortOrder(false))
        if (slots.GetSlotLoadingScale(type) != 1) enlarged.push_back(type);
    EXPECT_THAT(enlarged, ElementsAre(31));
    EXPECT_EQ(slots.GetSlotLoadingScale(31), 1.2f);
}

TEST_F(Catalogue, UnrankedMachinesLeadThePopularOrder) {
    listenTo("USER_SLOT_POPULAR_SORT_ORDER_UPDATED");
    // The leading 3 is the count. Type 2 is not in the catalogue, so it gets no place in the
    // order.
    answer(popularRequest, {3, 88, 2, 27});
    answer(popularRequest, {0});
    // Two types are promised but the reply ends after one; type 1 is ranked all the same.
    answer(popularRequest, {2, 1});
    std::vector<int> expected = slots.GetNewestSortOrder(false);
    std::erase_if(expected, [](int type) { return type == 1 || type == 88 || type == 27; });
    expected.insert(expected.end(), {1, 88, 27});
    EXPECT_EQ(slots.GetPopularSortOrder(false), expected);
    // One notification arrives per frame, so a third one would have been heard by now.
    step(3);
    EXPECT_EQ(heard.size(), 2);
}

TEST_F(Catalogue, TheVipReplyFeedsEachOrderAndAtMostAHundredNotices) {
    // Four pairs of type and jackpot, then the number of notices, which the loop below appends as
    // pairs of number and text.
    test::Fields reply{4, 69, 5'000'000, 2, 1, 80, 1'000, 77, 9'000'000, 150};
    for (int i = 0; i < 150; ++i) reply.rest.insert(reply.rest.end(), {i, "notice"});
    answer(vipRequest, reply);
    // This reply stops before the text of its single notice and changes nothing: type 27 shows up
    // in none of the lists below.
    answer(vipRequest, {1, 27, 5, 1, 0});

    slots.AddMaintainedSlot(69);
    EXPECT_THAT(slots.GetVipSlotList(false), ElementsAre(69, 80, 77));
    EXPECT_THAT(slots.GetVipNewestSlotList(false), ElementsAre(80, 77, 69));
    EXPECT_THAT(slots.GetAlphabetSlotSortList(false), ElementsAre(80, 77, 69));
    EXPECT_THAT(slots.GetJackpotAmountSortList(false), ElementsAre(77, 69, 80));
    // With true, the maintained machine 69 is left out, although its jackpot of 5,000,000 would
    // put it second.
    EXPECT_THAT(slots.GetJackpotAmountSortList(true), ElementsAre(77, 80));
    EXPECT_EQ(slots.GetVIPSlotJackpotAmount(80), 1'000);
    EXPECT_EQ(slots.m_VipNotices.size(), 100);
}

TEST_F(Catalogue, FavoritesBelongToTheirPlayerAndTheLastOneStaysRemoved) {
    // Adding 69 twice stores it once, and idx counts on from 0.
    for (const int type : {27, 69, 69}) slots.AddFavoriteSlot(type);
    EXPECT_EQ(engine::readFile(folder.path() + "7_SlotList.json"),
              R"({"favorite":[{"idx":0,"slotType":27},{"idx":1,"slotType":69}]})");
    EXPECT_THAT(reloadFavorites(), ElementsAre(27, 69));
    EXPECT_THAT(log(), AllOf(HasSubstr("PUSH BACK - name : 2 ,  slottype : 69"),
                             HasSubstr(R"(PUSH REST string : {"favorite":[{"idx":0,"slotType":27},)"),
                             HasSubstr("document ParseSuccess")));

    CUserInfo::sharedInstance()->m_UserIdx = 8;
    // Player 8 has no file, so loading must empty the list and must leave the file of player 7 as
    // it was.
    EXPECT_THAT(reloadFavorites(), IsEmpty());
    CUserInfo::sharedInstance()->m_UserIdx = 7;
    EXPECT_THAT(reloadFavorites(), ElementsAre(27, 69));

    slots.RemoveFavoriteSlot(27);
    slots.RemoveFavoriteSlot(69);
    EXPECT_THAT(reloadFavorites(), IsEmpty());
    // Removing the last favorite deletes the file; a leftover one would bring the machine back at
    // the next load.
    EXPECT_FALSE(engine::readFile(folder.path() + "7_SlotList.json"));
}

TEST_F(Catalogue, ADamagedFavoritesFileYieldsWhatIsSound) {
    const std::string corrupt[] = {"", R"({"favorite":[{"idx":0,"slo)", "[1]", R"({"favorite":7})",
                                   std::string(500'000, '[')};
    for (const std::string& content : corrupt) {
        // Remembers where the log ends, or the message of an earlier round would satisfy the check
        // for this one.
        const std::size_t logged = log().size();
        // Puts 27 in the list first, so an empty result proves that a failed load also clears the
        // memory.
        slots.AddFavoriteSlot(27);
        folder.write("7_SlotList.json", content);
        EXPECT_THAT(reloadFavorites(), IsEmpty());
        EXPECT_THAT(log().substr(logged), testing::HasSubstr("Parsing for JSON file failed"));
    }
    EXPECT_THAT(log(), HasSubstr("document ParseError"));

    // The file parses, but a bare number, type 0 and a text as type are skipped one by one, and
    // the saved count covers just the survivor.
    folder.write(
        "7_SlotList.json",
        R"({"favorite":[5,{"idx":1,"slotType":0},{"idx":2,"slotType":"x"},{"idx":3,"slotType":27}]})");
    EXPECT_THAT(reloadFavorites(), ElementsAre(27));
    EXPECT_EQ(engine::UserDefaults::instance().getInt("favoriteSlotCount"), 1);
}

}  // namespace
