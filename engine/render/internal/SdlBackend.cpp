#include "SdlBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "TextureAccess.h"
#include "TextureSlot.h"
#include "TriangleSubdivision.h"
#include "assets/Texture2D.h"
#include "core/Log.h"

namespace engine {

namespace {

uint64_t nextRendererId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColour(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

bool everyVertexOpaque(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].colour.a != 255) return false;
    return true;
}

} // namespace

TextureSlot& slotOf(Texture2D* texture) {
    std::shared_ptr<TextureSlot>& slot = TextureAccess::slot(*texture);
    if (!slot) slot = std::make_shared<TextureSlot>();
    return *slot;
}

SdlBackend::SdlBackend(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), id_(nextRendererId()), width_(width), height_(height) {}

SdlBackend::~SdlBackend() {
    release();
}

void SdlBackend::release() {
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlBackend::beginFrame(Color4B clear) {
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::finishFrame() {
    SDL_RenderFlush(renderer_);
}

std::string SdlBackend::driver() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void SdlBackend::present() {
    SDL_RenderPresent(renderer_);
}

std::shared_ptr<void> SdlBackend::owned(SDL_Texture* sdlTexture) {
    std::weak_ptr<int> alive = alive_;
    return std::shared_ptr<void>(sdlTexture, [alive](void* p) {
        if (!alive.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
}

SDL_Texture* SdlBackend::createUpload(SDL_Surface* image) {
    // A copy of the image in the draw format.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, kDrawFormat, 0);
    SDL_Texture* sdlTexture =
        converted ? SDL_CreateTextureFromSurface(renderer_, converted) : nullptr;
    if (converted) SDL_FreeSurface(converted);
    // Sampled linearly, as sprites are on a phone's GPU: a turned image at the nearest texel
    // shows stair steps along its edges.
    if (sdlTexture) SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    return sdlTexture;
}

bool SdlBackend::fill(const SDL_FRect& /*rect*/, Color4B /*colour*/) {
    return false;
}

bool SdlBackend::drawOwnImage(Texture2D* /*texture*/, const Rect& /*sourcePixels*/,
                              const Rect& /*localRect*/, const AffineTransform& /*world*/,
                              Color4B /*tint*/, BlendMode /*blend*/) {
    return false;
}

TextureSlot& SdlBackend::ownSlot(Texture2D* texture) {
    TextureSlot& slot = slotOf(texture);
    if (slot.rendererId != id_) {
        slot.handle.reset(); // an earlier renderer's copy
        slot.rendererId = id_;
    }
    return slot;
}

SDL_Texture* SdlBackend::uploaded(Texture2D* texture) {
    if (!texture) return nullptr;
    TextureSlot& slot = ownSlot(texture);
    if (slot.handle) return static_cast<SDL_Texture*>(slot.handle.get());
    // An image whose pixels went to an earlier renderer's GPU is decoded again.
    if (TextureAccess::pixelsDropped(*texture)) TextureAccess::restorePixels(*texture);
    if (!texture->getSurface()) return nullptr;
    texture->coverage(); // measured now unless the loader did it
    SDL_Texture* sdlTexture = createUpload(texture->getSurface());
    if (!sdlTexture) {
        log("Renderer: texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    slot.handle = owned(sdlTexture);
    if (!keepsImages()) TextureAccess::dropPixels(*texture);
    return sdlTexture;
}

bool SdlBackend::drawTexture(Texture2D* texture, const Rect& wholeSource, const Rect& wholeLocal,
                             const AffineTransform& world, Color4B tint, BlendMode blend) {
    if (!texture || !prepare(texture)) return false;
    // Only the part of the source that has something to show, and where it lands.
    const ImageCoverage& visible = texture->coverage();
    const auto within = [&](int pad, float& left, float& right, float& top, float& bottom) {
        left = std::max(wholeSource.minX(), float(visible.x - pad));
        right = std::min(wholeSource.maxX(), float(visible.x + visible.w + pad));
        top = std::max(wholeSource.minY(), float(visible.y - pad));
        bottom = std::min(wholeSource.maxY(), float(visible.y + visible.h + pad));
        return right > left && bottom > top;
    };
    float left, right, top, bottom;
    if (!within(0, left, right, top, bottom) || wholeSource.size.width <= 0 ||
        wholeSource.size.height <= 0)
        return false;
    // With a clear texel round it, which filtering mixes into the edge: cut at the last visible
    // texel, a turned or scaled image would end in a hard, stepped edge.
    within(1, left, right, top, bottom);
    const Rect sourcePixels(left, top, right - left, bottom - top);
    const float sx = wholeLocal.size.width / wholeSource.size.width;
    const float sy = wholeLocal.size.height / wholeSource.size.height;
    // Source rows run top down, local y bottom up.
    const Rect localRect(wholeLocal.minX() + (left - wholeSource.minX()) * sx,
                         wholeLocal.maxY() - (bottom - wholeSource.minY()) * sy,
                         (right - left) * sx, (bottom - top) * sy);
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Image rows run top down, world y runs bottom up: the local rectangle's top edge takes the
    // source's first row.
    const float u0 = sourcePixels.minX() / tw, u1 = sourcePixels.maxX() / tw;
    const float v0 = sourcePixels.minY() / th, v1 = sourcePixels.maxY() / th;
    const Vertex quad[5] = {
        {world.apply({localRect.minX(), localRect.maxY()}), tint, {u0, v0}},
        {world.apply({localRect.maxX(), localRect.maxY()}), tint, {u1, v0}},
        {world.apply({localRect.maxX(), localRect.minY()}), tint, {u1, v1}},
        {world.apply({localRect.minX(), localRect.minY()}), tint, {u0, v1}},
        {world.apply(localRect.center()), tint, {(u0 + u1) / 2, (v0 + v1) / 2}},
    };
    // SDL's software renderer turns two triangles forming an axis-aligned rectangle into a blit
    // that loses mirroring and quarter turns; a fan around the centre keeps such quads on the
    // triangle path. Unmirrored upright quads want the blit, turned ones never form a rectangle.
    const bool upright = world.b == 0 && world.c == 0;
    const bool quarterTurned = world.a == 0 && world.d == 0;
    const bool blitSafe = !(upright || quarterTurned) || (upright && world.a * world.d > 0);
    static const int twoTriangles[6] = {0, 1, 2, 0, 2, 3};
    static const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    if (drawOwnImage(texture, sourcePixels, localRect, world, tint, blend)) return true;
    SDL_Texture* sdlTexture = uploaded(texture);
    if (!sdlTexture) return false;
    if (!upright && turnedCopy(sdlTexture, sourcePixels, localRect, world, tint, blend))
        return true;
    if (blitSafe) return submit(texture, quad, 4, twoTriangles, 6, blend, upright);
    return submit(texture, quad, 5, fan, 12, blend, false);
}

bool SdlBackend::turnedCopy(SDL_Texture* sdlTexture, const Rect& sourcePixels,
                            const Rect& localRect, const AffineTransform& world, Color4B tint,
                            BlendMode blend) {
    // SDL rotates a whole image into a scratch surface and blits it several times faster than it
    // rasterises the two triangles, but only for a turn with scaling along the image's own axes,
    // unmirrored, from whole source pixels.
    const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    const bool rigid = std::fabs(world.a * world.c + world.b * world.d) <= 1e-4f * sx * sy &&
                       world.a * world.d - world.b * world.c > 0;
    const SDL_Rect source{
        static_cast<int>(sourcePixels.minX()), static_cast<int>(sourcePixels.minY()),
        static_cast<int>(sourcePixels.size.width), static_cast<int>(sourcePixels.size.height)};
    const bool wholePixels =
        float(source.x) == sourcePixels.minX() && float(source.y) == sourcePixels.minY() &&
        float(source.w) == sourcePixels.size.width && float(source.h) == sourcePixels.size.height;
    if (!rigid || !wholePixels || source.w <= 0 || source.h <= 0) return false;
    const Vec2 centre = world.apply(localRect.center());
    const float w = localRect.size.width * sx, h = localRect.size.height * sy;
    const SDL_FRect target{centre.x - w / 2, static_cast<float>(height_) - centre.y - h / 2, w, h};
    // World turns run counter-clockwise with y up; SDL's run clockwise with y down.
    const double degrees = -std::atan2(world.b, world.a) * 180.0 / M_PI;
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    SDL_RenderCopyExF(renderer_, sdlTexture, &source, &target, degrees, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    return true;
}

bool SdlBackend::drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour) {
    if (world.b == 0 && world.c == 0) {
        // An upright rectangle is a fill: the software renderer blends a fill several times
        // faster than it rasterises the same two triangles (a screen-sized fade went from about
        // 5 ms to well under 1).
        const Vec2 a = world.apply({localRect.minX(), localRect.minY()});
        const Vec2 b = world.apply({localRect.maxX(), localRect.maxY()});
        const float height = static_cast<float>(height_);
        const SDL_FRect rect{std::min(a.x, b.x), height - std::max(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y)};
        if (fill(rect, colour)) return true;
        SDL_SetRenderDrawBlendMode(renderer_,
                                   colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return true;
    }
    const Vertex quad[4] = {
        {world.apply({localRect.minX(), localRect.minY()}), colour, {}},
        {world.apply({localRect.maxX(), localRect.minY()}), colour, {}},
        {world.apply({localRect.maxX(), localRect.maxY()}), colour, {}},
        {world.apply({localRect.minX(), localRect.maxY()}), colour, {}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    return drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Normal);
}

bool SdlBackend::drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                               const int* indices, int indexCount, BlendMode blend) {
    return submit(texture, vertices, count, indices, indexCount, blend, false);
}

bool SdlBackend::submit(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                        int indexCount, BlendMode blend, bool blitted) {
    if (!vertices || count <= 0) return false;
    SDL_Texture* sdlTexture = texture ? uploaded(texture) : nullptr;
    if (texture && !sdlTexture) return false;
    return submitUploaded(texture, sdlTexture, vertices, count, indices, indexCount, blend,
                          blitted);
}

bool SdlBackend::submitUploaded(Texture2D* texture, SDL_Texture* sdlTexture, const Vertex* vertices,
                                int count, const int* indices, int indexCount, BlendMode blend,
                                bool blitted) {
    const float height = static_cast<float>(height_);
    auto& out = vertices_;
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        out[i] = {{v.position.x, height - v.position.y}, sdlColour(v.colour), {v.uv.x, v.uv.y}};
    }
    // Normal blending of fully opaque pixels replaces the frame's pixels, and the software
    // renderer copies far faster than it blends.
    const bool replaces = blend == BlendMode::Normal && (!texture || texture->coverage().opaque) &&
                          everyVertexOpaque(vertices, count);
    const SDL_BlendMode mode = replaces ? SDL_BLENDMODE_NONE : sdlBlend(blend);
    if (sdlTexture) {
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // An upright rectangle is copied, not rasterised; everything else goes through triangles,
    // which must stay small enough for the software rasteriser.
    const int side = texture ? std::max(texture->getPixelsWide(), texture->getPixelsHigh()) : 0;
    if (!blitted && subdivideLargeTriangles(out.data(), count, indices, indexCount,
                                            largestSafeDoubledArea(side), pieces_)) {
        SDL_RenderGeometry(renderer_, sdlTexture, pieces_.data(), static_cast<int>(pieces_.size()),
                           nullptr, 0);
    } else {
        SDL_RenderGeometry(renderer_, sdlTexture, out.data(), count, indices,
                           indices ? indexCount : 0);
    }
    return true;
}

void SdlBackend::setClip(const Rect* worldRect) {
    clipped_ = worldRect != nullptr;
    if (worldRect) clip_ = *worldRect;
    applyClip();
}

void SdlBackend::applyClip() {
    if (!clipped_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clip_;
    const int x0 = static_cast<int>(std::lround(c.minX()));
    const int x1 = static_cast<int>(std::lround(c.maxX()));
    const int top = height_ - static_cast<int>(std::lround(c.maxY()));
    const int bottom = height_ - static_cast<int>(std::lround(c.minY()));
    // SDL treats an empty clip rectangle as no clip, so an empty world clip becomes a pixel
    // outside the frame.
    SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

WindowTarget openWindowTarget(const WindowRequest& request, const std::string& what) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no video: %s", SDL_GetError());
        return {};
    }
    WindowTarget made;
    const SDL_Rect& at = request.place;
    made.window = SDL_CreateWindow(request.title.c_str(), at.x, at.y, at.w, at.h, request.flags);
    if (made.window) made.renderer = request.makeRenderer(made.window);
    if (made.renderer) {
        made.target =
            SDL_CreateTexture(made.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              request.frameWidth, request.frameHeight);
    }
    if (made.target) return made;
    const char* video = SDL_GetCurrentVideoDriver();
    log("Renderer: no %s on the %s video driver: %s", what.c_str(), video ? video : "(none)",
        SDL_GetError());
    if (made.renderer) SDL_DestroyRenderer(made.renderer);
    if (made.window) SDL_DestroyWindow(made.window);
    return {};
}

WindowTargetBackend::WindowTargetBackend(const WindowTarget& parts, int width, int height)
    : SdlBackend(parts.renderer, width, height), window_(parts.window), target_(parts.target) {}

WindowTargetBackend::~WindowTargetBackend() {
    // The target and the uploads go with the renderer, before the window it draws on.
    if (target_) SDL_DestroyTexture(target_);
    release();
    if (window_) SDL_DestroyWindow(window_);
}

void WindowTargetBackend::beginFrame(Color4B clear) {
    SDL_SetRenderTarget(renderer(), target_);
    SdlBackend::beginFrame(clear);
}

void WindowTargetBackend::readFrame(std::vector<Color4B>& rgba) {
    readTargetInto(rgba.data());
}

uint32_t WindowTargetBackend::copyFrame(std::vector<uint32_t>& pixels) {
    // RGBA32 names the byte order, so the words take the same bytes: no second frame to copy.
    readTargetInto(pixels.data());
    return SDL_PIXELFORMAT_RGBA32;
}

void WindowTargetBackend::readTargetInto(void* pixels) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer());
    SDL_SetRenderTarget(renderer(), target_);
    SDL_RenderSetClipRect(renderer(), nullptr);
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels, width() * 4) !=
        0) {
        log("Renderer: reading the frame failed: %s", SDL_GetError());
    }
    SDL_SetRenderTarget(renderer(), previous);
    applyClip();
}

} // namespace engine
