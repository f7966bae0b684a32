#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/AdPlacementDictionary.h"
#include "core/RefPtr.h"

class CrossPromo;

// One promoted game per entry, sorted by priority.
using CrossPromoList = std::vector<engine::RefPtr<CrossPromo>>;

// Receives the two results of a backend request, each exactly once, on the main thread.
// The pointers are borrowed for the duration of the call.
class BrivoServiceDelegate {
public:
    virtual ~BrivoServiceDelegate() = default;

    // `games` is empty when the backend gave no usable list (the client never passes null, but
    // receivers accept it).
    virtual void onCrossPromoResponse(const CrossPromoList* games, bool superCrossPromo) = 0;
    // `dictionary` is null when the backend gave no usable placement data.
    virtual void onAdMediationResponse(const AdPlacementDictionary* dictionary) = 0;
};
