#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuidedAim.h"

using namespace host;

namespace {

// The name of the node a guided pick lands in.
std::string picked(const GuidedAim& aim, const std::vector<NodeTarget>& targets, float pick,
                   bool anyKind = false, const std::string& scene = "Selection") {
    Target t;
    t.guided = true;
    t.pick = pick;
    float x = -1, y = -1;
    if (!aim.aim(t, targets, anyKind, {"yesButton"}, scene, x, y)) return "(none)";
    for (const NodeTarget& n : targets) {
        if (n.contains(x, y)) return n.name;
    }
    return "(outside)";
}

} // namespace

TEST(GuidedAim, ToolsWeighMostAndItemsThatLeaveTheirSceneWeighLessEachTime) {
    const std::vector<NodeTarget> targets = {
        {0, 0, 10, 10, NodeTarget::Item, "homeButton"},
        {20, 0, 10, 10, NodeTarget::Item, "cameraButton"},
        {40, 0, 10, 10, NodeTarget::Tool, "brush"},
        {60, 0, 10, 10, NodeTarget::Item, "yesButton"},
        {80, 0, 10, 10, NodeTarget::Other, "face"},
    };
    GuidedAim aim;
    // Weights 1, 1, 4 (yes is avoided, the face only ends drags): 6 in all.
    EXPECT_EQ(picked(aim, targets, 0.10f), "homeButton");
    EXPECT_EQ(picked(aim, targets, 0.25f), "cameraButton");
    EXPECT_EQ(picked(aim, targets, 0.40f), "brush");
    EXPECT_EQ(picked(aim, targets, 0.99f), "brush");
    EXPECT_EQ(picked(aim, targets, 0.99f, true), "face");

    // Home leads off the scene twice: its weight falls to 1/5; the camera stays on it.
    for (int i = 0; i < 2; ++i) {
        aim.began("homeButton", "Selection");
        aim.sawScene("MainMenu");
        aim.began("cameraButton", "Selection");
        aim.sawScene("Selection");
    }
    EXPECT_EQ(aim.leaves("Selection", "homeButton"), 2);
    EXPECT_EQ(aim.leaves("Selection", "cameraButton"), 0);
    EXPECT_EQ(picked(aim, targets, 0.03f), "homeButton"); // 0.03 * 5.2 < 0.2
    EXPECT_EQ(picked(aim, targets, 0.10f), "cameraButton");
    // What an item did on one scene says nothing about another.
    EXPECT_EQ(picked(aim, targets, 0.10f, false, "Spa"), "homeButton");

    EXPECT_EQ(picked(aim, {targets[3]}, 0.5f), "(none)"); // nothing but the avoided node
}
