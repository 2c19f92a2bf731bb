// CSlotInfoManager: the player's favourite machines and their file.
#include <cstdio>

#include "core/json_reader.h"
#include "core/notification_center.h"
#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/user_defaults.h"

namespace {

using List = CSlotInfoManager::List;

constexpr const char* kFileName = "SlotList.json";
constexpr const char* kListUpdated = "USER_SLOT_FAVORITE_LIST_UPDATED";

std::int64_t currentPlayer() { return CUserInfo::sharedInstance()->m_UserIdx; }

// The player's index in the name gives each player a separate file.
std::string fileNameOf(std::int64_t userIndex) { return std::to_string(userIndex) + "_" + kFileName; }

void append(List& list, int gameType) {
    list.push_back(gameType);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

std::string CSlotInfoManager::GetFavoriteSlotListFilePath(std::int64_t userIndex) {
    return engine::Files::instance().writableFolder() + fileNameOf(userIndex);
}

void CSlotInfoManager::LoadFavoriteSlot() {
    // Cleared before the check for a file, so that a player without one does not keep the list of
    // the player before.
    m_FavoriteList.clear();
    if (!engine::Files::instance().exists(GetFavoriteSlotListFilePath(currentPlayer()))) return;

    JsonReader::Favorites stored;
    // Takes the bare name, as parseToJSON adds the writable folder itself.
    JsonReader::parseToJSON(fileNameOf(currentPlayer()), stored);
    auto& defaults = engine::UserDefaults::instance();
    // A failed parse leaves the count of an earlier read in the defaults, so the count is trusted
    // only when entries were read.
    const int count = stored.empty() ? 0 : defaults.getInt(JsonReader::kCountKey);
    for (int position = 0; position < count; ++position) {
        const int gameType = JsonReader::getSlotNumber(position, stored);
        // Walking the positions upward restores the saved order, whatever the order in the file. A
        // position without a game type gives -1 and is passed over.
        if (gameType >= 0) append(m_FavoriteList, gameType);
    }
    // Entries may have been dropped above, so the count is brought in line with the list.
    defaults.setInt(JsonReader::kCountKey, static_cast<int>(m_FavoriteList.size()));
}

List CSlotInfoManager::AddFavoriteSlot(int gameType) {
    append(m_FavoriteList, gameType);
    // The list has already changed when the notice goes out; the file follows.
    core::post(kListUpdated);
    SaveFavoriteSlotListToFile();
    return m_FavoriteList;
}

List CSlotInfoManager::RemoveFavoriteSlot(int gameType) {
    std::erase(m_FavoriteList, gameType);
    core::post(kListUpdated);
    // With no file left, the next LoadFavoriteSlot stops at its check and gives an empty list.
    m_FavoriteList.empty() ? DeleteFavoriteSlotListFile() : SaveFavoriteSlotListToFile();
    return m_FavoriteList;
}

void CSlotInfoManager::SaveFavoriteSlotListToFile() const {
    std::string entries;
    for (int position = 0; const int gameType : m_FavoriteList) {
        if (position > 0) entries += ',';
        engine::logInfo("PUSH BACK - name : %d ,  slottype : %d", position + 1, gameType);
        // Machines 27 and 31 become {"idx":0,"slotType":27},{"idx":1,"slotType":31}. The position
        // is raised here, after the comma test and the log line have used it.
        entries += engine::format(R"({"idx":%d,"slotType":%d})", position++, gameType);
    }
    const std::string document = "{\"favorite\":[" + entries + "]}";
    engine::logInfo("PUSH REST string : %s", document.c_str());
    if (engine::writeFileAtomically(GetFavoriteSlotListFilePath(currentPlayer()), document)) {
        engine::logInfo("write file success: %s", kFileName);
    } else {
        // A failed write is only logged; the list in memory keeps the change.
        engine::logError("can not create file %s", kFileName);
    }
}

void CSlotInfoManager::DeleteFavoriteSlotListFile() const {
    std::remove(GetFavoriteSlotListFilePath(currentPlayer()).c_str());
}
