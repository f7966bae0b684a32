// A screen's interstitial request, held back while a parental gate asks.
#include "BaseScene.h"

#include "ads/BrivoAdServiceX.h"
#include "privacy/BrivoParentalGateX.h"

namespace {

const char* const kHeldInterstitial = "heldInterstitial";

void show(const std::string& placement) {
    BrivoAdServiceX::sharedBrivoAdServiceX()->NAS_ShowInterstitial(placement);
}

} // namespace

void BaseScene::requestInterstitial(const std::string& placement) {
    if (isLeaving()) return;
    if (!BrivoParentalGateX::anyAsking()) {
        unschedule(kHeldInterstitial);
        show(placement);
        return;
    }
    // Asked again every frame: the gate has no call-back for whoever else waits on it.
    schedule(
        [this, placement](float) {
            if (BrivoParentalGateX::anyAsking() && !isLeaving()) return;
            const bool leaving = isLeaving();
            const std::string held = placement; // unscheduling drops this call-back
            unschedule(kHeldInterstitial);
            if (!leaving) show(held);
        },
        0.0f, kHeldInterstitial);
}
