#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"

namespace engine {

class Node;

enum class TouchTargetKind {
    Item,  // an enabled menu item of an enabled menu
    Tool,  // a node marked as answering touch (Node::setAnswersTouch)
    Other, // any other named node with an area
};

struct TouchTarget {
    Rect box;         // world
    std::string name; // the node's name; a menu item without one goes by its type
    TouchTargetKind kind;
};

// What a finger could aim at under `root`, in drawing order: visible nodes whose box has an area
// and meets the frame. Items hide their own children.
void collectTouchTargets(Node* root, const Size& frame, std::vector<TouchTarget>& out);

// The screens showing under `root`: the type of every visible layer of the game's own kinds (the
// scene's main layer and its popups; the engine's layers and menus are parts of them), in drawing
// order, each once.
void collectScreens(Node* root, std::vector<std::string>& out);

} // namespace engine
