/*
 * A catalog item for hair that adds a tint and a position to BaseItem and supplies its own two
 * picture paths.
 */
#pragma once

#include "BaseItem.h"

class Hair : public BaseItem {
public:
    static Hair* create();
    static Hair* create(const std::string& name, const std::string& type, const std::string& image,
                        bool locked, engine::Vec2 point, int32_t unlock);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    engine::Color3B tint{0, 0, 0};
    engine::Vec2 position;
};
