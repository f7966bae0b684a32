#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "PopupCallback.h"
#include "core/Geometry.h"
#include "core/RefPtr.h"
#include "nodes/Layer.h"

namespace engine {
class LabelTTF;
class MenuItem;
class Sprite;
} // namespace engine
typedef struct json_t json_t;

// An arithmetic question (an addition or a subtraction of two random numbers) answered on an
// on-screen keypad, guarding an action only a grown-up should take. A right answer calls the
// target's verifiedCallback; every way of leaving (Cancel, a wrong answer, and a right one too)
// calls its closedCallback when the gate starts flying away. The caller adds the gate to its
// scene.
class BrivoParentalGateX : public engine::Layer {
public:
    enum class State { Asking, Result, Closing };
    // The touch priority of the gate's keys: before every other handler, so nothing that shows
    // up later under the gate (a menu, a scroll view) is asked first. A shield under the gate
    // takes kKeyPriority + 1.
    static constexpr int kKeyPriority = INT_MIN;

    // A gate is asking: one is on a stage, has not started to fly away (its question or its
    // result shows) and its scene is not leaving. Other code holds what would cover it (an
    // interstitial) meanwhile.
    static bool anyAsking();

    static BrivoParentalGateX* create(engine::Ref* target, PopupCallback verifiedCallback,
                                      PopupCallback closedCallback);
    ~BrivoParentalGateX() override;
    // Falls from above the window over 1.5 s, then switches its own touch handling off.
    void onEnter() override;
    void onExit() override;
    // Until it starts to fly away the gate alone hears the keys: back is Cancel while it asks,
    // menu does nothing.
    void keyBackClicked() override;
    void keyMenuClicked() override;
    bool init() override;

    // Draws a new question: the operation and both numbers from the engine's random source.
    void setCase();
    // A digit key (the sender's tag is its digit); at most three digits, a leading 0 is dropped.
    void numericBtnCallback(engine::Ref* sender);
    // Checks the display against the answer, shows the result for 1 s, then closes. Ignored
    // until a key has been typed: the display starts at "0", which is the answer of a number
    // minus itself.
    void doneBtnCallback(engine::Ref* sender);
    // Flies up over 1.5 s and leaves the parent; closedCallback at once. Only the first call
    // counts.
    void removeFromParentWithAnimation(engine::Ref* sender);

    State state() const { return state_; }
    // Done was tapped with an answer that was not the right one.
    bool answeredWrong() const { return answeredWrong_; }
    // {"question", "display", "digitsEntered", "state"} for the host's dump; a new reference.
    json_t* dumpState() const;

    int32_t answer = 0;
    int32_t operation = 0; // 0: addition, 1: subtraction
    int32_t digitsEntered = 0;
    engine::Sprite* panel = nullptr;
    engine::LabelTTF* inputLabel = nullptr;
    std::vector<engine::RefPtr<engine::MenuItem>> keypadButtons; // the keys 0 to 9, by digit
    engine::Size winSize;
    engine::Ref* target = nullptr; // not owned
    PopupCallback verifiedCallback = nullptr;
    PopupCallback closedCallback = nullptr;

    engine::LabelTTF* questionLabel = nullptr;
    engine::MenuItem* cancelButton = nullptr;
    engine::MenuItem* doneButton = nullptr;
    engine::LabelTTF* resultLabel = nullptr; // after Done

protected:
    BrivoParentalGateX() = default;

private:
    void buildPanel();
    void buildKeypad();
    engine::MenuItem* makeKey(const std::string& text, float fontSize);

    State state_ = State::Asking;
    bool typed_ = false; // a digit key was pressed, a leading 0 included
    bool answeredWrong_ = false;
};
