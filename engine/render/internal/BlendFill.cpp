#include "BlendFill.h"

#include <cstdint>
#include <vector>

#include "DrawRules.h"

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3"))) // GCC vectorises only from -O3; clang does at -O2
#endif
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, Color4B colour) {
    const unsigned inva = 255u - colour.a;
    const auto keep = static_cast<uint16_t>(inva);
    // Little-endian ARGB8888: blue, green, red, alpha in memory; the alpha's source weighs 255.
    const uint16_t add[4] = {uint16_t(colour.b * colour.a), uint16_t(colour.g * colour.a),
                             uint16_t(colour.r * colour.a), uint16_t(255 * colour.a)};
    // Without a GPU's rounding, as SDL blends: the colour premultiplied and the frame's share
    // each truncated.
    const bool rounded = drawRules().gpuRounding;
    const int bytes = rect.w * 4;
    std::vector<uint16_t> pattern(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        pattern[static_cast<size_t>(i)] = rounded ? add[i & 3] : uint16_t(add[i & 3] / 255);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + rect.x * 4;
        if (!rounded) {
            for (int i = 0; i < bytes; ++i) {
                const unsigned kept = row[i] * inva; // x / 255 rounded down, exactly
                row[i] = static_cast<uint8_t>(((kept + 1 + (kept >> 8)) >> 8) + pattern[size_t(i)]);
            }
            continue;
        }
        for (int i = 0; i < bytes; ++i) {
            // x / 255 rounded to nearest, exactly for x <= 255 * 255: in 16 bits, which the
            // compiler vectorises twice as wide as the ints C would reckon in.
            const auto x = static_cast<uint16_t>(row[i] * keep + pattern[size_t(i)] + 128);
            row[i] = static_cast<uint8_t>(static_cast<uint16_t>(x + (x >> 8)) >> 8);
        }
    }
}

} // namespace engine
