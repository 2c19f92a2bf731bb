// Unseen layers that watch the node they are added to. They see each touch before menus and lists do, and let
// it pass on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/layer.h"
#include "engine/log.h"

struct LongPressEvent {
    engine::Vec2 location;
};

struct PanEvent {
    engine::Vec2 location;
    engine::Vec2 delta;
};

struct PinchEvent {
    enum Type { kClose = 1, kOpen };
    Type type;
};

struct SwipeEvent {
    // Powers of two, so that they combine into a mask: kRight | kLeft is 3.
    enum Direction { kRight = 1, kLeft = 2, kUp = 4, kDown = 8 };
    Direction direction;
    engine::Vec2 location;  // where it started
};

struct TapEvent {
    engine::Vec2 location;
};

// Base of the recognisers: holds the parent's bounds and the flag for a gesture under way, while
// ui::Recognizer adds the reporting.
class GestureRecognizer : public engine::Layer {
public:
    GestureRecognizer();

    // Whether a gesture takes its touch away from everybody else.
    bool getCancelsTouchesInView() const { return m_cancelsTouches; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouches = cancels; }
    bool isPositionBetweenBounds(engine::Vec2 point) const { return m_frame.contains(point); }
    static float distanceBetweenPoints(engine::Vec2 a, engine::Vec2 b) { return (a - b).length(); }

    void onEnter() override;
    void onTouchCancelled(const engine::Touch&) override { m_recognizing = false; }

protected:
    // For one-finger gestures, which a second finger ends.
    bool beginRecognizing(const engine::Touch& touch);
    void stopTouchesPropagation(int touchId);

    bool m_recognizing = false;

private:
    engine::Rect m_frame;
    bool m_cancelsTouches = false;
};

namespace ui {

// Adds what depends on the concrete class: create() for Self and a callback that takes its Event,
// so each recogniser reports its own type without casts.
template <class Self, class Event>
class Recognizer : public GestureRecognizer {
public:
    static engine::Ref<Self> create() { return engine::make<Self>(); }

    void setTarget(engine::Callback<const Event&> action) { m_action = std::move(action); }

protected:
    void gestureRecognized(const Event& event) const { m_action(event); }

private:
    engine::Callback<const Event&> m_action;
};

}  // namespace ui

// The finger may wander while it is held.
class LongPressGestureRecognizer : public ui::Recognizer<LongPressGestureRecognizer, LongPressEvent> {
public:
    ~LongPressGestureRecognizer() override { engine::logInfo("release long "); }
    // Where a press must begin, in world coordinates.
    void setViewFrame(const engine::Rect& frame) { m_viewFrame = frame; }
    float getMinimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(float seconds) { m_minimumPressDuration = seconds; }
    // Where the finger went down: moves are not followed, so this is not its present place.
    engine::Vec2 getCurrentLocation() const { return m_location; }
    // Also cancels a press that has not fired yet, so its callback no longer comes.
    void stopGestureRecognition();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override { stopGestureRecognition(); }
    void onTouchCancelled(const engine::Touch&) override { stopGestureRecognition(); }

private:
    void timerDidEnd();

    // A press must begin inside this and inside the parent's bounds too.
    engine::Rect m_viewFrame;
    float m_minimumPressDuration = 0.5f;
    engine::Vec2 m_location;
    int m_touchId = 0;
};

class PanGestureRecognizer : public ui::Recognizer<PanGestureRecognizer, PanEvent> {
public:
    bool onTouchBegan(const engine::Touch& touch) override { return beginRecognizing(touch); }
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
};

// Needs two fingers, and reports again on each move that counts, so one pinch can give many
// events.
class PinchGestureRecognizer : public ui::Recognizer<PinchGestureRecognizer, PinchEvent> {
public:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    // The fingers held, at most two. A move refreshes the copy of its own finger, so the other's
    // delta is still the one from that finger's last move.
    std::vector<engine::Touch> m_touches;
    // The distance when both fingers first moved enough; 0 means not measured yet.
    float m_startDistance = 0;
};

// Decided once, when the touch ends: within 300 ms, at least 60 along an axis, and still inside
// the bounds.
class SwipeGestureRecognizer : public ui::Recognizer<SwipeGestureRecognizer, SwipeEvent> {
public:
    // The directions that count, as a mask.
    int getDirection() const { return m_directions; }
    void setDirection(int mask) { m_directions = mask; }
    // Sideways wins over up and down, even when it does not count.
    std::optional<SwipeEvent::Direction> checkSwipeDirection(engine::Vec2 start, engine::Vec2 end) const;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    // With 0 no swipe is reported, so setDirection() must be called first.
    int m_directions = 0;
    std::int64_t m_startTime = 0;
};

// Counts quick taps that are close together in time and place. The callback gets the start of the
// last tap.
class TapGestureRecognizer : public ui::Recognizer<TapGestureRecognizer, TapEvent> {
public:
    int getNumberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps; }
    void stopGestureRecognition();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch&) override { stopGestureRecognition(); }

private:
    int m_tapsRequired = 1;
    // Taps done in the present series; back to 0 after a slow or drifting tap, a late or distant
    // next touch, a cancelled touch or the finished gesture.
    int m_taps = 0;
    engine::Vec2 m_endLocation;
    std::int64_t m_beginTime = 0;
    std::int64_t m_endTime = 0;
};
