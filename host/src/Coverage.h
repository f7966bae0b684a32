#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineControl.h"

namespace host {

// What a run reached: the screens seen (and how soon) and the distinct nodes its touches began on.
class Coverage {
public:
    // `screens` show at the input command numbered `event` (from 1).
    void sawScreens(const std::vector<std::string>& screens, size_t event);
    // A touch began at (x, y): the topmost item or tool there, if any, counts as touched, named
    // after the screen it was on. Returns that node or null.
    const NodeTarget* touchedAt(float x, float y, const std::vector<NodeTarget>& targets,
                                const std::vector<std::string>& screens);

    const std::set<std::string>& screens() const { return screens_; }
    // The event at which each screen first showed.
    const std::map<std::string, size_t>& firstSeen() const { return firstSeen_; }
    const std::set<std::string>& nodesTouched() const { return touched_; }

private:
    std::set<std::string> screens_;
    std::map<std::string, size_t> firstSeen_;
    std::set<std::string> touched_;
};

} // namespace host
