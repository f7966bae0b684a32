/*
 * Checks when reference-counted objects die, with a Probe whose destructor sets a flag owned by
 * the test.
 */
#include <gtest/gtest.h>

#include "core/AutoreleasePool.h"
#include "core/Ref.h"
#include "core/RefPtr.h"

using namespace engine;

namespace {
struct Probe : Ref {
    explicit Probe(bool* flag) : destroyed(flag) {}
    ~Probe() override { *destroyed = true; }
    // Written to by the destructor, so the flag must outlive the probe.
    bool* destroyed;
};
} // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    const int before = Ref::liveObjectCount();
    bool freedA = false, freedB = false;
    auto* a = autoreleased(new Probe(&freedA));
    RefPtr<Probe> keep = autoreleased(new Probe(&freedB));
    EXPECT_EQ(Ref::liveObjectCount(), before + 2);
    // The single reference is the pool's; a raw pointer adds none.
    EXPECT_EQ(a->referenceCount(), 1);
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(freedA);
    EXPECT_FALSE(freedB);
    keep.reset();
    EXPECT_TRUE(freedB);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST(Ref, RefPtrReassignmentReleasesThePreviousObject) {
    bool freedA = false, freedB = false;
    RefPtr<Probe> holder = autoreleased(new Probe(&freedA));
    holder = autoreleased(new Probe(&freedB));
    // Reassigning gave up the holder's reference to the first probe, but the pool kept it alive
    // until now.
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(freedA);
    EXPECT_FALSE(freedB);
    // The holder has the only reference left, so releasing before retaining would destroy the
    // object.
    holder = holder.get(); // self-assignment keeps the object
    EXPECT_FALSE(freedB);
}
