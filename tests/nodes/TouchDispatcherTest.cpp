/*
 * Feeds made-up fingers and key presses to the touch and keypad dispatchers and checks which
 * handlers hear them and in what order. The handlers append short strings to a shared journal, so
 * one comparison covers the callers, their order and the size of each touch set. Targeted handlers
 * are asked finger by finger and may claim a touch, while standard ones get the remaining touches
 * as a set. The last tests go through real layers, which join or leave the dispatchers as they
 * enter or leave the scene.
 */
#include <functional>
#include <string>
#include <vector>

#include "NodeFixture.h"
#include "input/Touch.h"
#include "nodes/Layer.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A targeted handler that writes "<name>.<phase>" and claims when told to.
struct Targeted : TargetedTouchDelegate {
    // The journal is held by reference, so it must outlive the handler. Several handlers share one
    // journal, which is what makes their relative order visible.
    Targeted(std::string n, Journal& j, bool claim = true)
        : name(std::move(n)), journal(j), claims(claim) {}
    // The entry is written before the hook runs, so whatever the hook triggers is journalled after
    // it. The answer is read last, after the hook.
    bool onTouchBegan(Touch*) override {
        journal.push_back(name + ".began");
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch*) override { journal.push_back(name + ".moved"); }
    // The location is copied out during the callback, so a test can check it later without keeping
    // the Touch pointer.
    void onTouchEnded(Touch* t) override {
        journal.push_back(name + ".ended");
        lastLocation = t->getLocation();
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*) override { journal.push_back(name + ".cancelled"); }
    std::string name;
    Journal& journal;
    // Read at every new finger, so a test can flip it between two fingers and change the answer
    // for the second only.
    bool claims;
    // Hooks are optional: an empty std::function is tested before the call, because calling it
    // would throw.
    std::function<void()> onBegan;
    std::function<void()> onEnded;
    Vec2 lastLocation;
};

struct Standard : StandardTouchDelegate {
    Standard(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    // One entry stands for a whole set, with its size at the end: two fingers beginning together
    // give "std.beganx2", not two entries.
    void note(const char* phase, const std::vector<Touch*>& touches) {
        journal.push_back(name + "." + phase + "x" + std::to_string(touches.size()));
    }
    std::string name;
    Journal& journal;
};

class TouchDispatcherTest : public nodetest::NodeFixture {
protected:
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    Journal journal;
};

} // namespace

TEST_F(TouchDispatcherTest, AsksTargetedHandlersByPriorityThenLaterRegisteredFirst) {
    // All four decline, so the question travels down the whole list. A single claim would end the
    // round, as each is registered with swallowing on.
    Targeted first("first0", journal, false), second("second0", journal, false),
        low("low", journal, false), high("high", journal, false);
    Standard standard("std", journal);
    dispatcher->addStandardDelegate(&standard, -1000); // standard ones always come after
    // Registered in the order 10, 0, 0, -5 and heard as -5, 0, 0, 10: the lower number comes
    // first, and of the two at 0 the one added later, second0, is asked before first0.
    dispatcher->addTargetedDelegate(&high, 10, true);
    dispatcher->addTargetedDelegate(&first, 0, true);
    dispatcher->addTargetedDelegate(&second, 0, true);
    dispatcher->addTargetedDelegate(&low, -5, true);
    began({10, 10});
    EXPECT_EQ(journal,
              (Journal{"low.began", "second0.began", "first0.began", "high.began", "std.beganx1"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimantKeepsTheTouchFromLaterHandlers) {
    // Both rounds use the same handlers and the same finger; only the swallow flag of the first
    // handler differs.
    struct Case {
        bool swallows;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {true, {"a.began", "a.moved", "a.ended"}},
        {false,
         {"a.began", "b.began", "std.beganx1", "a.moved", "b.moved", "std.movedx1", "a.ended",
          "b.ended", "std.endedx1"}},
    };
    for (const Case& c : cases) {
        // The handlers of the previous round were locals of the loop body and are gone by now, so
        // the dispatcher is reset before new ones are added.
        dispatcher->reset();
        journal.clear();
        Targeted a("a", journal), b("b", journal);
        Standard standard("std", journal);
        dispatcher->addStandardDelegate(&standard);
        // Added before a but with the higher number, so a is still asked first and its flag
        // decides whether b and the standard handler hear anything.
        dispatcher->addTargetedDelegate(&b, 1, false);
        dispatcher->addTargetedDelegate(&a, 0, c.swallows);
        began({5, 5});
        moved({6, 6});
        ended({7, 7});
        EXPECT_EQ(journal, c.expected) << "swallows " << c.swallows;
    }
}

TEST_F(TouchDispatcherTest, OnlyClaimantsHearMovesAndEndsAndLocationsAreWorldPoints) {
    Targeted claims("yes", journal, true), declines("no", journal, false);
    // The decliner is asked first. Its refusal must not stop the claimant behind it, and it must
    // hear nothing more of this finger.
    dispatcher->addTargetedDelegate(&declines, 0, false);
    dispatcher->addTargetedDelegate(&claims, 1, false);
    began({100, 200});
    moved({110, 210});
    // This point differs from the two earlier ones in both coordinates, so the location checked
    // below can only come from the end event.
    ended({120, 900});
    EXPECT_EQ(journal, (Journal{"no.began", "yes.began", "yes.moved", "yes.ended"}));
    EXPECT_EQ(claims.lastLocation, Vec2(120, 900));
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, MultiTouchSetsGoToStandardHandlersMinusSwallowedTouches) {
    // Claims by position instead of by the flag: of the points with x 1, 2 and 3 only the first is
    // below 2.
    struct LeftEdge : Targeted {
        using Targeted::Targeted;
        bool onTouchBegan(Touch* t) override {
            // Called for its journal entry alone; the value it returns is dropped in favour of the
            // position test.
            Targeted::onTouchBegan(t);
            return t->getLocation().x < 2;
        }
    } menu("menu", journal);
    Standard standard("std", journal);
    dispatcher->addStandardDelegate(&standard);
    dispatcher->addTargetedDelegate(&menu, -128, true);
    // The menu is asked once for each finger and swallows finger 1, which leaves fingers 2 and 3
    // for the standard handler: "std.beganx2".
    dispatcher->dispatchTouchesBegan({1, 2, 3}, {{1, 1}, {2, 2}, {3, 3}});
    // Finger 1 ends at the menu and finger 2 at the standard handler, hence a set of one. Finger 3
    // is still down, so one touch stays active.
    dispatcher->dispatchTouchesEnded({1, 2}, {{1, 1}, {2, 2}});
    EXPECT_EQ(journal, (Journal{"menu.began", "menu.began", "menu.began", "std.beganx2",
                                "menu.ended", "std.endedx1"}));
    EXPECT_EQ(dispatcher->activeTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, HandlersAddedOrRemovedInsideCallbacksTakeEffectSafely) {
    Targeted remover("remover", journal, false), victim("victim", journal, false),
        added("added", journal, false);
    // Runs in the middle of a dispatch. The victim, at 5, would be asked after the remover and
    // must already be skipped, while the new handler, at -10, must wait for the next finger.
    remover.onBegan = [&] {
        dispatcher->removeDelegate(&victim);
        dispatcher->addTargetedDelegate(&added, -10, false);
    };
    dispatcher->addTargetedDelegate(&victim, 5, false);
    dispatcher->addTargetedDelegate(&remover, 0, false);
    began({1, 1}, 1);
    EXPECT_EQ(journal, (Journal{"remover.began"}));
    journal.clear();
    // Without this the second finger would run the removal and the addition again.
    remover.onBegan = nullptr;
    // A new finger id, because finger 1 was never ended.
    began({1, 1}, 2);
    EXPECT_EQ(journal, (Journal{"added.began", "remover.began"}));
    EXPECT_FALSE(dispatcher->hasDelegate(&victim));
}

TEST_F(TouchDispatcherTest, ClaimTouchCancelsTheOtherClaimants) {
    Targeted scroller("scroll", journal), item("menu", journal);
    // The scroller, at -129, is asked before the menu and does not swallow, so both end up holding
    // the same finger.
    dispatcher->addTargetedDelegate(&item, -128, true);
    dispatcher->addTargetedDelegate(&scroller, -129, false);
    began({1, 1});
    // A separate Touch object stands for the finger already down; its first argument is the
    // finger's id.
    Touch probe(1, {1, 1});
    // The menu loses the finger at once, before any further event, so the move and the end reach
    // the scroller alone.
    dispatcher->claimTouch(&probe, &scroller);
    moved({2, 2});
    ended({3, 3});
    EXPECT_EQ(journal, (Journal{"scroll.began", "menu.began", "menu.cancelled", "scroll.moved",
                                "scroll.ended"}));
}

TEST_F(TouchDispatcherTest, InputOffCancelsActiveTouchesAndDropsNewOnes) {
    Targeted handler("h", journal);
    Standard standard("std", journal);
    dispatcher->addTargetedDelegate(&handler, 0, false);
    dispatcher->addStandardDelegate(&standard);
    began({1, 1});
    // Both holders are cancelled by this call itself; the three events after it add nothing to the
    // journal.
    dispatcher->setDispatchEvents(false);
    moved({2, 2});
    ended({2, 2});
    began({3, 3}, 2);
    EXPECT_EQ(journal, (Journal{"h.began", "std.beganx1", "h.cancelled", "std.cancelledx1"}));
    dispatcher->setDispatchEvents(true);
    ended({3, 3}, 2); // began while input was off: unknown
    EXPECT_EQ(journal.size(), 4u);
}

// A handler that turns input off from inside a dispatch: the finger still held by another
// handler is cancelled once the dispatch ends, as it would be outside one.
TEST_F(TouchDispatcherTest, InputTurnedOffInsideAHandlerCancelsTheOtherFingers) {
    Targeted first("first", journal), second("second", journal);
    dispatcher->addTargetedDelegate(&first, -1, true);
    dispatcher->addTargetedDelegate(&second, 0, true);
    // The first handler claims and swallows finger 1, so the second is not asked about it.
    began({1, 1}, 1);
    first.claims = false; // the next finger goes on to the second handler
    began({2, 2}, 2);
    // The switch is thrown while the end of finger 2 is being delivered. Finger 1 is still held by
    // the first handler, and its cancellation must follow "second.ended".
    second.onEnded = [this] { dispatcher->setDispatchEvents(false); };
    ended({2, 2}, 2);
    EXPECT_EQ(journal, (Journal{"first.began", "first.began", "second.began", "second.ended",
                                "first.cancelled"}));
    dispatcher->setDispatchEvents(true);
    ended({1, 1}, 1); // cancelled already: unknown
    EXPECT_EQ(journal.size(), 5u);
}

namespace {

// A layer that journals one word per callback. "touches" and "touch" differ on purpose: they tell
// whether it was registered for sets or for single fingers.
struct TouchLayer : Layer {
    static TouchLayer* create(Journal& journal) {
        auto* layer = new TouchLayer(journal);
        layer->init();
        return autoreleased(layer);
    }
    explicit TouchLayer(Journal& j) : journal(j) {}
    void onTouchesBegan(const std::vector<Touch*>&) override { journal.push_back("touches"); }
    // Claims the finger, so in one-by-one mode the layer counts as its holder.
    bool onTouchBegan(Touch*) override {
        journal.push_back("touch");
        return true;
    }
    void keyBackClicked() override { journal.push_back("back"); }
    void keyMenuClicked() override { journal.push_back("menu"); }
    Journal& journal;
};

} // namespace

TEST_F(TouchDispatcherTest, LayersRegisterWhileRunningAndEnabled) {
    TouchLayer* layer = TouchLayer::create(journal);
    // Set while the layer has no parent: the wishes are only remembered, and neither dispatcher
    // may call it yet.
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    tap({1, 1});
    KeypadDispatcher::getInstance()->dispatchKeyBack();
    EXPECT_TRUE(journal.empty()) << "not running yet";

    // Entering the running scene registers the layer for both. The entry "touches" also shows that
    // sets are the mode used when none was chosen.
    scene->addChild(layer);
    tap({1, 1});
    KeypadDispatcher::getInstance()->dispatchKeyBack();
    KeypadDispatcher::getInstance()->dispatchKeyMenu();
    EXPECT_EQ(journal, (Journal{"touches", "back", "menu"}));

    journal.clear();
    layer->setTouchMode(TouchMode::OneByOne); // re-registers at once while running
    tap({1, 1});
    // The second tap must leave no trace, so exactly one "touch" is expected.
    layer->setTouchEnabled(false);
    tap({1, 1});
    EXPECT_EQ(journal, (Journal{"touch"}));

    journal.clear();
    // Enabled again first, so that the silence below is due to the removal and not to the switch.
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    tap({1, 1});
    KeypadDispatcher::getInstance()->dispatchKeyBack();
    EXPECT_TRUE(journal.empty()) << "unregistered on exit";
    EXPECT_FALSE(TouchDispatcher::getInstance()->hasDelegate(layer));
}

// A dialog whose layer takes the keys exclusively hears them alone while it runs, the newest of
// two such dialogs first; when it goes, the screen under it hears them again.
TEST_F(TouchDispatcherTest, AnExclusiveKeypadLayerHearsTheKeysAlone) {
    Journal screen, dialog, second;
    // Exclusiveness is set before the layer enters the scene, so it is known when the layer
    // registers. Each role writes to a journal of its own, which shows who heard a key.
    auto keyLayer = [this](Journal& journal, bool exclusive) {
        TouchLayer* layer = TouchLayer::create(journal);
        layer->setKeypadExclusive(exclusive);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        return layer;
    };
    keyLayer(screen, false);
    TouchLayer* first = keyLayer(dialog, true);
    keyLayer(screen, false); // registered later, still not heard
    // Back goes to the first dialog, the first menu key to the newest, and the second menu key to
    // the first dialog again. Once that one stops listening, the last back reaches both screen
    // layers, hence two entries there.
    KeypadDispatcher::getInstance()->dispatchKeyBack();
    TouchLayer* newest = keyLayer(second, true);
    KeypadDispatcher::getInstance()->dispatchKeyMenu();
    newest->removeFromParent();
    KeypadDispatcher::getInstance()->dispatchKeyMenu();
    first->setKeypadEnabled(false);
    KeypadDispatcher::getInstance()->dispatchKeyBack();
    EXPECT_EQ(dialog, (Journal{"back", "menu"}));
    EXPECT_EQ(second, (Journal{"menu"}));
    EXPECT_EQ(screen, (Journal{"back", "back"}));
}
