/*
 * Creates autoreleased ad entries, so a caller that keeps one must retain it.
 */
#include "ads/NetworkAdObj.h"

NetworkAdObj* NetworkAdObj::create() {
    auto* entry = new NetworkAdObj();
    entry->init();
    return engine::autoreleased(entry);
}

NetworkAdObj* NetworkAdObj::create(const char* adName, int adId, int adPriority,
                                   const char* adType) {
    NetworkAdObj* entry = create();
    // Building a std::string from null is undefined, hence the replacement here and below.
    entry->setAdName(adName ? adName : "");
    entry->setAdID(adId);
    entry->setAdPriority(adPriority);
    entry->setAdType(adType ? adType : "");
    return entry;
}
