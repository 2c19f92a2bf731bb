// The whole app against the in-process server. It has not been started: arrange the server, then sign in.
#pragma once

#include "tests/support/online/online.h"
#include "tools/autoplay/navigator.h"
#include "ui/popup_manager.h"

namespace test {

class Game : public Online {
protected:
    Game() : Online(Start::SignedOut) {}

    // Makes this device's guest known to the server, past the welcome and the tutorial.
    server::PlayerId addRegular(Money chips = server::Books::kStartingChips) {
        return server().addRegular({phone.device.deviceId()}, chips);
    }
    // A regular in a lobby without popups.
    void startInLobby(Money chips = server::Books::kStartingChips) {
        addRegular(chips);
        player.signIn();
        player.closePopups();
    }

    autoplay::Navigator player;  // what it waits for in vain fails the test
};

}  // namespace test
