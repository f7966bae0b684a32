#pragma once

#include <cstdio>
#include <string>

#include "Coverage.h"
#include "FrameChart.h"
#include "FrameStats.h"
#include "ResidentMemory.h"
#include "RunRecord.h"

namespace host {

// The trace lines and printed summaries the host writes about a run itself.
namespace report {

std::string quoted(const std::string& text);

// {"kind": "end"}: status and frames; with a script or monkey, what it reached; the live
// objects and resident memory at the end.
std::string endLine(double time, int status, long long frames, const Coverage* coverage,
                    int liveObjects, const ResidentMemory& memory);

// {"kind": "arrive"}: a scene became the running one (its transition is over).
std::string arrivalLine(double time, long long frame, const std::string& scene, int liveObjects,
                        const ResidentMemory& memory);

// The frame time table of --stats.
void printStats(const FrameStats& stats, FILE* out);

// The end of a run on the console: status, screens, photos, frame times, memory, the files.
void printEnd(const RunRecord& run, const FrameChart& frames, FILE* out);

} // namespace report
} // namespace host
