// What the server's replies need of the screens, which lie above this layer.
#pragma once

namespace net {

// The values of both enums are the popup manager's kinds.
enum class Notice { Maintenance = 32, MachineOccupied = 59 };

enum class Popup {
    EventCollect = 34,       // CEventCollectPopup
    EventClosed = 35,        // CEventCollectFailPopup
    EventAlreadyTaken = 36,  // CEventCollectFailPopup
    MembershipLevelUp = 42,  // CMembershipLevelUpPopup
    FiveClicker = 64,        // CFiveClickerPopup
    PushGiftExpired = 83,    // CPushGiftPopup
    PushGiftCollected = 84,  // CPushGiftPopup
    PushGift = 85,           // CPushGiftPopup
    PushJackpotParty = 86,   // CPushJackpotPartyPopup
};

class Presenter {
public:
    virtual ~Presenter() = default;

    virtual void showNotice(Notice notice) = 0;
    // `variant` is the argument of the popup's create(); the popup opens with the lowest priority.
    virtual void showPopup(Popup popup, int variant) = 0;
    // Hands the purchase kept in the keystore to the web service for verification.
    virtual void sendPurchaseData() = 0;
};

}  // namespace net
