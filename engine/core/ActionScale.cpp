/*
 * Interpolates both scale axes linearly from the values read at the start. ScaleBy reuses
 * ScaleTo's update and changes only how the deltas are derived.
 */
#include "core/ActionScale.h"

#include "core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::reverse() const {
    Action::reverse();
    return nullptr;
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    // Has to run first: it reads the start scale that the products below need. The deltas it sets
    // are then replaced.
    ScaleTo::startWithTarget(target);
    // endX_/endY_ hold the factors here.
    deltaX_ = startX_ * endX_ - startX_;
    // A start of 2 with factor 3 gives a delta of 4 and ends at 6.
    deltaY_ = startY_ * endY_ - startY_;
}

// Reciprocal factors undo the scaling: 2 is reversed by 0.5.
ScaleBy* ScaleBy::reverse() const {
    return create(duration_, 1.0f / endX_, 1.0f / endY_);
}

} // namespace engine
