#include "render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <unordered_set>

#include "MappedImage.h"
#include "ShotWriter.h"
#include "TextureSlot.h"
#include "TriangleSubdivision.h"
#include "assets/PngWriter.h"
#include "assets/Texture2D.h"
#include "core/Log.h"

namespace engine {

struct Renderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // offscreen frame
    SDL_Texture* target = nullptr;  // window frame, copied to the window on present
    bool linear = false;
    uint64_t id = 0;
    // Expires with the renderer, so textures freed later do not touch a destroyed SDL renderer.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<SDL_Vertex> vertices; // scratch, reused every call
    std::vector<SDL_Vertex> pieces;   // scratch for subdivided triangles
    // Offscreen: the textures whose image is this renderer's copy of it (Texture2D::lendPixels).
    std::shared_ptr<std::unordered_set<Texture2D*>> lenders =
        std::make_shared<std::unordered_set<Texture2D*>>();
    // The frame and its state.
    int width = 0, height = 0;
    bool inFrame = false;
    int drawCalls = 0;
    int lastDrawCalls = 0;
    std::vector<Rect> clips;
    std::vector<std::string> pendingShots;
    uint64_t completedFrames = 0;
    std::vector<unsigned char> lastPng; // the PNG of the frame completedFrames was at pngFrame
    uint64_t pngFrame = 0;
    std::unique_ptr<ShotWriter> shotWriter;

    ~Impl() {
        shotWriter.reset(); // the queued shots are written before the SDL renderer goes
        // The copies go with the renderer; the textures that outlive it keep their pixels, each
        // copy freed as soon as its texture holds its own (not all of them twice at once).
        const std::unordered_set<Texture2D*> lent = std::move(*lenders);
        lenders.reset();
        for (Texture2D* texture : lent) {
            texture->ownPixels();
            TextureSlot& slot = *texture->rendererSlot();
            slot.lent.reset();
            slot.tinted.reset();
            slot.handle.reset();
        }
        alive.reset();
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

void applyClip(Renderer::Impl& impl);
// blitted: an upright, unmirrored textured rectangle that SDL copies instead of rasterising.
void submit(Renderer::Impl& impl, Texture2D* texture, const Vertex* vertices, int count,
            const int* indices, int indexCount, BlendMode blend, bool blitted);
// The same with the texture's upload (or a tinted copy of it) already at hand.
void submitUploaded(Renderer::Impl& impl, Texture2D* texture, SDL_Texture* sdlTexture,
                    const Vertex* vertices, int count, const int* indices, int indexCount,
                    BlendMode blend, bool blitted);
// Offscreen: draws an image SDL cannot copy upright by mapping each covered pixel back to
// its texel.
void drawMapped(Renderer::Impl& impl, Texture2D* texture, const Rect& sourcePixels,
                const Rect& localRect, const AffineTransform& world, Color4B tint, BlendMode blend);
// Offscreen: draws a list of quads of one colour each (particles) the same way; false, with
// nothing drawn, when the list is not made of such quads.
bool mappedQuads(Renderer::Impl& impl, Texture2D* texture, const Vertex* vertices, int count,
                 const int* indices, int indexCount, BlendMode blend);
// Flushes what is queued and gives the clip in force and the texture's clear tiles.
const uint8_t* prepareMapped(Renderer::Impl& impl, Texture2D* texture, SDL_Rect& clip);
// Draws a turned image as one rotated copy; false when the transform does not allow it.
bool turnedCopy(Renderer::Impl& impl, SDL_Texture* sdlTexture, const Rect& sourcePixels,
                const Rect& localRect, const AffineTransform& world, Color4B tint, BlendMode blend);
// The frames asked for during the frame that just ended, to the shot writer (the window's
// frame is read back through the renderer).
void flushPendingShots(Renderer& renderer, Renderer::Impl& impl);

uint64_t nextRendererId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// SDL's software blitters blend and modulate ARGB8888 onto ARGB8888 about a quarter faster than
// RGBA, so the offscreen frame and every upload use it; readFrame hands back RGBA.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool everyVertexOpaque(const Vertex* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].colour.a != 255) return false;
    return true;
}

// A translucent fill of an ARGB8888 rectangle with a GPU's blend arithmetic (c = s a + d (1 - a)
// per channel, the alpha as A = a + A (1 - a), rounded once to 8 bits), byte by byte in a loop
// the compiler vectorises: a screen-sized translucent fill (a camera flash, a fade) is the busiest
// thing some frames draw. An opaque colour simply replaces the pixels.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3"))) // GCC vectorises only from -O3; clang does at -O2
#endif
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, Color4B colour) {
    const unsigned inva = 255u - colour.a;
    // Little-endian ARGB8888: blue, green, red, alpha in memory; the alpha's source is 255.
    const uint16_t add[4] = {uint16_t(colour.b * colour.a), uint16_t(colour.g * colour.a),
                             uint16_t(colour.r * colour.a), uint16_t(255 * colour.a)};
    const int bytes = rect.w * 4;
    std::vector<uint16_t> pattern(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        pattern[static_cast<size_t>(i)] = add[i & 3];
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + rect.x * 4;
        for (int i = 0; i < bytes; ++i) {
            // x / 255 rounded to nearest, exactly for x <= 255 * 255.
            const unsigned x = row[i] * inva + pattern[static_cast<size_t>(i)] + 128;
            row[i] = static_cast<uint8_t>((x + (x >> 8)) >> 8);
        }
    }
}

SDL_Color sdlColour(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int frameWidth,
                                                 int frameHeight, int windowWidth,
                                                 int windowHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no video: %s", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         windowWidth > 0 ? windowWidth : frameWidth,
                         windowHeight > 0 ? windowHeight : frameHeight, SDL_WINDOW_RESIZABLE);
    if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (impl->renderer) {
        // Mouse positions come back in frame pixels, and the frame keeps its aspect in the window.
        SDL_RenderSetLogicalSize(impl->renderer, frameWidth, frameHeight);
        impl->target = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_TARGET, frameWidth, frameHeight);
    }
    if (!impl->target) {
        log("Renderer: no window renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), frameWidth, frameHeight));
}

std::unique_ptr<Renderer> Renderer::create(const std::string& backend, const std::string& title,
                                           int frameWidth, int frameHeight, int, int) {
    if (backend == "offscreen") return createOffscreen(frameWidth, frameHeight);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengles2") == 0)
            index = i;
    }
    auto impl = std::make_unique<Impl>();
    impl->window =
        SDL_CreateWindow(title.c_str(), 0, 0, frameWidth, frameHeight, SDL_WINDOW_HIDDEN);
    if (impl->window)
        impl->renderer = SDL_CreateRenderer(impl->window, index,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (impl->renderer) {
        impl->target = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_TARGET, frameWidth, frameHeight);
        impl->linear = true;
    }
    if (!impl->target) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), frameWidth, frameHeight));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, kDrawFormat);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        log("Renderer: no offscreen renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl), frameWidth, frameHeight));
}

Renderer::Renderer(std::unique_ptr<Impl> impl, int width, int height) : impl_(std::move(impl)) {
    impl_->width = width;
    impl_->height = height;
    impl_->shotWriter = std::make_unique<ShotWriter>();
    impl_->id = nextRendererId();
}

Renderer::~Renderer() = default;

int Renderer::frameWidth() const {
    return impl_->width;
}

int Renderer::frameHeight() const {
    return impl_->height;
}

int Renderer::drawCallCount() const {
    return impl_->lastDrawCalls;
}

void Renderer::finishShots() {
    impl_->shotWriter->finish();
}

SDL_Window* Renderer::window() const {
    return impl_->window;
}

void Renderer::beginFrame(Color4B clear) {
    if (impl_->target) SDL_SetRenderTarget(impl_->renderer, impl_->target);
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(impl_->renderer);
    impl_->drawCalls = 0;
    impl_->inFrame = true;
}

void Renderer::endFrame() {
    if (!impl_->inFrame) return;
    impl_->inFrame = false;
    impl_->clips.clear();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->lastDrawCalls = impl_->drawCalls;
    ++impl_->completedFrames;
    if (impl_->target) {
        SDL_SetRenderTarget(impl_->renderer, nullptr);
        SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(impl_->renderer);
        SDL_RenderCopy(impl_->renderer, impl_->target, nullptr, nullptr);
    } else {
        SDL_RenderFlush(impl_->renderer);
    }
    flushPendingShots(*this, *impl_);
    SDL_RenderPresent(impl_->renderer);
}

namespace {

// Expires with the renderer, so textures freed later do not touch a destroyed SDL renderer.
std::shared_ptr<void> owned(Renderer::Impl& impl, SDL_Texture* sdlTexture) {
    std::weak_ptr<int> alive = impl.alive;
    return std::shared_ptr<void>(sdlTexture, [alive](void* p) {
        if (!alive.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
}

// A copy of the image in the draw format.
SDL_Texture* copiedUpload(Renderer::Impl& impl, SDL_Surface* image) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, kDrawFormat, 0);
    SDL_Texture* sdlTexture =
        converted ? SDL_CreateTextureFromSurface(impl.renderer, converted) : nullptr;
    if (converted) SDL_FreeSurface(converted);
    return sdlTexture;
}

// Offscreen, the software renderer's texture is a surface in memory like the image: the image is
// converted into it once, and `view` shows its pixels, to stand for the image from then on (the
// mapped loop reads it, a tinted copy is made from it), so every drawn image is held once
// instead of twice. Its pointer stays valid until the texture goes: a locked streaming texture of
// the software renderer hands out its own pixels.
SDL_Texture* sharedUpload(Renderer::Impl& impl, SDL_Surface* image, SDL_Surface*& view) {
    SDL_Texture* sdlTexture = SDL_CreateTexture(impl.renderer, kDrawFormat,
                                                SDL_TEXTUREACCESS_STREAMING, image->w, image->h);
    if (!sdlTexture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdlTexture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(sdlTexture);
        return copiedUpload(impl, image);
    }
    const int converted =
        SDL_ConvertPixels(image->w, image->h, image->format->format, image->pixels, image->pitch,
                          kDrawFormat, pixels, pitch);
    SDL_UnlockTexture(sdlTexture);
    if (converted != 0) {
        SDL_DestroyTexture(sdlTexture);
        return copiedUpload(impl, image);
    }
    view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image->w, image->h, 32, pitch, kDrawFormat);
    return sdlTexture;
}

// The texture's slot, made on its first use by a renderer.
TextureSlot& slotOf(Texture2D* texture) {
    std::shared_ptr<TextureSlot>& slot = texture->rendererSlot();
    if (!slot) slot = std::make_shared<TextureSlot>();
    return *slot;
}

// The renderer's copy of a texture, uploaded from its surface the first time this renderer uses it.
SDL_Texture* uploaded(Renderer::Impl& impl, Texture2D* texture) {
    if (!texture || !texture->getSurface()) return nullptr;
    TextureSlot& slot = slotOf(texture);
    if (slot.rendererId == impl.id && slot.handle)
        return static_cast<SDL_Texture*>(slot.handle.get());
    texture->coverage(); // measured now unless the loader did it
    SDL_Surface* view = nullptr;
    SDL_Texture* sdlTexture = impl.surface ? sharedUpload(impl, texture->getSurface(), view)
                                           : copiedUpload(impl, texture->getSurface());
    if (!sdlTexture) {
        log("Renderer: texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    // An earlier renderer's copy goes now: the image must not be a view of it.
    if (!view) texture->ownPixels();
    if (impl.linear) SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    slot.lent.reset();
    slot.handle = owned(impl, sdlTexture);
    slot.tinted.reset();
    slot.rendererId = impl.id;
    if (view) {
        texture->lendPixels(view);
        impl.lenders->insert(texture);
        // The texture forgets this renderer when the copy goes (the texture freed, or uploaded
        // to another renderer).
        std::weak_ptr<std::unordered_set<Texture2D*>> lenders = impl.lenders;
        slot.lent = std::shared_ptr<void>(texture, [lenders](void* p) {
            if (auto set = lenders.lock()) set->erase(static_cast<Texture2D*>(p));
        });
    }
    return sdlTexture;
}

uint32_t packed(Color4B c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// Whether a software copy of the image's pixels is exactly what a GPU draws: upright, unmirrored,
// unscaled, on whole pixels, opaque and untinted (every texel lands on one pixel and replaces it).
bool exactCopy(const Rect& source, const Rect& local, const AffineTransform& world, Color4B tint,
               BlendMode blend, bool opaque) {
    if (world.b != 0 || world.c != 0 || world.a != 1 || world.d != 1) return false;
    if (!opaque || packed(tint) != 0xFFFFFFFF || blend != BlendMode::Normal) return false;
    const float x = world.tx + local.minX(), y = world.ty + local.minY();
    return local.size.width == source.size.width && local.size.height == source.size.height &&
           x == std::floor(x) && y == std::floor(y);
}

} // namespace

void Renderer::drawTexture(Texture2D* texture, const Rect& wholeSource, const Rect& wholeLocal,
                           const AffineTransform& world, Color4B tint, BlendMode blend) {
    if (tint.a == 0) return;
    SDL_Texture* sdlTexture = uploaded(*impl_, texture);
    if (!sdlTexture) return;
    // Only the part of the source that has something to show, and where it lands.
    const ImageCoverage& visible = texture->coverage();
    const float left = std::max(wholeSource.minX(), float(visible.x));
    const float right = std::min(wholeSource.maxX(), float(visible.x + visible.w));
    const float top = std::max(wholeSource.minY(), float(visible.y));
    const float bottom = std::min(wholeSource.maxY(), float(visible.y + visible.h));
    if (right <= left || bottom <= top || wholeSource.size.width <= 0 ||
        wholeSource.size.height <= 0)
        return;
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
    if (impl_->surface && !exactCopy(sourcePixels, localRect, world, tint, blend, visible.opaque)) {
        drawMapped(*impl_, texture, sourcePixels, localRect, world, tint, blend);
        return;
    }
    if (!upright && turnedCopy(*impl_, sdlTexture, sourcePixels, localRect, world, tint, blend))
        return;
    if (blitSafe) {
        submit(*impl_, texture, quad, 4, twoTriangles, 6, blend, upright);
    } else {
        submit(*impl_, texture, quad, 5, fan, 12, blend, false);
    }
}

namespace {

void drawMapped(Renderer::Impl& impl, Texture2D* texture, const Rect& sourcePixels,
                const Rect& localRect, const AffineTransform& world, Color4B tint,
                BlendMode blend) {
    // Offscreen the frame is a surface at hand: SDL would rotate the whole image into a scratch
    // surface (or rasterise triangles) every frame; mapping back only the pixels the image
    // covers costs a fraction of that. Texel (u, v) lands on local (left + u sx, top - v sy),
    // rows down the local rectangle, and world y runs up the frame.
    const float sx = localRect.size.width / sourcePixels.size.width;
    const float sy = localRect.size.height / sourcePixels.size.height;
    const AffineTransform sourceToLocal{sx,
                                        0,
                                        0,
                                        -sy,
                                        localRect.minX() - sourcePixels.minX() * sx,
                                        localRect.maxY() + sourcePixels.minY() * sy};
    const AffineTransform worldToFrame{1, 0, 0, -1, 0, static_cast<float>(impl.height)};
    SDL_Rect clip;
    const uint8_t* tiles = prepareMapped(impl, texture, clip);
    drawMappedImage(impl.surface, clip, texture->getSurface(), tiles, sourcePixels,
                    worldToFrame.concat(world.concat(sourceToLocal)), tint,
                    blend == BlendMode::Additive);
    ++impl.drawCalls;
}

} // namespace

namespace {

const uint8_t* prepareMapped(Renderer::Impl& impl, Texture2D* texture, SDL_Rect& clip) {
    SDL_RenderFlush(impl.renderer); // what is queued lies under what comes now
    SDL_RenderGetClipRect(impl.renderer, &clip);
    if (SDL_RectEmpty(&clip)) clip = {0, 0, impl.width, impl.height};
    std::vector<uint8_t>& tiles = slotOf(texture).shownTiles;
    if (tiles.empty()) tiles = shownTiles(texture->getSurface());
    return tiles.data();
}

} // namespace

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

} // namespace

namespace {

bool mappedQuads(Renderer::Impl& impl, Texture2D* texture, const Vertex* vertices, int count,
                 const int* indices, int indexCount, BlendMode blend) {
    if (!impl.surface || !texture || !texture->getSurface() || !indices || indexCount <= 0 ||
        indexCount % 6 != 0)
        return false;
    for (int i = 0; i < indexCount; i += 6)
        if (!isMappableQuad(vertices, count, indices + i)) return false;
    if (!uploaded(impl, texture)) return false; // measures the coverage, as every draw does
    SDL_Rect clip;
    const uint8_t* tiles = prepareMapped(impl, texture, clip);
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const float height = static_cast<float>(impl.height);
    for (int i = 0; i < indexCount; i += 6) {
        const Vertex* q = vertices + indices[i];
        // Texel u runs from corner 0 to corner 1, v from corner 0 to corner 3.
        const float u0 = q[0].uv.x * tw, u1 = q[1].uv.x * tw;
        const float v0 = q[0].uv.y * th, v3 = q[3].uv.y * th;
        if (u0 == u1 || v0 == v3 || q[0].colour.a == 0) continue;
        const Vec2 f0{q[0].position.x, height - q[0].position.y};
        const Vec2 f1{q[1].position.x, height - q[1].position.y};
        const Vec2 f3{q[3].position.x, height - q[3].position.y};
        AffineTransform toFrame;
        toFrame.a = (f1.x - f0.x) / (u1 - u0);
        toFrame.b = (f1.y - f0.y) / (u1 - u0);
        toFrame.c = (f3.x - f0.x) / (v3 - v0);
        toFrame.d = (f3.y - f0.y) / (v3 - v0);
        toFrame.tx = f0.x - toFrame.a * u0 - toFrame.c * v0;
        toFrame.ty = f0.y - toFrame.b * u0 - toFrame.d * v0;
        const Rect source(std::min(u0, u1), std::min(v0, v3), std::fabs(u1 - u0),
                          std::fabs(v3 - v0));
        drawMappedImage(impl.surface, clip, texture->getSurface(), tiles, source, toFrame,
                        q[0].colour, blend == BlendMode::Additive);
    }
    ++impl.drawCalls;
    return true;
}

} // namespace

namespace {

bool turnedCopy(Renderer::Impl& impl, SDL_Texture* sdlTexture, const Rect& sourcePixels,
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
    const SDL_FRect target{centre.x - w / 2, static_cast<float>(impl.height) - centre.y - h / 2, w,
                           h};
    // World turns run counter-clockwise with y up; SDL's run clockwise with y down.
    const double degrees = -std::atan2(world.b, world.a) * 180.0 / M_PI;
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    SDL_RenderCopyExF(impl.renderer, sdlTexture, &source, &target, degrees, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++impl.drawCalls;
    return true;
}

} // namespace

void Renderer::drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour) {
    if (colour.a == 0) return;
    if (world.b == 0 && world.c == 0) {
        // An upright rectangle is a fill: the software renderer blends a fill several times
        // faster than it rasterises the same two triangles (a screen-sized fade went from about
        // 5 ms to well under 1).
        const Vec2 a = world.apply({localRect.minX(), localRect.minY()});
        const Vec2 b = world.apply({localRect.maxX(), localRect.maxY()});
        const float height = static_cast<float>(impl_->height);
        const SDL_FRect rect{std::min(a.x, b.x), height - std::max(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y)};
        if (impl_->surface) {
            // Offscreen the frame is a surface at hand: once what is queued is drawn, fill here
            // the pixels whose centres the rectangle covers, as a GPU does.
            SDL_RenderFlush(impl_->renderer);
            const int x0 = static_cast<int>(std::ceil(rect.x - 0.5f));
            const int y0 = static_cast<int>(std::ceil(rect.y - 0.5f));
            SDL_Rect pixels{x0, y0, static_cast<int>(std::ceil(rect.x + rect.w - 0.5f)) - x0,
                            static_cast<int>(std::ceil(rect.y + rect.h - 0.5f)) - y0};
            SDL_Rect bounds{0, 0, impl_->width, impl_->height};
            SDL_Rect clip;
            SDL_RenderGetClipRect(impl_->renderer, &clip);
            if (!SDL_RectEmpty(&clip)) SDL_IntersectRect(&bounds, &clip, &bounds);
            if (SDL_IntersectRect(&pixels, &bounds, &pixels))
                blendFillArgb(impl_->surface, pixels, colour);
            ++impl_->drawCalls;
            return;
        }
        SDL_SetRenderDrawBlendMode(impl_->renderer,
                                   colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(impl_->renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(impl_->renderer, &rect);
        ++impl_->drawCalls;
        return;
    }
    const Vertex quad[4] = {
        {world.apply({localRect.minX(), localRect.minY()}), colour, {}},
        {world.apply({localRect.maxX(), localRect.minY()}), colour, {}},
        {world.apply({localRect.maxX(), localRect.maxY()}), colour, {}},
        {world.apply({localRect.minX(), localRect.maxY()}), colour, {}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Normal);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                             const int* indices, int indexCount, BlendMode blend) {
    if (mappedQuads(*impl_, texture, vertices, count, indices, indexCount, blend)) return;
    submit(*impl_, texture, vertices, count, indices, indexCount, blend, false);
}

namespace {

void submit(Renderer::Impl& impl, Texture2D* texture, const Vertex* vertices, int count,
            const int* indices, int indexCount, BlendMode blend, bool blitted) {
    if (!vertices || count <= 0) return;
    SDL_Texture* sdlTexture = texture ? uploaded(impl, texture) : nullptr;
    if (texture && !sdlTexture) return;
    submitUploaded(impl, texture, sdlTexture, vertices, count, indices, indexCount, blend, blitted);
}

} // namespace

namespace {

void submitUploaded(Renderer::Impl& impl, Texture2D* texture, SDL_Texture* sdlTexture,
                    const Vertex* vertices, int count, const int* indices, int indexCount,
                    BlendMode blend, bool blitted) {
    const float height = static_cast<float>(impl.height);
    auto& out = impl.vertices;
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
        SDL_SetRenderDrawBlendMode(impl.renderer, mode);
    }
    // An upright rectangle is copied, not rasterised; everything else goes through triangles,
    // which must stay small enough for the software rasteriser.
    const int side = texture ? std::max(texture->getPixelsWide(), texture->getPixelsHigh()) : 0;
    if (!blitted && subdivideLargeTriangles(out.data(), count, indices, indexCount,
                                            largestSafeDoubledArea(side), impl.pieces)) {
        SDL_RenderGeometry(impl.renderer, sdlTexture, impl.pieces.data(),
                           static_cast<int>(impl.pieces.size()), nullptr, 0);
    } else {
        SDL_RenderGeometry(impl.renderer, sdlTexture, out.data(), count, indices,
                           indices ? indexCount : 0);
    }
    ++impl.drawCalls;
}

} // namespace

void Renderer::pushClip(const Rect& worldRect) {
    Rect clip = worldRect;
    if (!impl_->clips.empty()) {
        const Rect& outer = impl_->clips.back();
        const float x0 = std::max(clip.minX(), outer.minX());
        const float y0 = std::max(clip.minY(), outer.minY());
        const float x1 = std::min(clip.maxX(), outer.maxX());
        const float y1 = std::min(clip.maxY(), outer.maxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    impl_->clips.push_back(clip);
    applyClip(*impl_);
}

void Renderer::popClip() {
    if (impl_->clips.empty()) return;
    impl_->clips.pop_back();
    applyClip(*impl_);
}

namespace {

void applyClip(Renderer::Impl& impl) {
    if (impl.clips.empty()) {
        SDL_RenderSetClipRect(impl.renderer, nullptr);
        return;
    }
    const Rect& c = impl.clips.back();
    const int x0 = static_cast<int>(std::lround(c.minX()));
    const int x1 = static_cast<int>(std::lround(c.maxX()));
    const int top = impl.height - static_cast<int>(std::lround(c.maxY()));
    const int bottom = impl.height - static_cast<int>(std::lround(c.minY()));
    // SDL treats an empty clip rectangle as no clip, so an empty world clip becomes a pixel
    // outside the frame.
    SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(impl.renderer, &rect);
}

} // namespace

std::vector<Color4B> Renderer::readFrame() {
    std::vector<Color4B> pixels(static_cast<size_t>(impl_->width) *
                                static_cast<size_t>(impl_->height));
    if (impl_->surface) {
        SDL_RenderFlush(impl_->renderer);
        SDL_Surface* s = impl_->surface;
        if (SDL_ConvertPixels(impl_->width, impl_->height, s->format->format, s->pixels, s->pitch,
                              SDL_PIXELFORMAT_RGBA32, pixels.data(), impl_->width * 4) != 0) {
            log("Renderer: reading the frame failed: %s", SDL_GetError());
        }
        return pixels;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(impl_->renderer);
    SDL_SetRenderTarget(impl_->renderer, impl_->target);
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             impl_->width * 4) != 0) {
        log("Renderer: reading the frame failed: %s", SDL_GetError());
    }
    SDL_SetRenderTarget(impl_->renderer, previous);
    if (impl_->inFrame) applyClip(*impl_);
    return pixels;
}

Color4B Renderer::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {0, 0, 0, 0};
    const std::vector<Color4B> frame = readFrame();
    return frame[static_cast<size_t>(impl_->height - 1 - y) * impl_->width + x];
}

bool Renderer::saveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    if (impl_->inFrame) {
        impl_->pendingShots.push_back(path);
        return true;
    }
    // Shots with no frame between them (the game's own, while frames are not drawn) share one
    // encoding.
    if (impl_->pngFrame != impl_->completedFrames || impl_->lastPng.empty()) {
        std::vector<Color4B> pixels = readFrame();
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), impl_->width, impl_->height, 32,
                                               impl_->width * 4, SDL_PIXELFORMAT_RGBA32);
        const bool encoded = encodePng(shot, impl_->lastPng);
        if (shot) SDL_FreeSurface(shot);
        if (!encoded) return false;
        impl_->pngFrame = impl_->completedFrames;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(impl_->lastPng.data()),
              static_cast<std::streamsize>(impl_->lastPng.size()));
    out.close();
    if (!out) log("Renderer: could not write %s", path.c_str());
    return static_cast<bool>(out);
}

namespace {

void flushPendingShots(Renderer& renderer, Renderer::Impl& impl) {
    if (impl.pendingShots.empty()) return;
    std::vector<std::string> shots;
    shots.swap(impl.pendingShots);
    std::vector<uint32_t> pixels(static_cast<size_t>(impl.width) *
                                 static_cast<size_t>(impl.height));
    uint32_t format = SDL_PIXELFORMAT_RGBA32;
    if (impl.surface) {
        // Offscreen the frame is copied as it is; the writer's encoder takes its format.
        const SDL_Surface* s = impl.surface;
        for (int y = 0; y < impl.height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * impl.width],
                        static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(impl.width) * 4);
        format = s->format->format;
    } else {
        const std::vector<Color4B> frame = renderer.readFrame();
        std::memcpy(pixels.data(), frame.data(), frame.size() * sizeof(Color4B));
    }
    impl.shotWriter->write(std::move(pixels), format, impl.width, impl.height, std::move(shots));
}

} // namespace

} // namespace engine
