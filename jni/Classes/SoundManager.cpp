/*
 * Passes the game's sound requests on to engine::AudioEngine and keeps just enough state to know
 * whether music should be heard. One shared manager is built on first use. Most effects play once,
 * while the shower and the mask brush loop until they are stopped. musicPlaying_ holds what the
 * game last asked for and inBackground_ where the app is; coming back to the front and unmuting
 * consult them before the music resumes.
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
        engine::registerSingleton("SoundManager", purgeSharedSoundManager);
        instance->init();
    }
    return instance;
}

// The pointer is cleared before the release, so code that runs during it and asks for the manager
// gets a fresh one, not the one being destroyed. A purge with no instance does nothing.
void SoundManager::purgeSharedSoundManager() {
    SoundManager* old = instance;
    instance = nullptr;
    if (old) old->release();
}

bool SoundManager::init() {
    return true;
}

void SoundManager::preloadEffects(const std::vector<std::string>& paths) {
    audio()->preloadEffects(paths);
}

void SoundManager::playButtonClick() {
    playOnce(kButtonClick);
}

void SoundManager::playCameraShutterSound() {
    playOnce(kCameraShutter);
}

void SoundManager::play_celebration() {
    playOnce(kCelebration);
}

void SoundManager::playShower() {
    showerLoopHandle = audio()->playEffect(kShower, true);
}

void SoundManager::stopShower() {
    audio()->stopEffect(showerLoopHandle);
}

void SoundManager::play_voices_Selct_a_Character() {
    playOnce(kSelectACharacter);
}

void SoundManager::maskBrushSound() {
    if (loopedEffectsEnabled) audio()->playEffect(kMaskBrush, true);
}

void SoundManager::playFxSound(const std::string& path) {
    audio()->playEffect(path, false);
}

void SoundManager::pimpleSuckSound() {
    playFxSound(kPimpleSuck);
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
    audio()->playBackgroundMusic(path, true);
    audio()->resumeBackgroundMusic();
    musicPlaying_ = true;
}

void SoundManager::pauseBackgroundMusic() {
    audio()->pauseBackgroundMusic();
    musicPlaying_ = false;
}

void SoundManager::resumeBackgroundMusic() {
    audio()->resumeBackgroundMusic();
    musicPlaying_ = true;
}

void SoundManager::enterBackground() {
    // A repeated call ends here. musicPlaying_ is left as it was, because enterForeground reads it
    // later.
    if (inBackground_) return;
    inBackground_ = true;
    audio()->pauseBackgroundMusic();
    audio()->stopAllEffects();
}

void SoundManager::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (musicPlaying_) audio()->resumeBackgroundMusic();
}

void SoundManager::mute() {
    // Goes straight to the engine: the class's own pauseBackgroundMusic would clear musicPlaying_,
    // and unmute would then leave the music paused.
    audio()->pauseBackgroundMusic();
    soundsOff();
}

void SoundManager::unmute() {
    if (musicPlaying_ && !inBackground_) audio()->resumeBackgroundMusic();
    soundsOn();
}

void SoundManager::soundsOff() {
    setVolumes(0.0f);
}

void SoundManager::soundsOn() {
    setVolumes(1.0f);
}
