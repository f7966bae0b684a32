#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {

// Named notifications. Observers are (target, name) pairs; targets are not retained and must
// remove themselves before they die. Adding or removing observers during a post is safe: removed
// ones are not called any more, added ones hear from the next post on.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A second add for the same target and name is ignored.
    void addObserver(Ref* target, const std::string& name, Callback callback);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool dead = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

} // namespace engine
