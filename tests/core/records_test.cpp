#include "core/bonus_records.h"
#include "core/local_storage.h"
#include "core/user_info.h"
#include "core/win_ratio.h"
#include "tests/core/fixture.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct Records : test::CoreStage {
    CUserInfo& user = *CUserInfo::sharedInstance();
};

TEST_F(Records, SigningOutForgetsThePlayerButNotTheDevice) {
    user.m_DeviceToken = "token";
    user.m_UserIdx = 7;
    user.updateCoin(500);
    user.m_LobbyOnce[core::kOnceGiftBox] = false;
    user.SetMembershipInfo(3, 10, 20);
    user.SetMembershipInfo(1, 0, 5);
    EXPECT_EQ(user.m_VipLobbyAccess, 1);

    user.InitUserInfo();
    EXPECT_EQ(user.m_UserIdx, 0);
    EXPECT_EQ(user.m_Coin, -1);
    EXPECT_EQ(user.m_VipLobbyAccess, 0);
    EXPECT_THAT(user.m_LobbyOnce, testing::Each(true));
    EXPECT_EQ(user.m_DeviceToken, "token");
    EXPECT_EQ(user.m_StoreType, core::kAmazonStore);
}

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

TEST_F(Records, DeadlinesRunDownToZero) {
    user.SetPushOfferRemainTime(30);
    engine::Clock::advance(10s);
    EXPECT_EQ(user.GetPushOfferRemainTime(), 20);
    engine::Clock::advance(1min);
    EXPECT_EQ(user.GetPushOfferRemainTime(), 0);
    user.SetPushOfferRemainTime(INT64_MAX);
    EXPECT_GT(user.GetPushOfferRemainTime(), 0);
}

TEST_F(Records, DailyBonusCountsDownAndSurvivesAnyText) {
    auto& bonus = *CDailyBonusInfo::sharedInstance();
    bonus.SetDailyBonusInfo(1, "01:00:05");
    engine::Clock::advance(10s);
    bonus.MakeDailyBonusInfo();
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_TimeText, "00:59:55");
    EXPECT_EQ(bonus.m_Attend, 1);
    engine::Clock::advance(3595s);
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_Attend, CDailyBonusInfo::kReady);

    bonus.SetDailyBonusInfo(1, "2");
    EXPECT_EQ(bonus.m_RemainSec, 7200);
    bonus.SetDailyBonusInfo(1, std::string(5000, '9'));
    bonus.MakeDailyBonusInfo();
    EXPECT_EQ(bonus.m_TimeText, "99:59:59");
}

TEST_F(Records, OnlyACouponMissingFromThePreviousReplyIsNew) {
    auto& coupons = *CCouponInfoManager::sharedInstance();
    int calls = 0;
    coupons.RequestCouponInfo([&] { ++calls; });
    answer(couponRequest, {3, 2, 0, 112, 10, 60, 0, 15, 30, 90});
    EXPECT_EQ(coupons.GetExtraRate(0), 30);
    EXPECT_EQ(coupons.GetCouponRemainTime(1), 60);
    EXPECT_EQ(coupons.GetExtraRate(2), 0);
    EXPECT_EQ(engine::UserDefaults::instance().getString("couponIdx"), "112,15,");

    answer(couponRequest, {3, 2, 0, 99});
    EXPECT_EQ(coupons.GetCurrentCount(), 2);
    answer(couponRequest, {3, 1, 0, 112, 10, 60});
    EXPECT_EQ(calls, 0);
    answer(couponRequest, {3, 1, 0, 12, 10, 60});
    EXPECT_EQ(calls, 1);
}

TEST_F(Records, AnUpdateNeverHandsFreeSpinsBack) {
    auto& set = *CCustomFreeSpinInfo::sharedInstance();
    auto& event = *CSuperFreeSpinInfo::sharedInstance();
    set.m_FreeSpinWin = 900;
    const std::array<int, 3> updates[] = {{7, 5, 5}, {7, 10, 5}, {7, 4, 4}, {8, 10, 10}, {8, 0, 0}};
    for (const auto& [id, spins, expected] : updates) {
        set.SetCustomFreeSpinInfo(id, 27, 500, spins);
        event.SetSuperFreeSpinInfo(id, 27, 500, spins, 0, 900, "text");
        EXPECT_EQ(set.m_FreeSpinLeft, expected);
        EXPECT_EQ(set.m_FreeSpinSystemName, expected > 0 ? "oz" : "");
        EXPECT_EQ(event.m_SpinLeft, expected);
    }
    EXPECT_EQ(set.m_FreeSpinWin, 900);
    EXPECT_EQ(event.m_WinAmount, 0);
}

TEST_F(Records, StampRewardsCoverDaysTwoToSeven) {
    auto& card = *CCustomFreeSpinInfo::sharedInstance();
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

    user.SetPushJackpotPartyRemainTime(60);
    party.SetPushJackpotPartyInfo(4, 6, 0, 0, 0, 60);
    EXPECT_FALSE(party.GetJackpotPartyMachine(15));
    EXPECT_TRUE(party.SetJackpotPartyInfo(3, 5, 5, 0, 0, 60));
    EXPECT_TRUE(party.GetJackpotPartyMachine(14));

    engine::Clock::advance(60s);
    EXPECT_FALSE(party.SetJackpotPartyInfo(3, 5, 5, 0, 0, 60));
    party.InitJackpotParty();
    EXPECT_EQ(party.m_LastMaxJackpot, 6);
}

TEST_F(Records, PayoutCountsOnlyAfterEnoughRecords) {
    auto& ratio = *CWinRatio::sharedInstance();
    ratio.Slot_RecordInOut(0, 0);
    ratio.Slot_RecordInOut(0, 2'999);
    EXPECT_EQ(ratio.Slot_GetPayout(true, true), 100);
    ratio.Slot_RecordInOut(1'000, 0);
    EXPECT_EQ(ratio.m_SlotPlayCount, 2);
    EXPECT_EQ(ratio.SlotTotalSpinCounter(), 1);

    ratio.m_MinSpinCount = 25;
    ratio.m_MinSpinCount2 = 70;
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
    EXPECT_EQ(ratio.Slot_GetPayout(false, false), 100);
}

TEST_F(Records, TheJournalGivesBackOnlyThisPlayersIntactRecord) {
    auto& journal = *CLocalStorage::sharedInstance();
    const CLocalStorage::Record nothing;
    user.m_UserIdx = 7;
    user.m_ResultSeq = 99;
    user.m_SoundLogOn = true;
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

    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::string damaged = stored;
        damaged[i] ^= 1;
        for (const std::string& content : {damaged, stored.substr(0, i)}) {
            folder.write("7_gdcd.tmp", content);
            EXPECT_EQ(journal.GetStoredBalance(), nothing) << i;
        }
    }
    user.m_UserIdx = 8;
    folder.write("8_gdcd.tmp", stored);
    EXPECT_EQ(journal.GetStoredBalance(), nothing);
}

}  // namespace
