// Frame cost of a busy scene drawn offscreen at 768x1024, against drawing the same quads straight
// through SDL_RenderGeometry, in one run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "assets/Texture2D.h"
#include "core/Actions.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/Sprite.h"
#include "render/Renderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kSprites = 300;
constexpr int kParticles = 250;
constexpr int kLabels = 6;
// Both scenes advance by this fixed step per frame, so what a frame shows depends on its number
// and not on how fast the machine runs.
constexpr float kDt = 1.0f / 60;

// Cells are 8 pixels a side: pixel (0, 0) has an even cell sum and gets b, pixel (8, 0) has sum 1
// and gets a. The caller receives the new surface. Writing through Color4B needs its bytes to lie
// in r, g, b, a order, as RGBA32 stores them.
SDL_Surface* checker(int side, Color4B a, Color4B b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y) {
        // The pitch is in bytes and may exceed side * 4, so the row address is worked out on bytes
        // before the cast.
        auto* row = reinterpret_cast<Color4B*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x)
            row[x] = ((x / 8 + y / 8) % 2) ? a : b;
    }
    return s;
}

// What both sides draw: sprite places, sizes, spins and tints from one seed.
struct Layout {
    struct Item {
        float x, y, size, spin, angle;
        Color4B tint;
        int texture;
    };
    std::vector<Item> items;
    // The seed is fixed, so each scene can build its own Layout and still get the same items.
    Layout() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < kSprites; ++i) {
            // Sizes run from 32 to 96, spins from -180 to 180 degrees a second. The braces fix the
            // order of the draws for the fields, so adding or moving one changes every later item.
            // With i % 4, neighbours in the draw order never share a texture.
            items.push_back({u(rng) * kWidth, u(rng) * kHeight, 32 + u(rng) * 64,
                             (u(rng) - 0.5f) * 360, u(rng) * 360,
                             Color4B(uint8_t(128 + u(rng) * 127), uint8_t(128 + u(rng) * 127), 255,
                                     uint8_t(160 + u(rng) * 95)),
                             i % 4});
        }
    }
};

class EngineScene {
public:
    EngineScene() {
        Director* director = Director::getInstance();
        // The director is one shared instance that an earlier benchmark may have used, so it is
        // reset before this scene sets it up.
        director->reset();
        director->setFrameSize(Size(kWidth, kHeight));
        renderer = Renderer::createOffscreen(kWidth, kHeight);
        director->setRenderer(renderer.get());
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int t = 0; t < 4; ++t) {
            textures.push_back(Texture2D::createWithSurface(
                checker(64, {uint8_t(60 * t), 90, 200, 255}, {255, 255, 255, 255}), 1));
        }
        for (const Layout::Item& item : layout.items) {
            Sprite* sprite = Sprite::createWithTexture(textures[item.texture]);
            sprite->setPosition(item.x, item.y);
            // The checker textures are 64 pixels a side, so an item of size 96 gets scale 1.5.
            sprite->setScale(item.size / 64);
            sprite->setRotation(item.angle);
            sprite->setColor(Color3B(item.tint.r, item.tint.g, item.tint.b));
            sprite->setOpacity(item.tint.a);
            // A turn by spin over one second, repeated, gives the same angle as the direct side's
            // angle + spin * elapsed.
            sprite->runAction(RepeatForever::create(RotateBy::create(1, item.spin)));
            layer->addChild(sprite);
        }
        ParticleConfig config;
        config.maxParticles = kParticles;
        config.life = 2;
        // 250 / 2 = 125 particles a second, each living 2 s, hold the count near the maximum of
        // 250. Change life and rate together.
        config.emissionRate = kParticles / 2.0f;
        config.startSize = 24;
        config.speed = 120;
        config.speedVariance = 60;
        config.angleVariance = 180;
        config.startColor = {1, 0.6f, 0.8f, 1};
        config.endColor = {1, 1, 1, 0};
        config.blend = BlendMode::Additive;
        ParticleSystemQuad* particles = ParticleSystemQuad::createWithConfig(config, textures[0]);
        particles->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        layer->addChild(particles);
        for (int i = 0; i < kLabels; ++i) {
            LabelTTF* label =
                LabelTTF::create("Glamzy makeover " + std::to_string(i), "DejaVu Sans", 36);
            label->setPosition(kWidth / 2.0f, 100.0f + i * 140);
            layer->addChild(label);
        }
        // The 180 frames that follow are 3 s of scene time, longer than the 2 s particle life, so
        // births and deaths have balanced by then.
        director->runWithScene(scene);
        // Let the emitter fill up and every texture upload before timing.
        for (int i = 0; i < 180; ++i)
            frame();
    }
    // The director holds a plain pointer to the renderer, so it is detached before the member is
    // destroyed. The pool is drained here while the renderer still exists.
    ~EngineScene() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
    }
    void frame() {
        renderer->beginFrame();
        Director::getInstance()->mainLoop(kDt);
        renderer->endFrame();
    }

    Layout layout;
    // Declared before textures on purpose to keep: members are destroyed in reverse, so the
    // texture references go before the renderer.
    std::unique_ptr<Renderer> renderer;
    std::vector<RefPtr<Texture2D>> textures;
};

// The same sprites, particles and label-sized quads, straight to SDL.
class DirectScene {
public:
    DirectScene() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int t = 0; t < 4; ++t) {
            SDL_Surface* s = checker(64, {uint8_t(60 * t), 90, 200, 255}, {255, 255, 255, 255});
            textures.push_back(SDL_CreateTextureFromSurface(renderer, s));
            SDL_FreeSurface(s);
        }
        // SDL keeps the blend mode on the texture, so setting it once holds for every later draw
        // with textures[0].
        SDL_SetTextureBlendMode(textures[0], SDL_BLENDMODE_ADD);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0, 1);
        // These places stay fixed, within 200 pixels of the centre on each axis. Particle
        // simulation is therefore a cost of the engine side alone.
        for (int i = 0; i < kParticles; ++i) {
            particles.push_back(
                {kWidth / 2.0f + (u(rng) - 0.5f) * 400, kHeight / 2.0f + (u(rng) - 0.5f) * 400});
        }
        // A half-transparent checker takes the place of rendered text; frame() draws it at its own
        // size, 320 by 320.
        SDL_Surface* text = checker(320, {255, 255, 255, 255}, {0, 0, 0, 0});
        label = SDL_CreateTextureFromSurface(renderer, text);
        SDL_FreeSurface(text);
    }
    // Destroying an SDL renderer also frees its textures, so they must go first. The surface is
    // the renderer's target and goes last.
    ~DirectScene() {
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
        SDL_DestroyTexture(label);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Appends six vertices without clearing, so many quads can share one buffer. Input has y up
    // and clockwise degrees; the y flip happens on output. With half 32 and 90 degrees, cs is 0
    // and sn is -32, so the top left corner lands at (cx + 32, cy + 32), the top right.
    static void quad(std::vector<SDL_Vertex>& out, float cx, float cy, float half, float degrees,
                     SDL_Color c) {
        const float r = -degrees * 3.14159265f / 180, cs = std::cos(r) * half,
                    sn = std::sin(r) * half;
        const float corner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full
        // because the draws pass no index array.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const float x = corner[k][0], y = corner[k][1];
            out.push_back({{cx + x * cs - y * sn, kHeight - (cy + x * sn + y * cs)},
                           c,
                           {uv[k][0], uv[k][1]}});
        }
    }
    void frame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        elapsed += kDt;
        std::vector<SDL_Vertex>& v = scratch;
        for (const Layout::Item& item : layout.items) {
            v.clear();
            // quad() takes half the side, hence size / 2.
            quad(v, item.x, item.y, item.size / 2, item.angle + item.spin * elapsed,
                 {item.tint.r, item.tint.g, item.tint.b, item.tint.a});
            SDL_RenderGeometry(renderer, textures[item.texture], v.data(), 6, nullptr, 0);
        }
        // All particles share one texture, so their 250 * 6 = 1500 vertices go out in a single
        // call. A half of 12 matches the engine's start size of 24.
        v.clear();
        for (const SDL_FPoint& p : particles)
            quad(v, p.x, p.y, 12, 0, {255, 150, 200, 128});
        SDL_RenderGeometry(renderer, textures[0], v.data(), int(v.size()), nullptr, 0);
        for (int i = 0; i < kLabels; ++i) {
            v.clear();
            quad(v, kWidth / 2.0f, 100.0f + i * 140, 160, 0, {255, 255, 255, 255});
            SDL_RenderGeometry(renderer, label, v.data(), 6, nullptr, 0);
        }
        // SDL may queue draw commands; the flush makes the drawing happen inside the timed frame.
        SDL_RenderFlush(renderer);
    }

    Layout layout;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    SDL_Texture* label = nullptr;
    std::vector<SDL_FPoint> particles;
    // Kept between frames so that clear() reuses its capacity and the timed loop does not allocate
    // once it has grown.
    std::vector<SDL_Vertex> scratch;
    float elapsed = 0;
};

// The scene is built and warmed up before the loop, so only frame() is timed.
void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state)
        scene.frame();
    state.counters["draw_calls"] = scene.renderer->drawCallCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_DirectGeometryFrame(benchmark::State& state) {
    DirectScene scene;
    for (auto _ : state)
        scene.frame();
}
BENCHMARK(BM_DirectGeometryFrame)->Unit(benchmark::kMillisecond);

// Both in alternation, so machine noise hits them alike; "ratio" is engine time / direct time.
void BM_EngineOverheadRatio(benchmark::State& state) {
    EngineScene engineScene;
    DirectScene direct;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        // Three readings split each iteration, t1 ending the engine's share and starting the
        // direct one. The benchmark's own time covers both frames together.
        auto t0 = Clock::now();
        engineScene.frame();
        auto t1 = Clock::now();
        direct.frame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_ms"] = 1000 * engineSeconds / double(state.iterations());
    state.counters["direct_ms"] = 1000 * directSeconds / double(state.iterations());
    // A ratio of the summed times, not a mean of per-frame ratios: 3 s against 2 s gives 1.5. It
    // is 0 if no direct time was measured.
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
}
BENCHMARK(BM_EngineOverheadRatio)->Unit(benchmark::kMillisecond);

} // namespace
