// Riradidaz: 25 lines over strips of 60. A black hole on the middle reel pulls in the planet wilds and sends
// them out again, with two more, as wilds that multiply by one to four.
#pragma once

#include <optional>
#include <vector>

#include "slot/rules/jackpot_pays.h"
#include "slot/rules/lines.h"
#include "slot/rules/strips.h"

namespace blackhole {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Mid1,
    Mid2,
    Mid3,
    Mid4,
    Low1,
    Low2,
    Low3,
    Low4,
    BlackHole = 100,
    Planet,  // a wild that multiplies by nothing
    PlanetX2,
    PlanetX3,
    PlanetX4,
    LastWild = 109,
};

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kStripLength = 60;
constexpr int kMiddleReel = 2;
constexpr slot::Cell kBonusBlackHole{kMiddleReel, 1};
constexpr int kBonusSpinCount = 4;
constexpr int kScatterThreshold = 3;
// A spin whose draw is below this may turn a planet of the middle reel into the black hole.
constexpr int kBlackHoleChance = 88;
constexpr int kPlanetsForBlackHole = 3;
constexpr int kSpreadPlanets = 2;
constexpr int kSpreadReels = 3;  // the spread planets land on the first three reels
constexpr int kSpreadDraws = 10'000;

using Table = slot::StripTable<kReels, kStripLength>;

// The tables are kept as they were written: position j of a reel is entry (122 - j) mod 60.
constexpr Table inPlayOrder(const Table& stored) { return slot::readBackwards(stored, 122); }

// clang-format off
inline constexpr Table kNormalTable{{
    {1, 6, 8, 4, 10, 3, 8, 5, 7, 5, 8, 3, 9, 10, 4, 4, 5, 2, 4, 8, 6, 2, 3, 101, 5, 3, 9, 10, 101, 5, 9, 10, 6, 7, 10, 6, 7, 8, 6, 7, 3, 7, 9, 4, 101, 9, 10, 101, 2, 3, 4, 2, 9, 5, 6, 7, 2, 7, 9, 10},
    {1, 9, 6, 8, 9, 10, 6, 8, 101, 4, 6, 3, 10, 7, 4, 5, 8, 101, 10, 5, 6, 4, 8, 9, 4, 5, 10, 7, 8, 3, 5, 101, 8, 6, 7, 9, 7, 5, 6, 7, 9, 10, 7, 8, 10, 3, 101, 4, 9, 10, 1, 3, 4, 5, 10, 5, 6, 9, 7, 6},
    {1, 3, 4, 9, 1, 10, 101, 6, 4, 2, 4, 5, 6, 101, 3, 7, 8, 2, 9, 10, 8, 3, 5, 101, 7, 8, 3, 6, 8, 101, 8, 9, 10, 8, 9, 10, 7, 8, 101, 9, 7, 2, 9, 10, 2, 3, 3, 4, 4, 5, 5, 6, 5, 2, 3, 6, 6, 7, 7, 10},
    {1, 5, 6, 10, 1, 9, 3, 6, 7, 8, 3, 6, 10, 7, 3, 5, 10, 7, 6, 7, 4, 8, 9, 5, 8, 10, 9, 4, 8, 9, 6, 101, 5, 9, 101, 6, 7, 5, 6, 7, 8, 3, 4, 8, 9, 3, 5, 101, 9, 10, 3, 4, 101, 3, 5, 7, 8, 10, 4, 5},
    {1, 7, 8, 101, 9, 2, 10, 5, 8, 10, 1, 3, 4, 3, 6, 3, 4, 2, 5, 1, 6, 4, 5, 6, 8, 10, 7, 6, 4, 2, 5, 7, 101, 9, 2, 7, 4, 3, 7, 3, 4, 8, 6, 1, 8, 9, 5, 101, 9, 10, 101, 9, 10, 6, 7, 9, 2, 10, 3, 5},
}};
// No scatters.
inline constexpr Table kFreeSpinTable{{
    {1, 10, 3, 8, 9, 6, 3, 10, 9, 5, 3, 7, 10, 8, 5, 3, 6, 7, 8, 7, 6, 8, 5, 7, 8, 9, 8, 101, 7, 3, 4, 6, 7, 4, 4, 6, 3, 5, 101, 6, 7, 7, 4, 5, 10, 101, 10, 8, 7, 10, 9, 4, 101, 9, 4, 5, 3, 5, 6, 9},
    {1, 10, 6, 4, 5, 9, 4, 6, 7, 10, 8, 6, 6, 10, 8, 8, 10, 10, 9, 10, 7, 1, 3, 7, 101, 8, 3, 7, 3, 4, 4, 5, 5, 101, 5, 7, 4, 101, 4, 5, 8, 9, 7, 8, 6, 6, 8, 5, 101, 6, 3, 3, 7, 3, 4, 8, 9, 3, 9, 10},
    {1, 4, 5, 6, 10, 6, 5, 9, 3, 6, 7, 3, 4, 8, 3, 6, 7, 8, 5, 10, 5, 5, 7, 8, 9, 7, 5, 7, 101, 9, 8, 4, 7, 6, 3, 3, 101, 4, 6, 3, 4, 9, 1, 9, 10, 101, 4, 9, 10, 10, 7, 8, 9, 8, 5, 6, 10, 101, 3, 4},
    {1, 9, 5, 7, 1, 5, 6, 8, 9, 7, 4, 3, 6, 8, 10, 4, 6, 4, 5, 8, 5, 8, 6, 6, 7, 3, 7, 8, 10, 101, 3, 9, 7, 9, 10, 7, 8, 10, 3, 4, 8, 4, 10, 6, 8, 10, 101, 3, 101, 3, 4, 101, 4, 5, 5, 8, 7, 10, 6, 7},
    {1, 10, 6, 8, 4, 1, 10, 6, 8, 3, 4, 9, 5, 4, 7, 9, 10, 6, 9, 8, 6, 1, 4, 3, 5, 5, 10, 5, 9, 101, 8, 4, 5, 7, 5, 101, 7, 3, 101, 10, 6, 101, 8, 6, 5, 6, 9, 10, 3, 7, 8, 4, 6, 8, 9, 3, 7, 3, 4, 7},
}};
// clang-format on

// What the machine opens with: the normal set, with a black hole in place of one planet.
constexpr Table startUpTable() {
    Table table = kNormalTable;
    table[kMiddleReel][13] = BlackHole;
    return table;
}

inline constexpr Table kNormalStrips = inPlayOrder(kNormalTable);
inline constexpr Table kFreeSpinStrips = inPlayOrder(kFreeSpinTable);
inline constexpr Table kStartUpStrips = inPlayOrder(startUpTable());

// The wilds pay from the jackpot symbol's row.
inline constexpr slot::PayTable kPays{
    {Jackpot, {2, 12, 36, 120}}, {Mid1, {0, 8, 24, 80}}, {Mid2, {0, 4, 12, 40}},
    {Mid3, {0, 3, 9, 30}},       {Mid4, {0, 3, 9, 30}},  {Low1, {0, 2, 6, 20}},
    {Low2, {0, 2, 6, 20}},       {Low3, {0, 1, 3, 10}},  {Low4, {0, 1, 3, 10}},
};

constexpr bool isWild(int symbol) { return symbol >= BlackHole && symbol <= LastWild; }
constexpr int paysAs(int symbol) { return isWild(symbol) ? Jackpot : symbol; }
// x1 adds nothing: x2 and x3 on one line make x5.
constexpr int planetFactor(int symbol) {
    return symbol > Planet && symbol <= LastWild ? symbol - BlackHole : 0;
}

inline constexpr slot::LineRules kLineRules{
    .wilds = {BlackHole, Planet, PlanetX2, PlanetX3, PlanetX4, 105, 106, 107, 108, LastWild},
    .stoppers = Scatter,
    .wildKeepsPrice = Jackpot,  // wilds before jackpot symbols never win the jackpot
    .family = paysAs,
    .multiplier = planetFactor,
};

// Five natural jackpot symbols win the jackpot and pay nothing on the line.
inline constexpr slot::JackpotPays kLinePays{kPays};

inline constexpr std::array kPlanetValuesNormal{104, 103, 102, 102, 102, 101, 101, 101, 101, 101};
inline constexpr std::array kPlanetValuesBonus{104, 103, 102, 101, 101};

// The planets that landed, if at least one stands on the middle reel; otherwise 0.
inline int getPreWildCount(const slot::Window& window) {
    if (window.countOnReel(Planet, kMiddleReel) == 0) return 0;
    return window.count(Planet);
}

// Where on the middle reel's strip the black hole takes a planet's place: the lowest planet of its window,
// when the spin's draw allows it and enough planets landed.
inline std::optional<int> blackHolePosition(const slot::Window& predicted, int middleStop, int roll) {
    if (roll >= kBlackHoleChance || getPreWildCount(predicted) < kPlanetsForBlackHole) return std::nullopt;
    for (int row = 0; row < predicted.rows(); ++row) {
        if (predicted[kMiddleReel][row] == Planet) return slot::wrap(middleStop + row, kStripLength);
    }
    return std::nullopt;
}

// A planet that takes part in the black hole's show.
class ZUzirodedoPlanetWildInfo {
public:
    constexpr ZUzirodedoPlanetWildInfo(int reel, int row, int wildId, bool isOrigin)
        : m_Reel(reel), m_Row(row), m_WildId(wildId), m_IsOrigin(isOrigin) {}

    constexpr slot::Cell getPosition() const { return {m_Reel, m_Row}; }
    constexpr int getWildId() const { return m_WildId; }
    // It stood on the reels; the spread ones did not.
    constexpr bool getIsOrigin() const { return m_IsOrigin; }
    constexpr void Dispose() { *this = {0, 0, 0, false}; }
    bool operator==(const ZUzirodedoPlanetWildInfo&) const = default;

private:
    int m_Reel;
    int m_Row;
    int m_WildId;
    bool m_IsOrigin;
};

// Turns the planets of the window into multiplying wilds and spreads two more, in that order, with `draw(n)`
// giving 0 … n - 1. Without a black hole the planets stay wilds that multiply by nothing.
template <class Draw>
std::vector<ZUzirodedoPlanetWildInfo> drawPlanets(slot::Window& window, bool blackHole, bool freeSpin,
                                                  Draw draw) {
    std::vector<ZUzirodedoPlanetWildInfo> planets;
    if (!blackHole) return planets;
    const auto value = [&] {
        return freeSpin ? kPlanetValuesBonus[draw(std::ssize(kPlanetValuesBonus))]
                        : kPlanetValuesNormal[draw(std::ssize(kPlanetValuesNormal))];
    };
    slot::Window placed(window.reels(), window.rows());
    for (int reel = 0; reel < window.reels(); ++reel) {
        for (int row = 0; row < window.rows(); ++row) {
            if (window[reel][row] != Planet) continue;
            placed[reel][row] = window[reel][row] = value();
            planets.emplace_back(reel, row, window[reel][row], true);
        }
    }
    for (int spread = 0; spread < kSpreadPlanets; ++spread) {
        for (int tries = 0; tries < kSpreadDraws; ++tries) {
            const int reel = draw(kSpreadReels);
            const int row = draw(kRows);
            const int there = window[reel][row];
            if (placed[reel][row] != 0 || there == BlackHole || there == Scatter) continue;
            placed[reel][row] = window[reel][row] = value();
            planets.emplace_back(reel, row, window[reel][row], false);
            break;
        }
    }
    return planets;
}

}  // namespace blackhole
