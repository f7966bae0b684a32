#pragma once

#include <vector>

#include <SDL.h>

namespace engine {

// SDL 2.26's software rasteriser overflows its integer texture interpolation on triangles whose
// doubled pixel area times the texture's larger side comes near 2^31, and then reads outside the
// texture. This is the doubled area a triangle may have for a texture of that size, with a
// factor of two to spare.
float largestSafeDoubledArea(int textureSide);

// Twice the area of the triangle a, b, c (always positive).
float doubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

// Splits every listed triangle (indices, or consecutive vertices without them) across its longest
// edge until each one's doubled area is at most limit, interpolating colour and texture
// coordinates. Writes a plain triangle list to out and returns true when anything was split;
// returns false and leaves out alone when every triangle was already small enough.
bool subdivideLargeTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount, float limit, std::vector<SDL_Vertex>& out);

} // namespace engine
