#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShotComparison.h"
#include "assets/Texture2D.h"
#include "core/AutoreleasePool.h"
#include "core/RefPtr.h"
#include "render/Renderer.h"
#include "render/internal/DrawRules.h"

using namespace engine;

// The software path must draw what SDL's GL ES 2 renderer draws (a phone's GPU), for each kind of
// draw that used to differ: placement between pixels, filtering of scaled and turned images, the
// rounding of blends that stack up.

namespace {

constexpr int kFrame = 128;

SDL_Surface* surfaceOf(int w, int h, const std::function<Color4B(int, int)>& texel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Color4B*>(s->pixels)[y * (s->pitch / 4) + x] = texel(x, y);
    return s;
}

// The scene behind every case: an opaque picture with detail at every scale.
Texture2D* backdrop() {
    return Texture2D::createWithSurface(surfaceOf(kFrame, kFrame, [](int x, int y) {
        return Color4B{uint8_t(x * 2), uint8_t(90 + (x ^ y) % 64), uint8_t(255 - y * 2), 255};
    }));
}

// A button: a hard-edged rounded panel with a light rim, clear outside, as the game's art is.
Texture2D* button() {
    return Texture2D::createWithSurface(surfaceOf(60, 36, [](int x, int y) {
        const float dx = std::max(0.0f, std::fabs(x + 0.5f - 30) - 20);
        const float dy = std::max(0.0f, std::fabs(y + 0.5f - 18) - 8);
        const float d = std::hypot(dx, dy);
        if (d > 9) return Color4B{0, 0, 0, 0};
        if (d > 7) return Color4B{255, 250, 220, 255};
        return Color4B{uint8_t(200 - y * 3), 60, uint8_t(40 + x * 3), 255};
    }));
}

// Text: one-pixel strokes, white on clear with a soft edge, as rendered glyphs are.
Texture2D* strokes() {
    return Texture2D::createWithSurface(surfaceOf(40, 14, [](int x, int y) {
        const bool stroke = x % 5 == 1 || (y == 6 && x % 10 < 6) || (x + y) % 9 == 0;
        const bool edge = x % 5 == 2;
        return Color4B{255, 255, 255, uint8_t(stroke ? 255 : edge ? 96 : 0)};
    }));
}

// A steam puff: a soft translucent disc.
Texture2D* puff() {
    return Texture2D::createWithSurface(surfaceOf(32, 32, [](int x, int y) {
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        return Color4B{240, 240, 250, uint8_t(std::max(0.0f, 1 - d) * 90)};
    }));
}

// A picture frame: an ornate border round a clear middle.
Texture2D* pictureFrame() {
    return Texture2D::createWithSurface(surfaceOf(100, 80, [](int x, int y) {
        const bool border = x < 12 || y < 12 || x >= 88 || y >= 68;
        return border ? Color4B{uint8_t(180 + (x * 7 + y * 3) % 70), 140, 60, 255}
                      : Color4B{0, 0, 0, 0};
    }));
}

AffineTransform placed(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degrees * static_cast<float>(M_PI) / 180.0f;
    AffineTransform t;
    t.a = std::cos(r) * scaleX;
    t.b = std::sin(r) * scaleX;
    t.c = -std::sin(r) * scaleY;
    t.d = std::cos(r) * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

// One image with its centre at (x, y), turned and scaled.
void image(Renderer& r, Texture2D* texture, float x, float y, float degrees, float scale,
           Color4B tint = {255, 255, 255, 255}, BlendMode blend = BlendMode::Normal) {
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    r.drawTexture(texture, Rect(0, 0, w, h), Rect(-w / 2, -h / 2, w, h),
                  placed(x, y, degrees, scale, scale), tint, blend);
}

// Particles: one quad per puff in a single triangle list, as a particle system draws them.
void particles(Renderer& r, Texture2D* texture, int count, BlendMode blend) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        const float cx = 50 + 1.7f * float(i % 9), cy = 60 + 1.3f * float(i % 7);
        const float half = 14 + float(i % 5);
        const Color4B colour{255, 255, 255, uint8_t(150 + i % 100)};
        const int b = static_cast<int>(vertices.size());
        vertices.push_back({{cx - half, cy + half}, colour, {0, 0}});
        vertices.push_back({{cx + half, cy + half}, colour, {1, 0}});
        vertices.push_back({{cx + half, cy - half}, colour, {1, 1}});
        vertices.push_back({{cx - half, cy - half}, colour, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(b + k);
    }
    r.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()), blend);
}

struct Case {
    const char* name;
    std::function<void(Renderer&)> draw;
};

const Case kCases[] = {
    {"button at a fractional position",
     [](Renderer& r) {
         RefPtr<Texture2D> t = button();
         image(r, t, 40.37f, 70.61f, 0, 1);
     }},
    {"button at a scale just under one (the play button's 0.9896)",
     [](Renderer& r) {
         RefPtr<Texture2D> t = button();
         image(r, t, 64, 64.5f, 0, 0.9896f);
     }},
    {"button grown by 1.37 and shrunk to 0.6",
     [](Renderer& r) {
         RefPtr<Texture2D> t = button();
         image(r, t, 50.2f, 40.7f, 0, 1.37f);
         image(r, t, 90.5f, 100.25f, 0, 0.6f);
     }},
    {"turned sprites (a swinging card, the shower handle)",
     [](Renderer& r) {
         RefPtr<Texture2D> t = button();
         image(r, t, 45, 45, 12, 1);
         image(r, t, 85.3f, 90.6f, -33, 0.8f);
     }},
    {"tinted and faded image at a fractional position",
     [](Renderer& r) {
         RefPtr<Texture2D> t = button();
         image(r, t, 60.45f, 58.8f, 0, 1, {255, 200, 120, 170});
     }},
    {"text at fractional positions and scales",
     [](Renderer& r) {
         RefPtr<Texture2D> t = strokes();
         image(r, t, 40.5f, 30.25f, 0, 1, {40, 20, 60, 255});
         image(r, t, 70.33f, 80.66f, 0, 1.25f);
         image(r, t, 64, 110.4f, 0, 0.9f, {255, 255, 255, 200});
     }},
    {"stacked translucent steam particles",
     [](Renderer& r) {
         RefPtr<Texture2D> t = puff();
         particles(r, t, 60, BlendMode::Normal);
     }},
    {"stacked additive sparkles",
     [](Renderer& r) {
         RefPtr<Texture2D> t = puff();
         particles(r, t, 30, BlendMode::Additive);
     }},
    {"camera flash: a translucent white frame over the scene, twice",
     [](Renderer& r) {
         r.drawRect(Rect(0, 0, kFrame, kFrame), AffineTransform::identity(), {255, 255, 255, 77});
         r.drawRect(Rect(0, 0, kFrame, kFrame), AffineTransform::identity(), {255, 255, 255, 33});
     }},
    {"colour panels at fractional edges",
     [](Renderer& r) {
         r.drawRect(Rect(10.4f, 20.6f, 50.5f, 30.3f), AffineTransform::identity(),
                    {20, 30, 40, 160});
         r.drawRect(Rect(70.7f, 5.2f, 40.6f, 60.5f), AffineTransform::identity(),
                    {250, 240, 10, 255});
     }},
    {"the end game's frame turning in",
     [](Renderer& r) {
         RefPtr<Texture2D> t = pictureFrame();
         image(r, t, 64.3f, 63.8f, 8.5f, 0.93f);
     }},
};

std::vector<Color4B> drawn(Renderer& r, const Case& c) {
    RefPtr<Texture2D> back = backdrop();
    r.beginFrame({0, 0, 0, 255});
    r.drawTexture(back, Rect(0, 0, kFrame, kFrame), Rect(0, 0, kFrame, kFrame),
                  AffineTransform::identity(), {255, 255, 255, 255});
    c.draw(r);
    r.endFrame();
    AutoreleasePool::instance().drain();
    return r.readFrame();
}

shots::Image imageOf(const std::vector<Color4B>& pixels) {
    shots::Image out{kFrame, kFrame, {}};
    out.rgba.resize(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        out.rgba[i * 4] = pixels[i].r;
        out.rgba[i * 4 + 1] = pixels[i].g;
        out.rgba[i * 4 + 2] = pixels[i].b;
        out.rgba[i * 4 + 3] = pixels[i].a;
    }
    return out;
}

// The two renderers, or a skip where the reference cannot be trusted.
class SoftwareDrawsLikeGles2 : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef GLAMZY_CHILD_LAUNCHER
        // A cross build's tests run under qemu-user, where Mesa's llvmpipe (which compiles its
        // shaders for the target as it runs) gives no trustworthy reference: its frames came out
        // nearly all wrong there. The native build makes the comparison.
        GTEST_SKIP() << "no trustworthy GL ES 2 reference under the emulator";
#endif
        gl = Renderer::create("gles2", "test", kFrame, kFrame);
        ASSERT_TRUE(gl)
            << "SDL's GL ES 2 renderer is not available (Mesa's EGL and GLES2 packages)";
        software = Renderer::create("offscreen", "test", kFrame, kFrame);
        ASSERT_TRUE(software);
    }
    void TearDown() override {
        drawRules() = DrawRules{};
    }

    std::unique_ptr<Renderer> gl, software;
};

} // namespace

TEST_F(SoftwareDrawsLikeGles2, EveryKindOfDrawThatUsedToDiffer) {
    for (const Case& c : kCases) {
        const shots::Difference d =
            shots::compare(imageOf(drawn(*software, c)), imageOf(drawn(*gl, c)));
        EXPECT_TRUE(shots::passes(d)) << c.name << ": " << shots::describe(d);
    }
}

// Each rule is needed: with any one of them off, the cases it is for no longer pass.
TEST_F(SoftwareDrawsLikeGles2, EachRuleTakenOutMakesItsCasesDiffer) {
    std::vector<shots::Image> reference;
    for (const Case& c : kCases)
        reference.push_back(imageOf(drawn(*gl, c)));
    const struct {
        const char* rule;
        bool DrawRules::*flag;
        std::vector<std::string> failing; // a case of the table that needs the rule
    } kRules[] = {
        {"filtering", &DrawRules::filtered, {"turned sprites", "button grown"}},
        {"placement", &DrawRules::subPixel, {"button at a fractional", "colour panels"}},
        {"rounding", &DrawRules::gpuRounding, {"stacked translucent", "stacked additive"}},
    };
    for (const auto& r : kRules) {
        drawRules() = DrawRules{};
        drawRules().*r.flag = false;
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const std::string name = kCases[i].name;
            const bool needs = std::any_of(r.failing.begin(), r.failing.end(),
                                           [&](const auto& f) { return name.rfind(f, 0) == 0; });
            if (!needs) continue;
            const shots::Difference d =
                shots::compare(imageOf(drawn(*software, kCases[i])), reference[i]);
            EXPECT_FALSE(shots::passes(d))
                << r.rule << " off, " << name << ": " << shots::describe(d);
        }
    }
}
