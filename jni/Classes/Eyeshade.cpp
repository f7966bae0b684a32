/*
 * Builds eye shadow items and derives their image paths, the grid picture differing by its _grid
 * ending.
 */
#include "Eyeshade.h"

Eyeshade* Eyeshade::create() {
    return make<Eyeshade>();
}

// Returns null if the plain create fails, before any field is touched; point is stored unchanged
// as the item's position.
Eyeshade* Eyeshade::create(const std::string& name, const std::string& type,
                           const std::string& image, bool locked, engine::Vec2 point,
                           int32_t unlock) {
    Eyeshade* item = create();
    if (!item) return nullptr;
    item->setIdentity(name, type, image, locked, unlock);
    item->position = point;
    return item;
}

std::string Eyeshade::getInGameImageName() const {
    return formatName("Grid/EyeShades/%s.png");
}

std::string Eyeshade::getGridImageName() const {
    return formatName("Grid/EyeShades/%s_grid.png");
}
