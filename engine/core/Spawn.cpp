/*
 * Drives several actions on one target from a single clock. The create functions drop null
 * children and take the longest duration, the constructor retains the children until the
 * destructor, and start, update and stop are passed on to them. finished_ runs parallel to
 * actions_ and marks children already stopped, so a short one is left alone while longer ones go
 * on.
 */
#include "core/Spawn.h"

#include <algorithm>

#include "core/Log.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn: skipping a null action");
            continue;
        }
        kept.push_back(action);
        duration = std::max(duration, action->getDuration());
    }
    if (kept.empty()) {
        log("Spawn: no actions");
        return nullptr;
    }
    return autoreleased(new Spawn(std::move(kept), duration));
}

// actions_ is declared before finished_, so it is already filled when finished_ takes its size.
Spawn::Spawn(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {
    for (FiniteTimeAction* action : actions_)
        action->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // With a duration of 4 and t = 0.5, now is 2: a child of length 2 gets 1 and is stopped, one
    // of length 4 gets 0.5. At t = 0 a zero-length child already ends, which avoids dividing by
    // its length.
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const double length = actions_[i]->getDuration();
        const bool ends = now >= length || t >= 1;
        actions_[i]->update(ends ? 1.0f : static_cast<float>(now / length));
        if (ends && target_) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* r = action->reverse();
        // Left in the list, a null would be skipped by create and the result would lack a child.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace engine
