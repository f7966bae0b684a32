#pragma once

#include "assets/Texture2D.h"

struct SDL_Surface;

namespace engine {

// Scans the surface; surfaces other than RGBA32 count as wholly visible and not opaque. Safe on
// any thread (the image loader measures what it decodes).
ImageCoverage measureCoverage(const SDL_Surface* surface);

} // namespace engine
