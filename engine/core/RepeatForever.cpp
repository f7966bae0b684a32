/*
 * Steps the inner action and restarts it each time it is done, feeding the unused time into the
 * next round.
 */
#include "core/RepeatForever.h"

#include "core/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // Without a target nothing is running, so a repeated stop does not reach the inner action
    // twice.
    if (target_) inner_->stop();
    Action::stop();
}

float RepeatForever::step(float dt) {
    float left = inner_->step(dt);
    // A fresh 0.5 s action stepped by 1.2 s restarts twice, and its third round takes the
    // remaining 0.2 s.
    while (target_ && inner_->isDone()) {
        inner_->stop();
        inner_->startWithTarget(target_);
        // An instant action would loop without end: one round per frame.
        if (inner_->getDuration() <= 0) break;
        left = inner_->step(left);
    }
    // An endless action has no time left over to hand on.
    return 0;
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace engine
