#pragma once

#include "BaseItem.h"

// A character; imageName is her number ("1".."4").
class Customer : public BaseItem {
public:
    static Customer* create();
    // The point is accepted for symmetry with the other items and not kept.
    static Customer* create(const std::string& name, const std::string& type,
                            const std::string& image, bool locked, engine::Vec2 point,
                            int32_t unlock);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    std::string getEyesImageName() const;
    std::string getCloseEyesImageName() const;
    std::string getDressImageName() const;
    std::string getHairImageName() const;
};
