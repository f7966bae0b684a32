#pragma once

#include <cstdint>

namespace engine {

// How many times the app went to the background and came back since the process started (the
// view's pause and resume count them). A screen that opened something of the system's, which
// covers the app while it shows (a share sheet), compares them with what they were then. Main
// thread only.
class AppLife {
public:
    static uint64_t pauses() { return counts().pauses; }
    static uint64_t resumes() { return counts().resumes; }
    static void paused() { ++counts().pauses; }
    static void resumed() { ++counts().resumes; }

private:
    struct Counts {
        uint64_t pauses = 0, resumes = 0;
    };
    static Counts& counts() {
        static Counts c;
        return c;
    }
};

} // namespace engine
