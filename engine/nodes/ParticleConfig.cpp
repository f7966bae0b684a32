#include "nodes/ParticleConfig.h"

#include "nodes/PropertyList.h"

namespace engine {
namespace {

constexpr int kGlOne = 1;

Color4F colour(const PropertyList& p, const std::string& prefix, Color4F fallback) {
    return {p.number(prefix + "Red", fallback.r), p.number(prefix + "Green", fallback.g),
            p.number(prefix + "Blue", fallback.b), p.number(prefix + "Alpha", fallback.a)};
}

} // namespace

ParticleConfig ParticleConfig::fromPropertyList(const PropertyList& p) {
    ParticleConfig c;
    c.maxParticles = int(p.number("maxParticles", 0));
    c.duration = p.number("duration", -1);
    c.mode = int(p.number("emitterType", 0)) == 1 ? Mode::Radius : Mode::Gravity;
    c.angle = p.number("angle");
    c.angleVariance = p.number("angleVariance");
    c.life = p.number("particleLifespan");
    c.lifeVariance = p.number("particleLifespanVariance");
    c.startSize = p.number("startParticleSize");
    c.startSizeVariance = p.number("startParticleSizeVariance");
    c.endSize = p.number("finishParticleSize", -1);
    c.endSizeVariance = p.number("finishParticleSizeVariance");
    c.startColor = colour(p, "startColor", c.startColor);
    c.startColorVariance = colour(p, "startColorVariance", c.startColorVariance);
    c.endColor = colour(p, "finishColor", c.endColor);
    c.endColorVariance = colour(p, "finishColorVariance", c.endColorVariance);
    c.startSpin = p.number("rotationStart");
    c.startSpinVariance = p.number("rotationStartVariance");
    c.endSpin = p.number("rotationEnd");
    c.endSpinVariance = p.number("rotationEndVariance");
    c.sourcePositionVariance = {p.number("sourcePositionVariancex"),
                                p.number("sourcePositionVariancey")};
    c.gravity = {p.number("gravityx"), p.number("gravityy")};
    c.speed = p.number("speed");
    c.speedVariance = p.number("speedVariance");
    c.radialAcceleration = p.number("radialAcceleration");
    c.radialAccelerationVariance = p.number("radialAccelVariance");
    c.tangentialAcceleration = p.number("tangentialAcceleration");
    c.tangentialAccelerationVariance = p.number("tangentialAccelVariance");
    c.startRadius = p.number("maxRadius");
    c.startRadiusVariance = p.number("maxRadiusVariance");
    c.endRadius = p.number("minRadius");
    c.rotatePerSecond = p.number("rotatePerSecond");
    c.rotatePerSecondVariance = p.number("rotatePerSecondVariance");
    c.blend = int(p.number("blendFuncDestination", 771)) == kGlOne ? BlendMode::Additive
                                                                   : BlendMode::Normal;
    c.textureFileName = p.text("textureFileName");
    c.textureImageData = p.text("textureImageData");
    const float rate = p.number("emissionRate", -1);
    c.emissionRate = rate >= 0 ? rate : (c.life > 0 ? float(c.maxParticles) / c.life : 0);
    if (c.maxParticles < 0) c.maxParticles = 0;
    return c;
}

} // namespace engine
