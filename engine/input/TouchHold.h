#pragma once

#include "core/Node.h"
#include "core/RefPtr.h"
#include "input/Touch.h"

namespace engine {

// What one finger holds across its touches: a menu's selected item, a dragged tool. Another
// finger may remove that node while this one rests (a tap on a button that rebuilds a grid), so
// the node is retained while held and is never used after it is freed; once it has left the
// running tree, node() answers null and the finger acts on nothing more.
template <typename T> class TouchHold {
public:
    // Takes `node` for the finger of `touch`, letting go of what was held before.
    void grab(const Touch* touch, T* node) {
        if (!touch) return;
        finger_ = touch->getId();
        held_ = true;
        node_ = node;
    }
    // The same finger now holds `node` (a menu finger sliding onto another item).
    void change(T* node) { node_ = node; }

    bool isHeld() const { return held_; }
    bool isFinger(const Touch* touch) const { return held_ && touch && touch->getId() == finger_; }
    // The held node while it is still in the running tree; null otherwise.
    T* node() const { return node_ && node_->isRunning() ? node_.get() : nullptr; }
    // The held node even when it has gone, for undoing what the hold did to it.
    T* anyNode() const { return node_.get(); }

    // Lets go; the caller gets the node's last reference to finish with it safely.
    RefPtr<T> release() {
        held_ = false;
        finger_ = 0;
        RefPtr<T> node = std::move(node_);
        return node;
    }

private:
    bool held_ = false;
    int finger_ = 0;
    RefPtr<T> node_;
};

} // namespace engine
