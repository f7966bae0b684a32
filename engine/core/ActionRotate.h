#pragma once

#include "core/Action.h"

namespace engine {

// Turns by an angle in degrees (clockwise positive) from the node's rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

// Turns to an angle the short way: the start is taken modulo 360 and the turn is at most 180
// degrees either way, so the final rotation equals the target modulo 360 (RotateTo 350 from 0
// turns -10 degrees and ends at -10).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RotateBy* reverse() const override; // none: logs and gives null

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

} // namespace engine
