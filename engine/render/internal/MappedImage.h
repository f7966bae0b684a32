#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/Geometry.h"

namespace engine {

// Draws the source rectangle (texels) of an RGBA32 or ARGB8888 image onto an ARGB8888 frame, for
// images SDL's software renderer can only rotate whole or rasterise as triangles (turned, skewed,
// mirrored). sourceToFrame maps texel coordinates to frame pixels (y down); each frame pixel inside
// the clip whose centre maps back into the source rectangle takes its nearest texel, tinted (tint.a
// is the opacity) and blended normally or additively, as SDL blends a copy.
// shownTiles (see below; may be null) lets runs of pixels that only see clear texels be skipped.
void drawMappedImage(SDL_Surface* frame, const SDL_Rect& clip, const SDL_Surface* image,
                     const uint8_t* shownTiles, const Rect& source,
                     const AffineTransform& sourceToFrame, Color4B tint, bool additive);

// Which kTileSide-square tiles of an RGBA32 or ARGB8888 image, row by row, hold a texel that is not
// clear: a picture frame is mostly a clear middle.
constexpr int kTileSide = 16;
std::vector<uint8_t> shownTiles(const SDL_Surface* image);

} // namespace engine
