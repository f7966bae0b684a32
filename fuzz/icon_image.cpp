// libFuzzer target: arbitrary bytes as a downloaded icon, through the whole icon path: the
// signature check, the format's own header read and size check, the decoding. An outcome must
// keep its promises: a surface only when decoded, of the size the header gave and within the
// bounds; a refused size beyond the bounds; a refusal with its reason. Run it with -rss_limit_mb
// and -malloc_limit_mb at the decode budget plus the picture, so a decode that keeps more fails.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "assets/BoundedImage.h"

namespace {

constexpr int kBound = 512; // the backend client's icon limit

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Outcome = engine::BoundedImage::Outcome;
    const engine::BoundedImage image = engine::decodeBoundedImage(data, size, kBound, kBound);
    switch (image.outcome) {
    case Outcome::Decoded:
        if (!image.surface || !image.format || image.surface->w != image.width ||
            image.surface->h != image.height || image.width <= 0 || image.height <= 0 ||
            image.width > kBound || image.height > kBound ||
            image.surface->format->format != SDL_PIXELFORMAT_RGBA32)
            std::abort();
        SDL_FreeSurface(image.surface);
        break;
    case Outcome::TooLarge:
        if (image.surface || !image.format || (image.width <= kBound && image.height <= kBound))
            std::abort();
        break;
    case Outcome::Refused:
        if (image.surface || !image.format || image.refusal.empty()) std::abort();
        break;
    case Outcome::NotAccepted:
    case Outcome::Broken:
        if (image.surface) std::abort();
        break;
    }
    return 0;
}
