/*
 * Shrinks and spins the outgoing scene away, then grows and spins the incoming one into place.
 */
#include "nodes/TransitionRotoZoom.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kTurns = 720.0f;
constexpr float kSmallest = 0.001f;

// One value drives scale and rotation, so a scene at size 1 has made whole turns and stands
// upright. The floor avoids a zero scale, which has no inverse.
void pose(Scene* scene, float size, bool visible) {
    scene->setVisible(visible);
    scene->setScale(std::max(kSmallest, size));
    scene->setRotation(kTurns * size);
}

} // namespace

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene) {
    auto* transition = new TransitionRotoZoom();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

void TransitionRotoZoom::applyProgress(float t) {
    const bool firstHalf = t < 0.5f;
    // At t = 0.25 the outgoing scene has size 0.5; at 0.75 the incoming one does.
    if (Scene* out = getOutScene()) pose(out, firstHalf ? 1 - t * 2 : 0, firstHalf);
    pose(getInScene(), firstHalf ? 0 : (t - 0.5f) * 2, !firstHalf);
}

void TransitionRotoZoom::restoreScenes() {
    for (Scene* scene : {getOutScene(), getInScene()}) {
        if (!scene) continue;
        scene->setVisible(true);
        scene->setScale(1);
        scene->setRotation(0);
    }
}

} // namespace engine
