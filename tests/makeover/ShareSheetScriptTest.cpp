// Plays host/scripts/share-sheet.txt: the end game's share button with and without the app
// paused behind the share sheet, as a phone's script can play it with pause and resume.
#include <gtest/gtest.h>

#include <vector>

#include "support/Json.h"
#include "support/ScriptRun.h"

namespace {

using testsupport::jsonText;

class ShareSheetScript : public testsupport::ScriptRun {
protected:
    ShareSheetScript() : ScriptRun("share-sheet.txt", "--render none") {}
};

// Three shares of six taps: the first; the one after the fallback's moment with no pause; the
// first tap after the resume, though game time stood still behind the sheet (so less than the
// moment has passed since the share before).
TEST_F(ShareSheetScript, AShareIsTakenAgainAfterTheMomentOrOnceTheAppCameBack) {
    ASSERT_EQ(status, 0) << output;
    std::vector<double> shares;
    for (const testsupport::JsonPtr& line : testsupport::loadJsonLines(dir / "trace.jsonl"))
        if (jsonText(line.get(), "kind") == "host" &&
            jsonText(line.get(), "method") == "viralShare")
            shares.push_back(json_number_value(json_object_get(line.get(), "t")));
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_NEAR(shares[1] - shares[0], 2.3, 0.05);
    EXPECT_LT(shares[2] - shares[1], 1.0) << "game time behind the sheet stood still";
}

} // namespace
