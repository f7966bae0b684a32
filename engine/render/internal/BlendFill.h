#pragma once

#include <SDL.h>

#include "core/Geometry.h"

namespace engine {

// A translucent colour over the pixels of an ARGB8888 surface inside rect with a GPU's blend
// arithmetic (c = s a + d (1 - a) per channel, A = a + A (1 - a), each rounded once to nearest),
// in a loop the compiler vectorises: a screen-sized translucent fill (a camera flash, a fade) is
// the busiest thing some frames draw. rect must lie inside the surface.
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, Color4B colour);

} // namespace engine
