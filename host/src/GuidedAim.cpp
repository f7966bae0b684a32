#include "GuidedAim.h"

#include <algorithm>

namespace host {
namespace {

// A tool's weight as a drag's start, against an item's 1: its work (washing, painting, plucking)
// takes many drags.
constexpr float kToolDrag = 8;
// A fresh node weighs kFresh, then kFresh / (1 + touches) in the visit.
constexpr float kFresh = 4;
// What a node the run never touched weighs on top.
constexpr float kNeverTouched = 2;
// Ways back: 1 / (1 + kPerWayBack × times), divided by kBusyWayBack while tools show.
constexpr float kPerWayBack = 4;
constexpr float kBusyWayBack = 16;
// The share of guided back keys pressed while tools show.
constexpr float kBackBusy = 1.0f / 200;
// A drag's end ignores nodes larger than this share of the largest box on screen.
constexpr float kLargeShare = 0.5f;

bool avoided(const std::vector<std::string>& avoid, const std::string& name) {
    return std::find(avoid.begin(), avoid.end(), name) != avoid.end();
}

} // namespace

bool GuidedAim::busy(const std::vector<NodeTarget>& targets) {
    return std::any_of(targets.begin(), targets.end(),
                       [](const NodeTarget& t) { return t.kind == NodeTarget::Tool; });
}

float GuidedAim::weight(const NodeTarget& node, Use use, bool busy, float largeArea) const {
    if (use == Use::DragEnd) {
        if (node.kind == NodeTarget::Other) return node.width * node.height > largeArea ? 0 : 1;
        // A menu activates the item a finger lifts on: ways back count here too.
    } else if (node.kind == NodeTarget::Other) {
        return 0;
    }
    if (use == Use::DragStart && node.kind == NodeTarget::Tool) {
        // A tool's work takes many drags: it stays fresh.
        return kToolDrag * (touchedInRun_.count(key(node.name)) ? 1 : kNeverTouched);
    }
    float w = 1;
    if (use != Use::DragEnd) {
        w *= kFresh / float(1 + touchesThisVisit(node.name));
        if (!touchedInRun_.count(key(node.name))) w *= kNeverTouched;
    }
    if (node.kind == NodeTarget::Item) {
        if (const int back = waysBack(node.name); back > 0)
            w /= (1 + kPerWayBack * float(back)) * (busy ? kBusyWayBack : 1);
    }
    return w;
}

bool GuidedAim::aim(const Target& target, const std::vector<NodeTarget>& targets, Use use,
                    const std::vector<std::string>& avoid, float& x, float& y) const {
    float largest = 0;
    for (const NodeTarget& t : targets)
        largest = std::max(largest, t.width * t.height);
    const bool working = busy(targets);
    std::vector<std::pair<const NodeTarget*, float>> candidates;
    float total = 0;
    for (const NodeTarget& t : targets) {
        const float w = avoided(avoid, t.name) ? 0 : weight(t, use, working, kLargeShare * largest);
        if (w <= 0) continue;
        candidates.emplace_back(&t, w);
        total += w;
    }
    if (candidates.empty()) return false;
    float left = target.pick * total;
    const NodeTarget* chosen = candidates.back().first;
    for (const auto& [t, w] : candidates) {
        if (left < w) {
            chosen = t;
            break;
        }
        left -= w;
    }
    x = chosen->x + target.u * chosen->width;
    y = chosen->y + target.v * chosen->height;
    return true;
}

void GuidedAim::sawScene(const std::string& scene) {
    if (scene != scene_) {
        const bool known = ranks_.count(scene) > 0;
        if (!known) ranks_.emplace(scene, int(ranks_.size()));
        // Only a scene reached before the one left makes the item a way back.
        if (known && !lastItem_.empty() && !scene_.empty() && ranks_[scene] < ranks_[scene_]) {
            ++waysBack_[key(lastItem_)];
            waysBackByName_.insert(lastItem_);
        }
        scene_ = scene;
        visit_.clear();
    }
    lastItem_.clear();
}

bool GuidedAim::pressesBack(const Target& backKey, bool busy) {
    return !busy || backKey.pick < kBackBusy;
}

void GuidedAim::began(const NodeTarget& node) {
    ++visit_[node.name];
    touchedInRun_.insert(key(node.name));
    lastItem_ = node.kind == NodeTarget::Item ? node.name : "";
}

int GuidedAim::waysBack(const std::string& name) const {
    const auto found = waysBack_.find(key(name));
    if (found != waysBack_.end()) return found->second;
    // The same name on another scene (the chrome's home button) is likely a way back here too.
    return waysBackByName_.count(name) ? 1 : 0;
}

int GuidedAim::touchesThisVisit(const std::string& name) const {
    const auto found = visit_.find(name);
    return found == visit_.end() ? 0 : found->second;
}

} // namespace host
