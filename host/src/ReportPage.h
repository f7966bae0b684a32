#pragma once

#include <string>

#include "FrameChart.h"
#include "RunRecord.h"

namespace host {

// The report page of a run (report.html beside its shots) and of a soak: one HTML file that
// stands alone (its style, script and data inline; no network) and draws its charts itself.
namespace page {

// The page for `dataJson`, an object whose "kind" is "run" or "soak" (host/report/page.js).
std::string html(const std::string& dataJson);

// The data of a run's page; files inside the record's output folder are linked relative to it.
// `traceText` is the run's trace (empty without one): its host calls and events fill the tables.
std::string runData(const RunRecord& run, const FrameChart& frames, const std::string& traceText);

// The host calls and events of a trace, as a JSON array of its own lines, at most `limit` of
// them; `leftOut` gets how many more there were.
std::string callsOf(const std::string& traceText, size_t limit, size_t& leftOut);

// Replaces the file at `path` with `text` through a fresh exclusive temporary file renamed over it,
// so a link planted at either name is never written through; false, with the reason on stderr,
// when it cannot.
bool writeFile(const std::string& path, const std::string& text);

} // namespace page
} // namespace host
