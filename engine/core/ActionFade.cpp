/*
 * Moves a node's opacity in a straight line from its value at start to a fixed end.
 */
#include "core/ActionFade.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not creation, so earlier changes count.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float value = start_ + (static_cast<float>(end_) - start_) * t;
    // Easing can overshoot: from 0 to 255 at t 1.2 the value is 306, which would wrap to 50
    // unclamped.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
