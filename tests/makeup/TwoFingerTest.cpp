// Two fingers on the make-up scene: one resting on a cell or holding a brush, the other at work.
#include <string>

#include "MakeupFixture.h"

namespace {

engine::Node* named(engine::Node* node, const std::string& name) {
    if (!node || node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = named(child, name)) return found;
    return nullptr;
}

} // namespace

struct CategoryTap {
    const char* button;
    MakeupMode mode;
    bool slides; // the resting finger moves onto the new cell before it lifts
};

class RestingFinger : public MakeupFixture, public ::testing::WithParamInterface<CategoryTap> {};

// A finger rests on a blush cell while another taps a category that rebuilds the grid: the cell
// under the first finger is freed with the old grid, and lifting that finger (or sliding it onto
// the new cell in its place) chooses nothing.
TEST_P(RestingFinger, ACellRebuiltAwayUnderItChoosesNothing) {
    const CategoryTap& c = GetParam();
    open();
    const engine::Vec2 cell = centre(makeup->gridCells.at(1));
    down(cell);
    engine::Node* button = named(makeup, c.button);
    ASSERT_TRUE(button);
    tap(centre(button), 1);
    ASSERT_EQ(makeup->makeupMode, c.mode);
    clock.advanceSeconds(1.4); // the new cells have dropped into place
    if (c.slides) move(cell + engine::Vec2(3, 0));
    up();
    const Player* player = GameManager::sharedGameManager()->player;
    EXPECT_FALSE(player->selectedBlush);
    EXPECT_FALSE(player->selectedEyeshade);
    EXPECT_FALSE(player->selectedLipstick);
    EXPECT_EQ(player->selectedAccessory, nullptr);
    EXPECT_FALSE(makeup->blushBrush || makeup->eyeshadowBrush);
}

INSTANTIATE_TEST_SUITE_P(Categories, RestingFinger,
                         ::testing::Values(CategoryTap{"blushButton", MakeupBlush, false},
                                           CategoryTap{"eyeShadowButton", MakeupEyeShadow, false},
                                           CategoryTap{"lipstickButton", MakeupLipstick, false},
                                           CategoryTap{"accessoryButton", MakeupAccessory, false},
                                           CategoryTap{"blushButton", MakeupBlush, true},
                                           CategoryTap{"lipstickButton", MakeupLipstick, true}));

// A brush follows the finger that took it: another finger moving and lifting elsewhere leaves
// it where it is and the drag on.
TEST_F(MakeupFixture, OnlyTheFingerHoldingTheBrushMovesIt) {
    open();
    takeBrush(MakeupBlush);
    ASSERT_TRUE(makeup->isDragging());
    const engine::Vec2 place = brush()->getPosition();
    down(at(0.1f, 0.9f), 1);
    move(at(0.2f, 0.8f), 1);
    EXPECT_EQ(brush()->getPosition(), place);
    up(at(0.2f, 0.8f), 1);
    EXPECT_TRUE(makeup->isDragging());
    move(overColour(0));
    move(overColour(1));
    EXPECT_NE(brush()->getPosition(), place);
    EXPECT_GT(colour()->getOpacity(), 0);
}

// The brush is swapped for a new colour's while a finger holds the old one: that finger's drag
// ends instead of moving a brush that is gone.
TEST_F(MakeupFixture, ABrushReplacedUnderTheFingerEndsItsDrag) {
    open();
    takeBrush(MakeupBlush);
    engine::RefPtr<engine::Sprite> old = brush();
    tap(centre(makeup->gridCells.at(2)), 1); // another blush: a new brush
    ASSERT_NE(brush(), old.get());
    const engine::Vec2 place = brush()->getPosition();
    move(overColour(0));
    EXPECT_FALSE(makeup->isDragging());
    EXPECT_EQ(brush()->getPosition(), place);
    EXPECT_EQ(colour()->getOpacity(), 0);
}
