#pragma once

#include "BaseScene.h"

namespace engine {
class Scene;
}

// Where the make-up scene's next button leads until the end game scene exists: a background and
// a line saying it is on its way. Back returns to the character selection.
class EndGamePlaceholderScene : public BaseScene {
public:
    static engine::Scene* scene();
    bool init() override;
    void prevBtnPressed(engine::Ref* sender) override;
};
