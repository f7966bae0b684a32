#include <string>
#include <vector>

#include "NodeFixture.h"
#include "nodes/Menu.h"
#include "nodes/ScrollView.h"

using namespace engine;

namespace {

// A 300 × 200 vertical view at (100, 100) over 300 × 800 of content, with one 100 × 50 item
// whose centre is at content point (150, 100), so at the view's start it shows at world
// (250, 200).
class ScrollViewTest : public nodetest::NodeFixture {
protected:
    // The base SetUp comes first because it provides the scene used at the end. The menu is moved
    // to the origin so that the item's position in the menu is also its position in the content.
    void SetUp() override {
        NodeFixture::SetUp();
        view = ScrollView::create(Size(300, 200));
        view->setDirection(ScrollDirection::Vertical);
        view->setContentSize(Size(300, 800));
        view->setPosition(Vec2(100, 100));
        item = MenuItem::create([this](Ref*) { ++activations; });
        item->setContentSize(Size(100, 50));
        item->setPosition(Vec2(150, 100));
        Menu* menu = Menu::create({item});
        menu->setPosition(Vec2());
        view->getContainer()->addChild(menu);
        scene->addChild(view);
    }
    // World position of the item's centre, worked out anew on each call, so it follows the scroll
    // offset: (250, 200) at the start, (250, -100) at an offset of -300.
    Vec2 itemWorld() const { return item->convertToWorldSpace(Vec2(50, 25)); }

    ScrollView* view = nullptr;
    MenuItem* item = nullptr;
    int activations = 0;
};

} // namespace

TEST_F(ScrollViewTest, OffsetsAndLimits) {
    EXPECT_EQ(view->getViewSize(), Size(300, 200));
    EXPECT_EQ(view->getContentSize(), Size(300, 800));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentOffset(view->minContainerOffset());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));

    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "clamped without bouncing";
    view->setContentOffset(Vec2(-5, -900));
    EXPECT_EQ(view->getContentOffset(), Vec2(-5, -600)) << "clamped along its direction only";

    view->setContentOffset(Vec2(0, -600));
    view->setContentOffset(Vec2(0, -300), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600)) << "animated: not there at once";
    clock.advanceSeconds(0.5);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, NodeVisibilityFollowsTheOffset) {
    // Content y of the item's box: 75..125. The view shows content y -offset.y .. -offset.y+200.
    struct Case {
        float offsetY;
        bool visible;
    };
    // Boxes that merely touch don't count as visible. At -124 the view starts at content y 124 and
    // overlaps the item by 1; at -125 it starts right at the item's top edge. At 124 it ends at
    // 76, at 125 it ends at the bottom edge, 75. The positive offsets work because bouncing is on,
    // so they aren't clamped.
    for (const Case& c : std::vector<Case>{{0, true},
                                           {-100, true},
                                           {-124, true},
                                           {-125, false},
                                           {-600, false},
                                           {124, true},
                                           {125, false}}) {
        view->setContentOffset(Vec2(0, c.offsetY));
        EXPECT_EQ(view->isNodeVisible(item), c.visible) << c.offsetY;
    }
}

TEST_F(ScrollViewTest, DragStartingOnAnItemScrollsAndCancelsItsSelection) {
    const Vec2 start = itemWorld();
    began(start);
    EXPECT_TRUE(item->isSelected());
    moved(start + Vec2(0, 3)); // under the threshold: still a tap candidate
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    for (int i = 1; i <= 10; ++i) {
        moved(start + Vec2(20, 3 + 10 * float(i))); // sideways motion is ignored (vertical view)
        // Lets a frame pass between moves, as in real input.
        clock.advanceFrames(1);
    }
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(view->isDragging());
    // The content has gone past its upper limit of 0, which bouncing allows while the finger is
    // down.
    EXPECT_GT(view->getContentOffset().y, 90);
    EXPECT_EQ(view->getContentOffset().x, 0);
    ended(start + Vec2(20, 103));
    // The item moved along with the finger and is still under it at release, so it's the cancelled
    // selection that prevents the activation.
    EXPECT_EQ(activations, 0);
    clock.advanceSeconds(2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "springs back inside the limits";
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, TapWithoutDragActivatesTheItem) {
    const Vec2 at = itemWorld();
    began(at);
    moved(at + Vec2(2, -2));
    ended(at + Vec2(2, -2));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, TapOnAnItemScrolledOutOfViewStillReachesTheMenu) {
    view->setContentOffset(Vec2(0, -300)); // the item now sits below the view
    // The centre is now at (250, -100), well under the view's bottom edge at y 100.
    const Vec2 at = itemWorld();
    EXPECT_FALSE(view->viewRectInWorld().containsPoint(at));
    EXPECT_FALSE(view->isNodeVisible(item));
    tap(at);
    EXPECT_EQ(activations, 1) << "the menu decides; the opener checks isNodeVisible";
}

TEST_F(ScrollViewTest, ReleasedFlingDeceleratesWithinTheLimits) {
    view->setContentOffset(Vec2(0, -400));
    drag(Vec2(250, 150), Vec2(250, 210), 3); // quick upward flick inside the view
    const float released = view->getContentOffset().y;
    // The content followed the finger's 60 units exactly, to -340, before any coasting.
    EXPECT_NEAR(released, -400 + 60, 1e-3);
    EXPECT_TRUE(view->isMoving());
    clock.advanceSeconds(0.2);
    const float coasting = view->getContentOffset().y;
    EXPECT_GT(coasting, released);
    clock.advanceSeconds(5);
    EXPECT_FALSE(view->isMoving());
    // After coasting has ended, the offset may not have fallen back below the earlier sample, nor
    // passed the upper limit of 0.
    EXPECT_GE(view->getContentOffset().y, coasting);
    EXPECT_LE(view->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, WithoutBouncingADragStopsAtTheLimit) {
    view->setBounceable(false);
    // 140 units upwards from the upper limit: the content doesn't move at all.
    drag(Vec2(250, 150), Vec2(250, 290), 10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -100));
    // 180 units downwards take the offset from -100 to -280, so the distance to the threshold
    // isn't lost.
    drag(Vec2(250, 290), Vec2(250, 110), 10);
    // The drag starts with the move that passes the threshold; from there the content follows
    // the finger.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -280));
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewDoNotScroll) {
    // x 50 is left of the view's edge at 100, while y passes through the view's height; the
    // horizontal position alone keeps this drag out.
    drag(Vec2(50, 150), Vec2(50, 400), 10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

// Code removes the container while a finger drags it: the drag ends and never moves the removed
// container, kept alive elsewhere or not.
TEST_F(ScrollViewTest, AContainerRemovedUnderADragIsNotMoved) {
    for (const bool heldElsewhere : {true, false}) {
        view->setContainer(Node::create());
        view->setContentSize(Size(300, 800));
        RefPtr<Node> container = view->getContainer();
        began(Vec2(250, 150));
        moved(Vec2(250, 170));
        clock.advanceFrames(1);
        ASSERT_TRUE(view->isDragging());
        const Vec2 before = container->getPosition();
        view->removeAllChildren(true);
        if (!heldElsewhere) container.reset();
        clock.advanceFrames(1);
        moved(Vec2(250, 220));
        EXPECT_FALSE(view->isDragging()) << heldElsewhere;
        if (container) {
            EXPECT_EQ(container->getPosition(), before);
        }
        ended(Vec2(250, 220));
        clock.advanceSeconds(1);
    }
}

// A horizontal strip set a little up in its view (as the daily bonus board sets its day boxes):
// sideways drags, slow or flung, with or without bouncing, and an offset set past the limits
// move it only sideways; across its direction it stays where it was put.
TEST_F(ScrollViewTest, AViewMovesOnlyAlongItsOwnDirection) {
    const struct {
        bool bounceable;
        float seconds; // of a 40-point drag to the left
    } cases[] = {{true, 1.0f}, {true, 0.05f}, {false, 1.0f}, {false, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bounceable ? "bouncing, " : "clamped, ") +
                     (c.seconds < 0.5f ? "flung" : "slow"));
        view->setDirection(ScrollDirection::Horizontal);
        view->setBounceable(c.bounceable);
        view->setContentSize(Size(800, 150));
        view->setContentOffset(Vec2(-200, 30));
        const int steps = std::max(1, int(c.seconds * 60));
        drag(Vec2(250, 200), Vec2(210, 200), steps);
        clock.advanceSeconds(3);
        EXPECT_FALSE(view->isMoving());
        EXPECT_EQ(view->getContentOffset().y, 30);
        EXPECT_LT(view->getContentOffset().x, -200);
        view->setContentOffset(Vec2(100, 40));
        EXPECT_EQ(view->getContentOffset().y, 40);
        if (!c.bounceable) {
            EXPECT_EQ(view->getContentOffset().x, 0) << "clamped along its direction";
        }
    }
}
