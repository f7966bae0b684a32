#pragma once
// An RGBA picture drawn with anti-aliased shapes and words. Pixel coordinates, y down.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace assets {

struct Colour {
    uint8_t r, g, b, a;
};
// 0xRRGGBB with an alpha.
Colour rgb(uint32_t hex, uint8_t alpha = 255);
// Blend of two colours, t = 0 gives a, 1 gives b.
Colour mix(Colour a, Colour b, float t);
Colour lighter(Colour c, float amount);
Colour darker(Colour c, float amount);

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return surface_ != nullptr; }

    void verticalGradient(Colour top, Colour bottom);
    void fillEllipse(float cx, float cy, float rx, float ry, Colour colour);
    void fillCircle(float cx, float cy, float r, Colour colour) {
        fillEllipse(cx, cy, r, r, colour);
    }
    // An ellipse whose alpha fades to nothing over its outer `feather` points (glows, sheens).
    void fillSoftEllipse(float cx, float cy, float rx, float ry, float feather, Colour colour);
    void ring(float cx, float cy, float r, float thickness, Colour colour);
    void fillRoundRect(float x, float y, float w, float h, float radius, Colour colour);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                         Colour colour);
    void line(Point a, Point b, float thickness, Colour colour);
    void fillPolygon(const std::vector<Point>& points, Colour colour);
    // Makes an ellipse transparent again (holes in hair, windows in frames).
    void eraseEllipse(float cx, float cy, float rx, float ry);
    void eraseRoundRect(float x, float y, float w, float h, float radius);
    void eraseSoftEllipse(float cx, float cy, float rx, float ry, float feather);
    // A word centred on (cx, cy); shrunk until it fits maxWidth.
    void text(const std::string& words, float cx, float cy, int size, Colour colour,
              float maxWidth = 0.f);
    // The size text() would use: `size`, shrunk until the words fit maxWidth.
    static int fittingSize(const std::string& words, int size, float maxWidth);

    // Both write the picture with its clear pixels coloured after their neighbours
    // (AlphaBleed.h); the canvas itself keeps them as drawn.
    bool savePng(const std::string& path) const;
    std::vector<unsigned char> encodePng() const;

    // The font used by text(); set once before drawing.
    static void setFontFile(const std::string& path);
    static void closeFonts();

private:
    template <typename Coverage>
    void paint(float x0, float y0, float x1, float y1, Colour colour, Coverage coverage);
    template <typename Coverage>
    void erase(float x0, float y0, float x1, float y1, Coverage coverage);
    void blendPixel(int x, int y, Colour colour, float coverage);
    // A copy to encode (the caller frees it); null when there is no picture.
    SDL_Surface* bledCopy() const;

    int width_;
    int height_;
    SDL_Surface* surface_;
};

} // namespace assets
