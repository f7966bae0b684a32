/*
 * Derives visibility from t alone, without counting blinks.
 */
#include "core/Blink.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return autoreleased(new Blink(duration, blinks));
}

void Blink::update(float t) {
    if (!target_) return;
    // With 2 blinks, t = 0.375 gives phase 0.75, so the node is shown.
    const float phase = t * static_cast<float>(blinks_);
    target_->setVisible(t < 1 && phase - std::floor(phase) >= 0.5f);
}

Blink* Blink::reverse() const {
    return create(duration_, blinks_);
}

} // namespace engine
