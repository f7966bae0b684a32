#pragma once

#include "nodes/LayerColor.h"

// The dimmed layer under the house interstitial: a swallowing single-touch handler at the highest
// priority that claims every touch, so only the card (registered later at the same priority,
// hence asked first) can be tapped while it is up.
class BrivoHouseAdsBGX : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -2147483647;

    static BrivoHouseAdsBGX* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
};
