#pragma once

#include <string>
#include <vector>

#include "ResidentMemory.h"

namespace host {

// What a run did, as its end summary and its report page tell it.
struct RunRecord {
    // A shot or dump file, in the order written.
    struct Output {
        bool shot = true;
        std::string file;  // relative to the output folder
        std::string where; // the script line ("makeover.txt line 12") or the monkey event
        double time = 0;   // game seconds
        std::string scene;
    };
    // A scene became the running one (the trace's arrive line).
    struct Arrival {
        double time = 0;
        std::string scene;
        long long frame = 0;
        int liveObjects = 0;
        ResidentMemory memory;
    };
    struct Photo {
        std::string path; // where the gallery wrote it
        double time = 0;
    };

    std::string title; // what was played: the script, the monkey's events and seed, or "free run"
    std::vector<Output> outputs;
    std::vector<Arrival> arrivals;
    // A monkey may take hundreds: the page shows the first kPhotosKept, the count says them all.
    static constexpr size_t kPhotosKept = 100;
    std::vector<Photo> photos;
    size_t photoCount = 0;
    std::vector<std::string> screens; // reached, in name order

    int status = 0;
    std::string why; // the end's reason, when there is one
    double time = 0;
    long long frames = 0;
    int liveObjects = 0;
    ResidentMemory memory;
    std::string renderer; // the SDL render driver that drew ("software", "opengles2"); "" unknown

    bool framesDrawn = true; // false when a headless run drew only its shots
    double wallSeconds = 0;  // the run's length on the machine's clock

    std::string outputDir; // where the page goes; empty: no page
    std::string gameLog, trace, dataDir, page;
};

} // namespace host
