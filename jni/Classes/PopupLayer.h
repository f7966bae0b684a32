#pragma once

#include <vector>

#include "BaseItem.h"
#include "PopupCallback.h"
#include "core/Geometry.h"
#include "nodes/Layer.h"

namespace engine {
class MenuItem;
class ScrollView;
class Sprite;
} // namespace engine

// A panel that drops in from the top with a scrolling two-column grid of item boxes (locked
// items carry a lock). A tap on a box hands its item to the opener and the panel flies away.
// While it is up the main menu's buttons are off.
class PopupLayer : public engine::Layer {
public:
    static PopupLayer* create(engine::Ref* target, PopupCallback callback,
                              const std::vector<BaseItem*>& items);
    template <typename T>
    static PopupLayer* create(engine::Ref* target, PopupCallback callback,
                              const Catalog<T>& catalog) {
        return create(target, callback, std::vector<BaseItem*>(catalog.begin(), catalog.end()));
    }
    ~PopupLayer() override;

    void onEnter() override;
    // Removes the popup from its parent with clean-up.
    void removePopup();
    bool init() override;

    void populateScrollView();
    void menuItemCallback(engine::Ref* sender);
    void removeFromParentWithAnimation(engine::Ref* sender);

    engine::Size winSize;
    engine::Sprite* panel = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::ScrollView* scrollView = nullptr;
    Catalog<engine::MenuItem> itemButtons;
    engine::Ref* target = nullptr;
    PopupCallback selectCallback = nullptr;
    Catalog<BaseItem> items;

protected:
    PopupLayer() = default;

private:
    bool leaving_ = false; // flying away: no box or cross acts again
};
