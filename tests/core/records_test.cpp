/*
 * Drives the player, membership, purchase, coupon, bonus, free spin, party, payout and journal
 * records through their public calls and checks what each one keeps, drops or announces. The
 * records are singletons that refer to one another: the free spin checks follow the machine in the
 * user record, and the payout follows its level. Time passes when a test advances the engine
 * clock, and notifications are collected in heard after some frames have been stepped. Coupon
 * replies are handed in as plain lists of numbers through answer. Many tests first set a field to
 * something other than its cleared value, so that a reset shows.
 */
#include "core/bonus_records.h"
#include "core/local_storage.h"
#include "core/misc_func.h"
#include "core/purchase_data.h"
#include "core/user_info.h"
#include "core/win_ratio.h"
#include "tests/core/fixture.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The user record is the shared instance, not a copy, so what a test writes through this reference
// is what the other singletons read.
struct Records : test::CoreStage {
    CUserInfo& user = *CUserInfo::sharedInstance();
};

// Fills fields of both kinds, clears the record and checks which survive. The device token stays,
// while the index, the balance, the lobby flags and the lobby access go back to their starting
// values.
TEST_F(Records, SigningOutForgetsThePlayerButNotTheDevice) {
    user.m_DeviceToken = "token";
    user.m_UserIdx = 7;
    user.updateCoin(500);
    user.m_LobbyOnce[core::kOnceGiftBox] = false;
    user.SetMembershipInfo(3, 10, 20);
    // Grade 3 opened the VIP lobby and the later grade 1 doesn't close it again. InitUserInfo
    // below is what takes the access away.
    user.SetMembershipInfo(1, 0, 5);
    EXPECT_EQ(user.m_VipLobbyAccess, 1);

    user.InitUserInfo();
    EXPECT_EQ(user.m_UserIdx, 0);
    // A cleared balance is -1, which keeps it apart from a real balance of 0.
    EXPECT_EQ(user.m_Coin, -1);
    EXPECT_EQ(user.m_VipLobbyAccess, 0);
    EXPECT_THAT(user.m_LobbyOnce, testing::Each(true));
    EXPECT_EQ(user.m_DeviceToken, "token");
    EXPECT_EQ(user.m_StoreType, core::kAmazonStore);
}

// Names, versions and messages are cut to their fields less one byte, between two characters; ids, tokens,
// addresses and paths are kept whole.
TEST_F(Records, ATextLongerThanItsFieldIsCutToFitUnlessAPartOfItWouldNameSomethingElse) {
    user.m_NickName = std::string(120, 'a');
    // 98 letters and a two-byte character make 100 bytes where 99 are allowed. Keeping 99 would
    // leave half a character, so the whole character goes and 98 bytes remain.
    user.m_FirstName = std::string(98, 'b') + "\u00e9";  // its second byte would be the hundredth
    // This field allows 127 bytes rather than 99, so the limit belongs to each field.
    user.m_OsVersion = std::string(200, '9');
    user.m_FiveClickerOwnerName = "Anna";
    user.m_UserId = std::string(600, 'u');
    user.m_PhotoPath = std::string(300, 'p');
    EXPECT_EQ(user.m_NickName.str(), std::string(99, 'a'));
    EXPECT_EQ(user.m_FirstName.str(), std::string(98, 'b'));
    EXPECT_EQ(user.m_OsVersion.size(), 127u);
    EXPECT_EQ(user.m_FiveClickerOwnerName, "Anna");
    EXPECT_EQ(user.m_UserId.size(), 600u);
    EXPECT_EQ(user.m_PhotoPath.size(), 300u);
}

// Checks the starting values first, then sets fields of the device and of the player and clears
// again. Versions, device model, Spinathon entry and the pot maximums must stay, while the box
// time, the offer deadline, the pot and the sex must not.
TEST_F(Records, ASignInStartsFromKnownValuesAndKeepsWhatBelongsToTheDevice) {
    user.InitUserInfo();
    EXPECT_EQ(user.m_Coin, -1);
    EXPECT_EQ(user.m_DisplayCoin, -1);
    EXPECT_EQ(user.m_VipGrade, -1);
    EXPECT_EQ(user.m_ExpNext, 100);
    EXPECT_EQ(user.m_PushOnPopupInterval, 7);
    EXPECT_FALSE(user.m_MysteryBoxTimeSet);
    engine::Clock::advance(100s);
    // While no box time has been set, the remainder is 172,800 less the timer's reading. Once a
    // time is set, as below, that time counts instead and m_MysteryBoxTimeSet tells the two cases
    // apart.
    EXPECT_EQ(user.GetMysteryBoxRemainTime(), 172'800 - static_cast<std::int64_t>(CMiscFunc::GetTimer(true)));
    user.SetMysteryBoxRemainTime(50);
    EXPECT_TRUE(user.m_MysteryBoxTimeSet);
    EXPECT_EQ(user.GetMysteryBoxRemainTime(), 50);

    user.m_AppVersion = "1.2";
    user.m_DeviceModel = "phone";
    user.m_OsVersion = "9";
    user.SetSpinathonIdx(12);
    user.SetSpinathonUserName("Anna");
    // Five billion doesn't fit in 32 bits, so a narrower field would show up as a changed number
    // below.
    user.m_SlotMyPotMax = 5'000'000'000;
    user.m_VideoPokerMyPotMax = 5'000'000'000;
    user.m_PushOfferTime = core::Deadline::in(30);
    user.m_SlotMyPot = 700;
    user.m_Sex = core::kFemale;
    user.InitUserInfo();
    EXPECT_FALSE(user.m_MysteryBoxTimeSet);
    EXPECT_EQ(user.GetPushOfferRemainTime(), 0);
    EXPECT_EQ(user.m_SlotMyPot, 0);
    EXPECT_EQ(user.m_Sex, core::kMale);
    EXPECT_EQ(user.m_AppVersion, "1.2");
    EXPECT_EQ(user.m_DeviceModel, "phone");
    EXPECT_EQ(user.m_OsVersion, "9");
    EXPECT_EQ(user.GetSpinathonIdx(), 12);
    EXPECT_EQ(user.GetSpinathonUserName(), "Anna");
    EXPECT_EQ(user.m_SlotMyPotMax, 5'000'000'000);
    EXPECT_EQ(user.m_VideoPokerMyPotMax, 5'000'000'000);
    // The number is drawn at random, so just its range can be checked: 0 to 999,999.
    EXPECT_GE(user.m_LoginRandom, 0);
    EXPECT_LT(user.m_LoginRandom, 1'000'000);
}

TEST_F(Records, SexAndMembershipFollowTheirTexts) {
    // The rows run in order on one record, and the order matters. A null text keeps the sex set by
    // the row before, which is why null appears once after female and once after male. The
    // comparison is exact: "Male" and the empty text both give female.
    const std::pair<const char*, int> sexes[] = {{"male", core::kMale},    {"Male", core::kFemale},
                                                 {nullptr, core::kFemale}, {"male", core::kMale},
                                                 {nullptr, core::kMale},   {"", core::kFemale}};
    for (const auto& [text, expected] : sexes) {
        user.SetSex(text);
        EXPECT_EQ(user.m_Sex, expected) << (text ? text : "null");
    }

    listenTo("USER_MEMBERSHIP_INFO_UPDATED");
    user.InitUserInfo();
    // Grade 2 leaves the lobby closed and grade 3 opens it, so the threshold lies at 3. Going down
    // to grade 1 replaces grade and points but keeps the access.
    user.SetMembershipInfo(2, 10, 20);
    EXPECT_EQ(user.m_VipLobbyAccess, 0);
    user.SetMembershipInfo(3, 30, 40);
    EXPECT_EQ(user.m_VipLobbyAccess, 1);
    user.SetMembershipInfo(1, 0, 5);
    EXPECT_EQ(user.m_VipLobbyAccess, 1);
    EXPECT_EQ(std::tuple(user.m_VipGrade, user.m_VipPoint, user.m_VipPointNext), std::tuple(1, 0, 5));
    step(5);
    // One notification for each of the three SetMembershipInfo calls. InitUserInfo ran while the
    // test was already listening and adds none.
    EXPECT_EQ(heard.size(), 3);

    // The first and last rows lie just outside the valid grades 0 to 10 and must give zeros
    // instead of reading beyond the tables. Grade 0 has a box reward but neither a percentage nor
    // a level bonus.
    const std::tuple<int, Money, int, Money> grades[] = {{-1, 0, 0, 0},
                                                         {0, 100'000, 0, 0},
                                                         {4, 450'000, 10, 10'000'000},
                                                         {10, 1'500'000, 30, 120'000'000},
                                                         {11, 0, 0, 0}};
    for (const auto& [grade, box, percent, bonus] : grades) {
        EXPECT_EQ(CMembershipInfo::GetMysteryBoxRewardAmount(grade), box) << grade;
        EXPECT_EQ(CMembershipInfo::GetPrivilegePercent(grade), percent) << grade;
        EXPECT_EQ(CMembershipInfo::GetLevelUpBonus(grade), bonus) << grade;
    }
    EXPECT_EQ(CMembershipInfo::GetMembershipGradeMax(), 10);
}

TEST_F(Records, PurchaseAndRewardTextsAreKeptAndCleared) {
    user.SetProductInfo("key", "order", "receipt", "signature");
    user.SetOfferType(10);
    // Joining the four texts in a fixed order checks them in one go: two swapped fields would
    // change the result, and an empty result further down proves that each of them is empty.
    EXPECT_EQ(
        user.GetProductKey() + user.GetProductOrder() + user.GetProductReceipt() + user.GetProductSignature(),
        "keyorderreceiptsignature");
    user.InitProductInfo();
    EXPECT_EQ(
        user.GetProductKey() + user.GetProductOrder() + user.GetProductReceipt() + user.GetProductSignature(),
        "");
    EXPECT_EQ(user.GetOfferType(), 0);

    const auto purchase = CPurchaseData::create("key", "order", "receipt");
    EXPECT_EQ(purchase->m_OrderId, "order");
    // The signature was left out of the call above and must read as empty text.
    EXPECT_EQ(purchase->m_Signature, "");

    user.m_EventIdx = 5;
    user.m_EventTitle = "title";
    user.m_EventFlag = true;
    user.m_FiveClickerOwnerIdx = 6;
    user.m_FiveClickerOwnerName = "name";
    user.m_PushGiftValue = 7;
    // Each of the three calls clears its own group of fields, so all three are needed before the
    // checks.
    user.InitEventInfo();
    user.InitFiveClickerInfo();
    user.InitPushGiftInfo();
    EXPECT_EQ(std::tuple(user.m_EventIdx, user.m_EventTitle, user.m_EventFlag), std::tuple(0, "", false));
    EXPECT_EQ(std::tuple(user.m_FiveClickerOwnerIdx, user.m_FiveClickerOwnerName), std::tuple(0, ""));
    EXPECT_EQ(user.m_PushGiftValue, 0);
}

// The delegate is given the balance after the change, not the change itself: 1,000 and then 1,000
// - 1,500 = -500. A balance below zero is passed on as it is, without being raised to 0.
TEST_F(Records, TheDelegateHearsEachNewBalance) {
    struct Bar final : CUserInfoDelegate {
        void callBackCoinupdate(CUserInfo*, Money balance) override { shown.push_back(balance); }
        void updateTopData() override {}
        std::vector<Money> shown;
    } bar;
    user.setDelegate(&bar);
    user.updateCoin(1'000);
    user.setCoinToUpdate(-1'500);
    EXPECT_THAT(bar.shown, ElementsAre(1'000, -500));
}

// Three different figures are set up so that a mix-up would show. The change of -500 takes m_Coin
// from 1,000 to 500, while 800 and 900 stay, even after the animation call.
TEST_F(Records, BalanceCallsLeaveTheServersFigureAlone) {
    user.updateCoin(1'000);
    user.m_ServerCoin = 800;
    user.m_DisplayCoin = 900;
    user.setCoinToUpdate(-500);
    user.setCoinAnimationupDate();
    EXPECT_EQ(user.m_Coin, 500);
    EXPECT_EQ(user.m_ServerCoin, 800);
    EXPECT_EQ(user.m_DisplayCoin, 900);
}

TEST_F(Records, DeadlinesRunDownToZero) {
    user.SetPushOfferRemainTime(30);
    engine::Clock::advance(10s);
    EXPECT_EQ(user.GetPushOfferRemainTime(), 20);
    // 70 seconds have now passed on a deadline of 30, and the answer is 0, not -40.
    engine::Clock::advance(1min);
    EXPECT_EQ(user.GetPushOfferRemainTime(), 0);
    // Adding the largest 64-bit number to the present time would overflow and could put the
    // deadline in the past. The remainder must still come out positive.
    user.SetPushOfferRemainTime(INT64_MAX);
    EXPECT_GT(user.GetPushOfferRemainTime(), 0);
}

TEST_F(Records, DailyBonusCountsDownAndSurvivesAnyText) {
    auto& bonus = *CDailyBonusInfo::sharedInstance();
    // One hour and five seconds are 3,605 seconds. After 10 seconds 3,595 are left, which reads
    // 00:59:55. MakeDailyBonusInfo is called twice on purpose: the second call at the same moment
    // must not take the 10 seconds off again.
    bonus.SetDailyBonusInfo(1, "01:00:05");
    engine::Clock::advance(10s);
    bonus.MakeDailyBonusInfo();
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_TimeText, "00:59:55");
    EXPECT_EQ(bonus.m_Attend, 1);
    // The remaining 3,595 seconds run out exactly here, and it is the next MakeDailyBonusInfo that
    // turns m_Attend from 1 into kReady.
    engine::Clock::advance(3595s);
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_Attend, CDailyBonusInfo::kReady);

    // A text without colons is read as hours, and the absent minutes and seconds count as zero: 2
    // * 3,600 = 7,200.
    bonus.SetDailyBonusInfo(1, "2");
    EXPECT_EQ(bonus.m_RemainSec, 7200);
    // A number far too long for an integer must neither overflow nor break the clock text, which
    // stops at 99:59:59.
    bonus.SetDailyBonusInfo(1, std::string(5000, '9'));
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_TimeText, "99:59:59");
}

TEST_F(Records, OnlyACouponMissingFromThePreviousReplyIsNew) {
    auto& coupons = *CCouponInfoManager::sharedInstance();
    int calls = 0;
    coupons.RequestCouponInfo([&] { ++calls; });
    // A reply holds the total count, the current count and then four numbers for each coupon, of
    // which the second is the id, the third the rate and the fourth the seconds left. Here coupon
    // 112 has 10 percent and 60 seconds, coupon 15 has 30 percent and 90 seconds. The better rate
    // moves to index 0, and index 2 is past the end and gives 0.
    answer(couponRequest, {3, 2, 0, 112, 10, 60, 0, 15, 30, 90});
    EXPECT_EQ(coupons.GetExtraRate(0), 30);
    EXPECT_EQ(coupons.GetCouponRemainTime(1), 60);
    EXPECT_EQ(coupons.GetExtraRate(2), 0);
    EXPECT_EQ(engine::UserDefaults::instance().getString("couponIdx"), "112,15,");

    // This reply promises two coupons but breaks off inside the first. It must be dropped whole:
    // had its 99 replaced the remembered ids, coupon 112 in the next reply would count as new and
    // raise calls.
    answer(couponRequest, {3, 2, 0, 99});
    EXPECT_EQ(coupons.GetCurrentCount(), 2);
    answer(couponRequest, {3, 1, 0, 112, 10, 60});
    EXPECT_EQ(calls, 0);
    // The remembered text is now "112,", which contains "12," as a piece. Ids must be compared
    // whole for 12 to be found new.
    answer(couponRequest, {3, 1, 0, 12, 10, 60});
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(log(), testing::HasSubstr("coupon 1: 12, coupon 2: 112"));
}

TEST_F(Records, AnUpdateNeverHandsFreeSpinsBack) {
    auto& set = *CCustomFreeSpinInfo::sharedInstance();
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    set.m_FreeSpinWin = 900;
    // Each row is an id, the spins sent and the spins expected. For the same id the count may fall
    // but not rise: 10 after 5 stays 5, and 4 is then accepted. The new id 8 starts afresh with
    // 10, and 0 uses it up, which also empties the system name.
    const std::array<int, 3> updates[] = {{7, 5, 5}, {7, 10, 5}, {7, 4, 4}, {8, 10, 10}, {8, 0, 0}};
    for (const auto& [id, spins, expected] : updates) {
        set.SetCustomFreeSpinInfo(id, 27, 500, spins);
        event.SetSuperFreeSpinInfo(id, 27, 500, spins, 0, 900, "text");
        EXPECT_EQ(set.m_FreeSpinLeft, expected);
        EXPECT_EQ(set.m_FreeSpinSystemName, expected > 0 ? "oz" : "");
        EXPECT_EQ(event.m_SpinLeft, expected);
    }
    // The updates leave the winnings alone in both records: 900 stays in the set, and the 900
    // passed to the event's call doesn't reach m_WinAmount.
    EXPECT_EQ(set.m_FreeSpinWin, 900);
    EXPECT_EQ(event.m_WinAmount, 0);
}

TEST_F(Records, StampRewardsCoverDaysTwoToSeven) {
    auto& card = *CCustomFreeSpinInfo::sharedInstance();
    // Index i holds the reward of day i + 2, so day 2 reads 20 and day 7 reads 25. Indexes -1 and
    // 6 lie outside and must store nothing. Days 1 and 8 then give 0 rather than the -1 put in
    // before the call, so the outputs are written for them too.
    for (int index = -1; index <= 6; ++index) card.SetDailyStampItemInfo(index, 20 + index, 1, 2);
    for (const auto& [day, expected] : {std::pair{1, 0}, {2, 20}, {7, 25}, {8, 0}}) {
        int gameType = -1, value2 = 0, value3 = 0;
        card.GetDayCustomFreeSpinInfo(day, gameType, value2, value3);
        EXPECT_EQ(gameType, expected);
    }
}

TEST_F(Records, APersonalPartyOutlivesClearingUntilItsTimeIsUp) {
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyMachines = {1, 11, 14, 15, 20};
    EXPECT_TRUE(party.SetJackpotPartyInfo(3, 5, 2, 0, 0, 60));
    EXPECT_TRUE(party.GetJackpotPartyMachine(20));

    // The personal party's 60 seconds are given to the user record as well as to the party itself.
    user.SetPushJackpotPartyRemainTime(60);
    party.SetPushJackpotPartyInfo(4, 6, 0, 0, 0, 60);
    // Machine 15 is in the list and is still refused, so being listed is not enough to take part.
    EXPECT_FALSE(party.GetJackpotPartyMachine(15));
    // The same call with the same arguments gives true while the personal party runs and false
    // once its 60 seconds are over.
    EXPECT_TRUE(party.SetJackpotPartyInfo(3, 5, 5, 0, 0, 60));
    EXPECT_TRUE(party.GetJackpotPartyMachine(14));

    engine::Clock::advance(60s);
    EXPECT_FALSE(party.SetJackpotPartyInfo(3, 5, 5, 0, 0, 60));
    party.InitJackpotParty();
    // The 6 came with the personal party. The ordinary calls after it carried 5 and didn't replace
    // it.
    EXPECT_EQ(party.m_LastMaxJackpot, 6);
}

TEST_F(Records, CouponsAreListedBestFirstButRememberedInReplyOrder) {
    auto& coupons = *CCouponInfoManager::sharedInstance();
    coupons.RequestCouponInfo();
    // Rates 10, 30 and 20 arrive for ids 1, 2 and 3. Sorting must move each time along with its
    // rate, so index 0 reads 30 and 200. The stored text keeps the order of arrival, "1,2,3,".
    answer(couponRequest, {5, 3, 0, 1, 10, 100, 0, 2, 30, 200, 0, 3, 20, 300});
    EXPECT_EQ(coupons.GetTotalCount(), 5);
    EXPECT_EQ(coupons.GetCurrentCount(), 3);
    for (const auto& [index, rate, seconds] :
         {std::tuple{0, 30, 200}, {1, 20, 300}, {2, 10, 100}, {-1, 0, 0}}) {
        EXPECT_EQ(coupons.GetExtraRate(index), rate);
        EXPECT_EQ(coupons.GetCouponRemainTime(index), seconds);
    }
    EXPECT_EQ(engine::UserDefaults::instance().getString("couponIdx"), "1,2,3,");

    // "1," is not "11,".
    int calls = 0;
    coupons.RequestCouponInfo([&] { ++calls; });
    answer(couponRequest, {5, 1, 0, 11, 10, 100});
    EXPECT_EQ(calls, 1);
}

TEST_F(Records, FreeSpinsRunOnlyOnTheirMachineWhilePlayed) {
    auto& set = *CCustomFreeSpinInfo::sharedInstance();
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    listenTo("USER_DAILYSTAMP_INFO_UPDATE");
    set.SetDailyStampInfo(3, 0, 600);
    EXPECT_TRUE(set.m_StampInfoSet);
    step(3);
    EXPECT_THAT(heard, ElementsAre("USER_DAILYSTAMP_INFO_UPDATE"));

    set.SetCustomFreeSpinInfo(7, 27, 500, 10);
    event.SetSuperFreeSpinInfo(4, 27, 500, 10, 3, 0, std::string(600, 'x'));
    // The 600 characters are cut to 511.
    EXPECT_EQ(event.m_Text.size(), 511);
    user.m_GameType = 27;
    // Enabled means that spins are there for the machine in m_GameType, while run enabled also
    // needs the play flag. Moving to machine 28 stops the run although that flag is still set.
    EXPECT_TRUE(set.GetCustomFreeSpinEnabled());
    EXPECT_FALSE(set.GetCustomFreeSpinRunEnabled());
    EXPECT_FALSE(event.GetSuperFreeSpinRunEnabled());
    set.SetCustomFreeSpinPlay(true);
    event.SetSuperFreeSpinPlay(true);
    // Starting to play the free spins also marks the stamp as taken.
    EXPECT_EQ(set.m_StampState, CCustomFreeSpinInfo::kStampTaken);
    EXPECT_TRUE(set.GetCustomFreeSpinRunEnabled());
    EXPECT_TRUE(event.GetSuperFreeSpinRunEnabled());
    user.m_GameType = 28;
    EXPECT_FALSE(set.GetCustomFreeSpinRunEnabled());
    EXPECT_FALSE(event.GetSuperFreeSpinRunEnabled());

    event.m_WinAmount = 400;
    event.InitSuperFreeSpinInfo();
    EXPECT_EQ(std::tuple(event.m_EventId, event.m_SpinLeft, event.m_Play, event.m_Text),
              std::tuple(0, 0, false, ""));
    // The two resets differ: the event keeps its winnings of 400, while the custom set below drops
    // its 300. The set's reset also moves the stamp state from 0 to kStampTaken.
    EXPECT_EQ(event.m_WinAmount, 400);
    set.m_FreeSpinWin = 300;
    set.m_StampState = 0;
    set.InitCustomFreeSpinInfo();
    EXPECT_EQ(std::tuple(set.m_FreeSpinId, set.m_FreeSpinWin, set.m_FreeSpinPlay, set.m_StampState),
              std::tuple(0, 0, false, CCustomFreeSpinInfo::kStampTaken));
}

TEST_F(Records, ClearingAPartyForgetsItsPopupOnlyWhenAllIsCleared) {
    auto& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyMachines = {};
    EXPECT_TRUE(party.SetJackpotPartyInfo(3, 5, 4, 1, 2, 90));
    EXPECT_EQ(std::tuple(party.m_JackpotLeft, party.m_PartyTime, party.GetJackPotPartyRemainTime()),
              std::tuple(1, 90, 90));
    // With the machine list cleared, machine 0 must not pass for an entry of it.
    EXPECT_FALSE(party.GetJackpotPartyMachine(0));
    party.m_PartyPopupShown = true;
    party.m_PartyEvent = "USER_JACKPOTPARTY_START";
    EXPECT_TRUE(party.SetJackpotPartyInfo(4, 5, 0, 1, 2, 90));
    // Accepting new party data wipes the event name left from before.
    EXPECT_EQ(party.m_PartyEvent, "");

    // A first argument of 0 means no party. The remaining time drops to 0, but the popup flag and
    // the last maximum of 5 stay, and it takes InitJackpotPartyAllClear to reset the flag.
    EXPECT_FALSE(party.SetJackpotPartyInfo(0, 5, 0, 1, 2, 90));
    EXPECT_TRUE(party.m_PartyPopupShown);
    EXPECT_EQ(party.m_LastMaxJackpot, 5);
    EXPECT_EQ(party.GetJackPotPartyRemainTime(), 0);
    party.InitJackpotPartyAllClear();
    EXPECT_FALSE(party.m_PartyPopupShown);
}

TEST_F(Records, AnEmptyBonusTextAnnouncesNothing) {
    auto& bonus = *CDailyBonusInfo::sharedInstance();
    listenTo("USER_DAILYBONUS_UPDATE");
    bonus.InitData();
    EXPECT_EQ(bonus.m_Attend, CDailyBonusInfo::kWaiting);
    // The empty text must post nothing, so the single notification heard belongs to the call with
    // 05:03:09.
    bonus.SetDailyBonusInfo(1, "");
    bonus.SetDailyBonusInfo(3, "05:03:09");
    step(5);
    EXPECT_THAT(heard, ElementsAre("USER_DAILYBONUS_UPDATE"));
    EXPECT_EQ(bonus.m_RemainSec, 5 * 3600 + 3 * 60 + 9);
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_TimeText, "05:03:09");
    EXPECT_EQ(std::tuple(bonus.m_Hour, bonus.m_Minute, bonus.m_Second), std::tuple(5, 3, 9));
    EXPECT_EQ(bonus.m_Attend, 3);
}

TEST_F(Records, PayoutCountsOnlyAfterEnoughRecords) {
    auto& ratio = *CWinRatio::sharedInstance();
    ratio.Slot_RecordInOut(0, 0);
    ratio.Slot_RecordInOut(0, 2'999);
    EXPECT_EQ(ratio.Slot_GetPayout(true, true), 100);
    // Income is now 1,000 and payout 2,999, which makes 299.9 percent, cut to 299. Three calls
    // have given two plays and one spin, so an entry of 0 and 0 isn't a play and a payout without
    // a stake isn't a spin.
    ratio.Slot_RecordInOut(1'000, 0);
    EXPECT_EQ(ratio.m_SlotPlayCount, 2);
    EXPECT_EQ(ratio.SlotTotalSpinCounter(), 1);

    ratio.m_MinSpinCount = 25;
    ratio.m_MinSpinCount2 = 70;
    // Each row gives the number of plays from which the real payout counts. One play fewer still
    // gives the neutral 100. At level 4 both minimums grow by 40: 25 + 40 = 65 and 70 + 40 = 110.
    const struct {
        int level;
        bool allowHighLevel, secondMinimum;
        int needed;
    } cases[] = {{0, false, false, 5},
                 {2, false, false, 50},
                 {3, false, false, 55},
                 {4, true, false, 65},
                 {4, false, true, 110}};
    for (const auto& row : cases) {
        user.m_Level = row.level;
        ratio.m_SlotPlayCount = row.needed - 1;
        EXPECT_EQ(ratio.Slot_GetPayout(row.allowHighLevel, row.secondMinimum), 100) << row.needed;
        ratio.m_SlotPlayCount = row.needed;
        EXPECT_EQ(ratio.Slot_GetPayout(row.allowHighLevel, row.secondMinimum), 299) << row.needed;
    }
    // Still level 4 with 110 plays, but without either flag a level this high gets the neutral 100
    // whatever its count.
    EXPECT_EQ(ratio.Slot_GetPayout(false, false), 100);
}

TEST_F(Records, TheJournalGivesBackOnlyThisPlayersIntactRecord) {
    auto& journal = *CLocalStorage::sharedInstance();
    const CLocalStorage::Record nothing;
    user.m_UserIdx = 7;
    user.m_ResultSeq = 99;
    user.m_SoundLogOn = true;
    // Without a key nothing is written, and no sequence number is used up either: the record
    // stored below carries 99 + 1 = 100.
    journal.SetBalance(3, 27, 5);
    EXPECT_FALSE(engine::readFile(folder.path() + "7_gdcd.tmp"));

    journal.SetKey("key");
    journal.ClearStored();
    journal.SetBalance(3, 27, 9'000'000'000);
    EXPECT_EQ(journal.GetStoredBalance(), (CLocalStorage::Record{7, 100, 3, 27, 9'000'000'000}));
    EXPECT_THAT(webLog, ElementsAre("WRITE/9000000000"));
    const std::string stored = *engine::readFile(folder.path() + "7_gdcd.tmp");
    journal.ClearStored();
    EXPECT_EQ(journal.GetStoredBalance(), nothing);

    // Flips one bit in each byte in turn and also cuts the file at each length from 0 up to one
    // byte short. Every such file must read as no record, not as a record with a wrong balance.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::string damaged = stored;
        damaged[i] ^= 1;
        for (const std::string& content : {damaged, stored.substr(0, i)}) {
            folder.write("7_gdcd.tmp", content);
            EXPECT_EQ(journal.GetStoredBalance(), nothing) << i;
        }
    }
    user.m_UserIdx = 8;
    // The content is intact but was written for player 7. Under the file name of player 8 it must
    // not be accepted.
    folder.write("8_gdcd.tmp", stored);
    EXPECT_EQ(journal.GetStoredBalance(), nothing);
}

}  // namespace
