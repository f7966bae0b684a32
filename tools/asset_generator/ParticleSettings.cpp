#include "ParticleSettings.h"

namespace assets {
namespace {

constexpr int kOne = 1;
constexpr int kSrcAlpha = 770;
constexpr int kOneMinusSrcAlpha = 771;

ParticleSettings base() {
    ParticleSettings p{};
    p.duration = -1.f;
    p.emitterType = 0;
    p.startColor = {1.f, 1.f, 1.f, 1.f};
    p.finishColor = {1.f, 1.f, 1.f, 0.f};
    p.blendFuncSource = kSrcAlpha;
    p.blendFuncDestination = kOne;
    return p;
}

} // namespace

// Twinkles around a node: short-lived, nearly still, additive.
const ParticleSettings kSparkles = [] {
    ParticleSettings p = base();
    p.maxParticles = 40;
    p.duration = 1.5f;
    p.angle = 90.f;
    p.angleVariance = 360.f;
    p.speed = 30.f;
    p.speedVariance = 20.f;
    p.particleLifespan = 0.8f;
    p.particleLifespanVariance = 0.4f;
    p.startParticleSize = 28.f;
    p.startParticleSizeVariance = 12.f;
    p.finishParticleSize = 4.f;
    p.startColor = {1.f, 0.95f, 0.6f, 1.f};
    p.startColorVariance = {0.f, 0.05f, 0.3f, 0.f};
    p.finishColor = {1.f, 0.6f, 0.9f, 0.f};
    p.sourcePositionVariancex = 60.f;
    p.sourcePositionVariancey = 60.f;
    p.rotationEnd = 180.f;
    p.rotationEndVariance = 90.f;
    p.textureFileName = "spark.png";
    return p;
}();

// Steam rising from the steamer; the only emitter whose texture travels inside the plist. Short
// lived and quick, so the last puff has faded within a second of the steam stopping and leaves no
// smudge on the face once the next button shows.
const ParticleSettings kSmoke = [] {
    ParticleSettings p = base();
    p.maxParticles = 40;
    p.duration = -1.f;
    p.angle = 90.f;
    p.angleVariance = 15.f;
    p.speed = 170.f;
    p.speedVariance = 30.f;
    p.particleLifespan = 1.f;
    p.particleLifespanVariance = 0.1f;
    p.startParticleSize = 40.f;
    p.startParticleSizeVariance = 10.f;
    p.finishParticleSize = 72.f;
    p.finishParticleSizeVariance = 12.f;
    // Opaque enough at first that the puff's rim or core stands out on every skin.
    p.startColor = {1.f, 1.f, 1.f, 0.8f};
    p.finishColor = {1.f, 1.f, 1.f, 0.f};
    p.gravityx = 5.f;
    p.gravityy = 10.f;
    p.sourcePositionVariancex = 30.f;
    p.sourcePositionVariancey = 5.f;
    p.blendFuncDestination = kOneMinusSrcAlpha;
    p.textureFileName = "smoke_puff.png";
    p.embedTexture = true;
    return p;
}();

// Water falling out of the shower head.
const ParticleSettings kShowerSpray = [] {
    ParticleSettings p = base();
    p.maxParticles = 120;
    p.angle = 270.f;
    p.angleVariance = 12.f;
    p.speed = 260.f;
    p.speedVariance = 40.f;
    p.particleLifespan = 0.7f;
    p.particleLifespanVariance = 0.2f;
    p.startParticleSize = 14.f;
    p.startParticleSizeVariance = 4.f;
    p.finishParticleSize = 8.f;
    p.startColor = {0.55f, 0.8f, 1.f, 0.9f};
    p.finishColor = {0.8f, 0.9f, 1.f, 0.f};
    p.gravityy = -300.f;
    p.sourcePositionVariancex = 25.f;
    p.blendFuncDestination = kOneMinusSrcAlpha;
    p.textureFileName = "drop.png";
    return p;
}();

// Celebration on the end screen and the title: confetti bursting out and falling.
// The main menu places it at the window's centre, on the left edge of its "MORE FUN" button: the
// jet leaves up and to the left from one point, so no spark crosses the button's label.
const ParticleSettings kEndGameBurst = [] {
    ParticleSettings p = base();
    p.maxParticles = 150;
    p.duration = -1.f;
    p.angle = 125.f;
    p.angleVariance = 20.f;
    p.speed = 320.f;
    p.speedVariance = 80.f;
    p.particleLifespan = 2.5f;
    p.particleLifespanVariance = 0.8f;
    p.startParticleSize = 8.f;
    p.startParticleSizeVariance = 4.f;
    p.finishParticleSize = 22.f;
    p.startColor = {1.f, 0.5f, 0.7f, 1.f};
    p.startColorVariance = {0.f, 0.5f, 0.3f, 0.f};
    p.finishColor = {1.f, 0.9f, 0.3f, 0.f};
    p.finishColorVariance = {0.f, 0.1f, 0.3f, 0.f};
    p.gravityy = -250.f;
    p.rotationEnd = 720.f;
    p.rotationEndVariance = 360.f;
    p.textureFileName = "spark.png";
    return p;
}();

// Stars circling at the left end of the promotion banner (radius mode).
const ParticleSettings kBannerStars = [] {
    ParticleSettings p = base();
    p.maxParticles = 12;
    p.duration = 6.f;
    p.emitterType = 1;
    p.angle = 0.f;
    p.angleVariance = 360.f;
    p.particleLifespan = 1.5f;
    p.particleLifespanVariance = 0.5f;
    p.startParticleSize = 20.f;
    p.startParticleSizeVariance = 6.f;
    p.finishParticleSize = 6.f;
    p.startColor = {1.f, 0.9f, 0.3f, 1.f};
    p.finishColor = {1.f, 1.f, 1.f, 0.f};
    p.maxRadius = 30.f;
    p.maxRadiusVariance = 8.f;
    p.minRadius = 4.f;
    p.rotatePerSecond = 180.f;
    p.rotatePerSecondVariance = 30.f;
    p.textureFileName = "star.png";
    return p;
}();

} // namespace assets
