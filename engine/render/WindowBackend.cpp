#include <SDL.h>

#include "SdlBackend.h"

namespace engine {

namespace {

// A window and one of SDL's GPU renderers: the frame is drawn into a target texture of the frame
// size, which is scaled into the window when it is shown.
class WindowBackend final : public WindowTargetBackend {
public:
    WindowBackend(const WindowTarget& parts, int width, int height)
        : WindowTargetBackend(parts, width, height) {}

    void finishFrame() override {
        SDL_SetRenderTarget(renderer(), nullptr);
        SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
        SDL_RenderClear(renderer());
        SDL_RenderCopy(renderer(), target(), nullptr, nullptr);
    }

    SDL_Window* window() const override { return sdlWindow(); }
};

} // namespace

std::unique_ptr<RenderBackend> makeWindowBackend(const FrameRequest& request) {
    WindowRequest window;
    window.title = request.title;
    window.place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                    request.windowWidth > 0 ? request.windowWidth : request.frameWidth,
                    request.windowHeight > 0 ? request.windowHeight : request.frameHeight};
    window.flags = SDL_WINDOW_RESIZABLE;
    window.frameWidth = request.frameWidth;
    window.frameHeight = request.frameHeight;
    window.makeRenderer = [&request](SDL_Window* made) {
        SDL_Renderer* renderer = SDL_CreateRenderer(made, -1, 0);
        // Mouse positions come back in frame pixels, and the frame keeps its aspect in the window.
        if (renderer) SDL_RenderSetLogicalSize(renderer, request.frameWidth, request.frameHeight);
        return renderer;
    };
    const WindowTarget parts = openWindowTarget(window, "window renderer");
    if (!parts.target) return nullptr;
    return std::make_unique<WindowBackend>(parts, request.frameWidth, request.frameHeight);
}

} // namespace engine
