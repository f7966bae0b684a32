#pragma once

namespace engine {
class RepeatForever;
}

// Endless attention-drawing animations for buttons, cards and the logo, and the blink. Each call
// makes a new autoreleased action for the caller to run on one node. Slides take 0.5 s per leg.
class ActionsManager {
public:
    ActionsManager() {}

    // Scale to s2 in d, then back to s1 in d.
    static engine::RepeatForever* getRepeatingScaleAction(float duration, float scale1,
                                                          float scale2);
    // Move to (x2, y), then back to (x1, y).
    static engine::RepeatForever* getRepeatingToFroAction(float x1, float x2, float y);
    // Move to (x, y2), then back to (x, y1).
    static engine::RepeatForever* getRepeatingUpDownAction(float y1, float y2, float x);
    // Swing by `angle` one way and back, then the other way and back; a cycle takes 4 d.
    static engine::RepeatForever* getRepeatingRotateAction(float duration, float angle);
    // The characters' closed eyes: a 1.5 s pause, then one 0.2 s blink, so the lids show for
    // about 0.1 s at the end of every 1.7 s while the sprite is opaque.
    static engine::RepeatForever* getRepeatingBlinkAction();
};
