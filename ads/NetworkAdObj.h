#pragma once

#include <string>

#include "core/Ref.h"

// One network entry of a placement in the backend's answer.
class NetworkAdObj : public engine::Ref {
public:
    static NetworkAdObj* create();
    // A null text reads as empty.
    static NetworkAdObj* create(const char* adName, int adId, int adPriority, const char* adType);

    virtual const std::string& getAdName() const { return adName_; }
    virtual void setAdName(const std::string& name) { adName_ = name; }
    // Position of the entry inside its placement's list in the answer (not the network id).
    virtual int getAdID() const { return adId_; }
    virtual void setAdID(int id) { adId_ = id; }
    // Smaller is tried earlier.
    virtual int getAdPriority() const { return adPriority_; }
    virtual void setAdPriority(int priority) { adPriority_ = priority; }
    // "Interstitial", "Banner" or "Video".
    virtual const std::string& getAdType() const { return adType_; }
    virtual void setAdType(const std::string& type) { adType_ = type; }

    virtual bool init() { return true; }

private:
    // Copies, so a record never outlives the parsed answer it came from.
    std::string adName_;
    int adId_ = 0;
    int adPriority_ = 0;
    std::string adType_;
};
