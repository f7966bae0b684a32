/*
 * Drives the parental gate through simulated taps, key events and a stepped test clock, and checks
 * its question, keypad, ways out and state dump. Its questions are random, so the tests search for
 * a seed whose draws fit a case, then reseed with it just before the gate is created. The gate
 * reports to an opener node in the scene, which notes each call and its frame in a list the
 * fixture owns; the tests compare that list with the calls they expect. Timing is checked by
 * advancing the clock past the entrance, the result and the flight out.
 */
#include <jansson.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameStateDump.h"
#include "PopupFixture.h"
#include "core/AutoreleasePool.h"
#include "core/Random.h"
#include "input/KeypadDispatcher.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/MenuItem.h"
#include "privacy/BrivoParentalGateX.h"
#include "support/Json.h"
#include "support/ParentalGateKeys.h"

using namespace engine;
using popuptest::findNode;
using popuptest::worldCentre;

namespace {

// What the gate told its opener, and when (frames of the test clock). Kept outside the opener so
// it can be read after the opener is gone.
struct Record {
    std::string call;
    long frame;
};
using Records = std::vector<Record>;

// An opener that lives in the scene, so it goes away with it.
class GateOpener : public Node {
public:
    // Both pointers are borrowed and have to outlive the node. The node itself is autoreleased, so
    // it lives on only once a parent, here the scene, holds it.
    static GateOpener* create(Records* records, const testsupport::GameClock* clock) {
        auto* opener = new GateOpener();
        opener->init();
        opener->records_ = records;
        opener->clock_ = clock;
        return autoreleased(opener);
    }
    void verified(Ref* argument) { note("verified", argument); }
    void closed(Ref* argument) { note("closed", argument); }

private:
    // A non-null argument changes the noted text, for example to "closed with an argument".
    // Comparing with plain "closed" or "verified" therefore also checks that the gate passed null.
    void note(const char* call, Ref* argument) {
        records_->push_back(
            {argument ? std::string(call) + " with an argument" : call, clock_->frames()});
    }
    Records* records_ = nullptr;
    const testsupport::GameClock* clock_ = nullptr;
};

// The three numbers the gate draws after randomSeed(seed): operation, first, second.
struct Draws {
    uint32_t operation, a, b;
};
// Repeats the gate's own draws, so their order and ranges have to stay in step with the gate: the
// low bit gives 0 for addition or 1 for subtraction, then 1 to 99, then 1 to 50. It leaves the
// generator three draws past the seed, so reseed before creating a gate that should see the same
// numbers.
Draws drawsFor(uint32_t seed) {
    randomSeed(seed);
    Draws d{};
    d.operation = random32() & 1u;
    d.a = random32() % 99u + 1;
    d.b = random32() % 50u + 1;
    return d;
}
// Tries seeds upward from 1 and returns the first that fits, so a case gets the same seed on each
// run. If none fits, the test is marked failed but goes on with seed 0. The search leaves the
// generator reseeded.
uint32_t seedWhere(const std::function<bool(const Draws&)>& wanted) {
    for (uint32_t seed = 1; seed < 200000; ++seed)
        if (wanted(drawsFor(seed))) return seed;
    ADD_FAILURE() << "no seed gives the wanted numbers";
    return 0;
}

class GateTest : public popuptest::PopupFixture {
protected:
    // Ends the seeded sequence before the base fixture cleans up, so that a seed set here does not
    // carry over into other tests.
    void TearDown() override {
        randomUseSystem();
        PopupFixture::TearDown();
    }
    // A gate of the given seed on the scene, in place after its entrance.
    BrivoParentalGateX* open(uint32_t seed = 1) {
        // The gate draws its numbers while it is created, so the seed is set immediately before.
        // Nothing that draws random numbers may come between this line and the gate's creation.
        randomSeed(seed);
        target = GateOpener::create(&records, &clock);
        // The scene owns the opener, so replacing the scene releases it along with the gate.
        // Neither an earlier gate or opener nor the records are cleared here; tests that open
        // several gates do that themselves.
        scene->addChild(target);
        gate = BrivoParentalGateX::create(target, popupCallback(&GateOpener::verified),
                                          popupCallback(&GateOpener::closed));
        scene->addChild(gate, 100);
        // The entrance takes 1.5 s; after it the keys are at rest where they will be tapped.
        clock.advanceSeconds(1.5);
        return gate;
    }
    // Taps the keys for the value in the order given, without Done. It adds to whatever was typed
    // before.
    void type(int value) {
        for (MenuItem* key : testsupport::keysFor(*gate, value))
            tapNode(key);
    }
    std::string display() const { return gate->inputLabel->getString(); }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const Record& r : records)
            out.push_back(r.call);
        return out;
    }
    // Every key, Done and Cancel once.
    void tapEverything() {
        for (const auto& key : gate->keypadButtons)
            tapNode(key.get());
        tapNode(gate->doneButton);
        tapNode(gate->cancelButton);
    }

    Records records;
    GateOpener* target = nullptr;
    BrivoParentalGateX* gate = nullptr;
};

using Calls = std::vector<std::string>;

// Works out question and answer from the draws alone and compares them with the gate's. Draws of
// 12 and 30 with operation 1 should give "30 - 12 =" and 18; equal numbers give 0.
TEST_F(GateTest, QuestionIsTheSumOrTheDifferenceOfTheDrawnNumbersLargerFirst) {
    struct Case {
        const char* name;
        std::function<bool(const Draws&)> wanted;
    };
    const Case cases[] = {
        {"addition", [](const Draws& d) { return d.operation == 0; }},
        {"subtraction, first larger", [](const Draws& d) { return d.operation == 1 && d.a > d.b; }},
        {"subtraction, second larger",
         [](const Draws& d) { return d.operation == 1 && d.b > d.a; }},
        {"subtraction of equal numbers",
         [](const Draws& d) { return d.operation == 1 && d.a == d.b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t seed = seedWhere(c.wanted);
        // The search has moved the generator on, but both this call and open() reseed, so the test
        // and the gate see the same three numbers.
        const Draws d = drawsFor(seed);
        char expected[32];
        int answer = 0;
        if (d.operation == 0) {
            std::snprintf(expected, sizeof expected, "%u + %u =", d.a, d.b);
            answer = static_cast<int>(d.a + d.b);
        } else {
            const uint32_t hi = std::max(d.a, d.b), lo = std::min(d.a, d.b);
            std::snprintf(expected, sizeof expected, "%u - %u =", hi, lo);
            answer = static_cast<int>(hi - lo);
        }
        open(seed);
        EXPECT_EQ(gate->questionLabel->getString(), expected);
        EXPECT_EQ(gate->answer, answer);
        EXPECT_EQ(gate->operation, static_cast<int32_t>(d.operation));
        EXPECT_EQ(gate->questionLabel->getColor(), Color3B(255, 0, 0));
        EXPECT_EQ(display(), "0");
        // Takes this gate away so that the next case has the scene's only gate. Its opener stays
        // behind, which does no harm as nothing calls it again.
        gate->removeFromParent(true);
    }
}

// The display starts at "0", the answer of a number minus itself: Done without a key typed
// must not pass for an answer. A typed 0 (which changes nothing on the display) does.
TEST_F(GateTest, DoneChecksOnlyOnceAKeyWasTyped) {
    struct Case {
        const char* name;
        std::function<bool(const Draws&)> wanted;
    };
    const Case cases[] = {
        {"equal numbers", [](const Draws& d) { return d.operation == 1 && d.a == d.b; }},
        {"an addition", [](const Draws& d) { return d.operation == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        open(seedWhere(c.wanted));
        for (int tapOnDone = 0; tapOnDone < 3; ++tapOnDone)
            tapNode(gate->doneButton);
        // Longer than the 1 s a result shows, so a late call-back would be caught too. In the
        // second case it also covers the first gate, which was removed before its closing was due:
        // the cleared records must stay empty.
        clock.advanceSeconds(2);
        EXPECT_EQ(calls(), Calls{});
        EXPECT_EQ(gate->resultLabel, nullptr);
        EXPECT_EQ(gate->state(), BrivoParentalGateX::State::Asking);
        // For equal numbers this types a single 0, which leaves both the display and digitsEntered
        // at 0. The gate therefore can't tell from either of them that a key was typed.
        type(gate->answer);
        tapNode(gate->doneButton);
        EXPECT_EQ(calls(), Calls{"verified"});
        ASSERT_TRUE(gate->resultLabel);
        EXPECT_EQ(gate->resultLabel->getString(), "Verification Successful!");
        EXPECT_EQ(gate->resultLabel->getColor(), Color3B(0, 255, 0));
        gate->removeFromParent(true);
        target->removeFromParent(true);
    }
}

// A 0 typed while the display is "0" does not count as a digit, so 0, 0, 7 gives "7" with one
// digit. Once three digits stand, further keys are ignored: 1, 2, 3, 4 stays "123".
TEST_F(GateTest, DigitKeysDropALeadingZeroAndStopAtThreeDigits) {
    struct Case {
        std::vector<int> keys;
        const char* display;
        int digits;
    };
    const Case cases[] = {
        {{0, 0, 7}, "7", 1},      {{0}, "0", 0},
        {{5, 0}, "50", 2},        {{1, 2, 3, 4}, "123", 3},
        {{1, 0, 0, 9}, "100", 3}, {{9, 0, 0, 0, 0}, "900", 3},
    };
    // Opened before the loop so that the first pass, too, has a gate to remove. Each case needs a
    // fresh one, as typed digits would otherwise carry over.
    open();
    for (const Case& c : cases) {
        std::string keys;
        for (int k : c.keys)
            keys += std::to_string(k);
        SCOPED_TRACE(keys);
        gate->removeFromParent(true);
        open();
        for (int k : c.keys)
            tapNode(gate->keypadButtons[static_cast<size_t>(k)].get());
        EXPECT_EQ(display(), c.display);
        EXPECT_EQ(gate->digitsEntered, c.digits);
    }
}

TEST_F(GateTest, SumsStayUpTo149AndDifferencesNeverGoBelowZero) {
    int additions = 0, subtractions = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        randomSeed(seed);
        // Not added to the scene and given no opener, so creation alone must set up the question.
        // Only the autorelease pool holds the gate.
        BrivoParentalGateX* g = BrivoParentalGateX::create(nullptr, nullptr, nullptr);
        ASSERT_TRUE(g);
        int a = 0, b = 0;
        char sign = 0;
        // The expected 3 counts the converted fields: first number, sign, second number. The
        // closing "=" does not add to it.
        ASSERT_EQ(std::sscanf(g->questionLabel->getString().c_str(), "%d %c %d =", &a, &sign, &b),
                  3)
            << g->questionLabel->getString();
        SCOPED_TRACE(g->questionLabel->getString());
        if (sign == '+') {
            ++additions;
            EXPECT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= 50);
            EXPECT_EQ(g->answer, a + b);
            // The largest draws are 99 and 50, which add up to 149, so a sum fits the three digits
            // the keypad takes.
            EXPECT_LE(g->answer, 149);
        } else {
            ASSERT_EQ(sign, '-');
            ++subtractions;
            EXPECT_GE(a, b);
            // One of the two draws is at most 50, so the smaller number is too, whichever draw it
            // came from. The larger can be up to 99.
            EXPECT_TRUE(b >= 1 && b <= 50 && a <= 99);
            EXPECT_EQ(g->answer, a - b);
            EXPECT_GE(g->answer, 0);
        }
        // Frees this pass's gate, so that 300 of them don't pile up. g must not be used after
        // this.
        AutoreleasePool::instance().drain();
    }
    // Over 300 seeds an even choice gives about 150 of each kind. The wide margin allows for
    // chance but fails if one operation is hardly ever picked.
    EXPECT_GT(additions, 100);
    EXPECT_GT(subtractions, 100);
}

TEST_F(GateTest, FallsInFromAboveWithItsKeysInPlace) {
    randomSeed(1);
    gate = BrivoParentalGateX::create(nullptr, nullptr, nullptr);
    scene->addChild(gate);
    // It starts one window height up and comes to rest at 0.05 * 1024 = 51.2 after 1.5 s. Halfway
    // through, the test asks only that it has left its starting height.
    EXPECT_EQ(gate->getPosition(), Vec2(0, 1024));
    clock.advanceSeconds(0.75);
    EXPECT_LT(gate->getPosition().y, 1024.0f);
    clock.advanceSeconds(0.75);
    EXPECT_NEAR(gate->getPosition().y, 0.05f * 1024, 0.01f);
    EXPECT_EQ(gate->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(gate->isTouchEnabled());

    // Key positions in the keypad base (468 x 424), one key 110 x 80.
    struct Key {
        MenuItem* item;
        float x, y;
    };
    // Columns are 1.225 * 110 = 134.75 apart and rows 1.3 * 80 = 104. Key 5, second column and
    // second row, is thus at x = 99 + 134.75 = 233.75 and y = 60 + 208 = 268. Done is placed from
    // the right edge, at 468 - 100.1 = 367.9, slightly left of the 368.5 of keys 3 and 9.
    const float bw = 110, bh = 80;
    const Key keys[] = {
        {gate->keypadButtons[0].get(), 0.5f * 468, 0.8f * bh},
        {gate->keypadButtons[1].get(), 0.9f * bw, 0.75f * bh + 3.9f * bh},
        {gate->keypadButtons[3].get(), 0.9f * bw + 2.45f * bw, 0.75f * bh + 3.9f * bh},
        {gate->keypadButtons[5].get(), 0.9f * bw + 1.225f * bw, 0.75f * bh + 2.6f * bh},
        {gate->keypadButtons[7].get(), 0.9f * bw, 0.75f * bh + 1.3f * bh},
        {gate->keypadButtons[9].get(), 0.9f * bw + 2.45f * bw, 0.75f * bh + 1.3f * bh},
        {gate->cancelButton, 0.9f * bw, 0.8f * bh},
        {gate->doneButton, 468 - 0.91f * bw, 0.8f * bh},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.item->getName());
        EXPECT_NEAR(k.item->getPositionX(), k.x, 0.01f);
        EXPECT_NEAR(k.item->getPositionY(), k.y, 0.01f);
        // Two levels up, because a key's direct parent is a container inside the keypad base.
        EXPECT_EQ(k.item->getParent()->getParent()->getName(), "keypadBase");
    }
    for (int d = 0; d <= 9; ++d) {
        MenuItem* key = gate->keypadButtons[static_cast<size_t>(d)].get();
        EXPECT_EQ(key->getTag(), d);
        EXPECT_EQ(key->getName(), "keypadButtons[" + std::to_string(d) + "]");
        auto* caption = dynamic_cast<LabelTTF*>(findNode(key, "caption"));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->getString(), std::to_string(d));
    }
    // The keypad rests on the panel's bottom edge, the input sits in its edit box.
    Node* base = findNode(gate, "keypadBase");
    EXPECT_NEAR(popuptest::worldRect(base).minY(), popuptest::worldRect(gate->panel).minY(), 0.01f);
    EXPECT_EQ(worldCentre(gate->inputLabel), worldCentre(findNode(gate, "editBox")));
}

// The three ways of leaving, with taps on every key, Done and Cancel while the result blinks and
// while the gate flies: nothing changes, the opener hears once, the gate leaves once.
TEST_F(GateTest, EachWayOutCallsBackOnceAndLaterTapsChangeNothing) {
    struct Case {
        const char* name;
        int typed; // the answer plus this is typed; -1: Cancel instead of Done
        Calls calls;
        const char* result; // null: no result label
        double closedAfter; // seconds after the Done or Cancel tap
    };
    const Case cases[] = {
        {"right answer", 0, {"verified", "closed"}, "Verification Successful!", 1.0},
        {"wrong answer", 1, {"closed"}, "Verification Failed!", 1.0},
        {"cancel", -1, {"closed"}, nullptr, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        // An addition gives an answer of at least 2, so typing it or the answer plus one changes
        // the display. Below 100, the wrong answer is at most 100 and still fits three digits.
        open(seedWhere([](const Draws& d) { return d.operation == 0 && d.a + d.b < 100; }));
        Node* other = Node::create();
        scene->addChild(other);
        // Keeps the gate alive after it leaves the scene, so its parent and last position can
        // still be read.
        RefPtr<BrivoParentalGateX> hold(gate);
        if (c.typed >= 0) type(gate->answer + c.typed);
        const std::string shown = display();
        const int digits = gate->digitsEntered;
        const long start = clock.frames();
        tapNode(c.typed >= 0 ? gate->doneButton : gate->cancelButton);
        if (c.typed == 0) {
            ASSERT_EQ(calls(), Calls{"verified"}) << "verified at the tap, before closing";
            EXPECT_EQ(records[0].frame, start);
        }
        if (c.result) {
            ASSERT_TRUE(gate->resultLabel);
            EXPECT_EQ(gate->resultLabel->getString(), c.result);
            EXPECT_EQ(gate->state(), BrivoParentalGateX::State::Result);
            clock.advanceSeconds(0.5);
            tapEverything(); // while it blinks
            // The right answer has noted "verified" by now and the wrong one nothing; "closed" in
            // either case would be too early.
            EXPECT_LE(records.size(), 1u);
            clock.advanceSeconds(c.closedAfter - 0.5);
        }
        ASSERT_EQ(calls(), c.calls);
        // A call-back inside a frame is noted with the frames completed before it.
        const long closingFrame =
            c.closedAfter > 0 ? start + std::lround(c.closedAfter * 60) - 1 : start;
        EXPECT_EQ(records.back().frame, closingFrame);
        EXPECT_EQ(gate->state(), BrivoParentalGateX::State::Closing);
        clock.advanceSeconds(0.5);
        tapEverything(); // while it flies
        // Asking again during the flight must neither restart it nor call the opener a second
        // time.
        gate->removeFromParentWithAnimation(nullptr);
        EXPECT_EQ(display(), shown);
        EXPECT_EQ(gate->digitsEntered, digits);
        EXPECT_EQ(gate->getParent(), scene) << "still flying";
        EXPECT_GT(gate->getPositionY(), 0.05f * 1024) << "on its way up";
        // Brings the flight to 1.55 s, just past its end. The gate stops 1.5 * 800 = 1200 above
        // its resting place, at 51.2 + 1200 = 1251.2.
        clock.advanceSeconds(1.05);
        EXPECT_EQ(gate->getParent(), nullptr);
        EXPECT_NEAR(gate->getPositionY(), 0.05f * 1024 + 1.5f * 800, 0.5f);
        EXPECT_EQ(other->getParent(), scene) << "removed itself only";
        clock.advanceSeconds(2);
        EXPECT_EQ(calls(), c.calls);
        target->removeFromParent(true);
        other->removeFromParent(true);
    }
}

// The opener lives in the scene; the scene is replaced while the result blinks (the closing is
// still to come) or while the gate flies (the opener has heard all it will).
TEST_F(GateTest, ReplacingTheSceneLeavesNoCallBackIntoTheGoneOpener) {
    struct Case {
        const char* name;
        bool cancel;
        Calls before; // heard before the replacement
    };
    const Case cases[] = {
        {"during the result", false, {"verified"}},
        {"during the flight", true, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        open(seedWhere([](const Draws& d) { return d.operation == 0 && d.a + d.b < 100; }));
        if (c.cancel) {
            tapNode(gate->cancelButton);
        } else {
            type(gate->answer);
            tapNode(gate->doneButton);
        }
        // Half a second falls inside both the 1 s result and the flight, so in each case something
        // is still pending when the scene goes.
        clock.advanceSeconds(0.5);
        ASSERT_EQ(calls(), c.before);
        Scene* next = Scene::create();
        Director::getInstance()->replaceScene(next);
        // Long enough for the rest of the result and a whole flight, had they survived. From here
        // on gate and target may dangle, so only the records are read.
        clock.advanceSeconds(3); // the old scene, opener and gate are gone
        EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
        EXPECT_EQ(calls(), c.before);
        EXPECT_EQ(next->getChildrenCount(), 0u);
        // The fixture's scene has to follow the running one, or the next case would add its gate
        // to the replaced scene.
        scene = next;
    }
}

// A screen layer that takes the keys, under the gate.
struct KeyRecorder : Layer {
    void keyBackClicked() override { keys.push_back("back"); }
    void keyMenuClicked() override { keys.push_back("menu"); }
    Calls keys;
};

// Until the gate starts to fly away, the keys are the gate's alone: back is Cancel while it
// asks and nothing while its result shows, menu is nothing. The screen hears them again once
// it flies. anyAsking() follows the same span, and a gate whose scene leaves asks no more.
TEST_F(GateTest, TheGateAloneHearsTheKeysUntilItFliesAway) {
    RefPtr<KeyRecorder> screen(autoreleased(new KeyRecorder()));
    screen->init();
    // The screen listens before the gate opens, so the gate has to take the keys from a layer
    // already receiving them.
    screen->setKeypadEnabled(true);
    scene->addChild(screen);
    KeypadDispatcher* keys = KeypadDispatcher::getInstance();
    EXPECT_FALSE(BrivoParentalGateX::anyAsking());

    open();
    EXPECT_TRUE(BrivoParentalGateX::anyAsking());
    keys->dispatchKeyMenu();
    keys->dispatchKeyBack();
    EXPECT_EQ(gate->state(), BrivoParentalGateX::State::Closing) << "back is Cancel";
    EXPECT_EQ(calls(), Calls{"closed"});
    EXPECT_FALSE(BrivoParentalGateX::anyAsking());
    keys->dispatchKeyBack();
    // A single "back" shows that the earlier menu key and the back key that cancelled were both
    // kept from the screen.
    EXPECT_EQ(screen->keys, Calls{"back"}) << "only once the gate flies";
    clock.advanceSeconds(2);

    records.clear();
    screen->keys.clear();
    open();
    type(gate->answer);
    tapNode(gate->doneButton);
    keys->dispatchKeyBack();
    keys->dispatchKeyMenu();
    EXPECT_EQ(gate->state(), BrivoParentalGateX::State::Result);
    EXPECT_TRUE(BrivoParentalGateX::anyAsking()) << "its result still shows";
    EXPECT_EQ(screen->keys, Calls{});
    // Just past the 1 s the result shows, so the gate has begun to fly and given up the keys.
    clock.advanceSeconds(1.05);
    EXPECT_EQ(calls(), (Calls{"verified", "closed"}));
    EXPECT_FALSE(BrivoParentalGateX::anyAsking());
    clock.advanceSeconds(2);

    open();
    ASSERT_TRUE(BrivoParentalGateX::anyAsking());
    Director::getInstance()->replaceScene(Scene::create());
    // Checked before a frame runs: the gate must stop counting as asking at the replacement
    // itself, not when it is later destroyed.
    EXPECT_FALSE(BrivoParentalGateX::anyAsking()) << "its scene is leaving";
    clock.advanceFrames(2);
    scene = Director::getInstance()->getRunningScene();
    EXPECT_FALSE(BrivoParentalGateX::anyAsking());
}

TEST_F(GateTest, TheDumpShowsTheGateWhileItIsOnScreen) {
    auto gateState = [] {
        testsupport::JsonPtr dump = testsupport::parseJson(GameStateDump::toJson());
        json_t* state = json_object_get(dump.get(), "parentalGate");
        // json_object_get only borrows the value from the dump, which is freed when this lambda
        // returns. The extra reference keeps it alive, and the returned pointer drops it again.
        // Without a gate entry the result is null.
        return testsupport::JsonPtr(state ? json_incref(state) : nullptr, &json_decref);
    };
    EXPECT_FALSE(gateState());
    open();
    type(42);
    testsupport::JsonPtr asking = gateState();
    ASSERT_TRUE(asking);
    EXPECT_EQ(testsupport::jsonText(asking.get(), "question"), gate->questionLabel->getString());
    EXPECT_EQ(testsupport::jsonText(asking.get(), "display"), "42");
    EXPECT_EQ(json_integer_value(json_object_get(asking.get(), "digitsEntered")), 2);
    EXPECT_EQ(testsupport::jsonText(asking.get(), "state"), "asking");
    tapNode(gate->doneButton);
    // The state is "result" whether or not 42 was the answer, so no particular seed is needed.
    EXPECT_EQ(testsupport::jsonText(gateState().get(), "state"), "result");
    clock.advanceSeconds(1.1);
    EXPECT_EQ(testsupport::jsonText(gateState().get(), "state"), "closing");
    // Together with the 0.1 s already flown this outlasts the flight; once the gate has left the
    // scene, its entry must be gone from the dump.
    clock.advanceSeconds(1.5);
    EXPECT_FALSE(gateState());
}

} // namespace
