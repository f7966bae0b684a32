#pragma once

#include "core/Ref.h"

namespace engine {

class Node;

// Base of all actions. An action is stepped by the action manager with the frame time and hands
// back the part of it that it did not use, so whatever runs next (the next action of a sequence,
// the next round of a repeat) starts exactly where this one ended.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Ends the action early or after it is done; the target is dropped (no more updates).
    virtual void stop();
    // Advances by dt seconds; returns the time left over once done (0 while running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A new autoreleased action doing the opposite, or null (and a log line) if there is none.
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr; // not retained: the action manager keeps it alive during a step
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
};

// An action with a known duration, driven by progress: update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    FiniteTimeAction* reverse() const override;
    // Applies progress t (easings may pass values outside 0..1).
    virtual void update(float t) = 0;

protected:
    // A negative duration is a caller's mistake; it, like NaN, is taken as 0.
    explicit FiniteTimeAction(float duration);

    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that takes time.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* reverse() const override;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
};

// An action that happens at once (duration 0): it runs on its first step and hands the whole
// frame time on.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* reverse() const override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

} // namespace engine
