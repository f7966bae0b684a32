#pragma once

#include "nodes/TransitionScene.h"

namespace engine {

// The outgoing scene fades into a colour over the first half, the incoming one out of it over
// the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& colour = Color3B::black());
    bool initWithDuration(float duration, Scene* scene, const Color3B& colour);

    const Color3B& getFadeColour() const { return colour_; }
    // Opacity of the colour at progress t.
    static uint8_t overlayOpacity(float t);

protected:
    TransitionFade() = default;
    void applyProgress(float t) override;
    void drawOverlay(Renderer& renderer, float t) override;
    void restoreScenes() override;

private:
    Color3B colour_;
};

} // namespace engine
