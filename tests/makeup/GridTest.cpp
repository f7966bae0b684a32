// The scene as it is built, the category strip and the item grid.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include "MakeupFixture.h"
#include "core/Actions.h"
#include "nodes/Menu.h"
#include "platform/TempDir.h"

namespace {

// Builds the makeup scene, presses its category buttons and compares the resulting nodes with
// figures worked out in the tests. Whatever shapes the first grid, such as a catalog entry or a
// search path, is set before open(), because that grid is built there. Later grids come from the
// button handlers, and the clock is run on where the cells must have landed. Nodes without a
// member of their own are found by name among a parent's direct children, where the first match
// wins and null means none.
engine::Node* childNamed(const engine::Node* parent, const std::string& name) {
    for (engine::Node* child : parent->getChildren())
        if (child->getName() == name) return child;
    return nullptr;
}

// Gives an empty string for a node that is no sprite or has no texture, so a comparison with a
// file name fails cleanly instead of crashing.
std::string imageOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getResourceName() : "";
}

// Makes an image whose size is all that matters; nothing is drawn on it. The assertions leave just
// this helper, so the calling test goes on after a failure.
void writePng(const std::string& path, int width, int height) {
    // Creates the parent directories one by one. The search starts at index 1 to skip a leading
    // slash: "/a/b/c.png" makes "/a" and then "/a/b". The result of mkdir is ignored because some
    // of them exist already.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

} // namespace

TEST_F(MakeupFixture, StartsOnTheBlushGridWithTheCharacterBareAndNothingInHand) {
    GameManager* game = GameManager::sharedGameManager();
    // Selections left over from an earlier makeover. They are set before open() so that finding
    // them empty afterwards proves the scene cleared them.
    game->player->selectedLipstick = Lipstick::create();
    game->player->selectedHair = game->hairData[2];
    open();
    Player* player = game->player;
    EXPECT_FALSE(player->selectedLipstick || player->selectedHair) << "a new makeover starts bare";
    EXPECT_EQ(makeup->makeupMode, MakeupBlush);
    EXPECT_EQ(makeup->gridCells.size(), 9u);
    // The grid points at the catalog's own entries rather than at copies, so the addresses must
    // match.
    EXPECT_EQ(makeup->gridItems.front(), game->blushesData.front().get());
    EXPECT_EQ(makeup->browHairs.size(), 16u);
    EXPECT_FALSE(makeup->blushBrush || makeup->eyeshadowBrush || makeup->plucker);
    ASSERT_TRUE(makeup->nextButton && makeup->backButton);
    EXPECT_FALSE(makeup->nextButton->isVisible());
    EXPECT_FALSE(makeup->backButton->isVisible());
    EXPECT_FLOAT_EQ(makeup->nextButton->getPositionY(), 0.19f * makeup->sceneSize.height);
    ASSERT_TRUE(makeup->progressBar);
    EXPECT_LT(makeup->progressBar->getPositionX(), 0) << "the bar waits off screen";
    // The own hair on the background; the brow hairs on the face at their fractions.
    EXPECT_EQ(makeup->hairSprite->getParent(), makeup->background);
    EXPECT_EQ(makeup->hairSprite->getZOrder(), 9);
    const engine::Size face = makeup->faceSprite->getContentSize();
    // Brow hairs are placed by fractions of the face's size. The last of the 16 is checked, which
    // also shows that the list was filled to its end.
    EXPECT_FLOAT_EQ(makeup->browHairs[15]->getPositionX(), 0.648880208f * face.width);
    EXPECT_EQ(makeup->browHairs[15]->getName(), "browHairs[15]");
    EXPECT_EQ(makeup->browHairs[15]->getParent(), makeup->faceSprite);
    // Members carry their names, for scripts and dumps.
    const std::pair<const engine::Node*, const char*> named[] = {
        {makeup->faceSprite, "faceSprite"},         {makeup->closedEyesSprite, "closedEyesSprite"},
        {makeup->tableSprite, "tableSprite"},       {makeup->gridPanel, "gridPanel"},
        {makeup->gridScrollView, "gridScrollView"}, {makeup->gridMenu, "gridMenu"},
        {makeup->hairSprite, "hairSprite"},         {makeup->gridCells[8], "gridCells[8]"},
    };
    for (const auto& [node, name] : named)
        EXPECT_EQ(node->getName(), name);
}

// The scene is started by hand, so the frames counted below run from its very first one.
TEST_F(MakeupFixture, TheClosedEyesBlinkOnlyAfterTheStartUpCall) {
    engine::Scene* scene = MakeupScene::scene();
    engine::Director::getInstance()->runWithScene(scene);
    makeup = dynamic_cast<MakeupScene*>(scene->getChildren().front());
    ASSERT_TRUE(makeup);
    engine::Sprite* eyes = makeup->closedEyesSprite;
    // Steps one frame at a time at 60 frames a second and counts those with the eyes both visible
    // and fully opaque. Checking only at the end of the time would miss the short blinks.
    auto shownFrames = [&](double seconds) {
        int shown = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock.advanceFrames(1);
            shown += eyes->isVisible() && eyes->getOpacity() == 255;
        }
        return shown;
    };
    EXPECT_EQ(shownFrames(1.95), 0);
    // Steps over the 2 s mark: 1.95 s have passed with nothing shown, and at 2.05 s the eyes have
    // become opaque.
    clock.advanceSeconds(0.1);
    EXPECT_EQ(eyes->getOpacity(), 255);
    // Shown for the second half of each 0.2 s blink, once every 1.7 s.
    const int shown = shownFrames(3 * 1.7);
    // Half of a 0.2 s blink is 0.1 s, or 6 frames. Three blinks therefore give about 18, and one
    // frame either way per blink is allowed for rounding at its edges.
    EXPECT_GE(shown, 3 * 5);
    EXPECT_LE(shown, 3 * 7);
}

TEST_F(MakeupFixture, TheBackAndMenuKeysDoNothingHere) {
    open();
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    engine::KeypadDispatcher::getInstance()->dispatchKeyMenu();
    // Leaves time for a scene change or a message box that a key might have started to show
    // itself.
    clock.advanceSeconds(0.6);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    EXPECT_TRUE(messageBoxes.empty());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), makeup->getParent());
}

// A button's x is its left neighbour's x plus a factor times that neighbour's width, so a change
// to one button shifts all those to its right.
TEST_F(MakeupFixture, TheStripButtonsStepRightByTheirFactorsAndShowAtThreeQuarters) {
    open();
    // In order from left to right, which differs from the menu's child order. The first factor
    // goes unused, as the leftmost button has no neighbour and starts at 0.2 of the table's width.
    const struct {
        const char* name;
        float k; // of the left neighbour's width
        MakeupMode mode;
    } strip[] = {
        {"pluckerButton", 0, MakeupPlucker},        {"blushButton", 1.1f, MakeupBlush},
        {"eyeShadowButton", 1.1f, MakeupEyeShadow}, {"lipstickButton", 1.1f, MakeupLipstick},
        {"accessoryButton", 1.7f, MakeupAccessory}, {"earringsButton", 1.0f, MakeupEarrings},
        {"hairButton", 1.1f, MakeupHair},           {"lensesButton", 0.9f, MakeupLenses},
    };
    auto* menu = dynamic_cast<engine::Menu*>(
        childNamed(childNamed(makeup->background, "categoryScrollView"), "categoryMenu"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getChildren().size(), 8u);
    EXPECT_EQ(menu->getChildren().back()->getName(), "pluckerButton") << "last in the menu";
    const engine::Size table = makeup->tableSprite->getContentSize();
    const engine::Node* left = nullptr;
    for (const auto& button : strip) {
        const engine::Node* item = childNamed(menu, button.name);
        ASSERT_TRUE(item) << button.name;
        EXPECT_FLOAT_EQ(item->getScale(), 0.75f);
        // The width is the content size, which ignores the scale of 0.75. A neighbour at x = 100
        // with width 100 and a factor of 1.1 puts the next button at 210.
        const float x = left ? left->getPositionX() + button.k * left->getContentSize().width
                             : 0.2f * table.width;
        EXPECT_FLOAT_EQ(item->getPositionX(), x) << button.name;
        EXPECT_FLOAT_EQ(item->getPositionY(), 0.4f * table.height) << button.name;
        left = item;
    }
    // With the stand-in art the strip starts with its first four buttons in the window and the
    // last four beyond its right edge (the accessories button's left edge just shows).
    for (size_t i = 0; i < std::size(strip); ++i) {
        const engine::Node* item = childNamed(menu, strip[i].name);
        // The index is compared with the side of the edge in one check, so it fails both for an
        // early button pushed out and for a late one pulled in.
        EXPECT_EQ(centre(item).x < 768, i < 4) << strip[i].name << " at " << centre(item).x;
    }
    const engine::Node* accessories = childNamed(menu, "accessoryButton");
    EXPECT_LT(accessories->convertToWorldSpace(engine::Vec2()).x, 768);
    // Each button, tapped where it shows once the strip is scrolled to it, opens its category.
    auto* view =
        static_cast<engine::ScrollView*>(childNamed(makeup->background, "categoryScrollView"));
    for (const auto& button : strip) {
        const engine::Node* item = childNamed(menu, button.name);
        // Scrolls the button to the middle of the window. With the button at 900 and a window 400
        // wide, the offset is -900 + 200 = -700, and the button shows at 200.
        view->setContentOffset(
            engine::Vec2(-item->getPositionX() + 0.5f * view->getViewSize().width, 0));
        // Taps go by screen position, so one on a button outside the window could not show that
        // its handler is wired up.
        ASSERT_TRUE(view->isNodeVisible(item)) << button.name;
        tap(centre(item));
        EXPECT_EQ(makeup->makeupMode, button.mode) << button.name;
        clock.advanceSeconds(0.6);
    }
}

TEST_F(MakeupFixture, GridRowsStartAndStepInWholePoints) {
    // A panel and a cell whose sizes make every product fractional: 203 x 517 and 110 x 98.
    TempDir pack;
    writePng(pack / "Images/3_MakeupScene/grid_transparent.png", 203, 517);
    writePng(pack / "Images/3_MakeupScene/transparent_box.png", 110, 98);
    // The pack has to be on the search path before open(), as the panel and the cell are loaded
    // while the scene is built.
    searchPaths({pack.path()});
    open();
    // The stride comes out as the step rounded up, because the cut happens after the subtraction.
    // From 1189 a step of 132.3 gives 1056.7, cut to 1056, which is 133 lower. Every later row
    // starts from a whole number again, so the stride stays the same.
    const struct {
        void (MakeupScene::*button)(engine::Ref*);
        int first;  // trunc(start x 517)
        int stride; // each row: trunc(y - step x 98) from a whole y
        float content;
    } rows[] = {
        {&MakeupScene::onButtonBlushOnClick, 1189, 133, 2.5f}, // 1189.1; 132.3
        {&MakeupScene::onButtonHairOnClick, 1292, 138, 2.7f},  // 1292.5; 137.2
        {&MakeupScene::onButtonEaringsClick, 1344, 140, 2.8f}, // 1344.2; 139.16
        {&MakeupScene::onButtonLipstickClick, 1189, 133, 2.5f},
    };
    for (const auto& row : rows) {
        (makeup.get()->*row.button)(nullptr);
        ASSERT_EQ(makeup->gridCells.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            const engine::Vec2 p = makeup->gridCells[i]->getPosition();
            EXPECT_EQ(p.x, 101) << "trunc(101.5)";
            // Compared exactly, since both sides are whole numbers. For blush the ninth cell lies
            // at 1189 - 8 x 133 = 125.
            EXPECT_EQ(p.y, row.first - row.stride * static_cast<int>(i)) << i;
        }
        const engine::Size content = makeup->gridScrollView->getContentSize();
        // The content height is a factor of the panel's height and is not cut to a whole number:
        // 2.5 x 517 stays 1292.5.
        EXPECT_FLOAT_EQ(content.height, row.content * 517);
        EXPECT_FLOAT_EQ(content.width, 203);
    }
}

// The row moves down only after an entry whose type word matches exactly, including its capital.
// Entry 1 still gets the row below entry 0 but does not move the row on, so entry 2 lands on the
// same spot and entry 3 goes below both.
TEST_F(MakeupFixture, AnEntryOfAnotherTypeWordSharesItsPlaceWithTheNext) {
    GameManager::sharedGameManager()->blushesData[1]->typeName = "blush"; // not "Blush"
    open();
    const auto& cells = makeup->gridCells;
    EXPECT_LT(cells[1]->getPositionY(), cells[0]->getPositionY());
    EXPECT_EQ(cells[2]->getPosition(), cells[1]->getPosition());
    EXPECT_LT(cells[3]->getPositionY(), cells[2]->getPositionY());
}

TEST_F(MakeupFixture, LockedEntriesCarryTheLockNearTheBottomOfTheirCell) {
    // Unlocks the seventh lipstick, in the middle of the locked run, to show that the lock follows
    // each entry's flag and not just its index.
    GameManager::sharedGameManager()->lipsticksData[6]->locked = false; // given by the bonus
    open();
    makeup->onButtonLipstickClick(nullptr);
    for (size_t i = 0; i < makeup->gridCells.size(); ++i) {
        const engine::MenuItem* cell = makeup->gridCells[i];
        const engine::Node* lock = childNamed(cell, "lock");
        // Cells 4, 5, 7 and 8 should carry a lock. The icon is checked on every cell, as a locked
        // item still shows its picture.
        const bool locked = i >= 4 && i != 6;
        ASSERT_EQ(lock != nullptr, locked) << i;
        EXPECT_EQ(imageOf(childNamed(cell, "icon")),
                  "Grid/Lipstick/lipstick_" + std::to_string(i + 1) + "_grid.png");
        if (!lock) continue;
        EXPECT_EQ(imageOf(lock), "Grid/lock.png");
        EXPECT_FLOAT_EQ(lock->getPositionX(), 0.5f * cell->getContentSize().width);
        // The height is a fifth of the lock's own height, not of the cell's, so the lock stays
        // near the bottom however tall the cell is.
        EXPECT_FLOAT_EQ(lock->getPositionY(), 0.2f * lock->getContentSize().height);
    }
}

// The menu is replaced, not refilled. The scroll position and the drop are separate: the view is
// at the top at once, while the menu itself starts high up and falls.
TEST_F(MakeupFixture, ACategorySwitchRebuildsTheGridAtTheTopAndDropsItIn) {
    open();
    makeup->onButtonHairOnClick(nullptr);
    const std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(count(calls, event("Hair")), 1u);
    EXPECT_EQ(plays("Sounds/btn_click.wav"), 1u);
    EXPECT_EQ(makeup->makeupMode, MakeupHair);
    ASSERT_EQ(makeup->gridCells.size(), 9u);
    EXPECT_EQ(makeup->gridItems[0], GameManager::sharedGameManager()->hairData[0].get());
    // One menu in the grid, the new one, holding the nine new cells.
    const engine::Node* container = makeup->gridScrollView->getContainer();
    // An old menu left in the container would lie under the new one, and its cells could still
    // take taps.
    ASSERT_EQ(container->getChildren().size(), 1u);
    EXPECT_EQ(container->getChildren().front(), makeup->gridMenu);
    EXPECT_EQ(makeup->gridCells[0]->getParent(), makeup->gridMenu);
    // The smallest offset is the one that shows the top of the content, so the first row is in
    // view after each switch.
    EXPECT_EQ(makeup->gridScrollView->getContentOffset(),
              makeup->gridScrollView->minContainerOffset());
    EXPECT_GT(makeup->gridMenu->getPositionY(), 1000) << "the cells start above and drop in";
    // Just past the 1.3 s that the drop takes. The menu must then rest exactly at the origin, or
    // the cells would be off from their computed rows.
    clock.advanceSeconds(1.35);
    EXPECT_EQ(makeup->gridMenu->getPosition(), engine::Vec2());
    EXPECT_TRUE(makeup->gridScrollView->isNodeVisible(makeup->gridCells[0]));
}

// The labels are compared letter by letter as they are sent. Several differ from the button's
// name, such as "shirt" for blush and "shoe" for lipstick, so changing one in the scene breaks
// this test.
TEST_F(MakeupFixture, EachCategoryButtonReportsItsLabel) {
    open();
    const struct {
        void (MakeupScene::*button)(engine::Ref*);
        const char* label;
    } buttons[] = {
        {&MakeupScene::onButtonBlushOnClick, "shirt"},
        {&MakeupScene::onButtonEyeShadowClick, "jeans"},
        {&MakeupScene::onButtonLipstickClick, "shoe"},
        {&MakeupScene::onButtonAccessoryOnClick, "Accessories"},
        {&MakeupScene::onButtonEaringsClick, "Earings"},
        {&MakeupScene::onButtonHairOnClick, "Hair"},
        {&MakeupScene::onButtonLensesClick, "Lenses"},
        {&MakeupScene::onButtonPluckerClick, "Plucker"},
    };
    for (const auto& button : buttons) {
        // Sounds pile up until cleared, so without this the count of one click would hold for the
        // first button alone.
        audio.clear();
        (makeup.get()->*button.button)(nullptr);
        const std::vector<std::string> calls = takeCalls();
        // Comparing the whole list also catches a second or unrelated call made by the same
        // button.
        EXPECT_EQ(calls, std::vector<std::string>{event(button.label)}) << button.label;
        EXPECT_EQ(plays("Sounds/btn_click.wav"), 1u) << button.label;
    }
}
