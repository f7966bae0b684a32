/*
 * Shared plumbing for popups that close once and then report to their opener. A subclass first
 * calls initPopup, which records the window size that addCentredPicture needs, then fills the
 * layer with pictures and buttons. On closing, closeWithAnimation shrinks the layer and runs the
 * callable it was given, from which subclasses call callBackAndRemove to notify the opener and
 * detach.
 */
#include "ClosingPopup.h"

#include "core/Actions.h"
#include "core/Director.h"
#include "core/RefPtr.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"

namespace {
constexpr float kCloseSeconds = 0.25f;
}

bool ClosingPopup::initPopup(engine::Ref* opener, PopupCallback callback) {
    winSize = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), winSize.width, winSize.height)) return false;
    setTouchEnabled(true);
    setPosition(0, 0);
    target = opener;
    closeCallback = callback;
    return true;
}

void ClosingPopup::closeWithAnimation(std::function<void()> finished) {
    // The flag is never reset, so a popup that has started closing cannot be reused; a later
    // request's callable is dropped without being run.
    if (closing_) return;
    closing_ = true;
    runAction(engine::Sequence::create(
        {engine::EaseBounceInOut::create(engine::ScaleTo::create(kCloseSeconds, 0.0f)),
         engine::CallFunc::create(std::move(finished))}));
}

void ClosingPopup::callBackAndRemove() {
    // The opener may drop its last hold on the popup from inside the callback.
    engine::RefPtr<ClosingPopup> self(this);
    // The opener is told first, while the popup still has its parent; removal follows.
    callPopupCallback(target, closeCallback, nullptr);
    removeFromParent(true);
}

engine::Sprite* ClosingPopup::addCentredPicture(const std::string& image, const std::string& name) {
    engine::Sprite* picture = engine::Sprite::create(image);
    picture->setName(name);
    picture->setPosition(0.5f * winSize.width, 0.5f * winSize.height);
    addChild(picture);
    return picture;
}

engine::MenuItem* ClosingPopup::addButton(engine::Node* parent, const std::string& image,
                                          engine::Vec2 fraction,
                                          std::function<void(engine::Ref*)> onTap,
                                          const std::string& name, int z) {
    engine::MenuItem* button = engine::MenuItemImage::create(image, image, std::move(onTap));
    button->setName(name);
    const engine::Size size = parent->getContentSize();
    button->setPosition(fraction.x * size.width, fraction.y * size.height);
    engine::Menu* menu = engine::Menu::create({button});
    // With the menu at the origin, the button's position reads directly in the parent's
    // coordinates: fraction 0.5 of a 600-wide parent gives x = 300.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return button;
}
