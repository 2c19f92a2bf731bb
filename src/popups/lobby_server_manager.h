// Fetches what changes while the player sits in the lobby, stores it in the player's records, and tells the
// current lobby. It outlives every lobby, and anybody may ask it for a refresh.
#pragma once

#include "engine/delegate.h"

class CPacketData;
class LobbyServerManager;

class ServerManagerDelegate {
public:
    // The reply has named a picture for the advertised machine.
    virtual void onUpdateDownloadBG(LobbyServerManager* manager) = 0;
    virtual void onUpdateLobbyDataComplete() = 0;

protected:
    ~ServerManagerDelegate() = default;
};

namespace app {

// CUserInfo::m_OfferType. A running retention offer is added to any of the others.
enum OfferType { kSeasonOffer = 1, kSpecialOffer, kFirstPurchaseOffer, kPushedOffer, kRetentionOffer = 10 };

}  // namespace app

class LobbyServerManager : public engine::Object {
public:
    static LobbyServerManager* sharedInstance();

    void updateUserData();
    // A reply that is cut short changes nothing.
    void receiveUserData(CPacketData& reply);

    engine::Delegate<ServerManagerDelegate> m_delegate;
    int m_currentSlotType = 0;  // whether the advertised machine is new, rather than hot
};
