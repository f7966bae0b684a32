#include "AheadUploads.h"

#include <algorithm>

namespace engine {

void AheadUploads::dropUnused() {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const Entry& e) { return e.texture->referenceCount() == 1; }),
                 queue_.end());
}

void AheadUploads::add(Texture2D* texture, uint64_t frame) {
    dropUnused();
    if (texture && texture->getSurface()) queue_.push_back({texture, frame});
}

void AheadUploads::run(uint64_t frame, const std::function<void(Texture2D*)>& upload) {
    dropUnused();
    int64_t pixels = 0;
    for (int images = 0; images < kImagesPerFrame && !queue_.empty(); ++images) {
        const Entry& next = queue_.front();
        if (next.frame >= frame) return;
        const int64_t size =
            int64_t(next.texture->getPixelsWide()) * int64_t(next.texture->getPixelsHigh());
        if (images > 0 && pixels + size > kPixelsPerFrame) return;
        pixels += size;
        upload(next.texture.get());
        queue_.pop_front();
    }
}

} // namespace engine
