/*
 * Turns SDL events into engine touches, keys and pause or resume calls, one event per call. Two
 * flags carry state between events: paused_ blocks new presses, and mouseDown_ lets moves and
 * releases through only after a press that was sent on.
 */
#include "WindowInput.h"

namespace host {

bool WindowInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_) {
            paused_ = true;
            // The pause cancels every touch down in the engine: the held button is no finger
            // any more, and its moves and release after the restore go nowhere.
            mouseDown_ = false;
            engine_.pause();
        } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                   paused_) {
            // Restoring may bring both a shown and a restored event; clearing the flag makes the
            // second do nothing.
            paused_ = false;
            engine_.resume();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !paused_) {
            mouseDown_ = true;
            // SDL counts y from the top and the engine from the bottom: in a frame 720 high, a
            // click at 100 becomes 620.
            engine_.touch(EngineControl::Down, 0, e.button.x, height_ - e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_) engine_.touch(EngineControl::Move, 0, e.motion.x, height_ - e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            engine_.touch(EngineControl::Up, 0, e.button.x, height_ - e.button.y);
        }
        break;
    case SDL_KEYDOWN:
        // A held key repeats its event; only the first press counts.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
            e.key.keysym.sym == SDLK_AC_BACK) {
            engine_.backKey();
        } else if (e.key.keysym.sym == SDLK_F1 || e.key.keysym.sym == SDLK_MENU) {
            engine_.menuKey();
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace host
