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

// A handle turned by a degree or two (the shower swings by 2) crosses a pixel column every
// few dozen rows. Sampled at the nearest texel its edge is a stair: each pixel either the
// background or the handle. Filtered as a phone's GPU does, the pixel the edge crosses mixes the
// two in every row.

namespace {

constexpr int kFrameW = 96, kFrameH = 192;
constexpr Color4B kBackground{40, 90, 200, 255};
constexpr Color4B kHandle{200, 70, 60, 255};
constexpr int kBarW = 16, kBarH = 150, kBorder = 2; // clear texels round the bar, as in the art

Texture2D* handle() {
    const int w = kBarW + 2 * kBorder, h = kBarH + 2 * kBorder;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bar = x >= kBorder && x < w - kBorder && y >= kBorder && y < h - kBorder;
            static_cast<Color4B*>(s->pixels)[y * (s->pitch / 4) + x] =
                bar ? kHandle : Color4B{0, 0, 0, 0};
        }
    return Texture2D::createWithSurface(s);
}

int farthest(Color4B a, Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Of the rows along the bar's straight middle, how many have a pixel at the left edge that is
// neither the background nor the handle.
struct EdgeRows {
    int rows = 0, mixed = 0;
};

EdgeRows leftEdgeOf(Renderer& r, float degrees) {
    RefPtr<Texture2D> image = handle();
    const float w = static_cast<float>(image->getPixelsWide()),
                h = static_cast<float>(image->getPixelsHigh());
    const float turn = degrees * 3.14159265f / 180.0f;
    AffineTransform world;
    world.a = std::cos(turn), world.b = std::sin(turn);
    world.c = -std::sin(turn), world.d = std::cos(turn);
    world.tx = kFrameW / 2.0f + 0.3f, world.ty = kFrameH / 2.0f + 0.2f;
    r.beginFrame(kBackground);
    r.drawTexture(image, Rect(0, 0, w, h), Rect(-w / 2, -h / 2, w, h), world, {255, 255, 255, 255},
                  BlendMode::Normal);
    r.endFrame();
    AutoreleasePool::instance().drain();
    const std::vector<Color4B> frame = r.readFrame();
    EdgeRows edge;
    for (int y = kFrameH / 2 - 50; y < kFrameH / 2 + 50; ++y) {
        for (int x = 0; x < kFrameW; ++x) {
            const Color4B p = frame[y * kFrameW + x];
            if (farthest(p, kBackground) <= 6) continue;
            ++edge.rows;
            edge.mixed += farthest(p, kHandle) > 6;
            break;
        }
    }
    return edge;
}

} // namespace

// Every backend the host draws with: offscreen (the software path), a window (SDL's renderer for
// it, on the test's offscreen video driver), GL ES 2 where the machine has it.
TEST(RendererTurnedEdges, AreSmoothOnEveryBackend) {
#ifdef GLAMZY_CHILD_LAUNCHER
    // Under the emulator Mesa's llvmpipe draws no trustworthy frame: the software path only.
    const std::vector<const char*> backends = {"offscreen"};
#else
    const std::vector<const char*> backends = {"offscreen", "window", "gles2"};
#endif
    for (const char* backend : backends) {
        std::unique_ptr<Renderer> r = Renderer::create(backend, "test", kFrameW, kFrameH);
        if (!r) {
            // Only the GL backend may be missing (a machine without EGL); the others always draw.
            EXPECT_STREQ(backend, "gles2");
            continue;
        }
        for (float degrees : {0.67f, 2.0f, -2.0f}) {
            const EdgeRows edge = leftEdgeOf(*r, degrees);
            SCOPED_TRACE(std::string(backend) + " (" + r->driverName() + ") at " +
                         std::to_string(degrees) + " degrees");
            ASSERT_EQ(edge.rows, 100) << "the bar crosses every row looked at";
            EXPECT_GE(edge.mixed, 80) << "rows with a mixed pixel on the edge";
        }
    }
}
