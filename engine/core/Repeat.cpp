/*
 * Plays the inner action several times by mapping progress t onto a number of rounds. completed_
 * counts the finished rounds, and each round takes the inner action through start, update and
 * stop.
 */
#include "core/Repeat.h"

#include "core/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) {
        log("Repeat: needs an action and a count above 0");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // update() has already stopped the inner action after the last round, so it is stopped here
    // only while a round is open.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double rounds = t >= 1 ? times_ : static_cast<double>(t) * times_;
    // With 3 times and t jumping from 0 to 0.8, rounds is about 2.4: two rounds finish here and
    // the third is updated to 0.4.
    while (completed_ < times_ && rounds >= completed_ + 1.0 && target_) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_ && target_) inner_->update(static_cast<float>(rounds - completed_));
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

} // namespace engine
