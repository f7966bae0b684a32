/*
 * Ties a layer's input settings to its time on stage. The setters store values at any time, but
 * registration happens only while the layer runs: onEnter registers what is enabled, onExit
 * removes it, and a touch setting changed in between registers the layer anew.
 */
#include "nodes/Layer.h"

#include "core/Director.h"
#include "input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) return autoreleased(layer);
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // Done before Node::onEnter, so a handler registered from within that call counts as later and
    // is asked first at equal priority.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::getInstance()->addDelegate(this, keypadExclusive_);
    Node::onEnter();
}

void Layer::onExit() {
    // Removed without checking the enabled flags; for a layer that is not registered this does
    // nothing.
    TouchDispatcher::getInstance()->removeDelegate(this);
    KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    auto* dispatcher = TouchDispatcher::getInstance();
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        dispatcher->addStandardDelegate(this, touchPriority_);
}

template <typename T> void Layer::changeRegistration(T& setting, T value) {
    if (value == setting) return;
    setting = value;
    if (!touchEnabled_ || !isRunning()) return;
    // Removal must come first, since the dispatcher ignores an object it already has. The new
    // registration starts without claims, so touches the layer was following no longer reach its
    // onTouch callbacks, and it moves ahead of others at its priority.
    TouchDispatcher::getInstance()->removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // A layer that is not running only stores the flag, and onEnter acts on it later.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::getInstance()->removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode) {
    changeRegistration(touchMode_, mode);
}

void Layer::setTouchPriority(int priority) {
    changeRegistration(touchPriority_, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    changeRegistration(swallowsTouches_, swallows);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::getInstance()->addDelegate(this, keypadExclusive_);
    else
        KeypadDispatcher::getInstance()->removeDelegate(this);
}

} // namespace engine
