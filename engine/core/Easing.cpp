/*
 * Maps linear progress from 0 to 1 onto easing curves, which start at 0 and end at 1 but may leave
 * that range in between. All curves share one signature so that a table can hold them; the second
 * argument matters only to the power and elastic ones.
 */
#include "core/Easing.h"

#include <cmath>

namespace engine {
namespace easing {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

} // namespace

float linear::none(float t, float) {
    return t;
}

float power::in(float t, float rate) {
    return std::pow(t, rate);
}
// This is the inverse function of in, not its mirror image: at rate 2, t = 0.25 gives 0.5, where
// the mirror would give 0.4375.
float power::out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
float power::inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sine::in(float t, float) {
    return 1.0f - std::cos(t * kPi / 2);
}
float sine::out(float t, float) {
    return std::sin(t * kPi / 2);
}
float sine::inOut(float t, float) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float back::in(float t, float) {
    const float s = kBackOvershoot;
    // Dips to about -0.1 near t = 0.42 before rising.
    return t * t * ((s + 1) * t - s);
}
float back::out(float t, float) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float back::inOut(float t, float) {
    // The larger factor makes up for halving each half's result, so the dip stays about 0.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float bounce::out(float t, float) {
    // The four parabolas meet at 1: at t = 1 / 2.75 the first reaches 1 and the second starts from
    // 0.25 + 0.75.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounce::in(float t, float) {
    return 1.0f - out(1.0f - t, 0);
}
float bounce::inOut(float t, float) {
    if (t < 0.5f) return 0.5f * in(t * 2, 0);
    return 0.5f * out(t * 2 - 1, 0) + 0.5f;
}

float elastic::in(float t, float period) {
    // Returns exact end values; with period 0.3 the formula would give about -0.0005 at t = 0.
    if (t <= 0 || t >= 1) return t;
    // A quarter period of shift puts the sine at its peak when t is 1, so the curve arrives at 1.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elastic::out(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elastic::inOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

} // namespace easing

// The second column names the curve for the reversed action, which is why In and Out rows point at
// each other.
const EaseCurveInfo& easeCurveInfo(EaseCurve curve) {
    using C = EaseCurve;
    static const EaseCurveInfo table[] = {
        {easing::linear::none, C::Linear, 0},
        {easing::power::in, C::Out, 2},
        {easing::power::out, C::In, 2},
        {easing::power::inOut, C::InOut, 2},
        {easing::sine::in, C::SineOut, 0},
        {easing::sine::out, C::SineIn, 0},
        {easing::sine::inOut, C::SineInOut, 0},
        {easing::back::in, C::BackOut, 0},
        {easing::back::out, C::BackIn, 0},
        {easing::back::inOut, C::BackInOut, 0},
        {easing::bounce::in, C::BounceOut, 0},
        {easing::bounce::out, C::BounceIn, 0},
        {easing::bounce::inOut, C::BounceInOut, 0},
        {easing::elastic::in, C::ElasticOut, 0.3f},
        {easing::elastic::out, C::ElasticIn, 0.3f},
        {easing::elastic::inOut, C::ElasticInOut, 0.3f},
    };
    // Checks only the number of rows. Their order must follow EaseCurve too, since the enum value
    // is the index.
    static_assert(sizeof(table) / sizeof(table[0]) == static_cast<size_t>(C::Count));
    const auto index = static_cast<size_t>(curve);
    // A value outside the enum's range falls back to the linear row.
    return table[index < static_cast<size_t>(C::Count) ? index : 0];
}

} // namespace engine
