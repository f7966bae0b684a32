#pragma once

#include "core/Action.h"

namespace engine {

// Restarts an action endlessly, each round starting with the time the previous one left over,
// so rounds never drift however long it runs.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* reverse() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* inner_; // retained
};

} // namespace engine
