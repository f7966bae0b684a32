/*
 * Builds endless two-leg or four-leg loops out of timed engine actions. Each method goes to the
 * far value first and then returns, so a node should already stand at the first value (scale1, x1
 * or y1) for the opening leg to match the later ones.
 */
#include "ActionsManager.h"

#include "core/ActionMove.h"
#include "core/ActionRotate.h"
#include "core/ActionScale.h"
#include "core/Blink.h"
#include "core/RepeatForever.h"
#include "core/Sequence.h"

namespace {

constexpr float kSlideLeg = 0.5f;

engine::RepeatForever* forever(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second) {
    return engine::RepeatForever::create(engine::Sequence::create({first, second}));
}

} // namespace

engine::RepeatForever* ActionsManager::getRepeatingScaleAction(float duration, float scale1,
                                                               float scale2) {
    return forever(engine::ScaleTo::create(duration, scale2),
                   engine::ScaleTo::create(duration, scale1));
}

engine::RepeatForever* ActionsManager::getRepeatingToFroAction(float x1, float x2, float y) {
    return forever(engine::MoveTo::create(kSlideLeg, engine::Vec2(x2, y)),
                   engine::MoveTo::create(kSlideLeg, engine::Vec2(x1, y)));
}

engine::RepeatForever* ActionsManager::getRepeatingUpDownAction(float y1, float y2, float x) {
    return forever(engine::MoveTo::create(kSlideLeg, engine::Vec2(x, y2)),
                   engine::MoveTo::create(kSlideLeg, engine::Vec2(x, y1)));
}

engine::RepeatForever* ActionsManager::getRepeatingRotateAction(float duration, float angle) {
    // R, R', R', R: each step its own action, as a sequence runs every step on the same node.
    engine::RotateBy* swing = engine::RotateBy::create(duration, angle);
    // With an angle of 10 the node turns to 10, back to 0, to -10 and back to 0. The four turns
    // cancel out, so the loop does not drift.
    return engine::RepeatForever::create(engine::Sequence::create(
        {swing, swing->reverse(), swing->reverse(), engine::RotateBy::create(duration, angle)}));
}

engine::RepeatForever* ActionsManager::getRepeatingBlinkAction() {
    // A move by a zero vector changes nothing and serves as the pause between blinks.
    return forever(engine::MoveBy::create(1.5f, engine::Vec2()), engine::Blink::create(0.2f, 1));
}
