/*
 * Draws part of a sprite's texture as a progress bar. The setters only clamp and store their
 * values; draw asks visibleFraction for the shown part each time and maps it twice, to texture
 * pixels for the source and to content space for the target. The sprite is not added as a child:
 * it only supplies the texture, rectangle, tint and blend mode.
 */
#include "nodes/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    return autoreleased(timer);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// The size is copied at this moment, so a sprite whose rectangle changes later has to be set again
// for the bar to take its new size.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressTimer::visibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Along each axis the bar spans 1 where the rate is 0 and the percentage where it is 1,
    // centred on the midpoint and pushed back inside the sprite.
    const auto span = [alpha](float mid, float rate) {
        // At 25 percent with rate 1, half is 0.125: midpoint 0.5 gives 0.375..0.625, while
        // midpoint 0 gives -0.125..0.125, which is pushed up to 0..0.25. With rate 0, half is 0.5
        // and the result is 0..1 for any midpoint.
        const float half = ((1 - rate) + alpha * rate) / 2;
        float low = mid - half, high = mid + half;
        if (low < 0) {
            high -= low;
            low = 0;
        }
        if (high > 1) {
            low -= high - 1;
            high = 1;
        }
        // Pushing high back to 1 can leave low a rounding error below 0.
        return std::pair<float, float>(std::max(0.0f, low), high);
    };
    const auto [x0, x1] = span(midpoint_.x, rate_.x);
    const auto [y0, y1] = span(midpoint_.y, rate_.y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || texture->isEmpty()) return;
    const Rect part = visibleFraction();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const Size size = getContentSize();
    const Rect& rect = sprite_->getTextureRect();
    // Converts points to pixels. For a bar filling the bottom quarter, maxY is 0.25, so the source
    // starts three quarters of the way down the rectangle.
    const float scale = texture->getPixelsPerPoint();
    // Image rows run top down: the bar's top edge is the source's first row.
    const Rect source((rect.minX() + part.minX() * rect.size.width) * scale,
                      (rect.minY() + (1 - part.maxY()) * rect.size.height) * scale,
                      part.size.width * rect.size.width * scale,
                      part.size.height * rect.size.height * scale);
    const Rect local(part.minX() * size.width, part.minY() * size.height,
                     part.size.width * size.width, part.size.height * size.height);
    Color4B tint = sprite_->getTint();
    // The tint already holds the sprite's own opacity; the timer's is multiplied in, so 128 and
    // 128 give 64.
    tint.a = uint8_t(tint.a * getOpacity() / 255);
    renderer.drawTexture(texture, source, local, world, tint, sprite_->getBlendMode());
}

} // namespace engine
