// Changes to a node over time.
//
//     banner->runAction(sequence(fadeIn(0.2f), delay(1), call([this] { StartFreeSpins(); })));
//
// An action is only a description, so one can run on many nodes at once. It reads its starting values in
// its first frame and leaves exactly its target values in its last.
#pragma once

#include <functional>
#include <vector>

#include "engine/ease.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Object {
public:
    // One run on one node. It is called with the time since its start, and last of all with `finished` set.
    using Playback = std::function<void(double seconds, bool finished)>;
    using Starter = std::function<Playback(Node&)>;

    Action(double duration, Starter starter) : m_duration(duration), m_starter(std::move(starter)) {}

    // Infinite for one that never ends.
    double duration() const { return m_duration; }
    bool isOverAt(double seconds) const;
    Playback start(Node& node) const { return m_starter(node); }

private:
    double m_duration;
    Starter m_starter;
};

using Actions = std::vector<Ref<Action>>;

// The makings of new actions. `begin` reads the node and returns what to do at each fraction from 0 to 1.
Ref<Action> interval(float seconds, std::function<std::function<void(float fraction)>(Node&)> begin);
Ref<Action> instant(std::function<void(Node&)> effect);

// Null entries are skipped.
Ref<Action> sequence(Actions steps);
Ref<Action> spawn(Actions together);
template <class... More>
Ref<Action> sequence(Ref<Action> first, More... more) {
    return sequence(Actions{std::move(first), std::move(more)...});
}
template <class... More>
Ref<Action> spawn(Ref<Action> first, More... more) {
    return spawn(Actions{std::move(first), std::move(more)...});
}
Ref<Action> repeat(Ref<Action> action, int times);
Ref<Action> repeatForever(Ref<Action> action);
Ref<Action> ease(Ease curve, Ref<Action> action);
// With the power curves: 2 is Ease::In, Ease::Out and Ease::InOut.
Ref<Action> easeIn(Ref<Action> action, float rate);
Ref<Action> easeOut(Ref<Action> action, float rate);
Ref<Action> easeInOut(Ref<Action> action, float rate);
Ref<Action> easeElasticOut(Ref<Action> action, float period);

Ref<Action> delay(float seconds);
// The callback takes the node that runs the action, or nothing. A lambda may capture that node and those
// above it; for any other target use the guarded form.
Ref<Action> call(Callback<Node*> callback);
template <std::derived_from<Object> Target, class Function>
Ref<Action> call(Target* target, Function function) {
    return call({target, std::move(function)});
}
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 position);
Ref<Action> removeSelf();

// Moves and jumps that run together add up.
Ref<Action> moveTo(float seconds, Vec2 position);
Ref<Action> moveBy(float seconds, Vec2 offset);
Ref<Action> jumpTo(float seconds, Vec2 position, float height, int jumps);
Ref<Action> jumpBy(float seconds, Vec2 offset, float height, int jumps);
Ref<Action> bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 position);
Ref<Action> scaleTo(float seconds, float scale);
Ref<Action> scaleTo(float seconds, float scaleX, float scaleY);
Ref<Action> scaleBy(float seconds, float factor);
// Clockwise degrees, taken as they are: from 0 to 720 is two turns.
Ref<Action> rotateTo(float seconds, float degrees);
Ref<Action> rotateBy(float seconds, float degrees);
// These two run the whole way, whatever the opacity was.
Ref<Action> fadeIn(float seconds);
Ref<Action> fadeOut(float seconds);
Ref<Action> fadeTo(float seconds, int opacity);
Ref<Action> tintTo(float seconds, Color color);
// Leaves the node as visible as it was.
Ref<Action> blink(float seconds, int times);
// Reports a value that runs from one number to another.
Ref<Action> tween(float seconds, double from, double to, Callback<double> report);

}  // namespace engine
