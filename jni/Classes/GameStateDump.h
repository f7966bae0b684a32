#pragma once

#include <string>

// The game's part of the host's state dump: one JSON object, written on request.
class GameStateDump {
public:
    // {"player": {...}, "soundMuted", "dailyBonus": {...}, "locked": [...], "ads": {...},
    //  "scene": the running scene's own state (its main layer's hostState) or null,
    //  "parentalGate": {...} while a parental gate is on the running scene}
    static std::string toJson();
};
