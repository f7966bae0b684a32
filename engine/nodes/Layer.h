#pragma once

#include "core/Node.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDelegate.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// A window-sized container, positioned by its origin (anchor ignored for position). Input
// handling hooks into onEnter/onExit, so overrides must call the base: while running, an enabled
// layer is registered with the touch dispatcher (all touches at once through onTouches*, or one
// by one through onTouch* with a priority and a swallow flag) and with the keypad dispatcher.
class Layer : public Node,
              public StandardTouchDelegate,
              public TargetedTouchDelegate,
              public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Mode, priority and swallowing take effect at the next registration.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers by mode; override to register differently.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    // While an exclusive layer is registered for the keys, they reach it alone (a dialog over a
    // screen that must not hear them). Takes effect at the next registration.
    void setKeypadExclusive(bool exclusive) { keypadExclusive_ = exclusive; }
    bool isKeypadExclusive() const { return keypadExclusive_; }

private:
    // Sets a touch setting; a registered layer registers again with it.
    template <typename T> void changeRegistration(T& setting, T value);

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool keypadExclusive_ = false;
};

} // namespace engine
