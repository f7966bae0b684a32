#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/RefPtr.h"

class CrossPromo;
class NetworkAdObj;

// One promoted game per entry, sorted by priority.
using CrossPromoList = std::vector<engine::RefPtr<CrossPromo>>;
// Placement tag ("at_launch", ...) to its networks, in priority order.
using AdPlacementDictionary = std::map<std::string, std::vector<engine::RefPtr<NetworkAdObj>>>;

// Receives the two results of a backend request, each exactly once, on the main thread.
// The pointers are borrowed for the duration of the call.
class BrivoServiceDelegate {
public:
    virtual ~BrivoServiceDelegate() = default;

    // `games` is null when the backend gave no usable list.
    virtual void onCrossPromoResponse(const CrossPromoList* games, bool superCrossPromo) = 0;
    // `dictionary` is null when the backend gave no usable placement data.
    virtual void onAdMediationResponse(const AdPlacementDictionary* dictionary) = 0;
};
