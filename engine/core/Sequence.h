#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/Action.h"

namespace engine {

// Runs actions one after another on the same timeline: an action ending inside a frame starts
// the next with the rest of that frame, instant actions run the moment they are reached.
// The same action may appear more than once (it is restarted each time).
class Sequence : public ActionInterval {
public:
    // Null entries are skipped (with a log line); an empty list gives null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* reverse() const override; // reversed actions in reverse order

private:
    Sequence(std::vector<FiniteTimeAction*> actions, float duration);

    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
