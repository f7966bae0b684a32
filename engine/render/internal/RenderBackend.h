#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "render/Renderer.h"

struct SDL_Window;

namespace engine {

class Texture2D;

// What a backend draws with, behind the Renderer: the Renderer keeps the frame's bookkeeping (the
// clip stack, the draw call count, the screenshots) and hands each draw here in world points.
// A draw returns whether it issued a draw call (false: nothing to show, or it could not).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void beginFrame(Color4B clear) = 0;
    // Everything drawn is in the frame, ready to be read; present() then shows it.
    virtual void finishFrame() = 0;
    virtual void present() = 0;

    virtual bool drawTexture(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                             const AffineTransform& world, Color4B tint, BlendMode blend) = 0;
    virtual bool drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour) = 0;
    virtual bool drawTriangles(Texture2D* texture, const Vertex* vertices, int count,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // The clip in force, a world rectangle (may be empty: nothing drawn); null: none.
    virtual void setClip(const Rect* worldRect) = 0;

    // The frame so far, top row first, RGBA.
    virtual void readFrame(std::vector<Color4B>& rgba) = 0;
    // The frame as it is cheapest to copy for a shot: 32-bit pixels, rows top first, unpadded;
    // returns their SDL pixel format.
    virtual uint32_t copyFrame(std::vector<uint32_t>& pixels) = 0;

    virtual SDL_Window* window() const { return nullptr; }
    // Uploads the texture now if it is not (AheadUploads); a backend without uploads ignores it.
    virtual void uploadAhead(Texture2D* /*texture*/) {}
    // The name of the SDL render driver that draws ("software", "opengles2", ...).
    virtual std::string driver() const = 0;
};

// What a backend is asked to make.
struct FrameRequest {
    std::string title;
    int frameWidth = 0, frameHeight = 0;
    int windowWidth = 0, windowHeight = 0; // 0: the frame size
};

// Null, with a log line, when the backend cannot be had here. The Renderer's table of backends
// names each of these once.
std::unique_ptr<RenderBackend> makeWindowBackend(const FrameRequest& request);
std::unique_ptr<RenderBackend> makeOffscreenBackend(const FrameRequest& request);
std::unique_ptr<RenderBackend> makeGles2Backend(const FrameRequest& request);

} // namespace engine
