/*
 * Drives an inner action through an easing curve. The wrapper borrows the inner duration and keeps
 * the time itself, while start and stop are passed on so the inner action has its target during
 * updates.
 */
#include "core/ActionEase.h"

#include "core/Log.h"

namespace engine {

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve) {
    return create(action, curve, easeCurveInfo(curve).defaultParam);
}

ActionEase* ActionEase::create(ActionInterval* action, EaseCurve curve, float param) {
    if (!action) {
        log("ActionEase: no action");
        return nullptr;
    }
    return autoreleased(new ActionEase(action, curve, param));
}

ActionEase::ActionEase(ActionInterval* action, EaseCurve curve, float param)
    : ActionInterval(action->getDuration()), inner_(action), curve_(curve),
      function_(easeCurveInfo(curve).function), param_(param) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Calls update directly, not step, so the inner action's own elapsed time and done flag do not
    // advance.
    inner_->update(function_(t, param_));
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    // The same parameter carries over to the mirrored curve; an inner action without a reverse
    // gives null.
    return reversed ? create(reversed, easeCurveInfo(curve_).reverse, param_) : nullptr;
}

} // namespace engine
