/*
 * Checks what the engine does when a caller breaks a rule, such as adding a null child or
 * scheduling for a dead target. In the log-once form a mistake must give one log line and leave
 * the objects as they were; in the stopping form it must end the process with file and line. The
 * form is a process-wide setting, so the tests switch it for a limited time and restore the
 * previous one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Check.h"
#include "core/DelayTime.h"
#include "core/Node.h"
#include "core/RefPtr.h"
#include "core/Scheduler.h"
#include "support/ChildProgram.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// The release form for the life of the object, whatever the build's own.
class ReleaseChecks {
public:
    // Setting the form returns the one in force, which the destructor puts back even when a test
    // returns early.
    ReleaseChecks() : previous_(setCheckFailure(CheckFailure::LogOnce)) {}
    ~ReleaseChecks() { setCheckFailure(previous_); }
    // A copy would restore the old form a second time, possibly while another object still needs
    // the release form.
    ReleaseChecks(const ReleaseChecks&) = delete;
    ReleaseChecks& operator=(const ReleaseChecks&) = delete;

private:
    CheckFailure previous_;
};

// Three nodes: a holds b, b holds c; d stands alone.
struct Tree {
    RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    Tree() {
        a->addChild(b);
        b->addChild(c);
        // Taken after linking, so references held through the links are part of the baseline.
        countsAtStart = counts();
    }
    // Comparing reference counts as well catches a refused call that left a node retained or
    // released although the links look right.
    bool untouched() const {
        return a->getParent() == nullptr && b->getParent() == a.get() &&
               c->getParent() == b.get() && d->getParent() == nullptr &&
               a->getChildren().size() == 1 && b->getChildren().size() == 1 &&
               c->getChildren().empty() && d->getChildren().empty() && counts() == countsAtStart;
    }
    std::vector<int> counts() const {
        return {a->referenceCount(), b->referenceCount(), c->referenceCount(), d->referenceCount()};
    }
    std::vector<int> countsAtStart;
};

// A target that schedules a call on itself while it is destroyed.
class SchedulesWhileDying : public Ref {
public:
    // The counter belongs to the test and has to outlive this object, because the scheduled calls
    // refer to it.
    SchedulesWhileDying(Scheduler& scheduler, int& calls) : scheduler_(scheduler), calls_(calls) {}
    ~SchedulesWhileDying() override {
        // The lambdas capture this local name and so the test's counter itself. Using the member
        // would capture the dying object, and a call that wrongly ran would read freed memory.
        int& calls = calls_;
        scheduler_.scheduleUpdate([&calls](float) { ++calls; }, this, 0, false);
        scheduler_.scheduleOnce([&calls](float) { ++calls; }, this, 0, false, "late");
    }

private:
    Scheduler& scheduler_;
    int& calls_;
};

} // namespace

using CheckTest = CoreTest;

// Each caller's mistake, in the release form: one log line with the file and line, however often
// it is made, and the safe path (nothing changes).
TEST_F(CheckTest, ACallersMistakeIsLoggedOnceAndChangesNothing) {
    struct Case {
        const char* name;
        const char* logged;
        std::function<void(Tree&)> mistake;
    };
    const Case cases[] = {
        {"a null child", "a null child", [](Tree& t) { t.d->addChild(nullptr); }},
        {"a child that has a parent", "the child already has a parent",
         [](Tree& t) { t.d->addChild(t.c); }},
        {"a node under itself", "under itself or its own descendant",
         [](Tree& t) { t.d->addChild(t.d); }},
        {"a node under its own descendant", "under itself or its own descendant",
         [](Tree& t) { t.c->addChild(t.a); }},
        {"removing a node that is not a child", "not a child of this node",
         [](Tree& t) { t.a->removeChild(t.c); }},
        {"removing a node that has no parent", "not a child of this node",
         [](Tree& t) { t.a->removeChild(t.d); }},
    };
    // The form is set anew for each case, which also makes a check ready to log again. Without
    // that, the second "under itself or its own descendant" case could find its line already used
    // up by the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseChecks release;
        testsupport::LogCapture log;
        Tree tree;
        c.mistake(tree);
        // The same mistake again: the log must still hold one line.
        c.mistake(tree);
        EXPECT_TRUE(tree.untouched());
        EXPECT_EQ(log.countContaining("check failed"), 1u);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("Node.cpp:"));
    }
}

TEST_F(CheckTest, ACallScheduledForAReleasedOrMissingTargetNeverRuns) {
    ReleaseChecks release;
    testsupport::LogCapture log;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    int calls = 0;
    (new SchedulesWhileDying(*scheduler, calls))->release();
    scheduler->scheduleUpdate([&](float) { ++calls; }, nullptr, 0, false);
    // Three frames give an accepted call ample chance to run, so a count of 0 means the calls were
    // refused.
    clock.advanceFrames(3);
    EXPECT_EQ(calls, 0);
    // The destructor schedules two calls, yet one line is expected: both kinds of scheduling share
    // this report.
    EXPECT_EQ(log.countContaining("a call scheduled for a released target"), 1u);
    EXPECT_EQ(log.countContaining("a call scheduled for no target"), 1u);
}

TEST_F(CheckTest, ANegativeDurationIsLoggedAndTakenAsZero) {
    ReleaseChecks release;
    testsupport::LogCapture log;
    // A duration of -1.5 is taken as 0, with one line logged.
    EXPECT_EQ(DelayTime::create(-1.5f)->getDuration(), 0.0f);
    EXPECT_EQ(log.countContaining("negative duration"), 1u);
    EXPECT_EQ(DelayTime::create(0.0f)->getDuration(), 0.0f);
    EXPECT_EQ(DelayTime::create(2.0f)->getDuration(), 2.0f);
    // Still one in total, so 0 and 2 passed without a report; zero is a valid duration.
    EXPECT_EQ(log.countContaining("check failed"), 1u);
}

TEST_F(CheckTest, EachChangeOfKindLogsAgain) {
    const auto mistake = [] { Node::create()->addChild(nullptr); };
    // Each round sets the form again and uses a new capture, so both rounds expect one line for
    // two mistakes.
    for (int round = 0; round < 2; ++round) {
        ReleaseChecks release;
        testsupport::LogCapture log;
        mistake();
        mistake();
        EXPECT_EQ(log.countContaining("a null child"), 1u) << "round " << round;
    }
}

TEST(CheckDeathTest, TheStoppingKindStopsWithTheFileAndLine) {
    // The threadsafe style execs the program again, which an emulated build's kernel cannot.
    GTEST_FLAG_SET(death_test_style, testsupport::underEmulator() ? "fast" : "threadsafe");
    // Set before the death check so that the child process has it too, whether it is forked from
    // here or runs this test again from the start.
    const CheckFailure previous = setCheckFailure(CheckFailure::Stop);
    // The statement runs in the child, so this process carries on and can restore the form. The
    // pattern accepts any line number, so edits to Node.cpp do not break it.
    EXPECT_DEATH(Node::create()->addChild(nullptr),
                 "Node\\.cpp:[0-9]+: check failed: Node::addChild: a null child");
    setCheckFailure(previous);
}
