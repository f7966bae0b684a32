#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shots {

// An RGBA image, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// How far two pictures of the same moment lie apart, drawn by two renderers.
struct Difference {
    bool sameSize = false;
    double withinShare = 0;       // share of pixels whose every channel is within the tolerance
    double worstRegion = 0;       // largest gap of a channel's mean over one region, in levels
    int regionX = 0, regionY = 0; // that region's top left pixel
    int worstLevel = 0;           // largest gap of one channel of one pixel
};

// What "the same picture" allows: most pixels within a few levels, and no region whose mean moved
// (a whole-pixel shift of an edge passes the first alone, a tint that builds up passes the second).
struct Tolerance {
    int levels = 8;
    double share = 0.995;
    int regionSide = 32;
    double regionLevels = 2;
};

Difference compare(const Image& a, const Image& b, const Tolerance& tolerance = {});
bool passes(const Difference& difference, const Tolerance& tolerance = {});
// One line: share within, worst region and where.
std::string describe(const Difference& difference);

// A PNG as RGBA; an empty image, with a message in `error`, when it cannot be read.
Image loadPng(const std::string& path, std::string& error);

} // namespace shots
