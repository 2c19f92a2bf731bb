// How a title with several jackpots dresses the popup for one of them.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace popups {

// Paths are relative to the package, and whatever is empty is left out.
struct JackpotLook {
    struct Button {
        std::string normal;
        std::string pressed;
    };
    // From the centre of the screen.
    struct Places {
        engine::Vec2 animation{0, 0};
        engine::Vec2 loop{0, 0};  // the loop that follows it
        float amountY = -60;
        float topAmountY = -60;  // for the top tier, whose my pot stands below it
        float myPotY = -145;
        float buttonsY = -235;
    };

    std::string package;    // "harbour"
    std::string folder;     // of the animations: "jackpot/"
    std::string animation;  // these three are in that folder
    std::string overlay;    // played over it
    std::string loop;       // takes its place when it has ended
    std::string voice;
    std::string digits = "jackpot_popup_num";  // a sheet without ".plist"; its frames are named after it
    std::string myPotDigits = "jackpot_popup_mypot";
    std::string myPotBackground;
    Button share{"btn_share_01.png", "btn_share_02.png"};
    Button ok{"btn_ok_01.png", "btn_ok_02.png"};
    bool darkens = false;  // the machine, beyond what every popup does
    Places places;
};

// Tier 0 is the top jackpot. `extra` is the title's own, such as a multiplier.
using JackpotStyle = JackpotLook (*)(int tier, int extra);

}  // namespace popups
