/*
 * Builds scenes the size of the window, finds the scene that holds a node, and records in a
 * one-way flag that a scene is being replaced.
 */
#include "core/Scene.h"

#include "core/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) return autoreleased(scene);
    // A scene whose init failed is not in the autorelease pool yet, so it is deleted directly.
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::adoptOutgoingScene(Scene*) {}

void Scene::startLeaving(Scene* replacement) {
    if (replacement != this) leaving_ = true;
}

Scene* Scene::of(const Node* node) {
    // The nearest scene wins when one scene is nested in another.
    for (; node; node = node->getParent())
        if (auto* scene = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(scene);
    return nullptr;
}

} // namespace engine
