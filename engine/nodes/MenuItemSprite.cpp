/*
 * Shows one of up to three child nodes, chosen from the enabled and selected flags of the base
 * class. Each setter and state change ends in updateImages, which works out the choice afresh, so
 * the flags must be changed before it runs. MenuItemImage only builds the nodes from files and
 * leaves the rest to MenuItemSprite.
 */
#include "nodes/MenuItemSprite.h"

#include "nodes/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    item->initWithNodes(normal, selected, disabled, std::move(callback));
    return autoreleased(item);
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled,
                                   Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three members, so the checks after the assignment see the
// new state. With A as normal and selected image, setting the selected one to B keeps A as a
// child; replacing the normal one as well then removes A.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    Node* old = slot;
    slot = image;
    // One node may fill several slots (the same sprite for normal and selected): it stays a
    // child while any slot holds it.
    if (old && old != normal_ && old != selectedImage_ && old != disabled_) removeChild(old, true);
    // A node that already fills another slot is a child by now and must not be added twice.
    if (image && image->getParent() != this) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only this image sets the size and so the hit area of rect(); a larger selected image does
    // not widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

Node* MenuItemSprite::visibleImage() const {
    // Being disabled outranks being selected, so an item disabled under the finger drops its
    // selected image.
    if (!isEnabled() && disabled_) return disabled_;
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_;
    return normal_;
}

void MenuItemSprite::updateImages() {
    Node* shown = visibleImage();
    // Compares nodes, not slots, so a node shared by two slots stays visible if either is the one
    // shown.
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    item->initWithNodes(
        Sprite::create(normalFile), selectedFile.empty() ? nullptr : Sprite::create(selectedFile),
        disabledFile.empty() ? nullptr : Sprite::create(disabledFile), std::move(callback));
    return autoreleased(item);
}

} // namespace engine
