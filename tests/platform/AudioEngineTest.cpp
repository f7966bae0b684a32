/*
 * Plays small generated wave files through the audio engine and checks handles, volumes, music
 * state, preloading and reopening of the device. Unless the environment names another driver,
 * SDL's dummy one is used, so no sound card is needed. Where the engine's own answers are not
 * enough, the tests ask SDL_mixer directly. The engine and the file lookup are singletons, so each
 * test must put back what it changed. Shutdown closes the device but leaves the volumes, which is
 * why those are reset separately.
 */
#include "platform/AudioEngine.h"

#include "TempDir.h"
#include "WaitFor.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/Wav.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using engine::AudioEngine;
using engine::AudioEvent;
using engine::AudioOp;
using testsupport::pcmWav;

namespace {

// Gives each test a fresh folder of sounds and records every reported engine call in events.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0); // CTest sets it too; this is for direct runs
        mkdir((dir / "Images").c_str(), 0755);
        mkdir((dir / "Images/Sounds").c_str(), 0755);
        // The argument counts samples: 22050 make one second, so the click of 200 lasts about 9 ms
        // and can be waited out, and each music track lasts two seconds.
        dir.write("Images/Sounds/shower.wav", pcmWav(22050));
        dir.write("Images/Sounds/click.wav", pcmWav(200));
        dir.write("Images/Sounds/bgm_menu.wav", pcmWav(44100));
        dir.write("Images/Sounds/bgm_end.wav", pcmWav(44100));
        // Exists and starts like a wave file but cannot be decoded, so it fails later than a
        // missing file does.
        dir.write("Images/Sounds/broken.wav", "RIFF but not really a wave file");
        // With this folder and the search path, "Sounds/x.wav" and "Images/Sounds/x.wav" name the
        // same file.
        files->setResourceDirectory("Images");
        files->addSearchPath(dir.path());
        audio->setObserver([this](const AudioEvent& event) { events.push_back(event); });
    }
    // The observer goes first: it captures this fixture, and the calls below would otherwise be
    // reported to it. Volumes survive a shutdown, so without the two setters a muted test would
    // mute the next one.
    void TearDown() override {
        audio->setObserver(nullptr);
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        audio->shutdown();
        files->reset();
    }

    TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    std::vector<AudioEvent> events;
};

TEST_F(AudioEngineTest, EachPlayGetsItsOwnHandleAndStopsOnlyThatOne) {
    const unsigned first = audio->playEffect("Sounds/shower.wav", true);
    // The same file under its longer name: two plays of one sound must still be told apart by
    // their handles.
    const unsigned second = audio->playEffect("Images/Sounds/shower.wav", true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second));

    audio->stopEffect(second);
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(first));

    // Stale, zero and unknown handles must be ignored without touching the loop that is still
    // running.
    audio->stopEffect(second); // already stopped
    audio->stopEffect(0);
    audio->stopEffect(first + second + 1000); // never issued
    EXPECT_TRUE(audio->isEffectPlaying(first));

    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(first));
}

TEST_F(AudioEngineTest, OneShotEffectEndsOnItsOwnAndItsHandleIsNotReused) {
    const unsigned click = audio->playEffect("Sounds/click.wav");
    ASSERT_NE(click, 0u);
    // The click is played without looping, so its handle goes dead by itself after a few
    // milliseconds.
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(click); }));
    const unsigned next = audio->playEffect("Sounds/shower.wav", true);
    EXPECT_NE(next, click);
    EXPECT_FALSE(audio->isEffectPlaying(click)); // the channel may be the same one
    // Stopping by a dead handle must not silence the newer sound, even if that one now plays on
    // the channel the click had.
    audio->stopEffect(click);
    EXPECT_TRUE(audio->isEffectPlaying(next));
}

TEST_F(AudioEngineTest, ManyLoopsAtOnceAllPlay) {
    std::vector<unsigned> handles;
    // SDL_mixer opens with 8 channels, so 40 loops sound together only if the engine raises that
    // number.
    for (int i = 0; i < 40; ++i)
        handles.push_back(audio->playEffect("Sounds/shower.wav", true));
    for (unsigned handle : handles) {
        ASSERT_NE(handle, 0u);
        EXPECT_TRUE(audio->isEffectPlaying(handle));
    }
    // One from the middle and the last one, to show that stopping one handle leaves later ones
    // alone.
    audio->stopEffect(handles[5]);
    EXPECT_FALSE(audio->isEffectPlaying(handles[5]));
    EXPECT_TRUE(audio->isEffectPlaying(handles[39]));
}

// The mixer converts an effect into a buffer sized for the worst case and keeps it: every cached
// effect held about four times its sound.
TEST_F(AudioEngineTest, ACachedEffectHoldsItsConvertedSoundAndNoMore) {
    const unsigned first = audio->playEffect("Sounds/shower.wav", true); // 1 s, 22 kHz mono
    ASSERT_NE(first, 0u);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Returns 0 while no device is open; the play above has opened it.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const Mix_Chunk* chunk = nullptr;
    // Passing -1 only asks for the number of channels. A channel can still name a chunk it no
    // longer plays, so Mix_Playing is asked first.
    for (int channel = 0; channel < Mix_AllocateChannels(-1) && !chunk; ++channel) {
        if (Mix_Playing(channel)) chunk = Mix_GetChunk(channel);
    }
    ASSERT_NE(chunk, nullptr);
    // Bytes in one second of output. At 44100 Hz, two channels and 16 bits, for example, that is
    // 44100 * 2 * 16 / 8 = 176400. The sound lasts one second, so its length must come within one
    // percent.
    const double second = double(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;
    EXPECT_NEAR(chunk->alen, second, second / 100);
    // The recorded length would not reveal spare room behind the sound, so the allocated block
    // itself is measured. The 4096 bytes allow for the allocator's rounding.
    EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096u);
    // A buffer of the right size filled with silence would pass the checks above; some byte must
    // differ from zero.
    EXPECT_TRUE(
        std::any_of(chunk->abuf, chunk->abuf + chunk->alen, [](Uint8 b) { return b != 0; }));

    // The cache hands out the same sound again, still whole.
    const unsigned second_play = audio->playEffect("Sounds/shower.wav", true);
    EXPECT_TRUE(audio->isEffectPlaying(second_play));
    EXPECT_TRUE(audio->isEffectPlaying(first));
}

TEST_F(AudioEngineTest, MissingOrBrokenFileGivesHandleZeroAndALogLine) {
    for (const char* name : {"Sounds/none.wav", "Sounds/broken.wav"}) {
        // A new capture for each name, so the line found belongs to this failure.
        testsupport::LogCapture log;
        EXPECT_EQ(audio->playEffect(name), 0u) << name;
        EXPECT_TRUE(log.contains(name)) << name;
        // Zero is the failure value, so it must never count as a playing effect.
        EXPECT_FALSE(audio->isEffectPlaying(0));
    }
    testsupport::LogCapture log;
    audio->playBackgroundMusic("Sounds/none.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("Sounds/none.wav"));
}

// Effects asked for ahead are taken by their first play; a broken one still fails there, once
// and reported, and shutting down with loads not played frees them (the sanitizers' leak check).
TEST_F(AudioEngineTest, EffectsLoadedAheadAreTakenByTheirFirstPlay) {
    testsupport::LogCapture log; // a load ahead reports from its own thread
    // Five names give three loads: the shower counts once, the missing file is dropped at once,
    // and the broken one is kept because it exists and fails only when decoded.
    audio->preloadEffects({"Sounds/shower.wav", "Sounds/shower.wav", "Sounds/broken.wav",
                           "Sounds/none.wav", "Sounds/click.wav"});
    EXPECT_EQ(audio->preloadCount(), 3u) << "once each, a missing file not at all";
    // Taking the shower brings the count from 3 to 2; the broken file and the click remain.
    const unsigned shower = audio->playEffect("Sounds/shower.wav", true);
    EXPECT_NE(shower, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(shower));
    EXPECT_EQ(audio->preloadCount(), 2u);
    audio->preloadEffects({"Sounds/shower.wav"});
    EXPECT_EQ(audio->preloadCount(), 2u) << "a loaded effect is not loaded again";
    // The broken load is used up by its failing play as well, which leaves only the click.
    EXPECT_EQ(audio->playEffect("Sounds/broken.wav"), 0u);
    EXPECT_TRUE(log.contains("Sounds/broken.wav"));
    EXPECT_EQ(audio->preloadCount(), 1u);
    audio->shutdown();
    EXPECT_EQ(audio->preloadCount(), 0u) << "the click, never played, freed";
    EXPECT_NE(audio->playEffect("Sounds/click.wav"), 0u) << "loaded again after the reopen";
}

TEST_F(AudioEngineTest, BackgroundMusicPausesResumesAndIsReplaced) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A pause without music must leave nothing behind that would hold back the track started next.
    audio->pauseBackgroundMusic(); // nothing to pause yet
    audio->playBackgroundMusic("Sounds/bgm_menu.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused music reports as not playing, the same answer as stopped music; only a resume tells
    // them apart.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // The sound manager's restart: pause, start the new track, resume.
    audio->pauseBackgroundMusic();
    // The new track replaces a paused one. The resume that follows must do no harm to it, whether
    // or not the pause still counts.
    audio->playBackgroundMusic("Sounds/bgm_end.wav");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // After a stop there is nothing to resume, so the old track must not come back.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheMixer) {
    // Both volumes are set before the test's first play, and must be in force in the mixer after
    // it.
    audio->setBackgroundMusicVolume(0.0f);
    audio->setEffectsVolume(0.5f);
    const unsigned handle = audio->playEffect("Sounds/shower.wav", true);
    ASSERT_NE(handle, 0u);
    // Passing -1 reads a volume without changing it. Channel 0 stands for the effects: 0.5 of
    // MIX_MAX_VOLUME, which is 128, gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    // Out of range on both sides: 7 becomes 1 and -1 becomes 0, in the getters and in the mixer
    // alike.
    audio->setBackgroundMusicVolume(7.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_TRUE(audio->isEffectPlaying(handle)); // muted effects keep playing

    // Volumes outlive the device: a muted game stays muted after the device reopens.
    audio->shutdown();
    audio->playBackgroundMusic("Sounds/bgm_menu.wav");
    // The music reopened the device, yet the channel for effects must be silent too: all volumes
    // are applied on opening, not just the one in use.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, ShutdownStopsEverythingAndTheDeviceReopensOnDemand) {
    const unsigned before = audio->playEffect("Sounds/shower.wav", true);
    audio->playBackgroundMusic("Sounds/bgm_menu.wav");
    audio->shutdown();
    EXPECT_FALSE(audio->isEffectPlaying(before));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->shutdown(); // twice is fine

    const unsigned after = audio->playEffect("Sounds/shower.wav", true);
    ASSERT_NE(after, 0u);
    // Numbering goes on across a shutdown. If it restarted, the old handle would answer for the
    // new sound.
    EXPECT_NE(after, before);
    EXPECT_TRUE(audio->isEffectPlaying(after));
    EXPECT_FALSE(audio->isEffectPlaying(before));
}

TEST_F(AudioEngineTest, ObserverSeesEveryCallWithItsArguments) {
    const unsigned handle = audio->playEffect("Sounds/shower.wav", true);
    // A failing play is still reported, with handle 0.
    audio->playEffect("Sounds/none.wav");
    audio->stopEffect(handle);
    audio->stopAllEffects();
    audio->playBackgroundMusic("Sounds/bgm_menu.wav", false);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->setBackgroundMusicVolume(0.25f);
    // Reported as 1.0: the observer sees the value after clamping, not the one passed in.
    audio->setEffectsVolume(2.0f);
    audio->stopBackgroundMusic();
    audio->shutdown();

    // Mirrors the fields of an event. Those that a call does not use are expected empty, false or
    // zero.
    struct Expected {
        AudioOp op;
        std::string path;
        bool loop;
        unsigned handle;
        float value;
    };
    const Expected expected[] = {
        {AudioOp::PlayEffect, "Sounds/shower.wav", true, handle, 0},
        {AudioOp::PlayEffect, "Sounds/none.wav", false, 0, 0},
        {AudioOp::StopEffect, "", false, handle, 0},
        {AudioOp::StopAllEffects, "", false, 0, 0},
        {AudioOp::PlayMusic, "Sounds/bgm_menu.wav", false, 0, 0},
        {AudioOp::PauseMusic, "", false, 0, 0},
        {AudioOp::ResumeMusic, "", false, 0, 0},
        {AudioOp::SetMusicVolume, "", false, 0, 0.25f},
        {AudioOp::SetEffectsVolume, "", false, 0, 1.0f},
        {AudioOp::StopMusic, "", false, 0, 0},
        {AudioOp::Shutdown, "", false, 0, 0},
    };
    // Must stop the test on a mismatch, since the loop below indexes the expected array by the
    // number of events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(audioOpName(expected[i].op));
        EXPECT_EQ(events[i].op, expected[i].op);
        EXPECT_EQ(events[i].path, expected[i].path);
        EXPECT_EQ(events[i].loop, expected[i].loop);
        EXPECT_EQ(events[i].handle, expected[i].handle);
        EXPECT_EQ(events[i].value, expected[i].value);
    }
    EXPECT_STREQ(audioOpName(AudioOp::PlayMusic), "playBackgroundMusic");
}

} // namespace

// Without a device every sound would probe the sound cards again (tens of milliseconds a click):
// one failed open keeps the engine silent until a shutdown.
TEST_F(AudioEngineTest, AFailedOpenIsTriedAgainOnlyAfterAShutdown) {
    // Starts from a closed engine, so the next play has to open the device with the driver named
    // below.
    audio->shutdown();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer hold the old value after the setenv
    // below.
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    // Two effects and one track ask for the device, but only one log line is expected: the later
    // two must not try again.
    EXPECT_EQ(audio->playEffect("Sounds/click.wav"), 0u);
    EXPECT_EQ(audio->playEffect("Sounds/click.wav"), 0u);
    audio->playBackgroundMusic("Sounds/bgm_menu.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.countContaining("AudioEngine: no audio"), 1u);

    // Allows exactly one new attempt. It fails as well, since the driver is still the unknown one,
    // and the count goes from 1 to 2.
    audio->shutdown();
    EXPECT_EQ(audio->playEffect("Sounds/click.wav"), 0u);
    EXPECT_EQ(log.countContaining("AudioEngine: no audio"), 2u);

    // Puts the driver back for the rest of the process, then shuts down once more so that the
    // failed attempt is forgotten and the last play can open the device.
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
    audio->shutdown();
    EXPECT_NE(audio->playEffect("Sounds/click.wav"), 0u);
}
