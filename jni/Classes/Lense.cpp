/*
 * Builds lens items in two steps, an empty object and then its identity and position, and forms
 * the worn and grid picture paths from one name pattern under Grid/Lenses.
 */
#include "Lense.h"

Lense* Lense::create() {
    return make<Lense>();
}

Lense* Lense::create(const std::string& name, const std::string& type, const std::string& image,
                     bool locked, engine::Vec2 point, int32_t unlock) {
    Lense* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->position = point;
    return item;
}

std::string Lense::getInGameImageName() const {
    return formatName("Grid/Lenses/%s.png");
}

std::string Lense::getGridImageName() const {
    return formatName("Grid/Lenses/%s_grid.png");
}
