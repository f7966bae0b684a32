#pragma once

#include <map>
#include <string>

#include "core/RefPtr.h"
#include "nodes/Texture2D.h"

namespace engine {

// Decoded images by full path. Misses are not cached, so a file written later (a downloaded
// icon) loads on the next request.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null: a missing or undecodable image gives a 0x0 texture and a log line.
    Texture2D* addImage(const std::string& name);
    // Decodes encoded image bytes (PNG, JPEG, TIFF) and caches them under `key`.
    Texture2D* addImageData(const std::string& key, const void* data, size_t size);
    // Null when nothing is cached under the name (resolved) or key.
    Texture2D* getTextureForKey(const std::string& nameOrKey) const;

    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
