// The desktop host against the stand-in backend: --backend reaches the game, the dump shows the
// backend state, and a launch's log, standard error and trace never hold a secret.
#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ShippedStandIn.h"
#include "StandInBackend.h"
#include "config/GameKey.h"
#include "support/HostProcess.h"
#include "support/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr char kEmail[] = "kid@example.com";
constexpr char kToken[] = "ya29.secret-token";

using testsupport::readAll;

std::vector<std::string> texts(json_t* array) {
    std::vector<std::string> out;
    for (size_t i = 0; i < json_array_size(array); ++i)
        out.push_back(json_string_value(json_array_get(array, i)));
    return out;
}

TEST(BackendHost, TheGameFetchesItsConfigurationFromTheStandInAndFallsBack) {
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_backend_host_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = (fs::path(GLAMZY_SCRIPTS_DIR) / "backend.txt").string();

    standin::StandInBackend backend(shippedStandIn());
    ASSERT_GT(backend.start(), 0);

    const struct {
        const char* label;
        const char* dataDir;
        bool online, signedIn;
        const char* source;
        bool relative = false; // --data-dir relative to the host's working directory
    } runs[] = {
        {"signed in", "a", true, true, "network"},
        {"signed out", "b", true, false, "network"},
        {"offline after a good answer", "a", false, false, "cache"},
        {"offline first run", "c", false, false, "sample"},
        // The cache and the icons written under a relative path are found again.
        {"relative, signed out", "r", true, false, "network", true},
        {"relative, offline after a good answer", "r", false, false, "cache", true},
    };
    size_t requests = 0;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        const fs::path shots = dir / (std::string(run.dataDir) + "-shots");
        fs::create_directories(shots);
        const std::string dataDir = run.relative ? run.dataDir : (dir / run.dataDir).string();
        std::string arguments = "--headless --data-dir " + dataDir + " --shots " + shots.string() +
                                " --trace " + (shots / "trace.jsonl").string() + " --script " +
                                script;
        if (run.online) arguments += " --backend " + backend.baseUrl();
        if (run.signedIn) arguments += std::string(" --signed-in ") + kEmail + ":" + kToken;
        const testsupport::CommandResult result =
            testsupport::runHost(GLAMZY_HOST_PROGRAM, arguments, dir.string());
        ASSERT_EQ(result.status, 0) << result.output;
        if (run.online) ++requests;
        ASSERT_EQ(backend.requests().size(), requests);
        if (run.online) {
            EXPECT_TRUE(backend.requests().back().accepted);
            EXPECT_EQ(backend.requests().back().signedIn, run.signedIn);
            // The token was in play in this launch: the search below can find it if it leaks.
            if (run.signedIn) {
                EXPECT_EQ(backend.requests().back().authorization, kToken);
            }
        }
        // The game's log is part of what is searched: the backend start's own line is there.
        const std::string gameLog = readAll(shots / "game.log");
        EXPECT_NE(gameLog.find("SDK::TEST::initiateBrivoGRPSDK()"), std::string::npos) << gameLog;

        testsupport::JsonPtr dump = testsupport::loadJson((shots / "backend.json").string());
        ASSERT_TRUE(dump);
        json_t* state = json_object_get(json_object_get(dump.get(), "game"), "backend");
        ASSERT_TRUE(json_is_object(state));
        EXPECT_EQ(json_integer_value(json_object_get(state, "requests")), 1);
        EXPECT_EQ(json_is_true(json_object_get(state, "signedIn")), run.signedIn);
        EXPECT_EQ(testsupport::jsonText(state, "adSource"), run.source);
        EXPECT_EQ(testsupport::jsonText(state, "crossPromoSource"), run.source);
        json_t* games = json_object_get(state, "crossPromo");
        ASSERT_GT(json_array_size(games), 0u);
        json_t* first = json_array_get(games, 0);
        if (std::string(run.source) == "sample") {
            EXPECT_EQ(testsupport::jsonText(first, "name"), "CupcakeMaker");
            EXPECT_FALSE(json_is_true(json_object_get(first, "iconOnDisk")));
        } else {
            EXPECT_EQ(testsupport::jsonText(first, "name"), "PonyGroomer");
            EXPECT_EQ(testsupport::jsonText(first, "iconFile"), "promoIcons/PonyGroomer.png");
            EXPECT_TRUE(json_is_true(json_object_get(first, "iconOnDisk")));
            EXPECT_EQ(texts(json_object_get(json_object_get(state, "adPlacements"), "at_end")),
                      (std::vector<std::string>{"CHARTBOOST", "VUNGLE"}));
        }

        // The launch as the host saw it: everything printed and the whole trace.
        const std::string seen = result.output + gameLog + readAll(shots / "trace.jsonl") +
                                 readAll(shots / "backend.json");
        EXPECT_EQ(seen.find(kEmail), std::string::npos);
        EXPECT_EQ(seen.find("ya29"), std::string::npos);
        EXPECT_EQ(seen.find(GameConfig::kGameKey), std::string::npos);
    }
    backend.stop();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// A backend that answers an error page: the packaged sample serves, and its icon links name a
// host off the machine. Without --allow-network they fail at once, without a name lookup.
TEST(BackendHost, WithoutAllowNetworkNothingGoesOffTheMachine) {
    const fs::path dir =
        fs::temp_directory_path() / ("glamzy_no_network_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    standin::StandInBackend::Options options = shippedStandIn();
    options.misbehaviour = standin::Misbehaviour::HtmlPage;
    standin::StandInBackend backend(options);
    ASSERT_GT(backend.start(), 0);
    const std::string arguments = "--headless --data-dir " + (dir / "data").string() + " --shots " +
                                  (dir / "shots").string() + " --script " +
                                  (fs::path(GLAMZY_SCRIPTS_DIR) / "backend.txt").string() +
                                  " --backend " + backend.baseUrl();
    const testsupport::CommandResult result = testsupport::runHost(GLAMZY_HOST_PROGRAM, arguments);
    backend.stop();
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(backend.requests().size(), 1u);
    // The game's log goes to game.log; the console keeps only the host's own lines.
    const std::string seen = result.output + readAll(dir / "shots" / "game.log");
    EXPECT_NE(seen.find("failed: no network: cdn.fizzwick.example is not a loopback address"),
              std::string::npos)
        << seen;
    EXPECT_EQ(seen.find("resolve"), std::string::npos) << seen;
    testsupport::JsonPtr dump = testsupport::loadJson((dir / "shots" / "backend.json").string());
    ASSERT_TRUE(dump);
    json_t* state = json_object_get(json_object_get(dump.get(), "game"), "backend");
    EXPECT_EQ(testsupport::jsonText(state, "crossPromoSource"), "sample");
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

} // namespace
