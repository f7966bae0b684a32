/*
 * Turns an emitter's property list into a ParticleConfig. Plain floats go through a table of keys
 * and member pointers, while colours and vectors are put together from several keys each. The
 * limits are applied after the raw values are read, and the emission rate is worked out last
 * because it may divide the bounded particle count by the bounded life.
 */
#include "nodes/ParticleConfig.h"

#include "assets/PropertyList.h"
#include "core/Log.h"

namespace engine {
namespace {

constexpr int kGlOne = 1;

// Each channel falls back on its own, so a file that gives only "startColorRed" keeps the default
// green, blue and alpha.
Color4F colour(const PropertyList& p, const std::string& prefix, Color4F fallback) {
    return {p.number(prefix + "Red", fallback.r), p.number(prefix + "Green", fallback.g),
            p.number(prefix + "Blue", fallback.b), p.number(prefix + "Alpha", fallback.a)};
}

// The axis letter is appended in lower case straight after the prefix, as in "gravityx".
Vec2 vec2(const PropertyList& p, const std::string& prefix) {
    return {p.number(prefix + "x"), p.number(prefix + "y")};
}

// The plain numbers: plist key and member; a missing key keeps the member's default.
struct NumberKey {
    const char* key;
    float ParticleConfig::*member;
};
// Keys and members differ in name in places: "maxRadius" fills startRadius and "minRadius" fills
// endRadius. A new plain float setting needs only a row here.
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

// Keeps `value` within [lowest, highest] (not a number: lowest), logging what was cut.
float bounded(const char* key, float value, float lowest, float highest) {
    // Both comparisons are false for a value that is not a number, so it falls through and ends at
    // `lowest`; infinity ends at `highest`. A maxParticles of 5000 becomes 1000.
    if (value >= lowest && value <= highest) return value;
    const float kept = value > highest ? highest : lowest;
    log("ParticleConfig: %s %g is out of bounds, %g is used", key, double(value), double(kept));
    return kept;
}

} // namespace

ParticleConfig ParticleConfig::fromPropertyList(const PropertyList& p) {
    ParticleConfig c;
    // Bounded before it becomes an int: a float past INT_MAX does not convert.
    c.maxParticles =
        int(bounded("maxParticles", p.number("maxParticles", 0), 0, float(kMostParticles)));
    // The number is truncated first; whatever does not come to 1 is treated as Gravity.
    c.mode = int(p.number("emitterType", 0)) == 1 ? Mode::Radius : Mode::Gravity;
    // The member is both the fallback and the target, which is how a missing key leaves the
    // default alone.
    for (const NumberKey& number : kNumbers)
        c.*number.member = p.number(number.key, c.*number.member);
    c.startColor = colour(p, "startColor", c.startColor);
    c.startColorVariance = colour(p, "startColorVariance", c.startColorVariance);
    c.endColor = colour(p, "finishColor", c.endColor);
    c.endColorVariance = colour(p, "finishColorVariance", c.endColorVariance);
    c.sourcePositionVariance = vec2(p, "sourcePositionVariance");
    c.gravity = vec2(p, "gravity");
    // Only the destination factor decides: 1 gives Additive, and any other value, or a missing
    // key, gives Normal.
    c.blend = int(p.number("blendFuncDestination", 771)) == kGlOne ? BlendMode::Additive
                                                                   : BlendMode::Normal;
    c.textureFileName = p.text("textureFileName");
    c.textureImageData = p.text("textureImageData");
    // `value` is a reference into c, so the loop below writes the bounded numbers back.
    // finishParticleSize may go down to -1 because that value means "keep the start size"; a bound
    // of 0 would turn it into shrinking to nothing.
    const struct {
        const char* key;
        float& value;
        float lowest, highest;
    } sizes[] = {
        {"particleLifespan", c.life, 0, kLongestLife},
        {"particleLifespanVariance", c.lifeVariance, 0, kLongestLife},
        {"startParticleSize", c.startSize, 0, kLargestParticle},
        {"startParticleSizeVariance", c.startSizeVariance, 0, kLargestParticle},
        {"finishParticleSize", c.endSize, -1, kLargestParticle},
        {"finishParticleSizeVariance", c.endSizeVariance, 0, kLargestParticle},
    };
    for (const auto& size : sizes)
        size.value = bounded(size.key, size.value, size.lowest, size.highest);
    // The -1 stands for a missing key, so a negative rate in the file is also replaced, while an
    // explicit 0 is kept. With 150 particles and a life of 2 the derived rate is 75 per second; a
    // life of 0 gives 0 instead of a division by zero.
    const float rate = p.number("emissionRate", -1);
    c.emissionRate = rate >= 0 ? rate : (c.life > 0 ? float(c.maxParticles) / c.life : 0);
    return c;
}

} // namespace engine
