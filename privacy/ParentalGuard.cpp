#include "privacy/ParentalGuard.h"

#include "config/GameConfig.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "nodes/Layer.h"
#include "privacy/BrivoParentalGateX.h"

namespace {

bool gEnabled = GameConfig::kParentalGateOnWaysOut;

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
    auto* guard = new ParentalGuard(std::move(action));
    BrivoParentalGateX* gate = BrivoParentalGateX::create(
        guard, popupCallback(&ParentalGuard::verified), popupCallback(&ParentalGuard::closed));
    if (!gate) {
        delete guard;
        return;
    }
    gate->setUserObject(guard); // the gate keeps its guard, and the action, while it lives
    guard->release();
    Shield* shield = Shield::create();
    guard->shield_ = shield;
    scene->addChild(shield, kGateZ);
    scene->addChild(gate, kGateZ);
}

void ParentalGuard::verified(engine::Ref*) {
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    if (action) action();
}

void ParentalGuard::closed(engine::Ref*) {
    if (shield_) shield_->removeFromParent(true);
    shield_ = nullptr;
}
