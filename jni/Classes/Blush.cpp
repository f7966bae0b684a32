/*
 * Creates blush items, blank or filled in with name, type, image, lock and position, and derives
 * two picture paths from an item: one for the game and a "_grid" one for the picker.
 */
#include "Blush.h"

Blush* Blush::create() {
    return make<Blush>();
}

Blush* Blush::create(const std::string& name, const std::string& type, const std::string& image,
                     bool locked, engine::Vec2 point, int32_t unlock) {
    Blush* item = create();
    if (!item) return nullptr;
    // Blushes keep no unlock number (it stays 0), unlike the other make-up kinds.
    (void)unlock;
    item->setIdentity(name, type, image, locked, 0);
    item->position = point;
    return item;
}

std::string Blush::getInGameImageName() const {
    return formatName("Grid/Blush/%s.png");
}

std::string Blush::getGridImageName() const {
    return formatName("Grid/Blush/%s_grid.png");
}
