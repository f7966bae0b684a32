// libFuzzer target: arbitrary bytes as a downloaded icon's header. The size probe must never
// read past the data, and a size it reports is positive.
#include <cstdint>
#include <cstdlib>

#include "assets/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    if (engine::readImageSize(data, size, width, height) && (width <= 0 || height <= 0))
        std::abort();
    return 0;
}
