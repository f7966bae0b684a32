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

// Sends the device's back and menu keys to every registered delegate, in registration order.
// Delegates may be added or removed inside the callbacks (an added one hears the next key).
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(KeypadDelegate* delegate) const;

    // Host entry points.
    void dispatchKeyBack();
    void dispatchKeyMenu();

    void reset();

private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keepAlive;
        bool removed = false;
    };
    template <typename Call> void dispatch(Call call);

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
