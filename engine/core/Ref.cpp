#include "core/Ref.h"

#include "core/AutoreleasePool.h"
#include "core/Check.h"

namespace engine {

std::atomic<int> Ref::liveObjects_{0};

Ref::Ref() {
    liveObjects_.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    liveObjects_.fetch_sub(1, std::memory_order_relaxed);
}

// An object whose count is 0 is being destroyed, or was: it must neither come back nor be
// destroyed again.
void Ref::retain() {
    if (!ENGINE_CHECK(refCount_ > 0, "Ref::retain: an object already released")) return;
    ++refCount_;
}

void Ref::release() {
    if (!ENGINE_CHECK(refCount_ > 0, "Ref::release: an object already released")) return;
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // No retain here: the pool's later release uses up the reference the caller holds.
    AutoreleasePool::instance().add(this);
    return this;
}

int Ref::liveObjectCount() {
    return liveObjects_.load(std::memory_order_relaxed);
}

} // namespace engine
