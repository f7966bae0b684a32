#pragma once

#include <string>

// The game's part of the host's state dump: one JSON object, written on request.
class GameStateDump {
public:
    // {"player": {...}, "soundMuted", "dailyBonus": {...}, "locked": [...], "ads": {...},
    //  "scene": the running scene's own state (its main layer's hostState) or null}
    static std::string toJson();
};
