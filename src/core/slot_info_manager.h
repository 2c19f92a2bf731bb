// The machine catalogue, and the orders in which the lobbies list it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/slot_info.h"

namespace core {
class Reply;
}

class CSlotInfoManager {
public:
    using List = std::vector<int>;  // of game types

    struct VIPSlotInfo {
        int slotType = 0;
        Money jackpotAmount = 0;
    };
    struct VIPNotice {
        int index = 0;
        std::string text;
    };

    // The first call also asks the server for the popular order and the VIP lobby.
    static CSlotInfoManager* sharedInstance();

    // Catalogue. An unknown game type has 20 lines, tiered jackpots, a placeholder thumbnail and no texts.
    const CSlotInfo* findSlotInfoByType(int gameType) const;
    // The pointer leads into the catalogue, which never changes, so it stays good for as long as
    // the manager lives.
    const CSlotInfo* findSlotInfoByName(const std::string& name) const;
    int getSlotTypeByName(const std::string& name) const;  // 0 when unknown
    std::string GetSlotNameByType(int gameType, bool withSuffix = false) const;
    std::string GetSlotSystemNameByType(int gameType) const { return entry(gameType).GetSlotSystemName(); }
    int GetSlotBetLineByType(int gameType) const { return entry(gameType).GetSlotBetLineCount(); }
    int GetSlotSpinLineBetsByType(int gameType) const { return entry(gameType).GetSlotSpinLineBets(); }
    std::string GetSlotThumbImgPathByType(int gameType) const {
        return entry(gameType).GetSlotThumbImgPath();
    }
    std::string GetSlotGrayThumbImgPathByType(int gameType) const {
        return entry(gameType).GetSlotGrayThumbImgPath();
    }
    std::string GetSlotMachineImgPathByType(int gameType) const {
        return entry(gameType).GetSlotMachineImgPath();
    }
    std::string GetSlotLoadingColorImgPath(int gameType) const {
        return entry(gameType).GetSlotLoadingColorImgPath();
    }
    std::string GetSlotLoadingGrayImgPath(int gameType) const {
        return entry(gameType).GetSlotLoadingGrayImgPath();
    }
    float GetSlotLoadingScale(int gameType) const { return entry(gameType).GetSlotLoadingScale(); }
    std::string GetSlotCreateEventByType(int gameType) const { return entry(gameType).GetSlotCreateEvent(); }
    bool IsJackpotAvailable(int gameType) const { return entry(gameType).IsJackpotAvailable(); }
    bool IsMultiJackpotSlot(int gameType) const { return entry(gameType).IsMultiJackpotSlot(); }
    // The way to tell a listed machine from an unknown one, since the getters by type answer for
    // both.
    bool CheckClientHasSlot(int gameType) const { return findSlotInfoByType(gameType) != nullptr; }
    int GetSlotCount() const { return static_cast<int>(m_Catalogue.size()); }
    int GetSlotMoneyBet(int gameType, int step) const;
    static int GetNewSlotType() { return core::newestSlotType(); }
    // True when the coins cover fewer than 20 such bets. With a total bet of 100, 1999 coins are
    // over the limit and 2000 are not.
    static bool IsOverBet(Money coins, Money totalBet) { return totalBet * 20 > coins; }

    // Orders
    List GetPopularSortOrder(bool withoutMaintained) const {
        return listed(m_PopularOrder, withoutMaintained);
    }
    List GetNewestSortOrder(bool withoutMaintained) const { return listed(m_NewestOrder, withoutMaintained); }
    List GetFavoriteSlotList(bool withoutMaintained) const {
        return listed(m_FavoriteList, withoutMaintained);
    }
    List GetVipSlotList(bool withoutMaintained) const { return listed(m_VipSlotList, withoutMaintained); }
    List GetVipNewestSlotList(bool withoutMaintained) const;
    List GetAlphabetSlotSortList(bool withoutMaintained) const;
    List GetJackpotAmountSortList(bool withoutMaintained) const;
    // 0 also for a machine that the last valid VIP reply didn't name.
    Money GetVIPSlotJackpotAmount(int gameType) const;
    // Tells whether the list has any machine, not whether a reply came: one that names only
    // machines unknown to this client leaves it false.
    bool IsVIPLobbySlotTypesUpdated() const { return !m_VipSlotList.empty(); }

    // A reply that is cut short changes nothing.
    void OnReceivePopularSortOrder(core::Reply& reply);
    void OnReceiveVIPLobbySlotTypes(core::Reply& reply);

    // Favourites, kept in one file per player
    void LoadFavoriteSlot();
    List AddFavoriteSlot(int gameType);
    List RemoveFavoriteSlot(int gameType);
    bool IsFavoriteSlot(int gameType) const;
    void SaveFavoriteSlotListToFile() const;
    void DeleteFavoriteSlotListFile() const;
    static std::string GetFavoriteSlotListFilePath(std::int64_t userIndex);

    // Machines under maintenance
    void RemoveAllMaSlotList() { m_MaintainedList.clear(); }
    // Doesn't look for duplicates. A repeated type changes no answer, since the list is only
    // searched and is emptied as a whole.
    void AddMaintainedSlot(int gameType) { m_MaintainedList.push_back(gameType); }
    bool IsMaintainedSlot(int gameType) const;
    bool IsOpenForPlay(int gameType) const {
        // Being absent from the maintenance list isn't enough: an unknown type is absent too, so
        // the catalogue is asked first.
        return CheckClientHasSlot(gameType) && !IsMaintainedSlot(gameType);
    }
    List removeMaintainedSlotFromList(List list) const;

    // Replaced as a whole by each valid VIP reply and cut to 100 entries, so an index or reference
    // into it doesn't survive the next one.
    std::vector<VIPNotice> m_VipNotices;  // the VIP lobby's ticker

private:
    CSlotInfoManager();

    // Never fails: the reference is either to a catalogue machine or to `m_Unknown`.
    const CSlotInfo& entry(int gameType) const;
    // Takes the list by value, so filtering works on the caller's copy and the stored order keeps
    // its maintained machines for when they reopen.
    List listed(List list, bool withoutMaintained) const;

    // Const because `findSlotInfoByType` hands out pointers into it and the binary search needs
    // its order by type to hold.
    const std::vector<CSlotInfo> m_Catalogue;
    CSlotInfo m_Unknown;
    // Equals the newest order until a ranking arrives. It then holds the unranked machines first,
    // followed by the ranked ones.
    List m_PopularOrder;
    List m_NewestOrder;
    List m_FavoriteList;
    List m_VipSlotList;
    // The same machines as a non-empty reply puts in `m_VipSlotList`, with their jackpots.
    std::vector<VIPSlotInfo> m_VipSlotInfos;
    List m_MaintainedList;
};
