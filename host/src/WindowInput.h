#pragma once

#include <SDL.h>

#include "EngineControl.h"

namespace host {

// The window's events as a phone's view would send them: the left mouse button is finger 0
// (y flipped to the frame's top), Escape and Backspace the back key, F1 the menu key;
// minimising pauses the app and restoring resumes it.
class WindowInput {
public:
    WindowInput(EngineControl& engine, int frameHeight) : engine_(engine), height_(frameHeight) {}

    // False when the window was closed.
    bool handle(const SDL_Event& e);
    // Minimised: no frames are stepped.
    bool paused() const { return paused_; }

private:
    EngineControl& engine_;
    int height_;
    bool paused_ = false;
    bool mouseDown_ = false; // finger 0 is down in the engine
};

} // namespace host
