/*
 * Holds raw pointers and gives up one reference for each add.
 */
#include "core/AutoreleasePool.h"

#include "core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Destructors may add objects during the loop, which would invalidate iteration over
        // objects_ itself.
        batch.swap(objects_);
        for (Ref* object : batch)
            object->release();
    }
}

} // namespace engine
