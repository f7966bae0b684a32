#pragma once

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

enum class AudioOp {
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
    SetMusicVolume,
    SetEffectsVolume,
    Shutdown,
};

const char* audioOpName(AudioOp op);

// One call into the audio engine, as the observer sees it. `handle` is the effect handle (0 for a
// play that failed), `value` the volume of the volume calls.
struct AudioEvent {
    AudioOp op;
    std::string path;
    bool loop = false;
    unsigned handle = 0;
    float value = 0.0f;
};

// Effects and one background music track over SDL_mixer. Paths are resource names (FileUtils).
// The audio device opens on the first call that needs it; when that fails, sounds are silent
// until the next shutdown. Main thread only (effects asked for ahead load on worker threads).
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // The device's sample rate: the pack's sounds are made at it, so loading one only widens it
    // to stereo.
    static constexpr int kDeviceRate = 44100;

    // A handle unique for the process lifetime, never 0; 0 when the file is missing or unplayable.
    unsigned playEffect(const std::string& path, bool loop = false);
    // Loads these effects, converted to the device's format and rate, on worker threads (opening
    // the device), so their first play does not: a scene asks for its sounds as it is built. A
    // play before a load has ended waits for it; missing files are left to the play to report.
    void preloadEffects(const std::vector<std::string>& paths);
    // Effects asked for ahead and not played yet (tests).
    size_t preloadCount() const { return loading_.size(); }
    // An unknown or finished handle does nothing.
    void stopEffect(unsigned handle);
    void stopAllEffects();
    bool isEffectPlaying(unsigned handle) const;

    // Replaces the current track.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // True while a track plays and is not paused.
    bool isBackgroundMusicPlaying() const;

    // Volumes are clamped to 0..1 and kept across shutdown.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Stops everything, frees the sounds and closes the device; the next play opens it again
    // (tries again, after a failed open).
    void shutdown();

    // Sees every call above (the desktop host writes its trace from it). Empty: none.
    void setObserver(std::function<void(const AudioEvent&)> observer);

private:
    AudioEngine() = default;
    // Frees the loaded sounds when the process ends without a shutdown.
    ~AudioEngine();
    bool ensureOpen();
    Mix_Chunk* chunkFor(const std::string& fullPath);
    int channelOf(unsigned handle) const;
    void notify(AudioOp op, const std::string& path = "", bool loop = false, unsigned handle = 0,
                float value = 0.0f);

    bool open_ = false;
    bool openFailed_ = false;
    unsigned nextHandle_ = 1;
    std::vector<unsigned> channelHandles_; // handle per mixer channel, 0 for none
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::future<Mix_Chunk*>> loading_; // by full path
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::function<void(const AudioEvent&)> observer_;
};

} // namespace engine
