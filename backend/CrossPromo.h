#pragma once

#include <string>

#include "core/Ref.h"

// One promoted game of the studio's catalogue, from the backend's answer or the built-in list.
class CrossPromo : public engine::Ref {
public:
    static CrossPromo* create();
    // Null texts read as empty; every text is copied, so the record never outlives its source.
    static CrossPromo* create(int priority, const char* name, const char* imageUrl,
                              const char* localImagePath, const char* marketUrl,
                              const char* gameImplementationKey, const char* packageName);

    // Smaller is promoted first.
    virtual int getPriority() const { return priority_; }
    virtual void setPriority(int priority) { priority_ = priority; }
    // The game's display name; also the base name of its icon file.
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual const std::string& getImageUrl() const { return imageUrl_; }
    virtual void setImageUrl(const std::string& url) { imageUrl_ = url; }
    // Where the icon is stored on disk.
    virtual const std::string& getLocalImagePath() const { return localImagePath_; }
    virtual void setLocalImagePath(const std::string& path) { localImagePath_ = path; }
    // The game's store link.
    virtual const std::string& getMarketUrl() const { return marketUrl_; }
    virtual void setMarketUrl(const std::string& url) { marketUrl_ = url; }
    virtual const std::string& getGameImplementationKey() const { return gameImplementationKey_; }
    virtual void setGameImplementationKey(const std::string& key) { gameImplementationKey_ = key; }
    // Android package name, used to hide games that are already installed.
    virtual const std::string& getPackageName() const { return packageName_; }
    virtual void setPackageName(const std::string& name) { packageName_ = name; }

    virtual bool init() { return true; }

private:
    int priority_ = 0;
    std::string name_;
    std::string imageUrl_;
    std::string localImagePath_;
    std::string marketUrl_;
    std::string gameImplementationKey_;
    std::string packageName_;
};
