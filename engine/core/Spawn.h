#pragma once

#include <initializer_list>
#include <vector>

#include "core/Action.h"

namespace engine {

// Runs actions side by side; it lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* reverse() const override;

private:
    Spawn(std::vector<FiniteTimeAction*> actions, float duration);

    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<bool> finished_;
};

} // namespace engine
