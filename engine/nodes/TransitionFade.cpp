/*
 * Covers the window with a colour that is opaque at the halfway point, where applyProgress swaps
 * the visible scene behind it. restoreScenes makes both scenes visible again.
 */
#include "nodes/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& colour) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, colour)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& colour) {
    colour_ = colour;
    return TransitionScene::initWithDuration(duration, scene);
}

uint8_t TransitionFade::overlayOpacity(float t) {
    // Rises to 1 at t = 0.5 and falls back: 0.25 and 0.75 both give 128. The clamp keeps a t
    // outside 0..1 from wrapping in the cast.
    const float rise = t < 0.5f ? t * 2 : (1 - t) * 2;
    return uint8_t(std::lround(std::clamp(rise, 0.0f, 1.0f) * 255));
}

void TransitionFade::applyProgress(float t) {
    // The outgoing scene may be null; the incoming one must exist.
    if (Scene* out = getOutScene()) out->setVisible(t < 0.5f);
    getInScene()->setVisible(t >= 0.5f);
}

void TransitionFade::drawOverlay(Renderer& renderer, float t) {
    const Size win = Director::getInstance()->getWinSize();
    renderer.drawRect(Rect(Vec2(), win), AffineTransform::identity(),
                      Color4B(colour_.r, colour_.g, colour_.b, overlayOpacity(t)));
}

void TransitionFade::restoreScenes() {
    if (Scene* out = getOutScene()) out->setVisible(true);
    getInScene()->setVisible(true);
}

} // namespace engine
