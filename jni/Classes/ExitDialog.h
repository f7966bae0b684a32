#pragma once

#include "ClosingPopup.h"

// "Do you want to quit ?" with yes (the application ends) and no (the dialog closes and calls
// the opener back). A transparent window-sized layer; the opener disables its own buttons.
class ExitDialog : public ClosingPopup {
public:
    static ExitDialog* create(engine::Ref* target, PopupCallback callback);

    bool initWithTarget(engine::Ref* target, PopupCallback callback);
    // Yes: closing animation, then quitGame.
    void destroySelf(engine::Ref* sender);
    void quitGame();
    // No: closing animation, then removeExitDialog.
    void closeDialog();
    void removeExitDialog();

protected:
    ExitDialog() = default;

private:
    void buildContent();
};
