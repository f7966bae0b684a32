// Grid cell taps: the checks every tap goes through, and where each category's item goes.
#include "MakeupFixture.h"
#include "nodes/ParticleSystemQuad.h"

namespace {

// Taps grid cells and checks what changes: the sprite on the face or background, the player's
// selection, the sounds, the events and the next button. One table describes the seven categories,
// and both the parameterised test and the locked-cell test take their expectations from it. The
// usual order is to press a category button, wait 1.4 s for the cells to drop, empty the recorded
// calls and sounds, and then tap. Sparkles are counted among a node's direct children, so those on
// an item and those on the background stay apart.
int particlesIn(const engine::Node* node) {
    int n = 0;
    for (const engine::Node* child : node->getChildren())
        n += dynamic_cast<const engine::ParticleSystemQuad*>(child) != nullptr;
    return n;
}

using Button = void (MakeupScene::*)(engine::Ref*);
using Selection = const BaseItem* (*)(const Player*);

// The seven categories, in the order of the strip.
const struct Category {
    Button button;
    // A pointer to the scene's member rather than to a sprite, so reading it after a second tap
    // gives the new sprite.
    engine::Sprite* MakeupScene::*sprite;
    const char* name;
    // Chooses the parent, and with it the size that the fractions below are multiplied by.
    // Accessories alone sit on the background.
    bool onFace;
    float fx, fy;
    // The drawing order within the parent. The test also uses the value 5 to recognise blush when
    // it picks the brush to check.
    int z;
    const char* image; // the second item's in-game image
    Selection selected;
    bool copied;       // the player holds a copy of its own rather than the catalog entry
    bool brush;        // comes with a brush, transparent, and leaves the next button alone
    int itemParticles; // sparkles on the new sprite itself
} kCategories[] = {
    {&MakeupScene::onButtonBlushOnClick, &MakeupScene::blushSprite, "blushSprite", true, 0.5f,
     0.64f, 5, "Grid/Blush/blush_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedBlush; }, true, true, 0},
    {&MakeupScene::onButtonEyeShadowClick, &MakeupScene::eyeshadeSprite, "eyeshadeSprite", true,
     0.5f, 0.748f, 4, "Grid/EyeShades/eyeshade_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedEyeshade; }, false, true, 0},
    {&MakeupScene::onButtonLipstickClick, &MakeupScene::lipstickSprite, "lipstickSprite", true,
     0.495f, 0.564f, 6, "Grid/Lipstick/lipstick_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedLipstick; }, true, false, 1},
    {&MakeupScene::onButtonAccessoryOnClick, &MakeupScene::accessorySprite, "accessorySprite",
     false, 0.49f, 0.85f, 10, "Grid/Accessories/accessory_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedAccessory; }, false, false, 1},
    {&MakeupScene::onButtonEaringsClick, &MakeupScene::earingSprite, "earingSprite", true, 0.495f,
     0.57f, 8, "Grid/Earings/earing_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedEaring; }, false, false, 0},
    {&MakeupScene::onButtonHairOnClick, &MakeupScene::hairSprite, "hairSprite", true, 0.47f, 0.713f,
     9, "Grid/Hair/hair_2.png", [](const Player* p) -> const BaseItem* { return p->selectedHair; },
     false, false, 0},
    {&MakeupScene::onButtonLensesClick, &MakeupScene::lenseSprite, "lenseSprite", true, 0.4987f,
     0.712f, 8, "Grid/Lenses/lense_2.png",
     [](const Player* p) -> const BaseItem* { return p->selectedLense; }, false, false, 1},
};

class CategoryTap : public MakeupFixture, public ::testing::WithParamInterface<Category> {};

// Returns an empty string for a null sprite or one without a texture, so the comparison fails with
// a message instead of crashing.
std::string imageOf(const engine::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getResourceName() : "";
}

} // namespace

// Follows one category through two picks: the first must put everything in place, and the second
// must replace it without leaving anything behind.
TEST_P(CategoryTap, PutsTheItemInItsPlaceAndRecordsIt) {
    const Category& c = GetParam();
    open();
    Player* player = GameManager::sharedGameManager()->player;
    (makeup.get()->*c.button)(nullptr);
    clock.advanceSeconds(1.4);
    // A copy of the list of pointers, so the expected entries stay at hand whatever the scene does
    // with its own list during the taps.
    const std::vector<BaseItem*> catalog = makeup->gridItems;
    engine::Node* background = makeup->background;
    // Sparkles may already be on the background, so the check further down compares with this
    // count instead of with a fixed number.
    const int backgroundParticles = particlesIn(background);
    takeCalls();
    audio.clear();

    tapCell(1);
    engine::Sprite* sprite = makeup.get()->*c.sprite;
    ASSERT_TRUE(sprite);
    engine::Node* parent = c.onFace ? static_cast<engine::Node*>(makeup->faceSprite) : background;
    EXPECT_EQ(sprite->getParent(), parent);
    EXPECT_EQ(sprite->getName(), c.name);
    EXPECT_EQ(sprite->getZOrder(), c.z);
    const engine::Size size = parent->getContentSize();
    EXPECT_FLOAT_EQ(sprite->getPositionX(), c.fx * size.width);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), c.fy * size.height);
    EXPECT_EQ(imageOf(sprite), c.image);
    // Items that need a brush start invisible and gain opacity through strokes. The others are
    // fully there at once.
    EXPECT_EQ(sprite->getOpacity(), c.brush ? 0 : 255);
    EXPECT_EQ(particlesIn(sprite), c.itemParticles);

    const BaseItem* chosen = c.selected(player);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->itemName, catalog[1]->itemName);
    EXPECT_EQ(chosen->imageName, catalog[1]->imageName);
    // Names are equal in both cases, so only the address tells a copy from the catalog's own
    // entry.
    EXPECT_EQ(chosen != catalog[1], c.copied);
    EXPECT_EQ(plays("Sounds/sound_"), 1u) << "one voice clip";
    EXPECT_TRUE(takeCalls().empty()) << "the first four cells report nothing";
    // Blush and eye shadow come with a brush and the bar; the others show the next button.
    engine::Sprite* brush = c.z == 5 ? makeup->blushBrush : makeup->eyeshadowBrush;
    EXPECT_EQ(makeup->nextButton->isVisible(), !c.brush);
    if (c.brush) {
        ASSERT_TRUE(brush);
        EXPECT_EQ(brush->getParent(), background);
        EXPECT_EQ(brush->getZOrder(), c.z == 5 ? 15 : 16);
        EXPECT_EQ(brush->getPosition(), at(0.78f, 0.38f));
        EXPECT_TRUE(makeup->progressBarShown);
        EXPECT_EQ(makeup->progressTimer->getPercentage(), 0);
    }
    // Hair sparkles over the head; the brushes sparkle where they appear.
    const bool backgroundSparkles = c.brush || c.button == &MakeupScene::onButtonHairOnClick;
    EXPECT_EQ(particlesIn(background), backgroundParticles + (backgroundSparkles ? 1 : 0));

    // A second choice replaces the first: one sprite of the kind, one selection.
    engine::RefPtr<BaseItem> first(const_cast<BaseItem*>(chosen));
    tapCell(2);
    // Counted by name in the parent, since a first sprite left there would be invisible to a check
    // through the scene's member.
    int sprites = 0;
    for (const engine::Node* child : parent->getChildren())
        sprites += child->getName() == c.name;
    EXPECT_EQ(sprites, 1);
    EXPECT_NE(makeup.get()->*c.sprite, sprite);
    EXPECT_EQ(c.selected(player)->itemName, catalog[2]->itemName);
    // A copy is let go once replaced (the frame's end drains the pool); a catalog entry stays
    // with its catalog.
    clock.advanceFrames(1);
    // One reference means this test alone still holds the copy. Two means the test and the
    // catalog, so a count of three would show that the player had not released the old entry.
    EXPECT_EQ(first->referenceCount(), c.copied ? 1 : 2);
}

// Names each run after the sprite's member, such as blushSprite. These names must be unique and
// made of letters and digits, as the test framework uses them in the full test name.
INSTANTIATE_TEST_SUITE_P(Categories, CategoryTap, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.name); });

// The player adds one reference on choosing and gives it back on the next choice. No frame runs in
// between, so the release must happen directly and not through the pool.
TEST_F(MakeupFixture, TheEyeShadeIsHeldWithAReferenceOfItsOwn) {
    open();
    makeup->onButtonEyeShadowClick(nullptr);
    clock.advanceSeconds(1.4);
    Eyeshade* entry = GameManager::sharedGameManager()->eyeshadesData[0];
    const int before = entry->referenceCount();
    tapCell(0);
    EXPECT_EQ(entry->referenceCount(), before + 1);
    tapCell(1);
    EXPECT_EQ(entry->referenceCount(), before);
}

// The scene starts with hair on the background, while chosen hair goes on the face. Searching the
// new parent alone would therefore miss an old sprite left on the other one.
TEST_F(MakeupFixture, HairReplacesTheOwnHairOnTheBackgroundByTheFacesChild) {
    open();
    engine::Sprite* own = makeup->hairSprite;
    ASSERT_EQ(own->getParent(), makeup->background);
    makeup->onButtonHairOnClick(nullptr);
    clock.advanceSeconds(1.4);
    tapCell(0);
    for (const engine::Node* child : makeup->background->getChildren())
        EXPECT_NE(child->getName(), "hairSprite") << "the own hair is gone";
    EXPECT_EQ(makeup->hairSprite->getParent(), makeup->faceSprite);
    EXPECT_EQ(makeup->hairSprite->getZOrder(), 9);
    // Compares addresses, as the player holds the catalog's hair itself and not a copy.
    EXPECT_EQ(GameManager::sharedGameManager()->player->selectedHair,
              GameManager::sharedGameManager()->hairData[0].get());
}

// All categories are tried in one scene without a reset, so anything a locked tap created would
// still be there for the checks after the loop.
TEST_F(MakeupFixture, ALockedCellShowsTheHintAndChangesNothingElse) {
    open();
    Player* player = GameManager::sharedGameManager()->player;
    for (const Category& c : kCategories) {
        (makeup.get()->*c.button)(nullptr);
        clock.advanceSeconds(1.4);
        takeCalls();
        audio.clear();
        // The fifth cell can lie below the visible band, where a tap would be ignored for another
        // reason. The assertion after it makes sure that the lock is what stops the tap.
        scrollToCell(4);
        ASSERT_TRUE(makeup->gridScrollView->isNodeVisible(makeup->gridCells[4])) << c.name;
        tapCell(4);
        EXPECT_TRUE(makeup->bonusHintShown) << c.name;
        EXPECT_EQ(c.selected(player), nullptr) << c.name;
        EXPECT_TRUE(takeCalls().empty()) << c.name;
        EXPECT_TRUE(audio.empty()) << c.name;
        EXPECT_FALSE(makeup->blushBrush || makeup->eyeshadowBrush) << c.name;
        EXPECT_FALSE(makeup->nextButton->isVisible()) << c.name;
        // Lets the hint go away before the next category, so that the next pass sees a hint raised
        // by its own tap.
        clock.advanceSeconds(3.0); // the hint slides out again
    }
    // The hair sprite is left out of this check because it is set from the start; its parent is
    // looked at instead.
    EXPECT_FALSE(makeup->blushSprite || makeup->eyeshadeSprite || makeup->lipstickSprite ||
                 makeup->accessorySprite || makeup->earingSprite || makeup->lenseSprite);
    EXPECT_EQ(makeup->hairSprite->getParent(), makeup->background) << "still her own hair";
}

// The number in the event counts from the fifth cell: index 4 reports 1, index 5 reports 2 and
// index 8 reports 5. The cells before it are silent.
TEST_F(MakeupFixture, CellsFromTheFifthOnReportTheTypeWordAndUnlockNumber) {
    GameManager* game = GameManager::sharedGameManager();
    // Locked cells would only show the hint and report nothing, so the ones to be tapped are
    // unlocked before the scene opens.
    for (const auto& lipstick : game->lipsticksData)
        lipstick->locked = false;
    game->lensesData[4]->locked = false;
    game->eyeshadesData[8]->locked = false;
    open();
    const struct {
        Button button;
        size_t cell;
        const char* label; // empty: no event
    } taps[] = {
        {&MakeupScene::onButtonLipstickClick, 0, ""},
        {&MakeupScene::onButtonLipstickClick, 3, ""},
        {&MakeupScene::onButtonLipstickClick, 5, "Lipstick_2"},
        {&MakeupScene::onButtonLensesClick, 4, "lense_1"},
        {&MakeupScene::onButtonEyeShadowClick, 8, "EyeShade_5"},
    };
    for (const auto& t : taps) {
        (makeup.get()->*t.button)(nullptr);
        clock.advanceSeconds(1.4);
        // Drops the event that the category button has just sent, so the list read later belongs
        // to the tap alone.
        takeCalls();
        scrollToCell(t.cell);
        tapCell(t.cell);
        // Read once into a variable because reading also empties the record.
        const std::vector<std::string> calls = takeCalls();
        if (*t.label)
            EXPECT_EQ(calls, std::vector<std::string>{event(t.label)}) << t.label;
        else
            EXPECT_TRUE(calls.empty()) << "cell " << t.cell;
    }
}

// The grid keeps cells outside its band, so a tap has to be checked against the band as well as
// against the cell.
TEST_F(MakeupFixture, ACellScrolledOutOfTheBandIgnoresTaps) {
    open();
    makeup->onButtonLipstickClick(nullptr);
    clock.advanceSeconds(1.4);
    audio.clear();
    // The first cell just above the band, still on the screen; the second inside it.
    engine::ScrollView* view = makeup->gridScrollView;
    const engine::Rect band = view->viewRectInWorld();
    const engine::Vec2 offset = view->getContentOffset();
    const engine::Rect first = makeup->gridCells[0]->boundingBox();
    // Puts the first cell's lower edge 10 points above the band. With a band from 200 to 800 and
    // that edge at 900 in the content, the offset is 810 - 200 - 900 = -290, and the cell shows at
    // 200 - 290 + 900 = 810.
    view->setContentOffset(engine::Vec2(offset.x, band.maxY() + 10 - band.minY() - first.minY()));
    ASSERT_FALSE(view->isNodeVisible(makeup->gridCells[0]));
    ASSERT_TRUE(view->isNodeVisible(makeup->gridCells[1]));
    // Still below the top of the screen, so the tap does reach the scene and it is the band that
    // rejects it.
    ASSERT_LT(centre(makeup->gridCells[0]).y, 1024);
    tapCell(0);
    Player* player = GameManager::sharedGameManager()->player;
    EXPECT_FALSE(player->selectedLipstick);
    EXPECT_TRUE(audio.empty());
    // The second cell takes a tap at the same scroll position, which rules out that the grid as a
    // whole had stopped answering.
    tapCell(1);
    ASSERT_TRUE(player->selectedLipstick);
    EXPECT_EQ(player->selectedLipstick->itemName, "lipstick_2");
}

// Picking a blush and an eye shadow leaves the button hidden, and the lipstick brings it up. A
// further item must not start its movement again, because a second one running alongside would
// change how far it goes.
TEST_F(MakeupFixture, TheNextButtonShowsOnceWithTheFirstItemThatNeedsNoBrush) {
    open();
    tapCell(0); // a blush
    makeup->onButtonEyeShadowClick(nullptr);
    clock.advanceSeconds(1.4);
    tapCell(0);
    EXPECT_FALSE(makeup->nextButton->isVisible());
    makeup->onButtonLipstickClick(nullptr);
    clock.advanceSeconds(1.4);
    // Taken before the button appears, as it starts to move then and its resting place could no
    // longer be read.
    const engine::Vec2 place = makeup->nextButton->getPosition();
    tapCell(0);
    ASSERT_TRUE(makeup->nextButton->isVisible());
    EXPECT_EQ(makeup->nextButton->getNumberOfRunningActions(), 1u);
    makeup->onButtonEaringsClick(nullptr);
    clock.advanceSeconds(1.4);
    tapCell(1);
    EXPECT_EQ(makeup->nextButton->getNumberOfRunningActions(), 1u) << "started once";
    // It slides to and fro over ten design points to the right of where it was.
    float right = place.x;
    // Follows the button for a second and keeps the largest x, since the turning point may fall on
    // any frame. The height must not change in any of them.
    for (int i = 0; i < 60; ++i) {
        clock.advanceFrames(1);
        right = std::max(right, makeup->nextButton->getPositionX());
        EXPECT_FLOAT_EQ(makeup->nextButton->getPositionY(), place.y);
    }
    EXPECT_NEAR(right, place.x + 10, 0.5);
}

// The button is first made visible by choosing a lipstick, the quickest way to an item without a
// brush.
TEST_F(MakeupFixture, NextFadesToTheEndGameThroughWhite) {
    open();
    makeup->onButtonLipstickClick(nullptr);
    clock.advanceSeconds(1.4);
    tapCell(0);
    audio.clear();
    tap(centre(makeup->nextButton));
    EXPECT_EQ(plays("Sounds/btn_click.wav"), 1u);
    // The new scene takes over on the next frame, not inside the tap, so one frame is needed
    // before the transition can be seen running.
    clock.advanceFrames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(running);
    EXPECT_EQ(running->typeName(), "TransitionFade");
    clock.advanceSeconds(0.6);
    // Fetched again because the transition has ended by now and handed over to the scene it was
    // leading to. The pointer from before refers to the transition.
    running = engine::Director::getInstance()->getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_EQ(running->getChildren().front()->typeName(), "EndGameScene");
}
