#pragma once

#include <memory>
#include <vector>

#include "core/Ref.h"
#include "core/RefPtr.h"

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Sends the device's back and menu keys to every registered delegate, in registration order;
// while an exclusive delegate is registered (a dialog that must answer the keys itself), the
// newest exclusive one alone hears them.
// Delegates may be added or removed inside the callbacks (an added one hears the next key).
// Keys are dropped while dispatch is off (a transition runs) and while a scene change waits for
// the next frame: a scene that is leaving must not act on a key.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadDelegate* delegate, bool exclusive = false);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(KeypadDelegate* delegate) const;

    // Host entry points.
    void dispatchKeyBack();
    void dispatchKeyMenu();
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void reset();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keepAlive;
        bool exclusive = false;
        bool removed = false;
    };
    template <typename Call> void dispatch(Call call);

    std::vector<std::shared_ptr<Entry>> entries_;
    bool dispatchEvents_ = true;
};

} // namespace engine
