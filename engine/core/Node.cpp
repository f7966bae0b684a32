/*
 * Implements the scene tree: child ownership, cached transforms, the enter and exit walks, and
 * drawing. A parent holds one reference to each child, while parent_ is a plain pointer that is
 * cleared on detaching. Setters only mark transforms dirty, and the matrices are computed when
 * next asked for. Actions and scheduled calls live in the Director's managers under this node as
 * target; onEnter resumes them, onExit pauses them, and cleanup or the destructor removes them.
 * Callbacks may change the tree, so the walks go over retained copies of the child list.
 */
#include "core/Node.h"

#include <algorithm>
#include <cmath>

#include "core/Action.h"
#include "core/ActionManager.h"
#include "core/Check.h"
#include "core/Director.h"
#include "core/Log.h"

namespace engine {
namespace {

// Order of adding, shared by all nodes so equal-z children keep a stable order.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    // If init fails, the node is deleted without reaching the autorelease pool and the caller gets
    // null.
    if (node->init()) return autoreleased(node);
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // A child that someone else still holds outlives this node, so its pointer back must be
    // cleared before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // The two flags spare a node that never scheduled or ran anything a call to the managers.
    if (usesScheduler_) scheduler().unscheduleAllForTarget(this);
    if (usesActions_) actionManager().removeAllActionsFromTarget(this);
}

// --- children ---------------------------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag) {
    if (!ENGINE_CHECK(child != nullptr, "Node::addChild: a null child")) return;
    if (!ENGINE_CHECK(!child->parent_, "Node::addChild: the child already has a parent")) return;
    // isAncestorOf counts the node itself, so this also refuses adding a node to itself. A cycle
    // would make the walks up and down the tree endless.
    if (!ENGINE_CHECK(!child->isAncestorOf(this),
                      "Node::addChild: a node under itself or its own descendant"))
        return;
    // The parent's own reference, given back by detachChild or the destructor.
    child->retain();
    child->z_ = z;
    if (tag != kInvalidTag) child->tag_ = tag;
    child->arrival_ = nextArrival();
    child->setParent(this);
    children_.push_back(child);
    childrenSorted_ = false;
    // Under a node that is not running, the child waits and enters with this node's onEnter.
    if (running_) {
        child->onEnter();
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

bool Node::isAncestorOf(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// Only the world transform depends on the parent, so the cached local one stays valid.
void Node::setParent(Node* parent) {
    parent_ = parent;
    markWorldDirty();
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks, which may drop other references.
    child->retain();
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Cleanup runs while the child is still attached, so its parent can still be reached from
    // there.
    if (cleanup) child->cleanup();
    // An exit callback may have removed the child already; then there is no parent's reference
    // left to give back.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        // Erasing keeps the order of the rest, so childrenSorted_ need not change.
        children_.erase(it);
        child->setParent(nullptr);
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null child is what removeChildByTag finds for a tag no child has.
    if (!child) return;
    if (!ENGINE_CHECK(child->parent_ == this, "Node::removeChild: not a child of this node"))
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A child's exit may add or remove siblings; take what is there now.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        child->retain();
    for (Node* child : snapshot) {
        // Skips a child that an earlier sibling's exit has removed or moved elsewhere. Children
        // added during the loop are not in the snapshot and stay.
        if (child->parent_ == this) detachChild(child, cleanup);
        child->release();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // A fresh arrival number puts the child behind siblings of equal z, even when z is unchanged:
    // with A, B, C all at 0, reordering A to 0 gives B, C, A.
    child->arrival_ = nextArrival();
    childrenSorted_ = false;
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent the value is merely stored, and addChild will overwrite it with its own
        // z argument.
        z_ = z;
    }
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // std::sort is not stable; the arrival number breaks ties, so children of equal z keep the
    // order in which they were added or last reordered.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // If several children share the tag, the first in the list's present order wins, and sorting
    // can change which one that is.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// --- attributes -------------------------------------------------------------------------------

bool Node::isVisibleUpTheTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // An anchor of (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The pivot is a fraction of the size, so a new size moves the content even when position and
    // scale stay the same.
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// --- transforms -------------------------------------------------------------------------------

void Node::markTransformDirty() {
    localDirty_ = true;
    markWorldDirty();
}

// A dirty node's descendants are always dirty (a world transform is only computed after the
// parent's), so the walk stops at the first node that is dirty already.
void Node::markWorldDirty() const {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const Node* child : children_)
        child->markWorldDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!localDirty_) return local_;
    const Vec2 pivot = getAnchorPointInPoints();
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        const float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // T(position [+ pivot when ignoring the anchor]) · R(clockwise) · S · T(-pivot)
    AffineTransform t;
    // At 90 degrees and scale 1 this gives a = 0 and b = -1: the node's x axis points along the
    // parent's negative y, which is clockwise with y upwards.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    Vec2 origin = position_;
    // With no scale or rotation, this puts the node's (0, 0) corner at position_; scale and
    // rotation still work about the pivot.
    if (ignoreAnchor_) origin += pivot;
    // Chosen so that the pivot lands on origin. With origin (100, 100), pivot (50, 20), scale 2
    // and no rotation, tx is 0 and ty is 60, and the pivot maps to (2 * 50 + 0, 2 * 20 + 60) =
    // (100, 100).
    t.tx = origin.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = origin.y - (t.b * pivot.x + t.d * pivot.y);
    local_ = t;
    localDirty_ = false;
    return local_;
}

const AffineTransform& Node::nodeToWorldTransform() const {
    if (!worldDirty_) return world_;
    // The parent's transform is brought up to date first, recursively to the root. This keeps the
    // rule that a node with a valid world transform has no dirty ancestor, on which the early stop
    // in markWorldDirty relies.
    world_ = parent_ ? parent_->nodeToWorldTransform().concat(nodeToParentTransform())
                     : nodeToParentTransform();
    worldDirty_ = false;
    return world_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Here the result is measured from the anchor point instead of the node's (0, 0) corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and covers this node's own content size, not its
    // children.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- life cycle -------------------------------------------------------------------------------

// Each walk works on a retained snapshot: a callback may change the child list.
template <typename Fn> static void forEachChild(const std::vector<Node*>& children, Fn fn) {
    if (children.empty()) return;
    std::vector<Node*> snapshot = children;
    for (Node* child : snapshot)
        child->retain();
    for (Node* child : snapshot)
        fn(child);
    for (Node* child : snapshot)
        child->release();
}

void Node::onEnter() {
    // Set before the walk, so that a child added by a callback enters at once through addChild.
    running_ = true;
    if (usesScheduler_) scheduler().resumeTarget(this);
    if (usesActions_) actionManager().resumeTarget(this);
    forEachChild(getChildren(), [this](Node* child) {
        // A callback may have detached this child, or removed and added it again, in which case
        // addChild has entered it already; the two tests prevent a stray or second onEnter.
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    if (usesScheduler_) scheduler().pauseTarget(this);
    if (usesActions_) actionManager().pauseTarget(this);
    // Cleared before the walk, so a child added by an exit callback is not entered under a node
    // that is leaving.
    running_ = false;
    forEachChild(getChildren(), [this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // The whole subtree loses its actions and scheduled calls, but the children stay attached.
    forEachChild(getChildren(), [](Node* child) { child->cleanup(); });
}

void exitAndCleanup(Node* node) {
    if (node->isRunning()) {
        node->onExitTransitionDidStart();
        node->onExit();
    }
    node->cleanup();
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Never set back to false: from now on onEnter, onExit and the destructor include the action
    // manager.
    usesActions_ = true;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (usesActions_) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (usesActions_) actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    if (usesActions_) actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return usesActions_ ? actionManager().getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return usesActions_ ? actionManager().numberOfRunningActionsInTarget(this) : 0;
}

// --- scheduling -------------------------------------------------------------------------------

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    usesScheduler_ = true;
    scheduler().scheduleOnce(std::move(callback), this, delay, !running_, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    // Repeats without end and with no initial delay.
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    usesScheduler_ = true;
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    if (usesScheduler_) scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return usesScheduler_ && scheduler().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    if (usesScheduler_) scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate(int priority) {
    usesScheduler_ = true;
    // The lambda holds a bare pointer to this node; the destructor's unscheduleAllForTarget
    // removes it before the pointer goes stale.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    if (usesScheduler_) scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// --- drawing ----------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer* renderer) {
    // Hides the whole subtree, since children are only reached through this call.
    if (!visible_) return;
    const AffineTransform& world = nodeToWorldTransform();
    // A leaf needs no sorting and no retained snapshot.
    if (children_.empty()) {
        if (renderer) draw(*renderer, world);
        return;
    }
    sortChildren();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        child->retain();
    size_t i = 0;
    // Children with negative z are drawn beneath this node, the others over it: for z values -1, 0
    // and 2 the order is -1, this node, 0, 2. The index carries on into the second loop.
    for (; i < snapshot.size() && snapshot[i]->z_ < 0; ++i) {
        // Skips a child that an earlier visit has detached. Without a renderer the children are
        // still visited, but nothing is drawn.
        if (snapshot[i]->parent_ == this) snapshot[i]->visit(renderer);
    }
    // A child's visit may have moved this node; draw with the current transform.
    if (renderer) draw(*renderer, nodeToWorldTransform());
    for (; i < snapshot.size(); ++i) {
        if (snapshot[i]->parent_ == this) snapshot[i]->visit(renderer);
    }
    for (Node* child : snapshot)
        child->release();
}

} // namespace engine
