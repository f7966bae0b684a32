#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

struct SDL_Rect;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class ShotWriter;
class Texture2D;

enum class BlendMode { Normal, Additive };

struct Vertex {
    Vec2 position; // world points
    Color4B colour;
    Vec2 uv; // 0..1, ignored without a texture
};

// Draws the scene in world points (origin bottom left) onto a frame of the frame size in pixels,
// either in a window or offscreen. Nodes call it from draw(); the host brackets each frame.
class Renderer {
public:
    // A window whose drawable is scaled to windowWidth x windowHeight (0: the frame size).
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int frameWidth,
                                                  int frameHeight, int windowWidth = 0,
                                                  int windowHeight = 0);
    // An RGBA surface of the frame size; needs no display.
    static std::unique_ptr<Renderer> createOffscreen(int frameWidth, int frameHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void beginFrame(Color4B clear = {0, 0, 0, 255});
    void endFrame();

    void drawTexture(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                     const AffineTransform& world, Color4B tint,
                     BlendMode blend = BlendMode::Normal);
    void drawRect(const Rect& localRect, const AffineTransform& world, Color4B colour);
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                       int indexCount, BlendMode blend = BlendMode::Normal);

    // Clips are world rectangles; a pushed clip is intersected with the one in force.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Writes the last complete frame as PNG. Asked during a frame (the game's own photos), the
    // frame's pixels are copied when it ends and encoded and written on a worker thread (true
    // then means queued; a failure is logged); otherwise written before it returns.
    bool saveScreenshot(const std::string& path);
    // Waits until the shots asked during frames are on disk (also done when the renderer goes).
    void finishShots();
    // The last complete frame, top row first, RGBA bytes (tests, screenshots).
    std::vector<Color4B> readFrame();
    // One pixel of the last frame at world point (x, y).
    Color4B readPixel(int x, int y);

    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    SDL_Window* window() const;
    // Draw calls issued in the last complete frame.
    int drawCallCount() const { return lastDrawCalls_; }

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl, int width, int height);
    void applyClip();
    // blitted: an upright, unmirrored textured rectangle that SDL copies instead of rasterising.
    void submit(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                int indexCount, BlendMode blend, bool blitted);
    // The same with the texture's upload (or a tinted copy of it) already at hand.
    void submitUploaded(Texture2D* texture, SDL_Texture* sdlTexture, const Vertex* vertices,
                        int count, const int* indices, int indexCount, BlendMode blend,
                        bool blitted);
    // Offscreen: draws an image SDL cannot copy upright by mapping each covered pixel back to
    // its texel.
    void drawMapped(Texture2D* texture, const Rect& sourcePixels, const Rect& localRect,
                    const AffineTransform& world, Color4B tint, BlendMode blend);
    // Offscreen: draws a list of quads of one colour each (particles) the same way; false, with
    // nothing drawn, when the list is not made of such quads.
    bool mappedQuads(Texture2D* texture, const Vertex* vertices, int count, const int* indices,
                     int indexCount, BlendMode blend);
    // Flushes what is queued and gives the clip in force and the texture's clear tiles.
    const uint8_t* prepareMapped(Texture2D* texture, SDL_Rect& clip);
    // Draws a turned image as one rotated copy; false when the transform does not allow it.
    bool turnedCopy(SDL_Texture* sdlTexture, const Rect& sourcePixels, const Rect& localRect,
                    const AffineTransform& world, Color4B tint, BlendMode blend);
    void flushPendingShots();

    std::unique_ptr<Impl> impl_;
    int width_, height_;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    std::vector<Rect> clips_;
    std::vector<std::string> pendingShots_;
    uint64_t completedFrames_ = 0;
    std::vector<unsigned char> lastPng_; // the PNG of the frame completedFrames_ was at pngFrame_
    uint64_t pngFrame_ = 0;
    std::unique_ptr<ShotWriter> shotWriter_;
};

} // namespace engine
