/*
 * Runs the make-up screen, where a scrolling grid offers the items of one category, a strip of
 * buttons changes the category, and taps and drags alter the face. A tapped cell goes through
 * itemForCell, which turns away hidden and locked cells, then into the player's selection and
 * through putOn, which swaps the sprite. Blush and eye shadow start invisible and are painted in
 * by dragging a brush, while the tweezers take out brow hairs one by one. makeupMode ties these
 * together: it names the grid row to lay out and the tool a finger may hold, so it has to be set
 * before the grid is filled.
 */
#include "MakeupScene.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ActionsManager.h"
#include "CharacterParts.h"
#include "EndGameScene.h"
#include "GameManager.h"
#include "NamedSprite.h"
#include "Player.h"
#include "SoundManager.h"
#include "assets/TextureCache.h"
#include "bridges/GoogleAnalyticsX.h"
#include "core/Actions.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "input/Touch.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/ParticleSystemQuad.h"
#include "nodes/ProgressTimer.h"
#include "nodes/ScrollView.h"
#include "nodes/Sprite.h"

namespace {

constexpr float kStartupDelay = 2.0f;
// These values are not one scale. The scroll view's counts inside the grid panel and the tweezers'
// inside the face; the others order children of the background.
constexpr int kGridPanelZ = 100;
constexpr int kGridScrollZ = 200;
constexpr int kGridBackdropZ = 15;
constexpr int kStripZ = 205;
constexpr int kPluckerZ = 100;
constexpr int kOwnHairZ = 9;
constexpr int kFirstReportedCell = 4; // the first four cells send no analytics event

// Painting: opacity per qualifying drag step, the most a step may start from, and the
// opacity above which the colour is done.
constexpr int kPaintStep = 3;
constexpr int kPaintCeiling = 253;
// Steps of 3 from 0 reach 249, which is not yet above this, and then 252, which is: 84 qualifying
// steps paint a colour. It is then set to 255, above the ceiling, so further strokes over it
// change nothing.
constexpr int kPaintDone = 250;
constexpr double kPaintScale = 250.0;

constexpr int kPluckerLeaveTag = 81;

const char* const kSparklesFile = "Particles/sparkles.plist";
const char* const kCellImage = "3_MakeupScene/transparent_box.png";
const char* const kLockImage = "Grid/lock.png";
const char* const kBackgroundImage = "3_MakeupScene/bg.png";
const char* const kTableImage = "Grid/Buttons/Table.png";
const char* const kGridPanelImage = "3_MakeupScene/grid_transparent.png";
const char* const kGridBackdropImage = "Images/3_MakeupScene/GRid/BG.png";

// The grid of each category: where its first cell goes and how far apart the rows are, as
// multiples of the grid panel's height and of a cell's height.
struct GridRow {
    MakeupMode mode;
    void (MakeupScene::*onTap)(engine::Ref*);
    const char* typeWord; // entries of another type word share the next entry's place
    double start, content, step;
};
// For hair on a panel 400 points high with cells 100 high, the content is 1080 high and the cells
// go at y 1000, 860 and 720, each 1.4 cell heights lower. A category without a row here gets an
// empty grid.
const GridRow kGridRows[] = {
    {MakeupBlush, &MakeupScene::blushButtonClick, "Blush", 2.3, 2.5, 1.35},
    {MakeupEyeShadow, &MakeupScene::eyeShadeButtonClick, "EyeShade", 2.3, 2.5, 1.35},
    {MakeupLipstick, &MakeupScene::lipstickButtonClick, "Lipstick", 2.3, 2.5, 1.35},
    {MakeupAccessory, &MakeupScene::accessoryOnClick, "Accessory", 2.3, 2.5, 1.35},
    {MakeupHair, &MakeupScene::hairOnClick, "Hair", 2.5, 2.7, 1.4},
    {MakeupEarrings, &MakeupScene::earingsClick, "Earing", 2.6, 2.8, 1.42},
    {MakeupLenses, &MakeupScene::lensesClick, "lense", 2.3, 2.5, 1.35},
};

// Which brush a category button sends away (the brushes stay in the scene once made).
enum class BrushAway { None, Blush, EyeShadow, BlushElseEyeShadow };

struct CategoryButton {
    MakeupMode mode;
    const char* label; // analytics
    BrushAway brush;
    bool clickFirst; // the lipstick button plays its click before it reports
};
// Blush and eye shadow each send the other's brush away. The hair button moves no brush, so one
// may stay in view there, but it cannot be grabbed because toolInHand knows no tool for that mode.
const CategoryButton kCategories[] = {
    {MakeupBlush, "shirt", BrushAway::EyeShadow, false},
    {MakeupEyeShadow, "jeans", BrushAway::Blush, false},
    {MakeupLipstick, "shoe", BrushAway::BlushElseEyeShadow, true},
    {MakeupAccessory, "Accessories", BrushAway::BlushElseEyeShadow, false},
    {MakeupEarrings, "Earings", BrushAway::BlushElseEyeShadow, false},
    {MakeupLenses, "Lenses", BrushAway::BlushElseEyeShadow, false},
    {MakeupHair, "Hair", BrushAway::None, false},
};

// The strip from left to right: each button sits k of its left neighbour's (unscaled) widths to
// the right of it; the menu takes them in `order`.
struct StripButton {
    const char* name;
    const char* image;
    void (MakeupScene::*onTap)(engine::Ref*);
    float k;
    int order;
};
// The k of the first entry is not used, since that button has a fixed place. After a button 100
// points wide at x 50, a k of 1.1 puts the next at x 160. The order values have to run from 1 to
// the number of entries without a gap or a repeat: addButtons uses order - 1 as an index, and a
// repeat would leave an empty slot in the menu.
const StripButton kStrip[] = {
    {"pluckerButton", "Grid/Buttons/button_Plucker.png", &MakeupScene::onButtonPluckerClick, 0, 8},
    {"blushButton", "Grid/Buttons/Blush-on.png", &MakeupScene::onButtonBlushOnClick, 1.1f, 1},
    {"eyeShadowButton", "Grid/Buttons/Eyeshadow.png", &MakeupScene::onButtonEyeShadowClick, 1.1f,
     2},
    {"lipstickButton", "Grid/Buttons/Lipstick.png", &MakeupScene::onButtonLipstickClick, 1.1f, 3},
    {"accessoryButton", "Grid/Buttons/button_Accessories.png",
     &MakeupScene::onButtonAccessoryOnClick, 1.7f, 4},
    {"earringsButton", "Grid/Buttons/button_Earrings.png", &MakeupScene::onButtonEaringsClick, 1.0f,
     5},
    {"hairButton", "Grid/Buttons/button_Hair-styles.png", &MakeupScene::onButtonHairOnClick, 1.1f,
     6},
    {"lensesButton", "Grid/Buttons/button_Lenses.png", &MakeupScene::onButtonLensesClick, 0.9f, 7},
};

// Null for a mode that has no grid of its own, such as MakeupPlucker.
const GridRow* gridRowFor(MakeupMode mode) {
    for (const GridRow& row : kGridRows)
        if (row.mode == mode) return &row;
    return nullptr;
}

// The plain pointers borrow from the game manager's catalogs and hold only as long as those are
// not rebuilt.
template <typename T> std::vector<BaseItem*> itemsOf(const Catalog<T>& catalog) {
    std::vector<BaseItem*> items;
    for (const engine::RefPtr<T>& item : catalog)
        items.push_back(item.get());
    return items;
}

std::vector<BaseItem*> catalogFor(MakeupMode mode) {
    const GameManager* game = GameManager::sharedGameManager();
    switch (mode) {
    case MakeupBlush:
        return itemsOf(game->blushesData);
    case MakeupEyeShadow:
        return itemsOf(game->eyeshadesData);
    case MakeupLipstick:
        return itemsOf(game->lipsticksData);
    case MakeupAccessory:
        return itemsOf(game->accessoryData);
    case MakeupHair:
        return itemsOf(game->hairData);
    case MakeupEarrings:
        return itemsOf(game->earingsData);
    case MakeupLenses:
        return itemsOf(game->lensesData);
    default:
        return {};
    }
}

// The grid icons of the categories after the first (the scene's own images have its icons):
// decoded ahead while the first shows, so a category switch only makes its cells.
std::vector<std::string> laterGridIcons() {
    std::vector<std::string> icons;
    for (const GridRow& row : kGridRows)
        if (row.mode != MakeupBlush)
            for (const BaseItem* item : catalogFor(row.mode))
                icons.push_back(item->getGridImageName());
    return icons;
}

Player* player() {
    return GameManager::sharedGameManager()->player;
}

void report(const char* label) {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", label);
}

// Takes the member itself by reference, so that it is null afterwards and does not point at a node
// its parent has let go. A member that is already null is left alone.
void removeNode(engine::Sprite*& node) {
    if (!node) return;
    node->removeFromParent(true);
    node = nullptr;
}

} // namespace

// Where a cell handler puts its item: the sprite member it replaces, on the face or the
// background, at fractions of that node's size.
struct MakeupScene::ItemPlacement {
    engine::Sprite* MakeupScene::*sprite;
    const char* name;
    bool onFace;
    float fx, fy;
    int z;
};

namespace {

using Placement = MakeupScene::ItemPlacement;
// On the face the z values draw eye shade (4), blush (5) and lipstick (6) first, then earrings and
// lenses (8), with hair (9) over them. The accessory's 10 counts among the children of the
// background instead.
const Placement kHair{&MakeupScene::hairSprite, "hairSprite", true, 0.47f, 0.713f, 9};
const Placement kEarrings{&MakeupScene::earingSprite, "earingSprite", true, 0.495f, 0.57f, 8};
const Placement kLenses{&MakeupScene::lenseSprite, "lenseSprite", true, 0.4987f, 0.712f, 8};
const Placement kAccessory{
    &MakeupScene::accessorySprite, "accessorySprite", false, 0.49f, 0.85f, 10};
const Placement kLipstick{&MakeupScene::lipstickSprite, "lipstickSprite", true, 0.495f, 0.564f, 6};
const Placement kBlush{&MakeupScene::blushSprite, "blushSprite", true, 0.5f, 0.64f, 5};
const Placement kEyeShade{&MakeupScene::eyeshadeSprite, "eyeshadeSprite", true, 0.5f, 0.748f, 4};

} // namespace

engine::Scene* MakeupScene::scene() {
    return sceneWith<MakeupScene>();
}

MakeupScene* MakeupScene::create() {
    return createLayer<MakeupScene>();
}

MakeupScene::~MakeupScene() {
    // Withdraws the item pictures of the last category shown; itemImagesAhead_ is the record of
    // what this scene asked for.
    engine::TextureCache::getInstance()->dropPreloads(itemImagesAhead_);
}

std::vector<std::string> MakeupScene::images(const Customer& customer) {
    std::vector<std::string> images = chromeImages();
    const std::vector<std::string> parts = CharacterParts::images(customer);
    images.insert(images.end(), parts.begin(), parts.end());
    for (const char* image : {kBackgroundImage, kTableImage, kGridPanelImage, kGridBackdropImage,
                              kCellImage, kLockImage})
        images.push_back(image);
    for (const StripButton& button : kStrip)
        images.push_back(button.image);
    for (const BaseItem* item : catalogFor(MakeupBlush))
        images.push_back(item->getGridImageName());
    return images;
}

bool MakeupScene::init() {
    // The plain layer: no device keys here, and the promotion banner stays as the previous
    // scene left it.
    if (!engine::Layer::init()) return false;
    player()->clearMakeupSelections();
    GoogleAnalyticsX::GA_sendScreenMeasurement("Makeup Screen");
    // Has to be first: it makes the background, the face and the table, and it sets the size by
    // which the later steps place their nodes. addButtons measures the table.
    setContent();
    setGridStructure();
    addButtons();
    addBaseButtons();
    setNavButtons(false);
    setTouchEnabled(true);
    if (backButton) backButton->setVisible(false);
    // Only moves the button. It is brought out by revealNextButton, once an item is on or a colour
    // has been painted to the end.
    if (nextButton) nextButton->setPosition(nextButton->getPositionX(), 0.19f * sceneSize.height);
    scheduleOnce([this](float) { startupCallback(); }, kStartupDelay, "startupCallback");
    showMiniProgressBarV();
    preload(laterGridIcons());
    preload(EndGameScene::images());
    return true;
}

// Turns fractions of sceneSize into a point: on a 768 by 1024 scene, 0.5 and 0.5 give 384 and 512.
engine::Vec2 MakeupScene::at(float fx, float fy) const {
    return engine::Vec2(fx * sceneSize.width, fy * sceneSize.height);
}

void MakeupScene::setContent() {
    setBackground(kBackgroundImage);
    CharacterParts parts = CharacterParts::build(background, {7, 3});
    faceSprite = parts.face;
    faceSprite->setName("faceSprite");
    closedEyesSprite = parts.closedEyes;
    closedEyesSprite->setName("closedEyesSprite");
    for (engine::Sprite* hair : parts.browHairs)
        browHairs.emplace_back(hair);
    // The customer's own hair goes into the same member the hair cells use, so the first hair
    // picked replaces it.
    hairSprite = addNamedSprite(parts.customer->getHairImageName(), "hairSprite", background,
                                kOwnHairZ, at(0.47f, 0.713f));
    tableSprite = addNamedSprite(kTableImage, "tableSprite", background, 0, at(0.5f, 0.08f));
    // From here on at() measures by the background's size. The hair and the table above were still
    // placed by the value held before.
    sceneSize = background->getContentSize();
}

void MakeupScene::setGridStructure() {
    gridPanel =
        addNamedSprite(kGridPanelImage, "gridPanel", background, kGridPanelZ, at(0.22f, 0.5f));
    const engine::Size grid = gridPanel->getContentSize();
    gridScrollView =
        engine::ScrollView::create(engine::Size(grid.width, 1.06f * grid.height), nullptr);
    gridScrollView->setName("gridScrollView");
    // The x offset is in points as it stands; only the y offset follows the window.
    gridScrollView->setPosition(-20, GameManager::getHeightAdjustedPoint(-20));
    gridScrollView->setDirection(engine::ScrollDirection::Vertical);
    gridScrollView->setBounceable(true);
    gridPanel->addChild(gridScrollView, kGridScrollZ);
    // Set before the filling, because populateScrollView finds the row and the cell handler
    // through the mode and not through the list it is given.
    makeupMode = MakeupBlush;
    populateScrollView(catalogFor(MakeupBlush));
}

void MakeupScene::addButtons() {
    addNamedSprite(kGridBackdropImage, "gridBackdrop", background, kGridBackdropZ, at(0.21f, 0.5f));
    const engine::Size table = tableSprite->getContentSize();
    std::vector<engine::MenuItem*> inOrder(std::size(kStrip), nullptr);
    engine::MenuItem* left = nullptr;
    for (const StripButton& button : kStrip) {
        auto onTap = button.onTap;
        engine::MenuItem* item = makeButton(
            button.image, [this, onTap](engine::Ref* s) { (this->*onTap)(s); }, button.name);
        if (!left) {
            item->setPosition(0.2f * table.width, 0.4f * table.height);
        } else {
            item->setPosition(left->getPositionX() + button.k * left->getContentSize().width,
                              left->getPositionY());
        }
        left = item;
        // Placing follows the table from left to right while the menu takes the items by their
        // order value, so each is filed under its own index. The plucker stands first on the strip
        // but comes eighth in the menu.
        inOrder[static_cast<size_t>(button.order - 1)] = item;
    }
    // Scaled after placing: the steps above use the unscaled widths.
    for (engine::MenuItem* item : inOrder)
        item->setScale(0.75f);
    engine::Menu* strip = engine::Menu::create(inOrder);
    strip->setName("categoryMenu");
    strip->setPosition(0, 0);

    engine::ScrollView* stripView =
        engine::ScrollView::create(engine::Size(0.95f * table.width, table.height), strip);
    stripView->setName("categoryScrollView");
    stripView->setPosition(GameManager::getWidthAdjustedPoint(20),
                           GameManager::getHeightAdjustedPoint(-7));
    stripView->setDirection(engine::ScrollDirection::Horizontal);
    stripView->setBounceable(true);
    // Wider than the view, which gives the strip its room to scroll sideways.
    stripView->setContentSize(engine::Size(2.4f * sceneSize.width, sceneSize.height));
    background->addChild(stripView, kStripZ);

    // The strip slides in from the left.
    const engine::Vec2 home = strip->getPosition();
    strip->setPosition(home.x - GameManager::getWidthAdjustedPoint(1500), home.y);
    // The target is written out and equals the position given to the strip above, so the two have
    // to change together.
    strip->runAction(engine::MoveTo::create(1.0f, engine::Vec2(0, 0)));
}

// The old requests are dropped before the list is cleared, because the list is what names them.
// Locked items are left out: itemForCell refuses them, so their pictures cannot be put on from the
// grid.
void MakeupScene::decodeItemImagesAhead(const std::vector<BaseItem*>& items) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->dropPreloads(itemImagesAhead_);
    itemImagesAhead_.clear();
    for (const BaseItem* item : items)
        if (!item->locked) itemImagesAhead_.push_back(item->getInGameImageName());
    cache->preloadImages(itemImagesAhead_);
}

// Expects gridCells to be empty, as it is at the start and after switchCategory has cleared it.
// Cells are appended in the order of the items, and itemForCell relies on cell i standing for item
// i; leftover cells would shift every index.
void MakeupScene::populateScrollView(const std::vector<BaseItem*>& items) {
    gridItems = items;
    decodeItemImagesAhead(items);
    // A category switch ends tweezers mode.
    removeNode(plucker);
    if (gridMenu) {
        // The previous category's menu, emptied by the switch.
        gridMenu->removeFromParent(true);
        gridMenu = nullptr;
    }
    if (const GridRow* row = gridRowFor(makeupMode)) {
        const engine::Size grid = gridPanel->getContentSize();
        // One x serves all the cells: the grid is a single column in the middle of the panel.
        const int x = static_cast<int>(0.5 * grid.width);
        int y = static_cast<int>(row->start * grid.height);
        gridScrollView->setContentSize(engine::Size(grid.width, row->content * grid.height));
        const auto onTap = row->onTap;
        for (size_t i = 0; i < items.size(); ++i) {
            const BaseItem* item = items[i];
            engine::MenuItem* cell = makeButton(
                kCellImage, [this, onTap](engine::Ref* s) { (this->*onTap)(s); },
                "gridCells[" + std::to_string(i) + "]");
            cell->setPosition(static_cast<float>(x), static_cast<float>(y));
            gridCells.emplace_back(cell);
            const engine::Size box = cell->getContentSize();
            addNamedSprite(item->getGridImageName(), "icon", cell, 0,
                           engine::Vec2(0.5f * box.width, 0.5f * box.height));
            // Moves the place for the next cell, not for this one. The result is cut to whole
            // points at every step.
            if (item->typeName == row->typeWord)
                y = static_cast<int>(y - row->step * static_cast<double>(box.height));
            if (item->locked) {
                engine::Sprite* lock = addNamedSprite(kLockImage, "lock", cell, 0, engine::Vec2());
                // Placed after it is made, because the lock's own height is needed. A lock 50
                // points high has its centre 10 above the cell's lower edge, so it hangs 15 below
                // the edge.
                lock->setPosition(0.5f * box.width, 0.2f * lock->getContentSize().height);
            }
        }
    }
    std::vector<engine::MenuItem*> cells;
    for (const engine::RefPtr<engine::MenuItem>& cell : gridCells)
        cells.push_back(cell.get());
    gridMenu = engine::Menu::create(cells);
    gridMenu->setName("gridMenu");
    gridMenu->setPosition(0, 0);
    gridScrollView->getContainer()->addChild(gridMenu);
    // The first cell lies near the top of the content, and the minimum offset brings that end into
    // view. Without it a new category could open scrolled to wherever the last one was left.
    gridScrollView->setContentOffset(gridScrollView->minContainerOffset(), false);
    // The cells drop in from above.
    const engine::Vec2 place = gridMenu->getPosition();
    gridMenu->setPosition(place.x, place.y + GameManager::getWidthAdjustedPoint(1500));
    // Returns to the place read before the menu was lifted out of view.
    gridMenu->runAction(engine::MoveTo::create(1.3f, place));
}

void MakeupScene::startupCallback() {
    if (closedEyesSprite) closedEyesSprite->setOpacity(255);
}

void MakeupScene::addProgressBar() {
    moveInProgressBarV();
}

void MakeupScene::nextBtnPressed(engine::Ref*) {
    fadeTo(EndGameScene::scene());
    sound()->playButtonClick();
}

// --- the category strip ---------------------------------------------------------------------

void MakeupScene::onButtonBlushOnClick(engine::Ref*) {
    switchCategory(MakeupBlush);
}

void MakeupScene::onButtonEyeShadowClick(engine::Ref*) {
    switchCategory(MakeupEyeShadow);
}

void MakeupScene::onButtonLipstickClick(engine::Ref*) {
    switchCategory(MakeupLipstick);
}

void MakeupScene::onButtonAccessoryOnClick(engine::Ref*) {
    switchCategory(MakeupAccessory);
}

void MakeupScene::onButtonEaringsClick(engine::Ref*) {
    switchCategory(MakeupEarrings);
}

void MakeupScene::onButtonHairOnClick(engine::Ref*) {
    switchCategory(MakeupHair);
}

void MakeupScene::onButtonLensesClick(engine::Ref*) {
    switchCategory(MakeupLenses);
}

// Every strip button except the plucker ends up here. The old brush leaves, the cells are cleared,
// the mode changes and the grid is filled, in that order, since the filling needs an empty cell
// list and the new mode. Tapping the current category runs through all of it again. A mode without
// an entry in kCategories changes nothing.
void MakeupScene::switchCategory(MakeupMode mode) {
    const CategoryButton* category = nullptr;
    for (const CategoryButton& c : kCategories)
        if (c.mode == mode) category = &c;
    if (!category) return;
    // The click is played on one side of the report or the other, so each tap sounds once.
    if (category->clickFirst) sound()->playButtonClick();
    report(category->label);
    if (!category->clickFirst) sound()->playButtonClick();
    switch (category->brush) {
    case BrushAway::Blush:
        sendBrushAway(blushBrush);
        break;
    case BrushAway::EyeShadow:
        sendBrushAway(eyeshadowBrush);
        break;
    case BrushAway::BlushElseEyeShadow:
        sendBrushAway(blushBrush ? blushBrush : eyeshadowBrush);
        break;
    case BrushAway::None:
        break;
    }
    gridCells.clear();
    if (gridMenu) gridMenu->removeAllChildren(true);
    makeupMode = mode;
    populateScrollView(catalogFor(mode));
}

// The brush slides out past the left edge but stays a child, and its member stays set; bringBrush
// replaces it when a colour is picked again. The progress bar leaves too, even when the colour was
// not finished. Null is accepted, for a category whose brush was never made.
void MakeupScene::sendBrushAway(engine::Sprite* brush) {
    if (!brush) return;
    brush->runAction(
        engine::MoveTo::create(1.0f, engine::Vec2(-0.5f * sceneSize.width, brush->getPositionY())));
    moveOutProgressBar();
}

void MakeupScene::onButtonPluckerClick(engine::Ref*) {
    report("Plucker");
    sound()->playButtonClick();
    // A second tap starts with fresh tweezers. When no brow hair is left, the button only takes
    // the old ones away and the mode stays as it was.
    removeNode(plucker);
    if (browHairs.empty()) return;
    const engine::Size face = faceSprite->getContentSize();
    plucker = addNamedSprite("3_MakeupScene/Plucker-open.png", "plucker", faceSprite, kPluckerZ,
                             engine::Vec2(0.75f * face.width, 0.5f * face.height));
    plucker->setAnswersTouch(true);
    // Starts at nothing and grows while the endless swing below runs beside it; the two change
    // scale and rotation, so they do not disturb each other.
    plucker->setScale(0);
    plucker->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
    plucker->runAction(ActionsManager::getRepeatingRotateAction(0.5f, 5));
    // Only the mode changes, which makes toolInHand answer with the tweezers. The grid keeps the
    // cells it had.
    makeupMode = MakeupPlucker;
    setTouchEnabled(true);
}

// --- the grid cells -------------------------------------------------------------------------

BaseItem* MakeupScene::itemForCell(engine::Ref* sender) {
    const auto cell = std::find_if(gridCells.begin(), gridCells.end(),
                                   [sender](const auto& c) { return c.get() == sender; });
    if (cell == gridCells.end()) return nullptr;
    // Cells outside the visible window still exist as menu items, so a tap that lands where one is
    // hidden has to be turned away here.
    if (!gridScrollView || !gridScrollView->isNodeVisible(cell->get())) return nullptr;
    const size_t index = static_cast<size_t>(cell - gridCells.begin());
    if (index >= gridItems.size()) return nullptr;
    BaseItem* item = gridItems[index];
    if (item->locked) {
        showPlayDailyBonusMessage();
        return nullptr;
    }
    // Index 4, the fifth cell, is the first to be reported. Type word Hair with unlock number 5
    // gives the label Hair_5; a label over 127 characters is cut to fit.
    if (index >= kFirstReportedCell) {
        char label[128];
        std::snprintf(label, sizeof label, "%s_%i", item->typeName.c_str(), item->unlockNumber);
        report(label);
    }
    return item;
}

// Removes the sprite held in the placement's member before it makes the new one, so each kind is
// worn once. The place is a share of the parent's size: on a face 400 by 600, hair goes at 188 and
// 427.8. The new sprite is returned so that callers can add a shimmer or make it transparent.
engine::Sprite* MakeupScene::putOn(const ItemPlacement& placement, const BaseItem* item) {
    engine::Sprite*& slot = this->*placement.sprite;
    removeNode(slot);
    engine::Node* parent = placement.onFace ? static_cast<engine::Node*>(faceSprite) : background;
    const engine::Size size = parent->getContentSize();
    slot = addNamedSprite(item->getInGameImageName(), placement.name, parent, placement.z,
                          engine::Vec2(placement.fx * size.width, placement.fy * size.height));
    return slot;
}

void MakeupScene::playRandomSound() {
    const Catalog<Sound>& clips = GameManager::sharedGameManager()->soundsData;
    // Leaving here also keeps the remainder below from dividing by zero.
    if (clips.empty()) return;
    const Sound* clip = clips[engine::random32() % clips.size()];
    sound()->playRandomeAmazingSounds(clip->getInGameImageName());
}

void MakeupScene::hairOnClick(engine::Ref* sender) {
    // The cast passes a null through, so the one test below covers both a refused tap and an item
    // of another kind. The other cell handlers work the same way.
    auto* item = dynamic_cast<Hair*>(itemForCell(sender));
    if (!item) return;
    player()->selectedHair = item;
    putOn(kHair, item);
    playRandomSound();
    engine::ParticleSystemQuad* sparkles = engine::ParticleSystemQuad::create(kSparklesFile);
    sparkles->setPosition(at(0.5f, 0.82f));
    background->addChild(sparkles);
    revealNextButton();
}

void MakeupScene::earingsClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Earing*>(itemForCell(sender));
    if (!item) return;
    player()->selectedEaring = item;
    putOn(kEarrings, item);
    playRandomSound();
    revealNextButton();
}

void MakeupScene::lensesClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Lense*>(itemForCell(sender));
    if (!item) return;
    player()->selectedLense = item;
    engine::Sprite* lenses = putOn(kLenses, item);
    playRandomSound();
    addShimmerParticle(lenses);
    revealNextButton();
}

void MakeupScene::accessoryOnClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Accessory*>(itemForCell(sender));
    if (!item) return;
    player()->selectedAccessory = item;
    engine::Sprite* accessory = putOn(kAccessory, item);
    playRandomSound();
    addShimmerParticle(accessory);
    revealNextButton();
}

void MakeupScene::lipstickButtonClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Lipstick*>(itemForCell(sender));
    if (!item) return;
    // The player keeps its own copy, so the end game scene does not depend on the catalog.
    Lipstick* copy = Lipstick::create(item->itemName, item->typeName, item->imageName, item->locked,
                                      item->position, item->unlockNumber);
    // Nothing has been changed yet at this point, so after a failed copy the previous lipstick
    // stays on and stays selected.
    if (!copy) return;
    player()->selectedLipstick = copy;
    engine::Sprite* lips = putOn(kLipstick, copy);
    playRandomSound();
    addShimmerParticle(lips);
    revealNextButton();
}

// Picking a blush only prepares it: the colour goes on at opacity 0 and a brush appears. The next
// button is not revealed here but in paintWith, once the colour is full. The player gets a copy,
// as with the lipstick.
void MakeupScene::blushButtonClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Blush*>(itemForCell(sender));
    if (!item) return;
    Blush* copy = Blush::create(item->itemName, item->typeName, item->imageName, item->locked,
                                item->position, item->unlockNumber);
    if (!copy) return;
    player()->selectedBlush = copy;
    putOn(kBlush, copy)->setOpacity(0);
    playRandomSound();
    bringBrush(&MakeupScene::blushBrush, "blushBrush", "3_MakeupScene/Blushon_brush.png", 15);
}

// Works like the blush, with a brush and an invisible colour, except that the selection is the
// catalog's own item and not a copy.
void MakeupScene::eyeShadeButtonClick(engine::Ref* sender) {
    auto* item = dynamic_cast<Eyeshade*>(itemForCell(sender));
    if (!item) return;
    player()->selectedEyeshade = item;
    putOn(kEyeShade, item)->setOpacity(0);
    playRandomSound();
    bringBrush(&MakeupScene::eyeshadowBrush, "eyeshadowBrush", "3_MakeupScene/Eyeshadow_brush.png",
               16);
}

// Each picked colour gets a new brush at the starting place, also when the old one was sent away
// or is being dragged. In the latter case onTouchesMoved finds that the dragged node is no longer
// the tool in hand and lets go.
void MakeupScene::bringBrush(engine::Sprite* MakeupScene::*brush, const char* name,
                             const char* image, int z) {
    engine::Sprite*& slot = this->*brush;
    removeNode(slot);
    slot = addNamedSprite(image, name, background, z, at(0.78f, 0.38f));
    slot->setAnswersTouch(true);
    addProgressBar();
    addShimmerParticle(slot->getPosition());
}

// --- touches --------------------------------------------------------------------------------

engine::Sprite* MakeupScene::toolInHand() const {
    switch (makeupMode) {
    case MakeupBlush:
        return blushBrush;
    case MakeupEyeShadow:
        return eyeshadowBrush;
    case MakeupPlucker:
        return plucker;
    default:
        return nullptr;
    }
}

// Picks the finger that holds the tool out of a batch of touches; the other fingers do not move
// it.
engine::Touch* MakeupScene::dragFinger(const std::vector<engine::Touch*>& touches) const {
    for (engine::Touch* touch : touches)
        if (drag.isFinger(touch)) return touch;
    return nullptr;
}

void MakeupScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        engine::Sprite* tool = toolInHand();
        // The first finger to land on the tool keeps it: while it is held, the rest of this batch
        // and all later touches are passed over.
        if (drag.isHeld() || !tool || !tool->getParent()) return;
        // Brushes live on the background, the tweezers on the face.
        const engine::Vec2 p = tool->getParent()->convertToNodeSpace(touch->getLocation());
        // The bounding box is in the space of the tool's parent, which is why the touch was
        // converted to the parent and not to the tool.
        if (tool->boundingBox().containsPoint(p)) drag.grab(touch, tool);
    }
}

void MakeupScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    const engine::Touch* touch = dragFinger(touches);
    if (!touch || !background) return;
    // The tool went or was swapped for another (a new colour's brush) under the finger.
    engine::Sprite* tool = drag.node();
    if (!tool || tool != toolInHand()) {
        drag.release();
        return;
    }
    // Each tool gets the point in the space it is placed in: the face for the tweezers, the
    // background for the brushes.
    if (tool == plucker)
        pluckWith(faceSprite->convertToNodeSpace(touch->getLocation()));
    else
        paintWith(tool, tool == blushBrush ? blushSprite : eyeshadeSprite,
                  background->convertToNodeSpace(touch->getLocation()));
}

void MakeupScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // Another finger being lifted does not end the drag.
    if (dragFinger(touches)) drag.release();
}

// A touch taken away (a transition starting) ends the drag like a lifted finger.
void MakeupScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    onTouchesEnded(touches);
}

// Moves the brush on every drag step and strengthens the colour only on the steps that qualify.
// When the colour is done, the progress bar and the brush leave and the next button appears.
void MakeupScene::paintWith(engine::Sprite* brush, engine::Sprite* colour, engine::Vec2 point) {
    if (!isDragging() || !brush) return;
    // A step counts when the brush was over the colour before it moved.
    const engine::Rect before = brush->boundingBox();
    // Comes before the tests below, so the brush follows the finger even where there is nothing to
    // paint.
    moveInBound(brush, point);
    // The brush's box is in the background's space and the colour's in the face's; they are
    // compared as they stand.
    if (!colour || !before.intersectsRect(colour->boundingBox())) return;
    if (colour->getOpacity() > kPaintCeiling) return;
    const int opacity = colour->getOpacity() + kPaintStep;
    colour->setOpacity(static_cast<uint8_t>(opacity));
    // The bar is measured against 250 and not 255: opacity 150 shows as 60 percent, and the last
    // step, 252, works out at 100.8.
    if (progressTimer)
        progressTimer->setPercentage(static_cast<float>(opacity / kPaintScale * 100));
    if (opacity <= kPaintDone) return;
    moveOutProgressBarV();
    // Fills the small rest from 252 to full, which also marks the colour as finished for the
    // ceiling test above.
    colour->setOpacity(255);
    brush->runAction(
        engine::MoveTo::create(1.0f, engine::Vec2(-1.5f * sceneSize.width, brush->getPositionY())));
    addShimmerParticle(brush);
    revealNextButton();
}

// Moves the tweezers with the finger and takes out the first brow hair they touch. The step that
// removes the last hair ends normally; the tweezers start to leave on the next drag step, which
// finds the list empty.
void MakeupScene::pluckWith(engine::Vec2 pointOnFace) {
    if (!plucker || !isDragging()) return;
    if (browHairs.empty()) {
        // Every further drag step starts the way out again.
        plucker->stopActionByTag(kPluckerLeaveTag);
        engine::Action* leave = engine::EaseBackIn::create(engine::MoveTo::create(
            1.5f, engine::Vec2(1.5f * sceneSize.width, plucker->getPositionY())));
        leave->setTag(kPluckerLeaveTag);
        plucker->runAction(leave);
        return;
    }
    // A point above the top of the face is ignored and the tweezers stay where they are. In the
    // other directions keepCentreOnScreen sets the limit.
    if (pointOnFace.y > faceSprite->getContentSize().height) return;
    plucker->setPosition(pointOnFace);
    keepCentreOnScreen(plucker);
    const engine::Rect tweezers = plucker->boundingBox();
    for (auto hair = browHairs.begin(); hair != browHairs.end(); ++hair) {
        if (!(*hair)->boundingBox().intersectsRect(tweezers)) continue;
        engine::ParticleSystemQuad* puff = engine::ParticleSystemQuad::create(kSparklesFile);
        puff->setDuration(0.01f);
        puff->setPosition((*hair)->getPosition());
        background->addChild(puff);
        (*hair)->removeFromParent(true);
        // Erasing invalidates the iterator, so the loop has to end right after this and must not
        // step on.
        browHairs.erase(hair);
        return; // one hair per step
    }
}

// --- state for the host's dumps ---------------------------------------------------------------

void MakeupScene::describeState(json_t* state) const {
    BaseScene::describeState(state);
    json_object_set_new(state, "makeupMode", json_integer(makeupMode));
    json_object_set_new(state, "isDragging", json_boolean(isDragging()));
    json_object_set_new(state, "browHairs",
                        json_integer(static_cast<json_int_t>(browHairs.size())));
    json_object_set_new(state, "gridCells",
                        json_integer(static_cast<json_int_t>(gridCells.size())));
    json_object_set_new(state, "blushOpacity", opacityOf(blushSprite));
    json_object_set_new(state, "eyeshadeOpacity", opacityOf(eyeshadeSprite));
    json_object_set_new(state, "percentage",
                        progressTimer ? json_real(progressTimer->getPercentage()) : json_null());
}
