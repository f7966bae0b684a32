#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Ref.h"

namespace engine {

using SchedulerCallback = std::function<void(float dt)>;

// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX;
// Priority of engine systems (the action manager) that must run before game updates.
constexpr int kPrioritySystem = INT_MIN;

// Timed calls per target. Each frame: per-frame updates in priority order (stable), then timers
// in the order they were scheduled. Timers keep the time left over past their deadline, so a
// repeating call never drifts. Calls of a paused target wait; scheduling and unscheduling from
// inside a callback is safe (removals take effect at once, additions run from the next frame).
// Targets are not retained; a target must unschedule everything before it dies (Node does).
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // Fires `repeat + 1` times (kRepeatForever: endlessly), first after `delay` (or `interval`
    // when delay is 0), then every `interval` seconds (0: every frame). Re-using a key of the
    // same target replaces that call.
    void schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void scheduleOnce(SchedulerCallback callback, Ref* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, Ref* target) const;

    // One per-frame call per target; lower priority runs first.
    void scheduleUpdate(SchedulerCallback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Advances by dt × time scale.
    void update(float dt);

private:
    struct TargetState;
    struct Timer;
    struct UpdateEntry;

    TargetState& stateFor(Ref* target, bool paused);
    void compact();

    std::unordered_map<Ref*, std::unique_ptr<TargetState>> targets_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace engine
