/*
 * Turns the name of a movement into a function from time, 0 to 1, to a pose, along with the
 * seconds of one round. The poses are put together from a few curves: a swell that returns to its
 * start, a ramp that is active in just a part of the time, and an overshoot for arrivals. Fields
 * that a movement does not set keep the resting values of Pose. The table is built on the first
 * call and lives on, so the returned reference can be kept.
 */
#include "artgen/kinds/motion.h"

namespace artgen {
namespace {

// 0 at both ends and 1 in the middle.
double swell(double t) { return (1 - std::cos(kTurn * t)) / 2; }
// Holds 0 before `from` and 1 after `to`, which must differ: ramp(0.95, 0.9, 1) is 0.5.
double ramp(double t, double from, double to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); }
// Runs from 0 to 1, but passes 1 on the way, with a peak of about 1.05 near t = 0.64, and then
// settles back.
double overshoot(double t) { return 1 + 2.2 * std::pow(t - 1, 3) + 1.2 * std::pow(t - 1, 2); }
Point both(double scale) { return {scale, scale}; }

}  // namespace

const Motion& findMotion(const std::string& name) {
    static const std::map<std::string, Motion> kMotions{
        {"none", {[](double) { return Pose{}; }, 1}},
        {"win",
         {[](double t) {
              // Scale, angle and flash are at rest at both ends, so that rounds join without a
              // jump. In the middle the scale is down to 0.87.
              return Pose{.scale = both(1 - 0.13 * swell(t)),
                          .degrees = 4 * std::sin(kTurn * t) * swell(t),
                          .flash = 0.45 * swell(t),
                          .sweep = t};
          },
          0.8}},
        {"pulse", {[](double t) { return Pose{.scale = both(1 - 0.1 * swell(t))}; }, 0.8}},
        {"shine", {[](double t) { return Pose{.flash = 0.2 * swell(t), .sweep = t}; }, 1.2}},
        {"flash", {[](double t) { return Pose{.flash = 0.8 * swell(t)}; }, 0.6}},
        {"blink", {[](double t) { return Pose{.opacity = 1 - 0.75 * swell(t)}; }, 0.6}},
        {"spin", {[](double t) { return Pose{.degrees = 360 * t}; }, 6}},
        {"turn",
         {[](double t) {
              // Narrows to the edge and widens again, like a coin. The floor of 0.08 keeps a thin
              // edge in sight at the half turn.
              return Pose{.scale = {std::max(0.08, std::abs(std::cos(kPi * t))), 1}};
          },
          0.6}},
        {"shake", {[](double t) { return Pose{.degrees = 8 * std::sin(kTurn * t)}; }, 0.35}},
        {"bounce",
         {[](double t) {
              return Pose{.scale = both(1 - 0.1 * swell(t)), .shift = {0, 0.07 * swell(t)}};
          },
          0.7}},
        {"pop", {[](double t) {
             // Grows until 0.45, and only then does the glint cross it.
             return Pose{.scale = both(overshoot(ramp(t, 0, 0.45))),
                         .opacity = ramp(t, 0, 0.12),
                         .sweep = ramp(t, 0.45, 1)};
         }}},
        {"show", {[](double t) {
             // The second ramp takes it away again: from 0.88 on it shrinks to 0.6 of its size
             // while it fades to nothing.
             return Pose{.scale = both(overshoot(ramp(t, 0, 0.22)) * (1 - 0.4 * ramp(t, 0.88, 1))),
                         .opacity = ramp(t, 0, 0.08) - ramp(t, 0.88, 1)};
         }}},
        {"appear", {[](double t) { return Pose{.opacity = t}; }}},
        // Comes with what the game adds at the end, as the plate of an amount.
        {"late", {[](double t) { return Pose{.opacity = ramp(t, 0.9, 1)}; }}},
        {"fade", {[](double t) { return Pose{.opacity = 1 - t}; }}},
        {"vanish",
         {[](double t) { return Pose{.scale = both(1 - t * t), .opacity = 1 - t * t, .flash = t}; }}},
        {"swell", {[](double t) {
             return Pose{.scale = both(0.2 + 0.8 * t * (2 - t)), .opacity = 1 - ramp(t, 0.5, 1)};
         }}},
        {"drop", {[](double t) {
             // Starts one height of its own above its place, and the overshoot carries it slightly
             // below before it settles.
             return Pose{.shift = {0, 1 - overshoot(ramp(t, 0, 0.5))}, .opacity = ramp(t, 0, 0.15)};
         }}},
        {"pass", {[](double t) {
             // The cube makes it rush in from 4 widths to the left, linger and rush out: from t =
             // 0.25 to 0.75 it stays within half a width of the middle.
             return Pose{.shift = {4 * std::pow(2 * t - 1, 3), 0},
                         .opacity = ramp(t, 0, 0.1) - ramp(t, 0.9, 1)};
         }}},
    };
    return choose(kMotions, name, "fx");
}

}  // namespace artgen
