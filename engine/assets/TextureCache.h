#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/ImageLoader.h"
#include "assets/Texture2D.h"
#include "core/RefPtr.h"

namespace engine {

// Decoded images by full path, kept while anything uses them (see removeUnusedTextures). Misses are
// not cached, so a file written later (a downloaded icon) loads on the next request. Images can be
// decoded ahead on a worker thread (addImageAsync, preloadImages); the textures are always made on
// the main thread, when the game asks for them, so nothing the game sees depends on how fast the
// worker was.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null: a missing or undecodable image gives a 0x0 texture and a log line, or, when the
    // pack's manifest lists it, a plain placeholder of its listed size (logged once). An image
    // still being decoded ahead is waited for (or decoded here if the worker has not reached it).
    Texture2D* addImage(const std::string& name);
    // Whether addImage(name) gives a picture, without decoding one on this thread when the file
    // is a whole PNG (isWholePngFile: a downloaded icon the saver wrote); any other file is
    // loaded (and kept) as addImage does, with its log lines.
    bool imageLoads(const std::string& name);
    // Starts decoding the image on the worker and, with a callback, hands the texture to it on
    // the main thread at the start of the next frame (MainThreadQueue), waiting for the decode
    // if it is not done by then: the same frame however fast the worker is. The callback gets
    // what addImage would; whoever it captures must outlive that frame.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback = nullptr);
    // Decodes these images ahead, for a scene about to be built; no callback.
    void preloadImages(const std::vector<std::string>& names);
    // Forgets images asked for ahead that the game has not taken: what is decoded is freed, what
    // is not yet is not decoded (a scene that asked for more than it used lets the rest go).
    void dropPreloads(const std::vector<std::string>& names);
    // Waits until every image asked for ahead is decoded (tests, benchmarks).
    void waitForPreloads();
    // Stops the worker: drops what it has not decoded yet and joins it (the engine's shutdown).
    void stopLoading();
    // Images asked for ahead and not made into textures yet; whether this one is.
    size_t preloadCount() const { return loader_.pendingCount(); }
    bool isPreloaded(const std::string& name) const;
    // Images addImage decoded on the calling thread because nobody asked for them ahead, in
    // order (each once while it stays cached).
    const std::vector<std::string>& decodedHere() const { return decodedHere_; }
    // Decodes encoded image bytes (PNG, JPEG, TIFF) and caches them under `key`.
    Texture2D* addImageData(const std::string& key, const void* data, size_t size);
    // Null when nothing is cached under the name (resolved) or key.
    Texture2D* getTextureForKey(const std::string& nameOrKey) const;

    // The SDL pixel format images are kept in, RGBA32 or ARGB8888 (default RGBA32): a renderer
    // whose uploads copy images in its own format asks for that, and the conversion happens
    // with the decode, on the worker for images asked for ahead.
    void setImageFormat(uint32_t sdlFormat) { loader_.setFormat(sdlFormat); }
    uint32_t imageFormat() const { return loader_.format(); }

    // Sees every texture the cache makes, as it is made (the renderer uploads them ahead). Empty:
    // none.
    void setTextureObserver(std::function<void(Texture2D*)> observer) {
        observer_ = std::move(observer);
    }
    // Hands the observer a texture made outside the cache (a label's text), uploaded ahead too.
    void announce(Texture2D* texture) {
        if (observer_ && texture) observer_(texture);
    }

    // Releases the images nothing but the cache holds (the engine's view does so whenever a
    // scene has gone) and returns how many went; one asked for again is decoded again. The
    // placeholders of missing images stay, so each is logged once.
    size_t removeUnusedTextures();
    // Also stops the worker and drops what it decoded ahead.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    Texture2D* missingImage(const std::string& name, const char* why);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    ImageLoader loader_;
    std::vector<std::string> decodedHere_;
    std::function<void(Texture2D*)> observer_;
};

} // namespace engine
