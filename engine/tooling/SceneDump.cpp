/*
 * Writes the running scene as one JSON object and finds nodes by name or as a scene's main layer.
 * dumpRunningScene writes the top-level members, and writeNode walks the tree from parent to
 * children, with writeKindFields adding what some node classes have. The game and the main layer
 * add state of their own as ready-made JSON text. Values are read live from the nodes, so the tree
 * must stay unchanged during a call.
 */
#include "tooling/SceneDump.h"

#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "tooling/GameState.h"
#include "tooling/JsonWriter.h"

namespace engine {
namespace {

GameStateProvider& provider() {
    static GameStateProvider p;
    return p;
}

// The members only some kinds of node have.
void writeKindFields(JsonWriter& w, Node* node) {
    if (auto* label = dynamic_cast<LabelTTF*>(node)) {
        w.key("text").value(label->getString());
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Texture2D* texture = sprite->getTexture();
        if (texture && !texture->getResourceName().empty()) {
            w.key("image").value(texture->getResourceName());
        }
    }
    if (auto* item = dynamic_cast<MenuItem*>(node)) w.key("enabled").value(item->isEnabled());
    if (auto* menu = dynamic_cast<Menu*>(node)) w.key("enabled").value(menu->isEnabled());
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        w.key("percentage").value(static_cast<double>(timer->getPercentage()));
    }
}

void writeNode(JsonWriter& w, Node* node) {
    w.beginObject();
    w.key("type").value(node->typeName());
    if (!node->getName().empty()) w.key("name").value(node->getName());
    // x and y are the anchor point in world space, not the box's corner: an unturned, unscaled 100
    // by 40 node with its lower left at (10, 20) and a centred anchor gives 60 and 40, beside a
    // bbox of 10, 20, 100, 40.
    const Vec2 anchor = node->convertToWorldSpace(node->getAnchorPointInPoints());
    w.key("x").value(static_cast<double>(anchor.x)).key("y").value(static_cast<double>(anchor.y));
    const Rect box = worldBoxOf(node);
    w.key("bbox").beginArray();
    for (float v : {box.minX(), box.minY(), box.size.width, box.size.height}) {
        w.value(static_cast<double>(v));
    }
    w.endArray();
    w.key("z").value(node->getZOrder());
    w.key("visible").value(node->isVisible());
    w.key("opacity").value(static_cast<int>(node->getOpacity()));
    w.key("scale")
        .beginArray()
        .value(static_cast<double>(node->getScaleX()))
        .value(static_cast<double>(node->getScaleY()))
        .endArray();
    w.key("rotation").value(static_cast<double>(node->getRotation()));
    w.key("actions").value(static_cast<long long>(node->getNumberOfRunningActions()));
    writeKindFields(w, node);
    // Hidden nodes and their children are written too; a node without children has no such member.
    if (!node->getChildren().empty()) {
        w.key("children").beginArray();
        for (Node* child : node->getChildren())
            writeNode(w, child);
        w.endArray();
    }
    w.endObject();
}

} // namespace

void setGameStateProvider(GameStateProvider p) {
    provider() = std::move(p);
}

std::string currentGameState() {
    if (!provider()) return "{}";
    const std::string state = provider()();
    return looksLikeJsonObject(state) ? state : "{}";
}

// A transition is looked through to its incoming scene. The first child that is a Layer wins, so a
// Sprite followed by two Layers gives the first Layer; without a Layer the first child stands in,
// and a childless scene gives null.
Node* mainLayerOf(Scene* scene) {
    if (!scene) return nullptr;
    if (Scene* inner = scene->transitionInScene()) scene = inner;
    for (Node* child : scene->getChildren()) {
        if (dynamic_cast<Layer*>(child)) return child;
    }
    return scene->getChildren().empty() ? nullptr : scene->getChildren().front();
}

// Without a main layer this falls back to the type of the scene passed in, which for a transition
// is the transition's own.
std::string sceneNameOf(Scene* scene) {
    Node* main = mainLayerOf(scene);
    return main ? main->typeName() : scene ? scene->typeName() : "";
}

std::string dumpRunningScene(double time, uint64_t frame) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    Node* main = mainLayerOf(scene);
    JsonWriter w;
    w.beginObject();
    // The cast is needed: a uint64_t converts equally well to each of the writer's number
    // overloads, so the call would be ambiguous.
    w.key("time").value(time).key("frame").value(static_cast<long long>(frame));
    const Size win = director->getWinSize();
    w.key("window")
        .beginArray()
        .value(static_cast<double>(win.width))
        .value(static_cast<double>(win.height))
        .endArray();
    w.key("scene").value(sceneNameOf(scene));
    if (scene && scene->isTransition()) {
        w.key("transition").value(scene->typeName());
    }
    w.key("root");
    if (scene) {
        writeNode(w, scene);
    } else {
        w.raw("");
    }
    if (Node* overlay = director->getNotificationNode()) {
        w.key("overlay");
        writeNode(w, overlay);
    }
    w.key("game").raw(currentGameState());
    const auto* source = dynamic_cast<const HostStateSource*>(main);
    const std::string sceneState = source ? source->hostState() : "";
    if (!sceneState.empty()) w.key("sceneState").raw(sceneState);
    w.endObject();
    return w.text();
}

Rect worldBoxOf(const Node* node) {
    // Only the node's own content size counts, not its children. A 100 by 40 node turned by 90
    // degrees gives a box 40 wide and 100 high.
    const Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

bool findVisibleNodeBox(Node* root, const std::string& name, Rect& box) {
    // A hidden node ends the search of its whole branch, so a visible child below it is not found.
    // A parent is tested before its children, and among duplicate names the first one met wins.
    if (!root || !root->isVisible()) return false;
    if (root->getName() == name) {
        box = worldBoxOf(root);
        return true;
    }
    for (Node* child : root->getChildren()) {
        if (findVisibleNodeBox(child, name, box)) return true;
    }
    return false;
}

bool findVisibleNode(Node* root, const std::string& name, Vec2& centre) {
    Rect box;
    if (!findVisibleNodeBox(root, name, box)) return false;
    centre = box.center();
    return true;
}

} // namespace engine
