#pragma once

#include <functional>

#include "PopupCallback.h"
#include "core/Geometry.h"
#include "core/LayerColor.h"

// The daily bonus popups' common layer: fully transparent and window-sized, with the default
// multi-touch handling on (it neither claims nor blocks touches; the opener switches its own
// buttons off). The closing ones shrink away once and then call their opener back.
class BonusPopup : public engine::LayerColor {
public:
    // True from the first close request on.
    bool isClosing() const { return closing_; }

protected:
    BonusPopup() = default;
    // Transparent, window-sized, touches on; records the window size and the opener.
    bool initPopup(engine::Ref* opener, PopupCallback callback);
    // Shrinks to nothing over 0.25 s, then calls `finished`. Only the first request counts, so
    // taps during the animation cannot close the popup twice.
    void closeWithAnimation(std::function<void()> finished);
    // Calls the opener back with null (when both are set), then leaves the parent with clean-up.
    void callBackAndRemove();

    engine::Size winSize;
    engine::Ref* target = nullptr; // not owned
    PopupCallback closeCallback = nullptr;

private:
    bool closing_ = false;
};
