/*
 * Builds lipstick items, either empty or filled with identity and position, and forms their
 * picture paths under Grid/Lipstick; the filled form returns null when the object cannot be made,
 * before touching any field.
 */
#include "Lipstick.h"

Lipstick* Lipstick::create() {
    return make<Lipstick>();
}

Lipstick* Lipstick::create(const std::string& name, const std::string& type,
                           const std::string& image, bool locked, engine::Vec2 point,
                           int32_t unlock) {
    Lipstick* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->position = point;
    return item;
}

std::string Lipstick::getInGameImageName() const {
    return formatName("Grid/Lipstick/%s.png");
}

std::string Lipstick::getGridImageName() const {
    return formatName("Grid/Lipstick/%s_grid.png");
}
