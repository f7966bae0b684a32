#pragma once

#include "BaseItem.h"

// A voice clip; its "images" are the sound file.
class Sound : public BaseItem {
public:
    static Sound* create();
    static Sound* create(const std::string& name, const std::string& type, const std::string& image,
                         bool locked, engine::Vec2 point);

    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;

    engine::Vec2 position;
};
