/*
 * Trims an unscaled copy to the image, then the clip to the frame, then each to the other, so the
 * single conversion at the end stays inside both pixel buffers.
 */
#include "OpaqueCopy.h"

#include <cstdint>

namespace engine {

void copyOpaqueImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const SDL_Rect& source, int x, int y) {
    SDL_Rect inImage{0, 0, image->w, image->h};
    SDL_Rect from;
    if (!SDL_IntersectRect(&source, &inImage, &from)) return;
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&clip, &bounds, &shown)) return;
    const SDL_Rect to{x + from.x - source.x, y + from.y - source.y, from.w, from.h};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&to, &shown, &drawn)) return;
    // Whatever the clip cuts off at the left or top is skipped in the image too: with from.x 0,
    // to.x -3 and drawn.x 0, sx is 3.
    const int sx = from.x + drawn.x - to.x, sy = from.y + drawn.y - to.y;
    const auto* texels = static_cast<const uint8_t*>(image->pixels) + sy * image->pitch + sx * 4;
    auto* pixels = static_cast<uint8_t*>(frame->pixels) + drawn.y * frame->pitch + drawn.x * 4;
    // The same format is a copy of rows; RGBA32 texels are reordered on the way.
    SDL_ConvertPixels(drawn.w, drawn.h, image->format->format, texels, image->pitch,
                      frame->format->format, pixels, frame->pitch);
}

} // namespace engine
