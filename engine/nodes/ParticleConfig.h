#pragma once

#include <string>

#include "core/Geometry.h"
#include "render/Renderer.h"

namespace engine {

class PropertyList;

// An emitter's settings, as the engine's particle ".plist" files give them.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    int maxParticles = 0;
    float duration = -1;    // seconds; -1 emits until stopped
    float emissionRate = 0; // particles per second
    Mode mode = Mode::Gravity;
    float angle = 0, angleVariance = 0; // degrees, counter-clockwise from +x
    float life = 0, lifeVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // -1: keeps the start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Vec2 sourcePositionVariance;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // Radius mode: particles circle the emitter from the start to the end radius.
    float startRadius = 0, startRadiusVariance = 0, endRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; // degrees
    BlendMode blend = BlendMode::Normal;
    std::string textureFileName;
    std::string textureImageData; // base64 of the (usually gzip-compressed) image file

    // What a damaged file could make huge: a count or size past these is cut to them, with a
    // log line (the pack's emitters stay far below: at most 150 particles of 72 points).
    static constexpr int kMostParticles = 1000;
    static constexpr float kLargestParticle = 1024; // points, start and end size
    static constexpr float kLongestLife = 60;       // seconds

    // Reads the keys it knows; missing keys keep their defaults. An emission rate that the file
    // does not give is maxParticles / life. Counts, sizes and lives are bounded as above.
    static ParticleConfig fromPropertyList(const PropertyList& plist);
};

} // namespace engine
