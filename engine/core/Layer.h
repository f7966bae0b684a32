#pragma once

#include "core/Node.h"

namespace engine {

// A window-sized container, positioned by its origin (anchor ignored for position). Input
// handling hooks into onEnter/onExit, so overrides must call the base.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
};

} // namespace engine
