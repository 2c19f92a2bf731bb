/*
 * Moves the bonus ball one tick at a time, from waiting on the rim to lying still in a pocket, and
 * turns the pocket's tenths into a win. launch() sets a speed, roll() wears it down and derives
 * the radius from it, and the radius decides whether the ball meets deflectors or pockets. When
 * the speed is used up, settle() carries ball and board on together until both stop.
 */
#include "titles/varudoz/ball.h"

#include <algorithm>
#include <cmath>

#include "slot/rules/window.h"

namespace varudoz {
namespace {

constexpr int kFullTurn = 360;
// 18 pockets give 20 degrees each. The count has to divide 360, or the last degrees would index
// past the table in tenths().
constexpr int kPocketAngle = kFullTurn / kPockets.size();
constexpr int kDeflectorAngle = 45;

constexpr double kPocketRadius = 120;
constexpr double kPocketZone = 140;
constexpr double kDeflectorsFrom = 160;
constexpr double kDeflectorsTo = 200;

// Speeds are degrees in 20 ms.
constexpr double kSpeedUnitMs = 20;
constexpr double kRimSpeed = 5;  // below it the ball leaves the rim
constexpr double kCreep = 0.3;
constexpr int kFullSpeedMs = 1500;
constexpr int kLongestTickMs = 100;

}  // namespace

// In single precision, so a total past 2^24 is rounded. No pocket is worth more than eight times, so a
// larger value is none of the board's and pays nothing.
Money bonusWin(Money basis, int tenths) {
    constexpr float kMostTimes = 8;
    const float times = static_cast<float>(tenths) / 10;
    return times > kMostTimes ? 0 : static_cast<Money>(std::floor(static_cast<float>(basis) * times));
}

void Ball::reset() {
    m_state = State::Waiting;
    m_angle = kStartAngle;
    m_radius = kRim;
}

void Ball::launch(double strength) {
    m_state = State::Rolling;
    m_speed = 8 + 3 * strength;
    m_rolledMs = 0;
}

void Ball::tick(std::int64_t milliseconds, core::Random& random) {
    switch (m_state) {
        case State::Waiting: m_boardAngle += 0.5; break;
        case State::Rolling: roll(milliseconds, random); break;
        case State::Settling: settle(); break;
        case State::Still: break;
    }
    if (m_boardAngle >= kFullTurn) m_boardAngle -= kFullTurn;
}

void Ball::roll(std::int64_t milliseconds, core::Random& random) {
    // The whole time counts towards the 1.5 s at full speed, but the ball moves for at most 100 ms
    // of it. That is 55 degrees at speed 11, so one added turn below brings the angle back above
    // 0.
    m_rolledMs += milliseconds;
    const int elapsed = static_cast<int>(std::min<std::int64_t>(milliseconds, kLongestTickMs));
    m_boardAngle += 1;
    m_angle -= m_speed * elapsed / kSpeedUnitMs;
    if (m_rolledMs >= kFullSpeedMs) m_speed -= elapsed / 1000.0;
    // Speed 2.5 gives 120 * 1.5 = 180, among the deflectors; speed 0 gives 120, in the pockets.
    m_radius = m_speed >= kRimSpeed ? kRim : kPocketRadius * (1 + m_speed / kRimSpeed) + m_bounce;

    if (m_radius < kPocketZone) crossPockets(random);
    if (m_radius > kDeflectorsFrom && m_radius < kDeflectorsTo) crossDeflectors(random);
    if (m_angle < 0) m_angle += kFullTurn;
    if (m_speed > 0) return;
    m_state = State::Settling;
    m_settleStep = 1;
}

// It rides with the board, creeps off a pocket's walls and stops in its middle.
void Ball::crossPockets(core::Random& random) {
    m_angle += 1;
    // Offsets in a pocket run from 0 to 19, with the middle at 10. Adding 4 gives both sides of a
    // wall one number: 38 and 43 both come to 2.
    const int fromMiddle = std::abs(angleOnBoard() % kPocketAngle - kPocketAngle / 2);
    if (fromMiddle > 5) bounceOff((angleOnBoard() + 4) / kPocketAngle, 3, random);
    if (m_speed >= kCreep) return;
    // A slow ball near a wall is kept moving, so that it does not come to rest there.
    if (fromMiddle > 4) m_speed = kCreep;
    if (fromMiddle <= 2) m_speed = 0;
}

void Ball::crossDeflectors(core::Random& random) {
    constexpr int kReach = 8;
    // Deflectors stand still while the board turns, so the ball's own angle counts. The shift by
    // the reach covers both sides of one: 85 and 98 degrees both give deflector 2, at 90.
    const int ahead = slot::wrap(static_cast<int>(m_angle), kFullTurn) + kReach;
    if (ahead % kDeflectorAngle <= 2 * kReach && bounceOff(ahead / kDeflectorAngle, 2, random))
        m_speed -= 0.5;
}

bool Ball::bounceOff(int obstacle, int height, core::Random& random) {
    if (obstacle == m_lastObstacle) return false;
    m_lastObstacle = obstacle;
    m_bounce = random.mixedBelow(height);
    return true;
}

void Ball::settle() {
    // Equal steps for ball and board keep the ball over its pocket, so tenths() holds from the
    // start of settling. The step falls from 1 to 0 in about a hundred ticks.
    m_angle += m_settleStep;
    m_boardAngle += m_settleStep;
    m_radius = kPocketRadius + m_bounce;
    m_settleStep -= 0.01;
    if (m_settleStep <= 0) m_state = State::Still;
}

int Ball::angleOnBoard() const { return slot::wrap(static_cast<int>(m_angle - m_boardAngle), kFullTurn); }

int Ball::tenths() const { return kPockets[angleOnBoard() / kPocketAngle]; }

}  // namespace varudoz
