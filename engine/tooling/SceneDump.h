#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"

namespace engine {

class Node;
class Scene;

// The layer that stands for a scene: the scene a transition leads to is looked through, then the
// first child that is a layer (the first child at all when none is). Null for an empty scene.
Node* mainLayerOf(Scene* scene);
// The name a scene goes by in dumps and traces: its main layer's type, else its own ("" for null).
std::string sceneNameOf(Scene* scene);

// The running scene as the dump JSON text (see docs/host.md).
std::string dumpRunningScene(double time, uint64_t frame);

// The node's content box in world points.
Rect worldBoxOf(const Node* node);

// World centre of the bounding box of the first visible node named `name`, depth first from
// `root` (invisible subtrees are skipped).
bool findVisibleNode(Node* root, const std::string& name, Vec2& centre);
// The same node's world bounding box.
bool findVisibleNodeBox(Node* root, const std::string& name, Rect& box);

} // namespace engine
