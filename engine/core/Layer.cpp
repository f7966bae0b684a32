/*
 * Builds a window-sized layer placed by its bottom-left origin, while its centred anchor remains
 * the pivot for scale and rotation; a failed init deletes it and yields null.
 */
#include "core/Layer.h"

#include "core/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) return autoreleased(layer);
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    Node::onEnter();
}

void Layer::onExit() {
    Node::onExit();
}

} // namespace engine
