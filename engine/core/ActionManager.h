#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every target, in the order the targets got their first action. Actions are
// retained while they run; targets are not (a node removes its actions when it dies) but are kept
// alive for the length of their step, so a callback may remove or stop anything, its own node
// and action included. Actions added during a frame start stepping on the next one.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;

    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void compact();

    std::vector<Element*> elements_; // stepping order
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace engine
