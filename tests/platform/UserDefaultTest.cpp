/*
 * Tests the key-value settings store against real files in a temporary directory: text format,
 * type conversion, damaged input, unreadable paths and a writer killed during a flush. The tests
 * share one process-wide store, which the fixture points at a fresh file before a test and away
 * from it afterwards. Setters change memory, flush writes the file, and a reset for the same path
 * drops memory and reads the file back, so a value seen after a reload came from disk. Tests of
 * damaged files plant the content first, start a log capture, then reload, since loading is what
 * reports and sets aside bad files.
 */
#include "platform/UserDefault.h"

#include "TempDir.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForPath(path); }
    // Runs while the directory still exists, so the shared store no longer refers to this test's
    // settings file when the next test starts.
    void TearDown() override { UserDefault::resetForPath(dir / "unused.txt"); }

    // Stands in for a restart of the program: unflushed values are lost. The pointer in store
    // stays in use afterwards, so a reset has to keep the same instance.
    void reload() { UserDefault::resetForPath(path); }

    TempDir dir;
    // Built from dir, so it must be declared after it; members are initialised in declaration
    // order.
    std::string path = dir / "settings.txt";
    UserDefault* store = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, AbsentKeysGiveDefaults) {
    EXPECT_TRUE(store->getBoolForKey("b", true));
    EXPECT_EQ(store->getIntegerForKey("i", 7), 7);
    EXPECT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getStringForKey("s", "0"), "0");
    // Reading absent keys must not create the file.
    EXPECT_FALSE(dir.exists("settings.txt"));
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload) {
    // Keys that would break a naive line format: they hold the separator, a line break or the
    // escape character, are empty, or look like the closing count line ("end 1"). The values
    // written below add a separator, CR LF and a final backslash.
    const std::string awkwardKeys[] = {"plain", "with=equals", "line\nbreak", "back\\slash",
                                       "",      "ünï ☃",       "trailing\\",  "end 1"};
    for (const auto& key : awkwardKeys)
        store->setStringForKey(key, key + "=v\r\n\\");
    store->setBoolForKey("isAfterFirstSession", true);
    store->setIntegerForKey("min", INT_MIN);
    store->setIntegerForKey("max", INT_MAX);
    // Compared exactly after the reload, so the text must carry enough digits to give back the
    // same float; 0.333333 would not.
    store->setFloatForKey("third", 1.0f / 3.0f);
    store->setStringForKey("DLB_CCDefaults_Key_LastOpened", "1766460000123");
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(dir.exists("settings.txt.tmp"));

    // Changed in memory after the flush. If the reload kept memory, the loop below would read "not
    // flushed" for this key.
    store->setStringForKey("plain", "not flushed");
    reload();
    for (const auto& key : awkwardKeys)
        EXPECT_EQ(store->getStringForKey(key), key + "=v\r\n\\");
    EXPECT_TRUE(store->getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(store->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store->getFloatForKey("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->getStringForKey("DLB_CCDefaults_Key_LastOpened"), "1766460000123");
}

TEST_F(UserDefaultTest, FileIsTheDocumentedTextFormat) {
    store->setIntegerForKey("GameSessionCount", 3);
    store->setStringForKey("a=b", "x\ny");
    ASSERT_TRUE(store->flush());
    // Pins the bytes on disk: a header, then key=type:value lines, then the number of entries. The
    // separator inside the key is escaped, as is the line break inside the value. A change here
    // means files already written may no longer load.
    EXPECT_EQ(dir.read("settings.txt"),
              "glamzy-settings 1\nGameSessionCount=i:3\na\\=b=s:x\\ny\nend 2\n");
}

TEST_F(UserDefaultTest, ValuesConvertBetweenTypesOnlyWhenTheyParse) {
    store->setStringForKey("number", "42");
    store->setStringForKey("word", "abc");
    store->setIntegerForKey("one", 1);
    EXPECT_EQ(store->getIntegerForKey("number", -1), 42);
    EXPECT_EQ(store->getIntegerForKey("word", -1), -1);
    EXPECT_EQ(store->getFloatForKey("word", 0.5f), 0.5f);
    // A stored integer 1 reads as true, and below as the text "1".
    EXPECT_TRUE(store->getBoolForKey("one", false));
    EXPECT_EQ(store->getStringForKey("one"), "1");
    // 99999999999 is above INT_MAX (2147483647), so the caller's default comes back, not a wrapped
    // or clamped number.
    store->setStringForKey("huge", "99999999999");
    EXPECT_EQ(store->getIntegerForKey("huge", 5), 5);
}

// A damaged line costs that line only: the rest is kept, the file is copied aside whole (so the
// skipped text is not lost) and the next flush writes a clean file.
TEST_F(UserDefaultTest, ADamagedLineCostsOnlyThatLine) {
    // Passed as the default when reading, so a missing key compares equal to this marker and no
    // separate existence check is needed.
    const char* const absent = "<absent>";
    struct Case {
        const char* name;
        std::string content;
        // Values are compared in text form whatever their stored type, so i:1 is expected as "1".
        std::map<std::string, std::string> expected; // absent: the key reads as missing
        const char* logged;                          // part of a log line; null: a clean file
    };
    const Case cases[] = {
        {"CRLF endings",
         "glamzy-settings 1\r\na=i:1\r\nk=s:v\r\nend 2\r\n",
         {{"a", "1"}, {"k", "v"}},
         nullptr},
        {"CR CR LF endings of a file converted twice",
         "glamzy-settings 1\r\r\na=i:1\r\r\nk=s:v\r\r\nend 2\r\r\n",
         {{"a", "1"}, {"k", "v"}},
         nullptr},
        {"a value that does not match its type",
         "glamzy-settings 1\nGameSessionCount=i:abc\nk=s:v\nend 2\n",
         {{"GameSessionCount", absent}, {"k", "v"}},
         "line 2 skipped"},
        {"an integer beyond 32 bits",
         "glamzy-settings 1\na=i:4294967298\nk=s:v\nend 2\n",
         {{"a", absent}, {"k", "v"}},
         "line 2 skipped"},
        {"an end count not updated",
         "glamzy-settings 1\na=i:1\nk=s:v\nend 1\n",
         {{"a", "1"}, {"k", "v"}},
         "counts 1 entries, 2 were read"},
        {"a line lost in the middle",
         "glamzy-settings 1\na=i:1\nk=s:v\nend 3\n",
         {{"a", "1"}, {"k", "v"}},
         "counts 3 entries, 2 were read"},
        {"no end line",
         "glamzy-settings 1\na=i:1\nk=s:v\n",
         {{"a", "1"}, {"k", "v"}},
         "no end line"},
        {"an unknown type",
         "glamzy-settings 1\na=q:1\nk=s:v\nend 2\n",
         {{"a", absent}, {"k", "v"}},
         "line 2 skipped"},
        {"a bad escape",
         "glamzy-settings 1\na=s:bad\\escape\nk=s:v\nend 2\n",
         {{"a", absent}, {"k", "v"}},
         "line 2 skipped (bad escape)"},
        {"no separator",
         "glamzy-settings 1\nno separator\nk=s:v\nend 2\n",
         {{"k", "v"}},
         "line 2 skipped (no key): no separator"},
        {"a key twice: the first stays",
         "glamzy-settings 1\nk=s:v\nk=s:w\nend 2\n",
         {{"k", "v"}},
         "line 3 skipped"},
        {"an entry after the end line",
         "glamzy-settings 1\na=i:1\nend 1\nk=s:v\n",
         {{"a", "1"}, {"k", "v"}},
         "line 4 follows the end line"},
        {"no header",
         "a=i:1\nk=s:v\nend 2\n",
         {{"a", "1"}, {"k", "v"}},
         "line 1 is not the header"},
        {"binary garbage", std::string("\0\1\2\xff", 4), {{"k", absent}}, "line 1 skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous case would otherwise spoil the checks on this one.
        std::remove((dir / "settings.txt.corrupt").c_str());
        dir.write("settings.txt", c.content);
        // Must exist before the reload, which is when the messages are logged.
        testsupport::LogCapture log;
        reload();
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(store->getStringForKey(key, absent), value) << key;
        if (!c.logged) {
            EXPECT_EQ(log.count(), 0u);
            EXPECT_FALSE(dir.exists("settings.txt.corrupt"));
            continue;
        }
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("settings.txt.corrupt"));
        // The damaged file is copied, not moved: both names hold the original bytes until the
        // flush.
        EXPECT_EQ(dir.read("settings.txt.corrupt"), c.content);
        EXPECT_EQ(dir.read("settings.txt"), c.content) << "the file itself waits for a flush";

        // No setter was called since the load, yet this flush has to rewrite the file; loading a
        // damaged file must therefore count as a change to save.
        ASSERT_TRUE(store->flush());
        // Drops the messages of the first load so that the count below covers the second one
        // alone.
        log.clear();
        reload();
        EXPECT_EQ(log.count(), 0u) << "the flushed file is clean";
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(store->getStringForKey(key, absent), value) << key << " after the flush";
    }
}

TEST_F(UserDefaultTest, UnreadablePathIsMovedAside) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0); // a directory where the file should be
    testsupport::LogCapture log;
    reload();
    EXPECT_TRUE(log.contains("settings.txt"));
    EXPECT_EQ(store->getStringForKey("x", "d"), "d");
    store->setStringForKey("x", "v");
    // Can succeed because the reload cleared the directory out of the way; a file cannot be
    // renamed over a directory.
    EXPECT_TRUE(store->flush());
    reload();
    EXPECT_EQ(store->getStringForKey("x"), "v");
}

// A file of bad lines costs a handful of log lines, however many there are.
TEST_F(UserDefaultTest, ManyBadLinesAreCountedNotEachLogged) {
    std::string content = "glamzy-settings 1\n";
    for (int i = 0; i < 1000; ++i)
        content += "bad line " + std::to_string(i) + "\n";
    // The count matches the single good entry, so the end line adds no problem of its own to the
    // 1000 bad lines.
    content += "k=s:v\nend 1\n";
    dir.write("settings.txt", content);
    testsupport::LogCapture log;
    reload();
    EXPECT_EQ(store->getStringForKey("k"), "v");
    EXPECT_TRUE(log.contains("line 2 skipped (no key): bad line 0"));
    EXPECT_FALSE(log.contains("bad line 999"));
    // Five problems are named and the rest summed up: 1000 - 5 = 995. The limit of 8 below leaves
    // room for the summary and the note about the copy.
    EXPECT_TRUE(log.contains("995 more problems not named"));
    EXPECT_LE(log.count(), 8u);
    EXPECT_EQ(dir.read("settings.txt.corrupt"), content);
}

// Whatever sits at the settings file's name and is not a readable regular file of sane size is
// moved aside whole, at once (a FIFO must not block, a device must not be read), and the next
// flush writes a fresh file beside it.
TEST_F(UserDefaultTest, WhatIsNotASettingsFileIsMovedAsideWhole) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> plant;
        const char* why; // part of the log line
    };
    std::vector<Case> cases = {
        {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0755); }, "not a regular file"},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
         "not a regular file"},
        {"a link to itself", [](const std::string& p) { symlink(p.c_str(), p.c_str()); },
         "Too many levels of symbolic links"},
        {"a file past the size limit",
         [](const std::string& p) {
             // The temporary stream closes at the end of this statement, so the text is on disk
             // before the size changes. The content is valid, which leaves the size as the sole
             // reason to refuse the file.
             std::ofstream(p) << "glamzy-settings 1\nk=s:v\nend 1\n";
             // Extends the file with zero bytes to one byte past the limit.
             truncate(p.c_str(), engine::settings_file::kMostFileBytes + 1);
         },
         "larger than a settings file ever is"},
    };
    if (geteuid() != 0) { // root reads whatever the mode says
        cases.push_back({"a file without read permission",
                         [](const std::string& p) {
                             std::ofstream(p) << "glamzy-settings 1\nk=s:v\nend 1\n";
                             chmod(p.c_str(), 0);
                         },
                         "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a directory, a FIFO or a link here; rm -rf removes them
        // all and does not follow links.
        std::system(("rm -rf '" + path + "' '" + path + ".corrupt'").c_str());
        c.plant(path);
        // lstat looks at the link itself. With stat, the link to itself would fail and the link to
        // /dev/zero would report the device.
        struct stat planted {};
        ASSERT_EQ(lstat(path.c_str(), &planted), 0);
        testsupport::LogCapture log;
        reload();
        EXPECT_TRUE(log.contains(c.why));
        EXPECT_TRUE(log.contains("moved to " + path + ".corrupt"));
        // The regular-file cases do contain k=v, so getting the default shows that nothing was
        // taken from them.
        EXPECT_EQ(store->getStringForKey("k", "default"), "default");
        struct stat aside {};
        ASSERT_EQ(lstat((path + ".corrupt").c_str(), &aside), 0);
        // A rename keeps the inode number, while a copy would have a new one.
        EXPECT_EQ(aside.st_ino, planted.st_ino) << "the very thing, moved";

        store->setStringForKey("x", "v");
        ASSERT_TRUE(store->flush());
        struct stat fresh {};
        ASSERT_EQ(lstat(path.c_str(), &fresh), 0);
        // Had the flush written through a planted link, lstat would still find a link here.
        EXPECT_TRUE(S_ISREG(fresh.st_mode));
        reload();
        EXPECT_EQ(store->getStringForKey("x"), "v");
    }
}

// When an unreadable file cannot even be moved aside, nothing is ever written over it.
TEST_F(UserDefaultTest, AnUnreadableFileThatCannotMoveIsNeverWrittenOver) {
    dir.write("settings.txt", "glamzy-settings 1\nk=s:v\nend 1\n");
    ASSERT_EQ(truncate(path.c_str(), engine::settings_file::kMostFileBytes + 1), 0);
    ASSERT_EQ(mkdir((path + ".corrupt").c_str(), 0755), 0); // a file can not replace a directory
    testsupport::LogCapture log;
    reload();
    EXPECT_TRUE(log.contains("nor move it aside"));
    store->setStringForKey("x", "v");
    // The setter is accepted in memory, but the flush must report failure and leave the old file
    // alone, as the size and header checks below confirm.
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(log.contains("changes are not saved"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(static_cast<size_t>(info.st_size), engine::settings_file::kMostFileBytes + 1);
    EXPECT_EQ(dir.read("settings.txt").substr(0, 17), "glamzy-settings 1");
    EXPECT_FALSE(dir.exists("settings.txt.tmp"));
}

// A writer killed at any moment leaves one of the states it flushed, never a mix or a corrupt file.
TEST_F(UserDefaultTest, FlushSurvivesSigkillAtAnyMoment) {
    // The length follows from the counter, so file size varies between flushes and a payload from
    // another flush is likely to show. Counter 4001, for example, gives one character.
    auto payloadFor = [](int counter) {
        return std::string(static_cast<size_t>(counter % 4000), 'x');
    };
    int lastSeen = -1;
    for (int round = 0; round < 40; ++round) {
        // The child sends one byte per completed flush, which tells the parent how many states
        // must be on disk.
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves this block through _exit or the kill, so it never runs the rest of the
        // test or the destructor that owns the directory.
        if (child == 0) {
            close(acks[0]);
            UserDefault* writer = UserDefault::getInstance();
            // Continues above the last value read back, so the counter keeps rising from round to
            // round.
            for (int counter = lastSeen + 1;; ++counter) {
                writer->setIntegerForKey("counter", counter);
                writer->setStringForKey("payload", payloadFor(counter));
                writer->setIntegerForKey("check", counter * 3);
                if (!writer->flush()) _exit(2);
                const char ack = 1;
                if (write(acks[1], &ack, 1) != 1) _exit(3);
            }
        }
        // With its own write end closed, the parent's read returns 0 if the child dies, instead of
        // blocking for good.
        close(acks[1]);
        // Kill after a varying number of completed flushes, usually in the middle of the next one.
        const int wanted = 1 + round % 7;
        int received = 0;
        char buffer[8];
        // Asks for no more than is still missing, so received ends equal to wanted, at most 7,
        // which fits the buffer. Later acknowledgements may stay unread in the pipe.
        while (received < wanted) {
            const ssize_t n =
                read(acks[0], buffer, std::min<size_t>(sizeof buffer, wanted - received));
            ASSERT_GT(n, 0) << "writer died on its own";
            received += static_cast<int>(n);
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes to the file during the reload.
        waitpid(child, &status, 0);
        close(acks[0]);
        // Tells the kill apart from a child that left through _exit after a failed flush or write.
        ASSERT_TRUE(WIFSIGNALED(status));

        reload();
        const int counter = store->getIntegerForKey("counter", -1);
        // A lower bound, as more flushes may finish before the kill lands. In the first round
        // lastSeen is -1; with 3 acknowledgements, counters 0, 1 and 2 were flushed, so at least 2
        // must be read.
        EXPECT_GE(counter, lastSeen + received) << "round " << round;
        // Payload and check must both match the counter just read; a mix of two flushes would
        // break one of them.
        EXPECT_EQ(store->getStringForKey("payload"), payloadFor(counter)) << "round " << round;
        EXPECT_EQ(store->getIntegerForKey("check", -1), counter * 3) << "round " << round;
        ASSERT_FALSE(dir.exists("settings.txt.corrupt")) << "round " << round;
        lastSeen = counter;
    }
}

} // namespace
