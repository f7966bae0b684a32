// Plays the repository's make-up script (the facial treatment included) in the desktop host,
// headless, and checks the dumps it leaves on the way and at the end.
#include <gtest/gtest.h>

#include <jansson.h>

#include <filesystem>
#include <string>

#include "support/Json.h"
#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using testsupport::findNamed;
using testsupport::JsonPtr;
using testsupport::jsonText;
using testsupport::loadJson;
using testsupport::sceneState;
constexpr auto integer = testsupport::jsonInteger;

// json_object_get returns null when its object is null or lacks the key, so a dump without "game"
// gives null here, not a crash. The result is borrowed from the dump and stays valid only while
// the dump's owner lives.
json_t* player(json_t* dump) {
    return json_object_get(json_object_get(dump, "game"), "player");
}

// About ninety seconds of game time: one run, one test.
class MakeupScript : public testsupport::ScriptRun {
protected:
    MakeupScript() : ScriptRun("makeup.txt") {}

    // The caller owns the tree. The test keeps each JsonPtr in a named variable, because the
    // json_t pointers it reads from the tree are borrowed.
    JsonPtr dump(const char* name) const { return loadJson(dir / name); }
};

} // namespace

TEST_F(MakeupScript, PlaysEveryCategoryAndLeavesTheChoicesInThePlayer) {
    // A failed run stops the test here with the script's output, before any dump is read.
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(fs::exists(dir / "end.json")) << "the facial script ran first";

    JsonPtr end = dump("makeup-end.json");
    ASSERT_TRUE(end) << output;
    json_t* state = sceneState(end.get());
    EXPECT_EQ(jsonText(state, "scene"), "MakeupScene");
    EXPECT_EQ(integer(state, "makeupMode"), 7) << "lenses last";
    EXPECT_EQ(integer(state, "browHairs"), 0);
    EXPECT_EQ(integer(state, "gridCells"), 9);
    EXPECT_EQ(integer(state, "blushOpacity"), 255) << "painted in";
    EXPECT_EQ(integer(state, "eyeshadeOpacity"), 0) << "chosen, never painted";
    EXPECT_FALSE(json_is_true(json_object_get(state, "isDragging")));
    // Each row pairs a key of the dumped player with the item the script should have left there.
    // The loop below names the key when a row fails.
    const struct {
        const char* key;
        const char* item;
    } choices[] = {{"customer", "customer_1"},   {"blush", "blush_2"},
                   {"eyeshade", "eyeshade_3"},   {"lipstick", "lipstick_1"},
                   {"accessory", "accessory_2"}, {"earing", "earing_4"},
                   {"hair", "hair_3"},           {"lense", "lense_2"}};
    for (const auto& choice : choices)
        EXPECT_EQ(jsonText(player(end.get()), choice.key), choice.item) << choice.key;
    json_t* root = json_object_get(end.get(), "root");
    json_t* next = findNamed(root, "nextButton");
    // Finding the button also proves that the dumped tree can be searched. Without that, the two
    // absence checks below would pass on an empty tree.
    ASSERT_TRUE(next);
    EXPECT_TRUE(json_is_true(json_object_get(next, "visible")));
    EXPECT_FALSE(findNamed(root, "plucker")) << "gone with the next category";
    EXPECT_FALSE(findNamed(root, "browHairs[0]"));

    // On the way: the blush done, the tweezers' sweep, the locked earring's hint.
    JsonPtr blush = dump("m02-blush.json");
    ASSERT_TRUE(blush);
    EXPECT_EQ(integer(sceneState(blush.get()), "blushOpacity"), 255);
    JsonPtr plucked = dump("m05-plucked.json");
    ASSERT_TRUE(plucked);
    // Mode 8 is the plucking step, dumped before the script goes on to the mode 7 seen at the end.
    // The hair count must be zero here already, not only after the later categories have replaced
    // the step.
    EXPECT_EQ(integer(sceneState(plucked.get()), "makeupMode"), 8);
    EXPECT_EQ(integer(sceneState(plucked.get()), "browHairs"), 0);
    JsonPtr earrings = dump("m08-earrings.json");
    ASSERT_TRUE(earrings);
    EXPECT_TRUE(json_is_true(json_object_get(sceneState(earrings.get()), "bonusHintShown")));
    // The hint alone would not show that the choice was refused, so the player's earring must
    // still be the fourth.
    EXPECT_EQ(jsonText(player(earrings.get()), "earing"), "earing_4") << "not the locked fifth";

    // The next button leads on; the choices travel with the player.
    JsonPtr after = dump("m11-next.json");
    ASSERT_TRUE(after);
    EXPECT_EQ(jsonText(after.get(), "scene"), "EndGameScene");
    EXPECT_EQ(jsonText(player(after.get()), "lense"), "lense_2");
    // file_size throws for a missing file, which gtest reports as a failure, so absent pictures
    // are caught as well as nearly empty ones.
    for (const char* shot : {"m01-start.png", "m04-tweezers.png", "m09-hair.png", "m11-next.png"})
        EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
}
