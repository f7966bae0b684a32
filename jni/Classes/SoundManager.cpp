/*
 * Passes effects and music to the audio engine through one instance built on first use. Short
 * effects are started and forgotten, while the shower loop keeps its handle so that it can be
 * stopped alone. The mask brush loop keeps none, so ending it takes stopEffect, which stops all
 * effects. Muting changes the two volumes and leaves playback running.
 */
#include "SoundManager.h"

#include <new>

#include "core/Singletons.h"
#include "platform/AudioEngine.h"

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

void playOnce(const char* path) {
    audio()->playEffect(path, false);
}

void setVolumes(float volume) {
    audio()->setBackgroundMusicVolume(volume);
    audio()->setEffectsVolume(volume);
}

SoundManager* instance = nullptr;

} // namespace

SoundManager* SoundManager::sharedSoundManager() {
    if (!instance) {
        instance = new (std::nothrow) SoundManager();
        if (!instance) return nullptr;
        // The registry receives the purge function, so the instance can be dropped without its
        // caller knowing this class.
        engine::registerSingleton("SoundManager", purgeSharedSoundManager);
        instance->init();
    }
    return instance;
}

void SoundManager::purgeSharedSoundManager() {
    SoundManager* old = instance;
    // Cleared before the release, so a sharedSoundManager call made during destruction builds a
    // new instance instead of returning the dying one.
    instance = nullptr;
    if (old) old->release();
}

bool SoundManager::init() {
    return true;
}

void SoundManager::playButtonClick() {
    playOnce("Sounds/btn_click.wav");
}

void SoundManager::playCameraShutterSound() {
    playOnce("Sounds/camera_shutter.wav");
}

void SoundManager::play_celebration() {
    playOnce("Sounds/celebration.wav");
}

void SoundManager::playShower() {
    showerLoopHandle = audio()->playEffect("Sounds/shower.wav", true);
}

void SoundManager::stopShower() {
    audio()->stopEffect(showerLoopHandle);
}

void SoundManager::play_voices_Selct_a_Character() {
    playOnce("Sounds/Voices/Selct_a_Character.wav");
}

void SoundManager::maskBrushSound() {
    if (loopedEffectsEnabled) audio()->playEffect("Sounds/SFX/Mask_Brush.wav", true);
}

void SoundManager::playFxSound(const std::string& path) {
    audio()->playEffect(path, false);
}

void SoundManager::pimpleSuckSound() {
    playFxSound("Sounds/SFX/Pimple suck.wav");
}

void SoundManager::stopEffect() {
    audio()->stopAllEffects();
}

void SoundManager::playRandomeAmazingSounds(const std::string& path) {
    audio()->playEffect(path, false);
}

void SoundManager::playBackgroundMusic(const std::string& path) {
    // Always restarts: a scene that starts its own track hears it from the beginning.
    audio()->pauseBackgroundMusic();
    // The last argument makes the track loop, unlike the one-shot effects, which pass false.
    audio()->playBackgroundMusic(path, true);
    audio()->resumeBackgroundMusic();
}

void SoundManager::pauseBackgroundMusic() {
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    audio()->resumeBackgroundMusic();
}

void SoundManager::soundsOff() {
    setVolumes(0.0f);
}

void SoundManager::soundsOn() {
    setVolumes(1.0f);
}
