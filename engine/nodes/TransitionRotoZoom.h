#pragma once

#include "nodes/TransitionScene.h"

namespace engine {

// The outgoing scene spins twice while shrinking to nothing over the first half; the incoming
// one spins back while growing to full size over the second.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float duration, Scene* scene);

protected:
    TransitionRotoZoom() = default;
    void applyProgress(float t) override;
    void restoreScenes() override;
};

} // namespace engine
