#include <string>
#include <vector>

#include "NodeFixture.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemLabel.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {

// A 100 × 50 item centred at `centre`, in a menu at the origin.
class MenuTest : public nodetest::NodeFixture {
protected:
    MenuItem* addItem(Vec2 centre, const std::string& name) {
        // The name is captured by value because the callback runs long after this call has
        // returned.
        MenuItem* item = MenuItem::create([this, name](Ref* sender) {
            activations.push_back(name);
            senders.push_back(sender);
        });
        item->setContentSize(Size(100, 50));
        item->setPosition(centre);
        // The first item creates the menu and later ones join it, so items of one test compete for
        // the same touches. The scene keeps the menu alive; this pointer does not.
        if (!menu) {
            menu = Menu::create();
            menu->setPosition(Vec2());
            scene->addChild(menu);
        }
        menu->addChild(item);
        return item;
    }
    Menu* menu = nullptr;
    std::vector<std::string> activations;
    std::vector<Ref*> senders;
};

} // namespace

TEST_F(MenuTest, TapSelectsOnBeganAndActivatesOnEndWithTheItemAsSender) {
    MenuItem* item = addItem({200, 300}, "play");
    // The item covers x 150..250 and y 275..325, so this point is inside but off centre.
    began({210, 310});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(activations.empty());
    ended({210, 310});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, std::vector<std::string>{"play"});
    EXPECT_EQ(senders, std::vector<Ref*>{item});
}

TEST_F(MenuTest, FingerPathDecidesWhichItemActivates) {
    struct Case {
        const char* what;
        std::vector<Vec2> path; // began, moves..., ended
        std::vector<std::string> expected;
    };
    // Item a covers x 150..250 and b covers 450..550, both at y 275..325. The point (200, 400)
    // misses both and 350 falls in the gap between them. A touch that begins on an item stays with
    // the menu and may end on another item, but one that begins in the gap is never claimed, even
    // if it then moves onto a.
    const std::vector<Case> cases = {
        {"slide off", {{200, 300}, {200, 400}, {200, 400}}, {}},
        {"slide off and back", {{200, 300}, {200, 400}, {220, 305}, {220, 305}}, {"a"}},
        {"slide onto the other item", {{200, 300}, {500, 300}, {500, 300}}, {"b"}},
        {"began outside both", {{350, 300}, {200, 300}, {200, 300}}, {}},
        {"edge counts as inside", {{250, 325}, {250, 325}}, {"a"}},
    };
    addItem({200, 300}, "a");
    addItem({500, 300}, "b");
    for (const Case& c : cases) {
        activations.clear();
        began(c.path.front());
        // Only the points between the first and the last are moves, so a two-point path goes
        // straight from began to ended.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            moved(c.path[i]);
        ended(c.path.back());
        EXPECT_EQ(activations, c.expected) << c.what;
    }
}

TEST_F(MenuTest, DisabledItemsMenusAndHiddenMenusClaimNothing) {
    MenuItem* item = addItem({200, 300}, "a");
    struct Case {
        const char* what;
        std::function<void()> setUp, undo;
    };
    // Each case undoes its own change, so the next one has a single reason for claiming nothing.
    const std::vector<Case> cases = {
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu's parent hidden", [&] { scene->setVisible(false); },
         [&] { scene->setVisible(true); }},
    };
    for (const Case& c : cases) {
        c.setUp();
        tap({200, 300});
        EXPECT_TRUE(activations.empty()) << c.what;
        c.undo();
    }
    // The same tap must work once everything is restored, which shows that the empty results above
    // came from the disabled or hidden state.
    tap({200, 300});
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedAndOthersReachTheScene) {
    struct Recorder : Layer {
        void onTouchesBegan(const std::vector<Touch*>& t) override { seen += int(t.size()); }
        int seen = 0;
    };
    // The local type has no create function, so the usual steps are done by hand: autorelease
    // gives up the initial reference and addChild keeps the layer alive.
    auto* layer = new Recorder();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    addItem({200, 300}, "a");
    tap({200, 300});
    EXPECT_EQ(layer->seen, 0);
    // This point is outside the item, so the menu lets the touch through to the layer.
    tap({600, 900});
    EXPECT_EQ(layer->seen, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndOnlyOneFingerIsTracked) {
    MenuItem* item = addItem({200, 300}, "a");
    // This replaces the recording callback with one that removes the menu while the menu is still
    // handling the touch, so the menu must survive until its handler returns.
    item->setCallback([this](Ref*) {
        activations.push_back("a");
        menu->removeFromParent();
    });
    began({200, 300}, 1);
    began({210, 300}, 2); // second finger while the first is down: not claimed
    ended({210, 300}, 2);
    EXPECT_TRUE(activations.empty());
    ended({200, 300}, 1);
    EXPECT_EQ(activations, std::vector<std::string>{"a"});
    // The item's old place no longer reacts, so the count stays at one.
    tap({200, 300});
    EXPECT_EQ(activations.size(), 1u);
}

TEST_F(MenuTest, ImageItemsShowTheImageOfTheirState) {
    Sprite* normal = Sprite::create();
    Sprite* pressed = Sprite::create();
    Sprite* disabled = Sprite::create();
    // Only the normal image gets a size, and the item takes its own size from it.
    normal->setTextureRect(Rect(0, 0, 80, 40));
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    EXPECT_EQ(item->visibleImage(), normal);
    item->selected();
    EXPECT_EQ(item->visibleImage(), pressed);
    EXPECT_FALSE(normal->isVisible());
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(item->visibleImage(), disabled);

    // One sprite for normal and selected (a sound button) stays a single child.
    Sprite* icon = Sprite::create();
    // The same sprite plays two roles, so it must not be added twice, and hiding the normal image
    // on selection must not leave the selected one hidden.
    MenuItemSprite* shared = MenuItemSprite::create(icon, icon, nullptr);
    EXPECT_EQ(shared->getChildrenCount(), 1u);
    shared->selected();
    EXPECT_TRUE(icon->isVisible());

    // Images from files that are missing still make an item (of no size) rather than null.
    MenuItemImage* missing = MenuItemImage::create("no/such.png", "no/such.png", nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
}

TEST_F(MenuTest, LabelItemsGreyOutWhileDisabled) {
    Node* label = Node::create();
    label->setContentSize(Size(60, 20));
    label->setColor(Color3B(10, 20, 30));
    MenuItemLabel* item = MenuItemLabel::create(label, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60, 20));
    // Disabling overwrites the label's colour with grey, so the item has to remember (10, 20, 30)
    // to bring it back when enabled.
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
    item->selected();
    EXPECT_GT(item->getScale(), 1.0f);
    item->unselected();
    EXPECT_EQ(item->getScale(), 1.0f);
}

// Two taps in the frame that asks for another scene, and a finger lifted after the change was
// asked for: a menu of the scene that is leaving activates nothing more. A menu of the scene
// coming in is not concerned.
TEST_F(MenuTest, AMenuOfALeavingSceneActivatesNothing) {
    Scene* next = Scene::create();
    addItem({200, 300}, "next");
    MenuItem* other = MenuItem::create([this, next](Ref*) {
        activations.push_back("other");
        Director::getInstance()->replaceScene(next);
    });
    other->setContentSize(Size(100, 50));
    other->setPosition(Vec2(200, 500));
    Menu* otherMenu = Menu::create({other});
    otherMenu->setPosition(Vec2());
    scene->addChild(otherMenu);
    began({200, 300}, 2); // a second finger already down on next, in the other menu
    // Both taps happen without a clock step between them. The first asks for the new scene, and
    // the second must then be ignored although the old scene is still running.
    tap({200, 500});
    tap({200, 500});
    // This finger went down before the change was asked for and lifts on its item, which would
    // normally activate it.
    ended({200, 300}, 2);
    EXPECT_EQ(activations, std::vector<std::string>{"other"});

    MenuItem* coming = MenuItem::create([this](Ref*) { activations.push_back("coming"); });
    coming->setContentSize(Size(100, 50));
    // The new item takes the place of the old one, so the same tap shows which scene's menu
    // answers.
    coming->setPosition(Vec2(200, 300));
    Menu* comingMenu = Menu::create({coming});
    comingMenu->setPosition(Vec2());
    next->addChild(comingMenu);
    // The requested change takes effect with this frame.
    clock.advanceFrames(1);
    tap({200, 300});
    EXPECT_EQ(activations, (std::vector<std::string>{"other", "coming"}));
}

// One finger rests on an item while another rebuilds the menu (a category tap refilling a grid):
// the finger's item is gone, whether something else still holds it or it is freed a frame later.
// Lifting or sliding that finger activates nothing, not even the new item in its place, and the
// menu answers the next finger as usual.
TEST_F(MenuTest, AnItemRemovedUnderARestingFingerIsNeitherUsedNorActivated) {
    struct Case {
        const char* what;
        bool heldElsewhere; // something besides the menu keeps the item alive
        bool slides;        // the finger moves before it lifts
    };
    const std::vector<Case> cases = {
        {"held elsewhere, lifted", true, false},
        {"held elsewhere, slid", true, true},
        {"freed, lifted", false, false},
        {"freed, slid", false, true},
    };
    for (const Case& c : cases) {
        activations.clear();
        RefPtr<MenuItem> old = addItem({200, 300}, "old");
        began({200, 300}, 1);
        menu->removeAllChildren(true);
        if (!c.heldElsewhere) old.reset();
        clock.advanceFrames(1); // the autorelease pool lets go of what it held
        MenuItem* replacement = addItem({200, 300}, "new");
        if (c.slides) moved({210, 305}, 1);
        EXPECT_FALSE(replacement->isSelected()) << c.what;
        ended({210, 305}, 1);
        EXPECT_TRUE(activations.empty()) << c.what;
        if (old) {
            EXPECT_FALSE(old->isSelected()) << c.what;
        }
        tap({200, 300}, 2);
        EXPECT_EQ(activations, std::vector<std::string>{"new"}) << c.what;
        menu->removeAllChildren(true);
    }
}
