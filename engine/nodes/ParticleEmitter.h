#pragma once

#include <vector>

#include "nodes/ParticleConfig.h"

namespace engine {

struct Particle {
    Vec2 position; // relative to the emitter
    Vec2 direction;
    Color4F colour, deltaColour;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0; // radius mode
};

// The simulation behind a particle system, apart from any node: emission at the configured
// rate, motion in gravity or radius mode, colour, size and spin over each particle's life.
// Randomness comes from the engine source, so a seeded run repeats.
class ParticleEmitter {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(const ParticleConfig& config) : config_(config) {}

    const ParticleConfig& config() const { return config_; }
    void setDuration(float seconds) { config_.duration = seconds; }

    void update(float dt);
    // Stops emitting; living particles play out.
    void stop();
    // Drops every particle and starts emitting from the beginning.
    void reset();

    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }
    float elapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace engine
