/*
 * Declares an earring item that adds a colour to BaseItem and overrides the image paths.
 */
#pragma once

#include "BaseItem.h"

class Earing : public BaseItem {
public:
    static Earing* create();
    static Earing* create(const std::string& name, const std::string& type,
                          const std::string& image, bool locked, engine::Color3B colour,
                          int32_t unlock);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    /* Black until the six-argument create sets it. */
    engine::Color3B tint{0, 0, 0};
};
