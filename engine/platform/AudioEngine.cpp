/*
 * Plays sound effects and one music track through SDL_mixer and reports calls to an observer. The
 * device opens lazily: playing or preloading goes through ensureOpen(), while the stop, pause and
 * volume calls leave a closed device closed. An effect's path is resolved to a full path, which
 * keys both the decoded chunks and the loads still running on worker threads; chunkFor() moves a
 * finished load from the second map to the first. A playing effect is known to callers by a
 * handle, which channelHandles_ ties to a mixer channel. shutdown() undoes all this in dependency
 * order.
 */
#include "platform/AudioEngine.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <system_error>

namespace engine {
namespace {

const int kInitialChannels = 16;

// Rounds to the nearest mixer step: 0.7 of 128 is 89.6, plus 0.5 is 90.1, cut to 90. The cast
// truncates toward zero, so this rounds properly only for volumes of 0 and above, which
// clampVolume() provides.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

float clampVolume(float volume) {
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

// Any thread, with the device open: SDL_mixer converts to the device's format as it loads.
Mix_Chunk* loadChunk(const std::string& fullPath) {
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        log("AudioEngine: can not load %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    // SDL_mixer converts into a buffer sized for the worst case of the conversion and keeps all
    // of it, most of it touched: give back the tail, as every cached effect would otherwise hold
    // up to several times its sound for good.
    if (chunk->allocated && chunk->abuf && chunk->alen > 0) {
        // A failed realloc leaves the old buffer valid, so the chunk then simply keeps its larger
        // one.
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    }
    return chunk;
}

} // namespace

const char* audioOpName(AudioOp op) {
    // Indexed by the enum's value, so the order here must match AudioOp's: StopMusic is 6 and
    // gives "stopBackgroundMusic". A new operation needs its name at the same position.
    static const char* const names[] = {
        "playEffect",           "stopEffect",
        "stopAllEffects",       "playBackgroundMusic",
        "pauseBackgroundMusic", "resumeBackgroundMusic",
        "stopBackgroundMusic",  "setBackgroundMusicVolume",
        "setEffectsVolume",     "shutdown",
    };
    return names[static_cast<int>(op)];
}

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

void AudioEngine::setObserver(std::function<void(const AudioEvent&)> observer) {
    observer_ = std::move(observer);
}

void AudioEngine::notify(AudioOp op, const std::string& path, bool loop, unsigned handle,
                         float value) {
    if (observer_) observer_(AudioEvent{op, path, loop, handle, value});
}

bool AudioEngine::ensureOpen() {
    if (open_) return true;
    // A failed open is not tried again until a shutdown: probing the sound cards takes tens of
    // milliseconds, which every button click would otherwise cost on a machine without one.
    if (openFailed_) return false;
    // Set before the attempt, so that both error returns below leave it set; only success clears
    // it.
    openFailed_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio: %s", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: can not open the audio device: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    openFailed_ = false;
    open_ = true;
    // One entry per channel, with the channel number as index; 0 marks a channel without a handle.
    channelHandles_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    // Volumes set while the device was closed were only stored, and take effect here.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

Mix_Chunk* AudioEngine::chunkFor(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    auto ahead = loading_.find(fullPath);
    if (ahead != loading_.end()) {
        // Blocks until the worker has finished. A future gives its result once, so the entry goes
        // even when the load failed; the next play then finds neither map filled and loads the
        // file itself.
        chunk = ahead->second.get();
        loading_.erase(ahead);
    } else {
        chunk = loadChunk(fullPath);
    }
    if (chunk) chunks_[fullPath] = chunk; // a failure is tried again on the next play
    return chunk;
}

void AudioEngine::preloadEffects(const std::vector<std::string>& paths) {
    if (!ensureOpen()) return;
    for (const std::string& path : paths) {
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        // Skips a path listed twice as well: the first pass has already put it in loading_.
        if (fullPath.empty() || chunks_.count(fullPath) || loading_.count(fullPath)) continue;
        try {
            loading_[fullPath] = std::async(std::launch::async, [fullPath] {
                Mix_Chunk* chunk = loadChunk(fullPath);
                // SDL keeps its error text per thread and frees it only for its own threads.
                SDL_TLSCleanup();
                return chunk;
            });
        } catch (const std::system_error& e) { // no thread to be had: the play loads it
            log("AudioEngine: can not load %s ahead: %s", path.c_str(), e.what());
            // An entry whose future has no task behind it must not stay, as chunkFor() and
            // shutdown() call get() on what they find.
            loading_.erase(fullPath);
        }
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    unsigned handle = 0;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    Mix_Chunk* chunk = nullptr;
    if (fullPath.empty()) {
        log("AudioEngine: effect not found: %s", path.c_str());
    } else if (ensureOpen()) {
        chunk = chunkFor(fullPath);
    }
    if (chunk) {
        // Channel -1 takes the first free one; a loop count of -1 repeats without end and 0 plays
        // once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy: grow the pool rather than drop the sound.
            const int grown = Mix_AllocateChannels(static_cast<int>(channelHandles_.size()) * 2);
            // Keeps the table as long as the mixer's channel list, for example 16 to 32, so the
            // channel index below stays in range.
            channelHandles_.resize(static_cast<size_t>(grown), 0);
            Mix_Volume(-1, mixerVolume(effectsVolume_));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel >= 0) {
            Mix_Volume(channel, mixerVolume(effectsVolume_));
            handle = nextHandle_++;
            // After the counter wraps, 0 is skipped because it means failure to callers and an
            // empty channel in the table.
            if (nextHandle_ == 0) nextHandle_ = 1;
            // Overwrites the handle of the effect that last used this channel, which from then on
            // is unknown to channelOf().
            channelHandles_[static_cast<size_t>(channel)] = handle;
        } else {
            log("AudioEngine: can not play %s: %s", path.c_str(), Mix_GetError());
        }
    }
    // Reported last, unlike the other calls, because the handle is known only now; failed plays
    // are reported with 0.
    notify(AudioOp::PlayEffect, path, loop, handle);
    return handle;
}

int AudioEngine::channelOf(unsigned handle) const {
    // Without the test for 0, a search would match the first channel that has no handle.
    if (handle == 0 || !open_) return -1;
    auto it = std::find(channelHandles_.begin(), channelHandles_.end(), handle);
    return it == channelHandles_.end() ? -1 : static_cast<int>(it - channelHandles_.begin());
}

void AudioEngine::stopEffect(unsigned handle) {
    notify(AudioOp::StopEffect, "", false, handle);
    const int channel = channelOf(handle);
    if (channel < 0) return;
    channelHandles_[static_cast<size_t>(channel)] = 0;
    Mix_HaltChannel(channel);
}

void AudioEngine::stopAllEffects() {
    notify(AudioOp::StopAllEffects);
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelHandles_.begin(), channelHandles_.end(), 0);
}

bool AudioEngine::isEffectPlaying(unsigned handle) const {
    const int channel = channelOf(handle);
    // A finished effect keeps its table entry until the channel is reused, so the mixer has to be
    // asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    notify(AudioOp::PlayMusic, path, loop);
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("AudioEngine: music not found: %s", path.c_str());
        return;
    }
    if (!ensureOpen()) return;
    // A missing file has returned by now with the old track still playing; from here on that track
    // is gone, even if the new one fails to load.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        log("AudioEngine: can not load music %s: %s", fullPath.c_str(), Mix_GetError());
        return;
    }
    // Music counts plays where effects count repeats: 1 is once here, 0 is once there.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: can not play music %s: %s", fullPath.c_str(), Mix_GetError());
    }
}

void AudioEngine::pauseBackgroundMusic() {
    notify(AudioOp::PauseMusic);
    if (open_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    notify(AudioOp::ResumeMusic);
    if (open_) Mix_ResumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    notify(AudioOp::StopMusic);
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as playing, hence the separate test.
    return open_ && music_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before the report, so for 1.5 the observer sees 1.0, the value stored.
    musicVolume_ = clampVolume(volume);
    notify(AudioOp::SetMusicVolume, "", false, 0, musicVolume_);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    notify(AudioOp::SetEffectsVolume, "", false, 0, effectsVolume_);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

AudioEngine::~AudioEngine() {
    observer_ = {}; // whatever it points at may be gone by now
    shutdown();
}

void AudioEngine::shutdown() {
    notify(AudioOp::Shutdown);
    // Cleared ahead of the early return, since a failed open leaves open_ false and would
    // otherwise never be retried.
    openFailed_ = false;
    if (!open_) return;
    // The loads use the device's format: they end before it closes.
    for (auto& entry : loading_)
        if (Mix_Chunk* chunk = entry.second.get()) Mix_FreeChunk(chunk);
    loading_.clear();
    // Playback stops before the chunks and music it reads from are freed, and those are freed
    // before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    chunks_.clear();
    // nextHandle_ is left running, so a handle from before the shutdown does not match an effect
    // played soon after reopening.
    channelHandles_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

} // namespace engine
