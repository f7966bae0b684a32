#include "assets/TextureCache.h"

#include <cstdlib>

#include <SDL.h>

#include "assets/ImageDecoder.h"
#include "assets/PackManifest.h"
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

// An image of the pack that is missing or damaged keeps the size its manifest lists, drawn plain
// grey: the layout and the tap targets built on its size stay where they belong. Null when the
// manifest does not know it.
SDL_Surface* placeholderFor(const std::string& name) {
    const PackFile* file = PackManifest::current().find(name);
    if (!file || file->width <= 0 || file->height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, file->width, file->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 190, 190, 190, 255));
    return surface;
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
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    const std::string path = resourcePath(name);
    if (path.empty()) return missingImage(name, "image not found");
    if (auto found = textures_.find(path); found != textures_.end()) return found->second;
    std::optional<ImageLoader::Decoded> ahead = loader_.take(path);
    SDL_Surface* surface = ahead ? ahead->surface : loader_.decode(path);
    if (!surface) return missingImage(name, "cannot decode image");
    Texture2D* texture = Texture2D::createWithSurface(surface);
    if (ahead && ahead->coverage) texture->setCoverage(*ahead->coverage);
    if (!ahead) decodedHere_.push_back(name);
    texture->setPath(path);
    texture->setResourceName(name);
    textures_[path] = texture;
    if (observer_) observer_(texture);
    return texture;
}

bool TextureCache::imageLoads(const std::string& name) {
    if (const Texture2D* cached = getTextureForKey(name)) return !cached->isEmpty();
    const std::string path = resourcePath(name);
    if (!path.empty() && isWholePngFile(path)) return true;
    return !addImage(name)->isEmpty();
}

// A placeholder is kept under the name asked for, so it is logged once and a file that comes
// back later is not looked for again; what the manifest does not list stays uncached.
Texture2D* TextureCache::missingImage(const std::string& name, const char* why) {
    SDL_Surface* placeholder = placeholderFor(name);
    if (!placeholder) {
        log("TextureCache: %s: %s", why, name.c_str());
        return namedEmptyTexture(name);
    }
    log("TextureCache: %s: %s; drawn as a %d x %d placeholder", why, name.c_str(), placeholder->w,
        placeholder->h);
    Texture2D* texture = Texture2D::createWithSurface(placeholder);
    texture->setResourceName(name);
    textures_[name] = texture;
    return texture;
}

Texture2D* TextureCache::addImageData(const std::string& key, const void* data, size_t size) {
    // An empty key is neither looked up nor stored, so each such call decodes afresh.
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
    // The raw key is tried first, which finds addImageData entries that name no file; only then is
    // it resolved as a resource name.
    if (auto found = textures_.find(nameOrKey); found != textures_.end()) return found->second;
    const std::string path = resourcePath(nameOrKey);
    if (auto found = textures_.find(path); !path.empty() && found != textures_.end())
        return found->second;
    return nullptr;
}

void TextureCache::addImageAsync(const std::string& name,
                                 std::function<void(Texture2D*)> callback) {
    const std::string path = resourcePath(name);
    // Cached images need no decode, and unresolved names are left for addImage to report if there
    // is a callback.
    if (!path.empty() && textures_.count(path) == 0) loader_.request(path);
    if (!callback) return;
    // Posted even when the texture is already cached, so the callback never runs inside this call.
    // The name is captured by value and resolved again when the task runs.
    MainThreadQueue::instance().post(
        [name, callback = std::move(callback)] { callback(getInstance()->addImage(name)); });
}

void TextureCache::preloadImages(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        addImageAsync(name);
}

bool TextureCache::isPreloaded(const std::string& name) const {
    const std::string path = resourcePath(name);
    return !path.empty() && loader_.has(path);
}

void TextureCache::dropPreloads(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = resourcePath(name);
        if (!path.empty()) loader_.drop(path);
    }
}

void TextureCache::waitForPreloads() {
    loader_.waitIdle();
}

void TextureCache::stopLoading() {
    loader_.stop();
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    int64_t pixels = 0;
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        Texture2D* texture = entry->second;
        const bool placeholder =
            texture->getPath().empty() && entry->first == texture->getResourceName();
        if (texture->referenceCount() > 1 || placeholder) {
            ++entry;
            continue;
        }
        pixels += int64_t(texture->getPixelsWide()) * texture->getPixelsHigh();
        ++removed;
        entry = textures_.erase(entry);
    }
    if (removed > 0) {
        log("TextureCache: released %zu images nothing uses any more (%.1f MB)", removed,
            static_cast<double>(pixels) * 4 / (1 << 20));
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    loader_.stop();
    textures_.clear();
    decodedHere_.clear();
}

} // namespace engine
