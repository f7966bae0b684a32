#pragma once

#include <SDL.h>

namespace engine {

// Copies the source rectangle of an opaque RGBA32 or ARGB8888 image unscaled onto an ARGB8888
// frame, its top-left texel on frame pixel (x, y), inside the clip: what a GPU draws for an
// upright, unscaled, untinted opaque image on whole pixels. The image needs no copy of its own in
// the renderer for it.
void copyOpaqueImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const SDL_Rect& source, int x, int y);

} // namespace engine
