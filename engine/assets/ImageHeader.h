#pragma once

#include <cstddef>

namespace engine {

// The pixel size a PNG, JPEG or TIFF file declares in its header, read without decoding, so a
// caller can refuse an image too large to decode before any pixel memory is taken. False for
// other data or a header that is cut short or broken.
bool readImageSize(const void* data, size_t size, int& width, int& height);

} // namespace engine
