/*
 * Turns frame times into progress from 0 to 1 for update() and hands back the time past the end.
 */
#include "core/Action.h"

#include <algorithm>
#include <typeinfo>

#include "core/Check.h"
#include "core/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

Action* Action::reverse() const {
    log("Action: %s has no reverse", typeid(*this).name());
    return nullptr;
}

// NaN fails both comparisons, so it becomes 0 without tripping the check.
FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {
    ENGINE_CHECK(!(duration < 0), "an action with a negative duration");
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float FiniteTimeAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // With duration 1, 0.75 elapsed and dt 0.5, leftover is 0.25: update() gets 1 and the caller
    // gets 0.25.
    const double leftover = elapsed_ - duration_;
    if (leftover >= 0) done_ = true;
    // A zero duration goes straight to 1; dividing would give 0/0 when dt is 0.
    update(duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f);
    return done_ ? static_cast<float>(leftover) : 0.0f;
}

// The base call is made for its log line; its Action* does not convert to the narrower return
// type.
FiniteTimeAction* FiniteTimeAction::reverse() const {
    Action::reverse();
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    Action::reverse();
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const {
    Action::reverse();
    return nullptr;
}

} // namespace engine
