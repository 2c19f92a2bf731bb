/*
 * Passes the lower layer's requests on to the shared CGameNetwork, wrapping each handler as a
 * reply without an owner.
 */
#include "net/server_port.h"

#include "net/game_network.h"

namespace net {
namespace {

class ServerPort final : public core::Server {
public:
    void requestCoupons(Handler onReply) override {
        network().GetUserCouponInformation(Reply::ownerless(onReply));
    }
    void requestPopularOrder(Handler onReply) override {
        network().GetSlotPopularSortOrder(Reply::ownerless(onReply));
    }
    void requestVipLobby(Handler onReply) override {
        network().GetVIPLobbySlotTypes(Reply::ownerless(onReply));
    }

private:
    static CGameNetwork& network() { return *CGameNetwork::sharedInstance(); }
};

}  // namespace

// Built on the first call and returned by later ones, so callers share one object and do not own
// it.
core::Server& serverPort() {
    static ServerPort port;
    return port;
}

}  // namespace net
