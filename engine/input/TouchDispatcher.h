#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "core/RefPtr.h"
#include "input/Touch.h"
#include "input/TouchDelegate.h"

namespace engine {

// Routes the host's touches to handlers. Targeted handlers are asked first, by priority (lower
// first; at equal priority the one registered later first); a swallowing handler that claims a
// touch keeps it from everyone after it. Standard handlers then get what is left, in the same
// order. Handlers may be added or removed inside callbacks: a removed handler gets nothing more,
// an added one takes part from the next event. Handlers that are engine objects are retained
// while registered.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();

    void addStandardDelegate(StandardTouchDelegate* delegate, int priority = 0);
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Any pointer to a registered object (a layer, or either of its delegate bases).
    template <typename T> void removeDelegate(T* delegate) {
        removeKey(dynamic_cast<const void*>(delegate));
    }
    template <typename T> bool hasDelegate(T* delegate) const {
        return hasKey(dynamic_cast<const void*>(delegate));
    }
    void removeAllDelegates();

    // Takes a claimed touch from every other targeted handler: they get onTouchCancelled now and
    // nothing more of it (a scroll view taking a drag from the menu item it began on).
    void claimTouch(Touch* touch, TargetedTouchDelegate* owner);

    // Every touch down now ends as cancelled for its handlers (the app goes to the background:
    // its fingers' work stops there and a new touch begins when it is back).
    void cancelAllTouches();

    // Off while a transition runs: events are dropped (touches still being tracked are cancelled
    // for their handlers when input goes off).
    void setDispatchEvents(bool on);
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Host entry points, in window points with the origin at the top left (as windowing systems
    // report them); handlers see world points (origin bottom left).
    void dispatchTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void dispatchTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void dispatchTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void dispatchTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points);

    // Touches down right now.
    size_t activeTouchCount() const { return touches_.size(); }

    // Tests: no handlers, no touches, input on.
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;

    void dispatch(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
    void dispatchTouches(Phase phase, const std::vector<Touch*>& touches);
    void insert(std::shared_ptr<Handler> handler);
    void removeKey(const void* key);
    bool hasKey(const void* key) const;
    void applyPending();
    void cancelActiveTouches();

    std::vector<std::shared_ptr<Handler>> handlers_; // targeted first, then standard, each sorted
    std::vector<std::shared_ptr<Handler>> pending_;  // added during a dispatch
    std::map<int, RefPtr<Touch>> touches_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
    bool cancelPending_ = false;
    unsigned long nextOrder_ = 0;
};

} // namespace engine
