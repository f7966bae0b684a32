/*
 * Checks which nodes of a scene are reported as touch targets, of what kind and in what order, and
 * which layers count as screens. Small helpers build named nodes with fixed boxes, and the result
 * is flattened to one string for comparison. The single test keeps changing the same scene, so
 * each expectation rests on the steps before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/Layer.h"
#include "nodes/LayerColor.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "tooling/TouchTargets.h"

using namespace engine;

namespace {

class SpaLayer : public Layer {
public:
    static SpaLayer* create() {
        auto* layer = new SpaLayer();
        layer->init();
        return autoreleased(layer);
    }
};

// Derives from LayerColor to show that a game's own subclass counts as a screen while a bare
// LayerColor does not.
class NoticePopup : public LayerColor {
public:
    static NoticePopup* create() {
        auto* popup = new NoticePopup();
        popup->init();
        return autoreleased(popup);
    }
};

// With the anchor at (0, 0) the position is the lower-left corner, so a target's box can be
// compared with these arguments directly.
Node* box(const std::string& name, float x, float y, float w, float h) {
    Node* node = Node::create();
    node->setName(name);
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(x, y);
    node->setContentSize(Size(w, h));
    return node;
}

MenuItem* item(const std::string& name, float x, float y, bool enabled = true) {
    MenuItem* i = MenuItem::create();
    i->setName(name);
    i->setAnchorPoint(Vec2(0, 0));
    i->setPosition(x, y);
    i->setContentSize(Size(40, 20));
    i->setEnabled(enabled);
    return i;
}

std::string describe(const std::vector<TouchTarget>& targets) {
    // Indexed by the enum's numeric value, so the order here must follow that of the kinds.
    static const char* kinds[] = {"item", "tool", "other"};
    std::string out;
    for (const TouchTarget& t : targets)
        out += t.name + ":" + kinds[static_cast<int>(t.kind)] + " ";
    return out;
}

} // namespace

TEST(TouchTargets, ItemsToolsAndOtherNamedNodesThatAFingerCanReach) {
    AutoreleasePool::instance().drain();
    Scene* scene = Scene::create();
    SpaLayer* spa = SpaLayer::create();
    scene->addChild(spa);
    spa->addChild(box("face", 0, 0, 768, 1024));
    Node* brush = box("brush", 100, 100, 50, 80);
    spa->addChild(brush);
    Node* shrunk = box("laterTool", 300, 300, 50, 50);
    shrunk->setScale(0); // a tool that waits for its step
    shrunk->setAnswersTouch(true);
    spa->addChild(shrunk);
    Node* hidden = box("hiddenGroup", 0, 0, 10, 10);
    hidden->setVisible(false);
    hidden->addChild(box("insideHidden", 0, 0, 10, 10));
    spa->addChild(hidden);
    spa->addChild(box("offScreen", 2000, 0, 10, 10));
    Menu* menu = Menu::create({item("playButton", 10, 10), item("greyButton", 60, 10, false)});
    // With the menu at the origin the items' positions are also scene positions.
    menu->setPosition(0, 0);
    menu->getChildren().front()->addChild(box("playLabel", 0, 0, 5, 5)); // part of the item
    spa->addChild(menu);
    Menu* off = Menu::create({item("offMenuButton", 10, 60)});
    off->setPosition(0, 0);
    // The item itself stays enabled; only its menu is off, and that alone must keep it out.
    off->setEnabled(false);
    spa->addChild(off);

    std::vector<TouchTarget> targets;
    collectTouchTargets(scene, Size(768, 1024), targets);
    // Left out are the node scaled to nothing, the one in a hidden group, the one at x 2000 on a
    // 768-wide screen, the disabled item, the item of the disabled menu and the label inside the
    // button.
    EXPECT_EQ(describe(targets), "face:other brush:other playButton:item ");
    brush->setAnswersTouch(true);
    // A node without a name is listed under its type, "Node", when it answers touch.
    Node* unnamed = box("", 200, 200, 10, 10);
    unnamed->setAnswersTouch(true);
    spa->addChild(unnamed);
    targets.clear();
    collectTouchTargets(scene, Size(768, 1024), targets);
    EXPECT_EQ(describe(targets), "face:other brush:tool playButton:item Node:tool ");
    EXPECT_FLOAT_EQ(targets[1].box.origin.x, 100);
    EXPECT_FLOAT_EQ(targets[1].box.size.height, 80);

    NoticePopup* popup = NoticePopup::create();
    spa->addChild(popup);
    popup->addChild(LayerColor::create()); // an engine layer: part of the popup
    std::vector<std::string> screens;
    collectScreens(scene, screens);
    EXPECT_EQ(screens, (std::vector<std::string>{"SpaLayer", "NoticePopup"}));
    popup->setVisible(false);
    screens.clear();
    collectScreens(scene, screens);
    EXPECT_EQ(screens, std::vector<std::string>{"SpaLayer"});
    AutoreleasePool::instance().drain();
}
