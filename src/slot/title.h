// What the framework, the machine loader and the pay-table screen need to know of a title. Each title folder
// defines one, as `const slot::Title& title()` in its own namespace (docs/titles.md), with what the catalogue
// says of its game type filled in by `catalogued`.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "popups/win/jackpot_look.h"
#include "slot/login_data.h"
#include "slot/machine_data.h"
#include "slot/pay_pages.h"
#include "slot/preload.h"
#include "slot/rules/bets.h"
#include "slot/rules/steering.h"

namespace slot {

struct Title;

// Where one title departs from the framework's ways.
struct Quirks {
    // The base scoring also announces free spins, plays the result sound and opens the big-win popup, leaves
    // the free-spin panel up after the last free spin, and spins on sooner after a loss.
    bool classicShow = false;
    bool silentSpin = false;         // no spin.mp3
    bool keepsWinCounter = false;    // an idle machine goes on showing the last win
    bool partyRateDown = false;      // the base variant cuts the jackpots of a party
    bool stepsByBaseBet = false;     // its bet buttons take the top steps only in a room of 20,000
    bool keepsBetListOpen = false;   // when the tournament panel slides in
    bool spendsBoostAtStop = false;  // a spin's bet leaves the boost balance when it stops, not as it starts
    bool newIconsStill = false;      // a symbol made new for a winning cell shows its still picture
    // The server's ratios stand as the room gives them: ratios of 0 and 0 at entry put the defaults in play
    // alone, and a re-login sets only the ratios in play.
    bool keepsServerRatios = false;
    int bigWinBets = kBigWinBets;  // total bets from which a win is big
    // The settings drop-down leaves its spin and auto buttons as they are.
    bool playsUnderDropDown = false;
    // An idle machine shows the last win for so many times the auto-play delay after the stop.
    double winCounterStays = 1;
    // The jackpot's popup puts the jackpot in the balance as it opens, and with it the spin's line win,
    // unless the title credits that win with the end of its own show.
    bool lineWinAfterJackpot = false;
    // A tap may spin on the very millisecond that the rest after a stop ends, where auto-play waits past it.
    bool tapsAsTheRestEnds = false;
    // The title's jackpot leaves a party that runs on it to the server's count of the party's jackpots.
    bool jackpotLeavesParty = false;
    // The ratios are worked out after a spin's reports and their replies alone, not as a spin starts: a bet
    // is reported as the last working-out left them.
    bool adjustsAfterReports = false;
    // A re-login asks nothing of a jackpot party under way.
    bool reLoginSkipsParty = false;
};

using SceneFactory = engine::Ref<engine::Scene> (*)(const Title&, const LoginData&);

struct Title {
    engine::Ref<engine::Scene> scene(const LoginData& login) const { return create(*this, login); }

    int gameType = 0;
    std::string name;               // these two from the catalogue
    std::string folder;             // of its package
    SceneFactory create = nullptr;  // slot::sceneOf<CHarbour>
    MachineData machine;
    std::vector<std::string>
        preload;  // pictures in the folder, for the loader; at least one (slot/preload.h)
    BetLevels betLevels = kUsualBetLevels;
    Ratios defaultRatios;  // when the room's are both 0
    const PayPages* payPages = nullptr;
    popups::JackpotStyle jackpotStyle = nullptr;  // for a title with tiered jackpots
    Quirks quirks;
};

// A title's own descriptor, with the name, package folder, lines bet on and reel sets of the catalogue's row
// for its game type (catalogue/machines.h), which every title has.
Title catalogued(Title own);

// A machine made and set up (constructor, init()): what a title's own create(title) returns.
template <class Machine>
engine::Ref<Machine> opened(const Title& title) {
    auto machine = engine::make<Machine>(title);
    machine->init();
    return machine;
}

// A machine comes to life in this order: constructor, init(), SetLoginData(); the first two through its own
// static create(title) where it has one.
template <class Machine>
engine::Ref<engine::Scene> sceneOf(const Title& title, const LoginData& login) {
    const auto machine = [&] {
        if constexpr (requires {
                          { Machine::create(title) } -> std::same_as<engine::Ref<Machine>>;
                      }) {
            return Machine::create(title);
        } else {
            return opened<Machine>(title);
        }
    }();
    machine->SetLoginData(login);
    return engine::Scene::create(machine);
}

}  // namespace slot
