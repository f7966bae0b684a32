#pragma once

#include "nodes/TransitionScene.h"

namespace engine {

// The incoming scene slides in from the right edge over the outgoing one, slowing at the end.
class TransitionMoveInR : public TransitionScene {
public:
    static TransitionMoveInR* create(float duration, Scene* scene);

protected:
    TransitionMoveInR() = default;
    void applyProgress(float t) override;
    void restoreScenes() override;
};

} // namespace engine
