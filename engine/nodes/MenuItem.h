#pragma once

#include <functional>

#include "core/Node.h"

namespace engine {

// A tappable node in a Menu. The menu selects it when a touch begins on it and activates it
// when the touch ends on it; activation calls the callback with the item as the sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    virtual bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Called with the item when a touch begins on it (before it may be activated): the moment to
    // get ready for what the tap will open.
    void setSelectedCallback(Callback callback) { selectedCallback_ = std::move(callback); }
    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The hit area in the item's own space.
    Rect rect() const { return Rect(Vec2(), getContentSize()); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    Callback selectedCallback_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace engine
