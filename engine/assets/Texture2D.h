#pragma once

#include <memory>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"

struct SDL_Surface;

namespace engine {

struct TextureSlot;

// Which pixels of an image show: the renderer copies opaque images instead of blending them and
// skips the clear border around the rest.
struct ImageCoverage {
    // Every pixel has full alpha.
    bool opaque = false;
    // The smallest rectangle holding every pixel that is not fully transparent (from the top-left
    // corner; all zero when nothing shows).
    int x = 0, y = 0, w = 0, h = 0;
};

// A decoded image held as an RGBA32 or ARGB8888 surface; a GPU renderer uploads it on first use,
// the offscreen one draws from it.
class Texture2D : public Ref {
public:
    // Takes ownership of the surface (kept in RGBA32 or ARGB8888, converted to RGBA32 from any
    // other format); null gives a 0x0 texture.
    // `pixelsPerPoint` 0 follows the director's content scale factor (images); text rendered at
    // its final size passes 1.
    static Texture2D* createWithSurface(SDL_Surface* surface, float pixelsPerPoint = 0);
    ~Texture2D() override;

    SDL_Surface* getSurface() const { return surface_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Pixel size divided by the pixels per point.
    Size getContentSize() const;
    float getPixelsPerPoint() const;

    // The file it was loaded from ("" when made in memory).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The name the code loaded it by (as given to Sprite::create), for dumps.
    const std::string& getResourceName() const { return resourceName_; }
    void setResourceName(const std::string& name) { resourceName_ = name; }

    // Measured on first use, unless the image loader measured it ahead.
    const ImageCoverage& coverage();
    void setCoverage(const ImageCoverage& coverage);

private:
    // The renderer's way in (render/internal/TextureAccess.h): its upload, and the pixels it lets
    // go.
    friend struct TextureAccess;
    // Once a GPU holds the image: the decoded pixels go when they can be decoded
    // again from the file (an image made in memory keeps them; false then).
    bool dropPixels();
    // The pixels back from the file after dropPixels (a new renderer uploads again, say after
    // the surface was lost); false, with a log line, when the file cannot be decoded any more.
    bool restorePixels();
    bool pixelsDropped() const { return dropped_; }

    Texture2D() = default;
    SDL_Surface* surface_ = nullptr;
    bool dropped_ = false; // surface_ went after the upload; the file has the pixels
    int width_ = 0, height_ = 0;
    float pixelsPerPoint_ = 0;
    std::string path_;
    std::string resourceName_;
    ImageCoverage coverage_;
    bool coverageKnown_ = false;
    std::shared_ptr<TextureSlot> slot_; // the renderer's upload: made, read and filled by it alone
};

} // namespace engine
