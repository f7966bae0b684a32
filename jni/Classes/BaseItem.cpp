/*
 * Holds the common part of all items: identity fields, empty default picture names and the
 * formatter that derived classes use for theirs.
 */
#include "BaseItem.h"

#include <cstdio>

BaseItem* BaseItem::create() {
    return make<BaseItem>();
}

// A derived init() that returns false makes the factory delete the item and return null.
bool BaseItem::init() {
    unlockNumber = 0;
    return true;
}

std::string BaseItem::getInGameImageName() const {
    return std::string();
}

std::string BaseItem::getGridImageName() const {
    return std::string();
}

std::string BaseItem::formatName(const char* format) const {
    // The first call only measures. "Grid/Accessories/%s.png" with "hat" needs 24 characters, so
    // the buffer gets 25 for the terminator, which resize then drops.
    const int length = std::snprintf(nullptr, 0, format, imageName.c_str());
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, imageName.c_str());
    text.resize(static_cast<size_t>(length));
    return text;
}

void BaseItem::setIdentity(const std::string& name, const std::string& type,
                           const std::string& image, bool isLocked, int32_t unlock) {
    itemName = name;
    typeName = type;
    imageName = image;
    locked = isLocked;
    unlockNumber = unlock;
}
