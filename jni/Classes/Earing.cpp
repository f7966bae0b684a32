/*
 * Builds earring items and derives their image paths from the item's name on demand.
 */
#include "Earing.h"

Earing* Earing::create() {
    return make<Earing>();
}

// Returns null if the plain create fails; otherwise identity and lock go to the base and colour
// into tint.
Earing* Earing::create(const std::string& name, const std::string& type, const std::string& image,
                       bool locked, engine::Color3B colour, int32_t unlock) {
    Earing* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->tint = colour;
    return item;
}

std::string Earing::getInGameImageName() const {
    return formatName("Grid/Earings/%s.png");
}

std::string Earing::getGridImageName() const {
    return formatName("Grid/Earings/%s_grid.png");
}
