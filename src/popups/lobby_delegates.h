// What popups tell the lobby and its lists. Those open a popup by its kind and make themselves its
// PopupDelegate, so the popup finds any further interface on that same owner:
//
//     popups::ownerAs<COnGameEnterDelegate>(*this).call(&COnGameEnterDelegate::callBackBuyChipPopup);
#pragma once

#include "popups/game_enter.h"
#include "ui/popup_base.h"

namespace popups {

// Empty when the owner is gone or is no such thing.
template <class Interface>
engine::Delegate<Interface> ownerAs(const CPopupBase& popup) {
    return dynamic_cast<Interface*>(popup.GetPopupDelegate());
}

}  // namespace popups

class CSuperFreeSpinPopupDelegate {
public:
    virtual void callBackSuperFreeSpinEnterGame(bool declined, int type) = 0;

protected:
    ~CSuperFreeSpinPopupDelegate() = default;
};

class CWelcomeBack2WPopupDelegate {
public:
    virtual void callBackIsSuccess(bool collected) = 0;

protected:
    ~CWelcomeBack2WPopupDelegate() = default;
};

class CRetensionSpinathonPopupDelegate {
public:
    virtual void callBackRetensionClose() = 0;

protected:
    ~CRetensionSpinathonPopupDelegate() = default;
};

// The lobby, whose advertisement carousel is built anew when an offer leaves the list.
class CAdvertisementListDelegate {
public:
    virtual void callBackResetAdvertisement() = 0;

protected:
    ~CAdvertisementListDelegate() = default;
};

class CSpinathonEndPopupDelegate {
public:
    virtual void updateLobbyInfo() = 0;

protected:
    ~CSpinathonEndPopupDelegate() = default;
};
