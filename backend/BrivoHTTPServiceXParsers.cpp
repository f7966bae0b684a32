// The two parsers of the backend's answer and the priority sort of the promoted games.
#include <jansson.h>

#include <climits>
#include <cstring>

#include "ads/PrioritySort.h"
#include "backend/BrivoHTTPServiceX.h"
#include "backend/CrossPromo.h"
#include "backend/IconFileName.h"
#include "config/GameConfig.h"
#include "core/Log.h"
#include "core/Utf8.h"
#include "platform/FileUtils.h"

namespace {

// Absent or not an integer reads as 0; values beyond 32 bits clamp.
int priorityOf(json_t* object) {
    // Negative values are kept and sort first. A missing priority reads as 0 and so comes ahead of
    // 1; 2.5 and "5" are not JSON integers and read as 0 as well, while 3000000000 becomes
    // 2147483647.
    json_t* value = json_object_get(object, "priority");
    if (!json_is_integer(value)) return 0;
    const json_int_t priority = json_integer_value(value);
    if (priority < INT_MIN) return INT_MIN;
    if (priority > INT_MAX) return INT_MAX;
    return static_cast<int>(priority);
}

// How many leading entries of an array are read: at most `cap`, with one log line per parse
// when there are more (`logged` keeps it to one for the networks of every placement).
size_t readableCount(json_t* array, int cap, const char* kind, bool& logged) {
    // The cap must not be negative: converted to size_t it would turn into a huge number and limit
    // nothing.
    const size_t count = json_array_size(array);
    const size_t most = static_cast<size_t>(cap);
    if (count <= most) return count;
    if (!logged) {
        engine::log("SDK::%s: %d entries, only the first %d are read", kind,
                    count > INT_MAX ? INT_MAX : static_cast<int>(count), cap);
        logged = true;
    }
    return most;
}

// Null when the member is missing or not a string.
const char* textOf(json_t* object, const char* key) {
    // The text belongs to the JSON tree and is gone once the caller of the parser releases root,
    // so whatever is kept must be copied.
    return json_string_value(json_object_get(object, key));
}

} // namespace

// A wrong structure (an entry that is no object, a placement without its adPriorities array) fails
// the whole part, while a missing text only skips its own entry. On false the part has already
// been passed to failAdPart, so the caller must not deliver it again.
bool BrivoHTTPServiceX::parseAdPlacementPriorities(json_t* placements, bool fromCache) {
    say("SDK::Inside parseAdPlacementPriorities");
    say("SDK::adPlacementPriorities data find");
    bool placementsCapped = false, networksCapped = false;
    const size_t count = readableCount(placements, GameConfig::kMostAdPlacements,
                                       "adPlacementPriorities", placementsCapped);
    for (size_t i = 0; i < count; ++i) {
        json_t* placement = json_array_get(placements, i);
        if (!json_is_object(placement)) {
            say("SDK::adPlacementPriorities data not find 1");
            writeError("error: commit data %d is not an object\n", static_cast<int>(i + 1));
            // For a network answer this runs the whole file fallback, which enters this method
            // again with fromCache true, before returning. Nothing may be parsed or delivered
            // after it.
            failAdPart(fromCache);
            return false;
        }
        say("SDK::adPlacementPriorities data find 1");
        const char* tag = textOf(placement, "adPlacementTag");
        if (!tag) {
            say("SDK::id: %d, no Placement Tag text, placement skipped", static_cast<int>(i));
            continue;
        }
        say("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), tag);
        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            say("SDK::adNetworks data not find");
            writeError("error: Ad Network Priorities is not a valid JSON Array\n");
            failAdPart(fromCache);
            return false;
        }
        say("SDK::adNetworks data find");
        NetworkAdList entries;
        const size_t networkCount = readableCount(networks, GameConfig::kMostNetworksPerPlacement,
                                                  "adPriorities", networksCapped);
        for (size_t d = 0; d < networkCount; ++d) {
            json_t* network = json_array_get(networks, d);
            // The id is the position in the answer, so skipped entries leave gaps: of three
            // networks with an unnamed second one, 0 and 2 remain.
            const int id = static_cast<int>(d);
            if (!json_is_object(network)) {
                writeError("error: commit data %d is not an object\n", id + 1);
                failAdPart(fromCache);
                return false;
            }
            const char* name = textOf(network, "adNetworkName");
            const char* type = textOf(network, "adTypeTag");
            if (!name || !type) {
                say("SDK::Network id: %d skipped: adNetworkName or adTypeTag is not a text", id);
                continue;
            }
            const int priority = priorityOf(network);
            say("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", id, name, priority,
                type);
            entries.push_back(NetworkAdObj::create(name, id, priority, type));
        }
        // Entries stay in the order of the answer; nothing is sorted here. When a tag occurs twice
        // in one answer the later list replaces the earlier, and a placement whose networks were
        // all skipped gets an empty list.
        adPlacements_[tag] = std::move(entries);
    }
    say("SDK::Done Parsing Ad Mediation");
    // Without a delegate the dictionary is still filled and the result is still true, so a good
    // answer can reach the cache, but no delivery is recorded.
    if (delegate_) {
        say("SDK::TEST::Sending Ad Mediation Delegate");
        deliverAdMediation(&adPlacements_, partSource(fromCache));
    } else {
        say("SDK::TEST::_brivoDelegate is NULL");
    }
    return true;
}

// Follows the same contract as the placement parser: false means failCrossPromoPart has already
// dealt with the part. An empty list counts as a failure here, so an answer without games falls
// back to the file.
bool BrivoHTTPServiceX::parseCrossPromo(json_t* crossPromo, bool fromCache) {
    json_t* details = json_object_get(crossPromo, "crossPromoDetails");
    if (!json_is_array(details)) {
        say("SDK::cross Promo Details tag empty");
        writeError("error: Cross Promo Details is not a valid JSON Array\n");
        failCrossPromoPart(fromCache);
        return false;
    }
    bool capped = false;
    const size_t count =
        readableCount(details, GameConfig::kMostPromotedGames, "crossPromoDetails", capped);
    if (count == 0) {
        failCrossPromoPart(fromCache);
        return false;
    }
    say("SDK::cross promo array size %i", static_cast<int>(count));
    const std::string writablePath = engine::FileUtils::getInstance()->getWritablePath();
    // Games gather in a local list, so an entry that breaks the parse halfway does not leave a
    // partial list in crossPromoList_.
    CrossPromoList games;
    for (size_t n = 0; n < count; ++n) {
        const int index = static_cast<int>(n);
        json_t* entry = json_array_get(details, n);
        if (!json_is_object(entry)) {
            say("SDK::cross Promo Details object empty == %i", index);
            writeError("error: commit data %d is not an object\n", index + 1);
            failCrossPromoPart(fromCache);
            return false;
        }
        const int priority = priorityOf(entry);
        json_t* game = json_object_get(entry, "gameImpl");
        if (!json_is_object(game)) {
            say("SDK::Game Implementation Details object empty == %i", index);
            writeError("error: commit data %d is not an object\n", index + 1);
            failCrossPromoPart(fromCache);
            return false;
        }
        const char* name = textOf(game, "gameImplementationName");
        const char* icon = textOf(game, "icon");
        const char* link = textOf(game, "link");
        const char* key = textOf(game, "gameImplementationKey");
        const char* packageName = textOf(game, "packageName");
        // All five texts are required, because each is handed on below as a plain C string.
        if (!name || !icon || !link || !key || !packageName) {
            say("SDK::Game %i skipped: a gameImpl member is missing or not a text", index);
            continue;
        }
        // Cut here, once: every later frame lays the name out, and every launch again.
        const std::string shortName =
            engine::utf8::headCharacters(name, GameConfig::kMostGameNameCharacters);
        // Both lengths are in bytes, so the comparison also works for names with multi-byte
        // characters.
        if (shortName.size() < std::strlen(name)) {
            say("SDK::Game %i name cut to %lu characters", index,
                GameConfig::kMostGameNameCharacters);
        }
        const std::string localPath = IconFileName::pathForGame(writablePath, shortName);
        games.push_back(CrossPromo::create(priority, shortName.c_str(), icon, localPath.c_str(),
                                           link, key, packageName));
        // The record and the download get the same localPath, which is how a saved icon is found
        // later. Delivery does not wait for it, so the file may not exist yet when the delegate is
        // called. Games read from the file fetch icons too, provided networkPresent_ is set.
        downLoadImageWithParams(icon, shortName, localPath);
    }
    // Reached when the array had entries but each one was skipped for a missing text.
    if (games.empty()) {
        say("SDK::No usable game in crossPromoDetails");
        failCrossPromoPart(fromCache);
        return false;
    }
    say("SDK::coss Promo Games Array %i", static_cast<int>(games.size()));
    // sortPriorities returns a reference to games itself, so the move empties the local list; from
    // here on only crossPromoList_ may be used.
    crossPromoList_ = std::move(sortPriorities(games));
    say("SDK::Going to send delegate");
    if (delegate_) {
        say("SDK::TEST::Sending Delegate");
        deliverCrossPromo(crossPromoList_, partSource(fromCache));
        say("SDK::Done Sending Delegate");
    } else {
        say("SDK::TEST::_brivoDelegate is NULL");
    }
    return true;
}

// Sorts in place. Only a strictly larger left neighbour is swapped, which keeps equal priorities
// in order: 3, 1a, 1b becomes 1a, 3, 1b and then 1a, 1b, 3 in the first pass. There is no early
// end, so n games take n times n-1 comparisons, each with two log lines; kMostPromotedGames keeps
// that bounded for parsed answers. A null entry counts as priority 0.
CrossPromoList& BrivoHTTPServiceX::sortPriorities(CrossPromoList& games) {
    neighbourSwapSort(games, [](const engine::RefPtr<CrossPromo>& game) {
        return game ? game->getPriority() : 0;
    });
    for (const auto& game : games)
        engine::log("priority List %i", game ? game->getPriority() : 0);
    return games;
}
