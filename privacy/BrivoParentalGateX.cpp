/*
 * Shows a sum on a panel with a keypad and reports to the opener through two call-backs. create
 * builds the whole popup; onEnter drops it into view and lists it for anyAsking. Digit keys edit
 * the display, Done compares it with the answer, and Done, Cancel and the back key all end in
 * removeFromParentWithAnimation. state_ only moves forward, from Asking to Result or straight to
 * Closing, and the key handlers check it, so late taps are ignored.
 */
#include "privacy/BrivoParentalGateX.h"

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "core/Actions.h"
#include "core/Director.h"
#include "core/Random.h"
#include "core/RefPtr.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/Menu.h"
#include "nodes/MenuItemSprite.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {
constexpr char kPanel[] = "BrivoParentalControls/pgx_background.png";
constexpr char kKeypadBase[] = "BrivoParentalControls/pgx_keypad_base.png";
constexpr char kKey[] = "BrivoParentalControls/pgx_btn_default.png";
constexpr char kKeyPressed[] = "BrivoParentalControls/pgx_btn_pressed.png";
constexpr char kEditBox[] = "BrivoParentalControls/pgx_edit_box.png";
constexpr char kIcon[] = "Icon@2x.png";
constexpr char kFont[] = "fonts/Roboto-Bold.ttf";

constexpr float kFallSeconds = 1.5f;
constexpr float kFallPeriod = 0.5f;
constexpr float kFlySeconds = 1.5f;
constexpr float kFlyPeriod = 1.5f;
constexpr float kResultSeconds = 1.0f;
constexpr int kResultBlinks = 3;
// Enough for the largest answer setCase can make, 99 + 50 = 149.
constexpr int kMaxDigits = 3;

// Label sizes are design points; the font is rasterised at the window's scale.
LabelTTF* label(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* made =
        LabelTTF::create(text, kFont, size / Director::getInstance()->getContentScaleFactor());
    made->setColor(colour);
    return made;
}

void centreOn(Node* child, Node* parent) {
    const Size size = parent->getContentSize();
    child->setPosition(Vec2(0.5f * size.width, 0.5f * size.height));
    parent->addChild(child);
}

// The gates on a stage (entered, not yet exited); not owned.
std::vector<const BrivoParentalGateX*>& gatesOnStage() {
    // These are raw pointers, so a gate must leave the list before it is destroyed; onExit sees to
    // that.
    static std::vector<const BrivoParentalGateX*> gates;
    return gates;
}

const char* stateName(BrivoParentalGateX::State state) {
    switch (state) {
    case BrivoParentalGateX::State::Asking:
        return "asking";
    case BrivoParentalGateX::State::Result:
        return "result";
    case BrivoParentalGateX::State::Closing:
        return "closing";
    }
    // Reached only by a value outside the enum. With no default case above, the compiler can warn
    // when a new state has no name.
    return "";
}
} // namespace

// A gate without a scene still counts: only a closing gate, or one whose scene is known to be
// leaving, is passed over.
bool BrivoParentalGateX::anyAsking() {
    const auto& gates = gatesOnStage();
    return std::any_of(gates.begin(), gates.end(), [](const BrivoParentalGateX* gate) {
        const Scene* scene = Scene::of(gate);
        return gate->state_ != State::Closing && !(scene && scene->isLeaving());
    });
}

BrivoParentalGateX* BrivoParentalGateX::create(Ref* target, PopupCallback verifiedCallback,
                                               PopupCallback closedCallback) {
    auto* gate = new (std::nothrow) BrivoParentalGateX();
    if (!gate) return nullptr;
    gate->target = target;
    gate->verifiedCallback = verifiedCallback;
    gate->closedCallback = closedCallback;
    if (gate->init()) return autoreleased(gate);
    delete gate;
    return nullptr;
}

BrivoParentalGateX::~BrivoParentalGateX() = default;

bool BrivoParentalGateX::init() {
    if (!Layer::init()) return false;
    setName("parentalGate");
    setKeypadExclusive(true);
    setKeypadEnabled(true);
    digitsEntered = 0;
    winSize = Director::getInstance()->getWinSize();
    // The order matters: buildKeypad and setCase both place their nodes by panel, which buildPanel
    // creates.
    buildPanel();
    buildKeypad();
    setCase();
    return true;
}

void BrivoParentalGateX::buildPanel() {
    panel = Sprite::create(kPanel);
    panel->setName("panel");
    panel->setPosition(Vec2(0.5f * winSize.width, 0.5f * winSize.height));
    addChild(panel);

    Sprite* icon = Sprite::create(kIcon);
    icon->setName("icon");
    icon->setPosition(
        Vec2(0.6f * icon->getContentSize().width, 0.9f * panel->getContentSize().height));
    icon->setScale(0.65f);
    panel->addChild(icon);
}

MenuItem* BrivoParentalGateX::makeKey(const std::string& text, float fontSize) {
    MenuItem* key = MenuItemImage::create(kKey, kKeyPressed, nullptr);
    LabelTTF* caption = label(text, fontSize, Color3B::white());
    caption->setName("caption");
    centreOn(caption, key);
    return key;
}

void BrivoParentalGateX::buildKeypad() {
    Sprite* base = Sprite::create(kKeypadBase);
    base->setName("keypadBase");
    const Size k = base->getContentSize();
    base->setPosition(Vec2(0.5f * panel->getContentSize().width, 0.5f * k.height));
    panel->addChild(base);

    std::vector<MenuItem*> digits;
    for (int d = 0; d <= 9; ++d) {
        MenuItem* key = makeKey(std::to_string(d), 35);
        key->setTag(d);
        key->setName("keypadButtons[" + std::to_string(d) + "]");
        key->setCallback([this](Ref* sender) { numericBtnCallback(sender); });
        const Size b = key->getContentSize();
        if (d == 0) {
            key->setPosition(Vec2(0.5f * k.width, 0.8f * b.height));
        } else {
            // Three rows of three, 1 to 3 on top, like a phone's keypad.
            const int column = (d - 1) % 3;
            // For 5, column is (5 - 1) % 3 = 1 and row is 3 - 4 / 3 = 2, the middle of the block.
            // Rows count upwards, and 0 sits below them between Cancel and Done.
            const int row = 3 - (d - 1) / 3;
            key->setPosition(Vec2(0.9f * b.width + 1.225f * b.width * column,
                                  0.75f * b.height + 1.3f * b.height * row));
        }
        keypadButtons.emplace_back(key);
        digits.push_back(key);
    }
    Menu* keys = Menu::create(digits);
    keys->setName("keypadMenu");
    keys->setTouchPriority(kKeyPriority);
    keys->setPosition(Vec2());
    base->addChild(keys, 1);

    cancelButton = makeKey("Cancel", 18);
    cancelButton->setName("cancelButton");
    // Once a check or Cancel has started the closing, Cancel has nothing left to do.
    cancelButton->setCallback([this](Ref* sender) {
        if (state_ == State::Asking) removeFromParentWithAnimation(sender);
    });
    const Size b = cancelButton->getContentSize();
    cancelButton->setPosition(Vec2(0.9f * b.width, 0.8f * b.height));

    doneButton = makeKey("Done", 25);
    doneButton->setName("doneButton");
    doneButton->setCallback([this](Ref* sender) { doneBtnCallback(sender); });
    doneButton->setPosition(Vec2(k.width - 0.91f * b.width, 0.8f * b.height));

    Menu* controls = Menu::create({cancelButton, doneButton});
    controls->setName("controlMenu");
    controls->setTouchPriority(kKeyPriority);
    controls->setPosition(Vec2());
    base->addChild(controls, 1);
}

// The numbers run from 1 to 99 and from 1 to 50, so a sum lies between 2 and 149 and a difference
// between 0 and 98. Either fits kMaxDigits. The longest text, such as 99 + 50 =, has nine
// characters, well inside the buffer.
void BrivoParentalGateX::setCase() {
    answer = 0;
    operation = static_cast<int32_t>(random32() & 1u);
    const auto a = static_cast<int32_t>(random32() % 99u) + 1;
    const auto b = static_cast<int32_t>(random32() % 50u) + 1;
    char text[32];
    if (operation == 0) {
        std::snprintf(text, sizeof text, "%d + %d =", a, b);
        answer = a + b;
    } else {
        // The larger number goes first because the keypad has no minus sign: 7 and 30 become 30 -
        // 7 = with the answer 23.
        const int32_t larger = a > b ? a : b;
        const int32_t smaller = a > b ? b : a;
        std::snprintf(text, sizeof text, "%d - %d =", larger, smaller);
        answer = larger - smaller;
    }
    const Size p = panel->getContentSize();
    questionLabel = label(text, 50, Color3B(255, 0, 0));
    questionLabel->setName("questionLabel");
    questionLabel->setPosition(Vec2(0.3f * p.width, 0.62f * p.height));
    panel->addChild(questionLabel);

    Sprite* box = Sprite::create(kEditBox);
    box->setName("editBox");
    box->setPosition(Vec2(0.7f * p.width, 0.62f * p.height));
    panel->addChild(box);

    inputLabel = label("0", 35, Color3B::black());
    inputLabel->setName("inputLabel");
    centreOn(inputLabel, box);
}

void BrivoParentalGateX::numericBtnCallback(Ref* sender) {
    auto* key = dynamic_cast<Node*>(sender);
    if (state_ != State::Asking || !key || digitsEntered >= kMaxDigits) return;
    const int digit = key->getTag();
    // Set before the leading-zero return below, so that pressing 0 and then Done can answer a
    // question such as 8 - 8 =.
    typed_ = true;
    const std::string& shown = inputLabel->getString();
    if (shown == "0") {
        if (digit == 0) return; // a leading zero changes nothing
        inputLabel->setString(std::to_string(digit));
    } else {
        inputLabel->setString(shown + std::to_string(digit));
    }
    // Counts the digits accepted, not the presses: 0, 4, 2 shows 42 and leaves the count at 2, so
    // one more digit still fits.
    ++digitsEntered;
}

void BrivoParentalGateX::doneBtnCallback(Ref*) {
    if (state_ != State::Asking || !typed_) return;
    // Leaving Asking first means that digits, Done, Cancel and back are ignored while the result
    // blinks, and the answer can't be checked twice.
    state_ = State::Result;
    // Comparing text is enough, since the display drops leading zeros: 23 can't appear as 023.
    const bool right = inputLabel->getString() == std::to_string(answer);
    answeredWrong_ = !right;
    resultLabel = right ? label("Verification Successful!", 35, Color3B(0, 255, 0))
                        : label("Verification Failed!", 35, Color3B(255, 0, 0));
    resultLabel->setName("resultLabel");
    const Size p = panel->getContentSize();
    resultLabel->setPosition(Vec2(0.5f * p.width, 0.74f * p.height));
    panel->addChild(resultLabel);
    resultLabel->runAction(
        Sequence::create({Blink::create(kResultSeconds, kResultBlinks),
                          CallFunc::create([this] { removeFromParentWithAnimation(nullptr); })}));
    // The opener may take the gate off the screen from inside the call-back.
    RefPtr<BrivoParentalGateX> self(this);
    // Runs at once, while the result has yet to blink; closedCallback normally follows a second
    // later, when the gate starts to fly away. A wrong answer skips this call but closes the same
    // way.
    if (right) callPopupCallback(target, verifiedCallback, nullptr);
}

void BrivoParentalGateX::removeFromParentWithAnimation(Ref*) {
    // Lets only one closing through, so closedCallback is not called twice and a second flight is
    // not added to the first.
    if (state_ == State::Closing) return;
    state_ = State::Closing;
    setKeypadEnabled(false); // the keys go back to the screen with the shield
    runAction(Sequence::create(
        {EaseElasticOut::create(
             MoveBy::create(kFlySeconds, Vec2(0, 1.5f * panel->getContentSize().height)),
             kFlyPeriod),
         CallFunc::create([this] { removeFromParent(true); })}));
    // The opener is told as the flight starts, so it must not assume that the gate has already
    // left its parent. self keeps the gate alive should the opener remove it inside the call.
    RefPtr<BrivoParentalGateX> self(this);
    callPopupCallback(target, closedCallback, nullptr);
}

void BrivoParentalGateX::onEnter() {
    Layer::onEnter();
    gatesOnStage().push_back(this);
    // Starts one window height up and falls 0.95 of the layer's own height. With both 1000 high it
    // goes from 1000 to 50, so it rests a little above the window's origin.
    setPosition(Vec2(0, winSize.height));
    runAction(Sequence::create(
        {EaseElasticOut::create(
             MoveBy::create(kFallSeconds, Vec2(0, -0.95f * getContentSize().height)), kFallPeriod),
         CallFunc::create([this] { setTouchEnabled(false); })}));
}

void BrivoParentalGateX::onExit() {
    auto& gates = gatesOnStage();
    // Takes out every entry for this gate, and changes nothing if there is none.
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
    Layer::onExit();
}

void BrivoParentalGateX::keyBackClicked() {
    if (state_ == State::Asking) removeFromParentWithAnimation(nullptr);
}

void BrivoParentalGateX::keyMenuClicked() {}

// Reads labels that setCase makes, so init must have succeeded. json_object_set_new takes over
// each new value's reference, which leaves the caller only the object itself to release with
// json_decref.
json_t* BrivoParentalGateX::dumpState() const {
    json_t* state = json_object();
    json_object_set_new(state, "question", json_string(questionLabel->getString().c_str()));
    json_object_set_new(state, "display", json_string(inputLabel->getString().c_str()));
    json_object_set_new(state, "digitsEntered", json_integer(digitsEntered));
    json_object_set_new(state, "state", json_string(stateName(state_)));
    return state;
}
