/*
 * Turns the backend client's state into one jansson object. toJson reads counters, flags and
 * delivered lists through a const reference and leaves the nested parts to the helpers. The _new
 * calls take over the reference of each value they store, so the caller has only the returned root
 * to release.
 */
#include "backend/BackendStateDump.h"

#include <jansson.h>

#include <algorithm>
#include <sys/stat.h>

#include "backend/BrivoHTTPServiceX.h"
#include "backend/CrossPromo.h"
#include "platform/FileUtils.h"

namespace BackendStateDump {
namespace {

// Until a part has been delivered its source is written as null, so a default source value is not
// mistaken for a real one.
json_t* sourceJson(bool delivered, BrivoHTTPServiceX::Source source) {
    return delivered ? json_string(BrivoHTTPServiceX::sourceName(source)) : json_null();
}

// Tag to network names, tried first to last.
json_t* placementsJson(const AdPlacementDictionary& placements) {
    json_t* object = json_object();
    for (const auto& [tag, entries] : placements) {
        // Sorts a copy: the service's own list is const and keeps its order.
        NetworkAdList sorted = entries;
        // Stable, so equal priorities stay in list order: A, B, C with priorities 2, 1, 1 give B,
        // C, A.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a->getAdPriority() < b->getAdPriority();
        });
        json_t* names = json_array();
        for (const auto& entry : sorted)
            json_array_append_new(names, json_string(entry->getAdName().c_str()));
        json_object_set_new(object, tag.c_str(), names);
    }
    return object;
}

// A missing file, an empty path and a directory all give false.
bool isRegularFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

json_t* crossPromoJson(const CrossPromoList& games) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    json_t* array = json_array();
    for (const auto& game : games) {
        const std::string& path = game->getLocalImagePath();
        // Icons below the writable directory are written relative to it: with "/data/files/", the
        // path "/data/files/icons/a.png" becomes "icons/a.png". Other paths stay whole; one
        // shorter than the directory simply compares unequal.
        const bool inside = path.compare(0, writable.size(), writable) == 0;
        json_t* entry = json_object();
        json_object_set_new(entry, "name", json_string(game->getName().c_str()));
        json_object_set_new(entry, "priority", json_integer(game->getPriority()));
        json_object_set_new(entry, "packageName", json_string(game->getPackageName().c_str()));
        json_object_set_new(entry, "iconFile",
                            json_string((inside ? path.substr(writable.size()) : path).c_str()));
        json_object_set_new(entry, "iconOnDisk", json_boolean(isRegularFile(path)));
        json_array_append_new(array, entry);
    }
    return array;
}

} // namespace

json_t* toJson(const BrivoHTTPServiceX& service) {
    json_t* state = json_object();
    json_object_set_new(state, "requests", json_integer(service.requestCount()));
    json_object_set_new(state, "signedIn", json_boolean(service.lastRequestSignedIn()));
    json_object_set_new(state, "adSource",
                        sourceJson(service.adPartDelivered(), service.adSource()));
    json_object_set_new(state, "crossPromoSource",
                        sourceJson(service.crossPromoPartDelivered(), service.crossPromoSource()));
    json_object_set_new(state, "superCrossPromoMode",
                        json_boolean(service.getSuperCrossPromoMode()));
    json_object_set_new(state, "adPlacements", placementsJson(service.getAdPlacementDictionay()));
    json_object_set_new(state, "crossPromo", crossPromoJson(service.getCrossPromoList()));
    return state;
}

} // namespace BackendStateDump
