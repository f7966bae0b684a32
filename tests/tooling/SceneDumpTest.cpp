/*
 * Checks the JSON dump of the running scene, the search for a visible node by name, and what
 * happens when game state or scene is missing. The fixture builds one small tree, runs it through
 * the director and steps the loop once; the tests then read the dump back with jansson or ask for
 * nodes by name. Positions, sizes and child order in the fixture are the source of the numbers
 * expected below, so a change to the tree means working those out again. The director and the game
 * state provider outlive a test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "tooling/GameState.h"
#include "tooling/SceneDump.h"

#include "support/Json.h"

using namespace engine;

namespace {

using testsupport::JsonPtr;
using testsupport::jsonText;

// The main layer, which also supplies a state of its own: the dump must carry its class name as
// "scene" and its object as "sceneState".
class MakeoverLayer : public Layer, public HostStateSource {
public:
    static MakeoverLayer* create() {
        auto* layer = new MakeoverLayer();
        layer->init();
        return autoreleased(layer);
    }
    std::string hostState() const override { return "{\"step\": 3}"; }
};

// Both lookups borrow from the parsed dump, so the result must not be released and dies with the
// root. A missing key or an index past the end gives null, which nested calls pass along.
json_t* child(json_t* node, size_t index) {
    return json_array_get(json_object_get(node, "children"), index);
}

class SceneDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(Size(768, 1024));
        scene = Scene::create();
        // A decoration before the main layer: the layer still names the scene.
        auto* decoration = Sprite::create("Missing/decoration.png");
        decoration->setName("decoration");
        // The z of -1 sorts the decoration ahead of the layer, which makes it child 0 of the root
        // and the layer child 1.
        scene->addChild(decoration, -1);
        layer = MakeoverLayer::create();
        scene->addChild(layer);

        auto* group = Node::create();
        group->setPosition(100, 200);
        // The scale doubles the brush's offset as well as its size, so a dump that ignored the
        // parent's transform would give other numbers.
        group->setScale(2);
        layer->addChild(group);
        auto* brush = Sprite::create("Missing/brush.png");
        brush->setContentSize(Size(10, 20));
        brush->setName("brush");
        brush->setPosition(5, 5);
        group->addChild(brush);

        auto* hidden = Node::create();
        hidden->setVisible(false);
        layer->addChild(hidden);
        auto* hiddenTwin = Node::create();
        hiddenTwin->setName("twin");
        // Shares its name with the visible twin and is added first, so a search that entered
        // hidden subtrees could meet this one before the right one.
        hidden->addChild(hiddenTwin);
        auto* twin = Node::create();
        twin->setName("twin");
        twin->setContentSize(Size(4, 4));
        twin->setPosition(50, 60);
        layer->addChild(twin, 2);

        auto* item = MenuItem::create();
        // Only the item is disabled, not its menu, so the test can tell the two "enabled" fields
        // apart.
        item->setEnabled(false);
        layer->addChild(Menu::create({item}));
        layer->addChild(LabelTTF::create("Hello", "Fonts/none.ttf", 20));
        auto* bar = ProgressTimer::create(Sprite::create());
        bar->setPercentage(40);
        layer->addChild(bar);

        Director::getInstance()->runWithScene(scene);
        // The dump reads the running scene, so the loop is stepped once, with no time passing,
        // before any test asks for it.
        Director::getInstance()->mainLoop(0);
    }
    void TearDown() override {
        // The provider is global: left in place, it would answer for the next test too.
        setGameStateProvider(nullptr);
        Director::getInstance()->reset();
        AutoreleasePool::instance().drain();
    }
    // Plain pointers that the fixture never deletes. They are for use before the director is
    // reset.
    Scene* scene = nullptr;
    MakeoverLayer* layer = nullptr;
};

} // namespace

TEST_F(SceneDumpTest, DumpHasTheTreeWithWorldGeometryKindFieldsAndStates) {
    setGameStateProvider([] { return std::string("{\"coins\": 7}"); });
    json_error_t error;
    const std::string dumped = dumpRunningScene(2.5, 150);
    JsonPtr dump(json_loads(dumped.c_str(), 0, &error), &json_decref);
    ASSERT_TRUE(dump) << error.text << "\n" << dumped;
    EXPECT_EQ(jsonText(dump.get(), "scene"), "MakeoverLayer");
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(dump.get(), "time")), 2.5);
    EXPECT_EQ(json_integer_value(json_object_get(dump.get(), "frame")), 150);
    // Both states are embedded as objects, not as quoted text, so their members can be read
    // directly.
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(dump.get(), "game"), "coins")), 7);
    EXPECT_EQ(
        json_integer_value(json_object_get(json_object_get(dump.get(), "sceneState"), "step")), 3);

    json_t* root = json_object_get(dump.get(), "root");
    EXPECT_EQ(jsonText(root, "type"), "Scene");
    json_t* decoration = child(root, 0);
    EXPECT_EQ(jsonText(decoration, "image"), "Missing/decoration.png");
    EXPECT_EQ(json_integer_value(json_object_get(decoration, "z")), -1);
    json_t* main = child(root, 1);
    EXPECT_EQ(jsonText(main, "type"), "MakeoverLayer");
    EXPECT_EQ(json_object_get(main, "image"), nullptr); // fields that do not apply are left out

    // brush: anchor (0.5, 0.5) of 10x20 at (5, 5) inside a group at (100, 200) scaled 2.
    json_t* brush = child(child(main, 0), 0);
    EXPECT_EQ(jsonText(brush, "name"), "brush");
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(brush, "x")), 110);
    EXPECT_DOUBLE_EQ(json_number_value(json_object_get(brush, "y")), 210);
    // The box is left, bottom, width, height in world units. Scaled by 2, 10x20 becomes 20x40, and
    // from the centre (110, 210) the corner is 110 - 10 = 100 and 210 - 20 = 190.
    json_t* box = json_object_get(brush, "bbox");
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(box, 0)), 100);
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(box, 1)), 190);
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(box, 2)), 20);
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(box, 3)), 40);

    // The remaining children are found by type, so their order does not matter. Each flag starts
    // false, so a node missing from the dump fails just like a wrong field.
    bool sawMenu = false, sawItem = false, sawLabel = false, sawBar = false;
    for (size_t i = 0; i < json_array_size(json_object_get(main, "children")); ++i) {
        json_t* c = child(main, i);
        const std::string type = jsonText(c, "type");
        if (type == "Menu") {
            sawMenu = json_is_true(json_object_get(c, "enabled"));
            sawItem = json_is_false(json_object_get(child(c, 0), "enabled"));
        }
        if (type == "LabelTTF") {
            // A label must give its text and must not have an "image" field.
            sawLabel = jsonText(c, "text") == "Hello" && !json_object_get(c, "image");
        }
        if (type == "ProgressTimer") {
            sawBar = json_number_value(json_object_get(c, "percentage")) == 40;
        }
    }
    EXPECT_TRUE(sawMenu);
    EXPECT_TRUE(sawItem);
    EXPECT_TRUE(sawLabel);
    EXPECT_TRUE(sawBar);
}

TEST_F(SceneDumpTest, FindSkipsInvisibleSubtreesAndGivesTheWorldCentre) {
    Vec2 centre;
    ASSERT_TRUE(findVisibleNode(scene, "twin", centre));
    // The twin's position is its corner, so the centre lies half its 4x4 size further: 50 + 2 = 52
    // and 60 + 2 = 62. The brush is anchored at its middle, so its world position is already the
    // centre.
    EXPECT_FLOAT_EQ(centre.x, 52);
    EXPECT_FLOAT_EQ(centre.y, 62);
    ASSERT_TRUE(findVisibleNode(scene, "brush", centre));
    EXPECT_FLOAT_EQ(centre.x, 110);
    EXPECT_FLOAT_EQ(centre.y, 210);
    EXPECT_FALSE(findVisibleNode(scene, "nobody", centre));
    // Hiding an ancestor hides the twin as well, though its own flag is unchanged.
    layer->setVisible(false);
    EXPECT_FALSE(findVisibleNode(scene, "twin", centre));
}

TEST_F(SceneDumpTest, BrokenStatesBecomeNeutral) {
    // JSON cut off after the colon: embedded as it stands, it would break the whole dump, so an
    // empty object takes its place. Having no provider gives the same.
    setGameStateProvider([] { return std::string("{\"oops\": "); });
    EXPECT_EQ(currentGameState(), "{}");
    setGameStateProvider(nullptr);
    EXPECT_EQ(currentGameState(), "{}");
    // With no scene running the dump must still parse, with a null root and an empty scene name.
    Director::getInstance()->reset();
    json_error_t error;
    JsonPtr dump(json_loads(dumpRunningScene(0, 0).c_str(), 0, &error), &json_decref);
    ASSERT_TRUE(dump);
    EXPECT_TRUE(json_is_null(json_object_get(dump.get(), "root")));
    EXPECT_EQ(jsonText(dump.get(), "scene"), "");
}
