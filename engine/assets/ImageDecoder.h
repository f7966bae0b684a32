#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

// PNG, JPEG and TIFF decoding into RGBA surfaces, without a window, bounded as downloaded icons
// are (a header that declares a huge picture is refused with a log line). Null on failure; the
// caller owns the surface.
SDL_Surface* decodeImageFile(const std::string& fullPath);
SDL_Surface* decodeImageData(const void* data, size_t size);
// Whether the file is a PNG within those bounds written whole, told from its first chunk (the
// signature and an intact header of a sane picture) and its last (IEND at the very end) without
// decoding it: a file written atomically in full (a saved icon) then decodes, and a missing,
// cut short or foreign one does not pass.
bool isWholePngFile(const std::string& fullPath);
// The image in an SDL pixel format (RGBA32 or ARGB8888: the two a texture keeps), freeing the one
// given unless it is already in it. Null for null or when the conversion fails.
SDL_Surface* convertedTo(SDL_Surface* image, uint32_t sdlFormat);

} // namespace engine
