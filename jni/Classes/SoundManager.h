#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"

// The only way the game plays sound. Muting is by volume; the caller pauses or resumes the music.
class SoundManager : public engine::Ref {
public:
    static SoundManager* sharedSoundManager();
    // For tests: drops the instance; the next sharedSoundManager() builds a fresh one.
    static void purgeSharedSoundManager();

    virtual bool init();

    // The effects the game plays by name.
    static constexpr const char* kButtonClick = "Sounds/btn_click.wav";
    static constexpr const char* kCameraShutter = "Sounds/camera_shutter.wav";
    static constexpr const char* kCelebration = "Sounds/celebration.wav";
    static constexpr const char* kShower = "Sounds/shower.wav";
    static constexpr const char* kSelectACharacter = "Sounds/Voices/Selct_a_Character.wav";
    static constexpr const char* kMaskBrush = "Sounds/SFX/Mask_Brush.wav";
    static constexpr const char* kPimpleSuck = "Sounds/SFX/Pimple suck.wav";

    // Loads a scene's effects ahead, as it is built, so the frame that first plays one does not.
    void preloadEffects(const std::vector<std::string>& paths);

    void playButtonClick();
    void playCameraShutterSound();
    void play_celebration();
    void playShower();
    void stopShower();
    void play_voices_Selct_a_Character();
    void maskBrushSound();
    void playFxSound(const std::string& path);
    void pimpleSuckSound();
    void stopEffect();
    void playRandomeAmazingSounds(const std::string& path);
    void playBackgroundMusic(const std::string& path);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void soundsOff();
    void soundsOn();
    // The app's trip to the background: the music pauses and every effect stops (loops would
    // play on); back in front, the music plays again only when the game had it playing (the
    // menus keep theirs paused).
    void enterBackground();
    void enterForeground();
    // The sound button: muting pauses the music without forgetting whether the screen plays it;
    // unmuting resumes it only then (a screen whose music is paused on purpose stays silent).
    // The volumes go with them (soundsOff, soundsOn).
    void mute();
    void unmute();

    // The loop started by the last playShower; an earlier loop keeps playing.
    uint32_t showerLoopHandle = 0;
    // Gates the mask brush loop. On: the brush is heard while it paints (the facial scene stops
    // all effects when the touch ends).
    bool loopedEffectsEnabled = true;

private:
    bool musicPlaying_ = false; // as the game last asked: played or resumed, not paused
    bool inBackground_ = false;
};
