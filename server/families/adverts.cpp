// The house's own adverts in the lobby. The game shows three, which leaves one for an offer.
#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

enum Click { kMachine = 4, kShop = 5 };
constexpr int kBannerOnly = 0;  // its popup opens on a tap, never by itself

void advertise(Books& books, LobbyReply& lobby) {
    const std::string pictures = books.webUrl + "/adverts/";
    if (lobby.advertisedTitle != 0) {
        lobby.adverts.push_back({1, kMachine, kBannerOnly, pictures + "machine_banner.png",
                                 pictures + "machine_popup.png", std::to_string(lobby.advertisedTitle)});
    }
    lobby.adverts.push_back({2, kShop, kBannerOnly, pictures + "shop_banner.png", "", ""});
}

const Enrolment kFamily({.listeners = {advertise}});

}  // namespace
}  // namespace server
