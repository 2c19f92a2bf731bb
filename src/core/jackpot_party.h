// The jackpot party: a timed event, shared or personal, that grants jackpots on a few machines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/deadline.h"

class CJackpotPartyInfo {
public:
    static CJackpotPartyInfo* sharedInstance();

    // Clears the party, unless a personal one still has time left.
    void InitJackpotParty();
    void InitJackpotPartyAllClear();

    // Both give whether a party is running afterwards.
    bool SetJackpotPartyInfo(int partyIdx, int maxJackpot, int curJackpot, int value1, int value2,
                             int remainSec);
    bool SetPushJackpotPartyInfo(int partyIdx, int maxJackpot, int curJackpot, int value1, int value2,
                                 int remainSec);

    void SetJackPotPartyRemainTime(std::int64_t seconds) { m_PartyEndTime = core::Deadline::in(seconds); }
    std::int64_t GetJackPotPartyRemainTime() const { return m_PartyEndTime.secondsLeft(); }
    bool GetJackpotPartyMachine(int gameType) const;
    void SetJackPotPartyState(int state) { m_PartyState = state; }
    int getJackPotPartyState() const { return m_PartyState; }

    bool m_PartyActive = false;
    bool m_PersonalParty = false;
    int m_PartyIdx = 0;
    int m_MaxJackpot = 0;
    int m_PartyValue1 = 0;
    int m_PartyValue2 = 0;
    int m_PartyTime = 0;
    int m_JackpotLeft = 0;
    std::array<int, 5> m_PartyMachines{};  // a personal party uses the first three
    int m_LastMaxJackpot = 0;              // outlives the party, for its closing popup
    int m_PartyState = 0;
    bool m_PartyPopupShown = false;
    std::string m_PartyEvent;  // the last party notification posted
    std::string m_PartyText;
    core::Deadline m_PartyEndTime;
    bool m_PartyRefreshPending = false;
};
