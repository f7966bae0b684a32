/*
 * Delivers named callbacks by scanning one flat list in the order of registration. Removal only
 * marks an entry dead, and compact() erases marked entries when no post is running, so the indexes
 * a running post uses stay valid. posting_ counts posts nested through callbacks, which puts the
 * erasure off until the outermost one ends.
 */
#include "core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    if (!callback) return;
    // Dead entries do not count as duplicates, so a callback can remove its observer and add it
    // again within one post.
    for (const Observer& o : observers_) {
        if (!o.dead && o.target == target && o.name == name) return;
    }
    observers_.push_back({target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.dead = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (Observer& o : observers_) {
        if (!o.dead && o.target == target) {
            o.dead = true;
            ++removed;
        }
    }
    compact();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].dead || observers_[i].name != name) continue;
        // Copy: the callback may add observers (reallocating the list) or remove this one.
        Callback callback = observers_[i].callback;
        callback(object);
    }
    --posting_;
    compact();
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [](const Observer& o) { return !o.dead; }));
}

void NotificationCenter::compact() {
    // When a post made inside a callback ends, posting_ drops from 2 to 1 and nothing is erased
    // under the outer loop.
    if (posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const Observer& o) { return o.dead; }),
                     observers_.end());
}

} // namespace engine
