/*
 * Reshapes progress between 0 and 1. applyEase settles both ends itself and picks a curve for what
 * lies between. Most families are written once, as their slow start, and the helpers derive the
 * other forms from it by turning the curve around or joining two halves. Nothing here keeps state,
 * so the result depends on the arguments alone.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSquare = 2;
constexpr float kElasticPeriod = 0.3f;

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 2^-10 at 0, about 0.001, hence the separate case.
float exponentialIn(float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }

// Runs below 0 until t is about 0.63: at 0.5 it gives -0.088. Whatever takes the result must bear
// values outside 0 to 1.
float backIn(float t) {
    constexpr float kOvershoot = 1.70158f;  // a tenth of the way
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// A fall and three rebounds, each half as long as the one before.
float bounceOut(float t) {
    // The fall takes 1 unit and the rebounds 1, 0.5 and 0.25, together 2.75.
    const float x = t * 2.75f;
    if (x < 1) return x * x;
    // A parabola that touches 1 at both ends of the rebound and dips to 1 - half * half in its
    // middle: 0.75, then 0.9375, then about 0.984.
    const auto arc = [x](float middle, float half) { return 1 + (x - middle) * (x - middle) - half * half; };
    return x < 2 ? arc(1.5f, 0.5f) : x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

// Turns the curve half a turn around its centre, so a slow start becomes a slow end, and the
// reverse.
float mirrored(auto curve, float t) { return 1 - curve(1 - t); }
// The curve at half size, then its mirror image. Both halves meet at 0.5, as in(1) is 1.
float bothWays(auto in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

// The guard also keeps negative bases from pow, which gives NaN for them when the rate is a
// fraction.
float powerIn(float t, float rate) { return t <= 0 ? 0 : std::pow(t, rate); }

float powerOut(float t, float rate) { return t >= 1 ? 1 : 1 - powerIn(1 - t, rate); }

float powerInOut(float t, float rate) {
    return bothWays([rate](float x) { return powerIn(x, rate); }, t);
}

float elasticOut(float t, float period) {
    // A cosine that dies away around 1. With a period of 0.3 it is at 1 + 2^-1.5, about 1.35, when
    // t is 0.15. A remnant of up to 2^-10 is left at the end, so 1 is returned outright.
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / period);
}

float applyEase(Ease curve, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::In: return powerIn(t, kSquare);
        case Ease::Out: return powerOut(t, kSquare);
        case Ease::InOut: return powerInOut(t, kSquare);
        case Ease::SineIn: return sineIn(t);
        case Ease::SineOut: return mirrored(sineIn, t);
        case Ease::SineInOut: return bothWays(sineIn, t);
        case Ease::ExponentialIn: return exponentialIn(t);
        case Ease::ExponentialOut: return mirrored(exponentialIn, t);
        case Ease::ExponentialInOut: return bothWays(exponentialIn, t);
        case Ease::BackIn: return backIn(t);
        case Ease::BackOut: return mirrored(backIn, t);
        case Ease::BackInOut: return bothWays(backIn, t);
        case Ease::BounceIn: return mirrored(bounceOut, t);
        case Ease::BounceOut: return bounceOut(t);
        // The bounce is written as its ending, so it is mirrored into a start before the halves
        // are joined.
        case Ease::BounceInOut: return bothWays([](float x) { return mirrored(bounceOut, x); }, t);
        case Ease::ElasticIn: return 1 - elasticOut(1 - t, kElasticPeriod);
        case Ease::ElasticOut: return elasticOut(t, kElasticPeriod);
    }
    return t;
}

}  // namespace engine
