// The shipped backend response has the shape the backend client parses.

#include "PackFiles.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <regex>
#include <set>
#include <string>

namespace assets_test {
namespace {

// Gives null both for a missing key and for a value that is not a string, so one ASSERT_NE covers
// both. The characters belong to the JSON tree and stay valid only until root is released.
const char* text(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    return json_is_string(value) ? json_string_value(value) : nullptr;
}

TEST(SampleJson, MatchesTheBackendResponseFormat) {
    const std::string file = resolve("SampleJson.txt");
    ASSERT_FALSE(file.empty());
    json_error_t error;
    json_t* root = json_loads(readFile(file).c_str(), 0, &error);
    // A parse failure leaves root null, which also fails this check, and error.text then tells
    // what the parser objected to.
    ASSERT_TRUE(json_is_object(root)) << error.text;
    EXPECT_TRUE(json_is_boolean(json_object_get(root, "crossPromoMode")));

    const std::set<std::string> networks = {"iADS",   "LEADBOLT",   "PLAYHAVEN", "INMOBI",
                                            "HEYZAP", "CHARTBOOST", "ADCOLONY",  "ADMOB",
                                            "VUNGLE", "MOBIGIRL",   "AIRPUSH"};
    const std::set<std::string> types = {"Interstitial", "Banner", "Video"};
    std::set<std::string> tags;
    json_t* placements = json_object_get(root, "adPlacementPriorities");
    ASSERT_TRUE(json_is_array(placements));
    for (size_t i = 0; i < json_array_size(placements); ++i) {
        json_t* placement = json_array_get(placements, i);
        ASSERT_TRUE(json_is_object(placement));
        // This has to stop the test before the next line, since building a std::string from a null
        // pointer is undefined.
        ASSERT_NE(text(placement, "adPlacementTag"), nullptr);
        tags.insert(text(placement, "adPlacementTag"));
        json_t* priorities = json_object_get(placement, "adPriorities");
        ASSERT_TRUE(json_is_array(priorities));
        EXPECT_GT(json_array_size(priorities), 0u);
        for (size_t d = 0; d < json_array_size(priorities); ++d) {
            json_t* network = json_array_get(priorities, d);
            ASSERT_TRUE(json_is_object(network));
            ASSERT_NE(text(network, "adNetworkName"), nullptr);
            EXPECT_TRUE(networks.count(text(network, "adNetworkName")))
                << text(network, "adNetworkName");
            ASSERT_NE(text(network, "adTypeTag"), nullptr);
            EXPECT_TRUE(types.count(text(network, "adTypeTag")));
            EXPECT_TRUE(json_is_integer(json_object_get(network, "priority")));
        }
    }
    // Comparing sets ignores the order and repetition of placements, but a missing tag or an
    // additional one fails.
    EXPECT_EQ(tags, (std::set<std::string>{"at_launch", "at_mid", "at_end"}));

    // jansson returns null when asked for a key of a null object, so a missing crossPromo needs no
    // check of its own: it ends as a failed array check below.
    json_t* games = json_object_get(json_object_get(root, "crossPromo"), "crossPromoDetails");
    ASSERT_TRUE(json_is_array(games));
    ASSERT_GT(json_array_size(games), 0u);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    bool unsorted = false;
    json_int_t previous = 0;
    for (size_t n = 0; n < json_array_size(games); ++n) {
        json_t* game = json_array_get(games, n);
        ASSERT_TRUE(json_is_integer(json_object_get(game, "priority")));
        const json_int_t priority = json_integer_value(json_object_get(game, "priority"));
        // The first game has no predecessor, hence n > 0. Priorities 1, 3, 2 set the flag at the
        // third game and it stays set; equal neighbours do not set it.
        unsorted |= n > 0 && priority < previous;
        previous = priority;
        json_t* impl = json_object_get(game, "gameImpl");
        ASSERT_TRUE(json_is_object(impl));
        for (const char* key :
             {"gameImplementationName", "icon", "link", "gameImplementationKey", "packageName"})
            ASSERT_NE(text(impl, key), nullptr) << key;
        // Both strings were asserted non-null in the loop above, which makes the std::string
        // conversion and the concatenation valid.
        EXPECT_EQ(std::string(text(impl, "link")),
                  std::string("market://details?id=") + text(impl, "packageName"));
        // regex_match needs the whole key to fit, so characters before or after the identifier
        // fail, as do upper-case hex digits.
        EXPECT_TRUE(std::regex_match(text(impl, "gameImplementationKey"), guid));
        EXPECT_EQ(std::string(text(impl, "gameImplementationName")).find_first_of(" /"),
                  std::string::npos)
            << "the name is a file name";
    }
    EXPECT_TRUE(unsorted) << "the sample should exercise the priority sort";
    // The getters return borrowed references, so root is the one value to release; the objects and
    // strings taken from it go with it.
    json_decref(root);
}

} // namespace
} // namespace assets_test
