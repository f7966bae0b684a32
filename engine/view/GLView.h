#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Renderer;

// The surface an app's GL view draws into and the loop it drives, one call per event of the
// view: the renderer's natives forward to it. Main (GL) thread only, except gameSeconds().
class GLView {
public:
    using RendererFactory = std::function<std::unique_ptr<Renderer>(int width, int height)>;
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // The app's key codes (Android's KeyEvent values).
    static constexpr int kKeyBack = 4;
    static constexpr int kKeyMenu = 82;

    static GLView* getInstance();

    // How a renderer for a new surface is made: the platform sets it (the desktop host a window
    // or an offscreen frame, a phone its GL view's). Unset: an offscreen frame, which needs no
    // display (tests).
    void setRendererFactory(RendererFactory factory);

    // A surface of this size exists, first or again after a lost one: a new renderer for it,
    // which uploads every texture again on first use. The first surface sets the frame size;
    // a later one keeps the frame the game was laid out for. False when none could be made.
    bool surfaceCreated(int width, int height);
    // The view's size changed; the game keeps its frame (portrait, laid out once).
    void surfaceChanged(int width, int height);
    // The GL context went (the app in the background): the renderer goes with it; textures keep
    // their images.
    void surfaceLost();
    bool hasSurface() const { return renderer_ != nullptr; }
    Renderer* renderer() const { return renderer_.get(); }

    // One frame of `dt` seconds: the system clock, the director's loop, drawn between the
    // renderer's begin and end while drawing is on and there is a surface. False once the
    // director has ended.
    bool drawFrame(double dt);
    // Whether frames draw (default on). Undrawn frames run the same logic.
    void setDrawing(bool on) { drawing_ = on; }
    // The director's time after the last frame; any thread (trace lines of the HTTP worker).
    double gameSeconds() const { return gameSeconds_.load(); }

    // A finger `id` at (x, y) in surface pixels from the top left.
    void touch(TouchPhase phase, int id, float x, float y);
    // True when the key is one the game hears (back, menu).
    bool keyDown(int keyCode);

    // The lifecycle hooks of the application, or the director's pause when there is none. A
    // pause cancels the touches down first.
    void pause();
    void resume();

    // The resource root searched first and the writable directory (empty: keep).
    void setPaths(const std::string& resourceRoot, const std::string& writablePath);

    // Tests: no renderer, no factory, drawing on.
    void reset();

private:
    std::unique_ptr<Renderer> renderer_;
    RendererFactory factory_;
    bool drawing_ = true;
    bool sized_ = false;            // a first surface set the frame
    uint64_t sceneChangesSeen_ = 0; // the director's, when the unused images last went
    std::atomic<double> gameSeconds_{0};
};

// Defined by the game library: makes its application object and runs its launch, once, when the
// first surface exists.
void launchApplication();

} // namespace engine
