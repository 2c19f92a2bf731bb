// How a popup asks for a machine, the shop or the VIP room. The single instance relays to the lobby; for
// any other, what it does not override does nothing.
#pragma once

#include "core/singleton.h"
#include "engine/delegate.h"

class COnGameEnterDelegate {
public:
    static COnGameEnterDelegate* sharedInstance() { return core::singleton<COnGameEnterDelegate>(); }

    virtual ~COnGameEnterDelegate() = default;

    void setCallBackInstnace(COnGameEnterDelegate* target) { m_target = target; }

    // The room is chosen: enter the machine, or offer its download.
    virtual void callBackEnterGame(int type) {
        m_target.call(&COnGameEnterDelegate::callBackEnterGame, type);
    }
    // Lead the player to the machine, and let them choose a room.
    virtual void callMachinCheck(int type) { m_target.call(&COnGameEnterDelegate::callMachinCheck, type); }
    virtual void callBackBuyChipPopup() { m_target.call(&COnGameEnterDelegate::callBackBuyChipPopup); }
    virtual void callBackEnterVipEntry() { m_target.call(&COnGameEnterDelegate::callBackEnterVipEntry); }

private:
    engine::Delegate<COnGameEnterDelegate> m_target;
};
