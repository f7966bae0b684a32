/*
 * Exercises the splitting of large triangles and the size limit that goes with it. The cases pass
 * small vertex arrays, with and without indices, to subdivideLargeTriangles and read the output as
 * a flat list, three vertices to a triangle. Sizes are doubled areas throughout, so a right
 * triangle counts as the plain product of its legs.
 */
#include <gtest/gtest.h>

#include "TriangleSubdivision.h"

using namespace engine;

namespace {

SDL_Vertex vertex(float x, float y, float u, float v, Uint8 red) {
    SDL_Vertex out;
    out.position = {x, y};
    out.tex_coord = {u, v};
    out.color = {red, 0, 0, 255};
    return out;
}

} // namespace

TEST(TriangleSubdivision, SmallTrianglesPassUntouched) {
    const SDL_Vertex quad[4] = {vertex(0, 0, 0, 0, 0), vertex(10, 0, 1, 0, 0),
                                vertex(10, 10, 1, 1, 0), vertex(0, 10, 0, 1, 0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // One vertex is already in the list, so clearing it or appending to it would change the size
    // checked below.
    std::vector<SDL_Vertex> out{vertex(1, 2, 3, 4, 5)};
    EXPECT_FALSE(subdivideLargeTriangles(quad, 4, indices, 6, 200, out));
    EXPECT_EQ(out.size(), 1u) << "left alone";
}

TEST(TriangleSubdivision, LargeTrianglesSplitIntoPiecesThatCoverTheSameArea) {
    // Red is twice x at all four corners, so one formula holds in both triangles.
    const SDL_Vertex quad[4] = {vertex(0, 0, 0, 0, 0), vertex(100, 0, 1, 0, 200),
                                vertex(100, 100, 1, 1, 200), vertex(0, 100, 0, 1, 0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Each half has a doubled area of 100 * 100 = 10000, ten times this limit.
    const float limit = 1000;
    std::vector<SDL_Vertex> out;
    ASSERT_TRUE(subdivideLargeTriangles(quad, 4, indices, 6, limit, out));
    ASSERT_EQ(out.size() % 3, 0u);
    float total = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const float area = doubledArea(out[i], out[i + 1], out[i + 2]);
        EXPECT_LE(area, limit);
        total += area;
        for (size_t k = i; k < i + 3; ++k) {
            // Texture coordinates and colour follow the position linearly across the quad.
            EXPECT_FLOAT_EQ(out[k].tex_coord.x, out[k].position.x / 100);
            EXPECT_FLOAT_EQ(out[k].tex_coord.y, out[k].position.y / 100);
            EXPECT_NEAR(out[k].color.r, 2 * out[k].position.x, 1.0);
        }
    }
    // Gaps or overlaps between pieces would move the sum away from 20000.
    EXPECT_FLOAT_EQ(total, 2 * 100 * 100);
}

TEST(TriangleSubdivision, UnindexedListsAndBadIndicesAreHandled) {
    const SDL_Vertex tri[3] = {vertex(0, 0, 0, 0, 0), vertex(400, 0, 1, 0, 0),
                               vertex(0, 400, 0, 1, 0)};
    std::vector<SDL_Vertex> out;
    EXPECT_TRUE(subdivideLargeTriangles(tri, 3, nullptr, 0, 10000, out));
    EXPECT_GT(out.size(), 3u);
    const int bad[6] = {0, 1, 2, 0, 7, -1};
    // The list still holds the first call's pieces; the total below is 160000 only if this call
    // replaces them.
    EXPECT_TRUE(subdivideLargeTriangles(tri, 3, bad, 6, 10000, out));
    float total = 0;
    for (size_t i = 0; i < out.size(); i += 3)
        total += doubledArea(out[i], out[i + 1], out[i + 2]);
    EXPECT_FLOAT_EQ(total, 400 * 400) << "the triangle with an index out of range is dropped";
}

TEST(TriangleSubdivision, SafeAreaShrinksWithTheTextureSide) {
    EXPECT_GT(largestSafeDoubledArea(512), largestSafeDoubledArea(1024));
    EXPECT_EQ(largestSafeDoubledArea(0), largestSafeDoubledArea(256));
    // A 1024 texel image crashed at a doubled area of 2^19.
    EXPECT_LT(largestSafeDoubledArea(1024), float(1 << 19));
}
