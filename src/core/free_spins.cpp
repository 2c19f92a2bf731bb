/*
 * Holds two kinds of granted free spins and tells whether the machine being played may run them.
 * Both setters take the same path: a stale reply is dropped, an ended grant clears the stored one,
 * and any other replaces its fields but leaves the play flag alone. A grant runs once its play
 * flag is set, while it has an id and its machine is the current one. The stamp state is shared:
 * starting or resetting the custom spins also marks the stamp as taken.
 */
#include "core/free_spins.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/singleton.h"
#include "core/slot_info_manager.h"
#include "core/user_info.h"

namespace {

// m_StampItems[0] belongs to this day, so day 7 is found at index 5.
constexpr int kFirstRewardDay = 2;
// Counted in bytes; a longer text is cut, not refused.
constexpr std::size_t kLongestEventText = 511;

// A reply that was under way while more spins were played would hand those spins back.
bool isStale(int storedId, int storedLeft, int id, int spinsLeft) {
    // With id 7 and 3 spins stored, a reply of id 7 with 5 spins is stale, while one with 2 spins,
    // or with another id, is taken.
    return storedId > 0 && id == storedId && storedLeft < spinsLeft;
}

bool isCurrentMachine(int gameType) { return gameType == CUserInfo::sharedInstance()->m_GameType; }

}  // namespace

CCustomFreeSpinInfo* CCustomFreeSpinInfo::sharedInstance() { return core::singleton<CCustomFreeSpinInfo>(); }

void CCustomFreeSpinInfo::InitDailyStampInfo() {
    // The stamp items and m_StampTime are left as they are.
    m_StampInfoSet = false;
    m_CurrentDay = 0;
    m_StampState = kStampTaken;
    m_StampRemainSec = 0;
}

void CCustomFreeSpinInfo::SetDailyStampInfo(int currentDay, int stampState, int remainSec) {
    m_StampInfoSet = true;
    m_CurrentDay = currentDay;
    m_StampState = stampState;
    m_StampRemainSec = remainSec;
    m_StampTime = CMiscFunc::GetTimer(true);
    core::post("USER_DAILYSTAMP_INFO_UPDATE");
}

void CCustomFreeSpinInfo::SetDailyStampItemInfo(int index, int gameType, int value2, int value3) {
    // An index outside 0 to 5 is ignored.
    if (index >= 0 && index < std::ssize(m_StampItems)) m_StampItems[index] = {gameType, value2, value3};
}

void CCustomFreeSpinInfo::GetDayCustomFreeSpinInfo(int day, int& gameType, int& value2, int& value3) const {
    const bool rewarded = day >= kFirstRewardDay && day < kFirstRewardDay + std::ssize(m_StampItems);
    // The range is checked before the subtraction is used as an index: day 1 would give -1.
    const StampItem item = rewarded ? m_StampItems[day - kFirstRewardDay] : StampItem{};
    gameType = item.gameType;
    value2 = item.value2;
    value3 = item.value3;
}

void CCustomFreeSpinInfo::InitCustomFreeSpinInfo() {
    clearSet();
    m_FreeSpinWin = 0;
    m_StampState = kStampTaken;
}

void CCustomFreeSpinInfo::SetCustomFreeSpinInfo(int id, int gameType, int bet, int spinsLeft) {
    // Checked before the clearing. With 3 spins stored, a reply of 0 is not stale and goes on to
    // clear the set.
    if (isStale(m_FreeSpinId, m_FreeSpinLeft, id, spinsLeft)) return;
    if (id < 1 || spinsLeft < 1) return clearSet();

    m_FreeSpinId = id;
    m_FreeSpinGameType = gameType;
    m_FreeSpinBet = bet;
    m_FreeSpinLeft = spinsLeft;
    m_FreeSpinSystemName = CSlotInfoManager::sharedInstance()->GetSlotSystemNameByType(gameType);
}

void CCustomFreeSpinInfo::SetCustomFreeSpinPlay(bool play) {
    m_FreeSpinPlay = play;
    if (play) m_StampState = kStampTaken;
}

bool CCustomFreeSpinInfo::GetCustomFreeSpinRunEnabled() const {
    // The spins left are not tested, so this stays true after the last one is counted off, until
    // the set is cleared or play is switched off.
    return m_FreeSpinPlay && m_FreeSpinId > 0 && isCurrentMachine(m_FreeSpinGameType);
}

// Leaves m_FreeSpinWin alone, so the win outlives the set until InitCustomFreeSpinInfo zeroes it.
void CCustomFreeSpinInfo::clearSet() {
    m_FreeSpinId = m_FreeSpinGameType = m_FreeSpinBet = m_FreeSpinLeft = 0;
    m_FreeSpinSystemName.clear();
    m_FreeSpinPlay = false;
}

CSuperFreeSpinInfo* CSuperFreeSpinInfo::sharedInstance() { return core::singleton<CSuperFreeSpinInfo>(); }

// Each member not named falls back to its default, the play flag included.
void CSuperFreeSpinInfo::InitSuperFreeSpinInfo() { *this = {.m_WinAmount = m_WinAmount}; }

void CSuperFreeSpinInfo::SetSuperFreeSpinInfo(int id, int gameType, int bet, int spinsLeft, int value,
                                              Money winAmount, std::string text) {
    if (isStale(m_EventId, m_SpinLeft, id, spinsLeft)) return;
    // Unlike InitSuperFreeSpinInfo, this clears the win amount too.
    if (id < 1 || spinsLeft < 1) {
        *this = {};
        return;
    }

    m_EventId = id;
    m_GameType = gameType;
    m_Bet = bet;
    m_SpinLeft = spinsLeft;
    m_Value = value;
    m_WinAmount = winAmount;
    m_Text = text.substr(0, kLongestEventText);
}

bool CSuperFreeSpinInfo::GetSuperFreeSpinRunEnabled() const {
    return m_Play && m_EventId > 0 && isCurrentMachine(m_GameType);
}
