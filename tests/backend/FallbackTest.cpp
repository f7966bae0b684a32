// Answers that never come or are no answers: the cache, then the packaged sample, always one
// result per part.

#include <sys/stat.h>

#include "BackendFixture.h"
#include "backend/FileOperation.h"

namespace backendtest {
namespace {

using standin::Misbehaviour;
using Source = BrivoHTTPServiceX::Source;

// Its icon link goes to a closed loopback port: refused at once, never a name lookup.
std::string cachedResponse() {
    // The single game name "CachedGame" is what the test below looks for: when it turns up in a
    // result, that result came from the cache file and not from the backend or the packaged
    // sample.
    return responseWithGames(
        R"({"priority": 1, "gameImpl": {"gameImplementationName": "CachedGame", "icon": "http://127.0.0.1:1/c.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}})");
}

// The packaged sample's games, sorted.
const std::vector<std::string> kSampleGames = {"CupcakeMaker", "PrincessDressUp", "PetSalon",
                                               "BabyCare", "NailStudio"};

// Each row starts from a good cache and a backend that fails in one way. Both parts must then come
// from the cache, the cache file must stay byte for byte the same, and the backend must have seen
// one request, so a failed request is not repeated.
TEST_F(BackendTest, AnythingButAnAnswerFallsBackToTheCacheForBothParts) {
    // In the rows with Misbehaviour::None the transfer itself works and the body is at fault. The
    // last row passes the length 5 to std::string because the constructor without a length stops
    // at the NUL and would leave "{}", a valid object.
    const struct {
        const char* label;
        Misbehaviour misbehaviour;
        std::string body;
    } cases[] = {
        {"HTML error page", Misbehaviour::HtmlPage, ""},
        {"404", Misbehaviour::NotFound, ""},
        {"truncated body", Misbehaviour::Truncated, cachedResponse()},
        {"endless body", Misbehaviour::EndlessBody, ""},
        {"hang past the limit", Misbehaviour::Hang, ""},
        {"connection reset", Misbehaviour::Reset, ""},
        {"root not an object", Misbehaviour::None, "[1, 2]"},
        {"not JSON", Misbehaviour::None, "{\"adPlacementPriorities\": ["},
        {"NUL inside", Misbehaviour::None, std::string("{}\0{}", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Written again in each round, so that no case depends on what the one before left in the
        // file.
        engine::FileUtils::getInstance()->writeStringToFile(cachedResponse(),
                                                            FileOperation::cachePath());
        startBackend(c.body, c.misbehaviour);
        fresh();
        BrivoHTTPServiceX::Limits limits;
        // One second ends the hanging case quickly, and 64 * 1024 = 65536 bytes ends the body that
        // never stops. With no such limits the two cases would have nothing to end them here.
        limits.requestSeconds = 1;
        limits.responseBytes = 64 * 1024;
        service->setLimits(limits);
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        EXPECT_FALSE(delegate.ads[0].null);
        EXPECT_EQ(namesOf(delegate.ads[0], "at_launch"), std::vector<std::string>{"ADMOB"});
        EXPECT_EQ(delegate.promos[0].names, std::vector<std::string>{"CachedGame"});
        EXPECT_EQ(service->adSource(), Source::Cache);
        EXPECT_EQ(service->crossPromoSource(), Source::Cache);
        EXPECT_EQ(readFile(FileOperation::cachePath()), cachedResponse());
        // The cached game's icon link points at another port, so it can't add to this count.
        EXPECT_EQ(backend->requests().size(), 1u);
        backend.reset();
    }
}

// With no network and no usable cache the last resort is the packaged sample, for both parts.
TEST_F(BackendTest, WithoutNetworkOrCacheThePackagedSampleServesAtOnce) {
    const struct {
        const char* label;
        int networkStatus;
        std::string cache; // empty: none
    } cases[] = {
        {"first run, no network", 0, ""},
        {"reachability 1 is no network", 1, ""},
        {"corrupt cache", 0, "{\"adPlacementPriorities\": [{\"adPlac"},
        {"cache holding a JSON array", 0, "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Earlier rounds leave a cache file behind, while the rows with an empty `cache` need none
        // at all. The result is ignored because the file may not exist yet.
        std::remove(FileOperation::cachePath().c_str());
        if (!c.cache.empty())
            engine::FileUtils::getInstance()->writeStringToFile(c.cache,
                                                                FileOperation::cachePath());
        fresh();
        // The lambda captures this copy by value, so the source it hands to the service holds no
        // reference into the loop.
        const int status = c.networkStatus;
        service->setNetworkStatusSource([status] { return status; });
        ask(kToken, kEmail);
        // No waiting: without a network the cache path runs inside the call.
        expectOneCallPerPart();
        EXPECT_FALSE(delegate.ads[0].null);
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into a further macro argument.
        EXPECT_EQ(namesOf(delegate.ads[0], "at_mid"),
                  (std::vector<std::string>{"CHARTBOOST", "ADMOB"}));
        EXPECT_EQ(delegate.promos[0].names, kSampleGames);
        EXPECT_EQ(service->adSource(), Source::Sample);
        EXPECT_EQ(service->crossPromoSource(), Source::Sample);
        EXPECT_EQ(service->iconDownloadsPending(), 0) << "no icon requests without a network";
        // For the rows without a cache this compares with an empty string, so it also shows that
        // the sample is not written out as a new cache.
        EXPECT_EQ(readFile(FileOperation::cachePath()), c.cache) << "the cache is left as it was";
    }
}

// These caches are valid JSON objects, so the packaged sample does not step in as it does for a
// corrupt cache. The delegate still gets its one call per part: null for the ads, and a list
// without games for the cross promotion.
TEST_F(BackendTest, ACacheWithUnusablePartsDeliversNullAndAnEmptyList) {
    const struct {
        const char* label;
        std::string cache;
    } cases[] = {
        {"both parts missing", R"({"crossPromoMode": true})"},
        {"bad placement and no games",
         R"({"adPlacementPriorities": [3], "crossPromo": {"crossPromoDetails": []}})"},
        {"bad network entry",
         R"({"adPlacementPriorities": [{"adPlacementTag": "at_end", "adPriorities": ["x"]}], "crossPromo": {}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::FileUtils::getInstance()->writeStringToFile(c.cache, FileOperation::cachePath());
        fresh();
        service->setNetworkStatusSource([] { return 0; });
        testing::internal::CaptureStderr();
        ask();
        // Taken before any check, because googletest allows one stderr capture at a time and the
        // next round starts another.
        const std::string errors = testing::internal::GetCapturedStderr();
        expectOneCallPerPart();
        EXPECT_TRUE(delegate.ads[0].null);
        EXPECT_FALSE(delegate.promos[0].null);
        EXPECT_TRUE(delegate.promos[0].names.empty());
        EXPECT_EQ(service->adSource(), Source::None);
        EXPECT_EQ(service->crossPromoSource(), Source::None);
        EXPECT_NE(errors.find("error: "), std::string::npos);
    }
}

// Saving is a side effect of a good answer: when the cache and the icon can't be written, the
// parts still arrive with Source::Network and the failures show up in the log alone.
TEST_F(BackendTest, AnUnwritableWritablePathLosesTheCacheAndIconsButNotTheResults) {
    // A writable path below a plain file: nothing can be created there, even as root.
    dir.write("blocker", "a file");
    engine::FileUtils::getInstance()->setWritablePath(dir / "blocker/data/");
    startBackend(responseWithGames(game("Icon", 1)));
    fresh();
    testsupport::LogCapture log;
    ask();
    ASSERT_TRUE(settle());
    expectOneCallPerPart();
    EXPECT_EQ(delegate.promos[0].names, std::vector<std::string>{"Icon"});
    EXPECT_EQ(service->adSource(), Source::Network);
    EXPECT_TRUE(log.contains("can not create file " + (dir / "blocker/data/ads.data")));
    EXPECT_TRUE(log.hasLine("Image saved unsuccessfully"));
}

} // namespace
} // namespace backendtest
