/*
 * Tests the node tree: transforms, drawing order, life-cycle events and lookups. The geometry
 * tests build small trees off stage and compare points and boxes with worked values. The order and
 * event tests use Probe, which writes to a journal before calling the base class, so one list
 * shows the order across several nodes. New nodes are autoreleased: until the pool is drained they
 * stay valid even without a parent, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Node.h"
#include "nodes/Layer.h"

using namespace engine;

namespace {

// Rotations bring rounding errors, so exact comparison would fail. A failure is reported at these
// lines, and only the caller's trace tells which case it was.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Records its life-cycle events and visits into a shared journal.
struct Probe : Node {
    static Probe* make(std::vector<std::string>* journal, const std::string& name) {
        auto* p = autoreleased(new Probe());
        p->journal = journal;
        p->setName(name);
        return p;
    }
    // The entry is written before the base class passes the event down, which puts a parent ahead
    // of its children in the journal.
    void onEnter() override {
        journal->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal->push_back("entered " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal->push_back("leaving " + getName());
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        journal->push_back("exit " + getName());
        Node::onExit();
    }
    // The hook may remove this very node, yet the base call after it still uses the object.
    // Whoever visits must therefore hold a reference until the visit returns.
    void visit(Renderer* r) override {
        journal->push_back("visit " + getName());
        if (onVisit) onVisit();
        Node::visit(r);
    }
    // Points to a vector local to the test body, which is gone by the time the fixture tears down.
    // A probe that could still receive events must leave the stage before the test ends.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onVisit;
};

} // namespace

using NodeTest = CoreTest;

TEST_F(NodeTest, TransformsAndConversionsUnderRotatedAndScaledParents) {
    struct Case {
        const char* name;
        Vec2 parentPos;
        float parentRotation, parentScaleX, parentScaleY;
        Vec2 childPos, childAnchor;
        Size childSize;
        float childRotation, childScale;
        // A point in the child's own space, and where it should land after the child's transform
        // and then the parent's.
        Vec2 local, expectedWorld;
    };
    // For the case with both turned and scaled: (4, 0) is halved to (2, 0), turned
    // counter-clockwise to (0, 2) and moved by the child's position to (10, 2). The parent doubles
    // that to (20, 4) and turns it clockwise to (4, -20). In the centred case half the size, (10,
    // 5), is taken from (50, 50), which leaves (40, 45).
    const Case cases[] = {
        {"identity", {0, 0}, 0, 1, 1, {10, 20}, {0, 0}, {0, 0}, 0, 1, {1, 2}, {11, 22}},
        {"anchor centre places the centre",
         {0, 0},
         0,
         1,
         1,
         {50, 50},
         {0.5f, 0.5f},
         {20, 10},
         0,
         1,
         {0, 0},
         {40, 45}},
        // Clockwise: the child's +x axis points down in the parent.
        {"parent turned 90 clockwise",
         {100, 100},
         90,
         1,
         1,
         {10, 0},
         {0, 0},
         {0, 0},
         0,
         1,
         {0, 0},
         {100, 90}},
        {"parent scaled 2 by 3", {5, 5}, 0, 2, 3, {10, 10}, {0, 0}, {0, 0}, 0, 1, {1, 1}, {27, 38}},
        {"both turned and scaled",
         {0, 0},
         90,
         2,
         2,
         {10, 0},
         {0, 0},
         {0, 0},
         -90,
         0.5f,
         {4, 0},
         {4, -20}},
        {"child rotates about its anchor",
         {0, 0},
         0,
         1,
         1,
         {50, 50},
         {0.5f, 0.5f},
         {20, 20},
         180,
         1,
         {0, 0},
         {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(c.parentPos);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScaleX, c.parentScaleY);
        Node* child = Node::create();
        child->setAnchorPoint(c.childAnchor);
        child->setContentSize(c.childSize);
        child->setPosition(c.childPos);
        child->setRotation(c.childRotation);
        child->setScale(c.childScale);
        parent->addChild(child);
        const Vec2 world = child->convertToWorldSpace(c.local);
        expectNear(world, c.expectedWorld);
        // Going back must undo both transforms, so this checks the inverse against the same case.
        expectNear(child->convertToNodeSpace(world), c.local);
    }
}

TEST_F(NodeTest, CachedWorldTransformFollowsAncestorChanges) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setPosition(1, 1);
    expectNear(leaf->convertToWorldSpace({0, 0}), {1, 1});
    root->setPosition(100, 0); // only the root changes; the leaf's cached transform must go
    expectNear(leaf->convertToWorldSpace({0, 0}), {101, 1});
    middle->setScale(2);
    // The leaf's offset (1, 1) is doubled by the middle node and then shifted by the root's 100.
    expectNear(leaf->convertToWorldSpace({0, 0}), {102, 2});
    // The pool still holds the leaf, so it can be used after removal. With no parent left, only
    // its own position counts.
    middle->removeChild(leaf, true);
    expectNear(leaf->convertToWorldSpace({0, 0}), {1, 1});
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float rotation, scaleX, scaleY;
        Rect expected;
    };
    // Scaling 40 by 20 by 2 and 0.5 gives 80 by 10, which centred on (100, 100) starts at (60,
    // 95). A quarter turn swaps the sides to 20 by 40, starting at (90, 80).
    const Case cases[] = {
        {"plain", {0, 0}, 0, 1, 1, {100, 100, 40, 20}},
        {"centred", {0.5f, 0.5f}, 0, 1, 1, {80, 90, 40, 20}},
        {"scaled about the centre", {0.5f, 0.5f}, 0, 2, 0.5f, {60, 95, 80, 10}},
        {"turned a quarter", {0.5f, 0.5f}, 90, 1, 1, {90, 80, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint(c.anchor);
        node->setPosition(100, 100);
        node->setRotation(c.rotation);
        node->setScale(c.scaleX, c.scaleY);
        const Rect box = node->boundingBox();
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3f);
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheirAnchorUnlessToldOtherwise) {
    Director::getInstance()->setFrameSize({480, 800});
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
    layer->setPosition(10, 10);
    EXPECT_EQ(layer->boundingBox().origin, Vec2(10, 10));
    layer->setIgnoreAnchorPointForPosition(false);
    // Now the anchor at the layer's centre is placed at (10, 10), so the corner moves back by half
    // of 480 by 800.
    EXPECT_EQ(layer->boundingBox().origin, Vec2(10 - 240, 10 - 400));
    // The frame size lives in the shared director, so it is set back for the tests that follow.
    Director::getInstance()->setFrameSize({768, 1024});
}

TEST_F(NodeTest, DrawingOrderIsZThenOrderOfAddingAndReorderGoesOnTop) {
    std::vector<std::string> journal;
    Node* root = Node::create();
    root->addChild(Probe::make(&journal, "a"), 1);
    root->addChild(Probe::make(&journal, "b"), -1);
    root->addChild(Probe::make(&journal, "c"), 1);
    root->addChild(Probe::make(&journal, "d"), 0);
    root->addChild(Probe::make(&journal, "e"), 1);
    // Nodes of equal z must keep the order they were added in: a, c and e share z 1 and stay in
    // that sequence after b (-1) and d (0).
    root->visit(nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"visit b", "visit d", "visit a", "visit c", "visit e"}));
    journal.clear();
    root->reorderChild(root->getChildByName("a"), 1); // same z, now the latest
    // Setting z on the child itself must re-sort the parent's list just as reorderChild() does.
    root->getChildByName("b")->setZOrder(5);
    root->visit(nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"visit d", "visit c", "visit e", "visit a", "visit b"}));
}

TEST_F(NodeTest, ChildrenMayBeRemovedOrAddedDuringAVisit) {
    std::vector<std::string> journal;
    // Held by a RefPtr because the drain below would otherwise free the root and its children with
    // it.
    RefPtr<Node> root = Node::create();
    Probe* first = Probe::make(&journal, "first");
    Probe* second = Probe::make(&journal, "second");
    Probe* third = Probe::make(&journal, "third");
    root->addChild(first);
    root->addChild(second);
    root->addChild(third);
    const int before = Ref::liveObjectCount();
    // The first removes itself and the second (both freed at once) and adds a newcomer.
    first->onVisit = [&] {
        root->removeChild(second);
        first->removeFromParent();
        root->addChild(Probe::make(&journal, "late"));
    };
    // Drops the pool's references, leaving the root as owner of the probes, so that a removal
    // during the visit really frees them.
    AutoreleasePool::instance().drain();
    root->visit(nullptr);
    // The second was removed before its turn and is skipped, and the newcomer has to wait for the
    // next visit.
    EXPECT_EQ(journal, (std::vector<std::string>{"visit first", "visit third"}));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveObjectCount(), before - 1); // -2 removed, +1 added
    journal.clear();
    root->visit(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"visit third", "visit late"}));
}

TEST_F(NodeTest, LifeCycleEventsReachTheWholeSubtree) {
    std::vector<std::string> journal;
    Scene* scene = stage();
    Probe* parent = Probe::make(&journal, "parent");
    parent->addChild(Probe::make(&journal, "child"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());
    // Makes the checks after the removal independent of the pool; the release at the end balances
    // it.
    parent->retain();
    parent->removeFromParent(false);
    EXPECT_FALSE(parent->isRunning());
    // Each event runs through the whole subtree before the next one starts. Nothing was logged
    // when the child joined its parent, as neither was on stage then.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child", "entered parent",
                                                 "entered child", "leaving parent", "leaving child",
                                                 "exit parent", "exit child"}));
    parent->release();
}

TEST_F(NodeTest, RemoveAllChildrenAndLookups) {
    Node* root = Node::create();
    Node* tagged = Node::create();
    root->addChild(tagged, 0, 42);
    root->addChild(Node::create());
    EXPECT_EQ(root->getChildByTag(42), tagged);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(tagged->getParent(), root);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The pool still keeps the removed node alive, so its cleared parent pointer can be read.
    EXPECT_EQ(tagged->getParent(), nullptr);
}
