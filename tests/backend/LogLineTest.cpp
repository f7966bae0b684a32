// Text from an answer in the log and on the standard error stream: never raw control characters,
// never a line of its own.

#include "BackendFixture.h"

namespace backendtest {
namespace {

bool holdsControlCharacter(const std::string& text, bool lineEndsAllowed) {
    for (unsigned char c : text)
        if ((c < 0x20 && !(lineEndsAllowed && c == '\n')) || c == 0x7f) return true;
    return false;
}

TEST_F(BackendTest, AnswerTextReachesTheLogAndTheErrorStreamEscaped) {
    // JSON escapes: the parsed texts hold ESC, DEL, 0x01 and a line feed.
    std::string answer = responseWithGames(game(R"(Pet\nSDK::Forged line)", 1) + "," +
                                           game(R"(\u001b[2J\u007f\u0001)", 2));
    answer.replace(answer.find("\"at_launch\""), std::string("\"at_launch\"").size(),
                   R"("tag\nSDK::Saving Server Response : forged")");
    // A raw DEL where a value should be: the parser's message quotes it.
    const std::string broken = "{\"crossPromo\": \x7f\x01\x1b}";
    for (const std::string& body : {answer, broken}) {
        fresh();
        startBackend(body);
        testsupport::LogCapture log;
        testing::internal::CaptureStderr();
        ask();
        const bool settled = settle();
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(settled);
        expectOneCallPerPart();
        EXPECT_FALSE(holdsControlCharacter(errors, true)) << errors;
        for (const std::string& line : log.lines()) {
            EXPECT_FALSE(holdsControlCharacter(line, false)) << line;
            EXPECT_NE(line.rfind("SDK::Forged", 0), 0u) << line;
            EXPECT_NE(line.rfind("SDK::Saving Server Response : forged", 0), 0u) << line;
        }
        if (body == answer) {
            EXPECT_TRUE(log.hasLine("gameName == Pet\\nSDK::Forged line"));
            EXPECT_TRUE(log.hasLine("gameName == \\x1b[2J\\x7f\\x01"));
        } else {
            EXPECT_NE(errors.find("error: on line 1: "), std::string::npos) << errors;
        }
        backend.reset();
    }
}

} // namespace
} // namespace backendtest
