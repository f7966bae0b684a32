#pragma once

#include <functional>

#include "PopupCallback.h"
#include "core/Geometry.h"
#include "core/LayerColor.h"

// "Do you want to quit ?" with yes (the application ends) and no (the dialog closes and calls
// the opener back). A transparent window-sized layer; the opener disables its own buttons.
class ExitDialog : public engine::LayerColor {
public:
    static ExitDialog* create(engine::Ref* target, PopupCallback callback);

    bool initWithTarget(engine::Ref* target, PopupCallback callback);
    // Yes: closing animation, then quitGame.
    void destroySelf(engine::Ref* sender);
    void quitGame();
    // No: closing animation, then removeExitDialog.
    void closeDialog();
    void removeExitDialog();

    engine::Size winSize;
    engine::Ref* target = nullptr;
    PopupCallback closeCallback = nullptr;

protected:
    ExitDialog() = default;

private:
    void buildContent();
    // The closing animation, once: later taps on yes or no are ignored.
    void close(std::function<void()> then);
    bool closing_ = false;
};
