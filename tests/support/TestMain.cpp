// The main of every test program: what the programs need from the environment is set here, so a
// program run by hand behaves as under ctest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "core/Log.h"

// Programs without the engine have no log to hold: the reference stays null.
namespace engine {
LogSink setLogSink(LogSink sink) __attribute__((weak));
}

namespace {

// The game's log of a passing test is not printed; a failing test's follows its result.
class HeldLog : public ::testing::EmptyTestEventListener {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (test.result()->Failed() && !lines_.empty()) {
            std::fprintf(stderr, "--- the engine log of %s.%s:\n", test.test_suite_name(),
                         test.name());
            for (const std::string& line : lines_)
                std::fprintf(stderr, "%s\n", line.c_str());
        }
        lines_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace

int main(int argc, char** argv) {
    // No sound card and no display on the build machines; a caller's own choice is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (&engine::setLogSink) {
        // Owned by gtest once appended; the sink outlives every test.
        auto* held = new HeldLog;
        ::testing::UnitTest::GetInstance()->listeners().Append(held);
        engine::setLogSink([held](const std::string& line) { held->add(line); });
    }
    return RUN_ALL_TESTS();
}
