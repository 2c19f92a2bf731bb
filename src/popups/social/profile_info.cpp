/*
 * Reads a player's profile from a server reply, one field after another. The reads share one
 * position in the reply, so their order and sizes are the format itself, and values out of range
 * are put right only after the last read.
 */
#include "popups/social/profile_info.h"

#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "net/packet.h"

namespace {

constexpr int kAgeLimit = 1000;

// Empty when it does not fit a field of `size` bytes.
std::string readText(CPacketData& reply, int size) {
    std::string text;
    reply.ReadString(text, size);
    return text;
}

std::vector<s_history_data> readHistory(CPacketData& reply, bool withGameType) {
    const CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    std::vector<s_history_data> history;
    // Also stops once the reply fails, so a count larger than the data does not keep it reading.
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left) {
        s_history_data win;
        win.amount = reply.ReadBigInt();
        win.date = readText(reply, 512);
        const int kind = reply.ReadInt();
        const int gameType = reply.ReadInt();
        if (kind == core::kSlotGame && catalogue.CheckClientHasSlot(gameType)) {
            win.machineName = catalogue.GetSlotNameByType(gameType);
            if (withGameType) win.extra = std::to_string(gameType);
        } else if (kind == core::kVideoPokerGame) {
            win.machineName = "Video Poker";
        } else {
            // Drops a win on a game this client does not know. Its four fields have been read by
            // now, so the next win starts at the right place.
            continue;
        }
        history.push_back(std::move(win));
    }
    return history;
}

}  // namespace

CProfileInfo::CProfileInfo(CPacketData& reply) {
    userIndex = reply.ReadBigInt();
    firstText = readText(reply, 256);
    nickName = readText(reply, 50);
    photoUrl = readText(reply, 100);
    balance = reply.ReadBigInt();
    // The order of this list is the order in the reply.
    for (int* field :
         {&level, &firstCounter, &secondCounter, &membershipGrade, &experience, &experienceNeeded})
        *field = reply.ReadInt();
    message = readText(reply, 100);
    thirdText = readText(reply, 50);
    for (int* field : {&age, &gender, &membershipPoints}) *field = reply.ReadInt();
    flag = reply.ReadTinyInt();
    firstHistory = readHistory(reply, false);
    secondHistory = readHistory(reply, true);
    // Sent only with the player's own profile; reading it for another would go past the end.
    if (userIndex == CUserInfo::sharedInstance()->m_UserIdx) ownProfileValue = reply.ReadInt();

    // 999 stays, 1000 becomes 0, which the editor shows as no age.
    if (age >= kAgeLimit) age = 0;
    if (gender < 0 || gender > core::kFemale) gender = 0;
}
