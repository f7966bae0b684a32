/*
 * Declares an item that adds a position and a tint to the common item data and names its own two
 * pictures.
 */
#pragma once

#include "BaseItem.h"

class Accessory : public BaseItem {
public:
    static Accessory* create();
    static Accessory* create(const std::string& name, const std::string& type,
                             const std::string& image, bool locked, engine::Color3B colour,
                             engine::Vec2 point, int32_t unlock);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    engine::Vec2 position;
    /* Stays black for an item made by create() without arguments. */
    engine::Color3B tint{0, 0, 0};
};
