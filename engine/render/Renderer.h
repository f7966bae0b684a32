#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

struct SDL_Window;

namespace engine {

class Texture2D;

enum class BlendMode { Normal, Additive };

struct Vertex {
    Vec2 position; // world points
    Color4B colour;
    Vec2 uv; // 0..1, ignored without a texture
};

// Draws the scene in world points (origin bottom left) onto a frame of the frame size in pixels,
// through one backend chosen when it is made: "window" (SDL's GPU renderers, in a window) or
// "offscreen" (SDL's software renderer into a surface; needs no display). Nodes call it from
// draw(); the host brackets each frame.
class Renderer {
public:
    // Null, with a log line, for an unknown backend or one that cannot be had here. `title` and
    // the window size (0: the frame size) are for backends that open a window.
    static std::unique_ptr<Renderer> create(const std::string& backend, const std::string& title,
                                            int frameWidth, int frameHeight, int windowWidth = 0,
                                            int windowHeight = 0);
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
    // What became of a photo: empty when its file was written, else why not.
    using ShotDone = std::function<void(const std::string& failure)>;
    // Writes the last complete frame as PNG on the shot writer (asked during a frame: that frame,
    // once it ends), the file replaced atomically. `done` runs on the main thread in a drain of the
    // MainThreadQueue after the writer has finished the file, so a caller reports what happened
    // rather than what was asked. An empty path fails at once.
    void saveScreenshotThen(const std::string& path, ShotDone done);
    // Waits until the shots handed to the writer are on disk (also done when the renderer goes).
    void finishShots();
    // The same, at most `maxSeconds` of real time; true when none is left. Their outcomes are then
    // queued for the next drain.
    bool waitForShots(double maxSeconds);
    // The last complete frame, top row first, RGBA bytes (tests, screenshots).
    std::vector<Color4B> readFrame();
    // One pixel of the last frame at world point (x, y).
    Color4B readPixel(int x, int y);

    // The name it was made with.
    const std::string& backendName() const;
    // The SDL render driver that draws ("software", "opengles2", ...): SDL may give a window
    // another one than was asked for.
    std::string driverName() const;
    int frameWidth() const;
    int frameHeight() const;
    SDL_Window* window() const;
    // Draw calls issued in the last complete frame.
    int drawCallCount() const;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
