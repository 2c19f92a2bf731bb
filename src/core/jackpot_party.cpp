/*
 * Tracks one jackpot party at a time, shared or personal, in the same fields.
 * SetPushJackpotPartyInfo marks a running party as personal and hands over to SetJackpotPartyInfo,
 * which either stores the party or, when it is over, asks for a clearing. A personal party with
 * time left withstands that clearing.
 */
#include "core/jackpot_party.h"

#include <algorithm>
#include <span>

#include "core/singleton.h"
#include "core/user_info.h"
#include "engine/log.h"

namespace {

constexpr std::size_t kPersonalMachines = 3;

// 9 jackpots of 10 still run; 10 of 10 are over.
bool isRunning(int partyIdx, int maxJackpot, int curJackpot) {
    return partyIdx > 0 && curJackpot < maxJackpot;
}

}  // namespace

CJackpotPartyInfo* CJackpotPartyInfo::sharedInstance() { return core::singleton<CJackpotPartyInfo>(); }

// With a maximum of 5, the first clearing saves 5 in m_LastMaxJackpot and zeroes m_MaxJackpot; a
// second finds 0 and keeps the 5.
void CJackpotPartyInfo::InitJackpotParty() {
    if (CUserInfo::sharedInstance()->GetPushJackpotPartyRemainTime() > 0) return;
    // The closing popup may come after a second clearing.
    *this = {.m_LastMaxJackpot = m_MaxJackpot != 0 ? m_MaxJackpot : m_LastMaxJackpot,
             .m_PartyPopupShown = m_PartyPopupShown,
             .m_PartyRefreshPending = m_PartyRefreshPending};
}

void CJackpotPartyInfo::InitJackpotPartyAllClear() {
    InitJackpotParty();
    // Dropped even when the clearing above was refused.
    m_PartyPopupShown = false;
}

bool CJackpotPartyInfo::SetJackpotPartyInfo(int partyIdx, int maxJackpot, int curJackpot, int value1,
                                            int value2, int remainSec) {
    if (!isRunning(partyIdx, maxJackpot, curJackpot)) {
        InitJackpotParty();
        // Not simply false: a party that withstood the clearing is still active.
        return m_PartyActive;
    }

    m_PartyIdx = partyIdx;
    m_MaxJackpot = m_LastMaxJackpot = maxJackpot;
    m_JackpotLeft = static_cast<int>(std::int64_t{maxJackpot} - curJackpot);
    m_PartyValue1 = value1;
    m_PartyValue2 = value2;
    m_PartyTime = remainSec;
    SetJackPotPartyRemainTime(remainSec);
    m_PartyEvent.clear();
    return m_PartyActive = true;
}

bool CJackpotPartyInfo::SetPushJackpotPartyInfo(int partyIdx, int maxJackpot, int curJackpot, int value1,
                                                int value2, int remainSec) {
    engine::logInfo(
        "TEST SetPushJackpotPartyInfo partyidx: %d, max_jackpot: %d, cur_jackpot: %d, starttime: %d",
        partyIdx, maxJackpot, curJackpot, value1);
    // Marked only while running, so that the report of an ended party cannot turn a shared one
    // into a personal one.
    if (isRunning(partyIdx, maxJackpot, curJackpot)) m_PersonalParty = true;
    return SetJackpotPartyInfo(partyIdx, maxJackpot, curJackpot, value1, value2, remainSec);
}

bool CJackpotPartyInfo::GetJackpotPartyMachine(int gameType) const {
    const auto machines =
        std::span(m_PartyMachines).first(m_PersonalParty ? kPersonalMachines : m_PartyMachines.size());
    // Unused places hold 0, so a game type of 0 has to be ruled out before the search.
    return m_PartyActive && gameType > 0 && std::ranges::count(machines, gameType) > 0;
}
