#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/Texture2D.h"
#include "core/AutoreleasePool.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

constexpr int kFrame = 96;
constexpr Color4B kBackground{40, 90, 200, 255};

// 40 x 28 texels, every channel a gentle slope so a texel's neighbour differs by a few steps,
// translucent at the top and opaque in the lower rows. Framed, the image is 56 x 44 with a clear
// middle from (8, 8) to (48, 36) that holds whole clear tiles, as a picture frame has.
SDL_Surface* slopes(bool framed) {
    const int w = framed ? 56 : 40, h = framed ? 44 : 28;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const bool clear = framed && x >= 8 && x < 48 && y >= 8 && y < 36;
            static_cast<Color4B*>(s->pixels)[y * (s->pitch / 4) + x] = {
                uint8_t(40 + 3 * x), uint8_t(30 + 4 * y), uint8_t(200 - 3 * x),
                uint8_t(clear ? 0 : std::min(255, 100 + 6 * y))};
        }
    return s;
}

struct Draw {
    const char* name;
    float degrees; // counter-clockwise
    float scaleX, scaleY;
    bool mirrored;
    SDL_Rect source;
    Color4B tint;
    BlendMode blend;
    SDL_Rect clip; // frame pixels from the top; empty: none
    bool framed = false;
    bool asTriangles = false; // two triangles of the tint's colour, as particles are drawn
};

// The image's centre lands on the frame's; the rectangle keeps the source's size before scaling.
AffineTransform worldOf(const Draw& d) {
    const float r = d.degrees * static_cast<float>(M_PI) / 180.0f;
    const float sx = d.mirrored ? -d.scaleX : d.scaleX;
    AffineTransform t;
    t.a = std::cos(r) * sx;
    t.b = std::sin(r) * sx;
    t.c = -std::sin(r) * d.scaleY;
    t.d = std::cos(r) * d.scaleY;
    t.tx = t.ty = kFrame / 2.0f;
    return t;
}

// The draw's rectangle as two triangles with texture coordinates, in world points.
struct Quad {
    Vertex vertices[4];
    int indices[6] = {0, 1, 2, 0, 2, 3};
};
Quad quadOf(const Draw& d) {
    const AffineTransform world = worldOf(d);
    const float w = d.source.w / 2.0f, h = d.source.h / 2.0f;
    const float imageW = d.framed ? 56 : 40, imageH = d.framed ? 44 : 28;
    const float u0 = d.source.x / imageW, u1 = (d.source.x + d.source.w) / imageW;
    const float v0 = d.source.y / imageH, v1 = (d.source.y + d.source.h) / imageH;
    Quad q;
    q.vertices[0] = {world.apply({-w, h}), d.tint, {u0, v0}};
    q.vertices[1] = {world.apply({w, h}), d.tint, {u1, v0}};
    q.vertices[2] = {world.apply({w, -h}), d.tint, {u1, v1}};
    q.vertices[3] = {world.apply({-w, -h}), d.tint, {u0, v1}};
    return q;
}

std::vector<Color4B> ours(const Draw& d) {
    std::unique_ptr<Renderer> r = Renderer::createOffscreen(kFrame, kFrame);
    RefPtr<Texture2D> tex = Texture2D::createWithSurface(slopes(d.framed));
    const Rect source(d.source.x, d.source.y, d.source.w, d.source.h);
    r->beginFrame(kBackground);
    if (!SDL_RectEmpty(&d.clip))
        r->pushClip(Rect(d.clip.x, kFrame - d.clip.y - d.clip.h, d.clip.w, d.clip.h));
    if (d.asTriangles) {
        const Quad q = quadOf(d);
        r->drawTriangles(tex, q.vertices, 4, q.indices, 6, d.blend);
    } else {
        r->drawTexture(tex, source,
                       Rect(-d.source.w / 2.0f, -d.source.h / 2.0f, d.source.w, d.source.h),
                       worldOf(d), d.tint, d.blend);
    }
    r->endFrame();
    AutoreleasePool::instance().drain();
    return r->readFrame();
}

// The same draw as SDL's software renderer makes it: a rotated copy of the image, or its
// triangles.
std::vector<Color4B> sdls(const Draw& d) {
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
    SDL_Surface* image = slopes(d.framed);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, image);
    SDL_SetRenderDrawColor(sdl, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(sdl);
    if (!SDL_RectEmpty(&d.clip)) SDL_RenderSetClipRect(sdl, &d.clip);
    SDL_SetTextureBlendMode(texture, d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                    : SDL_BLENDMODE_BLEND);
    if (d.asTriangles) {
        const Quad q = quadOf(d);
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = q.vertices[i];
            vertices[i] = {{v.position.x, kFrame - v.position.y},
                           {v.colour.r, v.colour.g, v.colour.b, v.colour.a},
                           {v.uv.x, v.uv.y}};
        }
        SDL_RenderGeometry(sdl, texture, vertices, 4, q.indices, 6);
    } else {
        SDL_SetTextureColorMod(texture, d.tint.r, d.tint.g, d.tint.b);
        SDL_SetTextureAlphaMod(texture, d.tint.a);
        const float w = d.source.w * d.scaleX, h = d.source.h * d.scaleY;
        const SDL_FRect target{kFrame / 2.0f - w / 2, kFrame / 2.0f - h / 2, w, h};
        SDL_RenderCopyExF(sdl, texture, &d.source, &target, -d.degrees, nullptr,
                          d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(sdl);
    std::vector<Color4B> pixels(kFrame * kFrame);
    SDL_ConvertPixels(kFrame, kFrame, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch,
                      SDL_PIXELFORMAT_RGBA32, pixels.data(), kFrame * 4);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(image);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(frame);
    return pixels;
}

// How far, in frame pixels, a pixel's centre lies inside what the image shows (negative outside
// it or inside a framed image's clear middle; near a corner it may be a little farther).
float depthInside(const Draw& d, int x, int y) {
    const Vec2 local = worldOf(d).inverse().apply({x + 0.5f, kFrame - (y + 0.5f)});
    const float halfW = d.source.w / 2.0f, halfH = d.source.h / 2.0f;
    const float depth = std::min(std::min(halfW - local.x, local.x + halfW) * d.scaleX,
                                 std::min(halfH - local.y, local.y + halfH) * d.scaleY);
    if (!d.framed) return depth;
    // The clear middle spans 40 x 28 texels about the centre.
    const float beyondMiddle =
        std::max((std::fabs(local.x) - 20) * d.scaleX, (std::fabs(local.y) - 14) * d.scaleY);
    return std::min(depth, beyondMiddle);
}

} // namespace

// Offscreen, turned and mirrored images and particles are drawn by mapping each pixel back to
// its texel. They must look like SDL's rotated copy or its triangles: within a few steps of the
// slopes inside (SDL scales, then rotates, so its texel may be a neighbour of ours; its
// rasteriser picks texels up to about a texel and a half off the pixel's centre), untouched
// outside and beyond the clip; only the pixels along the outline may go either way.
TEST(RendererTurnedImages, LookLikeSdlsRotatedCopyOrTriangles) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    const SDL_Rect whole{0, 0, 40, 28};
    // clang-format off
    const Draw draws[] = {
        {"a little turned", 10, 1, 1, false, whole, kWhite, BlendMode::Normal, {}},
        {"half a quarter", 45, 1, 1, false, whole, kWhite, BlendMode::Normal, {}},
        {"shrunk past half a turn", 200, 0.6f, 0.6f, false, whole, kWhite, BlendMode::Normal, {}},
        {"grown, tinted, translucent",
         30,
         1.7f,
         1.7f,
         false,
         whole,
         {250, 160, 90, 170},
         BlendMode::Normal,
         {}},
        {"stretched along its own axes",
         -25,
         1.3f,
         0.7f,
         false,
         whole,
         kWhite,
         BlendMode::Normal,
         {}},
        {"additive", 73, 1.2f, 1.2f, false, whole, {255, 255, 255, 200}, BlendMode::Additive, {}},
        {"mirrored", 20, 1, 1, true, whole, kWhite, BlendMode::Normal, {}},
        {"part of the image", 15, 1.5f, 1.5f, false, {8, 4, 24, 16}, kWhite, BlendMode::Normal, {}},
        {"clipped", 35, 1.6f, 1.6f, false, whole, kWhite, BlendMode::Normal, {30, 20, 40, 36}},
        {"framed", 10, 1.4f, 1.4f, false, {0, 0, 56, 44}, kWhite, BlendMode::Normal, {}, true},
        {"framed, small", 60, 0.7f, 0.7f, false, {0, 0, 56, 44}, kWhite, BlendMode::Normal, {},
         true},
        {"a particle", 30, 1.5f, 1.5f, false, whole, {255, 200, 120, 180}, BlendMode::Normal, {},
         false, true},
        {"an upright additive particle", 0, 0.8f, 0.8f, false, whole, {120, 255, 255, 200},
         BlendMode::Additive, {}, false, true},
        {"a framed particle, clipped", 250, 1.2f, 1.2f, false, {0, 0, 56, 44}, kWhite,
         BlendMode::Normal, {10, 10, 50, 60}, true, true},
    };
    // clang-format on
    for (const Draw& d : draws) {
        const std::vector<Color4B> got = ours(d), want = sdls(d);
        const float outline = d.asTriangles ? 2.5f : 1.5f;
        int inside = 0, worstInside = 0, outsideChanged = 0, clippedChanged = 0;
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x) {
                const Color4B g = got[y * kFrame + x], w = want[y * kFrame + x];
                const int diff =
                    std::max({std::abs(g.r - w.r), std::abs(g.g - w.g), std::abs(g.b - w.b)});
                const SDL_Point p{x, y};
                const bool clippedOut = !SDL_RectEmpty(&d.clip) && !SDL_PointInRect(&p, &d.clip);
                const bool untouched =
                    g.r == kBackground.r && g.g == kBackground.g && g.b == kBackground.b;
                const float depth = depthInside(d, x, y);
                if (clippedOut) {
                    clippedChanged += !untouched;
                } else if (depth >= outline) {
                    ++inside;
                    worstInside = std::max(worstInside, diff);
                } else if (depth <= -outline) {
                    outsideChanged += !untouched;
                }
            }
        SCOPED_TRACE(d.name);
        EXPECT_GT(inside, 100);
        // A step of SDL's scaled copy spans 1 / scale texels of the slopes.
        const float steps = d.asTriangles ? 14 : 10;
        EXPECT_LE(worstInside, steps / std::min({d.scaleX, d.scaleY, 1.0f}));
        EXPECT_EQ(outsideChanged, 0);
        EXPECT_EQ(clippedChanged, 0);
    }
}

// A turn so slight that a row's ends lie millions of pixels away still draws the image where the
// upright one lands, and an image shrunk to nothing draws nothing.
TEST(RendererTurnedImages, HairlineTurnsAndVanishingScalesStayInTheImage) {
    const Draw upright{"upright",         0, 1, 1, false, {0, 0, 40, 28}, {255, 255, 255, 255},
                       BlendMode::Normal, {}};
    Draw hairline = upright;
    hairline.degrees = 1e-7f;
    Draw vanishing = upright;
    vanishing.degrees = 30;
    vanishing.scaleX = vanishing.scaleY = 1e-7f;
    const std::vector<Color4B> want = sdls(upright), got = ours(hairline);
    int worst = 0;
    for (size_t i = 0; i < want.size(); ++i)
        worst = std::max({worst, std::abs(got[i].r - want[i].r), std::abs(got[i].g - want[i].g),
                          std::abs(got[i].b - want[i].b)});
    EXPECT_LE(worst, 10);
    const std::vector<Color4B> nothing = ours(vanishing);
    EXPECT_EQ(std::count_if(nothing.begin(), nothing.end(),
                            [](Color4B p) {
                                return p.r != kBackground.r || p.g != kBackground.g ||
                                       p.b != kBackground.b;
                            }),
              0);
}
