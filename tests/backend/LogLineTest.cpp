// Text from an answer in the log and on the standard error stream: never raw control characters,
// never a line of its own.

#include "BackendFixture.h"
#include "config/GameConfig.h"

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

// An answer that repeats the token costs its length to log, once cut to its head; no part of a
// secret shows, even where one holds another (the token here holds the game key).
TEST_F(BackendTest, ALongAnswerIsLoggedCutWithEverySecretHiddenWhole) {
    const std::string token = std::string("tok-") + kKey + "-end";
    std::string padding;
    while (padding.size() < 800 * 1024)
        padding += token + " " + kEmail + " ";
    std::string answer = responseWithGames(game("Own", 1));
    answer.insert(1, "\"padding\": \"" + padding + "\", ");
    ASSERT_LE(answer.size(), GameConfig::kMostAnswerBytes);
    startBackend(answer);
    const size_t base = answer.find("{base}");
    answer.replace(base, 6, backend->baseUrl()); // as served
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "cache" : "network");
        fresh();
        if (fromCache) service->setNetworkStatusSource([] { return 0; });
        testsupport::LogCapture log;
        ask(token, kEmail);
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        const std::string tail = "... (" + std::to_string(answer.size()) + " bytes in all)";
        const std::vector<std::string> logged =
            log.startingWith(fromCache ? "{\"padding\"" : "SDK::Saving Server Response : {");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].substr(logged[0].size() - tail.size()), tail);
        EXPECT_NE(logged[0].find("<hidden> <hidden> <hidden>"), std::string::npos);
        for (const std::string& line : log.lines()) {
            EXPECT_LE(line.size(), GameConfig::kMostLoggedAnswerBytes + 64);
            for (const char* part : {"tok-", "-end", kKey, "kid@"})
                EXPECT_EQ(line.find(part), std::string::npos) << part;
        }
    }
}

} // namespace
} // namespace backendtest
