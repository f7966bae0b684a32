#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/NetworkAdObj.h"
#include "core/RefPtr.h"

// The backend's ad data: placement tag ("at_launch", "at_mid", "at_end") to its network entries,
// in the order of the answer.
using NetworkAdList = std::vector<engine::RefPtr<NetworkAdObj>>;
using AdPlacementDictionary = std::map<std::string, NetworkAdList>;
