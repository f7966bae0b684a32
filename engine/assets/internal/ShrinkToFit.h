#pragma once

struct SDL_Surface;

namespace engine {

// An RGBA32 picture larger than a `side` x `side` square, scaled down to fit it with its
// proportions kept: each new pixel the average of the pixels it covers, weighted by their alpha so
// transparent ones lend no colour. Null when it fits already (or `side` is not positive) or on
// failure; the caller owns the new surface.
SDL_Surface* shrinkToFit(const SDL_Surface* rgba, int side);

} // namespace engine
