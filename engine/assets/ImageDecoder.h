#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// PNG, JPEG and TIFF decoding into RGBA surfaces, without a window, bounded as downloaded icons
// are (a header that declares a huge picture is refused with a log line). Null on failure; the
// caller owns the surface.
SDL_Surface* decodeImageFile(const std::string& fullPath);
SDL_Surface* decodeImageData(const void* data, size_t size);

} // namespace engine
