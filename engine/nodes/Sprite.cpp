/*
 * Draws a rectangle of a texture over the node's content area. The create functions all end in
 * initWithTexture, and changes of texture or rectangle pass through setTextureRect, which keeps
 * the content size equal to the rectangle's size. At draw time the rectangle is scaled from points
 * to pixels and flips are folded into the transform.
 */
#include "nodes/Sprite.h"

#include "assets/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createWithTexture(nullptr);
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance()->addImage(file));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gives an empty rectangle, so the sprite exists with size 0x0.
    const Size size = texture ? texture->getContentSize() : Size();
    return createWithTexture(texture, Rect(Vec2(), size));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        return nullptr;
    }
    return autoreleased(sprite);
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(Rect(Vec2(), texture ? texture->getContentSize() : Size()));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

Color4B Sprite::getTint() const {
    const Color3B& c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

AffineTransform Sprite::drawTransform(const AffineTransform& world) const {
    if (!flipX_ && !flipY_) return world;
    const Size& size = getContentSize();
    // Flipping maps x to width - x: at width 100, point 10 lands on 90. The shift by the size
    // keeps the mirrored image inside the sprite's own area.
    AffineTransform mirror;
    if (flipX_) {
        mirror.a = -1;
        mirror.tx = size.width;
    }
    if (flipY_) {
        mirror.d = -1;
        mirror.ty = size.height;
    }
    return world.concat(mirror);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || texture_->isEmpty() || getOpacity() == 0) return;
    const float scale = texture_->getPixelsPerPoint();
    // The source follows the texture rectangle and the target the content size, so setting another
    // content size afterwards stretches the image.
    const Rect source(rect_.origin * scale, rect_.size * scale);
    renderer.drawTexture(texture_, source, Rect(Vec2(), getContentSize()), drawTransform(world),
                         getTint(), blend_);
}

} // namespace engine
