/*
 * Builds actions out of nested closures. Starting an Action gives a Playback, which takes the
 * node's starting values and is then called with the time since that start. The containers
 * sequence, spawn and repeat drive the playbacks of their children, turn their own time into each
 * child's time and pass `finished` to a child when it ends. Property changes go through interval,
 * which turns time into a fraction from 0 to 1. Playbacks hold the node by reference, so it must
 * outlive them.
 */
#include "engine/actions.h"

#include <algorithm>
#include <limits>

#include "engine/clock.h"
#include "engine/node.h"

namespace engine {
namespace {

using Playback = Action::Playback;

constexpr double kEndless = std::numeric_limits<double>::infinity();
// Forgives the rounding of times such as 0.1f, which would otherwise cost a frame.
constexpr double kTolerance = 1e-4;

// Plays `count` actions in turn. Those that a frame passes over entirely still run to their end.
template <class Pick>
Playback inTurn(Node& node, std::size_t count, Pick pick) {
    // The playback remembers which step is running and when that step began. After a delay of 1
    // second, a fade that is first reached at 1.2 seconds starts with 0.2 of its time already
    // gone, so a late frame does not lengthen the whole.
    return [&node, count, pick, index = std::size_t{0}, began = 0.0, current = Playback{}](
               double seconds, bool finished) mutable {
        for (; index < count; ++index) {
            const Action& step = pick(index);
            // Started only when its turn comes, so a step reads the node as the steps before it
            // left it.
            if (!current) current = step.start(node);
            if (!finished && !step.isOverAt(seconds - began)) return current(seconds - began, false);
            // Emptying `current` makes the next pass start a fresh playback. The step gets its own
            // full duration, not the later time of this frame.
            std::exchange(current, nullptr)(step.duration(), true);
            began += step.duration();
        }
    };
}

// Bends the time that the inner action sees and leaves its length alone. The last call passes the
// true duration, so the action ends on its target even if the curve does not end exactly on 1.
template <class Curve>
Ref<Action> shaped(Ref<Action> action, Curve curve) {
    const double duration = action->duration();
    // Neither length can be divided into fractions: 0 / 0 and infinity * 0 are not numbers.
    if (duration == 0 || duration == kEndless) return action;
    return make<Action>(duration, [action, curve, duration](Node& node) -> Playback {
        return [inner = action->start(node), curve, duration](double seconds, bool finished) {
            inner(finished ? duration : curve(static_cast<float>(seconds / duration)) * duration, finished);
        };
    });
}

// Carries the node along `path(start, fraction)`, shifted by whatever else has moved it meanwhile.
template <class Path>
Ref<Action> travel(float seconds, Path path) {
    return interval(seconds, [path](Node& node) {
        return
            [&node, path, start = node.position(), last = node.position(), drift = Vec2{}](float t) mutable {
                // `last` is where this action put the node, so a difference now is the work of
                // others. If another move has pushed the node by 5 since then, 5 joins the drift
                // and stays in every later position.
                drift += node.position() - last;
                node.setPosition(last = path(start, t) + drift);
            };
    });
}

// Each jump is a parabola that is 0 at both ends and reaches `height` halfway. With 2 jumps, t =
// 0.25 gives phase 0.5 and the full height. At t = 1 the phase wraps to 0, so the node lands; with
// 0 jumps the result stays 0.
Vec2 hop(float t, float height, int jumps) {
    const float phase = std::fmod(t * jumps, 1.0f);
    return {0, height * 4 * phase * (1 - phase)};
}

// Runs a property from what `read` finds to what `target` makes of that.
template <class Read, class Target, class Write>
Ref<Action> change(float seconds, Read read, Target target, Write write) {
    return interval(seconds, [=](Node& node) {
        // Both ends are fixed here, when the action starts, so a relative target such as that of
        // scaleBy is worked out once and does not grow from frame to frame.
        const auto from = std::invoke(read, node);
        return
            [&node, write, from, to = target(from)](float t) { std::invoke(write, node, mix(from, to, t)); };
    });
}

// An absolute target for change, whatever the starting value.
auto becomes(auto value) {
    return [value](auto) { return value; };
}

Vec2 scaleOf(const Node& node) { return {node.scaleX(), node.scaleY()}; }
void writeScale(Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); }
void writeOpacity(Node& node, float opacity) { node.setOpacity(static_cast<int>(std::lround(opacity))); }

}  // namespace

// A duration of 0 is over at once; an endless one is never over at a finite time.
bool Action::isOverAt(double seconds) const { return seconds + kTolerance >= m_duration; }

Ref<Action> interval(float seconds, std::function<std::function<void(float)>(Node&)> begin) {
    return make<Action>(std::max(seconds, 0.0f), [seconds, begin = std::move(begin)](Node& node) -> Playback {
        // `begin` runs here, at the start of each run, so every run gets starting values of its
        // own.
        return [seconds, apply = begin(node)](double elapsed, bool finished) {
            // The last call gives exactly 1, and a length of 0 or less never reaches the division.
            apply(finished || seconds <= 0 ? 1 : static_cast<float>(elapsed / seconds));
        };
    });
}

// With a duration of 0, the containers find it over on its first call, run the effect and drop the
// playback, so it happens once per run.
Ref<Action> instant(std::function<void(Node&)> effect) {
    return make<Action>(0, [effect = std::move(effect)](Node& node) -> Playback {
        return [&node, effect](double, bool) { effect(node); };
    });
}

Ref<Action> sequence(Actions steps) {
    std::erase(steps, nullptr);
    double duration = 0;
    // One endless step makes the whole sequence endless, and the steps after it do not get their
    // turn.
    for (const Action* step : steps) duration += step->duration();
    return make<Action>(duration, [steps = std::move(steps)](Node& node) {
        return inTurn(node, steps.size(),
                      [steps](std::size_t index) -> const Action& { return *steps[index]; });
    });
}

Ref<Action> spawn(Actions together) {
    std::erase(together, nullptr);
    double duration = 0;
    for (const Action* action : together) duration = std::max(duration, action->duration());
    return make<Action>(duration, [together = std::move(together)](Node& node) -> Playback {
        std::vector<Playback> running;
        // All of them start in the same frame, before the first one changes the node.
        for (const Action* action : together) running.push_back(action->start(node));
        return [together, running = std::move(running)](double seconds, bool finished) mutable {
            for (std::size_t i = 0; i < running.size(); ++i) {
                if (!running[i]) continue;
                if (finished || together[i]->isOverAt(seconds)) {
                    // A child shorter than the group ends at its own duration. Its slot is then
                    // empty, so later frames skip it instead of ending it again.
                    std::exchange(running[i], nullptr)(together[i]->duration(), true);
                } else {
                    running[i](seconds, false);
                }
            }
        };
    });
}

// Every round starts the action anew, so relative changes add up: moveBy by 10, repeated 3 times,
// moves the node by 30. Without an action or a positive count it gives an action that does
// nothing, which can still stand in a sequence.
Ref<Action> repeat(Ref<Action> action, int times) {
    if (!action || times <= 0) return delay(0);
    return make<Action>(action->duration() * times, [action, times](Node& node) {
        return inTurn(node, times, [action](std::size_t) -> const Action& { return *action; });
    });
}

Ref<Action> repeatForever(Ref<Action> action) {
    // A round that takes no time would never let the frame end.
    if (!action || action->duration() < kFrameSeconds) action = spawn(action, delay(kFrameSeconds));
    // The outer `finished` is not passed on, and time keeps counting from the first start; inTurn
    // subtracts the rounds that are done.
    return make<Action>(kEndless, [action](Node& node) -> Playback {
        return [rounds = inTurn(node, SIZE_MAX, [action](std::size_t) -> const Action& { return *action; })](
                   double seconds, bool) { rounds(seconds, false); };
    });
}

Ref<Action> ease(Ease curve, Ref<Action> action) { return shaped(action, std::bind_front(applyEase, curve)); }

Ref<Action> easeIn(Ref<Action> action, float rate) {
    return shaped(action, [rate](float t) { return powerIn(t, rate); });
}

Ref<Action> easeOut(Ref<Action> action, float rate) {
    return shaped(action, [rate](float t) { return powerOut(t, rate); });
}

Ref<Action> easeInOut(Ref<Action> action, float rate) {
    return shaped(action, [rate](float t) { return powerInOut(t, rate); });
}

Ref<Action> easeElasticOut(Ref<Action> action, float period) {
    return shaped(action, [period](float t) { return elasticOut(t, period); });
}

Ref<Action> delay(float seconds) {
    // The playback does nothing; the containers wait because of the duration alone.
    return make<Action>(std::max(seconds, 0.0f), [](Node&) -> Playback { return [](double, bool) {}; });
}

Ref<Action> call(Callback<Node*> callback) {
    return instant([callback = std::move(callback)](Node& node) { callback(&node); });
}

Ref<Action> show() {
    return instant([](Node& node) { node.setVisible(true); });
}

Ref<Action> hide() {
    return instant([](Node& node) { node.setVisible(false); });
}

Ref<Action> place(Vec2 position) {
    return instant([position](Node& node) { node.setPosition(position); });
}

Ref<Action> removeSelf() {
    return instant([](Node& node) { node.removeFromParent(); });
}

// A jump with no height and no jumps is a straight line, and goes through travel like the others,
// so it adds up with them.
Ref<Action> moveTo(float seconds, Vec2 position) { return jumpTo(seconds, position, 0, 0); }

Ref<Action> moveBy(float seconds, Vec2 offset) { return jumpBy(seconds, offset, 0, 0); }

Ref<Action> jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return travel(seconds,
                  [=](Vec2 start, float t) { return mix(start, position, t) + hop(t, height, jumps); });
}

Ref<Action> jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return travel(seconds, [=](Vec2 start, float t) { return start + offset * t + hop(t, height, jumps); });
}

// Mixes neighbouring points, then the results, until one point is left. At t = 0 that is the start
// and at t = 1 `position`; the control points only pull the path towards them.
Ref<Action> bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 position) {
    return travel(seconds, [=](Vec2 start, float t) {
        const Vec2 middle = mix(firstControl, secondControl, t);
        return mix(mix(mix(start, firstControl, t), middle, t),
                   mix(middle, mix(secondControl, position, t), t), t);
    });
}

Ref<Action> scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }

Ref<Action> scaleTo(float seconds, float scaleX, float scaleY) {
    return change(seconds, scaleOf, becomes(Vec2{scaleX, scaleY}), writeScale);
}

Ref<Action> scaleBy(float seconds, float factor) {
    return change(
        seconds, scaleOf, [factor](Vec2 from) { return from * factor; }, writeScale);
}

Ref<Action> rotateTo(float seconds, float degrees) {
    return change(seconds, &Node::rotation, becomes(degrees), &Node::setRotation);
}

Ref<Action> rotateBy(float seconds, float degrees) {
    return change(
        seconds, &Node::rotation, [degrees](float from) { return from + degrees; }, &Node::setRotation);
}

Ref<Action> fadeIn(float seconds) {
    return change(
        seconds, [](Node&) { return 0; }, becomes(255), writeOpacity);
}

Ref<Action> fadeOut(float seconds) {
    return change(
        seconds, [](Node&) { return 255; }, becomes(0), writeOpacity);
}

Ref<Action> fadeTo(float seconds, int opacity) {
    return change(seconds, &Node::opacity, becomes(opacity), writeOpacity);
}

Ref<Action> tintTo(float seconds, Color color) {
    return change(seconds, &Node::color, becomes(color), &Node::setColor);
}

// Each cycle is hidden in its first half and visible in its second. With 3 times, t = 0.1 gives
// 0.3 and hides the node, t = 0.25 gives 0.75 and shows it.
Ref<Action> blink(float seconds, int times) {
    return interval(seconds, [times](Node& node) {
        return [&node, times, before = node.isVisible()](float t) {
            node.setVisible(t >= 1 ? before : std::fmod(t * times, 1.0f) > 0.5f);
        };
    });
}

// The node is not touched; it only supplies the time. The last report is exactly `to`.
Ref<Action> tween(float seconds, double from, double to, Callback<double> report) {
    return interval(seconds, [=](Node&) { return [=](float t) { report(std::lerp(from, to, double{t})); }; });
}

}  // namespace engine
