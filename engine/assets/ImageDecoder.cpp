#include "assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

void initOnce() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
        return true;
    }();
    (void)done;
}

SDL_Surface* toRgba(SDL_Surface* decoded) {
    return convertedTo(decoded, SDL_PIXELFORMAT_RGBA32);
}

} // namespace

SDL_Surface* convertedTo(SDL_Surface* image, uint32_t sdlFormat) {
    if (!image || image->format->format == sdlFormat) return image;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, sdlFormat, 0);
    SDL_FreeSurface(image);
    return converted;
}

SDL_Surface* decodeImageFile(const std::string& fullPath) {
    initOnce();
    return toRgba(IMG_Load(fullPath.c_str()));
}

SDL_Surface* decodeImageData(const void* data, size_t size) {
    if (!data || size == 0) return nullptr;
    initOnce();
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    return toRgba(stream ? IMG_Load_RW(stream, 1) : nullptr);
}

} // namespace engine
