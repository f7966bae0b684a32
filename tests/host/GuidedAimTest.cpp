#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuidedAim.h"

using namespace host;
using Use = GuidedAim::Use;

namespace {

const NodeTarget kBackground{0, 0, 100, 100, NodeTarget::Other, "background"};
const NodeTarget kHome{0, 0, 10, 10, NodeTarget::Item, "homeButton"};
const NodeTarget kPlay{20, 0, 10, 10, NodeTarget::Item, "playButton"};
const NodeTarget kBrush{40, 0, 10, 10, NodeTarget::Tool, "brush"};
const NodeTarget kYes{60, 0, 10, 10, NodeTarget::Item, "yesButton"};
const NodeTarget kFace{80, 0, 10, 10, NodeTarget::Other, "face"};

// The name of the node a guided pick lands in.
std::string picked(const GuidedAim& aim, const std::vector<NodeTarget>& targets, float pick,
                   Use use = Use::Tap) {
    Target t;
    t.guided = true;
    t.pick = pick;
    float x = -1, y = -1;
    if (!aim.aim(t, targets, use, {"yesButton"}, x, y)) return "(none)";
    for (auto n = targets.rbegin(); n != targets.rend(); ++n) {
        if (n->contains(x, y)) return n->name;
    }
    return "(outside)";
}

float weightOf(const GuidedAim& aim, const NodeTarget& node, Use use, bool busy = false) {
    return aim.weight(node, use, busy, 0.5f * 100 * 100);
}

// A tap on `item` on `from` that leads to `to`.
void tapLeads(GuidedAim& aim, const NodeTarget& item, const std::string& from,
              const std::string& to) {
    aim.sawScene(from);
    aim.began(item);
    aim.sawScene(to);
}

} // namespace

TEST(GuidedAim, WeighsByUseKindAndFreshness) {
    GuidedAim aim;
    aim.sawScene("Spa");
    struct Case {
        const NodeTarget& node;
        Use use;
        float weight;
    } cases[] = {
        // Never touched: fresh (4) and new to the run (x2); a tool as a drag's start, 8 x 2.
        {kHome, Use::Tap, 8},
        {kBrush, Use::Tap, 8},
        {kBrush, Use::DragStart, 16},
        {kHome, Use::DragStart, 8},
        {kFace, Use::Tap, 0},
        {kFace, Use::DragStart, 0},
        // Ends: any node of a modest size, by the same weight.
        {kFace, Use::DragEnd, 1},
        {kBackground, Use::DragEnd, 0},
        {kHome, Use::DragEnd, 1},
        {kBrush, Use::DragEnd, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(weightOf(aim, c.node, c.use), c.weight) << c.node.name << int(c.use);

    // Touches in this visit wear an item off, not a tool's drags.
    aim.began(kHome);
    aim.began(kBrush);
    aim.began(kBrush);
    EXPECT_EQ(aim.touchesThisVisit("homeButton"), 1);
    EXPECT_FLOAT_EQ(weightOf(aim, kHome, Use::Tap), 2);
    EXPECT_FLOAT_EQ(weightOf(aim, kBrush, Use::Tap), 4.0f / 3);
    EXPECT_FLOAT_EQ(weightOf(aim, kBrush, Use::DragStart), 8);

    // A new visit is fresh again; the run remembers what it touched.
    aim.sawScene("Makeup");
    aim.sawScene("Spa");
    EXPECT_EQ(aim.touchesThisVisit("homeButton"), 0);
    EXPECT_FLOAT_EQ(weightOf(aim, kHome, Use::Tap), 4);
}

TEST(GuidedAim, ItemsThatLeadBackWeighLessEachTimeAndLessStillWhileToolsShow) {
    GuidedAim aim;
    tapLeads(aim, kPlay, "Menu", "Selection");
    tapLeads(aim, kPlay, "Selection", "Spa");  // on to a new scene
    tapLeads(aim, kHome, "Spa", "Menu");       // back
    tapLeads(aim, kPlay, "Menu", "Selection"); // on: reached after the menu
    EXPECT_EQ(aim.waysBack("playButton"), 0);
    tapLeads(aim, kHome, "Selection", "Spa"); // on: the spa came after the selection
    EXPECT_EQ(aim.waysBack("homeButton"), 1) << "its way back from the spa";

    aim.sawScene("Spa");
    EXPECT_EQ(aim.waysBack("homeButton"), 1);
    EXPECT_EQ(aim.waysBack("playButton"), 0);
    tapLeads(aim, kHome, "Spa", "Menu");
    aim.sawScene("Spa");
    EXPECT_EQ(aim.waysBack("homeButton"), 2);
    // Fresh 4, touched before: 4 / (1 + 4 x 2); with tools showing, a sixteenth of that.
    EXPECT_FLOAT_EQ(weightOf(aim, kHome, Use::Tap), 4.0f / 9);
    EXPECT_FLOAT_EQ(weightOf(aim, kHome, Use::Tap, true), 1.0f / 36);
    EXPECT_FLOAT_EQ(weightOf(aim, kHome, Use::DragEnd, true), 1.0f / 144) << "lifting on it";

    // A scene that never saw the item lead back suspects it once, by its name.
    aim.sawScene("Makeup");
    EXPECT_EQ(aim.waysBack("homeButton"), 1);
    EXPECT_EQ(aim.waysBack("playButton"), 0);
}

TEST(GuidedAim, PicksByWeightNeverAnAvoidedNodeAndNothingWhenNoneQualifies) {
    GuidedAim aim;
    aim.sawScene("Spa");
    const std::vector<NodeTarget> targets = {kBackground, kHome, kPlay, kBrush, kYes, kFace};
    // Taps: home 8, play 8, brush 8 (yes avoided, the rest never).
    EXPECT_EQ(picked(aim, targets, 0.30f), "homeButton");
    EXPECT_EQ(picked(aim, targets, 0.50f), "playButton");
    EXPECT_EQ(picked(aim, targets, 0.99f), "brush");
    // Drag starts: home 8, play 8, brush 16.
    EXPECT_EQ(picked(aim, targets, 0.51f, Use::DragStart), "brush");
    EXPECT_EQ(picked(aim, targets, 0.49f, Use::DragStart), "playButton");
    // Ends: home, play, brush and the face, 1 each; the background spans the screen.
    EXPECT_EQ(picked(aim, targets, 0.99f, Use::DragEnd), "face");
    EXPECT_EQ(picked(aim, targets, 0.01f, Use::DragEnd), "homeButton");

    EXPECT_EQ(picked(aim, {kYes, kFace}, 0.5f), "(none)");
    EXPECT_EQ(picked(aim, {}, 0.5f, Use::DragEnd), "(none)");
}

TEST(GuidedAim, TheBackKeyIsPressedUnlessToolsShowThenOnceInTwoHundred) {
    struct Case {
        float pick;
        bool busy, pressed;
    } cases[] = {{0.0f, false, true},  {0.5f, false, true},   {0.99f, false, true},
                 {0.001f, true, true}, {0.006f, true, false}, {0.5f, true, false}};
    for (const Case& c : cases) {
        Target key;
        key.guided = true;
        key.pick = c.pick;
        EXPECT_EQ(GuidedAim::pressesBack(key, c.busy), c.pressed) << c.pick << " " << c.busy;
    }
}
