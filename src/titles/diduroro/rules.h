// Didu Roro: 25 lines with three multiplier carts on the middle reel, and free spins in which carts on rails
// take the place of two reels.
#pragma once

#include <array>

#include "slot/rules/lines.h"
#include "slot/rules/wild_factors.h"

namespace diduroro {

enum Symbol {
    Jackpot = 1,
    Scatter,
    Miner,
    Pickaxe,
    Shovel,
    Lantern,
    GoldPan,
    Ace,
    King,
    Queen,
    Jack,
    RailCart = 101,
    CartX2 = 102,
    CartX4 = 104,
    CartX8 = 108,
    CartX10 = 110,
    Cart = 200,
};

constexpr int kRows = 3;

// From the top down.
inline constexpr slot::FactorStrips kBaseTable{{
    {1, 10, 6, 11, 5, 7, 3, 5, 7, 8, 9, 3, 11, 9, 3, 6, 4, 8, 7, 10, 5, 11, 8, 10, 9, 4},
    {1, 9, 3, 4, 8, 3, 10, 7, 9, 6, 5, 2, 6, 11, 9, 7, 10, 8, 7, 11, 3, 7, 8, 4, 5, 6},
    {1, 7, 10, 3, 9, 11, 6, 8, 9, 2, 11, 8, 4, 11, 9, 10, 3, 200, 200, 200, 10, 4, 5, 6, 7, 3},
    {1, 8, 4, 5, 6, 7, 2, 4, 6, 11, 10, 4, 7, 5, 3, 10, 11, 2, 9, 8, 6, 11, 8, 9, 5, 3},
    {1, 5, 6, 11, 7, 4, 9, 10, 2, 7, 8, 2, 3, 4, 10, 5, 3, 4, 8, 9, 5, 8, 6, 3, 10, 11},
}};
inline constexpr auto kFreeSpinStrips = slot::inPlayOrder({{
    {1, 8, 4, 10, 6, 4, 5, 6, 7, 8, 9, 4, 10, 7, 11, 3, 5, 6, 8, 5, 9, 11, 5, 3, 11, 4},
    {1, 9, 8, 7, 3, 5, 11, 8, 3, 4, 5, 6, 9, 10, 7, 8, 9, 10, 11, 3, 4, 6, 7, 4, 5, 6},
    {1, 6, 7, 8, 9, 10, 6, 9, 8, 7, 4, 3, 11, 9, 10, 11, 7, 8, 5, 3, 10, 11, 9, 3, 5, 4},
    {1, 5, 8, 6, 5, 11, 7, 8, 9, 10, 11, 6, 3, 4, 5, 6, 7, 10, 11, 9, 6, 11, 7, 3, 4, 10},
    {1, 4, 6, 7, 3, 4, 11, 7, 3, 9, 6, 7, 8, 4, 5, 10, 7, 8, 9, 5, 6, 8, 9, 10, 11, 3},
}});

inline constexpr auto kShowcase = slot::stillStrips({{
    {Scatter, Jackpot, CartX4, Jackpot, Scatter},
    {Miner, Pickaxe, CartX10, Shovel, Lantern},
    {GoldPan, Ace, CartX8, King, Queen},
}});
inline constexpr auto kBonusShowcase = slot::stillStrips({{
    {Jackpot, Miner, Pickaxe, Shovel, Lantern},
    {Jackpot, Miner, Pickaxe, Shovel, Lantern},
    {Jackpot, Miner, Pickaxe, Shovel, Lantern},
}});

inline constexpr slot::PayTable kPays{
    {Jackpot, {1, 20, 60, 200}}, {Miner, {0, 15, 45, 150}}, {Pickaxe, {0, 8, 24, 80}},
    {Shovel, {0, 7, 21, 70}},    {Lantern, {0, 6, 18, 60}}, {GoldPan, {0, 5, 15, 50}},
    {Ace, {0, 2, 6, 20}},        {King, {0, 2, 6, 20}},     {Queen, {0, 1, 3, 10}},
    {Jack, {0, 1, 3, 10}},
};

inline constexpr slot::LineRules kLineRules{
    .wilds = {Jackpot, RailCart, CartX2, CartX4, CartX8, CartX10, Cart},
    .stoppers = Scatter,
    .family = slot::wildFamily,
    .multiplier = slot::wildFactor};

inline constexpr std::array kCartCycle{2, 1, 2, 4, 10, 8, 1, 2, 2, 1, 2,  2, 10,
                                       2, 8, 1, 2, 1,  1, 2, 1, 2, 4, 10, 1, 2};

// The base game's strips, with three consecutive multipliers of the cycle on the carts.
constexpr slot::FactorStrips loadCarts(int cycleStart) {
    slot::FactorStrips table = kBaseTable;
    int cursor = cycleStart;
    for (int& symbol : table[2]) {
        if (symbol != Cart) continue;
        const int factor = kCartCycle[cursor++ % kCartCycle.size()];
        if (factor > 1) symbol = slot::kFirstWild + factor;
    }
    return slot::inPlayOrder(table);
}

constexpr int freeSpinsFor(int scatters) { return scatters == 4 ? 5 : 3; }

using ReelPair = std::array<int, 2>;
inline constexpr std::array<ReelPair, 6> kRailReelPairs{{{1, 4}, {3, 4}, {2, 3}, {0, 3}, {1, 2}, {0, 1}}};

// Deals the pairs of one bonus: none comes twice, and the last two, which pay best, not in the first stages.
class RailPatterns {
public:
    // `below(n)` draws from 0 to n - 1.
    ReelPair next(auto below) {
        const int choices = m_used.size() < kEarlyStages ? kEarlyPairs : kRailReelPairs.size();
        std::vector<int> unused;
        for (int pattern = 0; pattern < choices; ++pattern) {
            if (std::ranges::count(m_used, pattern) == 0) unused.push_back(pattern);
        }
        m_used.push_back(unused.empty() ? 0 : unused[below(static_cast<int>(unused.size()))]);
        return kRailReelPairs[m_used.back()];
    }

private:
    static constexpr std::size_t kEarlyStages = 2;
    static constexpr std::size_t kEarlyPairs = 4;

    std::vector<int> m_used;
};

// For a draw from 0 to 99.
constexpr int railCartFor(int percent) { return percent < 8 ? CartX4 : percent < 20 ? CartX2 : RailCart; }

// A train of carts that rolls up its rail, speeds up, slows down, and stands with the first three on the
// rows once the third has come up past its own. A cart that leaves the top comes back in below the rail,
// where the last two ride together.
class CartRun {
public:
    static constexpr int kCarts = 5;

    // One frame; true once the train stands.
    constexpr bool tick() {
        m_speed =
            m_frame++ < kBrakingFrame ? std::min(m_speed + 1, kTopSpeed) : std::max(m_speed - 1, kCrawl);
        for (int& y : m_y) y = y + m_speed > kTop ? -kSpacing : y + m_speed;
        if (m_frame <= kLeastFrames || m_y[2] <= 2 * kSpacing) return false;
        for (int cart = 0; cart < kCarts; ++cart) m_y[cart] = cart * kSpacing;
        return true;
    }
    // Ticks so far.
    constexpr int frames() const { return m_frame; }
    // In rows, from -1 to 4.
    constexpr float height(int cart) const { return static_cast<float>(m_y[cart]) / kSpacing; }

private:
    static constexpr int kSpacing = 154;
    static constexpr int kTop = 3 * kSpacing;
    static constexpr int kTopSpeed = 50;
    static constexpr int kCrawl = 6;
    static constexpr int kBrakingFrame = 90;
    static constexpr int kLeastFrames = 150;

    int m_frame = 0;
    int m_speed = 10;
    std::array<int, kCarts> m_y{0, kSpacing, 2 * kSpacing, 3 * kSpacing, 4 * kSpacing};
};

}  // namespace diduroro
