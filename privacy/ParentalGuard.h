#pragma once

#include <functional>

#include "core/Ref.h"

namespace engine {
class Node;
}

// Every way out of the game (a store page, a web page, a share sheet) goes through runWayOut.
// With the switch off the action runs at once; with it on a parental gate opens on the running
// scene and the action runs only when a grown-up answers it right. Cancel or a wrong answer leaves
// the screen as it was.
class ParentalGuard : public engine::Ref {
public:
    static constexpr int kGateZ = 10000;

    // Starts as GameConfig::kParentalGateOnWaysOut; the desktop host may turn it on for a run.
    static bool isEnabled();
    static void setEnabled(bool enabled);

    // While a gate of the guard is open, further ways out are refused (one gate at a time).
    static void runWayOut(std::function<void()> action);

    // The gate's call-backs.
    void verified(engine::Ref* sender);
    void closed(engine::Ref* sender);

private:
    explicit ParentalGuard(std::function<void()> action) : action_(std::move(action)) {}

    std::function<void()> action_;   // emptied once it has run
    engine::Node* shield_ = nullptr; // on the scene while the gate asks; not owned
};
