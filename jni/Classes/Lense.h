/*
 * A catalog item for lenses that adds a position to BaseItem and overrides the two picture paths
 * with its own.
 */
#pragma once

#include "BaseItem.h"

class Lense : public BaseItem {
public:
    static Lense* create();
    static Lense* create(const std::string& name, const std::string& type, const std::string& image,
                         bool locked, engine::Vec2 point, int32_t unlock);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    engine::Vec2 position;
};
