#pragma once
// The values of one particle emitter, written as an XML property list (docs/assets.md).

#include <string>

namespace assets {

struct Rgba {
    float r, g, b, a;
};

struct ParticleSettings {
    int maxParticles;
    float duration;  // seconds; -1 emits forever
    int emitterType; // 0 gravity, 1 radius
    float angle, angleVariance;
    float speed, speedVariance;
    float particleLifespan, particleLifespanVariance;
    float startParticleSize, startParticleSizeVariance;
    float finishParticleSize, finishParticleSizeVariance;
    Rgba startColor, startColorVariance;
    Rgba finishColor, finishColorVariance;
    float gravityx, gravityy;
    float radialAcceleration, radialAccelVariance;
    float tangentialAcceleration, tangentialAccelVariance;
    float sourcePositionVariancex, sourcePositionVariancey;
    float rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    // radius mode
    float maxRadius, maxRadiusVariance, minRadius, rotatePerSecond, rotatePerSecondVariance;
    int blendFuncSource, blendFuncDestination; // GL blend factors (1 = ONE, 770 = SRC_ALPHA, ...)
    std::string textureFileName;               // relative to the plist's directory
    bool embedTexture; // also write textureImageData (gzip + base64 of the PNG)
};

extern const ParticleSettings kSparkles;
extern const ParticleSettings kSmoke;
extern const ParticleSettings kShowerSpray;
extern const ParticleSettings kEndGameBurst;
extern const ParticleSettings kBannerStars;

} // namespace assets
