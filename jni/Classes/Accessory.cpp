/*
 * Makes accessories through the item factory and builds their picture paths from imageName: "hat"
 * gives Grid/Accessories/hat.png in the game and Grid/Accessories/hat_grid.png in the grid.
 */
#include "Accessory.h"

Accessory* Accessory::create() {
    return make<Accessory>();
}

Accessory* Accessory::create(const std::string& name, const std::string& type,
                             const std::string& image, bool locked, engine::Color3B colour,
                             engine::Vec2 point, int32_t unlock) {
    Accessory* item = create();
    // A failed creation is passed on as null before any field is written.
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->tint = colour;
    item->position = point;
    return item;
}

std::string Accessory::getInGameImageName() const {
    return formatName("Grid/Accessories/%s.png");
}

std::string Accessory::getGridImageName() const {
    return formatName("Grid/Accessories/%s_grid.png");
}
