/*
 * Fades a node's colour by taking its colour at the start and blending each channel towards the
 * end colour. Every update works from start_ and not from the current colour, so rounding does not
 * build up.
 */
#include "core/TintTo.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace engine {
namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    // From 200 to 100 at t = 0.25 gives 175. A t above 1 can overshoot, as 200 to 250 at 1.5 gives
    // 275, which is clamped to 255 before the narrowing cast.
    const float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return autoreleased(new TintTo(duration, Color3B(red, green, blue)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(
        Color3B(mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)));
}

} // namespace engine
