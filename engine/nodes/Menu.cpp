/*
 * Follows one touch at a time across the menu's items. A touch that begins on a usable item is
 * remembered by its id and selects the item, moves shift the selection, and end, cancel and
 * leaving the stage all go through release, which forgets the touch before it calls the item.
 */
#include "nodes/Menu.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "input/Touch.h"

namespace engine {

Menu* Menu::create() {
    return create({});
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    return autoreleased(menu);
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    // Only items that are added use up a number: {a, null, b} gives a z 0 and b z 1, so later
    // items lie above earlier ones.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

MenuItem* Menu::itemForLocation(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Runs from the last child to the first so that the topmost hit wins. Hidden and disabled
    // items are skipped, not treated as cover, so one beneath them can still be found.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(item->convertToNodeSpace(worldPoint))) return item;
    }
    return nullptr;
}

bool Menu::inLeavingScene() const {
    const Scene* scene = Scene::of(this);
    return scene && scene->isLeaving();
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || trackedTouch_ >= 0 || !isRunning() || !isVisibleUpTheTree() ||
        inLeavingScene())
        return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (!item) return false;
    trackedTouch_ = touch->getId();
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    MenuItem* item = itemForLocation(touch->getLocation());
    // Also ends the call when both are null, while the finger stays off the items.
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() == trackedTouch_) release(true);
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getId() == trackedTouch_) release(false);
}

void Menu::release(bool activate) {
    // The fields are cleared first because the item's callback may reach this menu again or remove
    // it; nothing here reads a member after activate.
    MenuItem* item = selected_;
    selected_ = nullptr;
    trackedTouch_ = -1;
    if (!item) return;
    RefPtr<MenuItem> keep(item);
    item->unselected();
    if (activate && enabled_ && !inLeavingScene()) item->activate();
}

void Menu::onExit() {
    release(false);
    Layer::onExit();
}

} // namespace engine
