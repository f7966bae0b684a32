/*
 * Sets the rotation as start plus a fraction of the turn, computed afresh on each update so that
 * rounding errors don't pile up. RotateTo only works out start_ and delta_ and leaves the updates
 * to RotateBy.
 */
#include "core/ActionRotate.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    start_ = std::fmod(start_, 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

RotateBy* RotateTo::reverse() const {
    Action::reverse();
    return nullptr;
}

} // namespace engine
