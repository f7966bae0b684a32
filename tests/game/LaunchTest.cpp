/*
 * Runs the app's start, pause and resume through the same JNI entry points the platform calls,
 * with a test clock in place of a render loop. The first test follows one game from first surface
 * to play-game scene and reads the results from the director, the audio engine, the daily bonus
 * queue and the JSON state dump. The second starts with a frame height of zero. Both work on
 * process-wide singletons, so search path, settings file and clock are set before nativeInit and
 * put back at the end.
 */
#include <gtest/gtest.h>
#include <jansson.h>
#include <jni.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "DailyBonus.h"
#include "GameManager.h"
#include "GameStateDump.h"
#include "SoundManager.h"
#include "core/Director.h"
#include "core/NotificationCenter.h"
#include "core/Scene.h"
#include "input/TouchDispatcher.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/SystemClock.h"
#include "platform/TempDir.h"
#include "platform/UserDefault.h"
#include "support/FreshGame.h"
#include "support/GameClock.h"
#include "support/LogCapture.h"
#include "support/Wav.h"
#include "tooling/GameState.h"
#include "tooling/SceneDump.h"

extern "C" {
// Declared by hand, so the parameters must be kept equal to the definitions: C linkage leaves
// types out of the symbol name, and a mismatch would still link.
void Java_org_glamzy_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint, jint);
void Java_org_glamzy_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass);
void Java_org_glamzy_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass);
}

namespace {

// A fixed start time lets the stored and dumped lastOpened be compared exactly. The value does not
// fit in 32 bits.
constexpr int64_t kNow = 1750000000000;

// Returns a new reference that the caller must json_decref. Bad JSON gives a recorded failure and
// null, because ASSERT cannot be used in a function that returns a value; callers therefore assert
// on the result themselves.
json_t* parse(const std::string& text) {
    json_error_t error;
    json_t* root = json_loads(text.c_str(), 0, &error);
    EXPECT_NE(root, nullptr) << error.text << " in " << text;
    return root;
}

// The launch runs once per process, so the whole life of the app is one test, started as in a
// new process.
TEST(Launch, FirstSurfaceLaunchesLaterOnesKeepTheGame) {
    testsupport::freshGame();
    TempDir dir;
    // mkdir makes one level at a time, so the parent comes first.
    mkdir((dir / "Images").c_str(), 0755);
    mkdir((dir / "Images/Sounds").c_str(), 0755);
    dir.write("Images/Sounds/bgm_menu.wav", testsupport::pcmWav(22050, 22050, 0));
    dir.write("Images/Sounds/shower.wav", testsupport::pcmWav(22050, 22050, 0));
    engine::FileUtils::getInstance()->addSearchPath(dir.path());
    engine::UserDefault::resetForPath(dir / "settings.txt");
    engine::setSystemClockStart(kNow);
    engine::Director* director = engine::Director::getInstance();
    testsupport::GameClock clock;

    // The null env and class work only as long as the entry points do not use them on this path.
    Java_org_glamzy_engine_EngineRenderer_nativeInit(nullptr, nullptr, 480, 800);
    clock.advanceFrames(1);
    EXPECT_EQ(engine::FileUtils::getInstance()->getResourceDirectory(), "Images");
    // The scale comes from the height alone: 1024 / 800 = 1.28. The window width below stays 480,
    // not multiplied by it.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1024.0f / 800.0f);
    EXPECT_EQ(director->getWinSize().width, 480);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // Kept so that the re-created surface can be compared by address; a rebuilt loading scene
    // would have the same name.
    engine::Scene* first = director->getRunningScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::sceneNameOf(first), "LoadingScene");

    DailyBonus* bonus = DailyBonus::dailyLoginBouns();
    // Seven catalogs with five locked items each, plus two characters: 7 * 5 + 2 = 37. Asserted,
    // since front() and back() on an empty list are undefined.
    ASSERT_EQ(bonus->getBonusItemsList().size(), 37u);
    EXPECT_EQ(bonus->getBonusItemsList().front()->itemName, "blush_5");
    EXPECT_EQ(bonus->getBonusItemsList().back()->itemName, "customer_4");
    EXPECT_EQ(bonus->getLastOpened(), kNow) << "first launch stores its time";

    // The dump's game object.
    GameManager* game = GameManager::sharedGameManager();
    // Indexes start at 0 and item names at 1, so hairData[2] is dumped as "hair_3".
    game->player->selectedHair = game->hairData[2];
    json_t* dump = parse(engine::currentGameState()); // what the host's dump embeds
    ASSERT_NE(dump, nullptr);
    // json_object_get lends its result: player and daily belong to dump, must not be released on
    // their own and are gone after its json_decref.
    json_t* player = json_object_get(dump, "player");
    EXPECT_STREQ(json_string_value(json_object_get(player, "customer")), "customer_1");
    EXPECT_STREQ(json_string_value(json_object_get(player, "hair")), "hair_3");
    // The key must be present with a JSON null. For a missing key the lookup gives a null pointer,
    // and json_is_null is then false.
    EXPECT_TRUE(json_is_null(json_object_get(player, "lipstick")));
    EXPECT_TRUE(json_is_false(json_object_get(dump, "soundMuted")));
    json_t* daily = json_object_get(dump, "dailyBonus");
    EXPECT_EQ(json_integer_value(json_object_get(daily, "unlockIndex")), 0);
    EXPECT_EQ(json_integer_value(json_object_get(daily, "unlockDelay")), 1);
    EXPECT_EQ(json_integer_value(json_object_get(daily, "rewardType")), 1);
    EXPECT_EQ(json_integer_value(json_object_get(daily, "lastOpened")), kNow);
    // Items 5-9 of the seven make-up catalogs and the last two characters.
    EXPECT_EQ(json_array_size(json_object_get(dump, "locked")), 37u);
    EXPECT_STREQ(json_string_value(json_object_get(json_object_get(dump, "scene"), "scene")),
                 "LoadingScene")
        << "the running scene describes itself";
    json_decref(dump);
    // Takes back the hair chosen for the dump before the game goes on.
    game->player->clearMakeupSelections();

    // Background and back, muted: the music resumes at volume 0.
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    SoundManager::sharedSoundManager()->playBackgroundMusic("Sounds/bgm_menu.wav");
    // Without music running here, the checks after pause and resume would prove nothing.
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    SoundManager::sharedSoundManager()->soundsOff();
    Java_org_glamzy_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    Java_org_glamzy_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    // Ends the mute, so the next part differs from this one by its paused music and not by its
    // volume.
    SoundManager::sharedSoundManager()->soundsOn();

    // Background and back over a silent menu with the shower running under a finger: the pause
    // stops the loop and takes the finger away; the resume brings back only what played before,
    // so the menu's paused music stays paused.
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playBackgroundMusic("Sounds/bgm_menu.wav");
    sound->pauseBackgroundMusic(); // the menus are silent by design
    sound->playShower();
    // Copied, so the later checks follow this very loop whatever happens to the field.
    const unsigned loop = sound->showerLoopHandle;
    ASSERT_TRUE(audio->isEffectPlaying(loop));
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->dispatchTouchesBegan({4}, {engine::Vec2(100, 100)});
    ASSERT_EQ(touches->activeTouchCount(), 1u);
    Java_org_glamzy_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    EXPECT_EQ(touches->activeTouchCount(), 0u);
    Java_org_glamzy_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "the silent menu stays silent";
    EXPECT_FALSE(audio->isEffectPlaying(loop));

    // A re-created surface: the same scene and state, and the foreground notification.
    int notified = 0;
    // The node serves only as the key for adding and removing the callback. The retain keeps it
    // alive over the frame below and is matched by the release.
    engine::Ref* observer = engine::Node::create();
    observer->retain();
    // Added after the earlier pauses and resumes, so the count of 1 belongs to the second
    // nativeInit and its frame alone.
    engine::NotificationCenter::getInstance()->addObserver(
        observer, "event_come_to_foreground", [&notified](engine::Ref*) { ++notified; });
    Java_org_glamzy_engine_EngineRenderer_nativeInit(nullptr, nullptr, 480, 800);
    clock.advanceFrames(1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(bonus->getBonusItemsList().size(), 37u) << "the queue is not filled twice";
    EXPECT_EQ(GameManager::sharedGameManager(), game);
    // The callback writes to a local variable, so it has to be removed before the test returns,
    // and before its key is released.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer);
    observer->release();

    // No host, so no network: 3 s on the splash, then the play-game scene fades in.
    clock.advanceSeconds(3.6);
    // A new dump, since the first was released. The 3.6 s cover the 3 s splash and leave 0.6 s for
    // the change of scene.
    dump = parse(engine::currentGameState());
    ASSERT_NE(dump, nullptr);
    EXPECT_STREQ(json_string_value(json_object_get(json_object_get(dump, "scene"), "scene")),
                 "PlayGameScene");
    EXPECT_TRUE(json_is_false(json_object_get(json_object_get(dump, "crossPromo"), "loadingScene")))
        << "the splash is gone";
    json_decref(dump);

    // The singletons outlive this test, so the player, settings, clock and search paths are put
    // back for whatever runs next in the process.
    audio->shutdown();
    engine::UserDefault::resetForPath("");
    engine::resetSystemClock();
    engine::FileUtils::getInstance()->reset();
    testsupport::freshGame();
}

// A host that reports no frame height: the content scale stays as it was (no division by zero)
// and the log says why; the launch goes on.
TEST(Launch, NoFrameHeightKeepsTheContentScaleAndSaysSo) {
    testsupport::freshGame();
    TempDir dir;
    engine::UserDefault::resetForPath(dir / "settings.txt");
    engine::setSystemClockStart(kNow);
    engine::Director* director = engine::Director::getInstance();
    // A known starting value, without which "stays" could not be checked; a launch at height 800
    // sets 1.28 on this same director.
    director->setContentScaleFactor(1.0f);
    const std::vector<std::string> lines = testsupport::logOf(
        [] { Java_org_glamzy_engine_EngineRenderer_nativeInit(nullptr, nullptr, 480, 0); });
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    // std::find compares whole lines, so the log text must match to the last character, including
    // the three decimals of the scale.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "AppDelegate: no frame size, content scale stays 1.000"),
              lines.end());
    testsupport::GameClock().advanceFrames(1);
    EXPECT_EQ(engine::sceneNameOf(director->getRunningScene()), "LoadingScene");
    engine::UserDefault::resetForPath("");
    engine::resetSystemClock();
    testsupport::freshGame();
    // The director lives on after a launch with height 0, so it is given a frame with a real
    // height again.
    director->setFrameSize(engine::Size(768, 1024));
}

} // namespace
