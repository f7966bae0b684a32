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

// A scene's main layer that shows the dumps state of its own (their "sceneState"): a JSON object
// text of whatever the scene wants scripts and tests to see, "" for none.
class HostStateSource {
public:
    virtual ~HostStateSource() = default;
    virtual std::string hostState() const = 0;
};

} // namespace engine
