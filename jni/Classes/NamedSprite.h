#pragma once

#include <string>

#include "core/Geometry.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// A sprite of `image` called `name`, placed at `position` and added to `parent` at depth `z`:
// the way every scene puts its named parts on screen.
engine::Sprite* addNamedSprite(const std::string& image, const std::string& name,
                               engine::Node* parent, int z, engine::Vec2 position);
