#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderBackend.h"

namespace engine {

struct TextureSlot;

// SDL's 2D renderer API does the drawing of both the window's GPU renderers and the offscreen
// software one; a backend built on it says how its frame is made and overrides the few draws it
// does better itself.
class SdlBackend : public RenderBackend {
public:
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void beginFrame(Color4B clear) override;
    void finishFrame() override;
    void present() override;
    bool drawTexture(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                     const AffineTransform& world, Color4B tint, BlendMode blend) override;
    bool drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour) override;
    bool drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                       int indexCount, BlendMode blend) override;
    void setClip(const Rect* worldRect) override;
    void uploadAhead(Texture2D* texture) override { prepare(texture); }
    std::string driver() const override;

protected:
    SdlBackend(SDL_Renderer* renderer, int width, int height);

    // Makes the texture ready to draw, false when it cannot be: uploads it, or, for a backend
    // that draws images from their own pixels, only sees that they are there.
    virtual bool prepare(Texture2D* texture) { return uploaded(texture) != nullptr; }
    // A new upload of the image, in the draw format.
    virtual SDL_Texture* createUpload(SDL_Surface* image);
    // Whether an image's decoded pixels stay once uploaded: a GPU backend that never reads them
    // again lets those that can be decoded again go, so each image is held once.
    virtual bool keepsImages() const { return true; }
    // An upright fill of frame pixels (y down), drawn better than SDL would; false leaves it to
    // SDL.
    virtual bool fill(const SDL_FRect& rect, Color4B colour);
    // An image (its visible part), drawn better than SDL would; false leaves it to SDL.
    virtual bool drawOwnImage(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                              const AffineTransform& world, Color4B tint, BlendMode blend);

    // The renderer's copy of the texture, uploaded the first time this renderer uses it.
    SDL_Texture* uploaded(Texture2D* texture);
    // The texture's slot, taken over by this renderer if an earlier one held it (its copy goes).
    TextureSlot& ownSlot(Texture2D* texture);
    // Re-applies the clip in force (after the render target changed).
    void applyClip();
    // The textures' uploads go, then the SDL renderer: called by a backend's destructor before it
    // frees what the renderer draws into.
    void release();

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Expires with the renderer, so textures freed later do not touch a destroyed SDL renderer.
    std::shared_ptr<void> owned(SDL_Texture* sdlTexture);
    bool submit(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                int indexCount, BlendMode blend, bool blitted);
    // The same with the texture's upload already at hand.
    bool submitUploaded(Texture2D* texture, SDL_Texture* sdlTexture, const Vertex* vertices,
                        int count, const int* indices, int indexCount, BlendMode blend,
                        bool blitted);
    // Draws a turned image as one rotated copy; false when the transform does not allow it.
    bool turnedCopy(SDL_Texture* sdlTexture, const Rect& sourcePixels, const Rect& localRect,
                    const AffineTransform& world, Color4B tint, BlendMode blend);

    SDL_Renderer* renderer_ = nullptr;
    uint64_t id_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int width_ = 0, height_ = 0;
    bool clipped_ = false;
    Rect clip_;
    std::vector<SDL_Vertex> vertices_; // scratch, reused every call
    std::vector<SDL_Vertex> pieces_;   // scratch for subdivided triangles
};

// A window of SDL's, a renderer on it and a target texture of the frame size.
struct WindowTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
};

// What the window is made with; the renderer is `makeRenderer`'s (null when it cannot be had).
struct WindowRequest {
    std::string title;
    SDL_Rect place; // position and size
    Uint32 flags = 0;
    int frameWidth = 0, frameHeight = 0;
    std::function<SDL_Renderer*(SDL_Window*)> makeRenderer;
};

// Starts SDL's video and makes the three; all null, with the log line "Renderer: no `what` on
// the <name> video driver: SDL's reason", when one of them cannot be had (what was made goes).
WindowTarget openWindowTarget(const WindowRequest& request, const std::string& what);

// A backend that draws every frame into a window's target texture and reads shots back from it
// (it lives on the GPU); how the frame reaches the window is the subclass's.
class WindowTargetBackend : public SdlBackend {
public:
    ~WindowTargetBackend() override;
    void beginFrame(Color4B clear) override;
    void readFrame(std::vector<Color4B>& rgba) override;
    uint32_t copyFrame(std::vector<uint32_t>& pixels) override;

protected:
    WindowTargetBackend(const WindowTarget& parts, int width, int height);
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Texture* target() const { return target_; }

private:
    // The frame's rows, top first, unpadded RGBA bytes.
    void readTargetInto(void* pixels);

    SDL_Window* window_;
    SDL_Texture* target_;
};

// SDL's software blitters blend and modulate ARGB8888 onto ARGB8888 about a quarter faster than
// RGBA, so the offscreen frame and every upload use it; readFrame hands back RGBA.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;

inline uint32_t packed(Color4B c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// The texture's slot, made on its first use by a renderer.
TextureSlot& slotOf(Texture2D* texture);

} // namespace engine
