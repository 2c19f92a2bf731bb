// A cocktail bar on 25 lines. Two shakers pour mega wilds onto the middle reel for a respin; three scatters
// or the word PARTY bring free spins, in which fruits have turned wild.
#pragma once

#include "core/random.h"
#include "slot/rules/jackpot_pays.h"
#include "slot/rules/steering.h"
#include "titles/cocktail/strips.h"

namespace cocktail {

enum Symbol {
    Wild = 1,
    Scatter,
    Cherry,
    Blueberry,
    Lime,
    Orange,
    P,
    A,
    R,
    T,
    Y,
    RedShaker = 100,
    BlueShaker,
    RedShaking = 110,
    BlueShaking,
    RedMega = 200,
    BlueMega = 300,
    PurpleMega = 400,
    // Never drawn: what a purple mega wild is evaluated as, once it has its multiplier.
    PurpleX2 = 402,
    PurpleX3,
    PurpleX4,
    CherryWild = 3000,
    BlueberryWild = 4000,
    LimeWild = 5000,
    OrangeWild = 6000,
};

constexpr int shakingLetter(int letter) { return letter * 100; }
constexpr int fruitWild(int fruit) { return fruit * 1000; }
constexpr int turningFruit(int fruit) { return fruitWild(fruit) + 1; }

inline constexpr slot::SymbolSet kFruits{Cherry, Blueberry, Lime, Orange};
inline constexpr slot::SymbolSet kFruitWilds{CherryWild, BlueberryWild, LimeWild, OrangeWild};
inline constexpr slot::SymbolSet kWilds{Wild,     RedShaker,  BlueShaker,    RedShaking, BlueShaking,
                                        RedMega,  BlueMega,   PurpleMega,    PurpleX2,   PurpleX3,
                                        PurpleX4, CherryWild, BlueberryWild, LimeWild,   OrangeWild};

inline constexpr slot::PayTable kPays{
    {Wild, {2, 16, 32, 160}}, {Cherry, {0, 10, 20, 100}}, {Blueberry, {0, 8, 16, 80}}, {Lime, {0, 6, 12, 60}},
    {Orange, {0, 5, 10, 50}}, {P, {0, 3, 6, 30}},         {A, {0, 3, 6, 30}},          {R, {0, 3, 6, 30}},
    {T, {0, 2, 4, 20}},       {Y, {0, 1, 2, 10}}};

inline constexpr slot::LineRules kLineRules{
    .wilds = kWilds,
    .stoppers = Scatter,
    .family = [](int symbol) { return kWilds.contains(symbol) ? Wild : symbol; },
    .multiplier =
        [](int symbol) { return symbol >= PurpleX2 && symbol <= PurpleX4 ? symbol - PurpleMega : 0; }};

constexpr slot::Moduli kModuli{92, 66, 1840, 63};
constexpr int kFreeSpins = 5;
constexpr int kRedReel = 1;
constexpr int kMegaReel = 2;
constexpr int kBlueReel = 3;

// The rows in which the two have landed.
struct Shakers {
    // Only if both show.
    static std::optional<Shakers> find(const slot::Window& window);

    // The shakers and what they pour: purple as high as both reach, above it the higher one's colour.
    std::vector<std::pair<slot::Cell, int>> heldWilds() const;

    int redRow = 0;
    int blueRow = 0;
};

inline bool drawPlantsShakers(core::Random& random) { return random.below(100) > 50; }
void plantShakers(slot::Strips& strips, bool inFreeSpins);
// The window to evaluate: each purple mega wild has its multiplier.
slot::Window drawMultipliers(slot::Window window, bool inFreeSpins, core::Random& random);

// The five letters' cells, the highest of each, if every reel shows its own; otherwise none.
std::vector<slot::Cell> findParty(const slot::Window& window);
// 12 to 20: how many fruits a bonus turns wild.
inline int drawShakerCount(core::Random& random) { return 12 + random.below(9); }
// From the strips' end backwards, sparing the middle reel.
void turnFruits(slot::Strips& strips, int count);

// For a win of so many line bets.
const char* winSound(Money multiple);

}  // namespace cocktail
