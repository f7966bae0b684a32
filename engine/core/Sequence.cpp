/*
 * Plays actions in turn by turning progress t into a time and comparing it with each action's
 * start and length. current_ only moves forward between starts, and currentStarted_ tells whether
 * that action has been started and still needs a stop. One update() can finish several actions and
 * leave the next one partly done.
 */
#include "core/Sequence.h"

#include "core/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    double duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: skipping a null action");
            continue;
        }
        kept.push_back(action);
        duration += action->getDuration();
    }
    if (kept.empty()) {
        log("Sequence: no actions");
        return nullptr;
    }
    return autoreleased(new Sequence(std::move(kept), static_cast<float>(duration)));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
    double start = 0;
    // An action listed twice is retained twice here and released twice in the destructor.
    for (FiniteTimeAction* action : actions_) {
        action->retain();
        starts_.push_back(start);
        start += action->getDuration();
    }
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The first action is started by the first update(), not here.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Between two actions none is running, so there is nothing to stop.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Position on the sequence's own timeline; easings may make it run backwards, but finished
    // actions are never re-entered.
    const double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With lengths 1 and 3 and t = 0.5, now is 2: the first action finishes and the second is
        // updated to (2 - 1) / 3, about 0.33.
        const double start = starts_[current_];
        const double length = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // At t = 1 the last action finishes even if rounding leaves now just short of its end.
        if (now < start + length && !(last && t >= 1)) {
            // A zero-length action gets here only when now lies before its start; 1.0 avoids
            // dividing by zero.
            action->update(length > 0 ? static_cast<float>((now - start) / length) : 1.0f);
            return;
        }
        action->update(1.0f);
        if (!target_) return; // the action's callback stopped this sequence
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        // One action without a reverse makes the whole sequence irreversible.
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

} // namespace engine
