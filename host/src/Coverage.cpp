#include "Coverage.h"

namespace host {

void Coverage::sawScreens(const std::vector<std::string>& screens, size_t event) {
    for (const std::string& screen : screens) {
        if (screens_.insert(screen).second) firstSeen_.emplace(screen, event);
    }
}

const NodeTarget* Coverage::touchedAt(float x, float y, const std::vector<NodeTarget>& targets,
                                      const std::vector<std::string>& screens) {
    // Targets come in drawing order: the last one under the finger is on top.
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
        if (t->kind != NodeTarget::Other && t->contains(x, y)) {
            touched_.insert((screens.empty() ? "" : screens.front()) + "/" + t->name);
            return &*t;
        }
    }
    return nullptr;
}

} // namespace host
