/*
 * Moves a set of particles forward in time steps. An update first emits what is due and checks the
 * duration, then ages and moves the particles, so a new one already takes part in the step it is
 * born in. emit draws a particle's random values once and turns start and end values into changes
 * per second, which later steps only have to add up.
 */
#include "nodes/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Uniform in [-1, 1].
float spread() {
    // Scales in double because a float cannot hold every 32-bit value: 0 gives -1 and 4294967295
    // gives 1.
    return float(double(random32()) / 4294967295.0 * 2.0 - 1.0);
}

float vary(float base, float variance) {
    return base + variance * spread();
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varyColour(const Color4F& base, const Color4F& variance) {
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

} // namespace

void ParticleEmitter::stop() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // Each spread() takes the next number from the engine source, so adding or reordering draws in
    // this method changes what a seeded run shows.
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    p.position = {c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread()};
    p.colour = varyColour(c.startColor, c.startColorVariance);
    const Color4F end = varyColour(c.endColor, c.endColorVariance);
    // Avoids dividing by zero. The rates of a particle with no life do not matter, as the same
    // update drops it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColour = {(end.r - p.colour.r) / life, (end.g - p.colour.g) / life,
                     (end.b - p.colour.b) / life, (end.a - p.colour.a) / life};
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // A negative end size leaves deltaSize at 0, and the end size variance plays no part.
    const float endSize =
        c.endSize < 0 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = vary(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;
    const float angle = vary(c.angle, c.angleVariance) * kDegrees;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = vary(c.speed, c.speedVariance);
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        p.angle = angle;
        p.radius = vary(c.startRadius, c.startRadiusVariance);
        p.deltaRadius = (c.endRadius - p.radius) / life;
        // Holds radians per second despite its name, to match p.angle: 90 degrees become about
        // 1.57.
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegrees;
        p.position = p.position + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0) return;
    const ParticleConfig& c = config_;
    if (active_ && c.emissionRate > 0) {
        const float interval = 1.0f / c.emissionRate;
        // No time is saved up while the set is full, so it does not build up into a burst once
        // particles die.
        if (int(particles_.size()) < c.maxParticles) emitCounter_ += dt;
        // At 50 per second the interval is 0.02: a first step of 0.05 emits two particles and
        // carries 0.01 over to the next update.
        while (int(particles_.size()) < c.maxParticles && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ > c.duration) stop();
    } else if (active_) {
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ > c.duration) stop();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            particles_[i] = particles_.back(); // order plays no part in drawing additive sprites
            particles_.pop_back();
            // i stays put, as the particle moved into this slot has not had its step yet.
            continue;
        }
        if (c.mode == ParticleConfig::Mode::Gravity) {
            // Radial points away from the emitter, tangential a quarter turn counter-clockwise
            // from it: (1, 0) gives (0, 1). A particle exactly on the emitter has no such
            // direction, so only gravity acts on it.
            const float length = p.position.length();
            const Vec2 radial = length > 0 ? p.position / length : Vec2();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 acceleration =
                radial * p.radialAcceleration + tangential * p.tangentialAcceleration + c.gravity;
            // The direction carries the speed too, and is changed before the position. From rest,
            // gravity (0, -100) and a step of 0.1 give direction (0, -10) and a move of (0, -1).
            p.direction += acceleration * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.colour = {
            clamp01(p.colour.r + p.deltaColour.r * dt), clamp01(p.colour.g + p.deltaColour.g * dt),
            clamp01(p.colour.b + p.deltaColour.b * dt), clamp01(p.colour.a + p.deltaColour.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

} // namespace engine
