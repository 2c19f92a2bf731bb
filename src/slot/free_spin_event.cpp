/*
 * Finds the free spins in force, names the mode to report them under and ends them. The view
 * copies the id and bet but refers to the shared record for spinsLeft and won, so a write through
 * it changes the record itself.
 */
#include "slot/free_spin_event.h"

#include "core/free_spins.h"
#include "net/game_network.h"

namespace slot {

std::optional<FreeSpinEvent> FreeSpinEvent::running() {
    // Checked first, so a super event hides a custom set that is enabled too.
    if (auto& event = *CSuperFreeSpinInfo::sharedInstance(); event.GetSuperFreeSpinRunEnabled()) {
        return FreeSpinEvent{true, event.m_EventId, event.m_Bet, event.m_SpinLeft, event.m_WinAmount};
    }
    if (auto& set = *CCustomFreeSpinInfo::sharedInstance(); set.GetCustomFreeSpinRunEnabled()) {
        return FreeSpinEvent{false, set.m_FreeSpinId, set.m_FreeSpinBet, set.m_FreeSpinLeft,
                             set.m_FreeSpinWin};
    }
    return std::nullopt;
}

net::SpinMode FreeSpinEvent::reportMode(bool inFeature) const {
    using enum net::SpinMode;
    if (isSuper) return inFeature ? SuperFreeSpinFeature : SuperFreeSpin;
    return inFeature ? CustomFreeSpinFeature : CustomFreeSpin;
}

void FreeSpinEvent::end() const {
    if (isSuper) {
        CGameNetwork::sharedInstance()->ExitSuperFreeSpinEvent(id);
        CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinInfo();
    } else {
        CGameNetwork::sharedInstance()->ExitCustomFreeSpinEvent();
        CCustomFreeSpinInfo::sharedInstance()->InitCustomFreeSpinInfo();
    }
    // A const method may write this, as won is a reference: the record's total becomes 0.
    won = 0;
}

}  // namespace slot
