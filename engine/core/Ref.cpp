/*
 * Counts the references to each object and the live objects of the process; only the latter count
 * is atomic, so one object's retains and releases must not run concurrently.
 */
#include "core/Ref.h"

#include <cassert>

#include "core/AutoreleasePool.h"

namespace engine {

std::atomic<int> Ref::liveObjects_{0};

Ref::Ref() {
    liveObjects_.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    liveObjects_.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0);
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
