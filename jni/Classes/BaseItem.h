#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/RefPtr.h"

// Anything the player can choose: a character, a voice clip or a make-up item.
class BaseItem : public engine::Ref {
public:
    static BaseItem* create();

    virtual bool init();
    // File names derived from imageName; a fresh text on every call, empty for the base class.
    virtual std::string getInGameImageName() const;
    virtual std::string getGridImageName() const;

    std::string itemName;  // unique id, e.g. "blush_5"
    std::string typeName;  // category word shown to the player and sent to analytics
    std::string imageName; // base of the file names
    bool locked = false;   // only the daily bonus clears it
    int32_t unlockNumber = 0;

protected:
    // Fills the format's single "%s" with imageName.
    std::string formatName(const char* format) const;
    void setIdentity(const std::string& name, const std::string& type, const std::string& image,
                     bool isLocked, int32_t unlock);

    // The plain factory of every item class: allocate, init, autorelease (null on failure).
    template <typename T> static T* make() {
        T* item = new (std::nothrow) T();
        if (item && item->init()) return engine::autoreleased(item);
        delete item;
        return nullptr;
    }
};

// A catalog owns its items; index N - 1 holds item N.
template <typename T> using Catalog = std::vector<engine::RefPtr<T>>;
