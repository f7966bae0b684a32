/*
 * Drives the chrome that a BaseScene screen carries, from the menu column, sound and camera
 * buttons to fades, keys and progress bars. A test opens a small screen built for the purpose,
 * taps buttons by node name and lets game time pass with advance. It then looks at the nodes or at
 * the recorded host and audio calls. Taking those calls also empties the record, so a take just
 * before a tap leaves only what the tap caused. Places are fractions of a 768 x 1024 screen.
 */
#include "BaseScene.h"
#include "CharacterSelectionScene.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "SceneFixture.h"
#include "SoundManager.h"
#include "core/Director.h"
#include "input/KeypadDispatcher.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"

namespace {

// A screen with the full chrome, as the facial, make-up and end game scenes have it.
class ChromeScene : public BaseScene {
public:
    // The base has to succeed first: a false from it is handed on before any picture or button is
    // added, and the screen counts as not built.
    bool init() override {
        if (!BaseScene::init()) return false;
        setBackground("1_CharacterSelectionScene/bg_seletion.png");
        addBaseButtons();
        return true;
    }
    // The fade a screen's button would start towards a screen that cannot be built.
    static void fadeToBrokenScreen();
};

// A screen whose layer fails to initialise (a missing picture, say).
class BrokenScene : public BaseScene {
public:
    // The false makes sceneWith give null instead of a scene, which is the one thing this class is
    // needed for.
    bool init() override { return false; }
};

// The body stands down here because sceneWith needs BrokenScene as a complete type, and that class
// is declared after ChromeScene. What reaches fadeTo is a null scene.
void ChromeScene::fadeToBrokenScreen() {
    fadeTo(sceneWith<BrokenScene>());
}

// Fixture for screens with the chrome. The helpers find the layer inside the running scene and
// compare places with a small tolerance.
class BaseSceneTest : public SceneTest {
protected:
    // Runs a fresh scene and searches its children for the layer, since the tests need the layer's
    // own fields. ADD_FAILURE records the failure but does not end the test, so a null can come
    // back and has to be checked before use.
    ChromeScene* open() {
        runScene(BaseScene::sceneWith<ChromeScene>());
        for (engine::Node* child : running()->getChildren())
            if (auto* scene = dynamic_cast<ChromeScene*>(child)) return scene;
        ADD_FAILURE() << "no chrome scene";
        return nullptr;
    }
    // Compares each axis within 0.01 point, enough for rounding in the fractions, and prints the
    // node's name because the same check runs for several buttons.
    static void expectAt(const engine::Node* node, engine::Vec2 place) {
        EXPECT_NEAR(node->getPositionX(), place.x, 0.01f) << node->getName();
        EXPECT_NEAR(node->getPositionY(), place.y, 0.01f) << node->getName();
    }
};

TEST_F(BaseSceneTest, TheMenuColumnOpensBelowTheMenuButtonAndFoldsBack) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // The menu button is the origin of the column: the open places are measured down from it, and
    // the folded items lie exactly on it. It sits at about (629.8, 860.5).
    const engine::Vec2 place = scene->menuButton->getPosition();
    EXPECT_NEAR(place.x, 0.82f * 768, 0.01f);
    EXPECT_NEAR(place.y, 1024 / 1.19f, 0.01f);
    EXPECT_FALSE(tap("homeButton")) << "the column starts hidden";

    ASSERT_TRUE(tap("menuButton"));
    EXPECT_TRUE(scene->menuExpanded) << "flips at once, before the moves end";
    // With h = 90 the items open 103.5, 198 and 292.5 points below the menu button, so at heights
    // of about 757, 662.5 and 568.
    const float h = 90; // every column picture is 90 points tall
    // The home button has the shortest way and is in place after 0.1 s; the other two are looked
    // at after 0.3 s in all.
    advance(0.1);
    expectAt(scene->homeButton, {place.x, place.y - 1.15f * h});
    advance(0.2);
    expectAt(scene->soundButton, {place.x, place.y - h - 1.2f * h});
    expectAt(scene->refreshButton, {place.x, place.y - 2 * h - 1.25f * h});
    for (const char* name : {"homeButton", "soundButton", "refreshButton"})
        EXPECT_TRUE(find(name)->isVisible()) << name;

    ASSERT_TRUE(tap("menuButton"));
    EXPECT_FALSE(scene->menuExpanded);
    // The fold times differ per item, so 0.15 s falls between the replay button's end and the home
    // button's.
    advance(0.15);
    EXPECT_FALSE(scene->refreshButton->isVisible()) << "the replay button folds in 0.1 s";
    EXPECT_TRUE(scene->homeButton->isVisible()) << "the home button takes 0.3 s";
    // Now 0.35 s after the tap, past the slowest fold of 0.3 s.
    advance(0.2);
    // Folding means both hidden and back on the menu button, so the next unfold starts from there.
    for (engine::MenuItem* item : {scene->homeButton, scene->soundButton, scene->refreshButton}) {
        EXPECT_FALSE(item->isVisible()) << item->getName();
        expectAt(item, place);
    }
}

// A tap while the column still moves stops its moves first: a fold cut short by an unfold leaves
// no pending hide behind, an unfold cut short by a fold leaves no move out.
TEST_F(BaseSceneTest, ATapWhileTheColumnMovesTakesOverFromTheMoveUnderWay) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    const engine::Vec2 place = scene->menuButton->getPosition();
    ASSERT_TRUE(tap("menuButton"));
    // Longer than the 0.3 s in which the column is known to open, so the fold starts from a column
    // at rest.
    advance(0.4);
    ASSERT_TRUE(tap("menuButton")); // fold
    // Shorter than the quickest fold of 0.1 s, so the items are still under way when the next tap
    // comes.
    advance(0.05);
    ASSERT_TRUE(tap("menuButton")); // unfold again before the fold is done
    // Outlasts the 0.3 s of the cut-off fold: a hide left over from it would have struck by now
    // and shown in the checks below.
    advance(0.5);
    const float h = 90;
    expectAt(scene->homeButton, {place.x, place.y - 1.15f * h});
    expectAt(scene->refreshButton, {place.x, place.y - 2 * h - 1.25f * h});
    for (engine::MenuItem* item : {scene->homeButton, scene->soundButton, scene->refreshButton})
        EXPECT_TRUE(item->isVisible()) << item->getName();

    ASSERT_TRUE(tap("menuButton")); // fold
    advance(0.5);
    ASSERT_TRUE(tap("menuButton")); // unfold
    // Half of the home button's 0.1 s way out, so this time the unfold is the move that gets
    // interrupted.
    advance(0.05);
    ASSERT_TRUE(tap("menuButton")); // fold before the unfold is done
    advance(0.5);
    // Both checks are needed: a leftover move could carry an item away from the menu button
    // although it is hidden.
    for (engine::MenuItem* item : {scene->homeButton, scene->soundButton, scene->refreshButton}) {
        EXPECT_FALSE(item->isVisible()) << item->getName();
        expectAt(item, place);
    }
}

TEST_F(BaseSceneTest, SoundButtonMutesAndUnmutesAndNewScenesShowTheMuteState) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // Height of the sound-on picture, read while the game is not muted. It tells the two pictures
    // apart and is compared again after unmuting.
    const float onHeight = scene->soundIcon->getContentSize().height;
    ASSERT_TRUE(tap("menuButton"));
    advance(0.5);
    // Drops the audio calls made so far, so that a PauseMusic found below comes from the sound
    // button.
    takeAudio();
    ASSERT_TRUE(tap("soundButton"));
    EXPECT_TRUE(GameManager::sharedGameManager()->soundMuted);
    EXPECT_EQ(scene->soundIcon->getContentSize().height, 80) << "the sound-off picture";
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    bool paused = false;
    for (const auto& e : takeAudio())
        paused = paused || e.op == engine::AudioOp::PauseMusic;
    EXPECT_TRUE(paused);

    // A scene built while muted starts with the sound-off picture.
    ChromeScene* next = open();
    // The mute state lives in the shared GameManager and so outlasts the first scene. From here on
    // the checks use the new layer's icon.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->soundIcon->getContentSize().height, 80);

    // The new scene's column starts folded, and a hidden button takes no tap, so it has to be
    // opened again before unmuting.
    ASSERT_TRUE(tap("menuButton"));
    advance(0.5);
    ASSERT_TRUE(tap("soundButton"));
    EXPECT_FALSE(GameManager::sharedGameManager()->soundMuted);
    EXPECT_EQ(next->soundIcon->getContentSize().height, onHeight);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

// Unmuting brings back the music only where the screen plays it: a screen whose music is paused
// on purpose stays silent, one that plays it hears it again.
TEST_F(BaseSceneTest, UnmutingResumesOnlyTheMusicTheScreenPlays) {
    // Each round mutes and unmutes again, so the second one starts with the sound on, like the
    // first.
    for (const bool plays : {false, true}) {
        SCOPED_TRACE(plays ? "the screen plays music" : "the screen's music is paused");
        ASSERT_NE(open(), nullptr);
        SoundManager* sound = SoundManager::sharedSoundManager();
        if (plays)
            sound->playBackgroundMusic("Sounds/bgm_gameplay.wav");
        else
            sound->pauseBackgroundMusic();
        ASSERT_TRUE(tap("menuButton"));
        advance(0.5);
        ASSERT_TRUE(tap("soundButton"));
        ASSERT_TRUE(GameManager::sharedGameManager()->soundMuted);
        // Forgets the calls of the setup and of the muting, leaving only the unmuting to be
        // counted.
        takeAudio();
        ASSERT_TRUE(tap("soundButton"));
        ASSERT_FALSE(GameManager::sharedGameManager()->soundMuted);
        // Counted and not just noted, so that a second resume for the same tap would fail as well.
        size_t resumed = 0;
        for (const auto& e : takeAudio())
            resumed += e.op == engine::AudioOp::ResumeMusic;
        EXPECT_EQ(resumed, plays ? 1u : 0u);
        // The volume comes back in both rounds; only the resuming of the music depends on the
        // screen.
        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
    }
}

TEST_F(BaseSceneTest, CameraFlashesWhiteAndSavesThePhotoWhenTheFlashHasFaded) {
    ASSERT_NE(open(), nullptr);
    takeAudio();
    ASSERT_TRUE(tap("cameraButton"));
    engine::Node* flash = find("cameraFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getOpacity(), 255);
    bool shutter = false;
    for (const auto& e : takeAudio())
        shutter = shutter || e.path == "Sounds/camera_shutter.wav";
    EXPECT_TRUE(shutter);
    // The photo is due when the flash ends, about 2.2 s after the tap. The check at 2.1 s finds
    // none yet, the one at 2.3 s finds it.
    advance(2.1);
    EXPECT_EQ(count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")"), 0u);
    advance(0.2);
    const auto calls = takeCalls();
    EXPECT_EQ(count(calls, "saveScreenshotToGallery(\"glamzy\")"), 1u);
    EXPECT_EQ(count(calls, event("Engagement", "Share", "Picture")), 1u);
    EXPECT_EQ(find("cameraFlash"), nullptr) << "gone with its photo";
}

// One photo per flash: taps while the flash fades, a storm in one frame or a tap every 0.2 s,
// take no more; once the flash has gone the next tap takes the next photo.
TEST_F(BaseSceneTest, TheCameraTakesOnePhotoPerFlash) {
    // A gap of 0 skips advance altogether, which puts all 30 taps into one frame. Five taps 0.2 s
    // apart span 1 s, well inside one flash.
    const struct {
        const char* what;
        int taps;
        double apart; // seconds between taps
    } cases[] = {{"30 in one frame", 30, 0}, {"5, 0.2 s apart", 5, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(), nullptr);
        takeCalls();
        for (int i = 0; i < c.taps; ++i) {
            // The button still accepts the tap while the flash fades; it is the photo that is held
            // back, not the tap.
            ASSERT_TRUE(tap("cameraButton"));
            if (c.apart > 0) advance(c.apart);
        }
        // Outlasts the flash in both cases, so the photo has been saved and the flash has gone
        // before the next tap.
        advance(3);
        EXPECT_EQ(count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")"), 1u);
        ASSERT_TRUE(tap("cameraButton"));
        advance(3);
        EXPECT_EQ(count(takeCalls(), "saveScreenshotToGallery(\"glamzy\")"), 1u) << "the next";
    }
}

TEST_F(BaseSceneTest, HomeAndReplayOpenTheirScenesThroughAFade) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(tap("menuButton"));
    advance(0.5);
    ASSERT_TRUE(tap("refreshButton"));
    // A little more than the 0.5 s fade, so the new scene is the running one and not the
    // transition.
    advance(0.6);
    EXPECT_TRUE(runningHas<CharacterSelectionScene>());

    // The replay tap has left the character selection running, so the home button needs a new
    // chrome screen.
    open();
    takeCalls();
    ASSERT_TRUE(tap("menuButton"));
    advance(0.5);
    ASSERT_TRUE(tap("homeButton"));
    advance(0.6);
    EXPECT_TRUE(runningHas<MainMenuScene>());
    EXPECT_EQ(count(takeCalls(), event("Engagement", "Button", "Home")), 1u);
}

TEST_F(BaseSceneTest, AScreenThatCannotBeBuiltGivesNoSceneSoAChangeToItDoesNothing) {
    EXPECT_EQ(BaseScene::sceneWith<BrokenScene>(), nullptr);
    ASSERT_NE(open(), nullptr);
    ChromeScene::fadeToBrokenScreen();
    // Time enough for a fade to have finished if one had wrongly begun; the old screen must still
    // be running, outside any transition.
    advance(1);
    EXPECT_TRUE(runningHas<ChromeScene>());
    EXPECT_FALSE(running()->isTransition());
}

TEST_F(BaseSceneTest, MoveInBoundKeepsToolsInTheBand) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    // The node is never added to the scene: its position is set directly and needs no parent.
    engine::Node* tool = engine::Node::create();
    // The band runs from 0.2 to 0.78 of the height. A y of 0.9 (921.6) is pulled down to 798.72
    // and 0.1 (102.4) up to 204.8, while both limits and the values between them stay. The x is
    // passed through.
    const struct {
        float y, expected;
    } cases[] = {{0.9f, 0.78f}, {0.1f, 0.2f}, {0.5f, 0.5f}, {0.78f, 0.78f}, {0.2f, 0.2f}};
    for (const auto& c : cases) {
        scene->moveInBound(tool, engine::Vec2(33, c.y * 1024));
        EXPECT_FLOAT_EQ(tool->getPositionY(), c.expected * 1024) << c.y;
        EXPECT_FLOAT_EQ(tool->getPositionX(), 33);
    }
}

TEST_F(BaseSceneTest, BackKeyWithoutNavigationClosesTheGameAndBaseNavigationAsserts) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    scene->nextBtnPressed(nullptr);
    scene->prevBtnPressed(nullptr);
    // An ASSERT, because the two lines below index into the list.
    ASSERT_EQ(messageBoxes.size(), 2u);
    EXPECT_EQ(messageBoxes[0],
              "Assert error: jni/Classes/BaseScene function:nextBtnPressed line:205");
    EXPECT_EQ(messageBoxes[1],
              "Assert error: jni/Classes/BaseScene function:prevBtnPressed line:210");
    // Checked before the key press, so that the end of the game can only come from the key and not
    // from the two assert messages.
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    engine::KeypadDispatcher::getInstance()->dispatchKeyBack();
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(BaseSceneTest, MenuKeyPausesTheMusicAndClosesTheGame) {
    ASSERT_NE(open(), nullptr);
    takeAudio();
    engine::KeypadDispatcher::getInstance()->dispatchKeyMenu();
    const auto audio = takeAudio();
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back().op, engine::AudioOp::PauseMusic);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(BaseSceneTest, ProgressBarsMoveInEmptyAndOut) {
    ChromeScene* scene = open();
    ASSERT_NE(scene, nullptr);
    scene->showMiniProgressBar();
    ASSERT_NE(scene->progressBar, nullptr);
    expectAt(scene->progressBar, {1.2f * 768, 0.35f * 1024});
    // A value other than 0, so that the check below can see the move in empty the bar.
    scene->progressTimer->setPercentage(60);
    scene->moveInProgressBar();
    // Flag and percentage change with the call itself, before any time has passed; only the place
    // needs the advance.
    EXPECT_TRUE(scene->progressBarShown);
    EXPECT_EQ(scene->progressTimer->getPercentage(), 0);
    advance(2);
    expectAt(scene->progressBar, {0.82f * 768, 0.35f * 1024});
    scene->moveOutProgressBar();
    EXPECT_FALSE(scene->progressBarShown);
    advance(1);
    // The bar leaves by a different way than it came: it starts beyond the right edge at x = 921.6
    // and ends above the top at y = 1344.
    expectAt(scene->progressBar, {1.2f * 768, 1024 + 320});

    // The upright bar gets its own scene, so nothing of the first bar's moves carries over. It
    // enters from x = -384, stops at 460.8 and leaves to the right at 1305.6.
    ChromeScene* other = open();
    other->showMiniProgressBarV();
    expectAt(other->progressBar, {-0.5f * 768, 0.45f * 1024});
    EXPECT_EQ(other->progressBar->getRotation(), 90);
    other->moveInProgressBarV();
    advance(2);
    expectAt(other->progressBar, {0.6f * 768, 0.25f * 1024});
    other->moveOutProgressBarV();
    advance(2);
    expectAt(other->progressBar, {1.7f * 768, 0.25f * 1024});
}

} // namespace
