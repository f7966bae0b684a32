#pragma once

#include <vector>

#include "input/TouchHold.h"
#include "nodes/Layer.h"
#include "nodes/MenuItem.h"

namespace engine {

// Holds menu items and turns taps into their activation. It is a targeted touch handler at
// priority -128 that swallows the touches it claims: a touch that begins on an enabled, visible
// item selects it; moving off unselects it (and onto another item selects that one); the end of
// the touch on the selected item activates it. One finger at a time: the item under it is held
// (TouchHold), so an item removed while the finger rests (another finger rebuilding the menu) is
// neither used after it is freed nor activated. A disabled menu claims nothing, and neither does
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
    // The item under the tracked finger, while it is still one of this menu's.
    MenuItem* getSelectedItem() const;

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
    TouchHold<MenuItem> finger_; // the tracked finger and its selected item (null: none)
};

} // namespace engine
