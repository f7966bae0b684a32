#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/RefPtr.h"
#include "core/Scheduler.h"

namespace engine {

class Action;
class Renderer;

constexpr int kInvalidTag = -1;

// A scene-graph node. Owns its children (retained); the parent pointer is weak.
// Rotation is in degrees, clockwise positive; y points up. Transforms are cached and recomputed
// only when the node or one of its ancestors changed.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Children. Drawing order is z, then order of adding (later on top) among equal z.
    virtual void addChild(Node* child, int z = 0, int tag = kInvalidTag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true) { removeFromParentAndCleanup(cleanup); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren(bool cleanup = true);
    // Moves the child to z and on top of the children already at that z.
    void reorderChild(Node* child, int z);
    const std::vector<Node*>& getChildren() const; // in drawing order
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    // Attributes.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Marks a node that its layer's own touch handling answers (a tool a finger picks up), so
    // tools that drive the game from outside (the desktop host's guided monkey) can aim at it.
    void setAnswersTouch(bool answers) { answersTouch_ = answers; }
    bool answersTouch() const { return answersTouch_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setZOrder(int z);
    int getZOrder() const { return z_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Normalised (0..1 of the content size); the pivot of rotation and scale and, unless
    // ignored, the point that `position` places.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // When true, `position` places the node's origin (bottom left) instead of its anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; } // meaningful when uniform
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // This node and all its ancestors are visible (touch handlers check it before taking a touch).
    bool isVisibleUpTheTree() const;
    // Stored on every node so actions can drive them; only drawing kinds use them.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }
    // A retained object the owner can hang on the node.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_; }

    // Transforms and conversions (world = the running scene's space).
    const AffineTransform& nodeToParentTransform() const;
    const AffineTransform& nodeToWorldTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Life cycle. Overrides must call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled calls of this node and its descendants.
    virtual void cleanup();

    // Actions (paused while the node is not running).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduled calls (paused while the node is not running); see Scheduler.
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    // The class name without namespace ("Sprite", "MainMenuScene"), for dumps and traces.
    virtual std::string typeName() const;

    // Every frame: children below z 0, this node's draw (with a renderer), the other children.
    // Invisible nodes skip their subtree. Children may be added or removed meanwhile.
    virtual void visit(Renderer* renderer);
    virtual void draw(Renderer& renderer, const AffineTransform& world);

protected:
    Node();

private:
    void setParent(Node* parent);
    // This node is `node` or above it.
    bool isAncestorOf(const Node* node) const;
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty();
    void markWorldDirty() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    std::string name_;
    int tag_ = kInvalidTag;
    int z_ = 0;
    unsigned arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool answersTouch_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    RefPtr<Ref> userObject_;

    mutable AffineTransform local_;
    mutable AffineTransform world_;
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;

    bool running_ = false;
    bool usesScheduler_ = false;
    bool usesActions_ = false;
};

// Takes a node off the stage for good: exits it when it is running, then cleans it up.
void exitAndCleanup(Node* node);

} // namespace engine
