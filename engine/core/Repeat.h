#pragma once

#include "core/Action.h"

namespace engine {

// Runs an action a number of times back to back on one timeline.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_; // retained
    unsigned times_;
    unsigned completed_ = 0;
};

} // namespace engine
