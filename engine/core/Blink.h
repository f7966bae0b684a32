#pragma once

#include "core/Action.h"

namespace engine {

// Blinks n times over the duration: each blink's slot is hidden for its first half and shown
// for its second half, and the node is hidden when the action ends.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void update(float t) override;
    Blink* reverse() const override;

private:
    Blink(float duration, int blinks)
        : ActionInterval(duration), blinks_(blinks > 0 ? blinks : 1) {}
    int blinks_;
};

} // namespace engine
