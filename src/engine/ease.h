// The curves that shape a change over time.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    Step,
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
};

// Each maps 0 to 0 and 1 to 1 exactly.
float applyEase(Ease curve, float t);
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float elasticOut(float t, float period);

}  // namespace engine
