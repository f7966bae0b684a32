// Per-frame costs of the node kinds: particle simulation and text rasterising.
#include <benchmark/benchmark.h>

#include "core/AutoreleasePool.h"
#include "core/Random.h"
#include "nodes/LabelTTF.h"
#include "nodes/ParticleEmitter.h"

using namespace engine;

namespace {

// The heaviest emitter of the game: a confetti burst with 150 particles alive.
ParticleConfig burst() {
    ParticleConfig c;
    c.maxParticles = 150;
    c.life = 2.5f;
    c.lifeVariance = 0.8f;
    c.emissionRate = 150 / 2.5f;
    c.angle = 90;
    c.angleVariance = 60;
    c.speed = 320;
    c.speedVariance = 80;
    c.startSize = 24;
    c.endSize = 16;
    c.gravity = Vec2(0, -250);
    c.tangentialAcceleration = 10;
    c.tangentialAccelerationVariance = 40;
    c.sourcePositionVariance = Vec2(200, 0);
    return c;
}

void ParticleFrame(benchmark::State& state) {
    randomSeed(7);
    ParticleEmitter emitter(burst());
    for (int i = 0; i < 600; ++i)
        emitter.update(1.0f / 60); // reach the steady state
    for (auto _ : state) {
        emitter.update(1.0f / 60);
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    state.counters["particles"] = double(emitter.particles().size());
}
BENCHMARK(ParticleFrame);

// A three-line boxed label, as the daily bonus message makes one: layout, rasterising, texture.
void LabelRender(benchmark::State& state) {
    const std::string text = "Congratulations!\nYou have unlocked\na new item today";
    for (auto _ : state) {
        LabelTTF* label = LabelTTF::create(text, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           22, Size(300, 120));
        benchmark::DoNotOptimize(label);
        AutoreleasePool::instance().drain();
    }
}
BENCHMARK(LabelRender);

} // namespace
