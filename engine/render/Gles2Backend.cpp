#include <SDL.h>

#include <cstring>

#include "SdlBackend.h"
#include "core/Log.h"

namespace engine {

namespace {

constexpr const char* kDriver = "opengles2";

// SDL's GL ES 2 renderer on a hidden window, as a phone draws: under SDL's offscreen video driver
// it reaches the GPU (or Mesa's llvmpipe) through EGL and needs no display. The frame is drawn
// into a target texture of the frame size and read back for shots; images are sampled linearly,
// as sprites are on a GPU.
class Gles2Backend final : public WindowTargetBackend {
public:
    Gles2Backend(const WindowTarget& parts, int width, int height)
        : WindowTargetBackend(parts, width, height),
          finish_(reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) {}

    void finishFrame() override { SDL_RenderFlush(renderer()); }

    void present() override {
        SDL_RenderPresent(renderer());
        // A hidden window's swap does not hold the game back: without waiting for the frame to be
        // drawn, Mesa's llvmpipe queued frame after frame on a busy machine (a gigabyte in 30 s
        // of the spa), where a phone's driver blocks at the swap.
        if (finish_) finish_();
    }

protected:
    bool keepsImages() const override { return false; }

    SDL_Texture* createUpload(SDL_Surface* image) override {
        // Straight from the decoded RGBA image, which GL ES 2 takes as it is: a copy in the
        // software path's draw format first was a second image in memory at every upload.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer(), image);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

private:
    void (*finish_)(); // glFinish of the renderer's context
};

// The index of SDL's GL ES 2 driver: asked by index, SDL does not fall back to another one.
int gles2DriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, kDriver) == 0)
            return i;
    }
    return -1;
}

// SDL's GL ES 2 renderer on the window, or null (logged) when SDL hands back another.
SDL_Renderer* gles2Renderer(SDL_Window* window) {
    const int index = gles2DriverIndex();
    if (index < 0) {
        log("Renderer: this SDL has no %s renderer", kDriver);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info{};
    if (renderer &&
        (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, kDriver) != 0)) {
        // Never drawn with what was not asked for: the run is about this driver.
        log("Renderer: asked for SDL's %s renderer, got %s", kDriver, info.name ? info.name : "?");
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

} // namespace

std::unique_ptr<RenderBackend> makeGles2Backend(const FrameRequest& request) {
    WindowRequest window;
    window.title = request.title;
    // Frames are drawn into the target, never into the hidden window: its own buffers need no
    // more than a pixel (a frame-sized window held three more frames in llvmpipe).
    window.place = {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1};
    window.flags = SDL_WINDOW_HIDDEN;
    window.frameWidth = request.frameWidth;
    window.frameHeight = request.frameHeight;
    window.makeRenderer = gles2Renderer;
    const WindowTarget parts = openWindowTarget(window, std::string(kDriver) + " renderer");
    if (!parts.target) return nullptr;
    log("Renderer: drawing with SDL's %s renderer on the %s video driver", kDriver,
        SDL_GetCurrentVideoDriver());
    return std::make_unique<Gles2Backend>(parts, request.frameWidth, request.frameHeight);
}

} // namespace engine
