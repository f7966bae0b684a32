/*
 * Draws a texture stretched over a node's content size, and makes a checkerboard texture to show
 * with it. create() centres the anchor, so a quad is placed and turned about its middle.
 */
#include "TexturedQuad.h"

#include <SDL.h>

using namespace engine;

TexturedQuad* TexturedQuad::create(Texture2D* texture, Size size, BlendMode blend) {
    auto* quad = new TexturedQuad();
    quad->init();
    quad->texture_ = texture;
    quad->blend_ = blend;
    quad->setContentSize(size);
    quad->setAnchorPoint(Vec2(0.5f, 0.5f));
    return autoreleased(quad);
}

void TexturedQuad::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    const Color3B c = getColor();
    const Size size = getContentSize();
    renderer.drawTexture(
        texture_, Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
        Rect(0, 0, size.width, size.height), world, {c.r, c.g, c.b, getOpacity()}, blend_);
}

Texture2D* makeChecker(int cells, Color4B a, Color4B b) {
    const int side = cells * 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Texture2D::createWithSurface(nullptr, 1);
    for (int y = 0; y < side; ++y) {
        // Rows are found through pitch, which counts bytes and may include padding. RGBA32 fixes
        // the byte order as r, g, b, a, so Color4B must be laid out the same way.
        auto* row = reinterpret_cast<Color4B*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x)
            row[x] = ((x / 8 + y / 8) % 2) ? a : b;
    }
    return Texture2D::createWithSurface(s, 1);
}
