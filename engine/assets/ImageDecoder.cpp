#include "assets/ImageDecoder.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "assets/BoundedImage.h"
#include "core/Log.h"

namespace engine {
namespace {

// The pack's images meet the check downloaded icons meet: only PNG, JPEG or TIFF, and a header
// that declares more than this is refused before any pixel buffer exists (the pack's largest
// image is a 1024-point background).
constexpr int kLargestSide = 4096;
// No image of that size needs more bytes than this.
constexpr off_t kLargestFile = 64 << 20;

SDL_Surface* decodeBounded(const void* data, size_t size, const char* name) {
    const BoundedImage image = decodeBoundedImage(data, size, kLargestSide, kLargestSide);
    switch (image.outcome) {
    case BoundedImage::Outcome::Decoded:
        return image.surface;
    case BoundedImage::Outcome::TooLarge:
        log("ImageDecoder: %s declares %d x %d, more than %d x %d: refused", name, image.width,
            image.height, kLargestSide, kLargestSide);
        break;
    case BoundedImage::Outcome::NotAccepted:
        log("ImageDecoder: %s is not a PNG, JPEG or TIFF image", name);
        break;
    case BoundedImage::Outcome::Refused:
        log("ImageDecoder: %s refused: %s", name, image.refusal.c_str());
        break;
    case BoundedImage::Outcome::Broken:
        break; // the caller says it cannot be decoded
    }
    return nullptr;
}

} // namespace

SDL_Surface* convertedTo(SDL_Surface* image, uint32_t sdlFormat) {
    if (!image || image->format->format == sdlFormat) return image;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, sdlFormat, 0);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* decodeImageFile(const std::string& fullPath) {
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    if (info.st_size > kLargestFile) {
        log("ImageDecoder: %s is %lld bytes, more than an image may be: refused", fullPath.c_str(),
            static_cast<long long>(info.st_size));
        return nullptr;
    }
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return nullptr;
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return decodeBounded(bytes.data(), read, fullPath.c_str());
}

SDL_Surface* decodeImageData(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    return decodeBounded(data, size, "image data");
}

} // namespace engine
