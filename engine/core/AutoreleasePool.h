#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects waiting for their deferred release; the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases everything added so far, including objects added by destructors during the drain.
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
