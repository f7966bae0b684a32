#pragma once

#include <vector>

#include "nodes/Layer.h"
#include "nodes/MenuItem.h"

namespace engine {

// Holds menu items and turns taps into their activation. It is a targeted touch handler at
// priority -128 that swallows the touches it claims: a touch that begins on an enabled, visible
// item selects it; moving off unselects it (and onto another item selects that one); the end of
// the touch on the selected item activates it. A disabled menu claims nothing, and neither does
// a menu in a scene that has started to leave (Scene::isLeaving): a second tap in the frame of a
// scene change, or a finger lifted after it, activates nothing.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selected_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The enabled, visible item under a world point (the topmost one), or null.
    MenuItem* itemForLocation(Vec2 worldPoint) const;

protected:
    Menu() = default;

private:
    void release(bool activate);
    bool inLeavingScene() const;

    bool enabled_ = true;
    MenuItem* selected_ = nullptr; // a child while tracking
    int trackedTouch_ = -1;
};

} // namespace engine
