#pragma once

#include "core/RefPtr.h"
#include "nodes/Layer.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A clipped window of `viewSize` onto a larger container, dragged by the finger. The content
// offset is the container's position: 0 shows the container's bottom-left corner at the view's
// bottom-left corner, and it runs from minContainerOffset() (view − container) to 0. A drag that
// passes a small threshold takes the touch from the menus inside (their selection is
// cancelled); a tap without a drag leaves it to them. Released drags decelerate, and with
// bouncing the offset may pass the limits while dragging and springs back afterwards; without
// bouncing it stays within them. All motion runs on the engine clock.
class ScrollView : public Layer {
public:
    // Asked before the menus (-128) and not swallowing, so the items still see taps.
    static constexpr int kHandlerPriority = -129;
    // Points a touch must travel before it counts as a drag.
    static constexpr float kDragThreshold = 8.0f;

    static ScrollView* create(const Size& viewSize = Size(200, 200), Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* container);
    // The container's size (the view's own size is getViewSize).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // An animated offset glides there over a short time; either way any motion in progress stops.
    // Without bouncing the offset is clamped to the limits.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(); }

    // True when the node's bounding box (in world space) overlaps the visible window.
    bool isNodeVisible(const Node* node) const;
    bool isDragging() const { return dragging_; }
    bool isMoving() const { return moving_ != Motion::None; }
    // The visible window in world space.
    Rect viewRectInWorld() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void update(float dt) override;
    void visit(Renderer* renderer) override;
    void onExit() override;

protected:
    ScrollView() = default;

private:
    enum class Motion { None, Decelerating, Animating };

    Vec2 clamped(Vec2 offset) const;
    Vec2 restricted(Vec2 delta) const; // by direction
    void startMotion(Motion motion);
    void stopMotion();
    void animateTo(Vec2 offset, float seconds);
    void endDrag();

    // Whether the container is still this view's child (code may remove it under a finger).
    bool holdsContainer() const { return container_ && container_->getParent() == this; }

    Size viewSize_;
    // A child, retained so that a drag never moves a container freed under the finger.
    RefPtr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;

    int touchId_ = -1;
    bool dragging_ = false;
    Vec2 velocity_; // points per second
    double lastMoveTime_ = 0;

    Motion moving_ = Motion::None;
    Vec2 animationFrom_, animationTo_;
    float animationTime_ = 0, animationDuration_ = 0;
};

} // namespace engine
