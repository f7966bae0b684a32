#pragma once

#include <functional>

#include "core/Ref.h"

namespace engine {
class Node;
}

class BrivoParentalGateX;

// Every way out of the game (a store page, a web page, a share sheet) goes through runWayOut.
// With the switch off the action runs at once; with it on a parental gate opens on the running
// scene and the action runs only when a grown-up answers it right. Cancel or a wrong answer leaves
// the screen as it was. Three wrong answers in a row shut the ways out for a minute of game time:
// a way out taken then opens no question but a note for a grown-up, so a child tapping at random
// cannot get through by trying again and again.
class ParentalGuard : public engine::Ref {
public:
    static constexpr int kGateZ = 10000;
    static constexpr int kWrongAnswersInARow = 3;
    static constexpr double kCoolDownSeconds = 60;
    static constexpr const char* kCoolDownText =
        "Too many wrong answers.\nA grown-up can try again in a minute.";

    // Starts as GameConfig::kParentalGateOnWaysOut; the desktop host may turn it on for a run.
    static bool isEnabled();
    static void setEnabled(bool enabled);

    // While a gate of the guard is open, further ways out are refused (one gate at a time).
    static void runWayOut(std::function<void()> action);

    // Seconds of game time before a gate may ask again; 0 when it may now.
    static double coolDownLeft();
    // A new run of the game: the wrong answers so far are forgotten (tests).
    static void forgetWrongAnswers();

    // The gate's call-backs.
    void verified(engine::Ref* sender);
    void closed(engine::Ref* sender);

private:
    explicit ParentalGuard(std::function<void()> action) : action_(std::move(action)) {}

    std::function<void()> action_;             // emptied once it has run
    engine::Node* shield_ = nullptr;           // on the scene while the gate asks; not owned
    const BrivoParentalGateX* gate_ = nullptr; // owns this guard, so outlives its call-backs
};
