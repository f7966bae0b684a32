/*
 * Cuts triangles that are too large for the rasteriser into smaller ones covering the same area. A
 * first pass only looks for an oversized triangle, so a list without one costs no copying. If one
 * is found, a second pass sends the triangles through a recursive halving that appends the pieces
 * to the output, with indices already resolved.
 */
#include "TriangleSubdivision.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The sum is an int, so 255 + 255 does not wrap; halves round up, so 10 and 13 give 12.
Uint8 mix(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a + b + 1) / 2);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    return m;
}

float squaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = b.position.x - a.position.x, dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

struct Triangle {
    SDL_Vertex v[3];
};

// Each split halves the area, so a bounded depth keeps a degenerate or huge input finite.
constexpr int kMaxDepth = 24;

void split(const Triangle& t, float limit, int depth, std::vector<SDL_Vertex>& out) {
    // A triangle of four times the limit is halved twice and leaves four pieces. At the depth cap
    // a piece is emitted whatever its area.
    if (depth >= kMaxDepth || doubledArea(t.v[0], t.v[1], t.v[2]) <= limit) {
        out.insert(out.end(), t.v, t.v + 3);
        return;
    }
    // Edge i runs from corner i to the next, wrapping at 2; on a tie the first edge stays chosen.
    int edge = 0;
    for (int i = 1; i < 3; ++i) {
        if (squaredLength(t.v[i], t.v[(i + 1) % 3]) > squaredLength(t.v[edge], t.v[(edge + 1) % 3]))
            edge = i;
    }
    const SDL_Vertex& a = t.v[edge];
    const SDL_Vertex& b = t.v[(edge + 1) % 3];
    const SDL_Vertex& opposite = t.v[(edge + 2) % 3];
    const SDL_Vertex m = midpoint(a, b);
    // Both halves keep the corner order of the parent, and with it the winding.
    split(Triangle{{a, m, opposite}}, limit, depth + 1, out);
    split(Triangle{{m, b, opposite}}, limit, depth + 1, out);
}

} // namespace

float largestSafeDoubledArea(int textureSide) {
    // 2^28 over the side: 1024 gives 262144. Sides below 256 count as 256, which caps the result
    // at 1048576.
    return static_cast<float>(1 << 28) / static_cast<float>(std::max(textureSide, 256));
}

float doubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

bool subdivideLargeTriangles(const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount, float limit, std::vector<SDL_Vertex>& out) {
    const int corners = indices ? indexCount : count;
    auto corner = [&](int i) -> const SDL_Vertex* {
        const int index = indices ? indices[i] : i;
        // An index out of range gives null, and both passes skip a triangle with such a corner.
        return index >= 0 && index < count ? &vertices[index] : nullptr;
    };
    bool anyLarge = false;
    for (int i = 0; i + 2 < corners && !anyLarge; i += 3) {
        const SDL_Vertex *a = corner(i), *b = corner(i + 1), *c = corner(i + 2);
        anyLarge = a && b && c && doubledArea(*a, *b, *c) > limit;
    }
    if (!anyLarge) return false;
    out.clear();
    for (int i = 0; i + 2 < corners; i += 3) {
        const SDL_Vertex *a = corner(i), *b = corner(i + 1), *c = corner(i + 2);
        if (a && b && c) split(Triangle{{*a, *b, *c}}, limit, 0, out);
    }
    return true;
}

} // namespace engine
