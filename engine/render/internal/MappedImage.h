#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/Geometry.h"

namespace engine {

// Draws the source rectangle (texels) of an RGBA32 or ARGB8888 image onto an ARGB8888 frame as a
// GPU draws a textured quad: sourceToFrame maps texel coordinates to frame pixels (y down); each
// frame pixel inside the clip whose centre maps back into the source rectangle takes the linearly
// filtered image at that point (edge texels repeated, texels beyond the rectangle seen as a GPU
// sees them), tinted (tint.a is the opacity) and blended normally or additively, rounded as an
// 8-bit framebuffer rounds. shownTiles (see below; may be null) lets runs of pixels that only see
// clear texels be skipped. drawRules() may turn filtering, placement between pixels or the
// rounding off.
void drawMappedImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const uint8_t* shownTiles, const Rect& source, AffineTransform sourceToFrame,
                     Color4B tint, bool additive);

// Which kTileSide-square tiles of an RGBA32 or ARGB8888 image, row by row, hold a texel that is not
// clear: a picture frame is mostly a clear middle.
constexpr int kTileSide = 16;
std::vector<uint8_t> shownTiles(const SDL_Surface* image);

} // namespace engine
