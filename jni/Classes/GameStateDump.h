#pragma once

#include <functional>
#include <string>

typedef struct json_t json_t;

// The game's part of the host's state dump: one JSON object, written on request.
class GameStateDump {
public:
    // {"player": {...}, "soundMuted", "dailyBonus": {...}, "locked": [...], "scene": ...}
    static std::string toJson();

    // The running scene describes itself: a new JSON value (taken over by the dump) or null.
    // Scenes set it when they enter and clear it (empty function) when they leave.
    static void setSceneWriter(std::function<json_t*()> writer);
};
