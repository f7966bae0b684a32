/*
 * Moves only the incoming scene, from one window width to the right to the origin.
 */
#include "nodes/TransitionMoveInR.h"

#include "core/Director.h"

namespace engine {

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene) {
    auto* transition = new TransitionMoveInR();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

void TransitionMoveInR::applyProgress(float t) {
    // Ease-out: at t = 0.5 eased is 0.75, so in a window 400 wide the scene is already at 100.
    const float eased = 1 - (1 - t) * (1 - t);
    const float width = Director::getInstance()->getWinSize().width;
    getInScene()->setPosition(Vec2(width * (1 - eased), 0));
}

void TransitionMoveInR::restoreScenes() {
    getInScene()->setPosition(Vec2());
}

} // namespace engine
