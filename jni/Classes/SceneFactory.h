#pragma once

namespace engine {
class Scene;
}

// Scenes that are reached from more than one place, or are not written yet, are made here.
class SceneFactory {
public:
    // The facial treatment that follows the character selection.
    static engine::Scene* facialScene();
};
