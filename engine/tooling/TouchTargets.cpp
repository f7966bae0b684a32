/*
 * Walks a node tree to list what can be touched and, in a separate walk, which screens are
 * showing. Walk carries the frame and the caller's list through the recursion and passes down
 * whether the nearest menu above is enabled; its add() is the one gate that drops boxes without
 * area or outside the frame. Both walks append to the caller's vector without clearing it.
 */
#include "tooling/TouchTargets.h"

#include <algorithm>

#include "core/Node.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "tooling/SceneDump.h"

namespace engine {
namespace {

struct Walk {
    Rect frame;
    std::vector<TouchTarget>& out;

    void visit(Node* node, bool inEnabledMenu) {
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<MenuItem*>(node)) {
            if (inEnabledMenu && item->isEnabled())
                add(node, node->getName().empty() ? node->typeName() : node->getName(),
                    TouchTargetKind::Item);
            // A disabled item ends here too, so neither it nor its children turn up as targets of
            // another kind.
            return;
        }
        if (node->answersTouch()) {
            add(node, node->getName().empty() ? node->typeName() : node->getName(),
                TouchTargetKind::Tool);
        } else if (!node->getName().empty()) {
            add(node, node->getName(), TouchTargetKind::Other);
        }
        // The nearest menu decides for its subtree, whatever a menu further up says. The parameter
        // is a copy, so the node's siblings keep their own setting.
        if (auto* menu = dynamic_cast<Menu*>(node)) inEnabledMenu = menu->isEnabled();
        for (Node* child : node->getChildren())
            visit(child, inEnabledMenu);
    }

    void add(Node* node, const std::string& name, TouchTargetKind kind) {
        const Rect box = worldBoxOf(node);
        if (box.size.width <= 0 || box.size.height <= 0 || !box.intersectsRect(frame)) return;
        out.push_back({box, name, kind});
    }
};

// The engine's own layer kinds hold parts of a screen, never a screen.
bool isEngineLayer(const std::string& type) {
    static const char* const kinds[] = {"Layer", "LayerColor", "Menu", "ScrollView"};
    return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

void screensUnder(Node* node, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    if (dynamic_cast<Layer*>(node)) {
        const std::string type = node->typeName();
        // The output list doubles as the record of types seen, so a type already in it on entry is
        // not added again.
        if (!isEngineLayer(type) && std::find(out.begin(), out.end(), type) == out.end())
            out.push_back(type);
    }
    for (Node* child : node->getChildren())
        screensUnder(child, out);
}

} // namespace

void collectTouchTargets(Node* root, const Size& frame, std::vector<TouchTarget>& out) {
    if (!root) return;
    Walk walk{Rect(0, 0, frame.width, frame.height), out};
    walk.visit(root, false);
}

void collectScreens(Node* root, std::vector<std::string>& out) {
    if (root) screensUnder(root, out);
}

} // namespace engine
