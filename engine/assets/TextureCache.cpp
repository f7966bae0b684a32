#include "assets/TextureCache.h"

#include <cstdlib>

#include "assets/ImageDecoder.h"
#include "assets/ResourcePath.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"

namespace engine {

namespace {

// A missing image still carries the name the code asked for, so dumps show what is missing.
Texture2D* namedEmptyTexture(const std::string& name) {
    Texture2D* texture = Texture2D::createWithSurface(nullptr);
    texture->setResourceName(name);
    return texture;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    // Never destroyed: registered objects must not be released during static destruction.
    static TextureCache* cache = new TextureCache();
    // But its loader is joined at exit, so no decode runs on while the process comes down (and
    // what it decoded ahead is freed).
    static const int joinedAtExit = std::atexit([] { cache->stopLoading(); });
    (void)joinedAtExit;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = resourcePath(name);
    if (path.empty()) {
        log("TextureCache: image not found: %s", name.c_str());
        return namedEmptyTexture(name);
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    std::optional<ImageLoader::Decoded> ahead = loader_.take(path);
    SDL_Surface* surface = ahead ? ahead->surface : loader_.decode(path);
    if (!surface) {
        log("TextureCache: cannot decode image: %s", path.c_str());
        return namedEmptyTexture(name);
    }
    Texture2D* texture = Texture2D::createWithSurface(surface);
    if (ahead && ahead->coverage) texture->setCoverage(*ahead->coverage);
    if (!ahead) decodedHere_.push_back(name);
    texture->setPath(path);
    texture->setResourceName(name);
    textures_[path] = texture;
    if (observer_) observer_(texture);
    return texture;
}

Texture2D* TextureCache::addImageData(const std::string& key, const void* data, size_t size) {
    if (auto found = textures_.find(key); !key.empty() && found != textures_.end())
        return found->second;
    SDL_Surface* surface = decodeImageData(data, size);
    if (!surface) {
        log("TextureCache: cannot decode image data: %s", key.c_str());
        return Texture2D::createWithSurface(nullptr);
    }
    Texture2D* texture = Texture2D::createWithSurface(surface);
    if (!key.empty()) textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& nameOrKey) const {
    if (auto found = textures_.find(nameOrKey); found != textures_.end()) return found->second;
    const std::string path = resourcePath(nameOrKey);
    if (auto found = textures_.find(path); !path.empty() && found != textures_.end())
        return found->second;
    return nullptr;
}

void TextureCache::addImageAsync(const std::string& name,
                                 std::function<void(Texture2D*)> callback) {
    const std::string path = resourcePath(name);
    if (!path.empty() && textures_.count(path) == 0) loader_.request(path);
    if (!callback) return;
    MainThreadQueue::instance().post(
        [name, callback = std::move(callback)] { callback(getInstance()->addImage(name)); });
}

void TextureCache::preloadImages(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        addImageAsync(name);
}

void TextureCache::waitForPreloads() {
    loader_.waitIdle();
}

void TextureCache::stopLoading() {
    loader_.stop();
}

void TextureCache::removeAllTextures() {
    loader_.stop();
    textures_.clear();
    decodedHere_.clear();
}

} // namespace engine
