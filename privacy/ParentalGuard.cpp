#include "privacy/ParentalGuard.h"

#include "config/GameConfig.h"
#include "core/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/LayerColor.h"
#include "privacy/BrivoParentalGateX.h"

namespace {

bool gEnabled = GameConfig::kParentalGateOnWaysOut;

// Wrong answers in a row, and the game time until which no gate asks (negative: none).
struct Tries {
    int wrongInARow = 0;
    double shutUntil = -1;
};
Tries gTries;

double gameTime() {
    return engine::Director::getInstance()->getTotalTime();
}

// Says why no question comes, for a few seconds, once at a time.
void showCoolDown(engine::Scene* scene) {
    constexpr char kName[] = "gateCoolDown";
    if (scene->getChildByName(kName)) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* note = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200));
    note->setName(kName);
    engine::LabelTTF* text =
        engine::LabelTTF::create(ParentalGuard::kCoolDownText, "fonts/Roboto-Bold.ttf",
                                 36 / engine::Director::getInstance()->getContentScaleFactor());
    text->setName("coolDownLabel");
    text->setPosition(engine::Vec2(0.5f * win.width, 0.5f * win.height));
    note->addChild(text);
    note->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3),
         engine::CallFunc::create([note] { note->removeFromParent(true); })}));
    scene->addChild(note, ParentalGuard::kGateZ);
}

// Claims every touch, asked right after the gate's keys and before any other handler, whenever
// that registered (a menu that pops up after the gate opened included), so a child cannot leave
// by a button the gate does not cover.
class Shield : public engine::Layer {
public:
    static Shield* create() {
        auto* shield = new Shield();
        if (shield->init()) return engine::autoreleased(shield);
        delete shield;
        return nullptr;
    }
    bool init() override {
        if (!Layer::init()) return false;
        setName("parentalShield");
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchPriority(BrivoParentalGateX::kKeyPriority + 1);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override { return true; }
};

} // namespace

bool ParentalGuard::isEnabled() {
    return gEnabled;
}

void ParentalGuard::setEnabled(bool enabled) {
    gEnabled = enabled;
}

void ParentalGuard::runWayOut(std::function<void()> action) {
    if (!action) return;
    if (!gEnabled) {
        action();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log(
            "ParentalGuard: no running scene for the parental gate; the way out stays shut");
        return;
    }
    if (BrivoParentalGateX::anyAsking()) return;
    if (coolDownLeft() > 0) {
        engine::log("ParentalGuard: %d wrong answers in a row, no question for %.0f s more",
                    gTries.wrongInARow, coolDownLeft());
        showCoolDown(scene);
        return;
    }
    auto* guard = new ParentalGuard(std::move(action));
    BrivoParentalGateX* gate = BrivoParentalGateX::create(
        guard, popupCallback(&ParentalGuard::verified), popupCallback(&ParentalGuard::closed));
    if (!gate) {
        delete guard;
        return;
    }
    guard->gate_ = gate;
    gate->setUserObject(guard); // the gate keeps its guard, and the action, while it lives
    guard->release();
    Shield* shield = Shield::create();
    guard->shield_ = shield;
    scene->addChild(shield, kGateZ);
    scene->addChild(gate, kGateZ);
}

double ParentalGuard::coolDownLeft() {
    const double now = gameTime();
    // A clock that went back (a new director) forgets the cool-down rather than keep it forever.
    if (gTries.shutUntil < 0 || now >= gTries.shutUntil ||
        now < gTries.shutUntil - kCoolDownSeconds) {
        if (gTries.shutUntil >= 0) gTries = Tries();
        return 0;
    }
    return gTries.shutUntil - now;
}

void ParentalGuard::forgetWrongAnswers() {
    gTries = Tries();
}

void ParentalGuard::verified(engine::Ref*) {
    gTries.wrongInARow = 0;
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    if (action) action();
}

void ParentalGuard::closed(engine::Ref*) {
    if (gate_ && gate_->answeredWrong() && ++gTries.wrongInARow >= kWrongAnswersInARow)
        gTries.shutUntil = gameTime() + kCoolDownSeconds;
    if (shield_) shield_->removeFromParent(true);
    shield_ = nullptr;
}
