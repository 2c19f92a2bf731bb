/*
 * Looks machines up in the catalogue and builds the lists that the lobbies show. The constructor
 * derives the newest order from the catalogue, uses it as the popular order for the time being,
 * and asks the server for the real ranking and the VIP lobby. Each reply is read to its end before
 * any member changes, then filtered down to machines in the catalogue and announced with a
 * notification. The list getters work on copies, so sorting or filtering for one screen does not
 * disturb another.
 */
#include "core/slot_info_manager.h"

#include <algorithm>
#include <ranges>

#include "core/notification_center.h"
#include "core/ports.h"
#include "core/singleton.h"
#include "engine/log.h"

namespace {

using List = CSlotInfoManager::List;

constexpr int kDefaultLines = 20;
constexpr const char* kUnknownThumb = "common/lobby_new/slot_thumb_img/thumb_unknown.png";
// Bounds what is kept of a VIP reply's notices; the surplus is still read, then dropped.
constexpr std::size_t kMostVipNotices = 100;
constexpr int kVipNoticeSize = 256;

bool contains(const List& list, int gameType) { return std::ranges::find(list, gameType) != list.end(); }

// A 16-bit count, then that many items. Nothing when the reply ends early.
template <class Item, class ReadItem>
std::optional<std::vector<Item>> readList(core::Reply& reply, ReadItem readItem) {
    int count = 0;
    if (!reply.ReadShortInt(count)) return std::nullopt;
    std::vector<Item> items;
    // `ssize` is signed, so a negative count ends the loop at once and gives an empty list. With
    // `size()` it would be converted to a huge unsigned number.
    while (std::ssize(items) < count) {
        // The item is appended first and filled in place. If its reading fails, the half-filled
        // item goes away with the whole vector.
        if (!readItem(items.emplace_back())) return std::nullopt;
    }
    return items;
}

}  // namespace

CSlotInfoManager* CSlotInfoManager::sharedInstance() {
    // The lambda is needed because the constructor is private: written inside a member function,
    // it may call it.
    return core::singleton<CSlotInfoManager>([] { return CSlotInfoManager(); });
}

CSlotInfoManager::CSlotInfoManager() : m_Catalogue(core::builtInCatalogue()) {
    // The type stays 0, the texts stay empty and the bet steps stay all 0, so callers that need
    // bets can't take them from this entry.
    m_Unknown.SetSlotBetLineCount(kDefaultLines)
        .SetSlotThumbImgPath(kUnknownThumb)
        .SetSlotGrayThumbImgPath(kUnknownThumb)
        .SetMultiJackpotSlot(true);
    // The catalogue ascends by game type, so walking it backwards puts the highest type, the
    // newest, first.
    for (const CSlotInfo& info : m_Catalogue | std::views::reverse)
        m_NewestOrder.push_back(info.GetSlotType());
    m_PopularOrder = m_NewestOrder;

    if (core::Server* server = core::ports().server) {
        // Both callbacks look the instance up instead of capturing `this`, so they need the
        // constructor to have finished before a reply is handled.
        server->requestPopularOrder(
            [](core::Reply& reply) { sharedInstance()->OnReceivePopularSortOrder(reply); });
        server->requestVipLobby(
            [](core::Reply& reply) { sharedInstance()->OnReceiveVIPLobbySlotTypes(reply); });
    }
}

const CSlotInfo* CSlotInfoManager::findSlotInfoByType(int gameType) const {
    // A binary search, which relies on the catalogue ascending by type; an entry out of order
    // could be missed. It stops at the first type not below the wanted one: among 3, 5, 9 a search
    // for 6 stops at 9, so the equality test is what turns that into null.
    const auto found = std::ranges::lower_bound(m_Catalogue, gameType, {}, &CSlotInfo::GetSlotType);
    return found != m_Catalogue.end() && found->GetSlotType() == gameType ? &*found : nullptr;
}

const CSlotInfo* CSlotInfoManager::findSlotInfoByName(const std::string& name) const {
    // The catalogue isn't ordered by name, so this scans it. The match is exact, including case,
    // and the first one wins.
    const auto found = std::ranges::find(m_Catalogue, name, &CSlotInfo::GetSlotName);
    return found != m_Catalogue.end() ? &*found : nullptr;
}

const CSlotInfo& CSlotInfoManager::entry(int gameType) const {
    const CSlotInfo* info = findSlotInfoByType(gameType);
    return info ? *info : m_Unknown;
}

int CSlotInfoManager::getSlotTypeByName(const std::string& name) const {
    const CSlotInfo* info = findSlotInfoByName(name);
    return info ? info->GetSlotType() : 0;
}

std::string CSlotInfoManager::GetSlotNameByType(int gameType, bool withSuffix) const {
    // For an unknown type the name is empty, so asking for the suffix gives just " Slot".
    return entry(gameType).GetSlotName() + (withSuffix ? " Slot" : "");
}

int CSlotInfoManager::GetSlotMoneyBet(int gameType, int step) const {
    const CSlotInfo* info = findSlotInfoByType(gameType);
    // Goes round `entry`, because the steps of the stand-by entry are all 0; an unlisted machine
    // gets its bets from `unlistedBetSteps`.
    const CSlotInfo::BetSteps& steps = info ? info->GetSlotBetSteps() : core::unlistedBetSteps(gameType);
    // Steps run from 0 to 4. Anything outside gives a bet of 0 instead of reading past the array.
    return step >= 0 && step < std::ssize(steps) ? steps[step] : 0;
}

List CSlotInfoManager::listed(List list, bool withoutMaintained) const {
    return withoutMaintained ? removeMaintainedSlotFromList(std::move(list)) : list;
}

List CSlotInfoManager::GetVipNewestSlotList(bool withoutMaintained) const {
    List list = GetVipSlotList(withoutMaintained);
    std::ranges::sort(list, std::greater());
    return list;
}

List CSlotInfoManager::GetAlphabetSlotSortList(bool withoutMaintained) const {
    List list = GetVipSlotList(withoutMaintained);
    // Sorts the VIP machines, not the whole catalogue, by name. The comparison is by character
    // code, so capitals come before small letters.
    std::ranges::sort(list, {}, [this](int gameType) { return GetSlotNameByType(gameType); });
    return list;
}

List CSlotInfoManager::GetJackpotAmountSortList(bool withoutMaintained) const {
    // Sorts a copy, since the member keeps the order of the reply. The sort is stable: amounts of
    // 500, 900 and 500 become 900 and then the two 500s in their old order.
    std::vector<VIPSlotInfo> infos = m_VipSlotInfos;
    std::ranges::stable_sort(infos, std::greater(), &VIPSlotInfo::jackpotAmount);
    const auto types = infos | std::views::transform(&VIPSlotInfo::slotType);
    return listed({types.begin(), types.end()}, withoutMaintained);
}

Money CSlotInfoManager::GetVIPSlotJackpotAmount(int gameType) const {
    const auto found = std::ranges::find(m_VipSlotInfos, gameType, &VIPSlotInfo::slotType);
    return found != m_VipSlotInfos.end() ? found->jackpotAmount : 0;
}

void CSlotInfoManager::OnReceivePopularSortOrder(core::Reply& reply) {
    auto ranked = readList<int>(reply, [&](int& gameType) { return reply.ReadShortInt(gameType); });
    if (!ranked) return engine::logError("CSlotInfoManager: the popular order is cut short");

    // An empty ranking leaves the present order as it is, though the notification below still goes
    // out.
    if (!ranked->empty()) {
        // What the server has not ranked is new, so it comes first.
        m_PopularOrder = m_NewestOrder;
        // With a newest order of 9, 7, 5, 3 and a ranking of 5, 12, 9, this leaves 7, 3. The copy
        // below then adds 5 and 9 in ranked order and skips 12, which the catalogue lacks.
        std::erase_if(m_PopularOrder, [&](int gameType) { return contains(*ranked, gameType); });
        std::ranges::copy_if(*ranked, std::back_inserter(m_PopularOrder),
                             [this](int gameType) { return CheckClientHasSlot(gameType); });
    }
    core::post("USER_SLOT_POPULAR_SORT_ORDER_UPDATED");
}

void CSlotInfoManager::OnReceiveVIPLobbySlotTypes(core::Reply& reply) {
    auto machines = readList<VIPSlotInfo>(reply, [&](VIPSlotInfo& info) {
        return reply.ReadShortInt(info.slotType) && reply.ReadBigInt(info.jackpotAmount);
    });
    // The notices follow the machines in the same reply, so they must be read second. Both are
    // checked together before any member is touched.
    auto notices = readList<VIPNotice>(reply, [&](VIPNotice& notice) {
        return reply.ReadInt(notice.index) && reply.ReadString(notice.text, kVipNoticeSize);
    });
    if (!machines || !notices) return engine::logError("CSlotInfoManager: the VIP lobby reply is malformed");

    // A reply without machines keeps the previous VIP list, while the jackpot infos are replaced
    // by every valid reply.
    if (!machines->empty()) m_VipSlotList.clear();
    m_VipSlotInfos.clear();
    for (const VIPSlotInfo& info : *machines) {
        // A machine that this client lacks is left out of both lists, so the lobby can't offer it.
        if (!CheckClientHasSlot(info.slotType)) continue;
        m_VipSlotList.push_back(info.slotType);
        m_VipSlotInfos.push_back(info);
    }
    m_VipNotices = std::move(*notices);
    // The `min` matters: a plain resize to the limit would pad a shorter list with empty notices.
    m_VipNotices.resize(std::min(m_VipNotices.size(), kMostVipNotices));
    core::post("USER_VIPLOBBY_SLOT_TYPES_UPDATED");
}

bool CSlotInfoManager::IsFavoriteSlot(int gameType) const { return contains(m_FavoriteList, gameType); }

bool CSlotInfoManager::IsMaintainedSlot(int gameType) const { return contains(m_MaintainedList, gameType); }

List CSlotInfoManager::removeMaintainedSlotFromList(List list) const {
    std::erase_if(list, [this](int gameType) { return IsMaintainedSlot(gameType); });
    return list;
}
