/*
 * Keeps per-target timers and per-frame updates as heap entries and runs them from update().
 * Entries of one target share a single state, found through a map, that holds the pause flag and a
 * count of live entries. Removing a call only marks its entry dead, and compact() erases dead
 * entries and unused states once no update is on the stack, so callbacks can unschedule freely
 * while the lists are being walked.
 */
#include "core/Scheduler.h"

#include <algorithm>

#include "core/Check.h"

namespace engine {

// Held by unique_ptr in the map, so the raw pointers that entries keep to it survive a rehash.
struct Scheduler::TargetState {
    bool paused = false;
    int users = 0; // live timers and updates; the state is dropped when it reaches 0
};

struct Scheduler::Timer {
    Ref* target;
    std::string key;
    SchedulerCallback callback;
    double interval;
    double delay;
    unsigned remaining; // fires left after the next one (kRepeatForever: endless)
    // Scaled time gathered since the last deadline; it does not grow while the target is paused.
    double elapsed = 0;
    bool waitingDelay;
    bool dead = false;
    TargetState* state;
};

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    SchedulerCallback callback;
    bool dead = false;
    TargetState* state;
};

namespace {

// Marks the live entries that match dead and drops their hold on the target's state; true if any
// matched. The entries themselves go at the next compaction.
template <typename Entries, typename Match> bool retireWhere(Entries& entries, Match match) {
    bool any = false;
    for (auto& entry : entries) {
        // Skipping dead entries makes each one give up its hold on the state only once.
        if (entry->dead || !match(*entry)) continue;
        entry->dead = true;
        entry->state->users--;
        any = true;
    }
    return any;
}

} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

namespace {

// A target being destroyed (its count is down to 0) would leave a call behind that runs on freed
// memory.
bool targetIsLive(const Ref* target) {
    return ENGINE_CHECK(target != nullptr, "Scheduler: a call scheduled for no target") &&
           ENGINE_CHECK(target->referenceCount() > 0,
                        "Scheduler: a call scheduled for a released target");
}

} // namespace

Scheduler::TargetState& Scheduler::stateFor(Ref* target, bool paused) {
    auto& slot = targets_[target];
    if (!slot) slot = std::make_unique<TargetState>();
    // The caller knows whether the target is on stage right now.
    slot->paused = paused;
    return *slot;
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // A rejected call returns before unschedule, so a timer already under this key stays.
    if (!callback || !targetIsLive(target)) return;
    // Must come before stateFor: outside an update it compacts, which can erase the target's state
    // if the replaced timer was its last user.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->remaining = repeat;
    // With no delay the first deadline is the interval.
    timer->waitingDelay = delay > 0;
    timer->state = &stateFor(target, paused);
    timer->state->users++;
    timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(SchedulerCallback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    // With a repeat of 0 the first fire is also the last.
    schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (retireWhere(timers_, [&](const auto& t) { return t.target == target && t.key == key; }))
        needsCompaction_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->dead && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, Ref* target, int priority, bool paused) {
    if (!callback || !targetIsLive(target)) return;
    unscheduleUpdate(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->state = &stateFor(target, paused);
    entry->state->users++;
    // Stable among equal priorities: insert after the last entry that is not greater.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const auto& e) { return p < e->priority; });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (retireWhere(updates_, [&](const auto& e) { return e.target == target; }))
        needsCompaction_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    const auto ofTarget = [&](const auto& entry) { return entry.target == target; };
    retireWhere(timers_, ofTarget);
    retireWhere(updates_, ofTarget);
    needsCompaction_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->dead = true;
    for (auto& entry : updates_)
        entry->dead = true;
    // Every entry is dead now, so the counts are reset outright instead of being lowered entry by
    // entry.
    for (auto& [target, state] : targets_)
        state->users = 0;
    needsCompaction_ = true;
    if (!updating_) compact();
}

// Does nothing for a target without a state; the pause is not remembered for calls scheduled
// later.
void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second->paused = false;
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * timeScale_;
    // A callback may call update again; only the outermost call may compact, because the outer
    // loops still index the lists.
    const bool nested = updating_;
    updating_ = true;

    // Entries added during this frame wait for the next one.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.dead || entry.state->paused) continue;
        entry.callback(static_cast<float>(dt));
    }

    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.dead || timer.state->paused) continue;
        // A long frame can fire several times: with interval 0.5 and no delay, 1.2 elapsed gives
        // two calls of 0.5 and keeps 0.2.
        timer.elapsed += dt;
        // A callback may kill this timer, pause its target or free the target; re-check each time.
        while (!timer.dead && !timer.state->paused) {
            const double due = timer.waitingDelay ? timer.delay : timer.interval;
            if (timer.elapsed < due) break;
            // An every-frame timer past its delay passes on all the time gathered. With delay 1,
            // interval 0 and 1.25 elapsed, the first call gets 1 and the 0.25 left goes into the
            // next frame's call.
            const double fired = timer.interval > 0 || timer.waitingDelay ? due : timer.elapsed;
            timer.elapsed -= fired;
            timer.waitingDelay = false;
            // A repeat of 2 counts 2, 1, 0 and so fires three times.
            const bool last = timer.remaining == 0;
            if (!last && timer.remaining != kRepeatForever) timer.remaining--;
            if (last) {
                // Retired before its callback runs, so the callback can schedule the same key
                // again without the new timer being mistaken for this one.
                timer.dead = true;
                timer.state->users--;
                needsCompaction_ = true;
            }
            Ref* target = timer.target;
            // Keeps the target alive through its own callback, even if that drops the last other
            // reference.
            target->retain();
            timer.callback(static_cast<float>(fired));
            target->release();
            if (timer.interval <= 0) break; // every-frame timers fire once per frame
        }
    }

    updating_ = nested;
    if (!updating_) compact();
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](auto& e) { return e->dead; }),
        updates_.end());
    // A state with no users has no live entry pointing at it, so erasing it leaves no dangling
    // pointer.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second->users <= 0) {
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
