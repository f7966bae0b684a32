// The desktop host's own faults: a run ends with a clear message rather than hang, and a folder
// it is told to write into is made before anything is written there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/HostProcess.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("glamzy_host_faults_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

// A folder the run is told to write into is made before its first file: the trace inside a
// shots folder still to be made, and (without --shots) the game's log in a data folder still to
// be made, which used to go to the console instead.
TEST(HostFaults, AFolderStillToBeMadeIsMadeBeforeTheRunWritesThere) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const fs::path dir = freshDir("folders");
    const fs::path notYet = dir / "not" / "yet";
    const struct {
        std::string options;
        fs::path written;
    } cases[] = {
        {"--script " + std::string(GLAMZY_SCRIPTS_DIR) + "/to-selection.txt --data-dir " +
             (dir / "data").string() + " --shots " + notYet.string() + " --trace " +
             (notYet / "trace.jsonl").string(),
         notYet / "trace.jsonl"},
        {"--seconds 1 --data-dir " + notYet.string(), notYet / "game.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        fs::remove_all(notYet);
        const testsupport::CommandResult r = testsupport::runHost(
            GLAMZY_HOST_PROGRAM, std::string("--headless --render none --library ") +
                                     GLAMZY_GAME_LIBRARY + " " + c.options);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("cannot write"), std::string::npos) << r.output;
        std::error_code missing;
        EXPECT_GT(fs::file_size(c.written, missing), 0u) << missing.message();
    }
    if (!HasFailure()) fs::remove_all(dir);
#endif
}

// Host classes without AdsHandler: the simulator's first answer (the sign-in, 0.5 s in) cannot
// reach the game, and its thread ends. The run ends at once with the reason, instead of waiting
// for that thread for ever.
TEST(HostFaults, AHostJarWithoutAdsHandlerEndsTheRunWithTheReason) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const fs::path dir = freshDir("jar");
    const fs::path classes = dir / "classes";
    fs::create_directories(classes);
    const testsupport::CommandResult extracted = testsupport::runCommand(
        "cd '" + classes.string() + "' && '" GLAMZY_JAR_TOOL "' xf '" GLAMZY_HOST_JAR "' 2>&1");
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    ASSERT_TRUE(fs::remove(classes / "com/brivoapps/AdNetworks/AdsHandler.class"));
    // `timeout` only keeps a hang from holding the suite: a run that ended by it failed.
    const testsupport::CommandResult r = testsupport::runCommand(
        "GLAMZY_HOST_CLASSPATH='" + classes.string() +
        "' ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 timeout 120 " +
        testsupport::childCommand(GLAMZY_HOST_PROGRAM) + " --headless --render none --library " +
        GLAMZY_GAME_LIBRARY + " --script " + GLAMZY_SCRIPTS_DIR + "/to-selection.txt --data-dir " +
        (dir / "data").string() + " 2>&1");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("the ad simulator's thread failed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("NoClassDefFoundError"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the Java host failed"), std::string::npos) << r.output;
    if (!HasFailure()) fs::remove_all(dir);
#endif
}

// The game's photo on a full disk: the trace says it failed and why, the gallery holds nothing,
// and the end of the run counts no photo. (A 64 KiB file-size limit: the facial scene's photo is
// about 120 KB, the trace and the run's other files stay below.)
TEST(HostFaults, APhotoThatDoesNotFitOnTheDiskIsNeitherReportedAsSavedNorCounted) {
#ifndef GLAMZY_GAME_LIBRARY
    GTEST_SKIP() << "the game library is not built";
#else
    const fs::path dir = freshDir("photo");
    const fs::path script = dir / "photo.txt";
    std::ofstream(script) << "0 include " GLAMZY_SCRIPTS_DIR "/to-selection.txt\n"
                             "+0.5 tap @character_1\n+3 tap @cameraButton\n+3 quit\n";
    testsupport::CommandResult r;
    {
        testsupport::FileSizeLimit disk(64 * 1024);
        ASSERT_TRUE(disk.limited());
        r = testsupport::runHost(
            GLAMZY_HOST_PROGRAM,
            std::string("--headless --render all --library ") + GLAMZY_GAME_LIBRARY + " --script " +
                script.string() + " --data-dir " + (dir / "data").string() + " --shots " +
                (dir / "out").string() + " --trace " + (dir / "trace.jsonl").string());
    }
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string trace = testsupport::readAll((dir / "trace.jsonl").string());
    const std::string photo = (dir / "data/gallery/glamzy-1.png").string();
    EXPECT_NE(trace.find(R"("method": "saveScreenshotToGallery")"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("screenshotSaved"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("method": "screenshotFailed", "args": [")" + photo +
                         R"(", "the file could not be written"])"),
              std::string::npos)
        << trace;
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_TRUE(fs::is_empty(dir / "data/gallery"));
    EXPECT_NE(r.output.find("photos in the gallery: 0;"), std::string::npos) << r.output;
    if (!HasFailure()) fs::remove_all(dir);
#endif
}
