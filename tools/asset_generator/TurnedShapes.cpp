/*
 * Draws ellipses at any angle by tracing a 48-point outline along two perpendicular unit vectors
 * and filling it as a polygon.
 */
#include "PaintKit.h"

#include <cmath>

namespace assets {

Point offset(Point p, Point direction, float distance) {
    return {p.x + direction.x * distance, p.y + direction.y * distance};
}

// Sine is negated because canvas y grows downward: a quarter turn gives (0, -1), pointing up.
Point turned(float angle) {
    return {std::cos(angle), -std::sin(angle)};
}

void fillTurnedEllipse(Canvas& c, Point centre, float a, float b, float angle, Colour colour) {
    const Point along = turned(angle), across = {-along.y, along.x};
    std::vector<Point> outline;
    for (int i = 0; i < 48; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / 48.f;
        outline.push_back(offset(offset(centre, along, a * std::cos(t)), across, b * std::sin(t)));
    }
    c.fillPolygon(outline, colour);
}

} // namespace assets
