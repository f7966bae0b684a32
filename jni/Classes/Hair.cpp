/*
 * Builds hair items, passing the names and lock to setIdentity and storing the position itself,
 * and derives both picture paths through formatName; the grid picture adds a _grid suffix.
 */
#include "Hair.h"

Hair* Hair::create() {
    return make<Hair>();
}

Hair* Hair::create(const std::string& name, const std::string& type, const std::string& image,
                   bool locked, engine::Vec2 point, int32_t unlock) {
    Hair* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->position = point;
    return item;
}

std::string Hair::getInGameImageName() const {
    return formatName("Grid/Hair/%s.png");
}

std::string Hair::getGridImageName() const {
    return formatName("Grid/Hair/%s_grid.png");
}
