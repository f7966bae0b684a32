#pragma once

#include <set>
#include <string>
#include <vector>

#include "EngineControl.h"
#include "RunRecord.h"

namespace host {

// A monkey run with --shots: each screen is shot when it first shows, in a file named after it
// (monkey-NN-<screens>.png), so the run's page shows what it reached.
class FirstScreenShots {
public:
    explicit FirstScreenShots(std::string folder) : folder_(std::move(folder)) {}

    // The screens seen so far, after a frame's input: new ones make that frame's shot pending.
    void saw(const std::set<std::string>& screens);
    // The frame must be drawn: a shot follows it.
    bool pending() const { return !pending_.empty(); }
    // After that frame: the shot, added to `outputs` with the monkey event and game time.
    void take(EngineControl& engine, size_t event, double time,
              std::vector<RunRecord::Output>& outputs);

private:
    std::string folder_;
    std::set<std::string> shot_;
    std::string pending_; // the new screens, joined by '+'
};

} // namespace host
