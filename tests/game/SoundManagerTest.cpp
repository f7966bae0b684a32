/*
 * Checks what SoundManager asks of the audio engine by recording the engine's events through an
 * observer and comparing their order, path, loop flag and handle. The fixture writes small WAV
 * files to a temporary directory, so that the game's own relative paths resolve. Sound manager,
 * audio engine and file utilities are singletons, so each test's changes to them are undone in
 * TearDown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "SoundManager.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/TempDir.h"
#include "support/Wav.h"

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioOp;

namespace {

// Each test gets a new fixture object, hence a new directory and an empty event list, while the
// three pointers lead to the same singletons every time.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // first sound opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed when run directly
        for (const char* sub :
             {"Images", "Images/Sounds", "Images/Sounds/SFX", "Images/Sounds/Voices"})
            mkdir((dir / sub).c_str(), 0755);
        // The names must match the manager's paths exactly, space and spelling included, or the
        // effect's file is not found.
        for (const char* name : {"shower", "btn_click", "camera_shutter", "celebration", "bgm_menu",
                                 "SFX/Mask_Brush", "SFX/Pimple suck", "Voices/Selct_a_Character"})
            dir.write(std::string("Images/Sounds/") + name + ".wav", testsupport::pcmWav(22050));
        // With both set, "Sounds/btn_click.wav" is found as Images/Sounds/btn_click.wav under the
        // temporary directory.
        files->setResourceDirectory("Images");
        files->addSearchPath(dir.path());
        audio->setObserver([this](const AudioEvent& event) { events.push_back(event); });
    }
    void TearDown() override {
        // Goes first: the observer holds this fixture's address, and the calls below need not be
        // recorded.
        audio->setObserver(nullptr);
        sounds->soundsOn();
        sounds->loopedEffectsEnabled = true;
        audio->shutdown();
        files->reset();
    }

    TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    SoundManager* sounds = SoundManager::sharedSoundManager();
    std::vector<AudioEvent> events;
};

} // namespace

// Each effect plays its file once or looped; with looped effects switched off the mask brush
// loop stays silent and the one-shot effects still play.
TEST_F(SoundManagerTest, EachEffectPlaysItsFileOnceOrLooped) {
    // The defaults describe the usual case, looped effects on and a sound expected, so only the
    // last two rows spell out more.
    struct Case {
        void (*play)(SoundManager*);
        const char* path;
        bool loop;
        bool loopsEnabled = true;
        bool plays = true;
    };
    const Case cases[] = {
        {[](SoundManager* m) { m->playButtonClick(); }, "Sounds/btn_click.wav", false},
        {[](SoundManager* m) { m->playCameraShutterSound(); }, "Sounds/camera_shutter.wav", false},
        {[](SoundManager* m) { m->play_celebration(); }, "Sounds/celebration.wav", false},
        {[](SoundManager* m) { m->playShower(); }, "Sounds/shower.wav", true},
        {[](SoundManager* m) { m->play_voices_Selct_a_Character(); },
         "Sounds/Voices/Selct_a_Character.wav", false},
        {[](SoundManager* m) { m->maskBrushSound(); }, "Sounds/SFX/Mask_Brush.wav", true},
        {[](SoundManager* m) { m->pimpleSuckSound(); }, "Sounds/SFX/Pimple suck.wav", false},
        {[](SoundManager* m) { m->maskBrushSound(); }, "Sounds/SFX/Mask_Brush.wav", true, false,
         false},
        {[](SoundManager* m) { m->pimpleSuckSound(); }, "Sounds/SFX/Pimple suck.wav", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.loopsEnabled ? "" : ", looped effects off"));
        // Set for every row, so no row inherits the setting of the one before.
        sounds->loopedEffectsEnabled = c.loopsEnabled;
        events.clear();
        c.play(sounds);
        // A switched-off loop must not reach the engine at all; playing it at volume 0 would leave
        // an event and fail here.
        if (!c.plays) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].op, AudioOp::PlayEffect);
        EXPECT_EQ(events[0].path, c.path);
        EXPECT_EQ(events[0].loop, c.loop);
        EXPECT_NE(events[0].handle, 0u) << "the file was not found or not played";
    }
}

// The manager remembers one shower handle. A second playShower starts another loop and overwrites
// it, so stopShower ends only the second.
TEST_F(SoundManagerTest, SecondShowerReplacesTheHandleSoStopLeavesTheFirstLoopRunning) {
    sounds->playShower();
    const unsigned first = sounds->showerLoopHandle;
    sounds->playShower();
    const unsigned second = sounds->showerLoopHandle;
    ASSERT_NE(first, 0u);
    ASSERT_NE(first, second);
    sounds->stopShower();
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_FALSE(audio->isEffectPlaying(second));
    // Takes no handle, and so also reaches the loop whose handle was overwritten.
    sounds->stopEffect();
    EXPECT_FALSE(audio->isEffectPlaying(first));
}

TEST_F(SoundManagerTest, MutingIsByVolumeAndMusicAlwaysRestarts) {
    sounds->soundsOff();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    // Drops anything recorded by soundsOff, so the three events counted below come from
    // playBackgroundMusic alone.
    events.clear();
    sounds->playBackgroundMusic("Sounds/bgm_menu.wav");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].op, AudioOp::PauseMusic);
    EXPECT_EQ(events[1].op, AudioOp::PlayMusic);
    EXPECT_EQ(events[1].path, "Sounds/bgm_menu.wav");
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(events[2].op, AudioOp::ResumeMusic);
    // Playing while muted: the track runs, silently.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Starting a track must not lift the mute; only soundsOn brings both volumes back to 1.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    sounds->soundsOn();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
}
