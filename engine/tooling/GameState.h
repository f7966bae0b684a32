#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's application-wide state for the desktop host's dumps: a function returning a JSON
// object text (the "game" member of a dump). Empty: the dump shows {}.
using GameStateProvider = std::function<std::string()>;
void setGameStateProvider(GameStateProvider provider);
// "{}" when no provider is set or it returned something that is not a JSON object.
std::string currentGameState();

} // namespace engine
