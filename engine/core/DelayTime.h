/*
 * Serves as a timed gap between other actions: update is empty, so only the duration counts, and
 * reversing keeps it.
 */
#pragma once

#include "core/Action.h"

namespace engine {

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* reverse() const override { return create(duration_); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
