/*
 * Keeps one live element per target, found through index_ and stepped in elements_ order. Removal
 * has two stages: slots are cleared and elements marked dead at once, while compact frees the
 * storage when the outermost update ends, or straight away outside a frame. The delay keeps the
 * loop's indices and element pointers valid while a step adds or removes actions. A dead element
 * has left index_ but stays in elements_ until compact deletes it.
 */
#include "core/ActionManager.h"

#include <algorithm>

#include "core/Action.h"
#include "core/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target;
    std::vector<Action*> actions; // retained; null slots are removed after the frame
    bool paused = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        element = new Element{target, {}, paused, false};
        elements_.push_back(element);
        index_[target] = element;
    }
    // The latest call decides for the whole target: adding an action with paused false also
    // resumes the actions already there.
    element->paused = paused;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    // The slot is cleared, not erased, and before stop and release, so code they trigger can't
    // find the action again. With slots {a, b}, removing a during its own step leaves {null, b},
    // and j = 1 still reaches b.
    element.actions[index] = nullptr;
    needsCompaction_ = true;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto& actions = element->actions;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) removeAt(*element, static_cast<size_t>(it - actions.begin()));
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) removeAt(*element, i);
    }
    element->dead = true;
    // With the target out of the index, an action added to it later in the frame gets a new
    // element at the end instead of joining the dead one.
    index_.erase(target);
    needsCompaction_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    // Copy: removing may release the last reference of an object that owns a node.
    std::vector<Element*> all = elements_;
    for (Element* element : all) {
        if (!element->dead) removeAllActionsFromTarget(element->target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

// A target without an element has nowhere to keep the flag, so pausing it has no effect on actions
// added later.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    // A step may call update again; the inner call has to leave updating_ set, or compact would
    // delete elements the outer loop still uses.
    const bool nested = updating_;
    updating_ = true;
    const size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* element = elements_[i];
        if (element->dead || element->paused) continue;
        Node* target = element->target;
        target->retain();
        const size_t actionCount = element->actions.size();
        // A step that pauses its own target also holds back that target's remaining actions for
        // this frame.
        for (size_t j = 0; j < actionCount && !element->dead && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) continue;
            action->retain();
            action->step(dt);
            // The step may have removed the action (slot cleared) or the whole element.
            if (!element->dead && element->actions[j] == action && action->isDone()) {
                removeAt(*element, j);
            }
            action->release();
        }
        // Last: this may free the target, whose destructor removes its element.
        target->release();
    }
    updating_ = nested;
    if (!updating_) compact();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto out = elements_.begin();
    // The write position never passes the element being read, so survivors move forward in place
    // and keep their order.
    for (Element* element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // A target whose last action is gone loses its paused flag too, and its next action puts
        // it at the end of the order.
        if (!element->dead && actions.empty()) {
            element->dead = true;
            index_.erase(element->target);
        }
        if (element->dead) {
            delete element;
        } else {
            *out++ = element;
        }
    }
    elements_.erase(out, elements_.end());
}

} // namespace engine
