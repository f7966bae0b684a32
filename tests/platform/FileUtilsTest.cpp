/*
 * Checks how file names are looked up, how files are read and replaced, where the writable folder
 * lies and which relative paths are accepted. Lookups try each search root, first under the
 * resource directory and then as written. Files are written through a temporary neighbour, so the
 * tests check both the result and that nothing else is left behind. The file utility is a
 * singleton, so the fixture resets it before and after each test.
 */
#include "platform/FileUtils.h"

#include "TempDir.h"
#include "support/LogCapture.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

// Builds two search roots, res and extra, in a temporary folder; only res has an Images folder.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->reset();
        // mkdir makes one level at a time, so parents come before their children.
        mkdir((dir / "res").c_str(), 0755);
        mkdir((dir / "res/Images").c_str(), 0755);
        mkdir((dir / "res/Images/BaseScene").c_str(), 0755);
        mkdir((dir / "res/Sounds").c_str(), 0755);
        mkdir((dir / "extra").c_str(), 0755);
        dir.write("res/Images/BaseScene/button_menu.png", "menu");
        dir.write("res/Sounds/click.wav", "click");
        // The same name in two places with different text, so the content read shows which place
        // won.
        dir.write("res/Images/both.txt", "under resource dir");
        dir.write("res/both.txt", "as written");
        dir.write("extra/only_extra.txt", "extra");
        files->setResourceDirectory("Images");
        files->addSearchPath(dir / "res");
        files->addSearchPath(dir / "extra");
    }
    void TearDown() override { files->reset(); }

    TempDir dir;
    FileUtils* files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, LooksUpUnderResourceDirectoryThenAsWrittenAcrossRoots) {
    const std::string menu = dir / "res/Images/BaseScene/button_menu.png";
    // Found as res/Images/BaseScene/..., with the resource directory added. The next line already
    // contains Images and is found as written, giving the same path.
    EXPECT_EQ(files->fullPathForFilename("BaseScene/button_menu.png"), menu);
    EXPECT_EQ(files->fullPathForFilename("Images/BaseScene/button_menu.png"), menu);
    EXPECT_EQ(files->fullPathForFilename("Sounds/click.wav"), dir / "res/Sounds/click.wav");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "under resource dir");
    EXPECT_EQ(files->getStringFromFile("only_extra.txt"), "extra");
    // An absolute path comes back unchanged.
    EXPECT_EQ(files->fullPathForFilename(menu), menu);
    EXPECT_TRUE(files->isFileExist("BaseScene/button_menu.png"));
    // The folder exists, but a folder does not count as a file.
    EXPECT_FALSE(files->isFileExist("BaseScene"));
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResultAndANoticeOnlyWhenSwitchedOn) {
    {
        // The block ends this capture before the second one starts, so the silence checked below
        // is not mixed with these notices.
        testsupport::LogCapture log;
        EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
        EXPECT_EQ(files->getStringFromFile("nope.png"), "");
        EXPECT_TRUE(files->getDataFromFile(dir / "absent.bin").empty());
        EXPECT_TRUE(log.contains("nope.png"));
        EXPECT_TRUE(log.contains("absent.bin"));
    }
    files->setPopupNotify(false);
    testsupport::LogCapture log;
    EXPECT_EQ(files->getStringFromFile("nope.png"), "");
    EXPECT_FALSE(files->isFileExist("nope.png"));
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughAtomicWrite) {
    std::vector<uint8_t> data;
    // The cast wraps at 256, and because 7 is odd every byte value occurs in the first 256
    // entries.
    for (int i = 0; i < 1000; ++i)
        data.push_back(static_cast<uint8_t>(i * 7));
    // Would be 70. A zero this early exposes any code that treats the data as a C string.
    data[10] = 0;
    const std::string path = dir / "out.bin";
    ASSERT_TRUE(files->writeDataToFile(data, path));
    EXPECT_EQ(files->getDataFromFile(path), data);
    // Five characters over a file of 1000 bytes: nothing of the longer content may remain behind
    // them.
    ASSERT_TRUE(files->writeStringToFile("short", path));
    EXPECT_EQ(files->getStringFromFile(path), "short");
    EXPECT_FALSE(dir.exists("out.bin.tmp"));
}

// A "<file>.tmp" planted beforehand (a link out of the data folder, a hard link to another
// file) is never written through: the temporary file is always created afresh.
TEST_F(FileUtilsTest, AtomicWriteNeverWritesThroughAPlantedTempFile) {
    // symlink and link take the existing file first and the new name second, so one function
    // pointer type fits both.
    const struct {
        const char* name;
        int (*plant)(const char* target, const char* at);
    } cases[] = {{"symbolic link", &::symlink}, {"hard link", &::link}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outside = dir / "outside.txt";
        dir.write("outside.txt", "keep me");
        // Planting fails if the name is taken, so anything left there is removed first.
        std::remove((dir / "ads.data.tmp").c_str());
        ASSERT_EQ(c.plant(outside.c_str(), (dir / "ads.data.tmp").c_str()), 0);
        ASSERT_TRUE(files->writeStringToFile("new content", dir / "ads.data"));
        EXPECT_EQ(dir.read("outside.txt"), "keep me");
        EXPECT_EQ(dir.read("ads.data"), "new content");
        EXPECT_FALSE(dir.exists("ads.data.tmp"));
    }
}

namespace {

// Every path under `root`, so a test can see that nothing was added: no folder, no temporary file.
std::set<std::string> treeOf(const std::string& root) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        paths.insert(entry.path().string());
    return paths;
}

} // namespace

TEST_F(FileUtilsTest, WriteIntoMissingDirectoryFailsAndLeavesNothing) {
    // In the first path several folders are missing, in the second only the last one; neither may
    // be created on the way.
    for (const char* target : {"no/such/dir/file.txt", "extra/missing/file.txt"}) {
        SCOPED_TRACE(target);
        const std::set<std::string> before = treeOf(dir.path());
        testsupport::LogCapture log;
        EXPECT_FALSE(files->writeStringToFile("x", dir / target));
        // The log must name the folder, which is the target cut before its last slash:
        // "no/such/dir" for the first.
        EXPECT_TRUE(log.contains(std::string(target).substr(0, std::string(target).rfind('/'))));
        EXPECT_EQ(treeOf(dir.path()), before);
    }
}

// A 32-bit build without 64-bit file offsets cannot stat a file past 2 GiB (a sparse one here).
TEST_F(FileUtilsTest, AFilePastTwoGibibytesIsFound) {
    dir.write("res/Images/big.bin", "");
    // 3 << 30 is 3221225472 bytes, past the signed 32-bit limit of 2147483647. The shift is done
    // in off_t because it would overflow an int.
    ASSERT_EQ(::truncate((dir / "res/Images/big.bin").c_str(), off_t{3} << 30), 0);
    EXPECT_TRUE(files->isFileExist("big.bin"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    // Given without a trailing slash and with two levels missing; the getter must supply both the
    // slash and the folders.
    files->setWritablePath(dir / "w/nested");
    const std::string path = files->getWritablePath();
    EXPECT_EQ(path, dir / "w/nested/");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    // Copied before the environment changes, since the pointer from getenv may not stay valid.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";

    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // The folder must be worked out anew from the changed variables, so the earlier state is
    // cleared before each query.
    files->reset();
    EXPECT_EQ(files->getWritablePath(), dir / "xdg/glamzy/");

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (dir / "home").c_str(), 1);
    files->reset();
    EXPECT_EQ(files->getWritablePath(), dir / "home/.local/share/glamzy/");
    EXPECT_TRUE(dir.exists("home/.local/share/glamzy"));

    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was not set before, it simply stays unset, as the test left it.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST(FileUtilsSafePath, RejectsEscapesAndAcceptsPlainNames) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Two dots count only as a whole path part: "a..b.png" passes, while "a/.." is refused
    // although it does not leave the folder. Backslashes separate parts too.
    const Case cases[] = {
        {"icon.png", true},     {"games/icon.png", true},
        {"a..b.png", true},     {"./icon.png", true},
        {"..", false},          {"../etc/passwd", false},
        {"a/../../b", false},   {"a/..", false},
        {"/etc/passwd", false}, {"", false},
        {"a\\..\\b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::isSafeRelativePath(c.path), c.safe) << c.path;
    }
    // The length is given because the literal would otherwise end at the zero byte, leaving the
    // acceptable name "a".
    EXPECT_FALSE(FileUtils::isSafeRelativePath(std::string("a\0b", 3)));
}

} // namespace
