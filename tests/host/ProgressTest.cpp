// Progress lines of long work: on a terminal by time, elsewhere by tenths of the total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Progress.h"

using host::Progress;

namespace {

// Lines printed while `total` units are done one by one, `secondsEach` apart on a virtual clock.
std::vector<std::string> linesOf(bool terminal, size_t total, double secondsEach) {
    Progress progress("events", total, terminal, 100.0);
    std::vector<std::string> lines;
    for (size_t done = 1; done <= total; ++done) {
        const std::string line = progress.update(done, 100.0 + double(done) * secondsEach);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(Progress, APipeGetsALineAtEveryTenthWithRateAndTimeLeft) {
    const std::vector<std::string> lines = linesOf(false, 1000, 0.01);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "100 of 1000 events (10 %), 100 a second, about 9 s left");
    EXPECT_EQ(lines[4], "500 of 1000 events (50 %), 100 a second, about 5 s left");
    EXPECT_EQ(lines[9], "1000 of 1000 events (100 %), 100 a second, done in 10 s");
    // Fewer units than tenths: each unit that crosses one says so once.
    EXPECT_EQ(linesOf(false, 3, 1).size(), 3u);
}

TEST(Progress, ATerminalGetsALineAtLeastEveryFewSecondsWhateverTheShareDone) {
    // 1000 units 0.01 s apart: 10 s in all, a line every 4 s.
    const std::vector<std::string> lines = linesOf(true, 1000, 0.01);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "400 of 1000 events (40 %), 100 a second, about 6 s left");
    EXPECT_EQ(lines[1], "800 of 1000 events (80 %), 100 a second, about 2 s left");
    // Slow work: each unit takes longer than the interval, so every one is shown.
    EXPECT_EQ(linesOf(true, 5, Progress::kTerminalSeconds + 1).size(), 5u);
    // Quick work ends before the first line is due.
    EXPECT_TRUE(linesOf(true, 1000, 0.001).empty());
}
