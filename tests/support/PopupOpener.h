#pragma once

#include <string>

#include "core/Node.h"
#include "core/Ref.h"

namespace testsupport {

// The object that opens a popup: counts the calls of its close callback and keeps the last
// argument.
class PopupOpener : public engine::Ref {
public:
    void closed(engine::Ref* argument) {
        ++calls;
        lastArgument = argument;
    }
    int calls = 0;
    engine::Ref* lastArgument = reinterpret_cast<engine::Ref*>(1); // "never called"
};

// The first node named `name` under `root`, depth first (root included), visible or not.
inline engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

} // namespace testsupport
