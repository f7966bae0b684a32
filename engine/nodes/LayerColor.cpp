/*
 * Paints a rectangle of one colour, as large as the node's content size. The colour is not kept
 * here: initialisation splits it into the node's colour and opacity, and draw joins the two again,
 * so a later change to either shows in the next draw.
 */
#include "nodes/LayerColor.h"

#include "core/Director.h"
#include "render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) return autoreleased(layer);
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // The alpha goes into the opacity: Color4B(255, 0, 0, 128) becomes colour (255, 0, 0) and
    // opacity 128.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    const Color3B& c = getColor();
    const Size& size = getContentSize();
    renderer.drawRect(Rect(0, 0, size.width, size.height), world,
                      Color4B(c.r, c.g, c.b, getOpacity()));
}

} // namespace engine
