#pragma once

#include <functional>
#include <string>

#include "PopupCallback.h"
#include "core/Geometry.h"
#include "nodes/LayerColor.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

// The popups' common layer (exit dialog, daily bonus board and messages): fully transparent
// and window-sized, with the default multi-touch handling on (it neither claims nor blocks
// touches; the opener switches its own buttons off). The closing ones shrink away once and then
// call their opener back.
class ClosingPopup : public engine::LayerColor {
public:
    // True from the first close request on.
    bool isClosing() const { return closing_; }

protected:
    ClosingPopup() = default;
    // Transparent, window-sized, touches on; records the window size and the opener.
    bool initPopup(engine::Ref* opener, PopupCallback callback);
    // Shrinks to nothing over 0.25 s, then calls `finished`. Only the first request counts, so
    // taps during the animation cannot close the popup twice.
    void closeWithAnimation(std::function<void()> finished);
    // Calls the opener back with null (when both are set), then leaves the parent with clean-up.
    void callBackAndRemove();

    // A sprite centred in the window, added to this layer.
    engine::Sprite* addCentredPicture(const std::string& image, const std::string& name);
    // A button (the same picture normal and selected) at a fraction of `parent`'s size, alone in
    // a menu at (0, 0) that is added to `parent` at z.
    static engine::MenuItem* addButton(engine::Node* parent, const std::string& image,
                                       engine::Vec2 fraction,
                                       std::function<void(engine::Ref*)> onTap,
                                       const std::string& name, int z = 0);

    engine::Size winSize;
    engine::Ref* target = nullptr; // not owned
    PopupCallback closeCallback = nullptr;

private:
    bool closing_ = false;
};
