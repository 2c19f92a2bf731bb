/*
 * Turns raw touches into gestures and reports them through gestureRecognized(). Each recogniser
 * decides in onTouchBegan() whether to follow a touch, reports from a timer, from moves or from
 * the touch's end, and may then take the touch from the others with stopTouchesPropagation(). Long
 * press, pan and swipe set the shared flag m_recognizing through beginRecognizing(); pinch and
 * tap, which need a second finger or several touches, handle it themselves. The bounds are read in
 * onEnter(), so a recogniser must enter the tree before it can judge a touch.
 */
#include "ui/gestures.h"

#include <algorithm>

#include "engine/clock.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -256;
constexpr float kMinPinchMove = 2;
constexpr float kMinSwipeDistance = 60;
constexpr int kMaxSwipeMs = 300;
constexpr float kMaxTapDrift = 20;
constexpr int kMaxTapMs = 150;
constexpr int kMaxMsBetweenTaps = 220;
constexpr int kPressWaitTag = 1;  // starts the long press's wait from the frame after its touch

bool barelyMoved(Vec2 delta) {
    return std::abs(delta.x) < kMinPinchMove && std::abs(delta.y) < kMinPinchMove;
}

}  // namespace

GestureRecognizer::GestureRecognizer() {
    setTouchPriority(kTouchPriority);
    // A touch followed here still reaches the nodes below; taking it away is done through
    // cancelTouch().
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void GestureRecognizer::onEnter() {
    setContentSize(parent()->contentSize());
    // Read once on entering: if the parent moves or grows later, the old bounds stay in use until
    // the next onEnter().
    m_frame = parent()->boundingBox();
    Layer::onEnter();
}

bool GestureRecognizer::beginRecognizing(const Touch& touch) {
    // The first finger inside sets the flag; a second one finds it set, clears it and is refused.
    return m_recognizing = !m_recognizing && isPositionBetweenBounds(touch.location);
}

void GestureRecognizer::stopTouchesPropagation(int touchId) {
    if (m_cancelsTouches) Input::instance().cancelTouch(touchId);
}

// Long press

bool LongPressGestureRecognizer::onTouchBegan(const Touch& touch) {
    if (!m_recognizing) m_location = touch.location;
    if (!m_viewFrame.contains(touch.location) || !beginRecognizing(touch)) {
        stopGestureRecognition();
        return false;
    }
    m_touchId = touch.id;
    // The touch comes before the frame's schedules, so the duration counts from the next frame on.
    runAction(
        call([this] { scheduleOnce(&LongPressGestureRecognizer::timerDidEnd, m_minimumPressDuration); }),
        kPressWaitTag);
    return true;
}

void LongPressGestureRecognizer::timerDidEnd() {
    gestureRecognized({m_location});
    stopTouchesPropagation(m_touchId);
    stopGestureRecognition();
}

void LongPressGestureRecognizer::stopGestureRecognition() {
    // The press may still be in the wait for the next frame or already on the timer, so both are
    // stopped.
    stopActionByTag(kPressWaitTag);
    unschedule(&LongPressGestureRecognizer::timerDidEnd);
    m_recognizing = false;
}

// Pan

void PanGestureRecognizer::onTouchMoved(const Touch& touch) {
    gestureRecognized({touch.location, touch.delta()});
}

void PanGestureRecognizer::onTouchEnded(const Touch& touch) {
    m_recognizing = false;
    stopTouchesPropagation(touch.id);
}

// Pinch

bool PinchGestureRecognizer::onTouchBegan(const Touch& touch) {
    // The second finger has to be accepted, so beginRecognizing() would not do here; a third is
    // refused.
    if (m_recognizing || !isPositionBetweenBounds(touch.location)) return false;
    m_touches.push_back(touch);
    m_recognizing = m_touches.size() == 2;
    return true;
}

void PinchGestureRecognizer::onTouchMoved(const Touch& touch) {
    *std::ranges::find(m_touches, touch.id, &Touch::id) = touch;
    if (!m_recognizing) return;
    const Vec2 first = m_touches[0].delta();
    const Vec2 second = m_touches[1].delta();
    // Both fingers must have moved by 2 or more on some axis: (1, 3) counts, (1, 1) does not.
    if (barelyMoved(first) || barelyMoved(second)) return;

    const float distance = distanceBetweenPoints(m_touches[0].location, m_touches[1].location);
    if (m_startDistance == 0) {
        m_startDistance = distance;
    } else if (first.x * second.x < 0 || first.y * second.y < 0) {
        // The fingers move against each other on an axis: deltas (5, 0) and (-4, 1) give -20,
        // while (5, 2) and (4, 3) are no pinch. The distance is compared with that at the start,
        // not at the last move.
        gestureRecognized({m_startDistance > distance ? PinchEvent::kClose : PinchEvent::kOpen});
    }
}

void PinchGestureRecognizer::onTouchEnded(const Touch& touch) {
    onTouchCancelled(touch);
    stopTouchesPropagation(touch.id);
}

void PinchGestureRecognizer::onTouchCancelled(const Touch& touch) {
    // The finger that stays down is kept, so a new second one resumes pinching, with a new start
    // distance.
    m_recognizing = false;
    m_startDistance = 0;
    std::erase_if(m_touches, [&](const Touch& held) { return held.id == touch.id; });
}

// Swipe

bool SwipeGestureRecognizer::onTouchBegan(const Touch& touch) {
    m_startTime = Clock::milliseconds();
    return beginRecognizing(touch);
}

void SwipeGestureRecognizer::onTouchEnded(const Touch& touch) {
    const bool quick =
        std::exchange(m_recognizing, false) && Clock::milliseconds() - m_startTime <= kMaxSwipeMs;
    const auto direction = checkSwipeDirection(touch.startLocation, touch.location);
    if (!quick || !direction || !isPositionBetweenBounds(touch.location)) return;
    gestureRecognized({*direction, touch.startLocation});
    stopTouchesPropagation(touch.id);
}

std::optional<SwipeEvent::Direction> SwipeGestureRecognizer::checkSwipeDirection(Vec2 start, Vec2 end) const {
    const Vec2 move = end - start;
    const std::pair<SwipeEvent::Direction, float> travelled[] = {{SwipeEvent::kRight, move.x},
                                                                 {SwipeEvent::kLeft, -move.x},
                                                                 {SwipeEvent::kUp, move.y},
                                                                 {SwipeEvent::kDown, -move.y}};
    for (const auto& [direction, distance] : travelled) {
        // The first direction to reach 60 decides: a move of (70, -200) is a right swipe, or none
        // if the mask lacks kRight.
        if (distance >= kMinSwipeDistance)
            return m_directions & direction ? std::optional(direction) : std::nullopt;
    }
    return std::nullopt;
}

// Tap

bool TapGestureRecognizer::onTouchBegan(const Touch& touch) {
    // Between the taps of a series the flag stays set, so m_taps == 0 marks a second finger during
    // the first tap, which is refused.
    if (m_recognizing && m_taps == 0) return m_recognizing = false;
    if (!isPositionBetweenBounds(touch.location)) return false;
    m_beginTime = Clock::milliseconds();
    const bool continuesSeries = m_beginTime - m_endTime <= kMaxMsBetweenTaps &&
                                 distanceBetweenPoints(touch.location, m_endLocation) <= kMaxTapDrift;
    if (!continuesSeries) m_taps = 0;
    return m_recognizing = true;
}

void TapGestureRecognizer::onTouchEnded(const Touch& touch) {
    m_endTime = Clock::milliseconds();
    m_endLocation = touch.location;
    if (m_endTime - m_beginTime > kMaxTapMs ||
        distanceBetweenPoints(touch.startLocation, touch.location) > kMaxTapDrift)
        return stopGestureRecognition();
    // With two taps required, the first one returns here and keeps the flag and the count for the
    // next touch.
    if (++m_taps < m_tapsRequired) return;
    gestureRecognized({touch.startLocation});
    stopTouchesPropagation(touch.id);
    stopGestureRecognition();
}

void TapGestureRecognizer::stopGestureRecognition() {
    m_taps = 0;
    m_recognizing = false;
}
