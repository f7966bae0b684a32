// Small services of the ad layer: host notices, network state and the state dump.
#include <cstdio>
#include <string>

#include "ads/BrivoAdServiceX.h"
#include "bridges/BrivoReachabilityX.h"
#include "core/Log.h"
#include "nodes/MessageBox.h"

namespace {

// One listener for the whole process: a later setSignInListener replaces the earlier one, and null
// turns forwarding off.
BrivoAdServiceX::SignInListener gSignInListener = nullptr;

void forwardSignedInResponse() {
    if (gSignInListener) gSignInListener();
}

// Writes a JSON array: {3, 1, 7} becomes [3,1,7] and an empty list becomes [].
void appendList(std::string& out, const std::vector<int>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    out += ']';
}

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // Placement tags come from the backend: control characters are escaped so the dump stays JSON.
    for (char c : text) {
        // The cast matters where char is signed: bytes of UTF-8 text would be negative, pass this
        // test and be escaped by mistake.
        if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

void BrivoAdServiceX::NAS_RewardUser() {
    engine::log("Reward Called!");
    engine::showMessageBox("Character Unlocked", "Success !!");
}

void BrivoAdServiceX::NAS_showNativeMessageBox(const char* title, const char* message) {
    if (!title || !message) return;
    engine::showMessageBox(title, message);
}

void BrivoAdServiceX::setSignInListener(SignInListener listener) {
    gSignInListener = listener;
}

// Connected and failed both reach the listener, which gets no status and so learns only that the
// attempt has ended. Suspended is only logged, and unknown values are ignored.
void BrivoAdServiceX::NAS_signInStatus(int status) {
    switch (status) {
    case 0:
        engine::log("GPS>> status connected");
        forwardSignedInResponse();
        break;
    case 1:
        engine::log("GPS>> status failed");
        forwardSignedInResponse();
        break;
    case 2:
        engine::log("GPS>> status suspended");
        break;
    default:
        break;
    }
}

void BrivoAdServiceX::NAS_checkApplicationInstalled(int installed) {
    engine::log(installed ? "isAppInstalled TRUE!" : "isAppInstalled FALSE!");
    engine::log("isAppInstalled called!");
}

bool BrivoAdServiceX::NAS_checkNetworkAvailability() {
    return BrivoReachabilityX::ReturnNetworkStatus() == BrivoReachabilityX::kNetworkAvailable;
}

// Builds the JSON by hand, walking placementIndexes: a placement that has priorities but no index
// entry is not listed. One placement gives
// {"showAds":true,"placements":{"game_start":{"list":[3,1],"index":0}},"banner":{"list":[],"index":0}}.
std::string BrivoAdServiceX::dumpState() const {
    std::string out = "{\"showAds\":";
    out += showAds ? "true" : "false";
    out += ",\"placements\":{";
    bool first = true;
    for (const auto& [placement, index] : placementIndexes) {
        if (!first) out += ',';
        first = false;
        appendQuoted(out, placement);
        out += ":{\"list\":";
        // Looked up with find because this method is const and operator[] would insert; a missing
        // list prints null, unlike an empty one, which prints [].
        auto list = interstitialPriorities.find(placement);
        if (list == interstitialPriorities.end()) {
            out += "null";
        } else {
            appendList(out, list->second);
        }
        out += ",\"index\":" + std::to_string(index) + '}';
    }
    out += "},\"banner\":{\"list\":";
    appendList(out, bannerPriorities);
    out += ",\"index\":" + std::to_string(bannerIndex) + "}}";
    return out;
}
