#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "StandInBackend.h"
#include "config/GameKey.h"

// The stand-in backend as the host tests run it: the shipped response, the pack's promotion icons
// and this game's key.
inline standin::StandInBackend::Options shippedStandIn() {
    std::ifstream in(GLAMZY_STAND_IN_RESPONSE);
    std::ostringstream response;
    response << in.rdbuf();
    standin::StandInBackend::Options options;
    options.response = response.str();
    options.iconDir = std::string(GLAMZY_RESOURCE_DIR) + "/Images/CrossPromoX";
    options.gameKey = GameConfig::kGameKey;
    return options;
}
