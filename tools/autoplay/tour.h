// The tour of every screen and popup. A stop is a function in a file of tour/ that enrols itself; it gets a
// session in which the app has not been started, and takes its pictures with shot():
//
//     const Stop kShop("shop", [](Session& game) {
//         game.startInLobby();
//         game.tapOn("btn_buychip.png");
//         game.awaitPopup(PopupKind::BuyChip);
//         game.shot("shop");
//     });
#pragma once

#include "tools/autoplay/session.h"

namespace autoplay {

struct Stop {
    Stop(const char* name, void (*visit)(Session&));
};

// Visits the stops whose names contain `filter`, each in a process of its own and from `seed`. False if one
// got stuck or missed an asset.
bool runTour(const std::string& folder, const std::string& filter, std::uint64_t seed);

}  // namespace autoplay
