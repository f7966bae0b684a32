#include "GuidedAim.h"

#include <algorithm>

namespace host {

bool GuidedAim::aim(const Target& target, const std::vector<NodeTarget>& targets, bool anyKind,
                    const std::vector<std::string>& avoid, const std::string& scene, float& x,
                    float& y) const {
    std::vector<std::pair<const NodeTarget*, float>> candidates;
    float total = 0;
    for (const NodeTarget& t : targets) {
        if ((!anyKind && t.kind == NodeTarget::Other) ||
            std::find(avoid.begin(), avoid.end(), t.name) != avoid.end())
            continue;
        float weight = 1;
        if (t.kind == NodeTarget::Tool) weight = 4;
        if (t.kind == NodeTarget::Item) weight = 1.0f / float(1 + 2 * leaves(scene, t.name));
        candidates.emplace_back(&t, weight);
        total += weight;
    }
    if (candidates.empty()) return false;
    float left = target.pick * total;
    const NodeTarget* chosen = candidates.back().first;
    for (const auto& [t, weight] : candidates) {
        if (left < weight) {
            chosen = t;
            break;
        }
        left -= weight;
    }
    x = chosen->x + target.u * chosen->width;
    y = chosen->y + target.v * chosen->height;
    return true;
}

void GuidedAim::began(const std::string& name, const std::string& scene) {
    lastItem_ = name;
    lastScene_ = scene;
}

void GuidedAim::sawScene(const std::string& scene) {
    if (!lastItem_.empty() && scene != lastScene_) ++leaves_[lastScene_ + "/" + lastItem_];
    lastItem_.clear();
}

int GuidedAim::leaves(const std::string& scene, const std::string& name) const {
    const auto found = leaves_.find(scene + "/" + name);
    return found == leaves_.end() ? 0 : found->second;
}

} // namespace host
