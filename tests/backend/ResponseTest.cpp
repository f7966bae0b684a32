// What the client makes of an answer that arrives: the parts, the sort, the cache.

#include "BackendFixture.h"
#include "assets/ImageDecoder.h"
#include "backend/FileOperation.h"

namespace backendtest {
namespace {

// The path is a macro and not a literal in this file, so the build has to define it.
std::string standInResponse() {
    return readFile(GLAMZY_STAND_IN_RESPONSE);
}

// A complete response whose only game is "CachedGame", stored as the cache before the request.
// Its icon link goes to a closed loopback port: refused at once, never a name lookup.
std::string cachedResponse() {
    // Deliberately unlike the network answers in this file: its placement is at_end with VUNGLE,
    // where they use at_launch with ADMOB. A result therefore shows which source it came from.
    return R"({"crossPromoMode": false, "adPlacementPriorities": [)"
           R"({"adPlacementTag": "at_end", "adPriorities": [)"
           R"({"adNetworkName": "VUNGLE", "adTypeTag": "Interstitial", "priority": 1}]}],)"
           R"("crossPromo": {"crossPromoDetails": [{"priority": 1, "gameImpl": {)"
           R"("gameImplementationName": "CachedGame", "icon": "http://127.0.0.1:1/c.png",)"
           R"("link": "market://c", "gameImplementationKey": "c", "packageName": "com.c"}}]}})";
}

TEST_F(BackendTest, AFullResponseReachesTheDelegateSortedWithItsIconsAndReplacesTheCache) {
    // An older cache has to exist first, or the comparison at the end would show only that a file
    // was created and not that one was replaced.
    engine::FileUtils::getInstance()->writeStringToFile(cachedResponse(),
                                                        FileOperation::cachePath());
    const std::string body = standInResponse();
    startBackend(body);
    ask(kToken, kEmail);
    ASSERT_TRUE(settle());
    expectOneCallPerPart();

    const RecordingDelegate::AdCall& ads = delegate.ads[0];
    ASSERT_FALSE(ads.null);
    // ADMOB is expected twice, at positions 1 and 4, so entries with the same network name must
    // not be merged.
    EXPECT_EQ(namesOf(ads, "at_launch"),
              (std::vector<std::string>{"CHARTBOOST", "ADMOB", "HEYZAP", "LEADBOLT", "ADMOB"}));
    EXPECT_EQ(namesOf(ads, "at_end"), (std::vector<std::string>{"VUNGLE", "CHARTBOOST"}));
    EXPECT_EQ(ads.placements.at("at_launch")[1]->getAdID(), 1);
    EXPECT_EQ(ads.placements.at("at_launch")[1]->getAdPriority(), 1);
    EXPECT_EQ(delegate.promos[0].names, (std::vector<std::string>{"PonyGroomer", "IceCreamTruck",
                                                                  "BakeryRush", "GardenFairy"}));
    EXPECT_FALSE(delegate.promos[0].superCrossPromo);
    EXPECT_EQ(service->adSource(), BrivoHTTPServiceX::Source::Network);
    EXPECT_EQ(service->crossPromoSource(), BrivoHTTPServiceX::Source::Network);

    // Icons: decodable PNG files of the icon's size, where the records say.
    EXPECT_EQ(backend->iconRequests(), 4);
    for (const auto& game : service->getCrossPromoList()) {
        EXPECT_EQ(game->getLocalImagePath(), dataDir() + "promoIcons/" + game->getName() + ".png");
        SDL_Surface* icon = engine::decodeImageFile(game->getLocalImagePath());
        // Stops here on a failed decode, because the next line reads through the pointer. The
        // surface belongs to the test, which frees it after the check.
        ASSERT_NE(icon, nullptr) << game->getName();
        EXPECT_EQ(icon->w, 80);
        SDL_FreeSurface(icon);
    }
    // The cache holds the body exactly as served.
    std::string served = body;
    // The backend puts its own address in place of each {base} when it serves the body, so the
    // expected text needs the same treatment. The search can restart from the beginning each time
    // because the inserted URL does not contain the placeholder.
    for (size_t at = served.find("{base}"); at != std::string::npos; at = served.find("{base}"))
        served.replace(at, 6, backend->baseUrl());
    EXPECT_EQ(readFile(FileOperation::cachePath()), served);
    // The temporary name must be gone once the new cache is in place.
    EXPECT_FALSE(dir.exists("data/ads.data.tmp"));
}

// The two parts fall back independently of each other: the usable one is taken from the network
// and the other from the cache. An answer that is only half usable never replaces the stored one.
TEST_F(BackendTest, OnePartMissingTakesThatPartFromTheCacheAndLeavesTheCacheAlone) {
    const std::string networkPlacements =
        R"("adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
        R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}])";
    // `launch` and `end` are the networks expected under at_launch and at_end. When the ads are
    // good, `end` is empty although the cache has that tag, so a usable network part is not mixed
    // with cached ads. An entry that is not an object spoils the whole game list: "Net" is not
    // delivered and "CachedGame" takes its place.
    const struct {
        const char* label;
        std::string response;
        BrivoHTTPServiceX::Source adSource, promoSource;
        std::vector<std::string> launch, end, games;
    } cases[] = {
        {"no crossPromo",
         "{" + networkPlacements + "}",
         BrivoHTTPServiceX::Source::Network,
         BrivoHTTPServiceX::Source::Cache,
         {"ADMOB"},
         {},
         {"CachedGame"}},
        // The first tag stays; the cache adds its own tags to the same dictionary.
        {"second placement without adPriorities",
         R"({"adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
         R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]},)"
         R"({"adPlacementTag": "at_mid"}], "crossPromo": {"crossPromoDetails": [)" +
             game("Net", 1) + "]}}",
         BrivoHTTPServiceX::Source::Cache,
         BrivoHTTPServiceX::Source::Network,
         {"ADMOB"},
         {"VUNGLE"},
         {"Net"}},
        {"empty crossPromoDetails",
         responseWithGames(""),
         BrivoHTTPServiceX::Source::Network,
         BrivoHTTPServiceX::Source::Cache,
         {"ADMOB"},
         {},
         {"CachedGame"}},
        {"a game that is not an object",
         responseWithGames(game("Net", 1) + ", 7"),
         BrivoHTTPServiceX::Source::Network,
         BrivoHTTPServiceX::Source::Cache,
         {"ADMOB"},
         {},
         {"CachedGame"}},
        {"crossPromo not an object",
         "{" + networkPlacements + R"(, "crossPromo": [])" + "}",
         BrivoHTTPServiceX::Source::Network,
         BrivoHTTPServiceX::Source::Cache,
         {"ADMOB"},
         {},
         {"CachedGame"}},
        {"no adPlacementPriorities",
         R"({"crossPromo": {"crossPromoDetails": [)" + game("Net", 1) + "]}}",
         BrivoHTTPServiceX::Source::Cache,
         BrivoHTTPServiceX::Source::Network,
         {},
         {"VUNGLE"},
         {"Net"}},
    };
    // Started once with an empty body; each round sets its own response before it asks.
    startBackend("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::FileUtils::getInstance()->writeStringToFile(cachedResponse(),
                                                            FileOperation::cachePath());
        backend->setResponse(c.response);
        fresh();
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        // Checked first because namesOf() below looks into the placements of this call.
        ASSERT_FALSE(delegate.ads[0].null);
        EXPECT_EQ(namesOf(delegate.ads[0], "at_launch"), c.launch);
        EXPECT_EQ(namesOf(delegate.ads[0], "at_end"), c.end);
        EXPECT_EQ(delegate.promos[0].names, c.games);
        EXPECT_EQ(service->adSource(), c.adSource);
        EXPECT_EQ(service->crossPromoSource(), c.promoSource);
        EXPECT_EQ(readFile(FileOperation::cachePath()), cachedResponse());
    }
}

// The order comes from the number, smallest first, and the sort has to be stable: "First" and
// "Second" both have 2 and keep the order in which they were sent, behind "Zero" with 0.
TEST_F(BackendTest, GamesArriveByPriorityAndEqualPrioritiesKeepTheirOrder) {
    // The priorities are compared as well as the names, since the order alone would miss some
    // mistakes. Cut to its low 32 bits, 99999999999 would be 1215752191 and still sort last, but
    // it would not be INT32_MAX. Likewise "1" read as a number would still come before 5, but the
    // expected value is 0.
    const struct {
        const char* label;
        std::string games;
        std::vector<std::string> names;
        std::vector<int> priorities;
    } cases[] = {
        {"3, 1, 2",
         game("C", 3) + "," + game("A", 1) + "," + game("B", 2),
         {"A", "B", "C"},
         {1, 2, 3}},
        {"equal priorities",
         game("First", 2) + "," + game("Second", 2) + "," + game("Zero", 0),
         {"Zero", "First", "Second"},
         {0, 2, 2}},
        // Out of the 32-bit range: clamped, still ordered.
        {"huge priorities",
         game("Big", 1) + "," +
             R"({"priority": 99999999999, "gameImpl": {"gameImplementationName": "Huge", "icon": "{base}/icons/x.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}},)"
             R"({"priority": -99999999999, "gameImpl": {"gameImplementationName": "Tiny", "icon": "{base}/icons/x.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}})",
         {"Tiny", "Big", "Huge"},
         {INT32_MIN, 1, INT32_MAX}},
        // Missing or non-text strings drop that game only; a priority that is no integer is 0.
        {"incomplete games",
         game("Kept", 5) + "," +
             R"({"priority": 1, "gameImpl": {"gameImplementationName": "NoIcon", "link": "l", "gameImplementationKey": "k", "packageName": "p"}},)"
             R"({"priority": 1, "gameImpl": {"gameImplementationName": 42, "icon": "i", "link": "l", "gameImplementationKey": "k", "packageName": "p"}},)"
             R"({"priority": "1", "gameImpl": {"gameImplementationName": "TextPriority", "icon": "{base}/icons/x.png", "link": "l", "gameImplementationKey": "k", "packageName": "p"}})",
         {"TextPriority", "Kept"},
         {0, 5}},
    };
    startBackend("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        backend->setResponse(responseWithGames(c.games));
        fresh();
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        EXPECT_EQ(delegate.promos[0].names, c.names);
        EXPECT_EQ(delegate.promos[0].priorities, c.priorities);
        // Dropping single incomplete games does not make the part unusable, so the cache is not
        // consulted for it.
        EXPECT_EQ(service->crossPromoSource(), BrivoHTTPServiceX::Source::Network);
    }
}

// Only the JSON values true and false count. The quoted words, the number 1 and null must leave
// the flag as it was.
TEST_F(BackendTest, OnlyABooleanCrossPromoModeChangesTheFlag) {
    // For each value that is no boolean, `before` equals `after`. Where a loose conversion would
    // give a definite answer, the start is its opposite: "true" and 1 begin with false and "false"
    // begins with true, so such a conversion would be noticed.
    const struct {
        const char* mode;
        bool before, after;
    } cases[] = {
        {"true", false, true},      {"false", true, false}, {R"("true")", false, false},
        {R"("false")", true, true}, {"1", false, false},    {"null", true, true},
    };
    startBackend("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        backend->setResponse(responseWithGames(game("G", 1), c.mode));
        fresh();
        // Set before ask(), so that the answer is the only thing that can change it afterwards.
        service->setSuperCrossPromoMode(c.before);
        ask();
        ASSERT_TRUE(settle());
        expectOneCallPerPart();
        EXPECT_EQ(service->getSuperCrossPromoMode(), c.after);
        // The delegate has to receive the flag as it stands after the answer was read, not the
        // value from before the request.
        EXPECT_EQ(delegate.promos[0].superCrossPromo, c.after);
    }
}

} // namespace
} // namespace backendtest
