#pragma once

#include "ClosingPopup.h"

namespace engine {
class Sprite;
}

// The "play daily to unlock" notice: one picture, centred in a transparent window-sized layer.
// The scene that owns it slides it in from below the screen and out again.
class PlayBonusMessage : public ClosingPopup {
public:
    static PlayBonusMessage* create(engine::Node* owner);

    engine::Sprite* picture = nullptr;
    engine::Node* owner = nullptr; // the opening scene, not owned; stored only

protected:
    PlayBonusMessage() = default;

private:
    bool initNotice(engine::Node* owner);
};
