#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeEngine.h"
#include "WindowInput.h"

using namespace host;

namespace {

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The mouse is finger 0 with y from the frame's top. Minimising pauses the app, which cancels
// the engine's touches: a button held through it is no finger any more, so its moves and release
// after the restore send nothing, and the next press is a new touch.
TEST(WindowInput, AButtonHeldThroughAMinimiseIsNoFingerAfterTheRestore) {
    FakeEngine engine;
    WindowInput input(engine, 100);
    for (const SDL_Event& e :
         {button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(12, 22), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), motion(30, 40), button(SDL_MOUSEBUTTONUP, 30, 40),
          button(SDL_MOUSEBUTTONDOWN, 50, 60), button(SDL_MOUSEBUTTONUP, 50, 60)})
        ASSERT_TRUE(input.handle(e));
    EXPECT_EQ(engine.events,
              (std::vector<std::string>{"0: down 0 10,80", "0: move 0 12,78", "0: pause",
                                        "0: resume", "0: down 0 50,40", "0: up 0 50,40"}));
    EXPECT_FALSE(input.paused());
}

TEST(WindowInput, KeysAndClosing) {
    FakeEngine engine;
    WindowInput input(engine, 100);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (const SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_a}) {
        key.key.keysym.sym = sym;
        EXPECT_TRUE(input.handle(key));
    }
    key.key.repeat = 1;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input.handle(key)) << "a held key is one press";
    EXPECT_EQ(engine.events, (std::vector<std::string>{"0: back", "0: back", "0: menu"}));
    EXPECT_FALSE(input.handle(window(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.handle(quit));
}

} // namespace
