/*
 * Builds the popup's nodes in init, fills its grid on first entry, and runs one exit path for both
 * a chosen box and the cross. create stores the opener, callback and items before init, because
 * the grid is built from them later. menuItemCallback maps a tapped button back to its item by
 * position, so itemButtons and items must keep the same order. leaving_ marks the exit as begun,
 * and removePopup detaches the layer once the flight ends.
 */
#include "PopupLayer.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameManager.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/MessageBox.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

PopupLayer* PopupLayer::create(engine::Ref* opener, PopupCallback callback,
                               const std::vector<BaseItem*>& shown) {
    PopupLayer* popup = new (std::nothrow) PopupLayer();
    if (!popup) return nullptr;
    popup->target = opener;
    popup->selectCallback = callback;
    // Null entries are dropped here, so populateScrollView can use each item without a check and
    // button indices match the kept items.
    for (BaseItem* item : shown)
        if (item) popup->items.emplace_back(item);
    if (popup->init()) return engine::autoreleased(popup);
    delete popup;
    return nullptr;
}

PopupLayer::~PopupLayer() = default;

bool PopupLayer::init() {
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();

    panel = engine::Sprite::create("Grid/grid_background.png");
    panel->setName("panel");
    panel->setPosition(0.5f * winSize.width, 0.5f * winSize.height);
    addChild(panel);
    const engine::Size size = panel->getContentSize();

    closeButton = engine::MenuItemImage::create(
        "Grid/grid_cross.png", "Grid/grid_cross.png",
        [this](engine::Ref* sender) { removeFromParentWithAnimation(sender); });
    closeButton->setName("closeButton");
    closeButton->setPosition(0.95f * size.width, 0.5f * size.height);
    engine::Menu* closeMenu = engine::Menu::create({closeButton});
    closeMenu->setPosition(0, 0);
    panel->addChild(closeMenu, 1);
    panel->setScaleY(0.9f);

    scrollView = engine::ScrollView::create(engine::Size(0.95f * size.width, 0.48f * size.height));
    scrollView->setName("scrollView");
    scrollView->setPosition(GameManager::getWidthAdjustedPoint(35),
                            GameManager::getHeightAdjustedPoint(30));
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    scrollView->setContentSize(engine::Size(0.9f * size.width, 1.1f * size.height));
    panel->addChild(scrollView);
    return true;
}

void PopupLayer::onEnter() {
    engine::Layer::onEnter();
    // Re-entering the stage keeps the grid it already has.
    if (itemButtons.empty()) populateScrollView();
    // Each entry starts the drop again from one window height up. A layer 1000 high in a window of
    // 1000 slides from y 1000 to y 200.
    setPosition(0, winSize.height);
    runAction(engine::MoveBy::create(0.7f, engine::Vec2(0, -0.8f * getContentSize().height)));
}

void PopupLayer::populateScrollView() {
    GameManager::sharedGameManager()->setMainMenuButtonsEnabled(false);
    if (!scrollView) {
        char text[128];
        std::snprintf(text, sizeof text, "%s function:%s line:%d", "jni/Classes/PopupLayer",
                      "populateScrollView", 120);
        engine::showMessageBox("Assert error", text);
        return;
    }
    const engine::Size panelSize = panel->getContentSize();
    const int top = static_cast<int>(scrollView->getContentSize().height -
                                     GameManager::getHeightAdjustedPoint(140));
    const engine::Size box = engine::Sprite::create("Grid/grid_item_box.png")->getContentSize();
    // Each step is the box size plus a gap: a box 200 wide in a panel 600 wide gives stepX 320,
    // and a box height of 120 gives stepY 140.
    const int stepX = static_cast<int>(box.width + panelSize.width / 5);
    const int stepY = static_cast<int>(box.height + box.height / 6);

    std::vector<engine::MenuItem*> boxes;
    for (size_t i = 0; i < items.size(); ++i) {
        BaseItem* item = items[i];
        engine::MenuItem* button = engine::MenuItemImage::create(
            "Grid/grid_item_box.png", "Grid/grid_item_box.png",
            [this](engine::Ref* sender) { menuItemCallback(sender); });
        button->setName("itemButtons[" + std::to_string(i) + "]");
        // Even indices go in the left column and odd ones in the right, and every second item
        // starts a lower row. Item 3 sits at x = stepX, y = top - stepY.
        button->setPosition(static_cast<float>(stepX * static_cast<int>(i % 2)),
                            static_cast<float>(top - stepY * static_cast<int>(i / 2)));
        itemButtons.emplace_back(button);
        boxes.push_back(button);

        const std::string image = item->getGridImageName();
        engine::log("image Name: %s", image.c_str());
        engine::Sprite* picture = engine::Sprite::create(image);
        const engine::Size boxSize = button->getContentSize();
        picture->setPosition(0.5f * boxSize.width, 0.5f * boxSize.height);
        button->addChild(picture);
        if (item->locked) {
            engine::Sprite* lock = engine::Sprite::create("Grid/lock.png");
            lock->setName("lock");
            lock->setPosition(0.85f * boxSize.width, 0.3f * lock->getContentSize().height);
            lock->setScale(1.0f);
            button->addChild(lock);
        }
    }
    engine::Menu* menu = engine::Menu::create(boxes);
    menu->setName("itemMenu");
    menu->setPosition(static_cast<float>(stepX / 2), static_cast<float>(stepY / 2));
    scrollView->getContainer()->addChild(menu, 1);
    // Rows run down from the top of content taller than the view (1.1 against 0.48 of the panel
    // height), so the view starts at the lowest offset, where the first row shows.
    scrollView->setContentOffset(engine::Vec2(0, scrollView->minContainerOffset().y), false);
}

void PopupLayer::menuItemCallback(engine::Ref* sender) {
    // The buttons come back only when the popup really closes (removeFromParentWithAnimation).
    if (leaving_) return;
    auto* box = dynamic_cast<engine::MenuItem*>(sender);
    // A box scrolled out of the view is ignored, as is a sender that is not a menu item.
    if (!box || !scrollView || !scrollView->isNodeVisible(box)) return;
    const auto found = std::find_if(itemButtons.begin(), itemButtons.end(),
                                    [box](const auto& button) { return button.get() == box; });
    if (found == itemButtons.end()) return;
    const size_t index = static_cast<size_t>(found - itemButtons.begin());
    // The callback runs before the exit starts, while the popup and its items are still in place.
    if (index < items.size()) callPopupCallback(target, selectCallback, items[index]);
    removeFromParentWithAnimation(nullptr);
}

void PopupLayer::removeFromParentWithAnimation(engine::Ref*) {
    GameManager::sharedGameManager()->setMainMenuButtonsEnabled(true);
    if (leaving_) return;
    leaving_ = true;
    const float height = panel ? panel->getContentSize().height : 0;
    // Removal is the last action of the sequence, so the layer stays a child for the 1.5 seconds
    // of flight. Without a panel the height is 0 and it waits in place before going.
    runAction(
        engine::Sequence::create({engine::MoveBy::create(1.5f, engine::Vec2(0, 2.5f * height)),
                                  engine::CallFunc::create([this] { removePopup(); })}));
}

void PopupLayer::removePopup() {
    // Removal may release the last hold on this popup, so no member is touched afterwards.
    if (getParent()) getParent()->removeChild(this, true);
}
