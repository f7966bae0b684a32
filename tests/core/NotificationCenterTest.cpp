/*
 * Checks the notification centre and the random source. Both keep global state that outlives a
 * test, so each test has to leave it as later ones expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/Random.h"

using namespace engine;

namespace {
struct Target : Ref {};
} // namespace

TEST(NotificationCenter, ObserversHearTheirNameAndMayLeaveDuringAPost) {
    auto* center = NotificationCenter::getInstance();
    // These live on the stack while the centre lives on, so every observer must be removed before
    // the test returns.
    Target a, b, c;
    std::vector<std::string> heard;
    Ref* payload = &c;
    center->addObserver(&a, "foreground", [&](Ref* object) {
        heard.push_back(object == payload ? "a+payload" : "a");
        center->removeAllObservers(&b); // b must not be called in this post
        // This runs again in the second post, where c is already registered. The repeat is
        // ignored, which is why removing c later reports just 1.
        center->addObserver(&c, "foreground", [&](Ref*) { heard.push_back("c"); });
    });
    // The same target and name as above, so this handler is dropped and the first one stays.
    center->addObserver(&a, "foreground", [&](Ref*) { heard.push_back("duplicate"); });
    center->addObserver(&b, "foreground", [&](Ref*) { heard.push_back("b"); });
    center->addObserver(&b, "other", [&](Ref*) { heard.push_back("other"); });
    center->postNotification("foreground", payload);
    // An observer added during a post first hears the next one, so c is missing here.
    EXPECT_EQ(heard, (std::vector<std::string>{"a+payload"}));
    heard.clear();
    center->postNotification("foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    center->removeObserver(&a, "foreground");
    EXPECT_EQ(center->removeAllObservers(&c), 1);
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST(Random, SeededSourceRepeatsAndIsSpread) {
    randomSeed(1234);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(random32());
    randomSeed(1234);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(random32(), first[static_cast<size_t>(i)]);
    // 18000 draws over 18 buckets average 1000 each. The fixed seed makes the counts the same on
    // each run.
    int buckets[18] = {};
    for (int i = 0; i < 18000; ++i)
        buckets[random32() % 18]++;
    for (int count : buckets) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
    for (int i = 0; i < 1000; ++i) {
        const float f = randomFloat01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    // Leaves the seeded sequence, so later users of the source do not get predictable values.
    randomUseSystem();
    EXPECT_NE(random32() ^ random32() ^ random32(), 0u); // system source answers
}
