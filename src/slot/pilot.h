// Plays a machine by tapping, as a player would: for tests and autoplay.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/puppet.h"
#include "slot/room.h"

namespace slot {

class Pilot {
public:
    // Game time without progress after which a machine counts as stuck.
    static constexpr float kPatience = 300;

    Pilot(engine::Puppet& puppet, Room& room) : m_puppet(puppet), m_room(room) {}

    // Taps the spin button until a spin is paid for. False if the machine is stuck; so for the other two.
    bool startSpin();
    // How many taps the last startSpin() made: one where the machine took the first.
    int tapsToStart() const { return m_tapsToStart; }
    // Answers popups and plays features until the machine is at rest.
    bool playOut();
    // The same until `done`.
    bool playUntil(const std::function<bool()>& done);

    // Called before each of the pilot's moves, at least every few frames: for screenshots.
    std::function<void()> onLook;

    // Has it switch automatic spins off whenever it finds them on.
    void stopAutoPlay() { m_stopsAutoPlay = true; }
    // Has it buy the package that the machine recommends once the chips no longer cover the bet, rather than
    // close the offer, and confirm the purchase in the store by the button so labelled.
    void buyWhenShort(std::string storeConsent) { m_storeConsent = std::move(storeConsent); }

private:
    void move();
    bool answerPopup();
    bool buyRecommendation();

    engine::Puppet& m_puppet;
    Room& m_room;
    bool m_stopsAutoPlay = false;
    int m_tapsToStart = 0;
    std::optional<std::string> m_storeConsent;
};

}  // namespace slot
