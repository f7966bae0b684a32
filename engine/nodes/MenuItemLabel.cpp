/*
 * Makes a menu item out of a single child node, taking its size from that node. Selection shows as
 * a change of the item's scale, disabling as a change of the node's colour, which is saved first
 * and put back on enabling.
 */
#include "nodes/MenuItemLabel.h"

namespace engine {
namespace {

constexpr float kSelectedScale = 1.2f;
constexpr Color3B kDisabledColour{126, 126, 126};

} // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->initWithLabel(label, std::move(callback));
    return autoreleased(item);
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label_) {
        setContentSize(Size());
        return;
    }
    label_->setAnchorPoint(Vec2());
    label_->setPosition(Vec2());
    colour_ = label_->getColor();
    addChild(label_);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Checked after the base call, whose selected callback may have disabled the item.
    if (isEnabled()) setScale(kSelectedScale);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    setScale(1.0f);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this, disabling twice would save the grey as the label's own colour.
    if (enabled == isEnabled()) return;
    if (label_) {
        if (!enabled) colour_ = label_->getColor();
        label_->setColor(enabled ? colour_ : kDisabledColour);
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
