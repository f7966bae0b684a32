#include "BlendFill.h"

#include <cstdint>
#include <vector>

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3"))) // GCC vectorises only from -O3; clang does at -O2
#endif
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, Color4B colour) {
    const unsigned inva = 255u - colour.a;
    // Little-endian ARGB8888: blue, green, red, alpha in memory.
    // The colour channels come premultiplied, the alpha as it is: A = a + A (1 - a).
    const uint8_t add[4] = {uint8_t(colour.b * colour.a / 255), uint8_t(colour.g * colour.a / 255),
                            uint8_t(colour.r * colour.a / 255), colour.a};
    const int bytes = rect.w * 4;
    std::vector<uint8_t> pattern(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        pattern[static_cast<size_t>(i)] = add[i & 3];
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + rect.x * 4;
        for (int i = 0; i < bytes; ++i) {
            const unsigned scaled = row[i] * inva; // x / 255 for x <= 255 * 255, exactly
            row[i] = static_cast<uint8_t>(((scaled + 1 + (scaled >> 8)) >> 8) + pattern[i]);
        }
    }
}

} // namespace engine
