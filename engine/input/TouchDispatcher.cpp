/*
 * Turns the host's ids and points into Touch objects and passes them to handlers. dispatch() keeps
 * one Touch per id in touches_ until it ends or is cancelled, and dispatchTouches() walks a
 * snapshot of handlers_. While dispatching_ is above zero, additions wait in pending_, removals
 * only set a flag and a full cancellation only sets cancelPending_; applyPending() carries them
 * out when the count is back at zero.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "core/Director.h"
#include "core/Log.h"
#include "core/Singletons.h"

namespace engine {

// One registration. Exactly one of standard and targeted is set, and insert() sorts by which one
// it is.
struct TouchDispatcher::Handler {
    StandardTouchDelegate* standard = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    const void* key = nullptr; // the most-derived object, whichever base it was registered by
    int priority = 0;
    unsigned long order = 0;
    bool swallows = false;
    bool removed = false;
    // Null when the delegate is not a Ref; such a delegate must be removed before it is deleted.
    RefPtr<Ref> keepAlive;
    // Ids of the touches this targeted handler accepted in onTouchBegan; later phases reach it
    // only for these.
    std::set<int> claimed;
};

namespace {

// Flips y: in a window 320 high, a point 20 below the top becomes y = 300.
Vec2 toWorld(Vec2 window) {
    return {window.x, Director::getInstance()->getWinSize().height - window.y};
}

} // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    // Never destroyed: registered objects must not be released during static destruction.
    return keptSingleton<TouchDispatcher>("TouchDispatcher");
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    // The cast gives the address of the whole object, so a class with both delegate bases can be
    // registered only once at a time. Handlers flagged as removed do not count, so an object may
    // be removed and added again within one callback.
    if (!delegate || hasKey(dynamic_cast<const void*>(delegate))) return;
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->key = dynamic_cast<const void*>(delegate);
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    insert(std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate || hasKey(dynamic_cast<const void*>(delegate))) return;
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    handler->key = dynamic_cast<const void*>(delegate);
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    insert(std::move(handler));
}

void TouchDispatcher::insert(std::shared_ptr<Handler> handler) {
    handler->order = nextOrder_++;
    // The waiting handler gets a fresh order when applyPending() inserts it again; pending_ is
    // walked front to back, so the sequence of registration is kept.
    if (dispatching_ > 0) {
        pending_.push_back(std::move(handler));
        return;
    }
    const auto before = [](const std::shared_ptr<Handler>& a, const std::shared_ptr<Handler>& b) {
        const bool aTargeted = a->targeted != nullptr, bTargeted = b->targeted != nullptr;
        if (aTargeted != bTargeted) return aTargeted;
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order; // registered later, asked first
    };
    // The new handler has the highest order, so it lands before those of its kind and priority: a
    // targeted 0 added to targeted -1, 0, 5 goes between -1 and the old 0.
    handlers_.insert(std::upper_bound(handlers_.begin(), handlers_.end(), handler, before),
                     handler);
}

void TouchDispatcher::removeKey(const void* delegate) {
    if (!delegate) return;
    const auto matches = [delegate](const std::shared_ptr<Handler>& h) {
        return h->key == delegate;
    };
    // Flagged rather than erased, because a running dispatch shares these Handler objects through
    // its snapshot and checks the flag before each call.
    for (auto& h : handlers_)
        if (matches(h)) h->removed = true;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), matches), pending_.end());
    if (dispatching_ == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_)
        h->removed = true;
    pending_.clear();
    if (dispatching_ == 0) applyPending();
}

bool TouchDispatcher::hasKey(const void* delegate) const {
    const auto matches = [delegate](const std::shared_ptr<Handler>& h) {
        return h->key == delegate && !h->removed;
    };
    return std::any_of(handlers_.begin(), handlers_.end(), matches) ||
           std::any_of(pending_.begin(), pending_.end(), matches);
}

void TouchDispatcher::applyPending() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const std::shared_ptr<Handler>& h) { return h->removed; }),
                    handlers_.end());
    auto added = std::move(pending_);
    pending_.clear();
    for (auto& h : added)
        insert(std::move(h));
    // Cancelling comes last, so it works on the updated handler list. The flag is cleared first
    // because the cancellation is itself a dispatch that ends in this method.
    if (cancelPending_) {
        cancelPending_ = false;
        cancelActiveTouches();
    }
}

void TouchDispatcher::claimTouch(Touch* touch, TargetedTouchDelegate* owner) {
    if (!touch) return;
    // Holds the touch for the whole loop, whatever the callbacks let go of.
    RefPtr<Touch> keep(touch);
    ++dispatching_;
    const auto snapshot = handlers_;
    for (const auto& h : snapshot) {
        if (!h->targeted || h->targeted == owner || h->removed) continue;
        // The claim goes before the callback, so later phases pass this handler by. The owner's
        // own claim is left as it is and none is added for it; standard handlers are not told.
        if (h->claimed.erase(touch->getId())) h->targeted->onTouchCancelled(touch);
    }
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::setDispatchEvents(bool on) {
    if (dispatchEvents_ == on) return;
    dispatchEvents_ = on;
    if (on) return;
    // Called from a callback, the cancellation waits until the outermost dispatch is over; turning
    // input on again before then does not call it off.
    if (dispatching_ > 0)
        cancelPending_ = true;
    else
        cancelActiveTouches();
}

void TouchDispatcher::cancelAllTouches() {
    if (dispatching_ > 0)
        cancelPending_ = true;
    else
        cancelActiveTouches();
}

void TouchDispatcher::cancelActiveTouches() {
    if (touches_.empty()) return;
    std::vector<RefPtr<Touch>> held;
    std::vector<Touch*> touches;
    for (auto& [id, touch] : touches_) {
        held.push_back(touch);
        touches.push_back(touch);
    }
    // Emptied before the callbacks run, so they already see no active touches; `held` keeps the
    // objects alive meanwhile.
    touches_.clear();
    // Bypasses dispatch(), which would drop the event when input has just been switched off.
    dispatchTouches(Phase::Cancelled, touches);
}

void TouchDispatcher::dispatchTouchesBegan(const std::vector<int>& ids,
                                           const std::vector<Vec2>& points) {
    dispatch(Phase::Began, ids, points);
}
void TouchDispatcher::dispatchTouchesMoved(const std::vector<int>& ids,
                                           const std::vector<Vec2>& points) {
    dispatch(Phase::Moved, ids, points);
}
void TouchDispatcher::dispatchTouchesEnded(const std::vector<int>& ids,
                                           const std::vector<Vec2>& points) {
    dispatch(Phase::Ended, ids, points);
}
void TouchDispatcher::dispatchTouchesCancelled(const std::vector<int>& ids,
                                               const std::vector<Vec2>& points) {
    dispatch(Phase::Cancelled, ids, points);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<int>& ids,
                               const std::vector<Vec2>& points) {
    if (ids.size() != points.size()) {
        log("TouchDispatcher: %zu ids for %zu points, event dropped", ids.size(), points.size());
        return;
    }
    if (!dispatchEvents_) return;
    std::vector<RefPtr<Touch>> held;
    std::vector<Touch*> touches;
    for (size_t i = 0; i < ids.size(); ++i) {
        const Vec2 world = toWorld(points[i]);
        RefPtr<Touch> touch;
        if (phase == Phase::Began) {
            touch = autoreleased(new Touch(ids[i], world));
            touches_[ids[i]] = touch;
        } else {
            auto found = touches_.find(ids[i]);
            if (found == touches_.end()) continue; // began while input was off, or unknown
            touch = found->second;
            touch->moveTo(world);
            // The touch stops counting as active before its handlers hear of the end; `held` keeps
            // it alive until they have returned.
            if (phase == Phase::Ended || phase == Phase::Cancelled) touches_.erase(found);
        }
        held.push_back(touch);
        touches.push_back(touch);
    }
    if (!touches.empty()) dispatchTouches(phase, touches);
}

void TouchDispatcher::dispatchTouches(Phase phase, const std::vector<Touch*>& touches) {
    // A counter rather than a flag, since a callback can start another dispatch; only the
    // outermost one applies the pending changes.
    ++dispatching_;
    const auto snapshot = handlers_;
    std::vector<Touch*> remaining = touches;
    for (const auto& h : snapshot) {
        if (!h->targeted) continue;
        // Checking the flag for each touch stops the calls at once when a handler is removed by
        // its own callback.
        for (auto it = remaining.begin(); it != remaining.end() && !h->removed;) {
            Touch* touch = *it;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h->targeted->onTouchBegan(touch);
                if (claimed) h->claimed.insert(touch->getId());
            } else if (h->claimed.count(touch->getId())) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h->targeted->onTouchMoved(touch);
                } else {
                    // Dropped before the callback, so a claimTouch() made inside it cannot also
                    // cancel this touch for the same handler.
                    h->claimed.erase(touch->getId());
                    if (phase == Phase::Ended)
                        h->targeted->onTouchEnded(touch);
                    else
                        h->targeted->onTouchCancelled(touch);
                }
            }
            // A claim without swallowing still lets later handlers see the touch. With touches 1
            // and 2, a swallowing handler that claims 1 leaves only 2 for the rest, and `it` then
            // points at 2.
            it = claimed && h->swallows ? remaining.erase(it) : it + 1;
        }
    }
    if (!remaining.empty()) {
        // Standard handlers get the leftover touches together in one call, and none at all when
        // everything was swallowed.
        for (const auto& h : snapshot) {
            if (!h->standard || h->removed) continue;
            switch (phase) {
            case Phase::Began:
                h->standard->onTouchesBegan(remaining);
                break;
            case Phase::Moved:
                h->standard->onTouchesMoved(remaining);
                break;
            case Phase::Ended:
                h->standard->onTouchesEnded(remaining);
                break;
            case Phase::Cancelled:
                h->standard->onTouchesCancelled(remaining);
                break;
            }
        }
    }
    if (--dispatching_ == 0) applyPending();
}

void TouchDispatcher::reset() {
    handlers_.clear();
    pending_.clear();
    touches_.clear();
    dispatchEvents_ = true;
    cancelPending_ = false;
}

} // namespace engine
