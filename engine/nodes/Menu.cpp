/*
 * Builds a menu's item list and follows one finger across it. The touch handlers share finger_,
 * which pairs the tracked touch with its item, and release() is the single way that pairing ends,
 * whether by lift, cancel, lost item or exit. Hit testing runs again on each move, so the
 * selection follows the finger.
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
    // Null entries are skipped without using up a z value; later items get a higher one.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

// Walks the children backwards so that the last one wins where items overlap. The point is
// converted for each item, because rect() is in the item's own space.
MenuItem* Menu::itemForLocation(Vec2 worldPoint) const {
    const auto& children = getChildren();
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

MenuItem* Menu::getSelectedItem() const {
    MenuItem* item = finger_.node();
    return item && item->getParent() == this ? item : nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || finger_.isHeld() || !isRunning() || !isVisibleUpTheTree() || inLeavingScene())
        return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    if (!item) return false;
    // Grabbed before selected() runs, so a selected callback already finds the item through
    // getSelectedItem().
    finger_.grab(touch, item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!finger_.isFinger(touch)) return;
    // The item went from under the finger: the touch ends here, for whatever replaced it too.
    if (finger_.anyNode() && !getSelectedItem()) {
        release(false);
        return;
    }
    MenuItem* item = itemForLocation(touch->getLocation());
    // Without this, every small move within an item would run its selected callback again.
    if (item == getSelectedItem()) return;
    if (MenuItem* left = getSelectedItem()) left->unselected();
    finger_.change(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (finger_.isFinger(touch)) release(true);
}

void Menu::onTouchCancelled(Touch* touch) {
    if (finger_.isFinger(touch)) release(false);
}

void Menu::release(bool activate) {
    // Read before finger_.release(), since getSelectedItem() looks the item up through finger_.
    const bool ours = getSelectedItem() != nullptr;
    const RefPtr<MenuItem> item = finger_.release();
    if (!item) return;
    item->unselected();
    // Activation comes last: its callback may tear the menu down, and no member is used after it.
    if (activate && ours && enabled_ && !inLeavingScene()) item->activate();
}

void Menu::onExit() {
    release(false);
    Layer::onExit();
}

} // namespace engine
