// The ball of the bonus board: how it rolls, bounces and settles, and what its pocket pays. Angles are
// degrees, clockwise from straight up.
#pragma once

#include <array>
#include <cstdint>

#include "core/money.h"
#include "core/random.h"

namespace varudoz {

// Multipliers in tenths, clockwise from the board's zero.
inline constexpr std::array kPockets{10, 20, 15, 10, 20, 15, 80, 10, 15, 20, 15, 15, 10, 40, 15, 20, 15, 15};

Money bonusWin(Money basis, int tenths);

class Ball {
public:
    enum class State { Waiting, Rolling, Settling, Still };

    // `strength` is 0 to 1.
    void launch(double strength);
    // Back on the rim; the board keeps its angle.
    void reset();
    // One tick, `milliseconds` after the one before.
    void tick(std::int64_t milliseconds, core::Random& random);

    State state() const { return m_state; }
    double boardAngle() const { return m_boardAngle; }
    double angle() const { return m_angle; }
    double radius() const { return m_radius; }
    // Of the pocket that it is over.
    int tenths() const;

private:
    static constexpr double kStartAngle = 310;
    static constexpr double kRim = 233;

    void roll(std::int64_t milliseconds, core::Random& random);
    void crossPockets(core::Random& random);
    void crossDeflectors(core::Random& random);
    void settle();
    // False for the obstacle that it bounced off last.
    bool bounceOff(int obstacle, int height, core::Random& random);
    int angleOnBoard() const;

    State m_state = State::Waiting;
    double m_boardAngle = 0;
    double m_angle = kStartAngle;
    double m_radius = kRim;
    double m_speed = 0;
    double m_settleStep = 0;
    int m_bounce = 0;
    int m_lastObstacle = -1;
    std::int64_t m_rolledMs = 0;
};

}  // namespace varudoz
