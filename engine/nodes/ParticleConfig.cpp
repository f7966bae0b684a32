/*
 * Turns a parsed property list into emitter settings. Plain numbers go through a table of keys and
 * members, colours and vectors are put together from several keys each, and the values that need a
 * rule of their own are worked out one by one. The emission rate comes after the table because it
 * may be derived from the particle life read there.
 */
#include "nodes/ParticleConfig.h"

#include "assets/PropertyList.h"

namespace engine {
namespace {

constexpr int kGlOne = 1;

// Each channel falls back by itself: with prefix "startColor", a list holding only startColorRed
// changes red and keeps the other three.
Color4F colour(const PropertyList& p, const std::string& prefix, Color4F fallback) {
    return {p.number(prefix + "Red", fallback.r), p.number(prefix + "Green", fallback.g),
            p.number(prefix + "Blue", fallback.b), p.number(prefix + "Alpha", fallback.a)};
}

// The suffix is lower case: "gravity" reads gravityx and gravityy.
Vec2 vec2(const PropertyList& p, const std::string& prefix) {
    return {p.number(prefix + "x"), p.number(prefix + "y")};
}

// The plain numbers: plist key and member; a missing key keeps the member's default.
struct NumberKey {
    const char* key;
    float ParticleConfig::*member;
};
// Keys and members differ in places: finishParticleSize fills endSize, and maxRadius fills
// startRadius, as radius mode runs from the maximum to the minimum.
const NumberKey kNumbers[] = {
    {"duration", &ParticleConfig::duration},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"particleLifespan", &ParticleConfig::life},
    {"particleLifespanVariance", &ParticleConfig::lifeVariance},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", &ParticleConfig::endSize},
    {"finishParticleSizeVariance", &ParticleConfig::endSizeVariance},
    {"rotationStart", &ParticleConfig::startSpin},
    {"rotationStartVariance", &ParticleConfig::startSpinVariance},
    {"rotationEnd", &ParticleConfig::endSpin},
    {"rotationEndVariance", &ParticleConfig::endSpinVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"radialAcceleration", &ParticleConfig::radialAcceleration},
    {"radialAccelVariance", &ParticleConfig::radialAccelerationVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelerationVariance},
    {"maxRadius", &ParticleConfig::startRadius},
    {"maxRadiusVariance", &ParticleConfig::startRadiusVariance},
    {"minRadius", &ParticleConfig::endRadius},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
};

} // namespace

ParticleConfig ParticleConfig::fromPropertyList(const PropertyList& p) {
    ParticleConfig c;
    c.maxParticles = int(p.number("maxParticles", 0));
    c.mode = int(p.number("emitterType", 0)) == 1 ? Mode::Radius : Mode::Gravity;
    // The member's present value is the fallback, so a list without "duration" keeps -1.
    for (const NumberKey& number : kNumbers)
        c.*number.member = p.number(number.key, c.*number.member);
    c.startColor = colour(p, "startColor", c.startColor);
    c.startColorVariance = colour(p, "startColorVariance", c.startColorVariance);
    c.endColor = colour(p, "finishColor", c.endColor);
    c.endColorVariance = colour(p, "finishColorVariance", c.endColorVariance);
    c.sourcePositionVariance = vec2(p, "sourcePositionVariance");
    c.gravity = vec2(p, "gravity");
    c.blend = int(p.number("blendFuncDestination", 771)) == kGlOne ? BlendMode::Additive
                                                                   : BlendMode::Normal;
    c.textureFileName = p.text("textureFileName");
    c.textureImageData = p.text("textureImageData");
    const float rate = p.number("emissionRate", -1);
    // A rate of 0 in the file is kept; only a missing or negative one is derived. 100 particles
    // with a life of 2 seconds give 50 per second. A life of 0 gives rate 0 instead of a division
    // by zero.
    c.emissionRate = rate >= 0 ? rate : (c.life > 0 ? float(c.maxParticles) / c.life : 0);
    // A negative count may have given a negative rate above; ParticleEmitter emits only for rates
    // above 0.
    if (c.maxParticles < 0) c.maxParticles = 0;
    return c;
}

} // namespace engine
