// Plays the repository's facial script in the desktop host, headless, and checks what the run
// leaves behind: the per-step dumps, the final dump and the audio calls of the trace.
#include <gtest/gtest.h>

#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// Counts the true entries of the array. Jansson gives a missing or non-array field a size of 0, so
// such a state counts as nothing popped, which fails both callers because they expect more than 0.
int poppedCount(json_t* state) {
    json_t* flags = json_object_get(state, "pimplePopped");
    int n = 0;
    for (size_t i = 0; i < json_array_size(flags); ++i)
        n += json_is_true(json_array_get(flags, i)) ? 1 : 0;
    return n;
}

// The script plays about forty seconds of game time, so it runs once and one test checks it all.
class TreatmentScript : public testsupport::ScriptRun {
protected:
    TreatmentScript() : ScriptRun("facial.txt") {}

    void checkEnd();
    void checkSteps();
    void checkSounds();

    // Keeps the calls in trace order, which checkSounds relies on to match a stop with the start
    // before it.
    std::vector<JsonPtr> audioCalls() const {
        std::vector<JsonPtr> calls;
        // The loop keeps the returned vector alive until it ends, so matching lines can be moved
        // out of it through the non-const reference.
        for (JsonPtr& line : testsupport::loadJsonLines(dir / "trace.jsonl"))
            if (jsonText(line.get(), "kind") == "audio") calls.push_back(std::move(line));
        return calls;
    }
};

} // namespace

// Ends on the steamer with the next button shown and every step done.
void TreatmentScript::checkEnd() {
    JsonPtr end = loadJson(dir / "end.json");
    // A fatal assertion in a helper returns from that helper alone, so the checks that follow in
    // the test body still run.
    ASSERT_TRUE(end) << output;
    json_t* state = sceneState(end.get());
    ASSERT_TRUE(json_is_object(state));
    EXPECT_EQ(jsonText(state, "scene"), "SoapScene");
    EXPECT_EQ(integer(state, "mode"), 66);
    EXPECT_EQ(poppedCount(state), 6);
    EXPECT_EQ(integer(state, "maskStrokes"), 250);
    EXPECT_EQ(integer(state, "creamStrokes"), 250);
    // The field must be present and hold JSON null. A missing field is a null pointer, for which
    // json_is_null is false.
    EXPECT_TRUE(json_is_null(json_object_get(state, "dirtOpacity"))) << "the dirt is gone";
    EXPECT_EQ(integer(state, "maskOpacity"), 0);
    EXPECT_EQ(integer(state, "creamOpacity"), 249);
    EXPECT_FALSE(json_is_true(json_object_get(state, "progressBarShown")));

    json_t* root = json_object_get(end.get(), "root");
    json_t* next = findNamed(root, "nextButton");
    ASSERT_TRUE(next);
    EXPECT_TRUE(json_is_true(json_object_get(next, "visible")));
    EXPECT_GT(integer(next, "actions"), 0) << "it slides to and fro";
    json_t* button = findNamed(root, "steamerButton");
    ASSERT_TRUE(button);
    // The button stays in the tree and is hidden by its scale, so the check looks at the x scale,
    // not at absence.
    EXPECT_DOUBLE_EQ(json_number_value(json_array_get(json_object_get(button, "scale"), 0)), 0);
    EXPECT_TRUE(findNamed(root, "steam"));
    // These nodes must have left the tree altogether. One that is merely invisible would still be
    // found and fail.
    for (const char* gone :
         {"dirt", "maskBrush", "maskBowl", "cucumberLeft", "popper", "pimples[0]", "pimples[5]"})
        EXPECT_FALSE(findNamed(root, gone)) << gone;
}

// Each shot catches its step under way.
void TreatmentScript::checkSteps() {
    // The bounds are exclusive: 254 and 256 let through 255 alone, so the dirt is untouched at the
    // start, while 35 and 255 demand that washing has begun to fade the layer but has not yet
    // brought it down to 35.
    const struct {
        const char* dump;
        int mode;
        const char* field; // the layer the step works on
        int low, high;     // its opacity, exclusive bounds
    } steps[] = {
        {"01-spa-start.json", 22, "dirtOpacity", 254, 256},
        {"02-shower.json", 22, "dirtOpacity", 35, 255},
        {"03-mask.json", 33, "maskOpacity", 0, 250},
        {"04-mask-wash.json", 34, "maskOpacity", 35, 255},
        {"06-cream.json", 55, "creamOpacity", 0, 250},
    };
    for (const auto& step : steps) {
        JsonPtr dump = loadJson(dir / step.dump);
        ASSERT_TRUE(dump) << step.dump;
        json_t* state = sceneState(dump.get());
        EXPECT_EQ(integer(state, "mode"), step.mode) << step.dump;
        const long long opacity = integer(state, step.field);
        EXPECT_GT(opacity, step.low) << step.dump;
        EXPECT_LT(opacity, step.high) << step.dump;
    }
    // This step is checked apart from the table because its progress shows in the popped flags,
    // not in a layer's opacity.
    JsonPtr pimples = loadJson(dir / "05-pimples.json");
    ASSERT_TRUE(pimples);
    json_t* state = sceneState(pimples.get());
    EXPECT_EQ(integer(state, "mode"), 44);
    EXPECT_GT(poppedCount(state), 0);
    EXPECT_FALSE(json_is_true(json_object_get(state, "progressBarShown")));
    // fs::file_size throws when a shot does not exist, which fails the test just as a file of
    // 10000 bytes or fewer does.
    for (const char* shot :
         {"01-spa-start.png", "04-mask-wash.png", "07-steamer.png", "08-done.png"})
        EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
}

// Every looping sound is stopped and each pop sucks.
void TreatmentScript::checkSounds() {
    // Looping starts go in and stops take them out. A loop started with handle 5 and followed by
    // stopEffect 5 leaves nothing, so whatever remains after the last call was never stopped.
    std::map<long long, std::string> looping; // handle -> path, while not stopped
    int pops = 0, showers = 0, brushes = 0;
    for (const JsonPtr& call : audioCalls()) {
        const std::string op = jsonText(call.get(), "op");
        if (op == "playEffect") {
            const std::string path = jsonText(call.get(), "path");
            if (json_is_true(json_object_get(call.get(), "loop")))
                looping[integer(call.get(), "handle")] = path;
            // The comparison adds 1 on a match and 0 otherwise.
            pops += path == "Sounds/SFX/Pimple suck.wav";
            showers += path == "Sounds/shower.wav";
            brushes += path == "Sounds/SFX/Mask_Brush.wav";
        } else if (op == "stopEffect") {
            // Stopping a sound that does not loop finds no entry here, and the erase then does
            // nothing.
            looping.erase(integer(call.get(), "handle"));
        } else if (op == "stopAllEffects") {
            looping.clear();
        }
    }
    // One sound for each of the six pimples that checkEnd counts as popped.
    EXPECT_EQ(pops, 6);
    EXPECT_EQ(showers, 4) << "two shower touches in each washing step";
    EXPECT_EQ(brushes, 2);
    for (const auto& [handle, path] : looping)
        ADD_FAILURE() << path << " (handle " << handle << ") still loops at the end";
}

TEST_F(TreatmentScript, PlaysTheWholeTreatmentInTheHost) {
    // Stops here if the host failed, since the dumps and the trace mean something only after a
    // complete run. The host's output goes into the message.
    ASSERT_EQ(status, 0) << output;
    checkEnd();
    checkSteps();
    checkSounds();
}
