#include <SDL.h>

#include <cstring>

#include "SdlBackend.h"
#include "core/Log.h"

namespace engine {

namespace {

// A window and one of SDL's GPU renderers: the frame is drawn into a target texture of the frame
// size, which is scaled into the window when it is shown.
class WindowBackend final : public SdlBackend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* target, int width,
                  int height)
        : SdlBackend(renderer, width, height), window_(window), target_(target) {}
    ~WindowBackend() override {
        if (target_) SDL_DestroyTexture(target_);
        release();
        if (window_) SDL_DestroyWindow(window_);
    }

    void beginFrame(Color4B clear) override {
        SDL_SetRenderTarget(renderer(), target_);
        SdlBackend::beginFrame(clear);
    }

    void finishFrame() override {
        SDL_SetRenderTarget(renderer(), nullptr);
        SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
        SDL_RenderClear(renderer());
        SDL_RenderCopy(renderer(), target_, nullptr, nullptr);
    }

    void readFrame(std::vector<Color4B>& rgba) override { readTarget(target_, rgba); }

    uint32_t copyFrame(std::vector<uint32_t>& pixels) override {
        return copyTarget(target_, pixels);
    }

    SDL_Window* window() const override { return window_; }

private:
    SDL_Window* window_;
    SDL_Texture* target_;
};

} // namespace

std::unique_ptr<RenderBackend> makeWindowBackend(const FrameRequest& request) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         request.windowWidth > 0 ? request.windowWidth : request.frameWidth,
                         request.windowHeight > 0 ? request.windowHeight : request.frameHeight,
                         SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* target = nullptr;
    if (renderer) {
        // Mouse positions come back in frame pixels, and the frame keeps its aspect in the window.
        SDL_RenderSetLogicalSize(renderer, request.frameWidth, request.frameHeight);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   request.frameWidth, request.frameHeight);
    }
    if (!target) {
        log("Renderer: no window renderer: %s", SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<WindowBackend>(window, renderer, target, request.frameWidth,
                                           request.frameHeight);
}

} // namespace engine
