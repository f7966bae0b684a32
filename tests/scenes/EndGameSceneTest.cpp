/*
 * Checks the end game screen: how it dresses the character from the player record, when its frame,
 * flash and photo come, and how the player shares or leaves. Choices go into GameManager's player
 * before the scene is opened, and the nodes are then compared with them. The timed tests step to
 * just before and just after a moment counted from the opening, such as the frame at 1.5 s or the
 * photo at 3.7 s. The fixture also listens to the director and records each scene replacement with
 * its fade, so a change can be checked before the fade is over.
 */
#include <jansson.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CharacterSelectionScene.h"
#include "EndGameScene.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "MakeupScene.h"
#include "Player.h"
#include "SceneFixture.h"
#include "config/GameConfig.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionFade.h"
#include "support/EveryItemChosen.h"
#include "view/GLView.h"

namespace {

// A scene change the director was asked for: the transition and the main layer it leads to.
struct SceneChange {
    // Type name of the scene handed to the director, which is the plain scene's own if there is no
    // fade.
    std::string transition;
    // Type name of the first child of the scene being led to; empty if that scene is missing or
    // has no children.
    std::string layer;
    // Stays 0, like the colour's default, unless the change is a TransitionFade.
    float duration = 0;
    engine::Color3B colour;
};

// Fixture that opens the screen, reads its nodes and dump state, and collects the scene changes
// asked for during a test.
class EndGameTest : public SceneTest {
protected:
    // Share sheets asked for since the last take of the host calls.
    long shares() {
        // Taking the calls empties the whole record, not just the shares, so each count covers the
        // time since the last take. A test that also wants other calls has to take them itself.
        const std::vector<std::string> calls = takeCalls();
        return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            // A search from the end that may start only at position 0 matches nothing but a
            // prefix, so the arguments do not matter.
            return call.rfind("viralShare(", 0) == 0;
        });
    }
    void SetUp() override {
        SceneTest::SetUp();
        // The observer holds this fixture's pointer and writes into changes, so it must not
        // outlive the test; TearDown takes it off again.
        engine::Director::getInstance()->setSceneObserver([this](const char* op, engine::Scene* s) {
            // Other operations are ignored, so opening the first scene leaves changes empty and a
            // test can expect exactly one entry after a tap.
            if (std::string(op) != "replace") return;
            SceneChange change;
            change.transition = s->typeName();
            // Starts as the scene itself and becomes the incoming scene only for a fade, so both
            // kinds of change end in the same look at the first child.
            engine::Scene* in = s;
            if (auto* fade = dynamic_cast<engine::TransitionFade*>(s)) {
                change.duration = fade->getDuration();
                change.colour = fade->getFadeColour();
                in = fade->getInScene();
            }
            // Tests for null as well, since the fade's incoming scene replaces the pointer above.
            if (in && !in->getChildren().empty())
                change.layer = in->getChildren().front()->typeName();
            changes.push_back(change);
        });
    }
    void TearDown() override {
        // An empty observer goes in before the base class tears down, so that nothing done there
        // is still reported to this fixture.
        engine::Director::getInstance()->setSceneObserver({});
        SceneTest::TearDown();
    }

    // Builds the scene from the player record as it stands, so a test makes its choices first. It
    // returns null after recording a failure, which does not stop the test by itself.
    EndGameScene* open() {
        runScene(EndGameScene::scene());
        for (engine::Node* child : running()->getChildren())
            if (auto* scene = dynamic_cast<EndGameScene*>(child)) return scene;
        ADD_FAILURE() << "no end game scene";
        return nullptr;
    }
    // A null node, a node that is no sprite and a sprite without a texture all give an empty name,
    // so a missing picture shows as a failed comparison and not as a crash.
    static std::string imageOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getResourceName() : "";
    }
    // Keeps the order of the parent's child list, which the tests compare as the order from back
    // to front.
    static std::vector<std::string> namesOf(const engine::Node* parent) {
        std::vector<std::string> names;
        for (const engine::Node* child : parent->getChildren())
            names.push_back(child->getName());
        return names;
    }
    // The scene's dump state, parsed.
    static std::unique_ptr<json_t, void (*)(json_t*)> stateOf(const EndGameScene* scene) {
        // The pointer owns the parsed tree and releases it through json_decref. Broken JSON gives
        // null, hence the ASSERT_TRUE in the tests. Values from json_object_get are borrowed and
        // live only as long as this pointer.
        return {json_loads(scene->hostState().c_str(), 0, nullptr), json_decref};
    }
    // The character and the seven choices, in the record's order.
    static std::vector<const void*> selections(const Player& p) {
        // Plain addresses are enough, since the question is whether the same items are still
        // chosen. The lists are comparable position by position because the order is fixed here.
        return {p.selectedCustomer.get(), p.selectedLipstick.get(),
                p.selectedEaring,         p.selectedAccessory,
                p.selectedLense,          p.selectedBlush.get(),
                p.selectedEyeshade.get(), p.selectedHair};
    }
    // Empties the audio record while searching it. Asking for a second sound straight afterwards
    // would find nothing, even if both were played together.
    bool heard(const std::string& path) {
        bool found = false;
        for (const auto& e : takeAudio())
            found = found || (e.op == engine::AudioOp::PlayEffect && e.path == path);
        return found;
    }

    // Filled by the observer set in SetUp. A test that opens several scenes clears it before the
    // tap it is interested in.
    std::vector<SceneChange> changes;
};

// The parts that only a choice brings (the hair has the character's own as a stand-in).
const char* const kChosenOnly[] = {"lipstickSprite",  "blushSprite", "eyeshadeSprite",
                                   "accessorySprite", "lenseSprite", "earingSprite"};

TEST_F(EndGameTest, WithoutMakeUpTheCharacterWearsHerOwnHairAndNothingElse) {
    EndGameScene* scene = open();
    ASSERT_NE(scene, nullptr);
    engine::Node* face = find("faceSprite");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getParent(), scene->background);
    EXPECT_EQ(imageOf(face), "Characters/character_1/character.png");
    EXPECT_NEAR(face->getPositionX(), 384, 0.01f);
    EXPECT_NEAR(face->getPositionY(), 395, 0.01f) << "half the face's height: on the bottom edge";
    // Only the character's own parts are on the face: no make-up, no brow hairs.
    EXPECT_EQ(namesOf(face),
              (std::vector<std::string>{"dressSprite", "eyesSprite", "closedEyesSprite"}));
    // The closed eyes are on the face from the start and merely transparent; they turn opaque when
    // the frame comes.
    EXPECT_EQ(scene->closedEyesSprite->getOpacity(), 0);

    engine::Node* hair = find("hairSprite");
    ASSERT_NE(hair, nullptr);
    // The own hair hangs on the background, whereas a chosen hair hangs on the face. The parent
    // therefore tells the two apart, as both nodes have the same name.
    EXPECT_EQ(hair->getParent(), scene->background);
    EXPECT_EQ(imageOf(hair), "Characters/character_1/hair.png");
    EXPECT_NEAR(hair->getPositionX(), 0.47f * 768, 0.01f);
    EXPECT_NEAR(hair->getPositionY(), 0.713f * 1024, 0.01f);
    EXPECT_EQ(hair->getZOrder(), 9);
    // An item not chosen has no node at all, which is stricter than being hidden or transparent.
    for (const char* part : kChosenOnly)
        EXPECT_EQ(find(part), nullptr) << part;

    auto state = stateOf(scene);
    ASSERT_TRUE(state);
    EXPECT_TRUE(json_is_true(json_object_get(state.get(), "ownHair")));
    json_t* drawn = json_object_get(state.get(), "drawn");
    // The dump names the seven kinds even when nothing is chosen. The size is checked first
    // because the loop below would pass on an empty object without looking at anything.
    EXPECT_EQ(json_object_size(drawn), 7u);
    const char* key;
    json_t* value;
    json_object_foreach(drawn, key, value) EXPECT_TRUE(json_is_null(value)) << key;
}

TEST_F(EndGameTest, EveryChoiceIsDrawnFullyOpaqueAtItsPlaceAndDepth) {
    // Has to come before open(), because the scene is dressed from the record when it is built.
    testsupport::chooseEveryItem();
    EndGameScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // Each row gives the parent along with the fractions, because the same fraction means another
    // place on the face than on the background. Only the accessory hangs on the background.
    const struct {
        const char* node;
        bool onFace;
        float x, y; // fractions of the parent
        int z;
        const char* image;
    } parts[] = {
        {"hairSprite", true, 0.47f, 0.713f, 9, "Grid/Hair/hair_2.png"},
        {"lipstickSprite", true, 0.495f, 0.564f, 6, "Grid/Lipstick/lipstick_3.png"},
        {"blushSprite", true, 0.5f, 0.64f, 5, "Grid/Blush/blush_1.png"},
        {"eyeshadeSprite", true, 0.5f, 0.748f, 4, "Grid/EyeShades/eyeshade_4.png"},
        {"accessorySprite", false, 0.49f, 0.85f, 10, "Grid/Accessories/accessory_2.png"},
        {"lenseSprite", true, 0.4987f, 0.712f, 8, "Grid/Lenses/lense_3.png"},
        {"earingSprite", true, 0.495f, 0.57f, 8, "Grid/Earings/earing_1.png"},
    };
    engine::Node* face = find("faceSprite");
    ASSERT_NE(face, nullptr);
    for (const auto& part : parts) {
        engine::Node* node = find(part.node);
        ASSERT_NE(node, nullptr) << part.node;
        engine::Node* parent = part.onFace ? face : scene->background;
        EXPECT_EQ(node->getParent(), parent) << part.node;
        // The fractions are scaled by the parent's own size, so the table holds whatever the size
        // of the face picture.
        const engine::Size size = parent->getContentSize();
        EXPECT_NEAR(node->getPositionX(), part.x * size.width, 0.01f) << part.node;
        EXPECT_NEAR(node->getPositionY(), part.y * size.height, 0.01f) << part.node;
        EXPECT_EQ(node->getZOrder(), part.z) << part.node;
        EXPECT_EQ(imageOf(node), part.image) << part.node;
        EXPECT_EQ(node->getOpacity(), 255) << part.node;
    }
    // Back to front; the earrings share the lenses' depth and lie above them.
    EXPECT_EQ(namesOf(face),
              (std::vector<std::string>{"dressSprite", "eyeshadeSprite", "blushSprite",
                                        "lipstickSprite", "eyesSprite", "lenseSprite",
                                        "earingSprite", "hairSprite", "closedEyesSprite"}));
    // The chosen hair replaces the own one, which is not on the background.
    for (engine::Node* child : scene->background->getChildren())
        EXPECT_NE(child->getName(), "hairSprite");

    auto state = stateOf(scene);
    ASSERT_TRUE(state);
    EXPECT_FALSE(json_is_true(json_object_get(state.get(), "ownHair")));
    // The dump gives bare item names, without the folder and ending of the picture paths checked
    // above.
    json_t* drawn = json_object_get(state.get(), "drawn");
    const struct {
        const char* key;
        const char* item;
    } names[] = {{"hair", "hair_2"},         {"lipstick", "lipstick_3"},   {"blush", "blush_1"},
                 {"eyeshade", "eyeshade_4"}, {"accessory", "accessory_2"}, {"lense", "lense_3"},
                 {"earing", "earing_1"}};
    // json_string_value gives null for a missing key or a JSON null, and EXPECT_STREQ reports that
    // as a mismatch, so an item not drawn fails here.
    for (const auto& name : names)
        EXPECT_STREQ(json_string_value(json_object_get(drawn, name.key)), name.item) << name.key;
}

// A blush or eye shadow tapped in the make-up scene and never painted is still chosen.
TEST_F(EndGameTest, AnUnpaintedBlushAndEyeShadowShowInFullBesideTheOwnHair) {
    GameManager* game = GameManager::sharedGameManager();
    // Only these two choices are set, straight in the record and without any painting, so the
    // scene has just the record to go by.
    game->player->selectedBlush = game->blushesData[0];
    game->player->selectedEyeshade = game->eyeshadesData[3];
    EndGameScene* scene = open();
    ASSERT_NE(scene, nullptr);
    for (const char* part : {"blushSprite", "eyeshadeSprite"}) {
        engine::Node* node = find(part);
        ASSERT_NE(node, nullptr) << part;
        EXPECT_EQ(node->getOpacity(), 255) << part;
        EXPECT_TRUE(node->isVisible()) << part;
    }
    ASSERT_NE(find("hairSprite"), nullptr);
    // No hair was chosen, so the own one stays on the background although other make-up is worn.
    EXPECT_EQ(find("hairSprite")->getParent(), scene->background);
    EXPECT_EQ(find("lipstickSprite"), nullptr);
}

TEST_F(EndGameTest, OpensWithMusicAndTheEndInterstitialThenFramesAndPhotographsOnce) {
    EndGameScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // Taken into a variable because two checks need the same calls and a second take would find
    // the record empty.
    std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(count(calls, "GASendScreenMeasure(\"Final Screen\")"), 1u);
    size_t served = 0;
    // Compares only the beginning of the call, so the arguments that follow may be anything.
    for (const std::string& call : calls)
        served += call.rfind("GASendEvent(\"CrossPromotion\", \"Ad_Served\"", 0) == 0;
    EXPECT_EQ(served, 1u) << "the game_end interstitial is asked for at once";
    bool music = false;
    for (const auto& e : takeAudio())
        music = music || (e.op == engine::AudioOp::PlayMusic && e.path == "Sounds/bgm_end.wav");
    EXPECT_TRUE(music);
    EXPECT_TRUE(scene->nextButton->isVisible());
    EXPECT_FALSE(scene->backButton->isVisible());
    // The x gets a wider tolerance than the y, as the button is already moving when it is looked
    // at.
    EXPECT_NEAR(scene->nextButton->getPositionX(), 0.82f * 768, 0.5f);
    EXPECT_NEAR(scene->nextButton->getPositionY(), 0.05f * 1024, 0.01f);
    EXPECT_GT(scene->nextButton->getNumberOfRunningActions(), 0u) << "it moves to and fro";

    // Just short of the frame's moment at 1.5 s: no frame, eyes still open and no celebration
    // sound.
    advance(1.4);
    EXPECT_EQ(find("frame"), nullptr);
    EXPECT_EQ(scene->closedEyesSprite->getOpacity(), 0);
    EXPECT_FALSE(heard("Sounds/celebration.wav"));
    // Now 1.55 s after opening, so the frame has been moving for only about 0.05 s. That is why
    // its scale is still small and its turn still large.
    advance(0.15);
    engine::Node* frame = find("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), scene->background);
    EXPECT_EQ(frame->getZOrder(), 100);
    EXPECT_NEAR(frame->getPositionX(), 384, 0.01f);
    EXPECT_NEAR(frame->getPositionY(), 512, 0.01f);
    EXPECT_LT(frame->getScale(), 0.5f) << "it grows from nothing";
    EXPECT_GT(frame->getRotation(), 30.0f) << "it turns in from 45 degrees";
    EXPECT_EQ(scene->closedEyesSprite->getOpacity(), 255);
    EXPECT_TRUE(heard("Sounds/celebration.wav"));
    ASSERT_NE(find("cameraFlash"), nullptr);
    engine::Node* particles = find("endgameParticle");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), scene->background);
    EXPECT_EQ(particles->getZOrder(), 100);
    const struct {
        const char* name;
        float x, y; // fractions of the frame
    } buttons[] = {{"shareButton", 0.2f, 0.2f}, {"replayButton", 0.185f, 0.32f}};
    for (const auto& button : buttons) {
        engine::Node* item = find(button.name);
        ASSERT_NE(item, nullptr) << button.name;
        // The button's direct parent is a node in between, so the frame is two steps up. The
        // button's place is nevertheless a fraction of the frame's size.
        EXPECT_EQ(item->getParent()->getParent(), frame) << button.name;
        EXPECT_NEAR(item->getPositionX(), button.x * frame->getContentSize().width, 0.01f)
            << button.name;
        EXPECT_NEAR(item->getPositionY(), button.y * frame->getContentSize().height, 0.01f)
            << button.name;
        EXPECT_GT(item->getNumberOfRunningActions(), 0u) << button.name << " pulses";
    }

    // At 2.05 s the growing is finished but the turn is not; at 2.55 s the frame stands straight.
    // The two moves have different lengths.
    advance(0.5);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_GT(frame->getRotation(), 0.0f) << "still turning";
    advance(0.5);
    EXPECT_FLOAT_EQ(frame->getRotation(), 0.0f);

    // The flash started with the frame at 1.5 s and fades out over 2.2 s.
    advance(1.05); // 3.6 s
    EXPECT_EQ(count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")"), 0u);
    // 3.8 s after opening, just past the end of the flash at 3.7 s, so the photo falls between
    // this check and the one before it.
    advance(0.2);
    calls = takeCalls();
    EXPECT_EQ(count(calls, "saveScreenshotToGallery(\"glamzy\")"), 1u);
    EXPECT_EQ(count(calls, event("Engagement", "Share", "Picture")), 1u);
    // A long wait with nothing tapped, to show that the photo is not taken again.
    advance(10);
    EXPECT_EQ(count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")"), 0u) << "once a visit";
    auto state = stateOf(scene);
    ASSERT_TRUE(state);
    EXPECT_TRUE(json_is_true(json_object_get(state.get(), "frameShown")));
    EXPECT_EQ(json_integer_value(json_object_get(state.get(), "photosTaken")), 1);
}

// The dump counts every photo the gallery was asked to save, the camera button's too.
TEST_F(EndGameTest, TheDumpCountsEveryPhotoSaved) {
    EndGameScene* scene = open();
    ASSERT_NE(scene, nullptr);
    advance(4); // the automatic photo
    // Adds up the calls that really reached the host, so that the dump's own count is held against
    // something independent of it.
    size_t saved = count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")");
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(tap("cameraButton"));
        // The camera takes one photo per flash, so the next press must wait until the flash has
        // gone. With the automatic photo the sum is 1 + 2 = 3.
        advance(3); // past the flash's fade
        saved += count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")");
    }
    EXPECT_EQ(saved, 3u);
    auto state = stateOf(scene);
    ASSERT_TRUE(state);
    EXPECT_EQ(json_integer_value(json_object_get(state.get(), "photosTaken")), 3);
}

// The automatic photo is due 3.7 s in (the flash starts with the frame at 1.5 s and fades for
// 2.2 s). A way off the screen taken in the last half second leaves the flash's end inside the
// 0.5 s fade: the screen is leaving and saves no picture of the fade or of the next screen.
// The camera button of another screen follows the same rule.
TEST_F(EndGameTest, AScreenThatHasStartedToLeaveSavesNoPhoto) {
    auto key = [] { engine::KeypadDispatcher::getInstance()->dispatchKeyBack(); };
    // One way off a screen: how to get there, how long to wait, and what to press. A failed ASSERT
    // inside one of the functions only leaves that function, so the loop checks afterwards that
    // the leaving has begun.
    struct Case {
        const char* name;
        std::function<void()> open;
        // Chosen so that the flash ends during the fade. For replay, the fade runs from 3.25 s to
        // 3.75 s and the flash ends at 3.7 s.
        double at; // seconds after opening
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"replay", [this] { open(); }, 3.25, [this] { ASSERT_TRUE(tap("replayButton")); }},
        {"next", [this] { open(); }, 3.45, [this] { ASSERT_TRUE(tap("nextButton")); }},
        {"home",
         [this] {
             open();
             // These 3 s count towards the moment of leaving: with the 0.6 s below the home button
             // is tapped at 3.6 s. The same 0.6 s gives the menu column time to open.
             advance(3.0);
             ASSERT_TRUE(tap("menuButton"));
         },
         0.6, [this] { ASSERT_TRUE(tap("homeButton")); }},
        {"back", [this] { open(); }, 3.65, key},
        {"the make-up's camera, then next",
         [this] {
             runScene(MakeupScene::scene());
             advance(2.5);
             // The flash starts with this tap and ends about 2.2 s later. The next button is
             // tapped after 2 s, so the flash's end again falls inside the 0.5 s fade.
             ASSERT_TRUE(tap("cameraButton"));
             for (engine::Node* child : running()->getChildren())
                 if (auto* makeup = dynamic_cast<MakeupScene*>(child)) makeup->revealNextButton();
         },
         2.0, [this] { ASSERT_TRUE(tap("nextButton")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the director back to its start, so a case does not begin in the scene the previous
        // one ended in.
        engine::Director::getInstance()->reset();
        c.open();
        advance(c.at);
        // Drops the calls made before the way off, so any photo counted below was saved after the
        // screen began to leave.
        takeCalls();
        c.leave();
        // Without this the case could pass for the wrong reason, with a screen that never started
        // to leave.
        ASSERT_TRUE(running()->isLeaving());
        // Long enough for both the rest of the flash and the fade, so a late photo would have been
        // recorded by now.
        advance(3);
        const std::vector<std::string> calls = takeCalls();
        EXPECT_EQ(count(calls, "saveScreenshotToGallery(\"glamzy\")"), 0u);
        EXPECT_EQ(count(calls, event("Engagement", "Share", "Picture")), 0u);
        EXPECT_FALSE(running()->isLeaving()) << "on the next screen";
    }
}

TEST_F(EndGameTest, ShareSendsTheGameWithItsLinks) {
    ASSERT_NE(open(), nullptr);
    // By 2.6 s the frame has come to rest, and the share button sits on the frame.
    advance(2.6);
    takeCalls();
    ASSERT_TRUE(tap("shareButton"));
    // One take serves both checks, the tracking event and the share itself.
    const std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(count(calls, event("Viral", "Share", "TextLink")), 1u);
    // The whole call is compared, with the links taken from GameConfig. The line breaks are
    // written as a backslash and an n because that is how the recorded call shows them.
    const std::string share = std::string("viralShare(\"Glamzy\", \"Hey check out Glamzy from "
                                          "#Fizzwick on #Android\\nDownload now ") +
                              GameConfig::kShareDownloadLink + "\\nMore at " +
                              GameConfig::kShareSocialPageLink + "\", \"" +
                              GameConfig::kShareIdentifier + "\")";
    EXPECT_EQ(count(calls, share), 1u) << ::testing::PrintToString(calls);
    EXPECT_TRUE(changes.empty()) << "the scene stays";
}

// One share per sheet: a storm of taps in one frame, or taps soon after, open one sheet; a tap
// once the sheet has had its moment opens the next.
TEST_F(EndGameTest, ShareOpensOneSheetPerStormOfTaps) {
    ASSERT_NE(open(), nullptr);
    advance(2.6);
    takeCalls();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(tap("shareButton"));
    // All 30 taps were accepted, yet they led to one call. The count also empties the record, so
    // the next one starts from zero.
    EXPECT_EQ(shares(), 1);
    advance(0.5);
    ASSERT_TRUE(tap("shareButton"));
    EXPECT_EQ(shares(), 0) << "the sheet is still on its way";
    // Two seconds after the first tap in all. The refused tap at 0.5 s did not keep the button
    // closed beyond this.
    advance(1.5);
    ASSERT_TRUE(tap("shareButton"));
    EXPECT_EQ(shares(), 1);
}

// On a phone the sheet pauses the app and its end resumes it: the next tap after the resume
// shares again, however little game time passed (it stands still in the background).
TEST_F(EndGameTest, AShareIsTakenAgainOnceTheAppCameBackFromTheSheet) {
    ASSERT_NE(open(), nullptr);
    advance(2.6);
    takeCalls();
    engine::GLView* view = engine::GLView::getInstance();
    ASSERT_TRUE(tap("shareButton"));
    EXPECT_EQ(shares(), 1);
    // Only 0.2 s, less than the 0.5 s after which the test above still gets no second sheet. If
    // the next tap shares, it is because of the resume and not because of the time.
    advance(0.2);
    view->pause(); // the sheet is in front
    advance(5);
    view->resume();
    ASSERT_TRUE(tap("shareButton"));
    EXPECT_EQ(shares(), 1) << "back from the sheet";
    ASSERT_TRUE(tap("shareButton"));
    // The resume opens the way for one share only; the tap right after it is held back like any
    // other.
    EXPECT_EQ(shares(), 0) << "the new sheet is on its way";
    advance(0.2);
    // Pause and resume follow each other directly this time, so it is the resume itself that
    // counts and not the length of the stay in the background.
    view->pause();
    view->resume();
    advance(0.1);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(tap("shareButton"));
    EXPECT_EQ(shares(), 1) << "one sheet for a storm after the resume";
}

TEST_F(EndGameTest, NextAndReplayBothStartANewMakeoverAtTheCharacterSelection) {
    for (const char* button : {"nextButton", "replayButton"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(open(), nullptr);
        advance(2.6);
        // Everything recorded while opening and waiting is dropped, so the counts below belong to
        // the one tap.
        changes.clear();
        takeCalls();
        takeAudio();
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(count(takeCalls(), event("Engagement", "Button", "Character Selection")), 1u);
        EXPECT_TRUE(heard("Sounds/btn_click.wav"));
        // An ASSERT, since the lines below read the first entry. It also shows that one tap asks
        // for a single change.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].transition, "TransitionFade");
        EXPECT_EQ(changes[0].layer, "CharacterSelectionScene");
        EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
        // A channel is at most 255, so the sum can reach 765 only if all three are full: the fade
        // goes through white.
        EXPECT_EQ(changes[0].colour.r + changes[0].colour.g + changes[0].colour.b, 3 * 255);
        // The change was recorded at the tap; the 0.6 s let the 0.5 s fade end so that the new
        // scene itself is running.
        advance(0.6);
        EXPECT_TRUE(runningHas<CharacterSelectionScene>());
    }
}

TEST_F(EndGameTest, TheBackKeyFadesToTheMainMenu) {
    ASSERT_NE(open(), nullptr);
    // In the middle of the flash, which runs from 1.5 s to 3.7 s, so the key is tried while the
    // screen is still busy.
    advance(2.0);
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    // An assert message here would mean that the key had reached the base class's navigation. The
    // text after the check is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messageBoxes.empty()) << messageBoxes.front();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].transition, "TransitionFade");
    EXPECT_EQ(changes[0].layer, "MainMenuScene");
    EXPECT_FLOAT_EQ(changes[0].duration, 0.5f);
    advance(0.6);
    EXPECT_TRUE(runningHas<MainMenuScene>());
}

TEST_F(EndGameTest, TheVisitLeavesThePlayerRecordAsItWas) {
    testsupport::chooseEveryItem();
    GameManager* game = GameManager::sharedGameManager();
    // Another character than the first, so that a visit which put the record back to its defaults
    // would be noticed.
    game->player->selectedCustomer = game->customersData[1];
    // Taken after the last change to the record and before the scene opens, so that a difference
    // can only come from the visit.
    const std::vector<const void*> before = selections(*game->player);
    ASSERT_NE(open(), nullptr);
    advance(4.0); // the frame and the photo
    ASSERT_TRUE(tap("shareButton"));
    ASSERT_TRUE(tap("replayButton"));
    // Lets the fade finish, so the comparison also covers the closing of this screen and the
    // opening of the character selection.
    advance(0.6);
    EXPECT_EQ(selections(*game->player), before);
}

} // namespace
