/*
 * Compares the freshly started facial scene with fixed expectations about its layout. The fixture
 * has run a single frame and no test here sends a touch or moves the clock, so the values are
 * those from before any step is played. One test walks a table of nodes, finds each by name below
 * the background and checks parent, order, position, scale and opacity. The other reads the touch
 * areas straight from the scene's own pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpaFixture.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"

namespace {

// Where a node of the scene sits when the scene starts: its parent, z, and position as
// fractions of the scene (background children) or of the face image (face children).
struct Placement {
    const char* name;
    const char* parent;
    int z;
    // A negative fy is a marker rather than a fraction: the test then expects half the node's own
    // height.
    float fx, fy;
    float scale;
    int opacity;
};

const Placement kPlacements[] = {
    {"face", "background", 0, 0.5f, -1, 1, 255}, // y: half the face's own height
    {"eyes", "face", 16, 0.5f, 0.74f, 1, 255},
    {"closedEyes", "face", 101, 0.5f, 0.718f, 1, 0},
    {"hair", "background", 1, 0.47f, 0.713f, 1, 255},
    {"table", "background", 0, 0.5f, 0.09f, 1, 255},
    {"pimples[0]", "background", 0, 0.37f, 0.51f, 1, 255},
    {"pimples[2]", "background", 0, 0.39f, 0.49f, 1, 255},
    {"pimples[5]", "background", 0, 0.59f, 0.49f, 1, 255},
    {"dirt", "background", 0, 0.51f, 0.56f, 1, 255},
    {"shower", "background", 7, 0.5f, 0.2f, 0, 255},
    {"mask", "background", 0, 0.495f, 0.565f, 1, 0},
    {"cucumberLeft", "background", 0, 0.39f, 0.57f, 0, 255},
    {"cucumberRight", "background", 0, 0.6f, 0.57f, 0, 255},
    {"maskBowl", "background", 0, 0.5f, 0.1f, 0, 255},
    {"maskBrush", "background", 10, 0.6f, 0.2f, 0, 255},
    {"popper", "background", 0, 0.5f, 0.1f, 0, 255},
    {"creamOnFace", "background", 10, 0.495f, 0.565f, 1, 0},
    {"creamBottle", "creamBottleMenu", 0, 0.5f, 0.1f, 0, 255},
    {"steamer", "background", 10, 0.62f, 0.2f, 0, 255},
    {"steamerButton", "background", 11, 0.49f, 0.1f, 0, 255},
    {"browHairs[0]", "face", 0, 0.388984375f, 0.801132813f, 1, 255},
    {"browHairs[8]", "face", 0, 0.426276042f, 0.784296875f, 1, 255},
    {"browHairs[15]", "face", 0, 0.648880208f, 0.78234375f, 1, 255},
};

// Searches depth first, the node itself before its children, and returns the first match or null.
// With two nodes of one name, the one reached first would hide the other.
engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

} // namespace

TEST_F(SpaFixture, EveryObjectStartsWhereTheLayoutPutsIt) {
    const engine::Size face = spa->face->getContentSize();
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        engine::Node* node = findByName(spa->background, p.name);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getParent(), nullptr);
        // The background is recognised by its pointer, so its own name plays no part; other
        // parents are compared by name.
        const std::string parent =
            node->getParent() == spa->background ? "background" : node->getParent()->getName();
        EXPECT_EQ(parent, p.parent);
        EXPECT_EQ(node->getZOrder(), p.z);
        const bool onFace = std::string(p.parent) == "face";
        const engine::Size frame = onFace ? face : spa->sceneSize;
        // Children of the face are measured against the face image, the rest against the scene. On
        // a 768 x 1024 scene the popper's 0.5 and 0.1 give (384, 102.4).
        const float y = p.fy < 0 ? 0.5f * node->getContentSize().height : p.fy * frame.height;
        EXPECT_NEAR(node->getPositionX(), p.fx * frame.width, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
        EXPECT_FLOAT_EQ(node->getScale(), p.scale);
        EXPECT_EQ(node->getOpacity(), p.opacity);
    }
    int hairs = 0;
    // The table holds three sample hairs; this count covers the full number. Searching backwards
    // from index 0 can match only at the start of the name, and each match adds 1.
    for (engine::Node* child : spa->face->getChildren())
        hairs += child->getName().rfind("browHairs[", 0) == 0;
    EXPECT_EQ(hairs, SoapScene::kBrowHairCount);
    EXPECT_FALSE(spa->creamBottle->isEnabled());
}

TEST_F(SpaFixture, TheHitAreasAreInvisibleAndPlacedOnTheirTools) {
    EXPECT_FLOAT_EQ(spa->shower->getAnchorPoint().y, 0.93f);
    // The popper starts at scale 0, so its tip is worked out from the content size, which the
    // scale leaves alone.
    const struct {
        engine::LayerColor* area;
        engine::Node* parent;
        engine::Size size;
        engine::Vec2 centre; // of the area's box, in its parent's space
    } areas[] = {
        {spa->washZone, spa->background, {400, 80}, at(0.5f, 0.55f)},
        {spa->popperTip,
         spa->popper,
         {30, 30},
         {0.1f * spa->popper->getContentSize().width,
          0.91f * spa->popper->getContentSize().height}},
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.area->getName());
        EXPECT_EQ(a.area->getParent(), a.parent);
        EXPECT_EQ(a.area->getOpacity(), 0);
        EXPECT_EQ(a.area->getContentSize().width, a.size.width);
        EXPECT_EQ(a.area->getContentSize().height, a.size.height);
        // Comparing box centres keeps the check independent of the anchor point each area uses.
        EXPECT_NEAR(a.area->boundingBox().center().x, a.centre.x, 0.01f);
        EXPECT_NEAR(a.area->boundingBox().center().y, a.centre.y, 0.01f);
    }
    // The brush tip is placed by its lower-left corner and turned.
    const engine::Size brush = spa->maskBrush->getContentSize();
    EXPECT_EQ(spa->brushTip->getParent(), spa->maskBrush);
    EXPECT_EQ(spa->brushTip->getOpacity(), 0);
    EXPECT_NEAR(spa->brushTip->getPositionX(), 0.04f * brush.width, 0.01f);
    EXPECT_NEAR(spa->brushTip->getPositionY(), 0.09f * brush.height, 0.01f);
    EXPECT_FLOAT_EQ(spa->brushTip->getRotation(), -25);
}
