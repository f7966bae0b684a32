#pragma once
// A pack image placed on the 768 x 1024 design screen with its centre at (cx, cy), y up, the way
// the scenes place their sprites; screen points are looked up in it.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace assets_test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Extent of the points an image covers, in screen points (y up).
struct Extent {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool empty = true;
};

class Placed {
public:
    Placed(const std::string& name, float cx, float cy);
    // An image from its file's bytes (one carried inside another file).
    Placed(const std::vector<unsigned char>& encoded, float cx, float cy);
    ~Placed();
    Placed(const Placed&) = delete;
    Placed& operator=(const Placed&) = delete;

    bool loaded() const { return rgba_ != nullptr; }
    // The pixel under a screen point; transparent outside the image.
    Rgba at(float x, float y) const;
    // Screen points the image covers with at least half opacity.
    bool covers(float x, float y) const { return at(x, y).a >= 128; }
    // Where its pixels of at least `alpha` lie.
    Extent extent(uint8_t alpha = 1) const;
    // Calls visit(x, y) with the screen point at the centre of each of its pixels.
    template <typename Visit> void forEachPoint(Visit visit) const {
        for (int row = 0; row < height(); ++row)
            for (int col = 0; col < width(); ++col)
                visit(left_ + col + 0.5f, top_ - row - 0.5f);
    }
    float left() const { return left_; }
    float top() const { return top_; }
    int width() const;
    int height() const;

private:
    void adopt(SDL_Surface* decoded, float cx, float cy);

    SDL_Surface* rgba_ = nullptr;
    float left_ = 0, top_ = 0;
};

} // namespace assets_test
