#pragma once

#include <SDL.h>

#include "core/Geometry.h"

namespace engine {

// What SDL's blended fill does to the pixels of an ARGB8888 surface inside rect (every channel of
// the pixel times 255 - alpha, divided by 255, plus the colour premultiplied), in a loop the
// compiler vectorises: a screen-sized translucent fill (a camera flash, a fade) is the busiest
// thing some frames draw. rect must lie inside the surface.
void blendFillArgb(SDL_Surface* surface, const SDL_Rect& rect, Color4B colour);

} // namespace engine
