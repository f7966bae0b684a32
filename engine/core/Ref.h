#pragma once

#include <atomic>

namespace engine {

// Reference-counted object base. A new object holds one reference owned by its creator;
// factories hand it to the autorelease pool so the caller owns nothing unless it retains.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Releases at the end of the current frame (the autorelease pool's drain).
    Ref* autorelease();

    int referenceCount() const { return refCount_; }

    // Objects alive right now, for tests that show a tree was freed.
    static int liveObjectCount();

private:
    int refCount_ = 1;
    static std::atomic<int> liveObjects_;
};

// Ties the lifetime of an autoreleased factory result to the type: `T* node = create<T>(...)`.
template <typename T> T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

} // namespace engine
