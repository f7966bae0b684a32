// Long lists: an answer or a cache holds at most so many games, placements and networks, and a
// cache file larger than an answer counts as missing.

#include "BackendFixture.h"
#include "backend/FileOperation.h"
#include "config/GameConfig.h"

namespace backendtest {
namespace {

using Source = BrivoHTTPServiceX::Source;

// `games` games (priorities counting down, icons on a closed loopback port), `placements`
// placements "p0", "p1", ... of which the first has `firstNetworks` networks, the rest one.
std::string longAnswer(int games, int placements, int firstNetworks) {
    // Each list below writes its comma before every element but the first, so the text stays valid
    // JSON for any count, zero included.
    std::string text = R"({"adPlacementPriorities": [)";
    for (int p = 0; p < placements; ++p) {
        text += std::string(p ? "," : "") + R"({"adPlacementTag": "p)" + std::to_string(p) +
                R"(", "adPriorities": [)";
        // Only p0 can go over the limit on networks, so a cut of that kind happens in one
        // placement and its log line can be expected once.
        for (int n = 0; n < (p == 0 ? firstNetworks : 1); ++n)
            text += std::string(n ? "," : "") +
                    R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": )" +
                    std::to_string(n) + "}";
        text += "]}";
    }
    text += R"(], "crossPromo": {"crossPromoDetails": [)";
    // Priorities run against the answer's order: with 3 games g0 gets 3, g1 gets 2 and g2 gets 1.
    // A list sorted by rising priority therefore comes out reversed, which tells sorting apart
    // from merely keeping the order.
    for (int g = 0; g < games; ++g)
        text +=
            std::string(g ? "," : "") + R"({"priority": )" + std::to_string(games - g) +
            R"(, "gameImpl": {"gameImplementationName": "g)" + std::to_string(g) +
            R"(", "icon": "http://127.0.0.1:1/i.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}})";
    return text + "]}}";
}

const int kGames = GameConfig::kMostPromotedGames;
const int kPlacements = GameConfig::kMostAdPlacements;
const int kNetworks = GameConfig::kMostNetworksPerPlacement;

TEST_F(BackendTest, AnAnswerOrACacheHoldsAtMostTheCappedEntriesWithOneLinePerKind) {
    // Every kind exceeds its own cap in the same answer, so one run checks all three cuts.
    const std::string answer = longAnswer(kGames + 6, kPlacements + 6, kNetworks + 8);
    for (const bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache ? "cache" : "network");
        // This has to come before the status source is set below, because fresh() builds a new
        // service that reports status 2 again.
        fresh();
        testsupport::LogCapture log;
        if (fromCache) {
            // The uncut answer is written straight to the cache, so this pass shows that reading a
            // cache applies the caps by itself, not just that a cut list was saved.
            ASSERT_TRUE(FileOperation::saveToFile(answer));
            service->setNetworkStatusSource([] { return 0; });
        } else {
            startBackend(answer);
        }
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        const auto& games = delegate.promos[0].names;
        ASSERT_EQ(games.size(), size_t(kGames));
        // The first 64 of the answer, sorted: g63 has the smallest priority among them.
        EXPECT_EQ(games.front(), "g" + std::to_string(kGames - 1));
        // The cut comes before the sort. With a cap of 64 there are 70 games, and g63 has priority
        // 7 while g0 has 70; sorting first would have put g69, with priority 1, in front.
        EXPECT_EQ(games.back(), "g0");
        const auto& placements = delegate.ads[0].placements;
        EXPECT_EQ(placements.size(), size_t(kPlacements));
        // Placements count from p0, so the one numbered like the cap is the first that must be
        // gone.
        EXPECT_EQ(placements.count("p" + std::to_string(kPlacements)), 0u);
        EXPECT_EQ(namesOf(delegate.ads[0], "p0").size(), size_t(kNetworks));
        for (const char* kind : {"crossPromoDetails", "adPlacementPriorities", "adPriorities"}) {
            EXPECT_EQ(log.countContaining(std::string("SDK::") + kind + ": "), 1u) << kind;
        }
        EXPECT_EQ(service->crossPromoSource(), fromCache ? Source::Cache : Source::Network);
        // The network pass leaves a saved answer behind; it is removed so that no pass starts from
        // another's cache.
        std::remove(FileOperation::cachePath().c_str());
        backend.reset();
    }
}

// A game's name is laid out on every frame of the play-game screen: it is cut at parse, by
// characters, never inside one.
TEST_F(BackendTest, AGameNameIsCutAtParseToAFewDozenCharacters) {
    const size_t most = GameConfig::kMostGameNameCharacters;
    std::string accents, feeds;
    for (int i = 0; i < 5000; ++i) {
        accents += "\u00e9";
        // A backslash and an n: two bytes in the JSON that parse to one line feed. The cut must
        // count parsed characters, or half as many feeds would remain.
        feeds += "\\n";
    }
    std::string accentsCut, feedsCut;
    for (size_t i = 0; i < most; ++i) {
        // The two UTF-8 bytes of the accented letter, so the expected name is twice as many bytes
        // long as the limit has characters.
        accentsCut += "\xc3\xa9";
        feedsCut += '\n';
    }
    const struct {
        const char* label;
        std::string json; // as the answer writes it
        std::string delivered;
    } cases[] = {
        {"at the limit", std::string(most, 'n'), std::string(most, 'n')},
        {"one past it", std::string(most + 1, 'n'), std::string(most, 'n')},
        {"900 KB", std::string(900 * 1024, 'n'), std::string(most, 'n')},
        {"two-byte characters", accents, accentsCut},
        {"line feeds", feeds, feedsCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        startBackend(responseWithGames(game(c.json, 1)));
        testsupport::LogCapture log;
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        ASSERT_EQ(delegate.promos[0].names.size(), 1u);
        EXPECT_EQ(delegate.promos[0].names[0], c.delivered);
        // This compares JSON bytes with a limit in characters, which works for these cases because
        // the escaped and accented names are 10000 bytes long, far beyond the limit either way.
        EXPECT_EQ(log.contains("name cut to"), c.json.size() > most);
        backend.reset();
    }
}

TEST_F(BackendTest, ACacheFileLargerThanAnAnswerCountsAsMissing) {
    const std::string cache = longAnswer(1, 1, 1);
    const struct {
        const char* label;
        // The file's size is the JSON plus its padding: the first case adds up to exactly the
        // limit and the second to one byte more, so the limit itself is still accepted.
        size_t padding; // blanks after the JSON: still a valid cache text
        Source source;
    } cases[] = {
        {"exactly the answer's limit", GameConfig::kMostAnswerBytes - cache.size(), Source::Cache},
        {"one byte more", GameConfig::kMostAnswerBytes - cache.size() + 1, Source::Sample},
        {"fifty times more", 50 * GameConfig::kMostAnswerBytes, Source::Sample},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        service->setNetworkStatusSource([] { return 0; });
        ASSERT_TRUE(FileOperation::saveToFile(cache + std::string(c.padding, ' ')));
        testsupport::LogCapture log;
        ask();
        // There is no settle() here: with status 0 both parts must have been delivered by the time
        // ask() returns.
        expectOneCallPerPart();
        EXPECT_EQ(service->crossPromoSource(), c.source);
        EXPECT_EQ(log.contains("SDK::Cached response of "), c.source == Source::Sample);
        // An oversized cache must not reach the log whole either; in the last case a line quoting
        // all of it would be over fifty times the bound.
        size_t longest = 0;
        for (const std::string& line : log.lines())
            longest = std::max(longest, line.size());
        EXPECT_LE(longest, GameConfig::kMostAnswerBytes);
    }
}

} // namespace
} // namespace backendtest
