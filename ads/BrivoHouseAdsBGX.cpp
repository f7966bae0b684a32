/*
 * Builds a colour layer that takes touches away from whatever lies below it. create() hands out an
 * autoreleased layer, or null when init() fails.
 */
#include "ads/BrivoHouseAdsBGX.h"

BrivoHouseAdsBGX* BrivoHouseAdsBGX::create() {
    auto* layer = new BrivoHouseAdsBGX();
    if (layer->init()) return engine::autoreleased(layer);
    delete layer;
    return nullptr;
}

bool BrivoHouseAdsBGX::init() {
    if (!LayerColor::init()) return false;
    // Registered with the touch dispatcher while it is on a running scene.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Returning true claims the touch; the empty handlers below then let it end without effect.
bool BrivoHouseAdsBGX::onTouchBegan(engine::Touch*) {
    return true;
}
void BrivoHouseAdsBGX::onTouchMoved(engine::Touch*) {}
void BrivoHouseAdsBGX::onTouchEnded(engine::Touch*) {}
void BrivoHouseAdsBGX::onTouchCancelled(engine::Touch*) {}
