#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Singletons.h"

using namespace engine;

namespace {

// A stand-in for an accessor's instance: made on first use, registered then, dropped or kept
// by its reset. Each reset is written into the shared log.
struct Stand {
    std::string name;
    SingletonReset kind;
    std::vector<std::string>* log;
    bool made = false;

    void use() {
        if (made) return;
        made = true;
        registerSingleton(
            name, [this] { reset(); }, kind);
    }
    void reset() {
        log->push_back(name);
        if (kind == SingletonReset::Drops) made = false;
    }
};

// Ours among the registered names (the engine's own register too), oldest first.
std::vector<std::string> ours(const std::vector<std::string>& names) {
    std::vector<std::string> picked;
    for (const std::string& n : singletonNames())
        if (std::find(names.begin(), names.end(), n) != names.end()) picked.push_back(n);
    return picked;
}

std::vector<std::string> only(const std::vector<std::string>& log,
                              const std::vector<std::string>& names) {
    std::vector<std::string> picked;
    for (const std::string& n : log)
        if (std::find(names.begin(), names.end(), n) != names.end()) picked.push_back(n);
    return picked;
}

} // namespace

TEST(Singletons, ResetNewestFirstDroppingWhatTheyDeleteAndKeepingTheRestInPlace) {
    std::vector<std::string> log;
    Stand first{"test.first", SingletonReset::Keeps, &log};
    Stand second{"test.second", SingletonReset::Drops, &log};
    Stand third{"test.third", SingletonReset::Keeps, &log};
    const std::vector<std::string> names{first.name, second.name, third.name};
    first.use();
    second.use();
    third.use();
    EXPECT_EQ(ours(names), names);

    resetSingletons();
    EXPECT_EQ(only(log, names),
              (std::vector<std::string>{"test.third", "test.second", "test.first"}));
    EXPECT_EQ(ours(names), (std::vector<std::string>{"test.first", "test.third"}));

    // Made again after the reset, the dropped one is now the newest.
    second.use();
    log.clear();
    resetSingletons();
    EXPECT_EQ(only(log, names),
              (std::vector<std::string>{"test.second", "test.third", "test.first"}));
    // The kept ones stay registered for every later reset; clean up for the other tests.
    registerSingleton(
        first.name, [] {}, SingletonReset::Drops);
    registerSingleton(
        third.name, [] {}, SingletonReset::Drops);
    resetSingletons();
    EXPECT_TRUE(ours(names).empty());
}

TEST(Singletons, RegisteringAgainMakesItTheNewest) {
    std::vector<std::string> log;
    Stand director{"test.director", SingletonReset::Drops, &log};
    Stand manager{"test.manager", SingletonReset::Drops, &log};
    const std::vector<std::string> names{director.name, manager.name};
    director.use();
    manager.use();
    // The director is given a scene after the manager exists.
    registerSingleton(director.name, [&director] { director.reset(); });
    resetSingletons();
    EXPECT_EQ(only(log, names), (std::vector<std::string>{"test.director", "test.manager"}));
}

TEST(Singletons, OneMadeAgainDuringTheResetIsResetToo) {
    std::vector<std::string> log;
    Stand manager{"test.manager", SingletonReset::Drops, &log};
    const std::string scenes = "test.scenes";
    const std::vector<std::string> names{manager.name, scenes};
    // Scenes that reach the manager while they exit, older than the manager itself.
    registerSingleton(scenes, [&] {
        log.push_back(scenes);
        manager.use();
    });
    manager.use();
    resetSingletons();
    EXPECT_EQ(only(log, names),
              (std::vector<std::string>{"test.manager", "test.scenes", "test.manager"}));
    EXPECT_FALSE(manager.made);
    EXPECT_TRUE(ours(names).empty());
}
