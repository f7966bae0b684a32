#include "SceneFactory.h"

#include "core/Layer.h"
#include "core/Scene.h"

engine::Scene* SceneFactory::facialScene() {
    // Stand-in until the facial scene exists: an empty screen, so the flow can be followed.
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("facialScenePlaceholder");
    scene->addChild(layer);
    return scene;
}
