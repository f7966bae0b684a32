#pragma once

#include "core/Node.h"
#include "core/RefPtr.h"
#include "nodes/Sprite.h"

namespace engine {

// Shows part of a sprite as a bar that grows with the percentage. The midpoint is where the bar
// grows from (normalised in the sprite) and the change rate says which axes grow: midpoint
// (0, 0) with rate (0, 1) fills upward from the bottom edge, keeping the full width.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }

    // The shown part, normalised in the sprite (0..1, y up).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

} // namespace engine
