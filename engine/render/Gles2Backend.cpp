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
class Gles2Backend final : public SdlBackend {
public:
    Gles2Backend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* target, int width,
                 int height)
        : SdlBackend(renderer, width, height), window_(window), target_(target),
          finish_(reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) {}
    ~Gles2Backend() override {
        if (target_) SDL_DestroyTexture(target_);
        release();
        if (window_) SDL_DestroyWindow(window_);
    }

    void beginFrame(Color4B clear) override {
        SDL_SetRenderTarget(renderer(), target_);
        SdlBackend::beginFrame(clear);
    }

    void finishFrame() override { SDL_RenderFlush(renderer()); }

    void present() override {
        SDL_RenderPresent(renderer());
        // A hidden window's swap does not hold the game back: without waiting for the frame to be
        // drawn, Mesa's llvmpipe queued frame after frame on a busy machine (a gigabyte in 30 s
        // of the spa), where a phone's driver blocks at the swap.
        if (finish_) finish_();
    }

    void readFrame(std::vector<Color4B>& rgba) override { readTarget(target_, rgba); }

    uint32_t copyFrame(std::vector<uint32_t>& pixels) override {
        return copyTarget(target_, pixels);
    }

protected:
    bool keepsImages() const override { return false; }

private:
    SDL_Window* window_;
    SDL_Texture* target_;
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

} // namespace

std::unique_ptr<RenderBackend> makeGles2Backend(const FrameRequest& request) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no video: %s", SDL_GetError());
        return nullptr;
    }
    const int index = gles2DriverIndex();
    if (index < 0) {
        log("Renderer: this SDL has no %s renderer", kDriver);
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         request.frameWidth, request.frameHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, index,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    SDL_RendererInfo info{};
    if (renderer &&
        (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, kDriver) != 0)) {
        // Never drawn with what was not asked for: the run is about this driver.
        log("Renderer: asked for SDL's %s renderer, got %s", kDriver, info.name ? info.name : "?");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    SDL_Texture* target =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     request.frameWidth, request.frameHeight)
                 : nullptr;
    if (!target) {
        log("Renderer: no %s renderer on the %s video driver: %s", kDriver,
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "(none)", SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    log("Renderer: drawing with SDL's %s renderer on the %s video driver", info.name,
        SDL_GetCurrentVideoDriver());
    return std::make_unique<Gles2Backend>(window, renderer, target, request.frameWidth,
                                          request.frameHeight);
}

} // namespace engine
