// A title's machine as one compile-time value: what its reels hold, what they pay, how they are steered and
// how they move and look. The framework and the families read it when a machine is built; what changes
// during play is the machine's own. docs/titles.md shows one written out.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "slot/bet_list.h"
#include "slot/depths.h"
#include "slot/icon_pool.h"
#include "slot/rules/bets.h"
#include "slot/rules/lines.h"
#include "slot/rules/points.h"
#include "slot/rules/steering.h"
#include "slot/rules/stepper.h"
#include "slot/rules/strips.h"

namespace slot {

struct MachineStyle {
    engine::Color4 lineColor1{255, 255, 0, 204};
    engine::Color4 lineColor2{255, 0, 0, 204};
    bool lineDrawer = false;  // won lines are drawn rather than lit; every family but the plain base draws
    int lineDepth =
        kReelsDepth;  // of the drawn lines on the cabinet, where the family leaves it to the title
    BetListStyle betList;
    bool betButton = true;    // btn_bet.png
    bool appBetArea = false;  // the bet area's pictures are the app's, not the package's
    const char* payoutFont = "payout_num";
    const char* payoutEffect = "";  // the multiplied family's sheet behind the counter in the second phase
    const char* music = "bg.mp3";   // the featured family's
    bool pluralCaption = false;     // the featured family's text_freespin2.png is for several spins left
};

struct MachineData {
    StripSet strips;  // as the machine opens; a title whose strips change with the mode loads them itself
    std::span<const SymbolArt> symbols;
    const PayTable* pays = nullptr;
    PayLines lines = kLines25;    // all of them are played
    std::optional<int> betLines;  // what the line bet is multiplied by, where it is not the lines' count
    CellLines cellLines;          // in place of `lines`, where every cell of the layout's grid is a reel
    LineRules lineRules;
    Moduli moduli;                       // the four "win-rate moduli"
    int scatterThreshold = 4;            // scatters that trigger free spins
    std::span<const int> scatterReels;   // the featured family's reels that count scatters, in order
    int jackpotSymbol = kJackpotSymbol;  // five on a line win the jackpot; 0 if it is won otherwise
    PartyCut partyCut = PartyCut::None;  // where the family does not decide it
    std::array<int, kJackpotTiers> jackpotWeights{60, 27, 9, 3, 1};  // how the tiers grow
    PointPrizes prizes;                                              // the staged family's prizes by points
    int bonusSpins = 0;  // the staged and bonus-layer families' free spins for each trigger
    ReelMotion motion;
    int autoDelay = 1500;      // ms from a spin's end to the next automatic one
    bool canFastSpin = false;  // the "stop-on-click flag": the spin button hurries a running spin
    MachineStyle style;
};

}  // namespace slot
