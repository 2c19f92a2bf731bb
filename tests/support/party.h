// A jackpot party running on the machine under test, and the notices that end it.
#pragma once

#include <string>

#include "core/jackpot_party.h"
#include "engine/notifications.h"
#include "engine/ref.h"

namespace test {

class PartyOnMachine {
public:
    PartyOnMachine() {
        engine::NotificationCenter::instance().addObserver(m_Listener.get(), "USER_PUSH_JACKPOTPARTY_END",
                                                           [this] { ++m_PersonalEnds; });
    }
    ~PartyOnMachine() {
        engine::NotificationCenter::instance().removeAllObservers(m_Listener.get());
        party().m_PersonalParty = party().m_PartyActive = false;
    }
    PartyOnMachine(const PartyOnMachine&) = delete;
    PartyOnMachine& operator=(const PartyOnMachine&) = delete;

    // A personal party, or a shared one with `left` jackpots still to win; `machineFlag` is the machine's
    // own.
    void start(bool& machineFlag, bool personal, int left) {
        party().m_PartyActive = machineFlag = true;
        party().m_PersonalParty = personal;
        party().m_JackpotLeft = left;
        party().m_PartyEvent.clear();
        m_PersonalEnds = 0;
    }
    int personalEnds() const { return m_PersonalEnds; }
    // The notice that ended a shared party, if one did.
    const std::string& sharedEnd() const { return party().m_PartyEvent; }

private:
    static CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }

    engine::Ref<engine::Object> m_Listener = engine::make<engine::Object>();
    int m_PersonalEnds = 0;
};

}  // namespace test
