#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "BlendFill.h"
#include "DrawRules.h"
#include "MappedImage.h"
#include "OpaqueCopy.h"
#include "SdlBackend.h"
#include "TextureAccess.h"
#include "TextureSlot.h"
#include "assets/Texture2D.h"
#include "assets/TextureCache.h"
#include "core/Log.h"

namespace engine {

namespace {

// Two triangles (b, b + 1, b + 2) and (b, b + 2, b + 3) over a parallelogram of one colour that
// shows an upright rectangle of the texture, as particles and images are made of.
bool isMappableQuad(const Vertex* vertices, int count, const int* indices) {
    static const int pattern[6] = {0, 1, 2, 0, 2, 3};
    const int b = indices[0];
    if (b < 0 || b + 3 >= count) return false;
    for (int k = 0; k < 6; ++k)
        if (indices[k] != b + pattern[k]) return false;
    const Vertex* q = vertices + b;
    const uint32_t colour = packed(q[0].colour);
    for (int k = 1; k < 4; ++k)
        if (packed(q[k].colour) != colour) return false;
    if (q[0].uv.y != q[1].uv.y || q[2].uv.y != q[3].uv.y || q[0].uv.x != q[3].uv.x ||
        q[1].uv.x != q[2].uv.x)
        return false;
    const float gapX = q[0].position.x + q[2].position.x - q[1].position.x - q[3].position.x;
    const float gapY = q[0].position.y + q[2].position.y - q[1].position.y - q[3].position.y;
    const float extent =
        std::fabs(q[2].position.x - q[0].position.x) + std::fabs(q[2].position.y - q[0].position.y);
    return std::fabs(gapX) + std::fabs(gapY) <= 1e-3f * (1 + extent);
}

// Whether SDL's copy of the image's pixels is exactly what a GPU draws: upright, unmirrored,
// unscaled, on whole pixels, opaque and untinted (every texel lands on one pixel and replaces it).
bool exactCopy(const Rect& source, const Rect& local, const AffineTransform& world, Color4B tint,
               BlendMode blend, bool opaque) {
    if (world.b != 0 || world.c != 0 || world.a != 1 || world.d != 1) return false;
    if (!opaque || packed(tint) != 0xFFFFFFFF || blend != BlendMode::Normal) return false;
    const float x = world.tx + local.minX(), y = world.ty + local.minY();
    return local.size.width == source.size.width && local.size.height == source.size.height &&
           x == std::floor(x) && y == std::floor(y);
}

// SDL's software renderer drawing into an ARGB8888 surface of the frame size, which needs no
// display. The frame being at hand, the pixel loops SDL does slowly are done here (the mapped
// image, the opaque copy, the blended fill), straight from each image's own pixels: an image is
// held once, and a new one costs no upload (SDL would clear a new texture, then copy the image
// into it).
class OffscreenBackend final : public SdlBackend {
public:
    OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer)
        : SdlBackend(renderer, surface->w, surface->h), surface_(surface) {
        // Images decoded from now on come in the draw format, which the copy and the mapped loop
        // read fastest.
        TextureCache::getInstance()->setImageFormat(kDrawFormat);
    }

    ~OffscreenBackend() override {
        TextureCache::getInstance()->setImageFormat(SDL_PIXELFORMAT_RGBA32);
        release();
        SDL_FreeSurface(surface_);
    }

    bool drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                       int indexCount, BlendMode blend) override {
        if (mappedQuads(texture, vertices, count, indices, indexCount, blend)) return true;
        return SdlBackend::drawTriangles(texture, vertices, count, indices, indexCount, blend);
    }

    void readFrame(std::vector<Color4B>& rgba) override {
        SDL_RenderFlush(renderer());
        if (SDL_ConvertPixels(width(), height(), surface_->format->format, surface_->pixels,
                              surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                              width() * 4) != 0) {
            log("Renderer: reading the frame failed: %s", SDL_GetError());
        }
    }

    uint32_t copyFrame(std::vector<uint32_t>& pixels) override {
        // The frame is copied as it is; the shot writer's encoder takes its format.
        for (int y = 0; y < height(); ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width()],
                        static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<size_t>(width()) * 4);
        return surface_->format->format;
    }

protected:
    // Nothing to upload: only what the draws read is made sure of. SDL gets a copy of its own
    // only for the triangles drawn through it.
    bool prepare(Texture2D* texture) override {
        ownSlot(texture);
        if (TextureAccess::pixelsDropped(*texture)) TextureAccess::restorePixels(*texture);
        if (!texture->getSurface()) return false;
        texture->coverage(); // measured now unless the loader did it
        return true;
    }

    bool fill(const SDL_FRect& rect, Color4B colour) override {
        // Once what is queued is drawn, fill here the pixels whose centres the rectangle covers,
        // as a GPU does (SDL would cut the edges down to whole pixels).
        SDL_RenderFlush(renderer());
        const int x0 = static_cast<int>(std::ceil(rect.x - 0.5f));
        const int y0 = static_cast<int>(std::ceil(rect.y - 0.5f));
        SDL_Rect pixels{x0, y0, static_cast<int>(std::ceil(rect.x + rect.w - 0.5f)) - x0,
                        static_cast<int>(std::ceil(rect.y + rect.h - 0.5f)) - y0};
        if (!drawRules().subPixel) {
            // Whole pixels, as SDL cut the rectangle: its edges truncated, never empty.
            pixels = {static_cast<int>(rect.x), static_cast<int>(rect.y),
                      std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
        }
        SDL_Rect bounds{0, 0, width(), height()};
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer(), &clip);
        if (!SDL_RectEmpty(&clip)) SDL_IntersectRect(&bounds, &clip, &bounds);
        if (!SDL_IntersectRect(&pixels, &bounds, &pixels)) return true;
        if (colour.a == 255) {
            SDL_FillRect(surface_, &pixels,
                         SDL_MapRGBA(surface_->format, colour.r, colour.g, colour.b, 255));
        } else {
            blendFillArgb(surface_, pixels, colour);
        }
        return true;
    }

    bool drawOwnImage(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                      const AffineTransform& world, Color4B tint, BlendMode blend) override {
        // Only a copy SDL makes exactly as a GPU would is left to it; everything else is filtered
        // and blended here as a GPU does. Texel (u, v) lands on local (left + u sx, top - v sy),
        // rows down the local rectangle, and world y runs up the frame.
        if (exactCopy(sourcePixels, localRect, world, tint, blend, texture->coverage().opaque))
            return copyExactly(texture, sourcePixels, localRect, world);
        const float sx = localRect.size.width / sourcePixels.size.width;
        const float sy = localRect.size.height / sourcePixels.size.height;
        const AffineTransform sourceToLocal{sx,
                                            0,
                                            0,
                                            -sy,
                                            localRect.minX() - sourcePixels.minX() * sx,
                                            localRect.maxY() + sourcePixels.minY() * sy};
        const AffineTransform worldToFrame{1, 0, 0, -1, 0, static_cast<float>(height())};
        const SDL_Rect clip = flushedClip();
        const uint8_t* tiles = tilesOf(texture);
        drawMappedImage(surface_, clip, texture->getSurface(), tiles, sourcePixels,
                        worldToFrame.concat(world.concat(sourceToLocal)), tint,
                        blend == BlendMode::Additive);
        return true;
    }

private:
    // A list of quads of one colour each (particles), drawn the way turned images are; false,
    // with nothing drawn, when the list is not made of such quads.
    bool mappedQuads(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                     int indexCount, BlendMode blend) {
        if (!texture || !indices || indexCount <= 0 || indexCount % 6 != 0) return false;
        for (int i = 0; i < indexCount; i += 6)
            if (!isMappableQuad(vertices, count, indices + i)) return false;
        if (!prepare(texture)) return false;
        const SDL_Rect clip = flushedClip();
        const uint8_t* tiles = tilesOf(texture);
        const float tw = static_cast<float>(texture->getPixelsWide());
        const float th = static_cast<float>(texture->getPixelsHigh());
        const float frameHeight = static_cast<float>(height());
        for (int i = 0; i < indexCount; i += 6) {
            const Vertex* q = vertices + indices[i];
            // Texel u runs from corner 0 to corner 1, v from corner 0 to corner 3.
            const float u0 = q[0].uv.x * tw, u1 = q[1].uv.x * tw;
            const float v0 = q[0].uv.y * th, v3 = q[3].uv.y * th;
            if (u0 == u1 || v0 == v3 || q[0].colour.a == 0) continue;
            const Vec2 f0{q[0].position.x, frameHeight - q[0].position.y};
            const Vec2 f1{q[1].position.x, frameHeight - q[1].position.y};
            const Vec2 f3{q[3].position.x, frameHeight - q[3].position.y};
            AffineTransform toFrame;
            toFrame.a = (f1.x - f0.x) / (u1 - u0);
            toFrame.b = (f1.y - f0.y) / (u1 - u0);
            toFrame.c = (f3.x - f0.x) / (v3 - v0);
            toFrame.d = (f3.y - f0.y) / (v3 - v0);
            toFrame.tx = f0.x - toFrame.a * u0 - toFrame.c * v0;
            toFrame.ty = f0.y - toFrame.b * u0 - toFrame.d * v0;
            const Rect source(std::min(u0, u1), std::min(v0, v3), std::fabs(u1 - u0),
                              std::fabs(v3 - v0));
            drawMappedImage(surface_, clip, texture->getSurface(), tiles, source, toFrame,
                            q[0].colour, blend == BlendMode::Additive);
        }
        return true;
    }

    // An exact copy (exactCopy) from whole texels; false leaves one from parts of texels to SDL.
    bool copyExactly(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                     const AffineTransform& world) {
        const SDL_Rect source{
            static_cast<int>(sourcePixels.minX()), static_cast<int>(sourcePixels.minY()),
            static_cast<int>(sourcePixels.size.width), static_cast<int>(sourcePixels.size.height)};
        if (float(source.x) != sourcePixels.minX() || float(source.y) != sourcePixels.minY() ||
            float(source.w) != sourcePixels.size.width ||
            float(source.h) != sourcePixels.size.height)
            return false;
        const SDL_Rect clip = flushedClip();
        // World y runs up the frame: the local rectangle's top edge is the first row.
        const int x = static_cast<int>(world.tx + localRect.minX());
        const int top = height() - static_cast<int>(world.ty + localRect.maxY());
        copyOpaqueImage(surface_, clip, texture->getSurface(), source, x, top);
        return true;
    }

    // Flushes what SDL has queued (it lies under what comes now) and gives the clip in force.
    SDL_Rect flushedClip() {
        SDL_RenderFlush(renderer());
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer(), &clip);
        if (SDL_RectEmpty(&clip)) clip = {0, 0, width(), height()};
        return clip;
    }

    // The texture's clear tiles, scanned on its first mapped draw.
    static const uint8_t* tilesOf(Texture2D* texture) {
        std::vector<uint8_t>& tiles = slotOf(texture).shownTiles;
        if (tiles.empty()) tiles = shownTiles(texture->getSurface());
        return tiles.data();
    }

    SDL_Surface* surface_;
};

} // namespace

std::unique_ptr<RenderBackend> makeOffscreenBackend(const FrameRequest& request) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, request.frameWidth, request.frameHeight, 32, kDrawFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("Renderer: no offscreen renderer: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<OffscreenBackend>(surface, renderer);
}

} // namespace engine
