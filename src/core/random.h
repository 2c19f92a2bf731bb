// The 48-bit generator behind every draw. It yields the sequence of the C library's lrand48, but its state is
// ours: no other library can disturb it, so the same seed always gives the same game.
#pragma once

#include <cstdint>

namespace core {

class Random {
public:
    static constexpr int kMax = 0x7FFFFFFF;

    constexpr explicit Random(std::int64_t value = 0) { seed(value); }

    // Only the low 32 bits count.
    constexpr void seed(std::int64_t value) {
        m_state = std::uint64_t{static_cast<std::uint32_t>(value)} << 16 | kSeedTail;
    }

    // 0 to kMax.
    constexpr int next() {
        m_state = (m_state * kMultiplier + kIncrement) & kStateMask;
        return static_cast<int>(m_state >> 17);
    }

    // One draw modulo `limit`; 0 when the limit is not positive.
    constexpr int below(int limit) { return reduce(next(), limit); }

    // Four draws folded into 0 to 1,002,146. Should the first two be equal, the generator is taken to be
    // stuck and `entropy()` is mixed in instead of the fourth.
    template <class Entropy>
    constexpr int mixed(Entropy entropy) {
        const int first = next();
        const int second = next();
        const int third = next();
        if (first == second) return static_cast<int>((third / 1000 + entropy()) & kMax);
        return third / 1'000'000 + next() % 1'000'000;
    }
    constexpr int mixed() {
        return mixed([] { return 0; });
    }
    constexpr int mixedBelow(int limit) { return reduce(mixed(), limit); }

    static constexpr int reduce(int draw, int limit) { return limit > 0 ? draw % limit : 0; }

private:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
    static constexpr std::uint64_t kIncrement = 0xB;
    static constexpr std::uint64_t kSeedTail = 0x330E;
    static constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;

    std::uint64_t m_state = 0;
};

// The game's generator. Main thread only.
inline Random& random() {
    static constinit Random generator;
    return generator;
}

}  // namespace core
