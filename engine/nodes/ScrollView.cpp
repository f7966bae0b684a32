/*
 * Scrolls a container node behind a clipped window by moving the container's position, which is
 * the content offset. A touch is watched first and becomes a drag only past a threshold; on
 * release the content coasts, bounces back or stays. Coasting and animation share one state,
 * moving_, and update() is scheduled only while it is not None, so motion has to begin and end
 * through startMotion() and stopMotion().
 */
#include "nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {
namespace {

// Over one second this leaves 0.95^60, about 5% of the speed.
constexpr float kDecelerationPerFrame = 0.95f; // velocity kept per 1/60 s
constexpr float kStopSpeed = 15.0f;            // points per second
constexpr float kBounceDuration = 0.2f;
constexpr float kAnimatedOffsetDuration = 0.15f;

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return std::min(a.maxX(), b.maxX()) > std::max(a.minX(), b.minX()) &&
           std::min(a.maxY(), b.maxY()) > std::max(a.minY(), b.minY());
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    return autoreleased(view);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContainer(container ? container : Node::create());
    // A container made here takes the view's size, so there is nothing to scroll until
    // setContentSize() enlarges it.
    if (!container) container_->setContentSize(viewSize);
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    // Lets items inside the view receive the same touch; the view takes it over only once a drag
    // starts.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Calls Node's version directly because this class's own setContentSize() resizes the
    // container instead.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    // A container taken out from under the view (removeAllChildren) is no longer its child.
    if (holdsContainer()) removeChild(container_, true);
    container_ = container;
    // With the anchor at the corner and honoured, the container's position equals the content
    // offset, which the clamping relies on.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2());
    container_->setPosition(Vec2());
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sets the window size before there is a container; the view size comes later.
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    // A reference is returned, so the empty size must outlive the call.
    static const Size none;
    return container_ ? container_->getContentSize() : none;
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

// The offset that brings the content's far edge to the view's far edge. A view 300 high over
// content 1000 high gives -700, or -200 when the container is scaled by 0.5. It is positive when
// the content is smaller than the view, which clamped() allows for.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& content = container_->getContentSize();
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Only along the view's own direction: across it the offset stays where its owner put it.
    // Along it, a container smaller than the view rests at 0.
    if (direction_ != ScrollDirection::Vertical)
        offset.x = std::clamp(offset.x, std::min(low.x, high.x), high.x);
    if (direction_ != ScrollDirection::Horizontal)
        offset.y = std::clamp(offset.y, std::min(low.y, high.y), high.y);
    return offset;
}

Vec2 ScrollView::restricted(Vec2 delta) const {
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    return delta;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    // A bounceable view accepts an offset outside the limits as given.
    if (!bounceable_) offset = clamped(offset);
    if (animated) {
        animateTo(offset, kAnimatedOffsetDuration);
        return;
    }
    // A motion still running would overwrite the new position at its next update.
    stopMotion();
    container_->setPosition(offset);
}

void ScrollView::animateTo(Vec2 offset, float seconds) {
    if (seconds <= 0) {
        stopMotion();
        container_->setPosition(offset);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationTime_ = 0;
    animationDuration_ = seconds;
    startMotion(Motion::Animating);
}

void ScrollView::startMotion(Motion motion) {
    // Scheduled only when leaving None; switching from coasting to animating keeps the existing
    // schedule.
    if (moving_ == Motion::None) scheduleUpdate();
    moving_ = motion;
}

void ScrollView::stopMotion() {
    if (moving_ == Motion::None) return;
    moving_ = Motion::None;
    unscheduleUpdate();
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(Rect(Vec2(), viewSize_));
}

// boundingBox() is in the parent's space, hence the parent's transform; a node without a parent is
// taken to be in world space already. Only position counts here, not the node's visible flag.
bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    const Rect box =
        node->getParent()
            ? node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox())
            : node->boundingBox();
    return overlaps(box, viewRectInWorld());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A touchId_ of -1 means no finger is tracked; a second finger is refused while one is.
    if (touchId_ >= 0 || !holdsContainer() || !isRunning() || !isVisibleUpTheTree()) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    // Touching moving content catches it where it is.
    stopMotion();
    touchId_ = touch->getId();
    dragging_ = false;
    velocity_ = Vec2();
    lastMoveTime_ = Director::getInstance()->getTotalTime();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    if (!holdsContainer()) {
        onTouchCancelled(touch);
        return;
    }
    if (!dragging_) {
        const Vec2 travelled = convertToNodeSpace(touch->getLocation()) -
                               convertToNodeSpace(touch->getStartLocation());
        // Measured from where the touch began and only along the scroll direction, so a sideways
        // swipe never starts a drag in a vertical view.
        if (restricted(travelled).length() < kDragThreshold) return;
        dragging_ = true;
        // From here on the touch scrolls: menus inside lose it (their item is unselected).
        TouchDispatcher::getInstance()->claimTouch(touch, this);
    }
    // Counts from the previous location, not the start, so the content does not jump by the
    // threshold distance when the drag begins.
    const Vec2 delta = restricted(convertToNodeSpace(touch->getLocation()) -
                                  convertToNodeSpace(touch->getPreviousLocation()));
    Vec2 offset = getContentOffset() + delta;
    if (!bounceable_) offset = clamped(offset);
    container_->setPosition(offset);

    Director* director = Director::getInstance();
    const double now = director->getTotalTime();
    // Two moves in one frame can see the same time, which would divide by zero. The floor of one
    // frame interval makes a 5 point move at 1/60 s count as 300 points per second.
    const double interval = std::max(now - lastMoveTime_, director->getAnimationInterval());
    velocity_ = delta / float(interval);
    lastMoveTime_ = now;
}

void ScrollView::endDrag() {
    const bool wasDragging = dragging_;
    dragging_ = false;
    touchId_ = -1;
    // A touch that never passed the threshold was a tap and leaves the content alone.
    if (!wasDragging) return;
    if (velocity_.length() >= kStopSpeed) {
        startMotion(Motion::Decelerating);
        return;
    }
    const Vec2 rest = clamped(getContentOffset());
    if (rest != getContentOffset()) animateTo(rest, kBounceDuration);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() == touchId_) endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    // With no speed left, endDrag() cannot coast; it only brings content back inside the limits.
    velocity_ = Vec2();
    endDrag();
}

void ScrollView::update(float dt) {
    if (!container_) return;
    if (moving_ == Motion::Animating) {
        animationTime_ += dt;
        const float t = std::min(1.0f, animationTime_ / animationDuration_);
        // Quadratic ease-out: halfway through the time, 75% of the distance is covered.
        const float eased = 1 - (1 - t) * (1 - t);
        container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * eased);
        if (t >= 1) stopMotion();
        return;
    }
    if (moving_ != Motion::Decelerating) return;
    Vec2 offset = getContentOffset() + velocity_ * dt;
    // Raising to dt * 60 makes the slowdown independent of frame rate: a 1/30 s step keeps 0.95^2,
    // about 0.90.
    velocity_ = velocity_ * std::pow(kDecelerationPerFrame, dt * 60.0f);
    const Vec2 inside = clamped(offset);
    // Without bounce the offset is held at the edge and only the blocked axis loses its speed, so
    // a diagonal glide continues along the other. `outside` is then false below.
    if (!bounceable_) {
        if (inside.x != offset.x) velocity_.x = 0;
        if (inside.y != offset.y) velocity_.y = 0;
        offset = inside;
    }
    container_->setPosition(offset);
    const bool outside = inside != offset;
    if (velocity_.length() < kStopSpeed || outside) {
        stopMotion();
        // A bounceable view stops coasting in the first step that passes a limit and eases back
        // from there.
        if (outside) animateTo(inside, kBounceDuration);
    }
}

void ScrollView::visit(Renderer* renderer) {
    if (!renderer || !isVisible()) {
        Layer::visit(renderer);
        return;
    }
    // The clip covers the whole subtree's drawing, and each push needs its matching pop.
    renderer->pushClip(viewRectInWorld());
    Layer::visit(renderer);
    renderer->popClip();
}

void ScrollView::onExit() {
    stopMotion();
    // A touch left unfinished here would otherwise keep touchId_ set and make onTouchBegan()
    // refuse every later one.
    touchId_ = -1;
    dragging_ = false;
    Layer::onExit();
}

} // namespace engine
