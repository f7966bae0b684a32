#pragma once

namespace engine {

// Easing curves: pure functions of progress t (0..1) and one parameter (a rate, a period, or
// unused), each mapping 0 to 0 and 1 to 1.
namespace easing {

using Function = float (*)(float t, float param);

namespace linear {
float none(float t, float);
} // namespace linear

namespace power { // param: the rate (exponent)
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
} // namespace power

namespace sine {
float in(float t, float);
float out(float t, float);
float inOut(float t, float);
} // namespace sine

namespace back { // overshoots by the usual 1.70158 factor
float in(float t, float);
float out(float t, float);
float inOut(float t, float);
} // namespace back

namespace bounce {
float in(float t, float);
float out(float t, float);
float inOut(float t, float);
} // namespace bounce

namespace elastic { // param: the period
float in(float t, float period);
float out(float t, float period);
float inOut(float t, float period);
} // namespace elastic

} // namespace easing

enum class EaseCurve {
    Linear,
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    Count
};

struct EaseCurveInfo {
    easing::Function function;
    EaseCurve reverse;  // the same curve run backwards in time
    float defaultParam; // rate 2, period 0.3, else unused
};

const EaseCurveInfo& easeCurveInfo(EaseCurve curve);

} // namespace engine
