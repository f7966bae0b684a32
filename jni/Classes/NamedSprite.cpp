/*
 * Names and positions the sprite before attaching it, so it joins the parent complete; the parent
 * must not be null.
 */
#include "NamedSprite.h"

#include "nodes/Sprite.h"

engine::Sprite* addNamedSprite(const std::string& image, const std::string& name,
                               engine::Node* parent, int z, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setName(name);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}
