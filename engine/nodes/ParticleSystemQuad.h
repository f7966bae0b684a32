#pragma once

#include <string>

#include "assets/Texture2D.h"
#include "core/Node.h"
#include "core/RefPtr.h"
#include "nodes/ParticleEmitter.h"

namespace engine {

// A particle system drawn as textured quads, from the engine's ".plist" emitter files. It
// simulates while running, on the engine clock. Particles move with the node (their positions
// are relative to it). A missing or broken file gives an empty system and a log line; with
// auto-remove on, a system that has finished (or never had anything to emit) removes itself.
class ParticleSystemQuad : public Node {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config,
                                                Texture2D* texture = nullptr);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_; }
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    float getDuration() const { return emitter_.config().duration; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void stopSystem() { emitter_.stop(); }
    void resetSystem() { emitter_.reset(); }
    bool isActive() const { return emitter_.isActive(); }
    size_t getParticleCount() const { return emitter_.particles().size(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ParticleSystemQuad() = default;

private:
    ParticleEmitter emitter_;
    RefPtr<Texture2D> texture_;
    bool autoRemove_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
